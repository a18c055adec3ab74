#include "VistrelViewMessages.h"
#include "Dpi.h"
#include <algorithm>
#include <string>
#include "Browser.h"
#include "ChunkDeadline.h"
#include "ClearPrompt.h"
#include "Clipboard.h"
#include "CommandIds.h"
#include "DiagLog.h"
#include "LookupAddress.h"
#include "MdiChildFrame.h"
#include "MessageFilterDialog.h"
#include "MessageFilterFile.h"
#include "MdiFrame.h"
#include "Application.h"
#include "MessageGroupMenu.h"
#include "ResourceText.h"
#include "SaveMessages.h"
#include "Settings.h"
#include "VistrelDocMessages.h"
#include "WindowActions.h"
#include "resource.h"

namespace {
const UINT kToolBarId = 2;
// Toolbar buttons follow their commands' states; the view checks them this often.
const UINT kToolBarTimer = 1;
const UINT kToolBarPeriodMs = 250;
const int kContextSubMenu = 1;
// Rows go in by chunks, one chunk per trip through the message loop, so that
// a storm of messages never keeps the user's input waiting for long (while
// the hooks are in, every message a window of Vistrel sends costs a trip to
// the window server). A chunk is bounded by time, not by rows: what a row
// costs differs a hundredfold between a hidden row, a row of a quiet desktop
// and a row while every process is hooked, and each chunk has a fixed cost of
// its own (the list's redraw after it).
const double kChunkBudgetMs = 30.0;
// The clock is read once per this many rows.
const size_t kRowsBetweenClockReads = 32;
const UINT kAddPendingChunk = WM_APP + 0x40;
// While rows are still waiting, the list draws at most this often.
const DWORD kLeastDrawGapMs = 100;
// A search goes through the rows in slices of this length, one per trip
// through the message loop, so that typing and arriving rows are not held up.
const double kSearchSliceMs = 20.0;
const UINT kContinueSearch = WM_APP + 0x41;

MessageColumns ColumnsFromSettings() {
    const Settings& settings = Settings::Instance();
    MessageColumns columns;
    columns.numbers = settings.showMessageNumbers;
    columns.oneLine = settings.parametersOnOneLine;
    columns.times = settings.showMessageTimes;
    columns.sincePrevious = settings.timesSincePreviousRow;
    columns.status = settings.showPostSendStatus;
    return columns;
}
}  // namespace

const CommandEntry<CVistrelViewMessages> CVistrelViewMessages::kCommands[kCommandCount] = {
    {ID_HIDE_MESSAGE, &CVistrelViewMessages::HideMessage, &CVistrelViewMessages::UpdateHideMessage},
    {ID_SHOW_ALL_MESSAGES, &CVistrelViewMessages::ShowAllMessages, nullptr},
    {ID_CLEAR_MESSAGES, &CVistrelViewMessages::ClearMessages, nullptr},
    {ID_AUTO_SCROLL, &CVistrelViewMessages::ToggleAutoScroll, &CVistrelViewMessages::UpdateAutoScroll},
    {ID_PAUSE, &CVistrelViewMessages::TogglePause, &CVistrelViewMessages::UpdatePause},
    {ID_FILTER_MESSAGES, &CVistrelViewMessages::ToggleFiltering, &CVistrelViewMessages::UpdateFiltering},
    {ID_SHOW_RETURN_VALUES, &CVistrelViewMessages::ToggleReturnValues, &CVistrelViewMessages::UpdateReturnValues},
    {ID_EDIT_MESSAGE_FILTER, &CVistrelViewMessages::EditFilter, nullptr},
    {ID_SAVE_MESSAGES, &CVistrelViewMessages::SaveMessages, &CVistrelViewMessages::UpdateSaveMessages},
    {ID_TOGGLE_HIGHLIGHT, &CVistrelViewMessages::ToggleHighlight, &CVistrelViewMessages::UpdateHighlight},
    {ID_TOGGLE_AUTO_EXPAND, &CVistrelViewMessages::ToggleAutoExpand, &CVistrelViewMessages::UpdateAutoExpand},
    {ID_TOGGLE_BOOKMARK, &CVistrelViewMessages::ToggleBookmark, nullptr},
    {ID_NEXT_BOOKMARK, &CVistrelViewMessages::NextBookmark, nullptr},
    {ID_PREVIOUS_BOOKMARK, &CVistrelViewMessages::PreviousBookmark, nullptr},
    {ID_LOOKUP_MESSAGE, &CVistrelViewMessages::LookupSelected, nullptr},
    {ID_EDIT_COPY, &CVistrelViewMessages::CopySelected, nullptr},
    {ID_FIND_IN_WINDOW_LIST, &CVistrelViewMessages::FindInWindowList, &CVistrelViewMessages::UpdateNeedsWindow},
    {ID_SHOW_PROPERTIES, &CVistrelViewMessages::ShowWindowProperties, &CVistrelViewMessages::UpdateNeedsWindow},
    {ID_FIND_MESSAGE, &CVistrelViewMessages::OpenFind, nullptr},
    {ID_FIND_NEXT, &CVistrelViewMessages::FindNext, nullptr},
    {ID_FIND_PREVIOUS, &CVistrelViewMessages::FindPrevious, nullptr},
    {ID_MESSAGE_STATISTICS, &CVistrelViewMessages::OpenStatistics, nullptr},
};

