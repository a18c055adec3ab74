// guideshots: the user guide's pictures, made from the real programs.
//   guideshots PRODUCT_FOLDER OUT_FOLDER SCENE...
// Each scene starts programs of PRODUCT_FOLDER (an unpacked release), brings
// them into the state the guide describes and writes OUT_FOLDER\SCENE.bmp, the
// picture of one window as it shows on the screen. Exit code 0 once every
// scene has its picture.
#include <windows.h>
#include <commctrl.h>
#include <cstdio>
#include <string>
#include "GuidePrograms.h"
#include "ProgramWindow.h"
#include "SessionDpi.h"
#include "TestSupport.h"

using testsupport::HelperProcess;
using testsupport::PumpUntil;

namespace {
const UINT kVistrelExitCommand = 57665;
const UINT kEditMessageFilterCommand = 1097;
const UINT kFindMessageCommand = 1172;
const UINT kStatisticsCommand = 1183;
const int kFindTextId = 1176;
const UINT kMdiMaximize = WM_MDIMAXIMIZE;
// A program's first start in a prefix can be slow on a busy machine.
const DWORD kAnswerMs = 30000;

// Says why a scene could not be pictured.
bool Failed(const char* why) {
    fprintf(stderr, "guideshots: %s\n", why);
    return false;
}

struct SceneContext {
    std::wstring product;
    std::wstring picture;  // where the scene writes its picture
};

BOOL CALLBACK FindMessageView(HWND window, LPARAM param) {
    wchar_t className[64] = {}, frameTitle[128] = {};
    GetClassNameW(window, className, 64);
    GetWindowTextW(GetParent(window), frameTitle, 128);
    if (wcscmp(className, L"Vistrel-view") == 0 && wcsncmp(frameTitle, L"Messages ", 9) == 0 &&
        IsWindowVisible(GetDlgItem(window, 1))) {
        *reinterpret_cast<HWND*>(param) = window;
        return FALSE;
    }
    return TRUE;
}

// Vistrel as a first run shows it: no settings, no remembered layout.
void ForgetVistrelLayout(const std::wstring& product) {
    DeleteFileW(testsupport::JoinPath(product, L"Vistrel.xml").c_str());
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Corvane\\Vistrel");
}

bool VistrelMain(SceneContext& scene) {
    ForgetVistrelLayout(scene.product);
    ShippedProgram vistrel;
    if (!vistrel.Start(scene.product, L"Vistrel.exe", L"", scene.product)) return false;
    HWND frame = vistrel.WaitForWindow(L"Vistrel-main");
    if (!frame) return false;
    Place(frame, 0, 0, 960, 640);
    bool made = PictureOf(frame, scene.picture);
    vistrel.Close(frame, kVistrelExitCommand);
    return made;
}

// Vistrel watching a list box of a helper process, its message view
// maximized in the frame and showing the rows that some requests made.
class WatchedListBox {
public:
    ~WatchedListBox() {
        vistrel_.Close(frame, kVistrelExitCommand);
        if (helper_.Running()) helper_.Ask("quit", kAnswerMs);
    }

    // `properties`: a properties view of the same window opens beside the messages.
    bool Open(const std::wstring& product, bool properties = false) {
        ForgetVistrelLayout(product);
        std::string ready;
        if (!helper_.Start(testsupport::JoinPath(testsupport::ExeDirectory(), L"WindowHelper.exe")) ||
            !helper_.ReadLine(ready, 60000))
            return Failed("WindowHelper.exe did not start");
        target_ = helper_.Ask("create ListBox Shopping list", kAnswerMs);
        if (target_.empty()) return Failed("WindowHelper made no window");
        helper_.Ask("move " + target_ + " 980 700 280 200", kAnswerMs);
        std::wstring handle = testsupport::Widen(target_);
        std::wstring arguments = L"--messages " + handle + (properties ? L" --properties " + handle : L"");
        if (!vistrel_.Start(product, L"Vistrel.exe", arguments, product))
            return Failed("Vistrel.exe did not start");
        frame = vistrel_.WaitForWindow(L"Vistrel-main");
        if (frame)
            PumpUntil([&] { EnumChildWindows(frame, FindMessageView, reinterpret_cast<LPARAM>(&view)); return view != nullptr; },
                      30000);
        if (!view) return Failed("Vistrel showed no message view");
        list = GetDlgItem(view, 1);
        // The watch starts once the helper's thread takes Vistrel's request.
        for (int attempt = 0; attempt < 100 && Rows() == 0; ++attempt) {
            Ask("send " + target_ + " 18b 0 0");  // LB_GETCOUNT
            PumpUntil([&] { return Rows() > 0; }, 300);
        }
        Ask("settext " + target_ + " Shopping list (2)");
        Ask("send " + target_ + " 186 0 0");  // LB_SETCURSEL
        Ask("move " + target_ + " 990 710 270 190");
        PumpUntil([&] { return Rows() >= 8; }, 10000);
        Place(frame, 0, 0, 960, 640);
        HWND child = GetParent(view);
        SendMessageW(GetParent(child), kMdiMaximize, reinterpret_cast<WPARAM>(child), 0);
        return Rows() > 0 || Failed("the message view shows no rows");
    }

