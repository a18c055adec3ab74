// The window of the control: keeps the page, lays it out when its content or
// width changes, paints, scrolls and activates links.
#include "BoxBuilder.h"
#include "DiagLog.h"
#include "Layout.h"
#include "MarkletApi.h"
#include "Painter.h"
#include <shellapi.h>
#include <windowsx.h>
#include <algorithm>
#include <cwctype>

namespace {
// Module given to MarkletInitialize; each new control hands it to its image cache for "RES:"
// images.
HINSTANCE g_program;
// Used until kMarkletOptionMargins sets others, and again when that option passes null.
const RECT kDefaultMargins = {8, 8, 8, 8};

// The module holding this code, found from this function's address; the unchanged-refcount flag
// means no FreeLibrary is owed. It is the instance of both the class and the tooltip.
HMODULE ThisModule() {
    HMODULE self = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&ThisModule), &self);
    return self;
}

// One per window, made and deleted by MarkletProc and reached through the window's extra bytes.
// Rebuild turns the window text into content_, and EnsureLayout places it as page_ for the client
// width. Painting, hit-testing and scrolling read page_ at offset scrollY_. Link numbers index
// content_.links, and -1 means none.
class MarkletControl {
public:
    explicit MarkletControl(HWND window) : window_(window), images_(g_program) {}

    static MarkletControl* Of(HWND window) { return reinterpret_cast<MarkletControl*>(GetWindowLongPtrW(window, 0)); }

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

private:
    void Rebuild();
    bool SameAsShown(const wchar_t* html) const;
    void EnsureLayout();
    void UpdateScrollInfo();
    int ClientHeight() const;
    void ScrollTo(int y);
    void ScrollIntoView(int link);
    void Paint();
    void PaintInto(HDC dc, const RECT& clip);
    int LinkAt(POINT client);
    void ShowTitle(int link);
    HWND CreateTitleTip();
    int NextLink(bool backwards) const;
    void Activate(int link);
    void Follow(const std::wstring& target);
    LRESULT OnScroll(WPARAM wParam);
    LRESULT OnKey(WPARAM key);
    LRESULT OnOption(WPARAM option, LPARAM value);
    LRESULT OnContentSize(SIZE* size);

    HWND window_;
    HFONT font_ = nullptr;
    FontCache fonts_;
    ImageCache images_;
    Content content_;
    Page page_;
    bool layoutValid_ = false, inLayout_ = false;
    RECT margins_ = kDefaultMargins;
    bool scrollBarAllowed_ = true, scrollBarShown_ = false;
    int scrollY_ = 0;
    int layoutCount_ = 0;
    // pressedLink_ is the link under the button at press, focusLink_ the keyboard focus, and
    // hoverLink_ the link the title tip is showing.
    int pressedLink_ = -1, focusLink_ = -1, hoverLink_ = -1;
    HWND titleTip_ = nullptr;  // shows the title of the link under the pointer
};

// Re-parses the window text and lays the new content out from the top with no link pressed,
// focused or hovered, because old link numbers index the previous content.
void MarkletControl::Rebuild() {
    int length = GetWindowTextLengthW(window_);
    std::wstring html(length, L'\0');
    // Passing length + 1 lets the terminator land in the string's own end slot. The string is then
    // cut to the count GetWindowTextW reports, which may be shorter.
    if (length) html.resize(GetWindowTextW(window_, &html[0], length + 1));
    HtmlDocument document;
    document.Parse(html.c_str(), html.size());
    if (document.DepthCuts())
        DiagLog(L"Marklet: %d tags nested deeper than %d levels were ignored; their text is shown",
                document.DepthCuts(), HtmlDocument::kMaxDepth);
    if (document.BadEntities())
        DiagLog(L"Marklet: %d character references could not be read and are shown as written",
                document.BadEntities());
    LOGFONTW base = {};
    GetObjectW(font_ ? font_ : GetStockObject(DEFAULT_GUI_FONT), sizeof base, &base);
    BuildContent(document, base, fonts_, images_, content_);
    if (content_.unreadableValues)
        DiagLog(L"Marklet: %d colour values could not be read and were ignored", content_.unreadableValues);
    layoutValid_ = false;
    scrollY_ = 0;
    pressedLink_ = focusLink_ = -1;
    ShowTitle(-1);
    EnsureLayout();
    InvalidateRect(window_, nullptr, FALSE);
}