CVistrelViewMessages::CVistrelViewMessages() = default;

CVistrelDocMessages* CVistrelViewMessages::GetMessagesDocument() const {
    return static_cast<CVistrelDocMessages*>(GetDocument());
}

bool CVistrelViewMessages::CreateView(HWND parent, Document* document) {
    if (!View::CreateView(parent, document)) return false;
    if (!list_.Create(hwnd_, ColumnsFromSettings(), this)) return false;
    if (!toolBar_.Create(hwnd_, IDR_MESSAGE_TOOLBAR, kToolBarId))
        DiagLog(L"The message view's toolbar could not be made; its commands stay in the menus");
    SetTimer(hwnd_, kToolBarTimer, kToolBarPeriodMs, nullptr);
    Layout();
    return true;
}

void CVistrelViewMessages::OnInitialUpdate() {
    wchar_t className[1025] = {};
    if (GetClassNameW(GetMessagesDocument()->GetWindow(), className, 1025) > 0) className_ = className;
    LoadFilter();
    Rebuild();
}

// A window gone before its view opened has no class, and so no filter of its own.
void CVistrelViewMessages::LoadFilter() {
    if (className_.GetLength() == 0) return;
    filter_.hiddenMessages.Clear();
    filter_.highlights.RemoveAll();
    LoadMessageFilter(FilterFilePath(className_), filter_);
}

// No box while the view closes: the log keeps where and why.
void CVistrelViewMessages::SaveFilter() {
    if (className_.GetLength() == 0) return;
    WString path = FilterFilePath(className_);
    if (!SaveMessageFilter(path, filter_))
        DiagLog(L"The message filter could not be written to %s (error %lu)", path.c_str(), GetLastError());
}

void CVistrelViewMessages::OnUpdate(View*, LPARAM hint, void* object) {
    if (hint == CVistrelDocMessages::kHintCleared) {
        pending_.clear();
        nextPending_ = 0;
        list_.DeleteAll();
        ReleaseDrawing();
        if (statistics_) statistics_->Reset();
    } else if (hint == CVistrelDocMessages::kHintNewRecords && object && !paused_) {
        QueueRecords(*static_cast<const GrowableArray<MessageRecord*>*>(object));
    } else if (hint == kHintSettingsChanged) {
        // The rows read their colours from the settings as they are drawn.
        if (list_.Handle()) InvalidateRect(list_.Handle(), nullptr, TRUE);
    }
}

