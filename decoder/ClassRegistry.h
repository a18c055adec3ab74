// The class decoders that every CMessageDecoder starts with.
#pragma once

class CMessageDecoder;

// Binds each class name of the standard table to a decoder object of its own.
void RegisterStandardClassDecoders(CMessageDecoder& decoder);