    HWND frame = nullptr;
    HWND view = nullptr;
    HWND list = nullptr;
    DWORD VistrelId() const { return vistrel_.ProcessId(); }
    int Rows() const { return static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0)); }
    // A request of the helper for the watched list box; %s stands for its handle.
    void Ask(const std::string& command) { helper_.Ask(command, kAnswerMs); }
    const std::string& Target() const { return target_; }

private:

    HelperProcess helper_;
    ShippedProgram vistrel_;
    std::string target_;
};

// The message view with its first row opened to its decoded lines.
bool VistrelMessages(SceneContext& scene) {
    WatchedListBox watched;
    if (!watched.Open(scene.product)) return false;
    // A click on the first row's box opens it.
    SendMessageW(watched.list, LB_SETTOPINDEX, 0, 0);
    SendMessageW(watched.list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, 4));
    SendMessageW(watched.list, WM_LBUTTONUP, 0, MAKELPARAM(8, 4));
    Place(watched.frame, 0, 0, 960, 640);
    return PictureOf(watched.frame, scene.picture);
}

// The MDI child window whose title starts with `start`, or null.
HWND MdiChildTitled(HWND client, const wchar_t* start) {
    for (HWND child = GetWindow(client, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t title[128] = {};
        GetWindowTextW(child, title, 128);
        if (wcsncmp(title, start, wcslen(start)) == 0) return child;
    }
    return nullptr;
}

// Vistrel with the window list, the message view and a properties view, at a
// session DPI of `dpi`: the same layout in twice the pixels at 192 DPI.
bool VistrelAtDpi(SceneContext& scene, UINT dpi) {
    testsupport::SessionDpi session(dpi);
    if (!session.Applied()) return Failed("the session's DPI could not be set");
    WatchedListBox watched;
    if (!watched.Open(scene.product, true)) return false;
    HWND client = GetParent(GetParent(watched.view));
    // The welcome page makes room for the two views, once the properties view is there.
    if (!PumpUntil([&] { return MdiChildTitled(client, L"Properties") != nullptr; }, 30000))
        return Failed("Vistrel showed no properties view");
    if (HWND welcome = MdiChildTitled(client, L"Welcome")) SendMessageW(welcome, WM_CLOSE, 0, 0);
    SendMessageW(client, WM_MDIRESTORE, reinterpret_cast<WPARAM>(GetParent(watched.view)), 0);
    // The first row opened to its lines, as in the message view's picture.
    SendMessageW(watched.list, LB_SETTOPINDEX, 0, 0);
    int box = MulDiv(8, dpi, 96);
    SendMessageW(watched.list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(box, box / 2));
    SendMessageW(watched.list, WM_LBUTTONUP, 0, MAKELPARAM(box, box / 2));
    Place(watched.frame, 0, 0, MulDiv(640, dpi, 96), MulDiv(480, dpi, 96));
    SendMessageW(client, WM_MDITILE, MDITILE_VERTICAL, 0);
    // The window list fills itself in slices; the tiled views paint anew.
    HWND tree = nullptr;
    PumpUntil([&] {
        HWND bar = FindWindowExW(watched.frame, nullptr, L"Vistrel-dockbar", L"Window List");
        HWND panel = bar ? GetWindow(bar, GW_CHILD) : nullptr;
        tree = panel ? FindWindowExW(panel, nullptr, WC_TREEVIEWW, nullptr) : nullptr;
        return tree && SendMessageW(tree, TVM_GETCOUNT, 0, 0) > 3;
    }, 20000);
    RedrawWindow(watched.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    PumpUntil([] { return false; }, 2000);
    return PictureOf(watched.frame, scene.picture);
}

bool VistrelAt96(SceneContext& scene) { return VistrelAtDpi(scene, 96); }
bool VistrelAt192(SceneContext& scene) { return VistrelAtDpi(scene, 192); }

// The "Edit message filter" dialog of the message view, as the Message menu opens it.
bool VistrelFilter(SceneContext& scene) {
    WatchedListBox watched;
    if (!watched.Open(scene.product)) return false;
    // Posted to the view, whose command it is: the dialog is modal and keeps
    // Vistrel's thread busy until it closes.
    PostMessageW(watched.view, WM_COMMAND, kEditMessageFilterCommand, 0);
    HWND dialog = testsupport::FindProcessWindow(watched.VistrelId(), L"#32770", 30000);
    if (!dialog) return Failed("no filter dialog showed");
    RECT rect = {};
    GetWindowRect(dialog, &rect);
    Place(dialog, 40, 40, rect.right - rect.left, rect.bottom - rect.top);
    bool made = PictureOf(dialog, scene.picture);
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    PumpUntil([&] { return !IsWindow(dialog); }, 10000);
    return made;
}

// The "Find" dialog beside the rows, after "Find Next" found a row by a text
// in its decoded lines (the row opened to show them).
bool VistrelFind(SceneContext& scene) {
    WatchedListBox watched;
    if (!watched.Open(scene.product)) return false;
    SendMessageW(watched.list, LB_SETCURSEL, 0, 0);
    PostMessageW(watched.view, WM_COMMAND, kFindMessageCommand, 0);
    HWND dialog = testsupport::FindProcessWindow(watched.VistrelId(), L"#32770", 30000);
    if (!dialog) return Failed("no find dialog showed");
    SetDlgItemTextW(dialog, kFindTextId, L"Shopping list (2)");
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
    Place(watched.frame, 0, 0, 960, 640);
    RECT rect = {};
    GetWindowRect(dialog, &rect);
    Place(dialog, 960 - (rect.right - rect.left) - 30, 640 - (rect.bottom - rect.top) - 60, rect.right - rect.left,
          rect.bottom - rect.top);
    return PictureOf(watched.frame, scene.picture);
}

// The "Statistics" window of a capture that ran for a few seconds in bursts.
bool VistrelStatistics(SceneContext& scene) {
    WatchedListBox watched;
    if (!watched.Open(scene.product)) return false;
    const std::string target = watched.Target();
    for (int burst = 0; burst < 5; ++burst) {
        for (int i = 0; i < 4 + 3 * burst; ++i) watched.Ask("send " + target + " 18b 0 0");  // LB_GETCOUNT
        for (int i = 0; i < 2 + burst; ++i) watched.Ask("post " + target + " 113 1 0");    // WM_TIMER
        watched.Ask("settext " + target + " Shopping list (" + std::to_string(burst + 3) + ")");
        PumpUntil([] { return false; }, 1000);
    }
    PostMessageW(watched.view, WM_COMMAND, kStatisticsCommand, 0);
    HWND window = testsupport::FindProcessWindow(watched.VistrelId(), L"Vistrel-statistics", 30000);
    if (!window) return Failed("no statistics window showed");
    PumpUntil([] { return false; }, 600);  // it follows the capture a few times a second
    Place(window, 40, 40, 600, 460);
    return PictureOf(window, scene.picture);
}

// A small program started in a folder of its own (Serilo keeps its settings
// in the working folder), pictured at its own size.
bool SmallProgram(SceneContext& scene, const wchar_t* program, const wchar_t* className) {
    std::wstring folder = testsupport::MakeTempFolder(L"guideshots");
    ShippedProgram shipped;
    bool made = false;
    if (shipped.Start(scene.product, program, L"", folder)) {
        HWND window = shipped.WaitForWindow(className);
        if (window) {
            RECT rect = {};
            GetWindowRect(window, &rect);
            Place(window, 20, 20, rect.right - rect.left, rect.bottom - rect.top);
            made = PictureOf(window, scene.picture);
        }
        shipped.Close(window);
    }
    testsupport::DeleteFolderTree(folder);
    return made;
}

bool Serilo(SceneContext& scene) { return SmallProgram(scene, L"Serilo.exe", L"Serilo-main"); }
bool Tessaly(SceneContext& scene) { return SmallProgram(scene, L"Tessaly.exe", L"Tessaly"); }
bool Cursola(SceneContext& scene) { return SmallProgram(scene, L"Cursola.exe", L"Cursola"); }

struct Scene {
    const wchar_t* name;
    bool (*make)(SceneContext&);
};
const Scene kScenes[] = {
    {L"vistrel-main", VistrelMain},
    {L"vistrel-messages", VistrelMessages},
    {L"vistrel-filter", VistrelFilter},
    {L"vistrel-find", VistrelFind},
    {L"vistrel-statistics", VistrelStatistics},
    {L"vistrel-96dpi", VistrelAt96},
    {L"vistrel-192dpi", VistrelAt192},
    {L"serilo", Serilo},
    {L"tessaly", Tessaly},
    {L"cursola", Cursola},
};
}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 4) {
        fprintf(stderr, "usage: guideshots PRODUCT_FOLDER OUT_FOLDER SCENE...\n");
        return 2;
    }
    // Pictures are taken in the pixels the programs draw, whatever their DPI.
    testsupport::SeeWindowsInTheirOwnPixels();
    int failed = 0;
    for (int index = 3; index < argc; ++index) {
        const Scene* scene = nullptr;
        for (const Scene& known : kScenes)
            if (wcscmp(known.name, argv[index]) == 0) scene = &known;
        if (!scene) {
            fprintf(stderr, "guideshots: no scene %ls\n", argv[index]);
            return 2;
        }
        SceneContext context = {argv[1], testsupport::JoinPath(argv[2], std::wstring(scene->name) + L".bmp")};
        bool made = scene->make(context);
        fprintf(made ? stdout : stderr, "%ls: %ls\n", scene->name, made ? L"pictured" : L"FAILED");
        failed += made ? 0 : 1;
    }
    return failed == 0 ? 0 : 1;
}
