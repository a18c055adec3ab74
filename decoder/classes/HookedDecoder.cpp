/*
 * Builds a lookup from message number to the family's handler entry once, at construction; both
 * special decode methods then use that lookup. A message with no entry returns false. A message
 * with an entry returns true even when its handler function is null.
 */
#include "HookedDecoder.h"

HookedDecoder::HookedDecoder(const MessageEntry* table, int rowCount, const WString& displayName,
                             const SpecialHandler* handlers, int handlerCount)
    : MessageTypeDecoder(table, rowCount, displayName) {
    // Pointers into the caller's array are stored, so that array must outlive the decoder; the
    // family tables are static constants.
    for (int i = 0; i < handlerCount; ++i) handlers_.Set(handlers[i].message, &handlers[i]);
}

bool HookedDecoder::DecodeSpecial(DecodedMessage& message) {
    const SpecialHandler* const* handler = handlers_.Find(message.message);
    if (!handler) return false;
    if ((*handler)->decode) (*handler)->decode(message);
    return true;
}

bool HookedDecoder::DecodeReturnSpecial(DecodedMessage& message, LRESULT result) {
    const SpecialHandler* const* handler = handlers_.Find(message.message);
    if (!handler) return false;
    if ((*handler)->decodeReturn) (*handler)->decodeReturn(message, result);
    return true;
}
