// Factories of the class decoders; each call makes a new decoder object.
#pragma once
#include "MessageTypeDecoder.h"

MessageTypeDecoder* CreateButtonDecoder();
