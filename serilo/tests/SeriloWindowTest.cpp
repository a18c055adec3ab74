// Serilo's windows, configuration file, Startup shortcut, tray icon, help
// and about, driven in the real program.
#include <gtest/gtest.h>

#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstdio>
#include <set>

#include "ControlIds.h"
#include "SeriloHarness.h"

using namespace testsupport;

namespace {

// Every line differs from its default; commas and leading spaces must survive.
std::vector<std::string> ChangedConfig() {
    // These are the lines the file must hold after SettingsSurviveAnExitAndAStart sets its
    // controls; the typed commas of "a,b{ENTER}" and "y," are written here as {c}.
    return {"COM7", "19200", "Even", "2", "7 bits", "RTS XonXoff", "1", "1", "DELAY 3 sec", "a{c}b{ENTER}",
            " post", "{13}{10}", "x", "y{c}", "{TAB}", "[r2]", "r3", "1", "1", "1", "0", "1", "0", "0",
            "Shift+F5", "Ctrl+F11", "AT{13}", "{27}", "1", "1"};
}

TEST(SeriloConfig, SettingsSurviveAnExitAndAStart) {
    SeriloProcess serilo;
    ASSERT_TRUE(serilo.Start());
    // The fresh folder holds no serilo.cfg, so the controls must show the built-in values.
    EXPECT_EQ(DefaultConfig(), serilo.LiveSettings());
    // Set every control as the user would, then exit.
    std::vector<std::string> wanted = ChangedConfig();
    const int lists[][2] = {{IDC_PORTSELECT, 6}, {IDC_BAUD, 8}, {IDC_PARITY, 1}, {IDC_STOP, 1}, {IDC_LENGTH, 3},
                            {IDC_HANDSHAKE, 3}, {IDC_EOL, 7}, {IDC_HOTKEY1, 15}, {IDC_HOTKEY2, 38}};
    for (const auto& list : lists) serilo.Select(list[0], list[1]);
    const int checks[] = {IDC_ENTER_KEY, IDC_LF_KEY, IDC_PREAMBLE_ON, IDC_POSTAMBLE_ON, IDC_REPLACE_ON + 0,
                          IDC_REPLACE_ON + 2, IDC_HOTKEY1_ON, IDC_HOTKEY2_ON};
    for (int id : checks) serilo.SetTicked(id, true);
    const std::pair<int, std::string> texts[] = {
        {IDC_PREAMBLE, "a,b{ENTER}"}, {IDC_POSTAMBLE, " post"},      {IDC_SEARCHFOR + 0, "{13}{10}"},
        {IDC_SEARCHFOR + 1, "x"},     {IDC_SEARCHFOR + 2, "y,"},     {IDC_REPLACEWITH + 0, "{TAB}"},
        {IDC_REPLACEWITH + 1, "[r2]"}, {IDC_REPLACEWITH + 2, "r3"}, {IDC_HOTKEY1_TEXT, "AT{13}"},
        {IDC_HOTKEY2_TEXT, "{27}"}};
    for (const auto& text : texts) serilo.SetText(text.first, text.second);
    // After the save at close, the serilo.cfg.new beside the file must not remain.
    ASSERT_TRUE(serilo.Close());
    EXPECT_EQ(wanted, ReadConfigFile(serilo.ConfigPath()));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW((serilo.ConfigPath() + L".new").c_str()));

    ASSERT_TRUE(serilo.Start());
    // live[9] and live[13] are the preamble and the third search field, so a {c} read from the
    // file must turn back into a comma.
    std::vector<std::string> live = serilo.LiveSettings();
    EXPECT_EQ("a,b{ENTER}", live[9]);
    EXPECT_EQ("y,", live[13]);
    EXPECT_TRUE(IsWindowEnabled(serilo.Control(IDC_ADVANCED_ACTIVE)));  // ticked options switch the path on
    ASSERT_TRUE(serilo.Close());
    // Saving again the settings that were just loaded must give the same lines.
    EXPECT_EQ(wanted, ReadConfigFile(serilo.ConfigPath()));
}

