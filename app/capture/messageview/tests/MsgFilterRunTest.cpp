// The real Vistrel.exe keeping message filters per window class, running the
// filter dialog, and saving captured messages through the system's save
// dialog, driven from this process as a user would drive it.
#include <windows.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>
#include "MessageFilterFile.h"
#include "PacketSend.h"
#include "ProgramWindow.h"
#include "RemoteControls.h"
#include "RemoteMessageView.h"
#include "Settings.h"
#include "SuiteVersion.h"
#include "TestSupport.h"
#include "VistrelProcess.h"
#include "resource.h"

using testsupport::FullTextOf;
using testsupport::PumpUntil;

namespace {
const UINT kExitCommand = 57665;
const COLORREF kDefaultHighlight = Settings().messageHighlightColour;

// Vistrel watching windows of a helper process.
class FilterSession {
public:
    ~FilterSession() {
        if (frame && IsWindow(frame)) {
            PostMessageW(frame, WM_COMMAND, kExitCommand, 0);
            EXPECT_TRUE(vistrel.WaitForExit(20000));
        }
        if (helper.Running()) helper.Ask("quit");
    }

    // Settings of a first run (and no filter files), clear warnings off.
    static void FreshSettings() {
        VistrelProcess::ForgetEverything();
        Settings settings;
        settings.warnBeforeClearingMessages = false;
        ASSERT_TRUE(settings.Save(VistrelProcess::SettingsPath().c_str()));
    }

    void StartHelper() {
        ASSERT_TRUE(helper.Start(testsupport::JoinPath(testsupport::ExeDirectory(), L"WindowHelper.exe")));
        std::string ready;
        ASSERT_TRUE(helper.ReadLine(ready, 10000));
    }

    // Vistrel (of the test's folder, or of another) opening the messages of
    // `first` once its hooks are in.
    void StartVistrel(HWND first, const std::wstring& folder = testsupport::ExeDirectory()) {
        frame = vistrel.StartIn(folder, L"--messages " + testsupport::Widen(testsupport::HexOf(first)))
                    ? vistrel.WaitForFrame()
                    : nullptr;
        ASSERT_NE(frame, nullptr);
    }

    HWND Create(const std::string& className) {
        std::string answer = helper.Ask("create " + className + " Filter target", 10000);
        HWND window = testsupport::WindowFromHex(answer);
        EXPECT_NE(window, nullptr) << "create " << className << " answered '" << answer << "'";
        if (window) Ask("move " + Hex(window) + " 900 700 300 200");  // out of the way of Vistrel's window
        return window;
    }

    std::string Ask(const std::string& command) {
        std::string answer = helper.Ask(command, 10000);
        EXPECT_FALSE(answer.empty()) << command;
        return answer;
    }
    std::string Hex(HWND window) { return testsupport::HexOf(window); }
    void Send(HWND window, const std::string& message, const std::string& lParam = "0") {
        Ask("send " + Hex(window) + " " + message + " 0 " + lParam);
    }

    // The watch starts when the helper's thread takes Vistrel's add message:
    // probe with WM_NULL until a row shows.
    bool WaitUntilCaptured(const RemoteMessageView& view, HWND window) {
        for (int attempt = 0; attempt < 100; ++attempt) {
            Send(window, "0");
            if (PumpUntil([&] { return SendMessageW(view.List(), LB_GETCOUNT, 0, 0) > 0; }, 100)) return true;
        }
        return false;
    }

    VistrelProcess vistrel;
    HWND frame = nullptr;
    testsupport::HelperProcess helper;
};

// A right click on the row, then the keys that choose the first item of the
// row's "Hide message groups" popup (the second item of the menu).
bool HideFirstGroupOfRow(const RemoteMessageView& view, DWORD processId, int row) {
    HWND list = view.List();
    SendMessageW(list, LB_SETTOPINDEX, row, 0);
    int y = 3;
    for (int above = static_cast<int>(SendMessageW(list, LB_GETTOPINDEX, 0, 0)); above < row; ++above)
        y += static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, above, 0));
    PostMessageW(list, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(120, y));
    HWND menu = nullptr;
    if (!PumpUntil(
            [&] {
                std::vector<HWND> menus = TopLevelWindowsOf(processId, L"#32768");
                for (HWND candidate : menus)
                    if (IsWindowVisible(candidate)) menu = candidate;
                return menu != nullptr;
            },
            10000))
        return false;
    for (WPARAM key : {VK_DOWN, VK_DOWN, VK_RIGHT, VK_RETURN}) PostMessageW(menu, WM_KEYDOWN, key, 0);
    return true;
}

std::vector<UINT> NumbersOf(const NumberSet& set) {
    std::vector<UINT> numbers;
    set.ForEach([&](UINT number) { numbers.push_back(number); });
    return numbers;
}

// The messages each check sends: their rows' names, and what sends them.
const char kSetTextName[] = "WM_SETTEXT";
const wchar_t kUserName[] = L"WM_USER + 5 (0x00000405)";
}  // namespace