void CVistrelViewMessages::QueueRecords(const GrowableArray<MessageRecord*>& records) {
    pending_.insert(pending_.end(), records.begin(), records.end());
    if (IsCaughtUp() || chunkPosted_) return;
    chunkPosted_ = PostMessageW(hwnd_, kAddPendingChunk, 0, 0) != FALSE;
    if (!chunkPosted_) AddPendingChunk();  // a full queue must not lose rows
}

// Turning drawing back on costs the list box a redraw of its frame and scroll
// bar (milliseconds, more than a chunk of rows): while a backlog lasts the
// list stays undrawn across chunks, and draws when it is caught up or has
// waited kLeastDrawGapMs.
void CVistrelViewMessages::AddPendingChunk() {
    chunkPosted_ = false;
    if (!drawingHeld_) {
        list_.SetRedraw(false);
        drawingHeld_ = true;
        heldSince_ = GetTickCount();
    }
    nextPending_ += AddRecords(pending_.data() + nextPending_, pending_.size() - nextPending_);
    if (IsCaughtUp()) {
        std::vector<MessageRecord*>().swap(pending_);  // a long backlog keeps no room
        nextPending_ = 0;
    } else {
        chunkPosted_ = PostMessageW(hwnd_, kAddPendingChunk, 0, 0) != FALSE;
    }
    if (IsCaughtUp() || !chunkPosted_ || GetTickCount() - heldSince_ >= kLeastDrawGapMs) ReleaseDrawing();
}

void CVistrelViewMessages::ReleaseDrawing() {
    if (!drawingHeld_) return;
    drawingHeld_ = false;
    list_.SetRedraw(true);
}

// A variable-height list box finds the place of a new row by adding up the
// heights from its top row, so rows go in while the top row is the last one,
// and without drawing (each drawn insertion repaints the scroll bar): otherwise
// a long list or a storm of messages costs more with every row. The user's
// place is given back afterwards unless the view follows the newest row.
// Returns how many records were taken before the chunk's time ran out.
size_t CVistrelViewMessages::AddRecords(MessageRecord* const* records, size_t count) {
    if (count == 0) return 0;
    const ChunkDeadline deadline(kChunkBudgetMs);
    const bool expandAll = Settings::Instance().autoExpandMessages;
    const int oldTop = list_.TopIndex();
    list_.SetRedraw(false);
    list_.SetTopIndex(list_.Count() - 1);
    int lastAdded = -1;
    size_t index = 0;
    for (; index < count; ++index) {
        if (index % kRowsBetweenClockReads == kRowsBetweenClockReads - 1 && deadline.Passed()) break;
        MessageRecord* record = records[index];
        if (filter_.Hides(*record)) continue;
        filter_.MarkNew(*record, expandAll);
        list_.AddRow(record);
        lastAdded = list_.Count() - 1;
    }
    if (autoScroll_ && lastAdded > 0) {
        list_.Select(lastAdded);
    } else {
        list_.SetTopIndex(oldTop);
    }
    list_.SetRedraw(true);
    return index;
}

// All records go back in line behind nothing: the rows come back chunk by chunk.
void CVistrelViewMessages::Rebuild() {
    list_.SetRedraw(false);
    list_.DeleteAll();
    pending_.clear();
    nextPending_ = 0;
    list_.SetRedraw(true);
    QueueRecords(GetMessagesDocument()->Records());
    if (IsCaughtUp()) ReleaseDrawing();
    if (statistics_) statistics_->FilterChanged();
}

void CVistrelViewMessages::Layout() {
    RECT client;
    GetClientRect(hwnd_, &client);
    int top = 0;
    if (toolBar_.Handle()) {
        RECT button = {};
        SendMessageW(toolBar_.Handle(), TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&button));
        top = button.bottom - button.top + 2;
        MoveWindow(toolBar_.Handle(), 0, 0, client.right, top, TRUE);
    }
    MoveWindow(list_.Handle(), 0, top, client.right, client.bottom - top, TRUE);
}

