// Handlers of the generic table's rows. A row without a decode handler gets
// the two default parameter lines; one without a return handler, the default
// return line.
#pragma once
#include "DecodedMessage.h"

void DecodeSize(DecodedMessage& message);
void DecodeSetText(DecodedMessage& message);
void DecodeMoving(DecodedMessage& message);
void DecodeWindowPos(DecodedMessage& message);
void ReturnContinueProcessing(DecodedMessage& message, LRESULT result);
