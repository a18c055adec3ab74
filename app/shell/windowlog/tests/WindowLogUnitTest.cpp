// The window log's texts and menu choice, class-name completion, the class
// watch store, and the capture that a class watch starts: a messages view
// opened later takes everything parked since the window's first message, and
// a capture nobody takes is dropped with a log line when its window goes.
#include <windows.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>
#include "ClassNameCompletion.h"
#include "ClassWatchTable.h"
#include "WatcherKey.h"
#include "ClassWatchStore.h"
#include "ClassWatchViews.h"
#include "DiagLog.h"
#include "PacketSend.h"
#include "Settings.h"
#include "TestSupport.h"
#include "VistrelDocMessages.h"
#include "Watcher.h"
#include "WatcherMessages.h"
#include "WindowEventQueue.h"
#include "WindowLogLines.h"

using testsupport::PumpUntil;

namespace {
std::wstring Text(const WString& text) { return text.c_str(); }

std::vector<std::wstring> Texts(const std::vector<WString>& words) {
    std::vector<std::wstring> texts;
    for (const WString& word : words) texts.push_back(word.c_str());
    return texts;
}
}  // namespace

TEST(windowlogLines, CreatedAndDestroyedLinesNameTheHandleInEightHexDigitsAndTheClass) {
    HWND window = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(0x2A01C4));
    EXPECT_EQ(Text(WindowLogLine(window, L"Edit", WindowEvent::kCreated)), L"Window 002A01C4, class Edit, created.");
    EXPECT_EQ(Text(WindowLogLine(window, L"#32770", WindowEvent::kDestroyed)),
              L"Window 002A01C4, class #32770, destroyed.");
}

TEST(windowlogLines, MenuChoiceFollowsTheLineUnderThePointer) {
    struct Case {
        bool onLine, exists, classKnown;
        int menu;
    };
    const Case cases[] = {
        {false, false, false, 2}, {false, true, true, 2},  // below the last line: only "Clear log"
        {true, true, true, 3},    {true, true, false, 3},  // a live window
        {true, false, true, 4},                            // gone, but its class can still be watched
        {true, false, false, -1},                          // gone and nameless: no menu
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowLogMenuIndex(c.onLine, c.exists, c.classKnown), c.menu)
            << c.onLine << c.exists << c.classKnown;
}

TEST(windowlogCompletion, MatchesBeginWithTheTypedTextInAnyCaseSorted) {
    std::vector<WString> words = {L"Edit", L"EDITOR_X", L"Button", L"editable", L"RichEdit20W"};
    EXPECT_EQ(Texts(ClassNameCompletion::Matches(words, L"ed")),
              (std::vector<std::wstring>{L"Edit", L"editable", L"EDITOR_X"}));
    EXPECT_EQ(Texts(ClassNameCompletion::Matches(words, L"BUTTON")), (std::vector<std::wstring>{L"Button"}));
    EXPECT_TRUE(ClassNameCompletion::Matches(words, L"").empty());
    EXPECT_TRUE(ClassNameCompletion::Matches(words, L"Static").empty());
}

TEST(windowlogWatches, ReplacingKeepsTheLaterOfTwoNamesThatDifferOnlyInCase) {
    Settings::Instance().ResetToDefaults();
    ClassWatch first, second, other;
    first.className = L"LogCaseClass";
    first.messages = true;
    second.className = L"LOGCASECLASS";
    second.properties = true;
    second.enabled = false;
    other.className = L"LogOther";
    ReplaceClassWatches({first, other, second});
    std::vector<ClassWatch> stored = CopyClassWatches();
    ASSERT_EQ(stored.size(), 2u);
    ClassWatch found;
    ASSERT_TRUE(FindClassWatch(L"logcaseclass", found));
    EXPECT_EQ(Text(found.className), L"LOGCASECLASS");
    EXPECT_FALSE(found.messages);
    EXPECT_TRUE(found.properties);
    EXPECT_FALSE(found.enabled);

    // Storing one watch changes the flags of the watch that is there.
    ClassWatch again;
    again.className = L"logother";
    again.messages = true;
    StoreClassWatch(again);
    ASSERT_TRUE(FindClassWatch(L"LogOther", found));
    EXPECT_TRUE(found.messages);
    EXPECT_EQ(CopyClassWatches().size(), 2u);
    Settings::Instance().ResetToDefaults();
}