void CVistrelViewMessages::UpdateToolBar() {
    if (!toolBar_.Handle()) return;
    toolBar_.ApplyEach([this](CommandState& state) { return OnUpdateCommand(state); });
}

MessageRecord* CVistrelViewMessages::SelectedRecord() const { return list_.RecordAt(list_.Selection()); }

bool CVistrelViewMessages::WindowExists() const {
    CVistrelDocMessages* document = GetMessagesDocument();
    return document && IsWindow(document->GetWindow());
}

bool CVistrelViewMessages::OnCommand(UINT id) { return RunFromTable(this, kCommands, id); }

// Toolbar and context-menu commands reach the view first; the rest go the
// frame's way (its document, the main frame, the application).
void CVistrelViewMessages::RouteViewCommand(UINT id) {
    if (OnCommand(id)) return;
    if (Application* application = Application::Current()) {
        if (MdiFrame* frame = application->MainFrame()) frame->RouteCommand(id);
    }
}

bool CVistrelViewMessages::OnUpdateCommand(CommandState& state) { return UpdateFromTable(this, kCommands, state); }

void CVistrelViewMessages::UpdateHideMessage(CommandState& state) {
    state.enabled = SelectedRecord() != nullptr && filter_.filtering;
}

void CVistrelViewMessages::UpdatePause(CommandState& state) {
    state.enabled = WindowExists();
    state.checked = paused_;
}

void CVistrelViewMessages::UpdateHighlight(CommandState& state) {
    MessageRecord* record = SelectedRecord();
    state.checked = record && filter_.IsHighlighted(record->message);
}

void CVistrelViewMessages::UpdateAutoExpand(CommandState& state) {
    MessageRecord* record = SelectedRecord();
    state.checked = record && filter_.autoExpands.Contains(record->message);
}

void CVistrelViewMessages::HideMessage() {
    MessageRecord* record = SelectedRecord();
    if (!record || !filter_.filtering) return;
    filter_.hiddenMessages.Add(record->message);
    Rebuild();
}

void CVistrelViewMessages::ShowAllMessages() {
    filter_.ShowAllMessages();
    Rebuild();
}

void CVistrelViewMessages::EditFilter() {
    if (RunMessageFilterDialog(hwnd_, className_, filter_.hiddenMessages)) Rebuild();
}

// Every record of the document, whatever the view shows of them.
void CVistrelViewMessages::SaveMessages() {
    const GrowableArray<MessageRecord*>& records = GetMessagesDocument()->Records();
    if (records.GetSize() > 0) SaveMessagesAs(hwnd_, records);
}

void CVistrelViewMessages::UpdateSaveMessages(CommandState& state) {
    state.enabled = GetMessagesDocument() && GetMessagesDocument()->Records().GetSize() > 0;
}

void CVistrelViewMessages::ClearMessages() {
    if (!ConfirmClearMessages(hwnd_)) return;
    list_.DeleteAll();
    GetMessagesDocument()->Clear();
}

void CVistrelViewMessages::ToggleFiltering() {
    filter_.filtering = !filter_.filtering;
    Rebuild();
}

void CVistrelViewMessages::ToggleReturnValues() {
    filter_.showReturnValues = !filter_.showReturnValues;
    Rebuild();
}

void CVistrelViewMessages::ToggleHighlight() {
    MessageRecord* selected = SelectedRecord();
    if (!selected) return;
    UINT message = selected->message;
    bool wasHighlighted = selected->highlighted != 0;
    for (MessageRecord* record : GetMessagesDocument()->Records()) {
        if (record->message == message) record->highlighted = !wasHighlighted;
    }
    if (wasHighlighted) filter_.highlights.Remove(message);
    else filter_.highlights.Set(message, Settings::Instance().messageHighlightColour);
    list_.Repaint();
}