// A hidden message, a hidden group, a hidden family and a highlight go into
// the class's file when the view closes, and a view of another window of the
// class starts with them; also for a class whose name a file cannot have.
TEST(msgfilterRun, FilterOfAClassFollowsItToTheNextViewOfTheClass) {
    FilterSession::FreshSettings();
    FilterSession s;
    s.StartHelper();
    const char* kClasses[] = {"MsgFilterTarget", "Afx:00400000:8:10003:0:MsgFilter"};
    bool started = false;
    for (const char* className : kClasses) {
        SCOPED_TRACE(className);
        std::wstring wideClass = testsupport::Widen(className);
        HWND first = s.Create(className);
        ASSERT_NE(first, nullptr);
        if (!started) s.StartVistrel(first);
        else ASSERT_TRUE(OpenMessagesByHandle(s.frame, first));
        started = true;
        RemoteMessageView view(s.frame, first);
        ASSERT_TRUE(view.Valid());
        ASSERT_TRUE(s.WaitUntilCaptured(view, first));
        view.Command(ID_AUTO_SCROLL);  // off: the selection stays where the test puts it

        s.Ask("settext " + s.Hex(first) + " Hidden text");
        s.Send(first, "405");
        s.Send(first, "200");  // WM_MOUSEMOVE, of the "Mouse" group
        s.Send(first, "5", "320064");
        s.Send(first, "3");  // WM_MOVE comes last: once it shows, the rest have arrived
        ASSERT_TRUE(view.Shows(L"WM_MOVE")) << testsupport::Narrow(view.Text());
        ASSERT_TRUE(view.RunOnRow(L"WM_SETTEXT", ID_HIDE_MESSAGE));
        ASSERT_TRUE(view.RunOnRow(L"WM_SIZE", ID_TOGGLE_HIGHLIGHT));
        ASSERT_TRUE(HideFirstGroupOfRow(view, s.vistrel.ProcessId(), view.RowNamed(kUserName)));  // its family
        ASSERT_TRUE(PumpUntil([&] { return view.RowNamed(kUserName) < 0 && view.RowNamed(L"WM_MOVE") >= 0; }, 10000))
            << testsupport::Narrow(view.Text());
        ASSERT_TRUE(HideFirstGroupOfRow(view, s.vistrel.ProcessId(), view.RowNamed(L"WM_MOUSEMOVE")));
        ASSERT_TRUE(PumpUntil([&] { return view.RowNamed(L"WM_MOUSEMOVE") < 0 && view.RowNamed(L"WM_MOVE") >= 0; },
                              10000))
            << testsupport::Narrow(view.Text());
        EXPECT_LT(view.RowNamed(L"WM_SETTEXT"), 0);
        ASSERT_TRUE(view.Close());

        WString path = FilterFilePath(wideClass.c_str());
        for (int pass = 0; pass < 2; ++pass) {
            MessageViewFilter stored;
            ASSERT_TRUE(LoadMessageFilter(path, stored)) << testsupport::Narrow(path.c_str()) << " pass " << pass;
            EXPECT_EQ(NumbersOf(stored.hiddenMessages), std::vector<UINT>{WM_SETTEXT});
            EXPECT_EQ(NumbersOf(stored.hiddenFamilies), std::vector<UINT>{26});
            EXPECT_EQ(stored.hiddenGroups, 0x04u);
            ASSERT_NE(stored.highlights.Find(WM_SIZE), nullptr);
            EXPECT_EQ(*stored.highlights.Find(WM_SIZE), kDefaultHighlight);
            if (pass == 1) break;

            // Another window of the class: its view hides the same rows from the start.
            HWND second = s.Create(className);
            ASSERT_TRUE(OpenMessagesByHandle(s.frame, second));
            RemoteMessageView next(s.frame, second);
            ASSERT_TRUE(next.Valid());
            ASSERT_TRUE(s.WaitUntilCaptured(next, second));
            s.Ask("settext " + s.Hex(second) + " Hidden text");
            s.Send(second, "405");
            s.Send(second, "200");
            s.Send(second, "5", "320064");
            s.Send(second, "3");
            ASSERT_TRUE(next.Shows(L"WM_MOVE"));
            std::wstring rows = next.Text();
            EXPECT_NE(rows.find(L"WM_SIZE"), std::wstring::npos) << testsupport::Narrow(rows);
            for (const wchar_t* hidden : {L"WM_SETTEXT", L"WM_USER", L"WM_MOUSEMOVE"})
                EXPECT_EQ(rows.find(hidden), std::wstring::npos) << testsupport::Narrow(hidden);
            // Closing it writes back what it started with (the highlight included).
            ASSERT_TRUE(next.Close());
        }
    }
    EXPECT_NE(GetFileAttributesW(testsupport::JoinPath(testsupport::ExeDirectory(),
                                                       L"xml-files\\Afx%3A00400000%3A8%3A10003%3A0%3AMsgFilter.xml")
                                     .c_str()),
              INVALID_FILE_ATTRIBUTES);
}

