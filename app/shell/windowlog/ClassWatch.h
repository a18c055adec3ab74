// ClassWatch: what to do when a window of a watched class is created.
#pragma once
#include "WString.h"

struct ClassWatch {
    WString className;
    bool messages = false;    // open its messages view and capture from the first message
    bool properties = false;  // open its properties view
    bool enabled = true;
};
