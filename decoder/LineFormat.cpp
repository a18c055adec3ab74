#include "LineFormat.h"
#include <cstdint>

namespace {
enum class Size { Int, Short, Long64, Pointer };

struct Spec {
    bool left = false;
    bool zero = false;
    int width = 0;
    int precision = -1;  // -1: none given
    Size size = Size::Int;
    wchar_t conversion = 0;
};

// Reads one conversion after its '%'; false when it is one this formatter
// does not take. `at` then points past the conversion character.
bool ParseSpec(const wchar_t*& at, Spec& spec) {
    for (;; ++at) {
        if (*at == L'-') spec.left = true;
        else if (*at == L'0') spec.zero = true;
        else break;
    }
    while (*at >= L'0' && *at <= L'9') {
        spec.width = spec.width * 10 + (*at++ - L'0');
        if (spec.width > 4096) return false;
    }
    if (*at == L'.') {
        ++at;
        if (*at < L'0' || *at > L'9') return false;
        spec.precision = 0;
        while (*at >= L'0' && *at <= L'9') {
            spec.precision = spec.precision * 10 + (*at++ - L'0');
            if (spec.precision > 4096) return false;
        }
    }
    if (*at == L'h') {
        ++at;
        spec.size = Size::Short;
    } else if (*at == L'l') {
        ++at;
        if (*at == L'l') {
            ++at;
            spec.size = Size::Long64;
        }
    } else if (*at == L'I') {
        ++at;
        if (at[0] == L'6' && at[1] == L'4') {
            at += 2;
            spec.size = Size::Long64;
        } else if (at[0] == L'3' && at[1] == L'2') {
            at += 2;
        } else {
            spec.size = Size::Pointer;
        }
    }
    spec.conversion = *at;
    if (!spec.conversion) return false;
    ++at;
    switch (spec.conversion) {
    case L'd': case L'i': case L'u': case L'x': case L'X':
        // A precision of 0 prints nothing for 0: left to the library.
        return spec.precision != 0;
    case L's':
        // %hs is an 8-bit text; the 0 flag pads texts in a way of its own.
        return spec.size != Size::Short && spec.size != Size::Long64 && spec.size != Size::Pointer && !spec.zero;
    case L'c':
        return spec.size == Size::Int && spec.precision < 0 && !spec.zero;
    case L'%':
        return spec.size == Size::Int && spec.width == 0 && spec.precision < 0 && !spec.left && !spec.zero;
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
        Spec spec;
        if (!ParseSpec(at, spec)) {
            handled = false;
        } else if (spec.conversion == L's') {
            handled = va_arg(look, const wchar_t*) != nullptr;
        } else if (spec.conversion == L'c') {
            (void)va_arg(look, int);
        } else if (spec.conversion != L'%') {
            if (spec.size == Size::Long64) (void)va_arg(look, unsigned long long);
            else if (spec.size == Size::Pointer) (void)va_arg(look, uintptr_t);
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

bool PutText(Output& out, const Spec& spec, const wchar_t* text, int length) {
    int pad = spec.width > length ? spec.width - length : 0;
    if (!spec.left && !out.Repeat(L' ', pad)) return false;
    for (int i = 0; i < length; ++i)
        if (!out.Put(text[i])) return false;
    return !spec.left || out.Repeat(L' ', pad);
}

bool PutNumber(Output& out, const Spec& spec, unsigned long long magnitude, bool negative) {
    wchar_t digits[24];
    int count = 0;
    const wchar_t* alphabet = spec.conversion == L'X' ? L"0123456789ABCDEF" : L"0123456789abcdef";
    unsigned base = spec.conversion == L'x' || spec.conversion == L'X' ? 16 : 10;
    do {
        digits[count++] = alphabet[magnitude % base];
        magnitude /= base;
    } while (magnitude);
    int zeros = spec.precision > count ? spec.precision - count : 0;
    int body = count + zeros + (negative ? 1 : 0);
    int pad = spec.width > body ? spec.width - body : 0;
    if (spec.zero && !spec.left && spec.precision < 0) {
        zeros += pad;
        pad = 0;
    }
    if (!spec.left && !out.Repeat(L' ', pad)) return false;
    if (negative && !out.Put(L'-')) return false;
    if (!out.Repeat(L'0', zeros)) return false;
    while (count > 0)
        if (!out.Put(digits[--count])) return false;
    return !spec.left || out.Repeat(L' ', pad);
}

bool PutInteger(Output& out, const Spec& spec, va_list& args) {
    bool isSigned = spec.conversion == L'd' || spec.conversion == L'i';
    unsigned long long bits;
    long long value;
    switch (spec.size) {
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
    if (!isSigned) return PutNumber(out, spec, bits, false);
    bool negative = value < 0;
    unsigned long long magnitude = negative ? 0ull - static_cast<unsigned long long>(value) : bits;
    return PutNumber(out, spec, magnitude, negative);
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
        Spec spec;
        ParseSpec(at, spec);
        if (spec.conversion == L'%') {
            fits = out.Put(L'%');
        } else if (spec.conversion == L's') {
            const wchar_t* text = va_arg(taken, const wchar_t*);
            int length = 0;
            while (text[length] && (spec.precision < 0 || length < spec.precision)) ++length;
            fits = PutText(out, spec, text, length);
        } else if (spec.conversion == L'c') {
            wchar_t unit = static_cast<wchar_t>(va_arg(taken, int));
            fits = PutText(out, spec, &unit, 1);
        } else {
            fits = PutInteger(out, spec, taken);
        }
    }
    va_end(taken);
    if (!fits) return LineFormatResult::TooLong;
    *out.At() = 0;
    return LineFormatResult::Written;
}
