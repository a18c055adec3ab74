// MessageTypeDecoder: the base of every decoder family. It owns no rows: the
// table is constant data; the decoder indexes it by message number.
//
// A family that needs more than its rows' handlers overrides DecodeSpecial or
// DecodeReturnSpecial and returns true when it has written the lines itself.
#pragma once
#include "DecodedMessage.h"
#include "HandleMap.h"
#include "MessageEntry.h"
#include "WString.h"

class MessageTypeDecoder {
public:
    MessageTypeDecoder(const MessageEntry* table, int rowCount, const WString& displayName);
    virtual ~MessageTypeDecoder();
    MessageTypeDecoder(const MessageTypeDecoder&) = delete;
    MessageTypeDecoder& operator=(const MessageTypeDecoder&) = delete;

    virtual bool DecodeSpecial(DecodedMessage& message);
    virtual bool DecodeReturnSpecial(DecodedMessage& message, LRESULT result);
    // False when the table has no row for the message.
    virtual bool DecodeMessage(DecodedMessage& message);
    virtual bool DecodeReturn(DecodedMessage& message, LRESULT result);

    // Queries, virtual so that a caller in another module reaches this module's code.
    virtual const WString& DisplayName() const;
    virtual int RowCount() const;
    virtual const MessageEntry& Row(int index) const;
    // The row for a message number (of two rows with one number, the later), or null.
    virtual const MessageEntry* FindRow(UINT message) const;

protected:
    // Sets known, group mask, family and name from the row.
    static void TakeRow(DecodedMessage& message, const MessageEntry& row);

private:
    const MessageEntry* table_;
    int rowCount_;
    WString displayName_;
    HandleMap<int> rowOfMessage_;
};