bool MarkletControl::SameAsShown(const wchar_t* html) const {
    if (!html || !content_.body) return false;
    int length = GetWindowTextLengthW(window_);
    if (length != static_cast<int>(wcslen(html))) return false;
    std::wstring shown(length + 1, L'\0');
    GetWindowTextW(window_, &shown[0], length + 1);
    return wcscmp(shown.c_str(), html) == 0;
}

int MarkletControl::ClientHeight() const {
    RECT client;
    GetClientRect(window_, &client);
    return client.bottom;
}

// Lays the page out for the current width, showing or hiding the scroll bar
// as the height needs; nothing is done when width and content are unchanged.
void MarkletControl::EnsureLayout() {
    if (inLayout_) return;  // the scroll bar's own size change comes back here
    inLayout_ = true;
    // Showing the bar narrows the client, which needs a new layout whose height may change the
    // answer again; three rounds bound this. Example: a 500-pixel page in a 400-pixel client shows
    // the bar. It is laid out narrower at 520, still needs the bar, and stops in round two.
    for (int round = 0; round < 3; ++round) {
        RECT client;
        GetClientRect(window_, &client);
        if (!layoutValid_ || page_.layoutWidth != client.right) {
            LayOutPage(content_, fonts_, client.right, margins_, page_);
            ++layoutCount_;
            layoutValid_ = true;
        }
        bool needed = scrollBarAllowed_ && page_.height > client.bottom;
        if (needed == scrollBarShown_) break;
        scrollBarShown_ = needed;
        ShowScrollBar(window_, SB_VERT, needed);
    }
    inLayout_ = false;
    UpdateScrollInfo();
}

// Clamps scrollY_ even with the bar hidden, so keys and the wheel stay in range. Example: page
// 1000 and client 400 allow 0 to 600; a page shorter than the client allows only 0. nMax is height
// - 1 because the range is inclusive, so with nPage as the client height the thumb also ends at
// height - client.
void MarkletControl::UpdateScrollInfo() {
    int height = ClientHeight();
    scrollY_ = std::max(0, std::min(scrollY_, page_.height - height));
    if (!scrollBarShown_) return;
    SCROLLINFO info = {sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS};
    info.nMax = std::max(0, page_.height - 1);
    info.nPage = static_cast<UINT>(std::max(0, height));
    info.nPos = scrollY_;
    SetScrollInfo(window_, SB_VERT, &info, TRUE);
}

void MarkletControl::ScrollTo(int y) {
    int before = scrollY_;
    scrollY_ = y;
    UpdateScrollInfo();
    if (scrollY_ != before) InvalidateRect(window_, nullptr, FALSE);
}

// Uses the link's first text piece and scrolls only as far as needed to show it. Example: piece y
// 900, height 20, client 400, scrollY_ 300 gives 920 > 700, so it scrolls to 520. A link with no
// text piece leaves the scroll alone.
void MarkletControl::ScrollIntoView(int link) {
    for (const TextPiece& text : page_.texts) {
        if (text.link != link) continue;
        int height = ClientHeight();
        if (text.y < scrollY_) ScrollTo(text.y);
        else if (text.y + text.height > scrollY_ + height) ScrollTo(text.y + text.height - height);
        return;
    }
}

void MarkletControl::PaintInto(HDC dc, const RECT& clip) {
    PaintState state;
    state.scrollY = scrollY_;
    state.focusLink = GetFocus() == window_ ? focusLink_ : -1;
    state.background = content_.background != kNoColour ? content_.background : GetSysColor(COLOR_WINDOW);
    PaintPage(dc, clip, content_, page_, fonts_, images_, state);
}

// Painted off screen and copied at once, so scrolling does not flicker.
void MarkletControl::Paint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window_, &paint);
    EnsureLayout();
    const RECT& area = paint.rcPaint;
    int width = area.right - area.left, height = area.bottom - area.top;
    if (width > 0 && height > 0) {
        HDC memory = CreateCompatibleDC(dc);
        HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
        HGDIOBJ old = SelectObject(memory, bitmap);
        // Maps client coordinates into the bitmap, which covers only rcPaint: for
        // (0,100)-(300,200) the bitmap is 300 by 100 and client y 100 is its row 0. The origin is
        // reset afterwards so BitBlt reads from the bitmap's corner.
        SetViewportOrgEx(memory, -area.left, -area.top, nullptr);
        PaintInto(memory, area);
        SetViewportOrgEx(memory, 0, 0, nullptr);
        BitBlt(dc, area.left, area.top, width, height, memory, 0, 0, SRCCOPY);
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
    }
    EndPaint(window_, &paint);
}