TEST(SeriloConfig, MalformedFilesLeaveTheDefaults) {
    // The case with empty bytes is filled from these nine lines, each ended with CR LF.
    std::vector<std::string> wrongValues = {"COM99", "9601", "none", "3", "8", "Odd ", "2", "yes", "CRLF"};
    const struct {
        const char* name;
        std::string bytes;
        std::vector<std::string> expected;
    } cases[] = {
        {"values that fit no control", std::string(), DefaultConfig()},
        {"binary junk", std::string("\x00\x01\xff\xfe garbage\r\n\x00", 16), DefaultConfig()},
        {"a file far too big", std::string(200000, 'x'), DefaultConfig()},
        {"fewer lines than settings", "COM3\r\n110\r\n", DefaultConfig()},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        SeriloProcess serilo;
        std::string bytes = test.bytes;
        if (bytes.empty()) for (const std::string& line : wrongValues) bytes += line + "\r\n";
        // The bytes are written exactly as given, so the junk case's NULs and its missing final
        // line end reach the file.
        ASSERT_TRUE(WriteFileBytes(serilo.ConfigPath(), bytes));
        ASSERT_TRUE(serilo.Start());
        std::vector<std::string> expected = test.expected;
        // Only the short-file case starts with COM3: its two lines must be applied, and the other
        // 28 settings stay at their defaults.
        if (bytes.compare(0, 4, "COM3") == 0) {
            expected[0] = "COM3";
            expected[1] = "110";
        }
        EXPECT_EQ(expected, serilo.LiveSettings());
        EXPECT_TRUE(serilo.Close());
    }
}

TEST(SeriloConfig, AnUnreadableAndUnwritableFileGivesDefaultsAndNoMessage) {
    SeriloProcess serilo;
    // A folder where the file should be: it can be neither read nor replaced.
    ASSERT_TRUE(CreateDirectoryW(serilo.ConfigPath().c_str(), nullptr));
    ASSERT_TRUE(serilo.Start());
    EXPECT_EQ(DefaultConfig(), serilo.LiveSettings());
    EXPECT_TRUE(serilo.Close());
    // The close must leave the folder at the configuration path where it is, and must leave no
    // temporary file behind.
    EXPECT_NE(0u, GetFileAttributesW(serilo.ConfigPath().c_str()) & FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW((serilo.ConfigPath() + L".new").c_str()));
}

TEST(SeriloConfig, AFailedWriteKeepsTheOldFileWhole) {
    std::vector<std::string> old = DefaultConfig();
    old[1] = "300";
    SeriloProcess serilo(old);
    // The temporary file cannot be made, so nothing may touch the old one.
    ASSERT_TRUE(CreateDirectoryW((serilo.ConfigPath() + L".new").c_str(), nullptr));
    ASSERT_TRUE(serilo.Start());
    // Changes a setting so that the close has something to save.
    serilo.Select(IDC_BAUD, 11);
    ASSERT_TRUE(serilo.Close());
    // The old lines must be whole, neither cut short nor partly overwritten.
    EXPECT_EQ(old, ReadConfigFile(serilo.ConfigPath()));
}