TEST(msgfilterRun, TwoViewsOfOneClassTheOneClosedLastWins) {
    FilterSession::FreshSettings();
    FilterSession s;
    s.StartHelper();
    HWND first = s.Create("MsgFilterPair");
    HWND second = s.Create("MsgFilterPair");
    s.StartVistrel(first);
    RemoteMessageView firstView(s.frame, first);
    ASSERT_TRUE(firstView.Valid());
    ASSERT_TRUE(s.WaitUntilCaptured(firstView, first));
    ASSERT_TRUE(OpenMessagesByHandle(s.frame, second));
    RemoteMessageView secondView(s.frame, second);
    ASSERT_TRUE(secondView.Valid());
    ASSERT_TRUE(s.WaitUntilCaptured(secondView, second));

    struct Hide {
        const RemoteMessageView& view;
        HWND window;
        const char* message;
        const wchar_t* name;
    } hides[] = {{firstView, first, "5", L"WM_SIZE"}, {secondView, second, "3", L"WM_MOVE"}};
    for (const Hide& hide : hides) {
        hide.view.Command(ID_AUTO_SCROLL);
        s.Send(hide.window, hide.message);
        ASSERT_TRUE(hide.view.Shows(hide.name));
        ASSERT_TRUE(hide.view.RunOnRow(hide.name, ID_HIDE_MESSAGE));
    }
    WString path = FilterFilePath(L"MsgFilterPair");
    ASSERT_TRUE(secondView.Close());
    MessageViewFilter stored;
    ASSERT_TRUE(LoadMessageFilter(path, stored));
    EXPECT_EQ(NumbersOf(stored.hiddenMessages), std::vector<UINT>{WM_MOVE});
    ASSERT_TRUE(firstView.Close());
    MessageViewFilter last;
    ASSERT_TRUE(LoadMessageFilter(path, last));
    EXPECT_EQ(NumbersOf(last.hiddenMessages), std::vector<UINT>{WM_SIZE});

    // A filter file that cannot be written: the closing view leaves a log line
    // naming it, and the file keeps what it held.
    std::string before = testsupport::ReadFileBytes(path.c_str());
    ASSERT_TRUE(SetFileAttributesW(path, FILE_ATTRIBUTE_READONLY));
    HWND third = s.Create("MsgFilterPair");
    ASSERT_TRUE(OpenMessagesByHandle(s.frame, third));
    RemoteMessageView thirdView(s.frame, third);
    ASSERT_TRUE(thirdView.Valid());
    ASSERT_TRUE(thirdView.Close());
    std::string expectedLine = "The message filter could not be written to " + testsupport::Narrow(path.c_str());
    EXPECT_TRUE(PumpUntil(
        [&] { return testsupport::ReadFileBytes(VistrelProcess::LogPath()).find(expectedLine) != std::string::npos; },
        10000))
        << expectedLine;
    EXPECT_EQ(testsupport::ReadFileBytes(path.c_str()), before);
    SetFileAttributesW(path, FILE_ATTRIBUTE_NORMAL);
}

namespace {
// A window of this process whose thread never takes a message: Vistrel can
// open its message window, and the only records are the packets the test sends.
class SilentWindow {
public:
    SilentWindow() {
        HANDLE made = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        thread_ = std::thread([this, made] {
            testsupport::TestWindow::EnsureClass(L"MsgSaveTarget");
            window_ = CreateWindowExW(0, L"MsgSaveTarget", L"Saved", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                                      nullptr, GetModuleHandleW(nullptr), nullptr);
            SetEvent(made);
            WaitForSingleObject(release_, INFINITE);
            if (window_) DestroyWindow(window_);
        });
        WaitForSingleObject(made, 10000);
        CloseHandle(made);
    }
    ~SilentWindow() {
        SetEvent(release_);
        thread_.join();
        CloseHandle(release_);
    }
    HWND Get() const { return window_; }

private:
    HANDLE release_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HWND window_ = nullptr;
    std::thread thread_;
};

struct SavedRecord {
    const wchar_t* name;
    std::vector<std::wstring> lines;
    bool isReturn;
    bool posted;
    SYSTEMTIME time;
    UINT message = WM_USER;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    LRESULT result = 0;
};

SYSTEMTIME At(WORD hour, WORD minute, WORD second, WORD milliseconds) {
    SYSTEMTIME time = {2026, 12, 0, 13, hour, minute, second, milliseconds};
    return time;
}

const std::vector<SavedRecord> kSavedRecords = {
    {L"WM_SETTEXT", {L"Text: <b>Tom & \"Jerry\"</b>", L"Caf\x00e9 \x4e2d\x6587 \xd83d\xde00 'quoted'"}, false, false,
     At(10, 11, 12, 123)},
    {L"<&\"odd\" name>", {L"Return: 1 & <2>"}, true, false, At(10, 11, 12, 124)},
    {L"WM_USER + 1 (0x00000401)", {}, false, true, At(23, 59, 59, 999)},
    {L"WM_CHAR", {L"Char: '<' (0x3c)", L"Tab\there ]]> end"}, false, true, At(0, 0, 0, 0)},
};

std::string JsonString(const std::wstring& text) {
    std::string out = "\"";
    for (wchar_t ch : text) {
        if (ch >= 0x20 && ch < 0x7F && ch != L'"' && ch != L'\\') {
            out += static_cast<char>(ch);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(ch));
            out += escaped;
        }
    }
    return out + "\"";
}

// What the saved file must hold, for the script that reads it back.
std::string ExpectedJson() {
    std::string json = "[";
    for (const SavedRecord& record : kSavedRecords) {
        if (json.size() > 1) json += ",";
        json += "{\"name\":" + JsonString(record.name) + ",\"lines\":[";
        for (size_t index = 0; index < record.lines.size(); ++index)
            json += (index ? "," : "") + JsonString(record.lines[index]);
        char time[32];
        std::snprintf(time, sizeof time, "%02d:%02d:%02d.%04d", record.time.wHour, record.time.wMinute,
                      record.time.wSecond, record.time.wMilliseconds);
        json += std::string("],\"return\":") + (record.isReturn ? "true" : "false") +
                ",\"posted\":" + (record.posted ? "true" : "false") + ",\"time\":\"" + time + "\"}";
    }
    return json + "]";
}

