// CVistrelViewMessages: the live list of one window's captured messages, with
// a small toolbar above it. It decides which records show (filter, pause),
// marks highlights and bookmarks, and runs the view's commands.
#pragma once
#include <windows.h>
#include <memory>
#include <vector>
#include "FindDialog.h"
#include "GrowableArray.h"
#include "MessageFind.h"
#include "MessageListBox.h"
#include "MessageViewFilter.h"
#include "StatisticsWindow.h"
#include "ToolBar.h"
#include "ViewWithTooltips.h"

class CVistrelDocMessages;

class CVistrelViewMessages : public CViewWithTooltips, private MessageListEvents, private FindDialogEvents,
                             private StatisticsEvents {
public:
    CVistrelViewMessages();
    bool CreateView(HWND parent, Document* document) override;
    void OnInitialUpdate() override;
    void OnUpdate(View* sender, LPARAM hint, void* object) override;
    bool OnCommand(UINT id) override;
    bool OnUpdateCommand(CommandState& state) override;

    CVistrelDocMessages* GetMessagesDocument() const;
    // No rows are waiting to be added.
    bool IsCaughtUp() const { return nextPending_ >= pending_.size(); }
    // Every row as the list shows it, one row per line (the view's window text).
    WString RowsText() const;

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void QueueRecords(const GrowableArray<MessageRecord*>& records);
    void AddPendingChunk();
    void ReleaseDrawing();
    size_t AddRecords(MessageRecord* const* records, size_t count);
    void Rebuild();
    void LoadFilter();
    void SaveFilter();
    void Layout();
    void UpdateToolBar();
    void RouteViewCommand(UINT id);
    MessageRecord* SelectedRecord() const;
    bool WindowExists() const;
    LRESULT AnswerTextQuery(UINT message, WPARAM wParam, LPARAM lParam) const;

    void OnLookupClicked(int row) override;
    void OnContextMenu(POINT screen) override;
    void RunContextMenu(HMENU menu, POINT screen);
    void ApplyStates(HMENU menu);
    bool TakeGroupChoice(UINT id, const MessageRecord& record);

    void HideMessage();
    void ShowAllMessages();
    void ClearMessages();
    void SaveMessages();
    void EditFilter();
    void ToggleAutoScroll() { autoScroll_ = !autoScroll_; }
    void TogglePause() { paused_ = !paused_; }
    void ToggleFiltering();
    void ToggleReturnValues();
    void ToggleHighlight();
    void ToggleAutoExpand();
    void ToggleBookmark();
    void NextBookmark() { SelectBookmark(1); }
    void PreviousBookmark() { SelectBookmark(-1); }
    void SelectBookmark(int step);
    void LookupSelected();
    void CopySelected();
    void FindInWindowList();
    void ShowWindowProperties();

    void OpenFind();
    void FindNext() { FindAgain(FindDirection::kDown); }
    void FindPrevious() { FindAgain(FindDirection::kUp); }
    void FindAgain(FindDirection direction);
    void OnFindRequested(const FindRequest& request) override;
    void ContinueSearch();
    void FinishSearch(const RowSearch& search);
    void ShowFindStatus(const wchar_t* text);

    void OpenStatistics();
    const GrowableArray<MessageRecord*>& StatisticsRecords() const override;
    bool IsMessageHidden(const MessageCount& count) const override;
    void ToggleMessageHidden(const MessageCount& count) override;

    void UpdateHideMessage(CommandState& state);
    void UpdateAutoScroll(CommandState& state) { state.checked = autoScroll_; }
    void UpdatePause(CommandState& state);
    void UpdateFiltering(CommandState& state) { state.checked = filter_.filtering; }
    void UpdateReturnValues(CommandState& state) { state.checked = filter_.showReturnValues; }
    void UpdateHighlight(CommandState& state);
    void UpdateAutoExpand(CommandState& state);
    void UpdateSaveMessages(CommandState& state);
    void UpdateNeedsWindow(CommandState& state) { state.enabled = WindowExists(); }

    static constexpr size_t kCommandCount = 22;
    static const CommandEntry<CVistrelViewMessages> kCommands[kCommandCount];

    MessageViewFilter filter_;
    bool autoScroll_ = true;
    bool paused_ = false;
    WString className_;
    // Records waiting for their rows, in arrival order (the document owns them).
    std::vector<MessageRecord*> pending_;
    size_t nextPending_ = 0;
    bool chunkPosted_ = false;
    bool drawingHeld_ = false;  // the list stays undrawn while a backlog of rows goes in
    DWORD heldSince_ = 0;
    MessageListBox list_;
    ToolBar toolBar_;
    // The last text searched for, with its options; the dialog made on first use.
    FindRequest lastFind_;
    std::unique_ptr<FindDialog> findDialog_;
    std::unique_ptr<RowSearch> search_;  // while a search runs, slice by slice
    bool searchPosted_ = false;          // its next slice is in the queue
    std::unique_ptr<StatisticsWindow> statistics_;  // made on first use
};