// Adds scrollY_ to turn the client point into page coordinates. Text pieces are tested before
// images, and the first hit wins.
int MarkletControl::LinkAt(POINT client) {
    EnsureLayout();
    POINT at = {client.x, client.y + scrollY_};
    for (const TextPiece& text : page_.texts) {
        RECT rect = {text.x, text.y, text.x + text.width, text.y + text.height};
        if (text.link >= 0 && PtInRect(&rect, at)) return text.link;
    }
    for (const ImagePiece& image : page_.images)
        if (image.link >= 0 && PtInRect(&image.rect, at)) return image.link;
    return -1;
}

// One tool covers the whole window (TTF_IDISHWND with the window as id), and TTF_SUBCLASS lets the
// tip watch the mouse itself. The text starts empty for ShowTitle to set. Returns null on failure.
HWND MarkletControl::CreateTitleTip() {
    INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&classes);
    HWND tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr,
                               ThisModule(), nullptr);
    if (!tip) return nullptr;
    TTTOOLINFOW tool = {TTTOOLINFOW_V2_SIZE, TTF_IDISHWND | TTF_SUBCLASS, window_, reinterpret_cast<UINT_PTR>(window_)};
    tool.lpszText = const_cast<wchar_t*>(L"");
    SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    return tip;
}

// Acts only when the hovered link changes. The tip is made the first time a non-empty title is
// needed, and an empty title pops it. If the tip cannot be made, no titles show.
void MarkletControl::ShowTitle(int link) {
    if (link == hoverLink_) return;
    hoverLink_ = link;
    std::wstring title = link >= 0 ? content_.links[link].title : L"";
    if (!titleTip_ && title.empty()) return;
    if (!titleTip_ && !(titleTip_ = CreateTitleTip())) return;
    TTTOOLINFOW tool = {TTTOOLINFOW_V2_SIZE, 0, window_, reinterpret_cast<UINT_PTR>(window_)};
    tool.lpszText = const_cast<wchar_t*>(title.c_str());
    SendMessageW(titleTip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    if (title.empty()) SendMessageW(titleTip_, TTM_POP, 0, 0);
}

// Tab order is link index order. With no focus it starts at the first or last link; past either
// end it returns -1, and WM_GETDLGCODE then leaves Tab to the dialog. Example: 3 links, focus 2,
// forward gives 3, hence -1.
int MarkletControl::NextLink(bool backwards) const {
    int count = static_cast<int>(content_.links.size());
    if (!count) return -1;
    if (focusLink_ < 0) return backwards ? count - 1 : 0;
    int next = focusLink_ + (backwards ? -1 : 1);
    return next >= 0 && next < count ? next : -1;
}

void MarkletControl::Activate(int link) {
    if (link < 0 || link >= static_cast<int>(content_.links.size())) return;
    // Copies: the parent may replace the page while it handles the link.
    std::wstring target = content_.links[link].href, title = content_.links[link].title;
    MarkletLinkNotify notify = {};
    notify.header.hwndFrom = window_;
    notify.header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(window_));
    notify.header.code = kMarkletLinkActivated;
    notify.target = target.c_str();
    notify.title = title.c_str();
    HWND self = window_;
    HWND parent = GetParent(self);
    LRESULT handled = parent ? SendMessageW(parent, WM_NOTIFY, notify.header.idFrom, reinterpret_cast<LPARAM>(&notify)) : 0;
    if (!IsWindow(self) || Of(self) != this) return;  // the parent closed the control
    if (!handled) Follow(target);
}

// "#name" scrolls to the first placed anchor whose name matches without regard to case; anchorY
// runs parallel to anchorNames and holds -1 when unplaced. Other targets go to ShellExecuteW,
// whose results of 32 or less are errors.
void MarkletControl::Follow(const std::wstring& target) {
    if (target.empty()) return;
    if (target[0] == L'#') {
        std::wstring name = target.substr(1);
        EnsureLayout();
        for (size_t i = 0; i < content_.anchorNames.size(); ++i) {
            if (_wcsicmp(content_.anchorNames[i].c_str(), name.c_str()) == 0 && page_.anchorY[i] >= 0) {
                ScrollTo(page_.anchorY[i]);
                return;
            }
        }
        DiagLog(L"Marklet: the page has no anchor \"%s\"", name.c_str());
        return;
    }
    auto result = reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    if (result <= 32) DiagLog(L"Marklet: cannot open link \"%s\" (error %d)", target.c_str(), static_cast<int>(result));
}

