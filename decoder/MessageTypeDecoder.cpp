#include "MessageTypeDecoder.h"

MessageTypeDecoder::MessageTypeDecoder(const MessageEntry* table, int rowCount, const WString& displayName)
    : table_(table), rowCount_(rowCount), displayName_(displayName) {
    for (int row = 0; row < rowCount; ++row) rowOfMessage_.Set(table[row].message, row);
}

MessageTypeDecoder::~MessageTypeDecoder() = default;

bool MessageTypeDecoder::DecodeSpecial(DecodedMessage&) { return false; }

bool MessageTypeDecoder::DecodeReturnSpecial(DecodedMessage&, LRESULT) { return false; }

bool MessageTypeDecoder::DecodeMessage(DecodedMessage& message) {
    const MessageEntry* row = FindRow(message.message);
    if (!row) return false;
    TakeRow(message, *row);
    if (!DecodeSpecial(message) && row->decode) row->decode(message);
    if (message.LineCount() == 0) message.AddDefaultParamLines();
    return true;
}

bool MessageTypeDecoder::DecodeReturn(DecodedMessage& message, LRESULT result) {
    const MessageEntry* row = FindRow(message.message);
    if (!row) return false;
    TakeRow(message, *row);
    if (!DecodeReturnSpecial(message, result) && row->decodeReturn) row->decodeReturn(message, result);
    if (message.LineCount() == 0) message.AddDefaultReturnLine(result);
    return true;
}

const WString& MessageTypeDecoder::DisplayName() const { return displayName_; }

int MessageTypeDecoder::RowCount() const { return rowCount_; }

const MessageEntry& MessageTypeDecoder::Row(int index) const { return table_[index]; }

const MessageEntry* MessageTypeDecoder::FindRow(UINT message) const {
    const int* row = rowOfMessage_.Find(message);
    return row ? &table_[*row] : nullptr;
}

void MessageTypeDecoder::TakeRow(DecodedMessage& message, const MessageEntry& row) {
    message.known = true;
    message.groupMask = row.groupMask;
    message.family = row.family;
    message.SetName(row.name);
}
