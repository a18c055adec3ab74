// "Vistrel.xml": defaults, a faithful round trip, the reading rules for odd
// files, and an unreadable file kept aside instead of being overwritten.
#include <gtest/gtest.h>
#include <string>
#include "DiagLog.h"
#include "Settings.h"
#include "TestSupport.h"

using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

namespace {
// Each test gets its own temporary folder, with the settings path inside it. Kept ".bad" copies
// and the log therefore start out absent, and TearDown removes them together.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        // Only the folder is created. Vistrel.xml does not exist until a test writes or saves it,
        // which the missing-file test relies on.
        folder_ = testsupport::MakeTempFolder(L"settings");
        path_ = testsupport::JoinPath(folder_, L"Vistrel.xml");
    }
    void TearDown() override { testsupport::DeleteFolderTree(folder_); }

    // Loads the text as the settings file into a fresh object.
    void LoadText(const std::string& xml, Settings& settings) {
        // The text is written as raw bytes, so a test controls exactly what Load reads, including
        // truncated XML and embedded zero bytes.
        ASSERT_TRUE(WriteFileBytes(path_, xml));
        settings.Load(path_.c_str());
    }

    // The diagnostic log goes to LogPath(), opened by its ordinal as Vistrel opens it.
    void OpenLog() {
        // GetModuleHandleW does not load anything, so log.dll must already be in this process
        // before the lookup below can find it.
        ASSERT_TRUE(DiagLogBindFromFolder(testsupport::ExeDirectory().c_str()));
        typedef void(__cdecl * OpenFn)(const char*);
        // GetProcAddress takes a "name" whose value fits in the low word as an ordinal, so this
        // fetches the export by ordinal 2 rather than by name.
        auto open =
            reinterpret_cast<OpenFn>(GetProcAddress(GetModuleHandleW(L"log.dll"), reinterpret_cast<const char*>(2)));
        ASSERT_NE(open, nullptr);
        // The opening export takes a char string, so the wide log path is narrowed first.
        open(testsupport::Narrow(LogPath()).c_str());
    }
    // The log lives in the test's folder, so TearDown deletes it along with everything else.
    std::wstring LogPath() const { return testsupport::JoinPath(folder_, L"test.log"); }

    std::wstring folder_;
    std::wstring path_;
};

// Compares every plain value field. Class watches and known classes are compared separately
// through Describe.
void ExpectSameValues(const Settings& a, const Settings& b) {
    EXPECT_EQ(a.showMessageNumbers, b.showMessageNumbers);
    EXPECT_EQ(a.parametersOnOneLine, b.parametersOnOneLine);
    EXPECT_EQ(a.showMessageTimes, b.showMessageTimes);
    EXPECT_EQ(a.showPostSendStatus, b.showPostSendStatus);
    EXPECT_EQ(a.alwaysOnTop, b.alwaysOnTop);
    EXPECT_EQ(a.useTransparency, b.useTransparency);
    EXPECT_EQ(a.transparencyValue, b.transparencyValue);
    EXPECT_EQ(a.warnBeforeClearingMessages, b.warnBeforeClearingMessages);
    EXPECT_EQ(a.messageHighlightColour, b.messageHighlightColour);
    EXPECT_EQ(a.bookmarkColour, b.bookmarkColour);
    EXPECT_EQ(a.autoExpandMessages, b.autoExpandMessages);
    EXPECT_EQ(a.showHiddenWindows, b.showHiddenWindows);
    EXPECT_EQ(a.autoRefresh, b.autoRefresh);
    EXPECT_EQ(a.expandAll, b.expandAll);
    EXPECT_EQ(a.selectedTab, b.selectedTab);
    EXPECT_STREQ(a.lookupAddress.c_str(), b.lookupAddress.c_str());
}