// Records whose fields and decoded lines hold what CSV must quote: commas,
// quotes, line breaks, and Chinese text beside them.
const std::vector<SavedRecord> kCsvRecords = {
    {L"WM_SETTEXT", {L"Text: \"Hello, world\"", L"\x7b2c\x4e00\x884c\r\n\x7b2c\x4e8c\x884c \x4e2d\x6587"}, false, false,
     At(10, 20, 30, 123), WM_SETTEXT, 0, 0x1234ABCD},
    {L"WM_SETTEXT", {L"Return: TRUE"}, true, false, At(10, 20, 30, 124), WM_SETTEXT, 0, 0x1234ABCD, 1},
    {L"WM_USER + 1 (0x00000401)", {L"a,b", L"say \"x\"\nnext", L""}, false, true, At(23, 59, 59, 999), WM_USER + 1, 5,
     -1},
    {L"WM_APP, \"odd\" \x540d\x5b57", {}, false, false, At(0, 0, 0, 0), WM_APP, 0, 0},
};

std::string Hex(unsigned long long value, int digits) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%0*llX", digits, value);
    return text;
}

// The rows, header first, that Python's csv reader must find in the saved file.
std::string ExpectedCsvJson(HWND window) {
    std::string json = "[[\"Sequence\",\"Time\",\"Window\",\"Message\",\"Name\",\"Type\",\"wParam\",\"lParam\","
                       "\"Result\",\"Decoded\"]";
    for (size_t index = 0; index < kCsvRecords.size(); ++index) {
        const SavedRecord& record = kCsvRecords[index];
        char time[40];
        std::snprintf(time, sizeof time, "%04d-%02d-%02dT%02d:%02d:%02d.%03d000Z", record.time.wYear,
                      record.time.wMonth, record.time.wDay, record.time.wHour, record.time.wMinute,
                      record.time.wSecond, record.time.wMilliseconds);
        std::wstring decoded;
        for (size_t line = 0; line < record.lines.size(); ++line) decoded += (line ? L" | " : L"") + record.lines[line];
        json += ",[\"" + std::to_string(index) + "\",\"" + time + "\",\"" +
                Hex(reinterpret_cast<ULONG_PTR>(window), 8) + "\",\"" + Hex(record.message, 4) + "\"," +
                JsonString(record.name) + ",\"" + (record.isReturn ? "return" : record.posted ? "posted" : "sent") +
                "\",\"" + Hex(record.wParam, 8) + "\",\"" + Hex(static_cast<ULONG_PTR>(record.lParam), 8) + "\",\"" +
                (record.isReturn ? Hex(static_cast<ULONG_PTR>(record.result), 8) : "") + "\"," + JsonString(decoded) +
                "]";
    }
    return json + "]";
}

class SaveSession {
public:
    void Start(const std::vector<SavedRecord>& records = kSavedRecords) {
        FilterSession::FreshSettings();
        ASSERT_NE(target_.Get(), nullptr);
        frame_ = vistrel_.Start(L"--messages " + testsupport::Widen(testsupport::HexOf(target_.Get())))
                     ? vistrel_.WaitForFrame()
                     : nullptr;
        ASSERT_NE(frame_, nullptr);
        view_.reset(new RemoteMessageView(frame_, target_.Get()));
        ASSERT_TRUE(view_->Valid());
        // The watch starts once the frame is up: a probe shows when packets are kept.
        ASSERT_TRUE(PumpUntil(
            [&] {
                Send({L"Probe", {}, false, false, {}});
                return PumpUntil([&] { return !view_->Rows().empty(); }, 200);
            },
            30000));
        // Posted behind the arrival notices of every probe sent so far.
        view_->PostCommand(ID_CLEAR_MESSAGES);
        ASSERT_TRUE(PumpUntil([&] { return view_->Rows().empty(); }, 10000));
        for (const SavedRecord& record : records) Send(record);
        ASSERT_TRUE(PumpUntil([&] { return view_->Rows().size() == records.size(); }, 10000))
            << testsupport::Narrow(view_->Text());
    }

    void Send(const SavedRecord& record) {
        PacketFields fields;
        fields.window = target_.Get();
        fields.known = true;
        fields.message = record.message;
        fields.wParam = record.wParam;
        fields.lParam = record.lParam;
        fields.result = record.result;
        fields.isReturn = record.isReturn;
        fields.posted = record.posted;
        fields.time = record.time;
        EXPECT_TRUE(SendCapturedPacket(FindWindowW(L"Vistrel-watcher", nullptr), fields, record.name, record.lines));
    }

    ~SaveSession() {
        if (frame_ && IsWindow(frame_)) {
            PostMessageW(frame_, WM_COMMAND, kExitCommand, 0);
            EXPECT_TRUE(vistrel_.WaitForExit(20000));
        }
    }

