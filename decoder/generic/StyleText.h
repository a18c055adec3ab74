// Style values as the style table names them, always joined with " | ". The
// hook library loads the table beside itself when it is attached.
#pragma once
#include "DecodedMessage.h"

// The window's current style and extended style.
WString WindowStyleText(DecodedMessage& message);
WString WindowExStyleText(DecodedMessage& message);
// A style value carried by a message, named with the window's own class styles.
WString StyleValueText(DecodedMessage& message, DWORD style);
WString ExStyleValueText(DWORD exStyle);
