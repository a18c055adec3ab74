/*
 * Answers virtual-key name lookups from a code-to-name map that is built on first use. VirtualKeys
 * hands construction to g_filled.Run, which stores a heap table in g_table, and every lookup
 * afterwards reads that pointer. The table takes kVirtualKeys first, then adds the digit codes
 * 0x30 to 0x39 and the letter codes 0x41 to 0x5A. g_tableOwner deletes the table when the module's
 * static objects are destroyed.
 */
#include "HandleMap.h"
#include "LoadOnce.h"
#include "NameTables.h"

namespace {
// One code and its name; the same code may appear in several entries.
struct KeyName {
    UINT code;
    const wchar_t* name;
};

// In insertion order: a code named twice keeps its last name.
const KeyName kVirtualKeys[] = {
    {0x08, L"VK_BACK"},
    {0x09, L"VK_TAB"},
    {0x0c, L"VK_CLEAR"},
    {0x0d, L"VK_RETURN"},
    {0x10, L"VK_SHIFT"},
    {0x11, L"VK_CONTROL"},
    {0x12, L"VK_MENU"},
    {0x13, L"VK_PAUSE"},
    {0x14, L"VK_CAPITAL"},
    {0x15, L"VK_KANA"},
    {0x15, L"VK_HANGEUL"},
    {0x15, L"VK_HANGUL"},
    {0x17, L"VK_JUNJA"},
    {0x18, L"VK_FINAL"},
    {0x19, L"VK_HANJA"},
    {0x19, L"VK_KANJI"},
    {0x1b, L"VK_ESCAPE"},
    {0x1c, L"VK_CONVERT"},
    {0x1d, L"VK_NONCONVERT"},
    {0x1e, L"VK_ACCEPT"},
    {0x1f, L"VK_MODECHANGE"},
    {0x20, L"VK_SPACE"},
    {0x21, L"VK_PRIOR"},
    {0x22, L"VK_NEXT"},
    {0x23, L"VK_END"},
    {0x24, L"VK_HOME"},
    {0x25, L"VK_LEFT"},
    {0x26, L"VK_UP"},
    {0x27, L"VK_RIGHT"},
    {0x28, L"VK_DOWN"},
    {0x29, L"VK_SELECT"},
    {0x2a, L"VK_PRINT"},
    {0x2b, L"VK_EXECUTE"},
    {0x2c, L"VK_SNAPSHOT"},
    {0x2d, L"VK_INSERT"},
    {0x2e, L"VK_DELETE"},
    {0x2f, L"VK_HELP"},
    {0x5b, L"VK_LWIN"},
    {0x5c, L"VK_RWIN"},
    {0x5d, L"VK_APPS"},
    {0x5f, L"VK_SLEEP"},
    {0x60, L"VK_NUMPAD0"},
    {0x61, L"VK_NUMPAD1"},
    {0x62, L"VK_NUMPAD2"},
    {0x63, L"VK_NUMPAD3"},
    {0x64, L"VK_NUMPAD4"},
    {0x65, L"VK_NUMPAD5"},
    {0x66, L"VK_NUMPAD6"},
    {0x67, L"VK_NUMPAD7"},
    {0x68, L"VK_NUMPAD8"},
    {0x69, L"VK_NUMPAD9"},
    {0x6a, L"VK_MULTIPLY"},
    {0x6b, L"VK_ADD"},
    {0x6c, L"VK_SEPARATOR"},
    {0x6d, L"VK_SUBTRACT"},
    {0x6e, L"VK_DECIMAL"},
    {0x6f, L"VK_DIVIDE"},
    {0x70, L"VK_F1"},
    {0x71, L"VK_F2"},
    {0x72, L"VK_F3"},
    {0x73, L"VK_F4"},
    {0x74, L"VK_F5"},
    {0x75, L"VK_F6"},
    {0x76, L"VK_F7"},
    {0x77, L"VK_F8"},
    {0x78, L"VK_F9"},
    {0x79, L"VK_F10"},
    {0x7a, L"VK_F11"},
    {0x7b, L"VK_F12"},
    {0x7c, L"VK_F13"},
    {0x7d, L"VK_F14"},
    {0x7e, L"VK_F15"},
    {0x7f, L"VK_F16"},
    {0x80, L"VK_F17"},
    {0x81, L"VK_F18"},
    {0x82, L"VK_F19"},
    {0x83, L"VK_F20"},
    {0x84, L"VK_F21"},
    {0x85, L"VK_F22"},
    {0x86, L"VK_F23"},
    {0x87, L"VK_F24"},
    {0x90, L"VK_NUMLOCK"},
    {0x91, L"VK_SCROLL"},
    {0x92, L"VK_OEM_NEC_EQUAL"},
    {0x92, L"VK_OEM_FJ_JISHO"},
    {0x93, L"VK_OEM_FJ_MASSHOU"},
    {0x94, L"VK_OEM_FJ_TOUROKU"},
    {0x95, L"VK_OEM_FJ_LOYA"},
    {0x96, L"VK_OEM_FJ_ROYA"},
    {0xa0, L"VK_LSHIFT"},
    {0xa1, L"VK_RSHIFT"},
    {0xa2, L"VK_LCONTROL"},
    {0xa3, L"VK_RCONTROL"},
    {0xa4, L"VK_LMENU"},
    {0xa5, L"VK_RMENU"},
    {0xa6, L"VK_BROWSER_BACK"},
    {0xa7, L"VK_BROWSER_FORWARD"},
    {0xa8, L"VK_BROWSER_REFRESH"},
    {0xa9, L"VK_BROWSER_STOP"},
    {0xaa, L"VK_BROWSER_SEARCH"},
    {0xab, L"VK_BROWSER_FAVORITES"},
    {0xac, L"VK_BROWSER_HOME"},
    {0xad, L"VK_VOLUME_MUTE"},
    {0xae, L"VK_VOLUME_DOWN"},
    {0xaf, L"VK_VOLUME_UP"},
    {0xb0, L"VK_MEDIA_NEXT_TRACK"},
    {0xb1, L"VK_MEDIA_PREV_TRACK"},
    {0xb2, L"VK_MEDIA_STOP"},
    {0xb3, L"VK_MEDIA_PLAY_PAUSE"},
    {0xb4, L"VK_LAUNCH_MAIL"},
    {0xb5, L"VK_LAUNCH_MEDIA_SELECT"},
    {0xb6, L"VK_LAUNCH_APP1"},
    {0xb7, L"VK_LAUNCH_APP2"},
    {0xba, L"VK_OEM_1"},
    {0xbb, L"VK_OEM_PLUS"},
    {0xbc, L"VK_OEM_COMMA"},
    {0xbd, L"VK_OEM_MINUS"},
    {0xbe, L"VK_OEM_PERIOD"},
    {0xbf, L"VK_OEM_2"},
    {0xc0, L"VK_OEM_3"},
    {0xdb, L"VK_OEM_4"},
    {0xdc, L"VK_OEM_5"},
    {0xdd, L"VK_OEM_6"},
    {0xde, L"VK_OEM_7"},
    {0xdf, L"VK_OEM_8"},
    {0xe1, L"VK_OEM_AX"},
    {0xe2, L"VK_OEM_102"},
    {0xe3, L"VK_ICO_HELP"},
    {0xe4, L"VK_ICO_00"},
    {0xe5, L"VK_PROCESSKEY"},
    {0xe6, L"VK_ICO_CLEAR"},
    {0xe7, L"VK_PACKET"},
    {0xe9, L"VK_OEM_RESET"},
    {0xea, L"VK_OEM_JUMP"},
    {0xeb, L"VK_OEM_PA1"},
    {0xec, L"VK_OEM_PA2"},
    {0xed, L"VK_OEM_PA3"},
    {0xee, L"VK_OEM_WSCTRL"},
    {0xef, L"VK_OEM_CUSEL"},
    {0xf0, L"VK_OEM_ATTN"},
    {0xf1, L"VK_OEM_FINISH"},
    {0xf2, L"VK_OEM_COPY"},
    {0xf3, L"VK_OEM_AUTO"},
    {0xf4, L"VK_OEM_ENLW"},
    {0xf5, L"VK_OEM_BACKTAB"},
    {0xf6, L"VK_ATTN"},
    {0xf7, L"VK_CRSEL"},
    {0xf8, L"VK_EXSEL"},
    {0xf9, L"VK_EREOF"},
    {0xfa, L"VK_PLAY"},
    {0xfb, L"VK_ZOOM"},
    {0xfc, L"VK_NONAME"},
    {0xfd, L"VK_PA1"},
    {0xfe, L"VK_OEM_CLEAR"},
};

// Holds the code-to-name map; the constructor is the only writer, and afterwards it is only read
// through Find.
class VirtualKeyTable {
public:
    VirtualKeyTable() {
        // Table entries go in first; e.g. code 0x15 is set three times and ends as VK_HANGUL.
        for (const KeyName& key : kVirtualKeys) names_.Set(key.code, key.name);
        static const wchar_t* const kDigits[] = {L"0", L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9"};
        // kVirtualKeys lists no digit codes, so these are added here; e.g. 0x35 is named "5".
        for (UINT digit = 0; digit < 10; ++digit) names_.Set(0x30 + digit, kDigits[digit]);
        static const wchar_t kLetters[] = L"A\0B\0C\0D\0E\0F\0G\0H\0I\0J\0K\0L\0M\0N\0O\0P\0Q\0R\0S\0T\0U\0V\0W\0X\0Y\0Z";
        // Every letter is followed by an embedded terminator, so kLetters + 2 * letter is a
        // one-character string; e.g. letter 2 points at "C" and is stored for code 0x43.
        for (UINT letter = 0; letter < 26; ++letter) names_.Set(0x41 + letter, kLetters + 2 * letter);
    }
    // The map stores pointers, so Find gets a pointer to the stored pointer and returns null for a
    // code that was never set.
    const wchar_t* Find(UINT code) const {
        const wchar_t* const* name = names_.Find(code);
        return name ? *name : nullptr;
    }

private:
    HandleMap<const wchar_t*> names_;
};

// Filled on the first look-up of the process, whichever thread makes it, and
// freed with the module's static objects, so that a hook library loaded and
// unloaded again and again leaves nothing behind. Not a function-local static:
// its guard takes a lock of the runtime that is never given back.
LoadOnce g_filled;
// Written only inside the g_filled.Run callback and cleared by g_tableOwner.
const VirtualKeyTable* volatile g_table;

struct TableOwner {
    // Deletes the table and nulls the pointer; when no lookup ever ran, g_table is null and the
    // delete does nothing.
    ~TableOwner() {
        delete g_table;
        g_table = nullptr;
    }
} g_tableOwner;

// Null only when the table could not be made.
const VirtualKeyTable* VirtualKeys() {
    // VirtualKeys returns whatever g_table holds once Run returns.
    g_filled.Run([] { g_table = new VirtualKeyTable(); });
    return g_table;
}
}  // namespace

const wchar_t* VirtualKeyName(UINT key) {
    const VirtualKeyTable* table = VirtualKeys();
    // With no table, every key is unnamed and VirtualKeyLine falls back to the numeric line.
    return table ? table->Find(key) : nullptr;
}

void VirtualKeyLine(DecodedMessage& message, UINT key) {
    const wchar_t* name = VirtualKeyName(key);
    if (name) {
        message.AddFormattedLine(L"Virtual Key: %s", name);
    } else {
        // Codes missing from the map are shown in decimal, e.g. 0x07 gives "Virtual Key: Unknown
        // key (7)".
        message.AddFormattedLine(L"Virtual Key: Unknown key (%d)", key);
    }
}