void CVistrelViewMessages::ToggleAutoExpand() {
    if (MessageRecord* record = SelectedRecord()) filter_.autoExpands.Toggle(record->message);
}

void CVistrelViewMessages::ToggleBookmark() {
    MessageRecord* record = SelectedRecord();
    if (!record) return;
    record->bookmarked = !record->bookmarked;
    list_.Repaint();
}

// Next: from the row after the selection to the end, then from the top back
// to it; previous the other way round. Nothing happens without a selection.
void CVistrelViewMessages::SelectBookmark(int step) {
    int selection = list_.Selection();
    int count = list_.Count();
    if (selection < 0) return;
    for (int distance = 1; distance <= count; ++distance) {
        int row = ((selection + step * distance) % count + count) % count;
        if (list_.RecordAt(row)->bookmarked) {
            list_.Select(row);
            return;
        }
    }
}

void CVistrelViewMessages::OnLookupClicked(int row) {
    MessageRecord* record = list_.RecordAt(row);
    if (!record) return;
    OpenInBrowserOrTell(hwnd_, MessageLookupAddress(Settings::Instance().lookupAddress, record->name));
}

void CVistrelViewMessages::LookupSelected() { OnLookupClicked(list_.Selection()); }

void CVistrelViewMessages::CopySelected() {
    if (MessageRecord* record = SelectedRecord()) CopyTextToClipboard(CF_TEXT, record->name);
}

void CVistrelViewMessages::FindInWindowList() {
    if (WindowExists()) SelectInWindowList(GetMessagesDocument()->GetWindow());
}

void CVistrelViewMessages::ShowWindowProperties() {
    if (WindowExists()) ShowProperties(GetMessagesDocument()->GetWindow());
}

void CVistrelViewMessages::OpenFind() {
    if (!findDialog_) findDialog_.reset(new FindDialog(GetAncestor(hwnd_, GA_ROOT), this));
    if (!findDialog_->Open(lastFind_)) DiagLog(L"The find dialog could not be shown");
}

// The dialog's text when it is open, else the last search; nothing to search for opens the dialog.
void CVistrelViewMessages::FindAgain(FindDirection direction) {
    FindRequest request = findDialog_ && findDialog_->IsOpen() ? findDialog_->Request(FindAction::kFindNext) : lastFind_;
    if (request.query.text.empty()) {
        OpenFind();
        return;
    }
    request.direction = direction;
    request.action = FindAction::kFindNext;
    OnFindRequested(request);
}

// A new search replaces one still running.
void CVistrelViewMessages::OnFindRequested(const FindRequest& request) {
    lastFind_ = request;
    lastFind_.action = FindAction::kFindNext;
    if (request.query.text.empty()) {
        ShowFindStatus(L"Type the text to find");
        return;
    }
    int start = request.action == FindAction::kFindNext ? list_.Selection() : -1;
    search_.reset(new RowSearch(request, start, list_.Records().size(), list_.Generation()));
    ShowFindStatus(L"Searching...");
    ContinueSearch();
}

void CVistrelViewMessages::ContinueSearch() {
    if (!search_) return;
    if (search_->Continue(list_.Records(), list_.Generation(), ChunkDeadline(kSearchSliceMs)) ==
        RowSearch::Outcome::kRunning) {
        if (searchPosted_) return;  // a search that replaced another goes on with its slices
        if ((searchPosted_ = PostMessageW(hwnd_, kContinueSearch, 0, 0) != FALSE)) return;
        // A full queue must not lose the search: it ends now, whatever it costs.
        search_->Continue(list_.Records(), list_.Generation(), ChunkDeadline(INFINITE));
    }
    std::unique_ptr<RowSearch> search = std::move(search_);
    FinishSearch(*search);
}

