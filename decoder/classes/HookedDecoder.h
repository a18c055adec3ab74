// A class decoder whose messages need lines of their own. Its table rows stay
// plain names (the message filter lists them, and a table shared with a
// name-only family must not carry this family's lines); a second, smaller
// table gives the handlers of the messages it treats. A treated message whose
// handler writes no line still gets the default lines.
#pragma once
#include "HandleMap.h"
#include "MessageTypeDecoder.h"

struct SpecialHandler {
    UINT message;
    DecodeHandler decode;              // none: the default parameter lines
    DecodeReturnHandler decodeReturn;  // none: the default return line
};

class HookedDecoder : public MessageTypeDecoder {
public:
    HookedDecoder(const MessageEntry* table, int rowCount, const WString& displayName, const SpecialHandler* handlers,
                  int handlerCount);

    bool DecodeSpecial(DecodedMessage& message) override;
    bool DecodeReturnSpecial(DecodedMessage& message, LRESULT result) override;

private:
    HandleMap<const SpecialHandler*> handlers_;
};

template <size_t Rows, size_t Handlers>
MessageTypeDecoder* MakeHookedDecoder(const MessageEntry (&table)[Rows], const wchar_t* displayName,
                                      const SpecialHandler (&handlers)[Handlers]) {
    return new HookedDecoder(table, static_cast<int>(Rows), displayName, handlers, static_cast<int>(Handlers));
}