    // The Save button, then the save dialog filled in as a user fills it.
    void SaveAs(const std::wstring& path, int typeIndex) {
        view_->PostCommand(ID_SAVE_MESSAGES);
        HWND dialog = WaitForDialog(vistrel_.ProcessId(), nullptr);
        ASSERT_NE(dialog, nullptr);
        HWND name = GetDlgItem(dialog, 0x47C);  // the file name box (older and newer layouts)
        if (!name) name = GetDlgItem(dialog, 0x480);
        ASSERT_NE(name, nullptr);
        DWORD_PTR ignored;
        HWND types = GetDlgItem(dialog, 0x470);
        ASSERT_NE(types, nullptr);
        // The dialog may still be filling its controls when it shows: the name
        // is set until it stays, then the type is chosen, and the combo box
        // tells its dialog as a user's choice would; a new type may change the
        // name's extension, so the name is checked again.
        auto setName = [&] {
            return PumpUntil(
                [&] {
                    if (FullTextOf(name) == path) return true;
                    SendMessageTimeoutW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()),
                                        SMTO_ABORTIFHUNG, 5000, &ignored);
                    testsupport::PumpFor(200);
                    return FullTextOf(name) == path;
                },
                10000);
        };
        ASSERT_TRUE(setName());
        SendMessageTimeoutW(types, CB_SETCURSEL, typeIndex, 0, SMTO_ABORTIFHUNG, 5000, &ignored);
        for (WORD code : {CBN_SELCHANGE, CBN_SELENDOK})
            SendMessageTimeoutW(dialog, WM_COMMAND, MAKEWPARAM(0x470, code), reinterpret_cast<LPARAM>(types),
                                SMTO_ABORTIFHUNG, 5000, &ignored);
        ASSERT_TRUE(setName());
        ASSERT_EQ(SendMessageW(types, CB_GETCURSEL, 0, 0), typeIndex);
        PostMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    }

    DWORD ProcessId() const { return vistrel_.ProcessId(); }
    HWND Target() const { return target_.Get(); }

private:
    SilentWindow target_;
    VistrelProcess vistrel_;
    HWND frame_ = nullptr;
    std::unique_ptr<RemoteMessageView> view_;
};

bool WaitForFile(const std::wstring& path) {
    return PumpUntil([&] { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }, 10000);
}
}  // namespace

// Writes the file that msgfilter_saved_xml_reads_back checks with Python.
TEST(msgfilterRun, SavedXmlHoldsEveryRecordWithItsMarkup) {
    std::wstring path = testsupport::JoinPath(testsupport::ExeDirectory(), L"msgfilter_saved.xml");
    DeleteFileW(path.c_str());
    ASSERT_TRUE(testsupport::WriteFileBytes(testsupport::JoinPath(testsupport::ExeDirectory(), L"msgfilter_saved.json"),
                                            ExpectedJson()));
    SaveSession s;
    s.Start();
    s.SaveAs(path, 0);
    ASSERT_TRUE(WaitForFile(path));
    std::string saved = testsupport::ReadFileBytes(path);
    EXPECT_EQ(saved.compare(0, 33, "<messages created-by=\"Vistrel\">\r\n"), 0) << saved;
    EXPECT_NE(saved.find("&lt;b&gt;Tom &amp; &quot;Jerry&quot;&lt;/b&gt;"), std::string::npos) << saved;
}

// "All Files" writes the text format, names and lines as they are.
TEST(msgfilterRun, AllFilesSavesText) {
    std::wstring folder = testsupport::MakeTempFolder(L"msgsave");
    std::wstring path = testsupport::JoinPath(folder, L"all-files.log");
    SaveSession s;
    s.Start();
    s.SaveAs(path, 3);
    ASSERT_TRUE(WaitForFile(path));
    std::string saved = testsupport::ReadFileBytes(path);
    EXPECT_EQ(saved.compare(0, 36, "Window messages created by Vistrel\r\n"), 0) << saved;
    EXPECT_NE(saved.find("\t<&\"odd\" name>\tReturn value\r\n\t\tReturn: 1 & <2>\r\n\t\tMessage Sent\r\n"
                         "\t\tTime: 10:11:12.0124\r\n\r\n"),
              std::string::npos)
        << saved;
    EXPECT_NE(saved.find("\tWM_USER + 1 (0x00000401)\r\n\t\tMessage Posted\r\n\t\tTime: 23:59:59.0999\r\n\r\n"),
              std::string::npos)
        << saved;
    testsupport::DeleteFolderTree(folder);
}

// Writes the file that msgfilter_saved_csv_reads_back checks with Python's csv
// reader; the bytes start with the UTF-8 byte-order mark and lines end in CR LF.
TEST(msgfilterRun, SavedCsvHoldsEveryFieldOfEveryRecord) {
    std::wstring path = testsupport::JoinPath(testsupport::ExeDirectory(), L"msgfilter_saved.csv");
    DeleteFileW(path.c_str());
    SaveSession s;
    ASSERT_TRUE(testsupport::WriteFileBytes(testsupport::JoinPath(testsupport::ExeDirectory(), L"msgfilter_saved_csv.json"),
                                            ExpectedCsvJson(s.Target())));
    s.Start(kCsvRecords);
    s.SaveAs(path, 2);
    ASSERT_TRUE(WaitForFile(path));
    std::string saved;
    // The file appears when it is renamed into place, whole.
    EXPECT_TRUE(PumpUntil([&] { return !(saved = testsupport::ReadFileBytes(path)).empty(); }, 10000));
    EXPECT_EQ(saved.compare(0, 72, "\xEF\xBB\xBFSequence,Time,Window,Message,Name,Type,wParam,lParam,Result,Decoded\r\n"),
              0)
        << saved;
    ASSERT_GE(saved.size(), 2u);
    EXPECT_EQ(saved.substr(saved.size() - 2), "\r\n");
}