// The watcher without hooks, a stand-in frame window, and a window of a
// helper process standing for the new window of a watched class (windows of
// the test's own process are never watched).
class windowlogCapture : public ::testing::Test {
protected:
    void SetUp() override {
        Settings::Instance().ResetToDefaults();
        ClassWatch watch;
        watch.className = L"LogWatchedClass";
        watch.messages = true;
        StoreClassWatch(watch);
        frame_ = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(StartWatcher(frame_, false));
        ASSERT_TRUE(WaitForWatcher(10000));
        ASSERT_TRUE(helper_.Start(testsupport::JoinPath(testsupport::ExeDirectory(), L"WindowHelper.exe")));
        std::string ready;
        ASSERT_TRUE(helper_.ReadLine(ready, 10000));
        window_ = testsupport::WindowFromHex(helper_.Ask("create LogWatchedClass Watched"));
        ASSERT_NE(window_, nullptr);
    }
    void TearDown() override {
        helper_.Ask("quit");
        StopWatcher();
        DestroyWindow(frame_);
        Settings::Instance().ResetToDefaults();
    }
    // What the hook library asks when the window is being created.
    LRESULT AskCreating() {
        return SendMessageW(WatcherWindow(), WN_WINDOWCREATING, reinterpret_cast<WPARAM>(window_), 0);
    }
    bool SendPacket(UINT message) {
        PacketFields fields;
        fields.window = window_;
        fields.message = message;
        fields.known = true;
        GetSystemTime(&fields.time);
        return SendCapturedPacket(WatcherWindow(), fields, L"WM_TEST", {});
    }
    // Counts the frame's arrival notices for the window.
    int ArrivalNotices() {
        int notices = 0;
        MSG message;
        while (PeekMessageW(&message, frame_, VN_MESSAGESARRIVED, VN_MESSAGESARRIVED, PM_REMOVE))
            if (reinterpret_cast<HWND>(message.wParam) == window_) ++notices;
        return notices;
    }

    HWND frame_ = nullptr;
    HWND window_ = nullptr;
    testsupport::HelperProcess helper_;
};

TEST_F(windowlogCapture, AViewOpenedLaterTakesEveryParkedRecordAndHearsOfTheNextOnes) {
    ASSERT_EQ(AskCreating(), 1);
    EXPECT_TRUE(IsWatched(window_));
    MSG notice;
    EXPECT_TRUE(PeekMessageW(&notice, frame_, VN_WINDOWEVENTS, VN_WINDOWEVENTS, PM_REMOVE));
    std::vector<WindowEvent> events = TakeWindowEvents();
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [&](const WindowEvent& event) {
        return event.kind == WindowEvent::kCreating && event.window == window_;
    }));
    for (UINT message : {WM_GETMINMAXINFO, WM_NCCREATE, WM_CREATE}) ASSERT_TRUE(SendPacket(message));
    EXPECT_EQ(ArrivalNotices(), 1);  // one notice for the batch, which nobody takes yet

    CVistrelDocMessages document;
    document.SetWindow(window_);
    document.StartWatch();
    ASSERT_EQ(document.Records().GetSize(), 3u);
    EXPECT_EQ(document.Records()[0]->message, UINT(WM_GETMINMAXINFO));
    EXPECT_EQ(document.Records()[2]->message, UINT(WM_CREATE));

    // Taking the records lets the next one be announced again.
    ASSERT_TRUE(SendPacket(WM_SIZE));
    EXPECT_EQ(ArrivalNotices(), 1);
    document.FetchNewMessages();
    ASSERT_EQ(document.Records().GetSize(), 4u);
    EXPECT_EQ(document.Records()[3]->number, 3u);
}

TEST_F(windowlogCapture, ACaptureNobodyTookIsDroppedWithALogLineWhenItsWindowGoes) {
    std::wstring folder = testsupport::MakeTempFolder(L"windowlog");
    ASSERT_TRUE(DiagLogBindFromFolder(testsupport::ExeDirectory().c_str()));
    auto open = reinterpret_cast<void(__cdecl*)(const char*)>(
        GetProcAddress(GetModuleHandleW(L"log.dll"), reinterpret_cast<const char*>(static_cast<ULONG_PTR>(2))));
    ASSERT_NE(open, nullptr);
    std::wstring logPath = testsupport::JoinPath(folder, L"capture.log");
    open(testsupport::Narrow(logPath).c_str());

    ASSERT_EQ(AskCreating(), 1);
    ASSERT_TRUE(SendPacket(WM_NCCREATE));
    ASSERT_EQ(helper_.Ask("destroy " + testsupport::HexOf(window_)), "ok");
    DropUntakenCapture(window_);
    EXPECT_FALSE(IsWatched(window_));
    GrowableArray<MessageRecord*> none;
    EXPECT_FALSE(TakeMessages(window_, none));
    char expected[128];
    snprintf(expected, sizeof expected, "Dropped the capture list of window %08x, which no message view took (1 messages)",
             static_cast<unsigned>(reinterpret_cast<UINT_PTR>(window_)));
    EXPECT_NE(testsupport::ReadFileBytes(logPath).find(expected), std::string::npos);
    // A window with nothing captured has nothing to drop.
    DropUntakenCapture(window_);
    testsupport::DeleteFolderTree(folder);
}

