// The generic decoder: the fallback of every dispatch. It never declines a
// message: a number that its table lacks is named by rule.
#pragma once
#include "MessageTypeDecoder.h"

class GenericDecoder : public MessageTypeDecoder {
public:
    GenericDecoder();
    bool DecodeMessage(DecodedMessage& message) override;
    bool DecodeReturn(DecodedMessage& message, LRESULT result) override;
};

// The generic table (generic/GenericTable.cpp).
extern const MessageEntry kGenericMessages[];
extern const int kGenericMessageCount;