LRESULT MarkletControl::OnScroll(WPARAM wParam) {
    int line = content_.lineHeight, page = std::max(line, ClientHeight() - line);
    SCROLLINFO info = {sizeof info, SIF_TRACKPOS};
    switch (LOWORD(wParam)) {
    case SB_LINEUP: ScrollTo(scrollY_ - line); break;
    case SB_LINEDOWN: ScrollTo(scrollY_ + line); break;
    case SB_PAGEUP: ScrollTo(scrollY_ - page); break;
    case SB_PAGEDOWN: ScrollTo(scrollY_ + page); break;
    case SB_TOP: ScrollTo(0); break;
    case SB_BOTTOM: ScrollTo(page_.height); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        // nTrackPos is read from the bar because HIWORD(wParam) holds only 16 bits.
        GetScrollInfo(window_, SB_VERT, &info);
        ScrollTo(info.nTrackPos);
        break;
    }
    return 0;
}

LRESULT MarkletControl::OnKey(WPARAM key) {
    int line = content_.lineHeight;
    switch (key) {
    case VK_UP: ScrollTo(scrollY_ - line); break;
    case VK_DOWN: ScrollTo(scrollY_ + line); break;
    case VK_PRIOR: ScrollTo(scrollY_ - ClientHeight() + line); break;
    case VK_NEXT: ScrollTo(scrollY_ + ClientHeight() - line); break;
    case VK_HOME: ScrollTo(0); break;
    case VK_END: ScrollTo(page_.height); break;
    case VK_TAB: {
        int next = NextLink(GetKeyState(VK_SHIFT) < 0);
        if (next >= 0) {
            focusLink_ = next;
            ScrollIntoView(next);
            InvalidateRect(window_, nullptr, FALSE);
        }
        break;
    }
    case VK_RETURN:
    case VK_SPACE:
        if (focusLink_ >= 0) Activate(focusLink_);
        break;
    }
    return 0;
}

// Setters mark the layout invalid, lay out again, repaint and return 1. The layout count is
// returned without any of that, and unknown options return 0.
LRESULT MarkletControl::OnOption(WPARAM option, LPARAM value) {
    switch (option) {
    case kMarkletOptionMargins: {
        auto margins = reinterpret_cast<const RECT*>(value);
        margins_ = margins ? *margins : kDefaultMargins;
        margins_ = {std::max(0L, margins_.left), std::max(0L, margins_.top), std::max(0L, margins_.right),
                    std::max(0L, margins_.bottom)};
        break;
    }
    case kMarkletOptionScrollBar: scrollBarAllowed_ = value != 0; break;
    case kMarkletOptionLayoutCount: return layoutCount_;
    default: DiagLog(L"Marklet: option %d is not known and is ignored", static_cast<int>(option)); return 0;
    }
    layoutValid_ = false;
    EnsureLayout();
    InvalidateRect(window_, nullptr, FALSE);
    return 1;
}

LRESULT MarkletControl::OnContentSize(SIZE* size) {
    if (!size) return 0;
    EnsureLayout();
    // Takes the wider of layout width and extent, capped at the unwrapped width. Example:
    // preferred 900, layout 600 and extent 650 give 650; preferred 300 gives 300.
    size->cx = std::min(page_.preferredWidth, std::max(page_.layoutWidth, page_.extent));
    size->cy = page_.height;
    return 1;
}

