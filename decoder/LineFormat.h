// LineFormat: the decoders' wide printf notation, formatted without the C
// library for the conversions the decoders use nearly always: %d %i %u %x %X
// with the 0 and - flags, a width, a precision and the h, l, ll, I, I32, I64
// sizes; %s and %ls of a wide text with a width and a precision; %c; %%.
//
// The text is exactly what the platform's _vsnwprintf writes for the same
// format and arguments. Anything else (%S, %p, '*', a null text, other flags)
// is left to the C library: FormatLine says so without having read an
// argument.
#pragma once
#include <cstdarg>
#include <cstddef>

enum class LineFormatResult {
    Written,      // the line and its terminator are in the buffer
    TooLong,      // the line needs more than units - 2 characters
    NotHandled,   // the format holds a conversion this formatter leaves to the C library
};

// Formats into buffer (units code units); args is read through a copy.
LineFormatResult FormatLine(wchar_t* buffer, size_t units, const wchar_t* format, va_list args);
