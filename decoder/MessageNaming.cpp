#include "MessageNaming.h"
#include "DiagLog.h"
#include "MessageEntry.h"
#include <new>

namespace {
const wchar_t kRegisteredSuffix[] = L" (Registered messages)";
constexpr int kSuffixLength = sizeof kRegisteredSuffix / sizeof kRegisteredSuffix[0] - 1;

bool IsRegisteredRange(UINT message) { return message >= 0xC000 && message <= 0xFFFF; }

// The names registered in this session, each asked of the system once per
// process: a registered number keeps its name until the session ends, and
// asking costs a round trip to the window server. One slot per number of the
// range, filled without a lock (a slot is written once; a thread that loses
// the race frees its copy).
class RegisteredNameCache {
public:
    ~RegisteredNameCache() {
        if (!slots_) return;
        for (UINT index = 0; index < kSlots; ++index) delete slots_[index];
        delete[] slots_;
    }

    // A number without a name is asked again next time: it may be registered later.
    WString NameOf(UINT message) {
        WString** slots = Slots();
        if (!slots) return AskSystem(message);
        void* volatile* slot = reinterpret_cast<void* volatile*>(&slots[message - 0xC000]);
        if (auto* known = static_cast<WString*>(*slot)) return *known;
        WString name = AskSystem(message);
        if (name.IsEmpty()) return name;
        auto* fresh = new WString(name);
        if (InterlockedCompareExchangePointer(slot, fresh, nullptr)) delete fresh;
        return name;
    }

private:
    static constexpr UINT kSlots = 0x4000;

    static WString AskSystem(UINT message) {
        wchar_t name[1024];
        int length = GetClipboardFormatNameW(message, name, 1024);
        return length > 0 ? WString(name, length) : WString();
    }
    WString** Slots() {
        void* volatile* holder = reinterpret_cast<void* volatile*>(&slots_);
        if (!*holder) {
            auto* fresh = new (std::nothrow) WString*[kSlots]();
            if (fresh && InterlockedCompareExchangePointer(holder, fresh, nullptr)) delete[] fresh;
        }
        return static_cast<WString**>(*holder);
    }

    WString** slots_ = nullptr;
};

RegisteredNameCache& RegisteredNames() {
    static RegisteredNameCache cache;
    return cache;
}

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
    return RegisteredNames().NameOf(message);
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
        DiagLog(L"Unknown message 0x%08x sent to class %s", number, message.ClassName().c_str());
    }
}