// A found row stays in view: automatic scrolling stops, as the user now looks at it.
void CVistrelViewMessages::FinishSearch(const RowSearch& search) {
    bool up = search.Request().direction == FindDirection::kUp;
    switch (search.Result()) {
    case RowSearch::Outcome::kFound:
        autoScroll_ = false;
        list_.Select(search.FoundRow());
        if (search.FoundInLines()) list_.Expand(search.FoundRow());
        if (!search.Wrapped()) ShowFindStatus(L"Found");
        else ShowFindStatus(up ? L"Passed the top; went on from the end" : L"Passed the end; went on from the top");
        break;
    case RowSearch::Outcome::kMarked:
        list_.Repaint();
        if (search.Marked() == 0) ShowFindStatus(L"Not found");
        else if (search.Marked() == 1) ShowFindStatus(L"Marked 1 row");
        else ShowFindStatus(WString::Formatted(L"Marked %u rows", static_cast<unsigned>(search.Marked())));
        break;
    case RowSearch::Outcome::kStale:
        ShowFindStatus(L"The rows changed during the search; search again");
        break;
    default:
        ShowFindStatus(L"Not found");
        break;
    }
}

// In the dialog while it is open, else in the frame's status bar.
void CVistrelViewMessages::ShowFindStatus(const wchar_t* text) {
    if (findDialog_ && findDialog_->IsOpen()) {
        findDialog_->SetStatus(text);
        return;
    }
    Application* application = Application::Current();
    if (MdiFrame* frame = application ? application->MainFrame() : nullptr) frame->GetStatusBar().SetMessageText(text);
}

void CVistrelViewMessages::OpenStatistics() {
    if (!statistics_) statistics_.reset(new StatisticsWindow(this));
    HWND frame = GetParent(hwnd_);
    wchar_t title[300] = {};
    GetWindowTextW(frame, title, 300);
    WString caption = WString(L"Statistics - ") + title;
    if (!statistics_->Open(GetAncestor(hwnd_, GA_ROOT), caption)) DiagLog(L"The statistics window could not be shown");
}

// Statistics are of the whole capture: what the view hides is counted too.
const GrowableArray<MessageRecord*>& CVistrelViewMessages::StatisticsRecords() const {
    return GetMessagesDocument()->Records();
}

bool CVistrelViewMessages::IsMessageHidden(const MessageCount& count) const {
    return filter_.filtering && filter_.hiddenMessages.Contains(count.message);
}

// As "Hide this message" and the filter dialog do: the rows follow at once.
// Hiding from the chart turns filtering on, or the list would not change.
void CVistrelViewMessages::ToggleMessageHidden(const MessageCount& count) {
    if (IsMessageHidden(count)) {
        filter_.hiddenMessages.Remove(count.message);
    } else {
        filter_.filtering = true;
        filter_.hiddenMessages.Add(count.message);
    }
    Rebuild();
}

void CVistrelViewMessages::ApplyStates(HMENU menu) {
    for (int index = 0, count = GetMenuItemCount(menu); index < count; ++index) {
        UINT id = GetMenuItemID(menu, index);
        if (id == 0 || id == static_cast<UINT>(-1)) continue;
        CommandState state;
        state.id = id;
        if (!OnUpdateCommand(state)) continue;
        EnableMenuItem(menu, index, MF_BYPOSITION | (state.enabled ? MF_ENABLED : MF_GRAYED));
        CheckMenuItem(menu, index, MF_BYPOSITION | (state.checked ? MF_CHECKED : MF_UNCHECKED));
    }
}

// A group or family item hides it at once; anything else runs as a command.
bool CVistrelViewMessages::TakeGroupChoice(UINT id, const MessageRecord& record) {
    if (UINT group = GroupOfCommand(id)) {
        filter_.hiddenGroups |= group;
    } else if (id == ID_HIDE_FAMILY) {
        filter_.hiddenFamilies.Add(record.family);
    } else {
        return false;
    }
    Rebuild();
    return true;
}

