// MessageViewHarness: one message document and its view inside the test's own
// process, fed through the real watcher window (without hooks) by packets
// built as the hook library builds them.
#pragma once
#include <windows.h>
#include <string>
#include <vector>
#include "CapturedMessagePacket.h"
#include "VistrelDocMessages.h"
#include "VistrelViewMessages.h"

class MessageViewHarness {
public:
    MessageViewHarness() = default;
    ~MessageViewHarness();
    MessageViewHarness(const MessageViewHarness&) = delete;
    MessageViewHarness& operator=(const MessageViewHarness&) = delete;

    // Starts the watcher, makes the watched window, the document and its view.
    // The view's display settings are read now, from Settings::Instance().
    bool Open();
    void CloseView();

    HWND Target() const { return target_; }
    HWND ViewWindow() const { return view_ ? view_->Handle() : nullptr; }
    HWND List() const { return GetDlgItem(ViewWindow(), MessageListBox::kControlId); }
    CVistrelDocMessages* Document() const { return document_; }
    CVistrelViewMessages* View() const { return view_; }

    // One packet for the target window, sent to the watcher window from this
    // thread (the watcher thread answers it).
    bool SendPacket(const PacketFields& fields, const wchar_t* name, const std::vector<std::wstring>& lines);
    // Fields of a message to the target window.
    PacketFields Message(UINT message, bool isReturn = false, UINT groupMask = 1, UINT family = 1) const;
    // Dispatches until the document holds `count` records and the view has
    // given each its row (or left it out).
    bool WaitForRecords(size_t count, DWORD timeoutMs = 10000);
    int RowCount() const;
    // The rows as the view reports them, one string per row.
    std::vector<std::wstring> Rows() const;
    // Runs a view command as the menus do, and waits for the rows it brings back.
    void Command(UINT id);

private:
    static LRESULT CALLBACK HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    HWND host_ = nullptr;
    HWND target_ = nullptr;
    CVistrelDocMessages* document_ = nullptr;
    CVistrelViewMessages* view_ = nullptr;
};
