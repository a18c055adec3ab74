#include "MessageNaming.h"
#include "DiagLog.h"
#include "MessageEntry.h"
#include "SeenMessageNumbers.h"

namespace {
const wchar_t kRegisteredSuffix[] = L" (Registered messages)";
constexpr int kSuffixLength = sizeof kRegisteredSuffix / sizeof kRegisteredSuffix[0] - 1;

// Zero in the image: ready before any constructor runs.
SeenMessageNumbers g_unknownLogged;

bool IsRegisteredRange(UINT message) { return message >= 0xC000 && message <= 0xFFFF; }

void NameRegistered(DecodedMessage& message, bool isReturn) {
    message.groupMask |= kGroupRegistered;
    if (!isReturn) message.family = kFamilyGeneric;
    WString registered = RegisteredMessageName(message.message);
    if (registered.IsEmpty()) {
        message.SetName(WString::Formatted(L"0x%08x", message.message));
        return;
    }
    // The suffix always shows: a long registered name gives way to it.
    int room = DecodedMessage::kNameUnits - 1 - kSuffixLength;
    WString name = registered.GetLength() > room ? registered.Mid(0, room) : registered;
    message.SetName(name + kRegisteredSuffix);
}

void NameInRange(DecodedMessage& message, bool isReturn, UINT base, const wchar_t* label, UINT family) {
    message.family = family;
    UINT offset = message.message - base;
    message.SetName(isReturn ? WString::Formatted(L"%s + %u", label, offset)
                             : WString::Formatted(L"%s + %u (0x%08x)", label, offset, message.message));
}
}  // namespace

WString RegisteredMessageName(UINT message) {
    if (!IsRegisteredRange(message)) return WString();
    wchar_t name[1024];
    int length = GetClipboardFormatNameW(message, name, 1024);
    return length > 0 ? WString(name, length) : WString();
}

void NameByRule(DecodedMessage& message, bool isReturn) {
    UINT number = message.message;
    if (IsRegisteredRange(number)) {
        NameRegistered(message, isReturn);
    } else if (number >= WM_USER && number < 0x8000) {
        NameInRange(message, isReturn, WM_USER, L"WM_USER", kFamilyUserRange);
    } else if (number >= WM_APP && number < 0xC000) {
        NameInRange(message, isReturn, WM_APP, L"WM_APP", kFamilyAppRange);
    } else {
        message.family = kFamilyGeneric;
        message.SetName(WString::Formatted(L"0x%08x", number));
        if (g_unknownLogged.FirstTime(number)) {
            DiagLog(L"Unknown message 0x%08x sent to class %s", number, message.ClassName().c_str());
        }
    }
}