// The CSV type with a bare name: the dialog gives it the ".csv" extension and
// the file is CSV.
TEST(msgfilterRun, CsvTypeGivesABareNameTheCsvExtension) {
    std::wstring folder = testsupport::MakeTempFolder(L"msgsave");
    std::wstring path = testsupport::JoinPath(folder, L"capture");
    SaveSession s;
    s.Start(kCsvRecords);
    s.SaveAs(path, 2);
    ASSERT_TRUE(WaitForFile(path + L".csv"));
    std::string saved;
    EXPECT_TRUE(PumpUntil([&] { return !(saved = testsupport::ReadFileBytes(path + L".csv")).empty(); }, 10000));
    EXPECT_EQ(saved.compare(0, 12, "\xEF\xBB\xBFSequence,"), 0) << saved;
    EXPECT_NE(saved.find("WM_USER + 1 (0x00000401),posted,0x00000005,"), std::string::npos) << saved;
    EXPECT_EQ(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
    testsupport::DeleteFolderTree(folder);
}

// A target that cannot be written: a message box names the path and the
// system's reason, and the file keeps what it held, with nothing beside it.
TEST(msgfilterRun, ReadOnlyTargetIsReportedAndLeftAlone) {
    std::wstring folder = testsupport::MakeTempFolder(L"msgsave");
    std::wstring path = testsupport::JoinPath(folder, L"read-only.xml");
    ASSERT_TRUE(testsupport::WriteFileBytes(path, "original"));
    ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
    SaveSession s;
    s.Start();
    s.SaveAs(path, 0);
    // The save dialog asks first whether to replace the file: yes.
    HWND box = nullptr;
    std::wstring text;
    std::string seen;
    EXPECT_TRUE(PumpUntil(
        [&] {
            for (HWND dialog : TopLevelWindowsOf(s.ProcessId(), L"#32770")) {
                if (!IsWindowVisible(dialog)) continue;
                HWND yes = GetDlgItem(dialog, IDYES);
                if (yes) {
                    PostMessageW(yes, BM_CLICK, 0, 0);
                    continue;
                }
                wchar_t title[64] = {};
                GetWindowTextW(dialog, title, 64);
                seen += " [" + testsupport::Narrow(title) + "]";
                if (wcscmp(title, L"Vistrel") == 0) {
                    box = dialog;
                    text = FullTextOf(GetDlgItem(dialog, 0xFFFF));
                }
            }
            return box != nullptr;
        },
        20000))
        << "dialogs seen:" << seen << "; the file holds: " << testsupport::ReadFileBytes(path);
    EXPECT_NE(text.find(path), std::wstring::npos) << testsupport::Narrow(text);
    // The reason follows the path on a line of its own.
    size_t reason = text.find(path);
    EXPECT_GT(text.size(), reason + path.size() + 3) << testsupport::Narrow(text);
    if (box) PostMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
    EXPECT_EQ(testsupport::ReadFileBytes(path), "original");
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(testsupport::JoinPath(folder, L"*").c_str(), &found);
    std::vector<std::wstring> names;
    if (search != INVALID_HANDLE_VALUE) {
        do {
            if (found.cFileName[0] != L'.') names.push_back(found.cFileName);
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    EXPECT_EQ(names, std::vector<std::wstring>{L"read-only.xml"});
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    testsupport::DeleteFolderTree(folder);
}

namespace {
// The filter dialog of a running Vistrel, driven through its controls.
class RemoteFilterDialog {
public:
    RemoteFilterDialog(const RemoteMessageView& view, DWORD processId) {
        view.PostCommand(ID_EDIT_MESSAGE_FILTER);
        dialog_ = WaitForDialog(processId, L"Edit message filter");
    }
    HWND Handle() const { return dialog_; }
    HWND Hidden() const { return GetDlgItem(dialog_, IDC_FILTER_HIDDEN); }
    HWND Shown() const { return GetDlgItem(dialog_, IDC_FILTER_SHOWN); }
    HWND Tabs() const { return GetDlgItem(dialog_, IDC_FILTER_TABS); }

    // Every item's text: for short lists (each item is a trip to the other process).
    static std::vector<std::wstring> Items(HWND list) {
        std::vector<std::wstring> items;
        int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
        for (int index = 0; index < count; ++index) {
            LRESULT length = SendMessageW(list, LB_GETTEXTLEN, index, 0);
            if (length < 0) break;
            std::wstring text(length + 1, L'\0');
            LRESULT copied = SendMessageW(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(&text[0]));
            text.resize(copied < 0 ? 0 : copied);
            items.push_back(text);
        }
        return items;
    }
    static bool Empty(HWND list) { return SendMessageW(list, LB_GETCOUNT, 0, 0) == 0; }
    static int Find(HWND list, const std::wstring& name) {
        return static_cast<int>(SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                             reinterpret_cast<LPARAM>(name.c_str())));
    }
    static bool Has(HWND list, const std::wstring& name) { return Find(list, name) >= 0; }
    // A double-click on the item, as the list reports it to the dialog.
    bool DoubleClick(HWND list, const std::wstring& name) {
        int index = Find(list, name);
        if (index < 0) return false;
        DWORD_PTR ignored;
        SendMessageTimeoutW(list, LB_SETCURSEL, index, 0, SMTO_ABORTIFHUNG, 5000, &ignored);
        SendMessageTimeoutW(dialog_, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), LBN_DBLCLK),
                            reinterpret_cast<LPARAM>(list), SMTO_ABORTIFHUNG, 5000, &ignored);
        return true;
    }
    void Press(int id) {
        DWORD_PTR ignored;
        SendMessageTimeoutW(GetDlgItem(dialog_, id), BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, 5000, &ignored);
    }
    // A click on the tab; returns once the right list shows a message of it.
    bool ChooseTab(int index, const std::wstring& oneOfItsMessages) {
        RECT tab = RemoteTabRect(Tabs(), index);
        POINT at = {(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2};
        ScreenToClient(Tabs(), &at);
        PostMessageW(Tabs(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        PostMessageW(Tabs(), WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        return PumpUntil([&] { return Has(Shown(), oneOfItsMessages); }, 10000);
    }
    bool Close(int button) {
        PostMessageW(GetDlgItem(dialog_, button), BM_CLICK, 0, 0);
        return PumpUntil([&] { return !IsWindow(dialog_); }, 10000);
    }

private:
    HWND dialog_ = nullptr;
};

int CountRows(const RemoteMessageView& view, const std::wstring& name) {
    int count = 0;
    for (const std::wstring& row : view.Rows()) count += row == L"(S) " + name;
    return count;
}
}  // namespace

// A button's messages: WM_SIZE from the "Generic" tab, BM_SETCHECK from the
// "Button" tab. Cancel keeps the view's filter; "Filter all" and "Filter none"
// on "Generic" leave the button's own message in; OK hides both in the view.
TEST(msgfilterRun, FilterDialogMovesMessagesBetweenItsListsAndTheView) {
    FilterSession::FreshSettings();
    FilterSession s;
    s.StartHelper();
    HWND host = s.Create("MsgFilterDialogHost");
    HWND button = testsupport::WindowFromHex(s.Ask("child " + s.Hex(host) + " Button Press"));
    ASSERT_NE(button, nullptr);
    s.StartVistrel(button);
    RemoteMessageView view(s.frame, button);
    ASSERT_TRUE(view.Valid());
    ASSERT_TRUE(s.WaitUntilCaptured(view, button));
    s.Send(button, "5", "320064");
    s.Send(button, "F1", "0");  // BM_SETCHECK
    s.Send(button, "3");
    ASSERT_TRUE(view.Shows(L"WM_MOVE"));
    const int sizeRows = CountRows(view, L"WM_SIZE");
    ASSERT_GT(sizeRows, 0) << testsupport::Narrow(view.Text());

    {
        RemoteFilterDialog dialog(view, s.vistrel.ProcessId());
        ASSERT_NE(dialog.Handle(), nullptr);
        EXPECT_NE(FullTextOf(GetDlgItem(dialog.Handle(), IDC_FILTER_HELP)).find(L"<b>The left list</b><br>"),
                  std::wstring::npos);
        EXPECT_EQ(SendMessageW(dialog.Tabs(), TCM_GETITEMCOUNT, 0, 0), 2);
        EXPECT_TRUE(RemoteFilterDialog::Empty(dialog.Hidden()));
        ASSERT_TRUE(dialog.DoubleClick(dialog.Shown(), L"WM_SIZE"));
        EXPECT_TRUE(RemoteFilterDialog::Has(dialog.Hidden(), L"WM_SIZE"));
        EXPECT_FALSE(RemoteFilterDialog::Has(dialog.Shown(), L"WM_SIZE"));
        ASSERT_TRUE(dialog.Close(IDCANCEL));
    }
    s.Send(button, "5", "640064");
    s.Send(button, "3");
    // The message and its return value, both named WM_SIZE.
    ASSERT_TRUE(PumpUntil([&] { return CountRows(view, L"WM_SIZE") == sizeRows + 2; }, 10000))
        << "Cancel changed the filter: " << testsupport::Narrow(view.Text());

    {
        RemoteFilterDialog dialog(view, s.vistrel.ProcessId());
        ASSERT_NE(dialog.Handle(), nullptr);
        EXPECT_TRUE(RemoteFilterDialog::Empty(dialog.Hidden()));
        ASSERT_TRUE(dialog.ChooseTab(1, L"BM_SETCHECK"));
        EXPECT_FALSE(RemoteFilterDialog::Has(dialog.Shown(), L"WM_SIZE"));
        ASSERT_TRUE(dialog.DoubleClick(dialog.Shown(), L"BM_SETCHECK"));
        ASSERT_TRUE(dialog.ChooseTab(0, L"WM_SIZE"));
        dialog.Press(IDC_FILTER_ALL);
        EXPECT_TRUE(RemoteFilterDialog::Empty(dialog.Shown()));
        EXPECT_TRUE(RemoteFilterDialog::Has(dialog.Hidden(), L"WM_SIZE"));
        dialog.Press(IDC_FILTER_NONE);
        EXPECT_EQ(RemoteFilterDialog::Items(dialog.Hidden()), std::vector<std::wstring>{L"BM_SETCHECK"});
        EXPECT_TRUE(RemoteFilterDialog::Has(dialog.Shown(), L"WM_SIZE"));
        ASSERT_TRUE(dialog.DoubleClick(dialog.Shown(), L"WM_SIZE"));
        // A double-click on the left list gives a message back to the right one.
        ASSERT_TRUE(dialog.DoubleClick(dialog.Shown(), L"WM_MOVE"));
        ASSERT_TRUE(dialog.DoubleClick(dialog.Hidden(), L"WM_MOVE"));
        EXPECT_TRUE(RemoteFilterDialog::Has(dialog.Shown(), L"WM_MOVE"));
        EXPECT_EQ(RemoteFilterDialog::Items(dialog.Hidden()), (std::vector<std::wstring>{L"BM_SETCHECK", L"WM_SIZE"}));
        ASSERT_TRUE(dialog.Close(IDOK));
    }
    ASSERT_TRUE(PumpUntil([&] { return CountRows(view, L"WM_SIZE") == 0 && CountRows(view, L"WM_MOVE") > 0; }, 10000))
        << testsupport::Narrow(view.Text());
    EXPECT_EQ(CountRows(view, L"BM_SETCHECK"), 0);
    s.Send(button, "F1", "1");
    s.Send(button, "5", "320064");
    s.Ask("settext " + s.Hex(button) + " Pressed");
    ASSERT_TRUE(view.Shows(L"WM_SETTEXT"));
    EXPECT_EQ(CountRows(view, L"WM_SIZE"), 0);
    EXPECT_EQ(CountRows(view, L"BM_SETCHECK"), 0);

    ASSERT_TRUE(view.Close());
    MessageViewFilter stored;
    ASSERT_TRUE(LoadMessageFilter(FilterFilePath(L"Button"), stored));
    EXPECT_TRUE(stored.hiddenMessages.Contains(WM_SIZE));
    EXPECT_TRUE(stored.hiddenMessages.Contains(BM_SETCHECK));
    EXPECT_EQ(stored.hiddenMessages.GetCount(), 2u);
}

// Without the HTML display control (MarkletU.dll left out of a copy of the
// program's folder) the filter dialog and the about box open, show their
// texts plainly and work.
TEST(msgfilterRun, WithoutTheHtmlComponentTheFilterDialogAndTheAboutBoxOpenAndWork) {
    const UINT kAboutCommand = 57664;
    FilterSession::FreshSettings();
    std::wstring folder = VistrelProcess::CopyOfProgramFolderWithout(L"MarkletU.dll");
    ASSERT_FALSE(folder.empty());
    {
        FilterSession s;
        s.StartHelper();
        HWND host = s.Create("MsgFilterPlainHost");
        s.StartVistrel(host, folder);
        EXPECT_FALSE(ProcessHasModule(s.vistrel.ProcessId(), L"MarkletU.dll"));
        RemoteMessageView view(s.frame, host);
        ASSERT_TRUE(view.Valid());
        ASSERT_TRUE(s.WaitUntilCaptured(view, host));
        s.Send(host, "5", "320064");
        s.Send(host, "3");
        ASSERT_TRUE(view.Shows(L"WM_MOVE"));
        const int moveRows = CountRows(view, L"WM_MOVE");
        {
            RemoteFilterDialog dialog(view, s.vistrel.ProcessId());
            ASSERT_NE(dialog.Handle(), nullptr) << "the filter dialog did not open";
            HWND help = GetDlgItem(dialog.Handle(), IDC_FILTER_HELP);
            wchar_t helpClass[64] = {};
            GetClassNameW(help, helpClass, 64);
            EXPECT_EQ(lstrcmpiW(helpClass, L"Static"), 0) << testsupport::Narrow(helpClass);
            std::wstring helpText = FullTextOf(help);
            EXPECT_EQ(helpText.find(L"The left list\r\nThe left list is your current filter."), 0u)
                << testsupport::Narrow(helpText);
            EXPECT_EQ(helpText.find(L'<'), std::wstring::npos) << testsupport::Narrow(helpText);
            EXPECT_EQ(SendMessageW(dialog.Tabs(), TCM_GETITEMCOUNT, 0, 0), 1);
            ASSERT_TRUE(dialog.DoubleClick(dialog.Shown(), L"WM_SIZE"));
            EXPECT_TRUE(RemoteFilterDialog::Has(dialog.Hidden(), L"WM_SIZE"));
            ASSERT_TRUE(dialog.Close(IDOK));
        }
        s.Send(host, "5", "640064");
        s.Send(host, "3");
        EXPECT_TRUE(PumpUntil(
            [&] { return CountRows(view, L"WM_MOVE") >= moveRows + 2 && CountRows(view, L"WM_SIZE") == 0; }, 10000))
            << testsupport::Narrow(view.Text());

        PostMessageW(s.frame, WM_COMMAND, MAKEWPARAM(kAboutCommand, 0), 0);
        HWND about = WaitForDialog(s.vistrel.ProcessId(), L"About Vistrel");
        ASSERT_NE(about, nullptr) << "the about box did not open";
        std::wstring page = FullTextOf(GetDlgItem(about, IDC_ABOUT_HTML));
        EXPECT_NE(page.find(std::wstring(L"Version ") + SUITE_VERSION_TEXT + L", build " + SUITE_VERSION_BUILD),
                  std::wstring::npos)
            << testsupport::Narrow(page);
        EXPECT_NE(page.find(L"support@corvane.example"), std::wstring::npos) << testsupport::Narrow(page);
        EXPECT_EQ(page.find(L'<'), std::wstring::npos) << testsupport::Narrow(page);
        PostMessageW(GetDlgItem(about, IDOK), BM_CLICK, 0, 0);
        EXPECT_TRUE(PumpUntil([&] { return !IsWindow(about); }, 10000));
    }
    testsupport::DeleteFolderTree(folder);
}