TEST_F(windowlogCapture, AWindowOfADisabledOrViewOnlyWatchIsNotCaptured) {
    ClassWatch watch;
    watch.className = L"LogWatchedClass";
    watch.messages = true;
    watch.enabled = false;
    StoreClassWatch(watch);
    EXPECT_EQ(AskCreating(), 0);
    watch.enabled = true;
    watch.messages = false;
    watch.properties = true;
    StoreClassWatch(watch);
    EXPECT_EQ(AskCreating(), 0);
    EXPECT_FALSE(IsWatched(window_));
}

namespace {
// The class watch table the watcher publishes, read as a hooked program reads it.
class PublishedTable {
public:
    explicit PublishedTable(HWND watcher) {
        wchar_t name[96];
        classwatch::TableName(GetCurrentProcessId(), static_cast<uint32_t>(reinterpret_cast<ULONG_PTR>(watcher)),
                              road::WatcherKeyOf(watcher), name, 96);
        mapping_ = OpenFileMappingW(FILE_MAP_READ, FALSE, name);
        if (mapping_)
            table_ = static_cast<const classwatch::Table*>(
                MapViewOfFile(mapping_, FILE_MAP_READ, 0, 0, sizeof(classwatch::Table)));
    }
    ~PublishedTable() {
        if (table_) UnmapViewOfFile(table_);
        if (mapping_) CloseHandle(mapping_);
    }
    bool Open() const { return table_ != nullptr; }
    classwatch::Answer Lookup(const std::wstring& className) const {
        return classwatch::Lookup(*table_, className.c_str());
    }
    // Whether the table gives this answer within the time (the watcher's own
    // poll, the safety net, comes only once a second).
    bool Answers(const std::wstring& className, classwatch::Answer answer, DWORD withinMs) const {
        return PumpUntil([&] { return Lookup(className) == answer; }, withinMs, 5);
    }

private:
    HANDLE mapping_ = nullptr;
    const classwatch::Table* table_ = nullptr;
};

ClassWatch EnabledWatch(const std::wstring& className) {
    ClassWatch watch;
    watch.className = className.c_str();
    watch.messages = true;
    return watch;
}
}  // namespace

TEST_F(windowlogCapture, AChangedWatchIsPublishedAtOnceAndTooManyMakeProgramsAskAboutEveryWindow) {
    PublishedTable table(WatcherWindow());
    ASSERT_TRUE(table.Open());
    const DWORD kAtOnceMs = 150;
    EXPECT_TRUE(table.Answers(L"LogWatchedClass", classwatch::Answer::Listed, kAtOnceMs));
    EXPECT_EQ(table.Lookup(L"LogAddedClass"), classwatch::Answer::NotListed);

    // Added, disabled, removed: each reaches the table long before the poll would.
    StoreClassWatch(EnabledWatch(L"LogAddedClass"));
    EXPECT_TRUE(table.Answers(L"LogAddedClass", classwatch::Answer::Listed, kAtOnceMs));
    ClassWatch disabled = EnabledWatch(L"LogAddedClass");
    disabled.enabled = false;
    StoreClassWatch(disabled);
    EXPECT_TRUE(table.Answers(L"LogAddedClass", classwatch::Answer::NotListed, kAtOnceMs));
    ReplaceClassWatches({EnabledWatch(L"LogAddedClass")});
    EXPECT_TRUE(table.Answers(L"LogWatchedClass", classwatch::Answer::NotListed, kAtOnceMs));
    EXPECT_EQ(table.Lookup(L"LogAddedClass"), classwatch::Answer::Listed);

    // More enabled watches than the table holds: no class may be missed, so
    // every program asks about every window, the last watch's class too.
    std::vector<ClassWatch> many;
    for (uint32_t index = 0; index <= classwatch::kMostClasses + 10; ++index)
        many.push_back(EnabledWatch(L"LogMany" + std::to_wstring(index)));
    ReplaceClassWatches(many);
    EXPECT_TRUE(table.Answers(L"LogMany" + std::to_wstring(classwatch::kMostClasses + 10), classwatch::Answer::Unsure,
                              kAtOnceMs));
    EXPECT_EQ(table.Lookup(L"LogMany0"), classwatch::Answer::Unsure);
    // Their windows are answered from the settings, as without a table.
    ASSERT_EQ(helper_.Ask("destroy " + testsupport::HexOf(window_)), "ok");
    window_ = testsupport::WindowFromHex(
        helper_.Ask("create LogMany" + std::to_string(classwatch::kMostClasses + 5) + " Many"));
    EXPECT_EQ(AskCreating(), 1);

    // Back to few: the table lists them again.
    many.resize(3);
    ReplaceClassWatches(many);
    EXPECT_TRUE(table.Answers(L"LogMany2", classwatch::Answer::Listed, kAtOnceMs));
    EXPECT_EQ(table.Lookup(L"LogMany3"), classwatch::Answer::NotListed);
}