// A tray program may run until the user logs off; the end of the session
// saves the settings just as a close does, before the process is ended.
TEST(SeriloConfig, TheEndOfTheSessionSavesTheSettings) {
    SeriloProcess serilo;
    ASSERT_TRUE(serilo.Start());
    serilo.Select(IDC_BAUD, 8);
    serilo.SetTicked(IDC_LF_KEY, true);
    DWORD_PTR answer = 0;
    // The query carries ENDSESSION_LOGOFF in lParam, and a nonzero answer lets the logoff go on;
    // the timeout turns a hung program into a failed test.
    ASSERT_TRUE(SendMessageTimeoutW(serilo.Main(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL, 10000,
                                    &answer));
    EXPECT_TRUE(answer) << "Serilo must not hold up the end of the session";
    // The query alone must not save, so the file checked later can only come from WM_ENDSESSION.
    ASSERT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(serilo.ConfigPath().c_str()));
    ASSERT_TRUE(SendMessageTimeoutW(serilo.Main(), WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_NORMAL, 10000,
                                    &answer));
    std::vector<std::string> wanted = DefaultConfig();
    wanted[1] = "19200";
    wanted[7] = "1";
    EXPECT_EQ(wanted, ReadConfigFile(serilo.ConfigPath()));
}

// Loads a shortcut through IShellLinkW and IPersistFile and returns its target, or "" if creation,
// loading or GetPath fails; workingFolder changes only when the shortcut loads and reports a
// working directory.
std::wstring LinkTarget(const std::wstring& linkPath, std::wstring& workingFolder) {
    CoInitialize(nullptr);
    IShellLinkW* link = nullptr;
    std::wstring target;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void**>(&link)))) {
        IPersistFile* file = nullptr;
        if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
            if (SUCCEEDED(file->Load(linkPath.c_str(), STGM_READ))) {
                wchar_t text[MAX_PATH] = L"";
                if (SUCCEEDED(link->GetPath(text, MAX_PATH, nullptr, 0))) target = text;
                if (SUCCEEDED(link->GetWorkingDirectory(text, MAX_PATH))) workingFolder = text;
            }
            file->Release();
        }
        link->Release();
    }
    CoUninitialize();
    return target;
}

TEST(SeriloStartup, TheStartupShortcutIsMadeAndRemovedAtExit) {
    // The shortcut lies in the real Startup folder, so it is deleted first to keep one left from
    // an earlier run from passing the test.
    std::wstring linkPath = StartupLinkPath();
    DeleteFileW(linkPath.c_str());
    std::vector<std::string> config = DefaultConfig();
    config[22] = "1";
    SeriloProcess serilo(config);
    ASSERT_TRUE(serilo.Start());
    ASSERT_TRUE(serilo.Close());
    std::wstring workingFolder;
    std::wstring target = LinkTarget(linkPath, workingFolder);
    DWORD size = GetFileAttributesW(linkPath.c_str());
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, size);
    // The shortcut must name the Serilo.exe beside the test binary and start in that folder, not
    // in the temporary one; the paths are compared without regard to case.
    EXPECT_EQ(0, _wcsicmp(JoinPath(ExeDirectory(), L"Serilo.exe").c_str(), target.c_str())) << Narrow(target);
    EXPECT_EQ(0, _wcsicmp(ExeDirectory().c_str(), workingFolder.c_str())) << Narrow(workingFolder);

    ASSERT_TRUE(serilo.Start());
    serilo.SetTicked(IDC_STARTUP, false);
    ASSERT_TRUE(serilo.Close());
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(linkPath.c_str()));
    DeleteFileW(linkPath.c_str());
}

TEST(SeriloPort, AMissingPortIsReportedWithItsNumber) {
    std::vector<std::string> config = DefaultConfig();
    config[0] = "COM17";
    SeriloProcess serilo(config);
    ASSERT_TRUE(serilo.Start());
    // Posted, because the click opens a modal message box and a sent click would not return until
    // that box closed.
    serilo.PostClick(IDC_START);
    HWND box = nullptr;
    // The message writes the port as "COM 17", with a space before the number.
    EXPECT_EQ("COM 17 already open or not available. Shutdown any other program that is using this port first",
              serilo.WaitForMessageBox(L"Com Port control", 10000, &box));
    DismissMessageBox(box);
    // With a zero timeout WaitForMessageBox checks only once, so this loops until the box has
    // gone.
    EXPECT_TRUE(PumpUntil([&] { return !serilo.WaitForMessageBox(L"Com Port control", 0).size(); }, 5000));
    // After the failure the controls are back in their stopped state.
    EXPECT_TRUE(serilo.Enabled(IDC_START));
    EXPECT_FALSE(serilo.Enabled(IDC_STOP_REDIRECT));
    EXPECT_TRUE(serilo.Enabled(IDC_ADVANCED_OPTIONS));
    EXPECT_TRUE(serilo.Close());
}