// Flattens the watches and known classes into one string, so two Settings compare with a single
// EXPECT_EQ. Each bool becomes "0" or "1", so a watch keyed "Edit" with messages false, properties
// true and enabled false gives "Edit=Edit:010 ". Known classes follow as "known:Button ". Equal
// strings also require both maps to iterate in the same order.
std::string Describe(Settings& settings) {
    std::string text;
    settings.classWatches.ForEach([&](const WString& key, ClassWatch& watch) {
        text += testsupport::Narrow(key.c_str()) + "=" + testsupport::Narrow(watch.className.c_str()) + ":" +
                std::to_string(watch.messages) + std::to_string(watch.properties) + std::to_string(watch.enabled) + " ";
    });
    settings.knownClasses.ForEach([&](const WString& name) { text += "known:" + testsupport::Narrow(name.c_str()) + " "; });
    return text;
}
}  // namespace

TEST_F(SettingsFile, MissingFileKeepsTheDefaults) {
    Settings settings, defaults;
    // Loading a path that does not exist leaves every value as constructed.
    settings.Load(path_.c_str());
    ExpectSameValues(settings, defaults);
    EXPECT_EQ(defaults.transparencyValue, 200);
    EXPECT_EQ(defaults.messageHighlightColour, 8421631u);
    EXPECT_EQ(defaults.bookmarkColour, 16776036u);
    EXPECT_TRUE(defaults.showPostSendStatus && defaults.warnBeforeClearingMessages && defaults.showHiddenWindows &&
                defaults.autoRefresh);
    EXPECT_STREQ(defaults.lookupAddress.c_str(), L"https://learn.microsoft.com/en-us/search/?terms=%s");
    // INVALID_FILE_ATTRIBUTES means no ".bad" copy was made, since there was no file to keep.
    EXPECT_EQ(GetFileAttributesW((path_ + L".bad").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(SettingsFile, SavingAndLoadingReproduceEveryValue) {
    Settings saved;
    // Every value is moved away from the default that the missing-file test shows, so a field the
    // save forgets would read back differently.
    saved.showMessageNumbers = saved.parametersOnOneLine = saved.showMessageTimes = true;
    saved.showPostSendStatus = saved.warnBeforeClearingMessages = saved.showHiddenWindows = saved.autoRefresh = false;
    saved.alwaysOnTop = saved.useTransparency = saved.autoExpandMessages = saved.expandAll = true;
    saved.transparencyValue = 77;
    // As a signed 32-bit number 0xFF000000 is -16777216, the text the check below expects in the
    // file.
    saved.messageHighlightColour = 0xFF000000;  // "Automatic"
    saved.bookmarkColour = RGB(1, 2, 3);
    saved.selectedTab = 1;
    // Quotes, angle brackets and a non-ASCII letter must survive being written as XML attribute
    // text and read back.
    saved.lookupAddress = L"https://h.example/a?q=%s&lang=\"de\" <\u00fc>";
    saved.classWatches.Set(L"Notepad", ClassWatch{L"Notepad", true, false, true});
    saved.classWatches.Set(L"Edit", ClassWatch{L"Edit", false, true, false});
    saved.knownClasses.Add(L"Button");
    saved.knownClasses.Add(L"#32770");
    ASSERT_TRUE(saved.Save(path_.c_str()));
    EXPECT_NE(ReadFileBytes(path_).find("messagehighlightcolour=\"-16777216\""), std::string::npos);

    Settings loaded;
    loaded.Load(path_.c_str());
    ExpectSameValues(loaded, saved);
    EXPECT_EQ(Describe(loaded), Describe(saved));
}

// Each case loads into a fresh Settings, so anything the XML does not set stays at its default:
// alwaysOnTop false, showHiddenWindows true, transparencyValue 200. For example, alwaysontop="yes"
// is not a number, reads as 0 and gives false. A watch with only class="Edit" gets messages 0,
// properties 0, enabled 1, giving "Edit=Edit:001 ". With "edit" and "EDIT" the later one replaces
// the earlier one whole, key text included, giving "EDIT=EDIT:010 ".
TEST_F(SettingsFile, ReadingRulesForOddFiles) {
    struct Case {
        const char* what;
        std::string xml;
        bool alwaysOnTop;
        bool showHiddenWindows;
        int transparencyValue;
        std::string watches;
    };
    const Case cases[] = {
        {"general without windowlist", "<vistrel><general alwaysontop=\"1\" transparentvalue=\"90\"/></vistrel>", true,
         true, 90, ""},
        {"empty and missing attributes keep their values",
         "<vistrel><general alwaysontop=\"\"><windowlist showhiddenwindows=\"0\"/></general></vistrel>", false, false,
         200, ""},
        // A transparency that is no number would hide the main window: it keeps its default.
        {"values that are not numbers read as 0",
         "<vistrel><general alwaysontop=\"yes\" transparentvalue=\"x\"/></vistrel>", false, true, 200, ""},
        {"a watch without class is skipped, one with only a class gets the defaults",
         "<vistrel><general><windowlist><window_watches><window_watch messages=\"1\"/>"
         "<window_watch class=\"Edit\"/></window_watches></windowlist></general></vistrel>",
         false, true, 200, "Edit=Edit:001 "},
        {"of two watches differing in case the later one wins",
         "<vistrel><general><windowlist><window_watches><window_watch class=\"edit\" messages=\"1\"/>"
         "<window_watch class=\"EDIT\" properties=\"1\" enabled=\"0\"/></window_watches></windowlist></general></vistrel>",
         false, true, 200, "EDIT=EDIT:010 "},
    };
    for (const Case& c : cases) {
        Settings settings;
        LoadText(c.xml, settings);
        // The case description is streamed into each failure, so a failing expectation names its
        // case.
        EXPECT_EQ(settings.alwaysOnTop, c.alwaysOnTop) << c.what;
        EXPECT_EQ(settings.showHiddenWindows, c.showHiddenWindows) << c.what;
        EXPECT_EQ(settings.transparencyValue, c.transparencyValue) << c.what;
        EXPECT_EQ(Describe(settings), c.watches) << c.what;
        // Files written before the look-up address was a setting keep the default.
        EXPECT_STREQ(settings.lookupAddress.c_str(), Settings().lookupAddress.c_str()) << c.what;
    }
}

TEST_F(SettingsFile, AutomaticColourReadsBackAsItsValue) {
    Settings settings;
    // Negative attribute text is read as the signed form of a 32-bit colour, so -16777216 comes
    // back as 0xFF000000 rather than being clamped or zeroed.
    LoadText("<vistrel><general bookmarkcolour=\"-16777216\"/></vistrel>", settings);
    EXPECT_EQ(settings.bookmarkColour, 0xFF000000u);
}

TEST_F(SettingsFile, MalformedFileIsKeptBesideTheDefaultsWithOneLogLine) {
    std::wstring log = LogPath();
    ASSERT_NO_FATAL_FAILURE(OpenLog());

    const std::string broken = "<vistrel><general alwaysontop=\"1\"><windowlist><window_watches><window_watch class=\"Ed";
    Settings settings;
    // A file that does not parse leaves the defaults in place. It is moved to ".bad" byte for
    // byte, so the settings path itself no longer exists afterwards.
    LoadText(broken, settings);
    EXPECT_FALSE(settings.alwaysOnTop);
    EXPECT_EQ(ReadFileBytes(path_ + L".bad"), broken);
    EXPECT_EQ(GetFileAttributesW(path_.c_str()), INVALID_FILE_ATTRIBUTES);

    // Saving writes a fresh Vistrel.xml beside the kept copy and must leave that copy unchanged.
    ASSERT_TRUE(settings.Save(path_.c_str()));
    EXPECT_EQ(ReadFileBytes(path_ + L".bad"), broken) << "saving must not touch the kept file";
    std::string lines = ReadFileBytes(log);
    size_t first = lines.find("Vistrel.xml.bad");
    EXPECT_NE(first, std::string::npos) << lines;
    // Searching again from one past the first hit finds nothing, so the kept file is named on
    // exactly one log line.
    EXPECT_EQ(lines.find("Vistrel.xml.bad", first + 1), std::string::npos) << "one line only: " << lines;
}

TEST_F(SettingsFile, TransparencyThatWouldHideTheWindowIsCorrectedAndLogged) {
    std::wstring log = LogPath();
    ASSERT_NO_FATAL_FAILURE(OpenLog());

    struct Case {
        const char* value;
        int expected;
        bool logged;
    };
    // Loaded values end up within 50..255. Anything below 50, including 0 and -20, becomes 50, and
    // anything above 255 becomes 255. "0140" reads as decimal 140 and is in range, so it is not
    // logged. "x" and "12x" are not whole numbers and keep the default 200. A line is logged only
    // when the value was changed.
    const Case cases[] = {{"0", 50, true},     {"-20", 50, true},   {"1", 50, true},    {"49", 50, true},
                          {"50", 50, false},   {"0140", 140, false}, {"255", 255, false}, {"256", 255, true},
                          {"100000", 255, true}, {"x", 200, true},   {"12x", 200, true}};
    for (const Case& c : cases) {
        Settings settings;
        // The log is read before each load, so only the lines this load adds are checked.
        std::string before = ReadFileBytes(log);
        LoadText(std::string("<vistrel><general usetransparency=\"1\" transparentvalue=\"") + c.value +
                     "\"/></vistrel>",
                 settings);
        EXPECT_EQ(settings.transparencyValue, c.expected) << c.value;
        std::string added = ReadFileBytes(log).substr(before.size());
        // The log must quote the attribute exactly as written in the file, before correction.
        EXPECT_EQ(added.find(std::string("transparentvalue \"") + c.value + "\"") != std::string::npos, c.logged)
            << c.value << ": " << added;
    }
}

// Each bad start keeps its own copy: an earlier kept file is never replaced,
// and the log names the file each one was kept as.
TEST_F(SettingsFile, TwoBadStartsInARowKeepBothFilesWhole) {
    std::wstring log = LogPath();
    ASSERT_NO_FATAL_FAILURE(OpenLog());

    const std::string first = "<vistrel><general alwaysontop=\"1\"><windowlist";
    // This content contains zero bytes, so it is built with an explicit length of 6. A plain
    // literal would stop at the first zero.
    const std::string second = std::string("\xFF\xFE<\0v\0", 6) + "\x01\x02 not settings";
    for (const std::string& broken : {first, second}) {
        Settings settings;
        LoadText(broken, settings);
        EXPECT_FALSE(settings.alwaysOnTop);
        ASSERT_TRUE(settings.Save(path_.c_str()));  // the start ends and saves its defaults
    }
    // The first kept file stays ".bad", and the second start, finding ".bad" taken, keeps its file
    // as ".bad2".
    EXPECT_EQ(ReadFileBytes(path_ + L".bad"), first);
    EXPECT_EQ(ReadFileBytes(path_ + L".bad2"), second);
    std::string lines = ReadFileBytes(log);
    // The "\r" after ".bad" makes this match only the first line, not the prefix of the ".bad2"
    // line.
    EXPECT_NE(lines.find("kept as " + testsupport::Narrow(path_) + ".bad\r"), std::string::npos) << lines;
    EXPECT_NE(lines.find("kept as " + testsupport::Narrow(path_) + ".bad2"), std::string::npos) << lines;
}

TEST_F(SettingsFile, FileWithoutSettingsIsKeptAsWell) {
    Settings settings;
    // Well-formed XML whose root is not "vistrel" is handled like a broken file: defaults, plus a
    // kept copy.
    LoadText("<other><general alwaysontop=\"1\"/></other>", settings);
    EXPECT_FALSE(settings.alwaysOnTop);
    EXPECT_EQ(ReadFileBytes(path_ + L".bad"), "<other><general alwaysontop=\"1\"/></other>");
}