LRESULT MarkletControl::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: Rebuild(); return 0;
    case WM_SETTEXT: {
        if (SameAsShown(reinterpret_cast<const wchar_t*>(lParam))) return TRUE;  // keeps the scroll position
        // Stored first because Rebuild reads the text back from the window.
        LRESULT result = DefWindowProcW(window_, message, wParam, lParam);
        Rebuild();
        return result;
    }
    case WM_SETFONT:
        font_ = reinterpret_cast<HFONT>(wParam);
        content_ = Content();  // its font numbers die with the fonts
        fonts_.Clear();
        Rebuild();
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(font_);
    case WM_SIZE:
        EnsureLayout();
        InvalidateRect(window_, nullptr, FALSE);
        return 0;
    // PaintPage fills the clip with the background itself, so erasing is skipped to avoid flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(); return 0;
    case WM_PRINTCLIENT: {
        EnsureLayout();
        RECT client;
        GetClientRect(window_, &client);
        PaintInto(reinterpret_cast<HDC>(wParam), client);
        return 0;
    }
    case WM_VSCROLL: return OnScroll(wParam);
    // Three lines per notch: delta 120 with a 16-pixel line scrolls up 48, and negative deltas
    // scroll down.
    case WM_MOUSEWHEEL: ScrollTo(scrollY_ - GET_WHEEL_DELTA_WPARAM(wParam) * 3 * content_.lineHeight / WHEEL_DELTA); return 0;
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT) {
            POINT at;
            GetCursorPos(&at);
            ScreenToClient(window_, &at);
            SetCursor(LoadCursorW(nullptr, LinkAt(at) >= 0 ? IDC_HAND : IDC_ARROW));
            return TRUE;
        }
        break;
    case WM_MOUSEMOVE: ShowTitle(LinkAt({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)})); return 0;
    case WM_LBUTTONDOWN:
        SetFocus(window_);
        pressedLink_ = LinkAt({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        if (pressedLink_ >= 0) SetCapture(window_);
        return 0;
    case WM_LBUTTONUP: {
        int pressed = pressedLink_;
        pressedLink_ = -1;
        if (pressed < 0) return 0;
        ReleaseCapture();
        // Activates only when released over the pressed link, which also takes the keyboard focus.
        if (LinkAt({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) == pressed) {
            focusLink_ = pressed;
            Activate(pressed);
        }
        return 0;
    }
    case WM_GETDLGCODE: {
        // Arrows are always wanted. Tab is wanted only when a next link exists in that direction,
        // and Enter only while a link has focus; otherwise the dialog keeps them.
        LRESULT code = DLGC_WANTARROWS;
        auto msg = reinterpret_cast<const MSG*>(lParam);
        if (msg && msg->message == WM_KEYDOWN) {
            if (msg->wParam == VK_TAB && NextLink(GetKeyState(VK_SHIFT) < 0) >= 0) code |= DLGC_WANTTAB;
            if (msg->wParam == VK_RETURN && focusLink_ >= 0) code |= DLGC_WANTMESSAGE;
        }
        return code;
    }
    case WM_KEYDOWN: return OnKey(wParam);
    case WM_SETFOCUS:
    case WM_KILLFOCUS: InvalidateRect(window_, nullptr, FALSE); return 0;
    case kMarkletSetOption: return OnOption(wParam, lParam);
    case kMarkletGetContentSize: return OnContentSize(reinterpret_cast<SIZE*>(lParam));
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

// Messages before WM_NCCREATE find no control and go straight to DefWindowProcW.
LRESULT CALLBACK MarkletProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    MarkletControl* control = MarkletControl::Of(window);
    if (message == WM_NCCREATE) {
        control = new MarkletControl(window);
        SetWindowLongPtrW(window, 0, reinterpret_cast<LONG_PTR>(control));
    }
    if (!control) return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // Cleared before the delete so later messages fall to DefWindowProcW and Activate's
        // Of(self) check sees the control is gone.
        SetWindowLongPtrW(window, 0, 0);
        delete control;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    // DefWindowProcW stores the creation text as the window text, which WM_CREATE's Rebuild then
    // reads.
    if (message == WM_NCCREATE) return DefWindowProcW(window, message, wParam, lParam);
    return control->Handle(message, wParam, lParam);
}
}  // namespace

// CS_GLOBALCLASS makes the class usable from any module, and the extra bytes hold one control
// pointer. A class that is already registered counts as success, and each call still replaces
// g_program. Otherwise it logs the error and returns FALSE.
MARKLET_API BOOL __cdecl MarkletInitialize(HINSTANCE program) {
    DiagLogBindBeside(ThisModule());
    g_program = program;
    WNDCLASSEXW wc = {sizeof wc};
    wc.style = CS_GLOBALCLASS;
    wc.lpfnWndProc = MarkletProc;
    wc.cbWndExtra = sizeof(MarkletControl*);
    wc.hInstance = ThisModule();
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = MARKLET_CLASS_NAME;
    if (RegisterClassExW(&wc) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS) return TRUE;
    DiagLog(L"Marklet: cannot register the window class (error %lu)", GetLastError());
    return FALSE;
}