TEST(SeriloAdvanced, InsertButtonsAppendKeysAndCodes) {
    SeriloProcess serilo;
    ASSERT_TRUE(serilo.Start());
    serilo.Click(IDC_ADVANCED_OPTIONS);
    serilo.SetText(IDC_PREAMBLE, "Scan:");
    serilo.Click(IDC_PREAMBLE_ADD);  // "Enter" is the list's first item
    EXPECT_EQ("Scan:{ENTER}", serilo.Text(IDC_PREAMBLE));
    // Index 11 of the second row's key list inserts {PGUP}; the field was empty, so that key is
    // all it holds.
    serilo.Select(IDC_REPLACEWITH_KEY + 1, 11);
    serilo.Click(IDC_REPLACEWITH_ADD + 1);
    EXPECT_EQ("{PGUP}", serilo.Text(IDC_REPLACEWITH + 1));
    serilo.Select(IDC_SEARCHFOR_ASCII + 2, 3);
    serilo.Click(IDC_SEARCHFOR_ASCII_ADD + 2);
    EXPECT_EQ("{09}", serilo.Text(IDC_SEARCHFOR + 2));
    serilo.Select(IDC_HOTKEY2_ASCII, 3);  // the hot key lists put "Back Space" before "TAB"
    serilo.Click(IDC_HOTKEY2_ASCII_ADD);
    EXPECT_EQ("{08}", serilo.Text(IDC_HOTKEY2_TEXT));

    // The cases run in order on one field, so each result includes what came before: "255" appends
    // {255}, an empty code appends {} and gives {255}{}, and 256 brings the range message.
    const struct {
        const char* code;
        const char* text;  // after the click; nullptr: the message, text unchanged
    } codes[] = {{"255", "{255}"}, {"", "{255}{}"}, {"256", nullptr}};
    for (const auto& code : codes) {
        serilo.SetText(IDC_SEARCHFOR_CODE + 0, code.code);
        std::string before = serilo.Text(IDC_SEARCHFOR + 0);
        // Posted, because the out-of-range case opens a message box; the other cases are then
        // awaited with PumpUntil.
        serilo.PostClick(IDC_SEARCHFOR_CODE_ADD + 0);
        if (code.text) {
            EXPECT_TRUE(PumpUntil([&] { return serilo.Text(IDC_SEARCHFOR + 0) == code.text; }, 5000)) << code.code;
            continue;
        }
        HWND box = nullptr;
        EXPECT_EQ("Ascii codes are from 0-255 only", serilo.WaitForMessageBox(L"Serilo", 5000, &box));
        DismissMessageBox(box);
        EXPECT_EQ(before, serilo.Text(IDC_SEARCHFOR + 0));
    }
    EXPECT_TRUE(serilo.Close());
}

