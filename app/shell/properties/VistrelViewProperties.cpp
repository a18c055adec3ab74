#include "VistrelViewProperties.h"
#include <commdlg.h>
#include "Clipboard.h"
#include "DiagLog.h"
#include "Dpi.h"
#include "FillWindowTemplate.h"
#include "HtmlTemplates.h"
#include "MarkletApi.h"
#include "PageUnderToolBar.h"
#include "PropertyCopyLinks.h"
#include "TextFile.h"
#include "VistrelDocProperties.h"
#include "WindowActions.h"
#include "resource.h"

namespace {
const wchar_t kFirstPage[] = L"<body>test&nbsp;</body>";
const wchar_t kPageStyleSeparator[] = L"<br>";
}  // namespace

const CommandEntry<CVistrelViewProperties> CVistrelViewProperties::kCommands[8] = {
    {ID_PROPERTIES_SAVE, &CVistrelViewProperties::Save, nullptr},
    {ID_PROPERTIES_FIND_IN_LIST, &CVistrelViewProperties::FindInWindowList, &CVistrelViewProperties::UpdateNeedsWindow},
    {ID_PROPERTIES_REFRESH, &CVistrelViewProperties::Refresh, &CVistrelViewProperties::UpdateNeedsWindow},
    {ID_PROPERTIES_MESSAGES, &CVistrelViewProperties::OpenMessages, &CVistrelViewProperties::UpdateNeedsWindow},
    {ID_PROPERTIES_PREVIOUS, &CVistrelViewProperties::GoPrevious, &CVistrelViewProperties::UpdatePrevious},
    {ID_PROPERTIES_NEXT, &CVistrelViewProperties::GoNext, &CVistrelViewProperties::UpdateNext},
    {ID_PROPERTIES_FIRST_CHILD, &CVistrelViewProperties::GoFirstChild, &CVistrelViewProperties::UpdateFirstChild},
    {ID_PROPERTIES_PARENT, &CVistrelViewProperties::GoParent, &CVistrelViewProperties::UpdateParent},
};

CVistrelDocProperties* CVistrelViewProperties::Doc() const {
    return static_cast<CVistrelDocProperties*>(GetDocument());
}

bool CVistrelViewProperties::CreateView(HWND parent, Document* document) {
    if (!CViewWithTooltips::CreateView(parent, document)) return false;
    html_ = CreatePageUnderToolBar(hwnd_, toolBar_, IDC_PROPERTIES_HTML, kFirstPage, 0, L"properties view");
    Layout();
    return true;
}

WString CVistrelViewProperties::PageText() const {
    WString page = LoadHtmlTemplate(HtmlTemplateKind::Properties);
    if (Doc()) FillWindowTemplate(page, Doc()->Window(), kPageStyleSeparator);
    return page;
}

WString CVistrelViewProperties::PageToSave() const {
    return Doc() && IsWindow(Doc()->Window()) ? PageText() : shownPage_;
}

void CVistrelViewProperties::BuildPage() {
    shownPage_ = PageText();
    if (html_) SetWindowTextW(html_, shownPage_);
    OnIdleUpdate();
}

void CVistrelViewProperties::Layout() { PlacePageUnderToolBar(hwnd_, toolBar_, html_); }

void CVistrelViewProperties::OnIdleUpdate() {
    if (!toolBar_.Handle()) return;
    // A button whose command the table lacks shows the state's defaults.
    toolBar_.ApplyEach([this](CommandState& state) {
        UpdateFromTable(this, kCommands, state);
        return true;
    });
}

bool CVistrelViewProperties::OnCommand(UINT id) {
    // A command whose window has gone meanwhile does nothing.
    CommandState state;
    state.id = id;
    if (UpdateFromTable(this, kCommands, state) && !state.enabled) return true;
    return RunFromTable(this, kCommands, id);
}

bool CVistrelViewProperties::OnUpdateCommand(CommandState& state) { return UpdateFromTable(this, kCommands, state); }

void CVistrelViewProperties::UpdateNeedsWindow(CommandState& state) { state.enabled = Doc() && IsWindow(Doc()->Window()); }

HWND CVistrelViewProperties::Related(Relation relation) const {
    HWND window = Doc() ? Doc()->Window() : nullptr;
    if (!IsWindow(window)) return nullptr;
    switch (relation) {
    case kPrevious: return GetWindow(window, GW_HWNDPREV);
    case kNext: return GetWindow(window, GW_HWNDNEXT);
    case kFirstChild: return GetWindow(window, GW_CHILD);
    case kParent: {
        HWND parent = GetAncestor(window, GA_PARENT);
        return parent == GetDesktopWindow() ? nullptr : parent;
    }
    }
    return nullptr;
}

void CVistrelViewProperties::GoTo(HWND window) {
    if (!window || !Doc()) return;
    Doc()->SetWindow(window);
    BuildPage();
}

void CVistrelViewProperties::FindInWindowList() { SelectInWindowList(Doc()->Window()); }

void CVistrelViewProperties::OpenMessages() { OpenMessageWindow(Doc()->Window()); }

void CVistrelViewProperties::Save() {
    wchar_t path[MAX_PATH] = L"-properties";
    OPENFILENAMEW dialog = {sizeof dialog};
    dialog.hwndOwner = hwnd_;
    dialog.lpstrFilter = L"HTML Files (*.html)\0*.html\0All Files (*.*)\0*.*\0";
    dialog.lpstrFile = path;
    dialog.nMaxFile = MAX_PATH;
    dialog.lpstrDefExt = L"html";
    dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    if (!GetSaveFileNameW(&dialog)) return;
    if (WriteTextFileUtf8(path, PageToSave())) return;
    DiagLog(L"The properties page could not be saved to %s (error %lu)", path, GetLastError());
    MessageBoxW(hwnd_, WString(L"The properties page could not be saved to ") + path, L"Vistrel",
                MB_OK | MB_ICONWARNING);
}

bool CVistrelViewProperties::OnLinkActivated(const wchar_t* target) {
    if (!Doc() || !target) return false;
    WString text;
    if (!CopyTextForLink(target, Doc()->Info(), text)) return false;
    CopyTextToClipboard(CF_TEXT, text);
    return true;
}

LRESULT CVistrelViewProperties::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DPICHANGED_AFTERPARENT:
        RefitPageUnderToolBar(hwnd_, toolBar_, html_);
        return 0;
    case WM_SIZE:
        Layout();
        return 0;
    case WM_COMMAND:
        if (toolBar_.Handle() && reinterpret_cast<HWND>(lParam) == toolBar_.Handle()) {
            OnCommand(LOWORD(wParam));
            return 0;
        }
        break;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header->idFrom == IDC_PROPERTIES_HTML && header->code == kMarkletLinkActivated)
            return OnLinkActivated(reinterpret_cast<MarkletLinkNotify*>(lParam)->target) ? 1 : 0;
        break;
    }
    }
    return CViewWithTooltips::HandleMessage(message, wParam, lParam);
}
