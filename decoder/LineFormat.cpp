#include "LineFormat.h"
#include <cstdint>

namespace {
enum class Size { Int, Short, Long64, Pointer };

struct Directive {
    bool left = false;
    bool zero = false;
    int width = 0;
    int precision = -1;  // -1: none given
    Size size = Size::Int;
    wchar_t conversion = 0;
};

// Reads one conversion after its '%'; false when it is one this formatter
// does not take. `at` then points past the conversion character.
bool ParseDirective(const wchar_t*& at, Directive& directive) {
    for (;; ++at) {
        if (*at == L'-') directive.left = true;
        else if (*at == L'0') directive.zero = true;
        else break;
    }
    while (*at >= L'0' && *at <= L'9') {
        directive.width = directive.width * 10 + (*at++ - L'0');
        if (directive.width > 4096) return false;
    }
    if (*at == L'.') {
        ++at;
        if (*at < L'0' || *at > L'9') return false;
        directive.precision = 0;
        while (*at >= L'0' && *at <= L'9') {
            directive.precision = directive.precision * 10 + (*at++ - L'0');
            if (directive.precision > 4096) return false;
        }
    }
    if (*at == L'h') {
        ++at;
        directive.size = Size::Short;
    } else if (*at == L'l') {
        ++at;
        if (*at == L'l') {
            ++at;
            directive.size = Size::Long64;
        }
    } else if (*at == L'I') {
        ++at;
        if (at[0] == L'6' && at[1] == L'4') {
            at += 2;
            directive.size = Size::Long64;
        } else if (at[0] == L'3' && at[1] == L'2') {
            at += 2;
        } else {
            directive.size = Size::Pointer;
        }
    }
    directive.conversion = *at;
    if (!directive.conversion) return false;
    ++at;
    switch (directive.conversion) {
    case L'd': case L'i': case L'u': case L'x': case L'X':
        // A precision of 0 prints nothing for 0: left to the library.
        return directive.precision != 0;
    case L's':
        // %hs is an 8-bit text; the 0 flag pads texts in a way of its own.
        return directive.size != Size::Short && directive.size != Size::Long64 && directive.size != Size::Pointer &&
               !directive.zero;
    case L'c':
        return directive.size == Size::Int && directive.precision < 0 && !directive.zero;
    case L'%':
        return directive.size == Size::Int && directive.width == 0 && directive.precision < 0 && !directive.left &&
               !directive.zero;
    default:
        return false;
    }
}

// Whether every conversion of the format is one this formatter takes and
// every text it names is there, looked at before any argument is taken for
// good: a format left to the library must find its arguments untouched.
bool AllHandled(const wchar_t* format, va_list args) {
    va_list look;
    va_copy(look, args);
    bool handled = true;
    for (const wchar_t* at = format; handled && *at;) {
        if (*at++ != L'%') continue;
        Directive directive;
        if (!ParseDirective(at, directive)) {
            handled = false;
        } else if (directive.conversion == L's') {
            handled = va_arg(look, const wchar_t*) != nullptr;
        } else if (directive.conversion == L'c') {
            (void)va_arg(look, int);
        } else if (directive.conversion != L'%') {
            if (directive.size == Size::Long64) (void)va_arg(look, unsigned long long);
            else if (directive.size == Size::Pointer) (void)va_arg(look, uintptr_t);
            else (void)va_arg(look, unsigned);
        }
    }
    va_end(look);
    return handled;
}

class Output {
public:
    Output(wchar_t* buffer, size_t most) : at_(buffer), end_(buffer + most) {}
    bool Put(wchar_t unit) {
        if (at_ == end_) return false;
        *at_++ = unit;
        return true;
    }
    bool Repeat(wchar_t unit, int count) {
        for (; count > 0; --count)
            if (!Put(unit)) return false;
        return true;
    }
    wchar_t* At() const { return at_; }

private:
    wchar_t* at_;
    wchar_t* end_;
};

bool PutText(Output& out, const Directive& directive, const wchar_t* text, int length) {
    int pad = directive.width > length ? directive.width - length : 0;
    if (!directive.left && !out.Repeat(L' ', pad)) return false;
    for (int i = 0; i < length; ++i)
        if (!out.Put(text[i])) return false;
    return !directive.left || out.Repeat(L' ', pad);
}

bool PutNumber(Output& out, const Directive& directive, unsigned long long magnitude, bool negative) {
    wchar_t digits[24];
    int count = 0;
    const wchar_t* alphabet = directive.conversion == L'X' ? L"0123456789ABCDEF" : L"0123456789abcdef";
    unsigned base = directive.conversion == L'x' || directive.conversion == L'X' ? 16 : 10;
    do {
        digits[count++] = alphabet[magnitude % base];
        magnitude /= base;
    } while (magnitude);
    int zeros = directive.precision > count ? directive.precision - count : 0;
    int body = count + zeros + (negative ? 1 : 0);
    int pad = directive.width > body ? directive.width - body : 0;
    if (directive.zero && !directive.left && directive.precision < 0) {
        zeros += pad;
        pad = 0;
    }
    if (!directive.left && !out.Repeat(L' ', pad)) return false;
    if (negative && !out.Put(L'-')) return false;
    if (!out.Repeat(L'0', zeros)) return false;
    while (count > 0)
        if (!out.Put(digits[--count])) return false;
    return !directive.left || out.Repeat(L' ', pad);
}

bool PutInteger(Output& out, const Directive& directive, va_list& args) {
    bool isSigned = directive.conversion == L'd' || directive.conversion == L'i';
    unsigned long long bits;
    long long value;
    switch (directive.size) {
    case Size::Long64:
        bits = va_arg(args, unsigned long long);
        value = static_cast<long long>(bits);
        break;
    case Size::Pointer:
        bits = va_arg(args, uintptr_t);
        value = static_cast<intptr_t>(bits);
        break;
    case Size::Short:
        bits = static_cast<unsigned short>(va_arg(args, unsigned));
        value = static_cast<short>(bits);
        break;
    default:
        bits = va_arg(args, unsigned);
        value = static_cast<int>(bits);
        break;
    }
    if (!isSigned) return PutNumber(out, directive, bits, false);
    bool negative = value < 0;
    unsigned long long magnitude = negative ? 0ull - static_cast<unsigned long long>(value) : bits;
    return PutNumber(out, directive, magnitude, negative);
}
}  // namespace

LineFormatResult FormatLine(wchar_t* buffer, size_t units, const wchar_t* format, va_list args) {
    if (units < 2 || !format || !AllHandled(format, args)) return LineFormatResult::NotHandled;
    va_list taken;
    va_copy(taken, args);
    Output out(buffer, units - 2);
    bool fits = true;
    for (const wchar_t* at = format; fits && *at;) {
        if (*at != L'%') {
            fits = out.Put(*at++);
            continue;
        }
        ++at;
        Directive directive;
        ParseDirective(at, directive);
        if (directive.conversion == L'%') {
            fits = out.Put(L'%');
        } else if (directive.conversion == L's') {
            const wchar_t* text = va_arg(taken, const wchar_t*);
            int length = 0;
            while (text[length] && (directive.precision < 0 || length < directive.precision)) ++length;
            fits = PutText(out, directive, text, length);
        } else if (directive.conversion == L'c') {
            wchar_t unit = static_cast<wchar_t>(va_arg(taken, int));
            fits = PutText(out, directive, &unit, 1);
        } else {
            fits = PutInteger(out, directive, taken);
        }
    }
    va_end(taken);
    if (!fits) return LineFormatResult::TooLong;
    *out.At() = 0;
    return LineFormatResult::Written;
}