TEST(SeriloAdvanced, DoneChecksBracesInOrderAndSwitchesTheAdvancedPath) {
    SeriloProcess serilo;
    ASSERT_TRUE(serilo.Start());
    serilo.Click(IDC_ADVANCED_OPTIONS);
    EXPECT_TRUE(IsWindowVisible(serilo.Advanced()));
    EXPECT_FALSE(IsWindowVisible(serilo.Main()));
    // The postamble closes a brace it never opened, and the first search field opens one that is
    // never closed.
    serilo.SetText(IDC_POSTAMBLE, "}");
    serilo.SetText(IDC_SEARCHFOR + 0, "{");
    serilo.PostClick(IDC_DONE);
    HWND box = nullptr;
    EXPECT_EQ("Ensure '{' is matched with corresponding '}'  ", serilo.WaitForMessageBox(L"Serilo", 5000, &box));
    DismissMessageBox(box);
    GUITHREADINFO info = {sizeof info};
    // Focus must land on the postamble, the field checked first. GetGUIThreadInfo is asked about
    // Serilo's thread, because the focus belongs to that process.
    EXPECT_TRUE(PumpUntil([&] {
        return GetGUIThreadInfo(GetWindowThreadProcessId(serilo.Main(), nullptr), &info) &&
               info.hwndFocus == serilo.Control(IDC_POSTAMBLE);
    }, 5000));
    EXPECT_TRUE(IsWindowVisible(serilo.Advanced()));
    // Done has failed, so the advanced window stays open and the advanced path stays off.
    EXPECT_FALSE(IsWindowEnabled(serilo.Control(IDC_ADVANCED_ACTIVE)));

    // With balanced braces and an option ticked, Done succeeds and the advanced path comes on,
    // ticked.
    serilo.SetText(IDC_POSTAMBLE, "{ENTER}");
    serilo.SetText(IDC_SEARCHFOR + 0, "{13}");
    serilo.SetTicked(IDC_HOTKEY2_ON, true);
    serilo.Click(IDC_DONE);
    EXPECT_TRUE(IsWindowVisible(serilo.Main()));
    EXPECT_FALSE(IsWindowVisible(serilo.Advanced()));
    EXPECT_TRUE(IsWindowEnabled(serilo.Control(IDC_ADVANCED_ACTIVE)));
    EXPECT_EQ(BST_CHECKED, SendMessageW(serilo.Control(IDC_ADVANCED_ACTIVE), BM_GETCHECK, 0, 0));
    EXPECT_TRUE(serilo.Close());
}

// Finds the hidden tray icon window and sends it WM_MOUSEMOVE with WM_LBUTTONDBLCLK in lParam, the
// mouse event carried in lParam as in a notification icon's callback message.
void DoubleClickTrayIcon(const SeriloProcess& serilo) {
    HWND icon = serilo.WaitForWindow(L"" SERILO_ICON_CLASS, 2000, false);
    ASSERT_TRUE(icon != nullptr);
    char title[64] = "";
    GetWindowTextA(icon, title, sizeof title);
    EXPECT_STREQ("icon_create_form", title);
    SendMessageW(icon, WM_MOUSEMOVE, 1, WM_LBUTTONDBLCLK);
}

TEST(SeriloTray, MinimizingHidesAndTheIconBringsBackTheWindowLastOpen) {
    SeriloProcess serilo;
    ASSERT_TRUE(serilo.Start());
    const struct {
        bool openAdvanced;
    } cases[] = {{false}, {true}};
    // The first case minimizes the main window and the second the advanced one; the icon must
    // bring back only the window that was minimized.
    for (const auto& test : cases) {
        if (test.openAdvanced) serilo.Click(IDC_ADVANCED_OPTIONS);
        HWND front = test.openAdvanced ? serilo.Advanced() : serilo.Main();
        HWND back = test.openAdvanced ? serilo.Main() : serilo.Advanced();
        SendMessageW(front, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        // Minimizing must hide the window outright, not leave it iconic.
        EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(front); }, 3000));
        DoubleClickTrayIcon(serilo);
        EXPECT_TRUE(PumpUntil([&] { return IsWindowVisible(front) && !IsIconic(front); }, 3000));
        EXPECT_FALSE(IsWindowVisible(back));
    }
    EXPECT_TRUE(serilo.Close());
}