void CVistrelViewMessages::RunContextMenu(HMENU menu, POINT screen) {
    MessageRecord* record = SelectedRecord();
    if (record) {
        if (HMENU groups = BuildGroupPopup(*record))
            InsertMenuW(menu, 1, MF_BYPOSITION | MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(groups),
                        L"Hide message groups");
        WString hideText = WString::Formatted(LoadResourceText(IDS_HIDE_MESSAGES_OF), record->name);
        ModifyMenuW(menu, ID_HIDE_MESSAGE, MF_BYCOMMAND | MF_STRING, ID_HIDE_MESSAGE, hideText);
    }
    ApplyStates(menu);
    UINT id = TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, screen.x, screen.y, 0, hwnd_,
                             nullptr);
    if (id == 0) return;
    if (record && TakeGroupChoice(id, *record)) return;
    PostMessageW(hwnd_, WM_COMMAND, id, 0);
}

void CVistrelViewMessages::OnContextMenu(POINT screen) {
    HMENU resource = LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_CONTEXT_MENUS));
    HMENU menu = resource ? GetSubMenu(resource, kContextSubMenu) : nullptr;
    if (!menu) {
        DiagLog(L"The message view's context menu is missing from the resources");
        if (resource) DestroyMenu(resource);
        return;
    }
    bool autoScroll = autoScroll_;
    autoScroll_ = false;
    RunContextMenu(menu, screen);
    autoScroll_ = autoScroll;
    DestroyMenu(resource);
}

WString CVistrelViewMessages::RowsText() const {
    std::wstring text;
    for (int row = 0, count = list_.Count(); row < count; ++row) {
        if (row) text += L"\r\n";
        text += MessageRowText(*list_.RecordAt(row), list_.Columns(), row ? list_.RecordAt(row - 1) : nullptr).c_str();
    }
    return WString(text.c_str(), static_cast<int>(text.size()));
}

// The view's text is what its list shows, so tools outside the process
// (screen readers, tests) can read the rows of an owner-drawn list.
LRESULT CVistrelViewMessages::AnswerTextQuery(UINT message, WPARAM wParam, LPARAM lParam) const {
    WString text = RowsText();
    int length = text.GetLength();
    if (message == WM_GETTEXTLENGTH) return length;
    auto* buffer = reinterpret_cast<wchar_t*>(lParam);
    if (!buffer || wParam == 0) return 0;
    int copied = length < static_cast<int>(wParam) ? length : static_cast<int>(wParam) - 1;
    wmemcpy(buffer, text.c_str(), copied);
    buffer[copied] = 0;
    return copied;
}

LRESULT CVistrelViewMessages::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DPICHANGED_AFTERPARENT:
        toolBar_.FitToDpi();
        Layout();
        return 0;
    case WM_SIZE:
        Layout();
        return 0;
    case WM_MEASUREITEM:
        if (wParam == MessageListBox::kControlId) {
            list_.Measure(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
            return TRUE;
        }
        break;
    case WM_DRAWITEM:
        if (wParam == MessageListBox::kControlId) {
            list_.Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        }
        break;
    case WM_COMMAND:
        if (lParam == 0 || reinterpret_cast<HWND>(lParam) == toolBar_.Handle()) {
            RouteViewCommand(LOWORD(wParam));
            return 0;
        }
        break;
    case WM_TIMER:
        if (wParam == kToolBarTimer) UpdateToolBar();
        return 0;
    case kAddPendingChunk:
        AddPendingChunk();
        return 0;
    case kContinueSearch:
        searchPosted_ = false;
        ContinueSearch();
        return 0;
    case WM_SETFOCUS:
        SetFocus(list_.Handle());
        return 0;
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
        return AnswerTextQuery(message, wParam, lParam);
    case WM_DESTROY:
        KillTimer(hwnd_, kToolBarTimer);
        search_.reset();
        findDialog_.reset();
        statistics_.reset();
        SaveFilter();
        break;
    }
    return CViewWithTooltips::HandleMessage(message, wParam, lParam);
}
