/*
 * Checks how the decoder names numbers that no table lists. Per the case table, WM_USER-range
 * numbers become offsets from WM_USER, numbers from WM_APP to 0xBFFF become offsets from WM_APP,
 * and the rest are bare hex. The sent name adds the hex value; the return name does not.
 * Registered messages take their registered string plus a group suffix, cut to fit 255 characters.
 */
#include <gtest/gtest.h>
#include "DecoderTestSupport.h"
#include "LogApi.h"
#include "DiagLog.h"
#include "MessageNaming.h"
#include "TestSupport.h"

using namespace testsupport;

namespace {
struct RuleCase {
    UINT message;
    const wchar_t* messageName;
    const wchar_t* returnName;
    UINT family;
    UINT groupMask;
};

// Offsets are plain subtraction: 0x8005 - 0x8000 gives "WM_APP + 5", and 0x7FFF - 0x0400 gives
// 31743. 0x0093, 0x03FF and 0x10000 fall in no range and stay hex.
const RuleCase kRuleCases[] = {
    {0x0401, L"WM_USER + 1 (0x00000401)", L"WM_USER + 1", kFamilyUserRange, 0},
    {0x7FFF, L"WM_USER + 31743 (0x00007fff)", L"WM_USER + 31743", kFamilyUserRange, 0},
    {0x8000, L"WM_APP + 0 (0x00008000)", L"WM_APP + 0", kFamilyAppRange, 0},
    {0x8005, L"WM_APP + 5 (0x00008005)", L"WM_APP + 5", kFamilyAppRange, 0},
    {0xBFFF, L"WM_APP + 16383 (0x0000bfff)", L"WM_APP + 16383", kFamilyAppRange, 0},
    {0x0093, L"0x00000093", L"0x00000093", kFamilyGeneric, 0},
    {0x03FF, L"0x000003ff", L"0x000003ff", kFamilyGeneric, 0},
    {0x10000, L"0x00010000", L"0x00010000", kFamilyGeneric, 0},
};

std::string LogText(const std::wstring& path) { return ReadFileBytes(path); }
}  // namespace

TEST(NamingRules, NumbersThatNoTableKnowsAreNamedByRange) {
    CMessageDecoder decoder;
    TestWindow window(L"NamingRulesWindow");
    for (const RuleCase& c : kRuleCases) {
        Decoded message = DecodeIn(decoder, window, c.message, 0x1234, 0x5678);
        EXPECT_EQ(c.messageName, message.name);
        EXPECT_EQ(c.family, message.family) << message.name;
        EXPECT_EQ(c.groupMask, message.groupMask) << message.name;
        EXPECT_FALSE(message.known);
        // An unnamed message has no decoding of its own, so only the default wParam and lParam
        // lines appear.
        EXPECT_EQ((Lines{L"wParam: 0x00001234", L"lParam: 0x00005678"}), message.lines);

        Decoded result = DecodeReturnIn(decoder, window, c.message, 9);
        EXPECT_EQ(c.returnName, result.name);
        EXPECT_EQ((Lines{L"Return: 0x00000009"}), result.lines);
    }
}

TEST(NamingRules, RegisteredMessagesCarryTheirNameAndGroup) {
    CMessageDecoder decoder;
    TestWindow window(L"NamingRulesWindow");
    UINT registered = RegisterWindowMessageW(L"NamingRules-Registered");
    ASSERT_GE(registered, 0xC000u);
    Decoded message = DecodeIn(decoder, window, registered);
    // Numbers from RegisterWindowMessageW are at least 0xC000; the decoder shows the registered
    // string with "(Registered messages)" after it.
    EXPECT_EQ(L"NamingRules-Registered (Registered messages)", message.name);
    EXPECT_EQ(UINT(kGroupRegistered), message.groupMask);
    EXPECT_EQ(UINT(kFamilyGeneric), message.family);
    Decoded result = DecodeReturnIn(decoder, window, registered, 0);
    EXPECT_EQ(message.name, result.name);
    EXPECT_EQ(UINT(kGroupRegistered), result.groupMask);
    // The return record keeps the name and group but leaves the family at 0.
    EXPECT_EQ(0u, result.family);
}

TEST(NamingRules, LongRegisteredNameGivesWayToTheSuffix) {
    CMessageDecoder decoder;
    TestWindow window(L"NamingRulesWindow");
    std::wstring longName(240, L'r');
    UINT registered = RegisterWindowMessageW(longName.c_str());
    ASSERT_NE(0u, registered);
    Decoded message = DecodeIn(decoder, window, registered);
    EXPECT_EQ(255u, message.name.size());
    // 233 characters plus the 22-character suffix make 255: the registered name is cut and the
    // suffix kept whole.
    EXPECT_EQ(std::wstring(233, L'r') + L" (Registered messages)", message.name);
}

TEST(NamingRules, UnknownLowMessageWritesOneLogLine) {
    std::wstring folder = MakeTempFolder(L"naming");
    std::wstring path = JoinPath(folder, L"naming.log");
    HMODULE log = LoadLibraryW(L"log.dll");
    ASSERT_NE(nullptr, log);
    // The diagnostic log is bound to log.dll and opened at the test's file before any decoding, so
    // the unknown-message line has a file to land in.
    DiagLogBind(log);
    reinterpret_cast<LogOpenFn>(GetProcAddress(log, MAKEINTRESOURCEA(kLogOpenOrdinal)))(Narrow(path).c_str());

    CMessageDecoder decoder;
    TestWindow window(L"NamingRulesWindow");
    DecodeIn(decoder, window, 0x0093);
    DecodeIn(decoder, window, 0x0401);  // named by rule without a log line
    std::string text = LogText(path);
    // The class named in the log line is the TestWindow's class.
    EXPECT_NE(std::string::npos, text.find("Unknown message 0x00000093 sent to class NamingRulesWindow"));
    EXPECT_EQ(std::string::npos, text.find("0x00000401"));
    DeleteFolderTree(folder);
}

TEST(NamingRules, GroupLabelsAndFamilyNames) {
    struct {
        UINT bit;
        const wchar_t* label;
    } labels[] = {{0x01, nullptr}, {0x02, L"Non-client"}, {0x04, L"Mouse"}, {0x08, L"Registered"},
                  {0x10, L"Drawing/painting"}, {0x20, L"Sizing/moving"}, {0x40, nullptr}};
    for (const auto& c : labels) {
        const wchar_t* label = MessageGroupLabel(c.bit);
        EXPECT_EQ(c.label ? std::wstring(c.label) : L"<none>", label ? std::wstring(label) : L"<none>");
    }
    EXPECT_STREQ(L"generic window messages", MessageFamilyName(1));
    EXPECT_STREQ(L"WM_APP range", MessageFamilyName(27));
    // Families 0 and 28 have no name, while 1 and 27 do.
    EXPECT_EQ(nullptr, MessageFamilyName(0));
    EXPECT_EQ(nullptr, MessageFamilyName(28));
}