TEST(SeriloHelp, AboutWindowAndHelpFileOpen) {
    SeriloProcess serilo;
    ASSERT_TRUE(serilo.Start());
    PostMessageW(serilo.Main(), WM_COMMAND, IDM_ABOUT, 0);
    HWND about = serilo.WaitForWindow(L"" SERILO_ABOUT_CLASS, 5000, true);
    ASSERT_TRUE(about != nullptr);
    wchar_t title[64] = L"";
    GetWindowTextW(about, title, 64);
    EXPECT_STREQ(L"About SERILO", title);
    // Sent, so the OK has been handled and the window hidden by the next check.
    SendMessageW(about, WM_COMMAND, IDC_ABOUT_OK, 0);
    EXPECT_FALSE(IsWindowVisible(about));

    // The menu item presses F1, which reaches Serilo's own window.
    SetForegroundWindow(serilo.Main());
    // The pump lets the foreground change take effect before the command, so the F1 it presses
    // reaches Serilo's window.
    PumpFor(200);
    PostMessageW(serilo.Main(), WM_COMMAND, IDM_HELP_CONTENTS, 0);
    // HH Parent is the help viewer's window class; it must come up in Serilo's process.
    EXPECT_TRUE(serilo.WaitForWindow(L"HH Parent", 15000, true) != nullptr);
    EXPECT_EQ("", serilo.WaitForMessageBox(L"Serilo", 0));
    EXPECT_TRUE(serilo.Close());
}

// Saves a window's picture as a BMP under screenshots/ in the build tree and
// tells how many colours it holds.
size_t SaveWindowPicture(HWND window, const wchar_t* name) {
    RECT place;
    GetWindowRect(window, &place);
    int width = place.right - place.left, height = place.bottom - place.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    // A negative height makes the DIB top-down, and the file gets the same header, so the rows
    // keep the order in which they were captured; 32 bits give 4 bytes a pixel.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB};
    void* bits = nullptr;
    HBITMAP picture = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, picture);
    // This copies from the screen, so the window must be on top and uncovered for the picture to
    // show it.
    BitBlt(memory, 0, 0, width, height, screen, place.left, place.top, SRCCOPY);
    SelectObject(memory, old);
    std::set<DWORD> colours;
    const DWORD* pixels = static_cast<const DWORD*>(bits);
    // The mask drops the unused top byte, so only RGB values are counted.
    for (int i = 0; i < width * height; ++i) colours.insert(pixels[i] & 0xFFFFFF);
    // A 300 by 200 window gives 14 + 40 + 240000 = 240054 bytes, with the pixels starting at
    // offset 54.
    BITMAPFILEHEADER file = {0x4D42, static_cast<DWORD>(sizeof file + sizeof info.bmiHeader + width * height * 4), 0,
                             0, sizeof file + sizeof info.bmiHeader};
    std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
    bytes.append(reinterpret_cast<const char*>(&info.bmiHeader), sizeof info.bmiHeader);
    bytes.append(static_cast<const char*>(bits), static_cast<size_t>(width) * height * 4);
    std::wstring folder = JoinPath(ExeDirectory(), L"..\\screenshots");
    CreateDirectoryW(folder.c_str(), nullptr);
    WriteFileBytes(JoinPath(folder, name), bytes);
    DeleteObject(picture);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return colours.size();
}

TEST(SeriloScreens, MainAndAdvancedWindowsAreDrawn) {
    SeriloProcess serilo;
    ASSERT_TRUE(serilo.Start());
    // Moves the window on screen and to the top without resizing it, then lets it paint before the
    // copy.
    SetWindowPos(serilo.Main(), HWND_TOP, 20, 20, 0, 0, SWP_NOSIZE);
    PumpFor(800);
    // More than four colours shows that the controls were drawn, not only a flat window.
    EXPECT_GT(SaveWindowPicture(serilo.Main(), L"serilo-main.bmp"), 4u);
    serilo.Click(IDC_ADVANCED_OPTIONS);
    PumpFor(800);
    EXPECT_GT(SaveWindowPicture(serilo.Advanced(), L"serilo-advanced.bmp"), 4u);
    EXPECT_TRUE(serilo.Close());
}

}  // namespace
