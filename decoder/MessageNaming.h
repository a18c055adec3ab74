// Names for message numbers that no table row knows: registered messages,
// the WM_USER and WM_APP ranges, and everything else by its number.
#pragma once
#include "DecodedMessage.h"

// Sets name, group mask and family of a message (or of its return value when
// isReturn) by the number's range; known stays as it is.
void NameByRule(DecodedMessage& message, bool isReturn);

// The name under which a number in 0xC000..0xFFFF was registered; empty when none.
WString RegisteredMessageName(UINT message);
