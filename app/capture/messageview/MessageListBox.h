// MessageListBox: the owner-drawn list of a message view. Each row's item data
// points at a record that the document owns; the list draws it with its icons,
// optional columns, name box and, when expanded, its parameter lines.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <cstdint>
#include <vector>
#include "Dpi.h"
#include "MessageRecord.h"
#include "MessageRowText.h"

// What the list asks of its view when the user clicks.
class MessageListEvents {
public:
    virtual ~MessageListEvents() = default;
    virtual void OnLookupClicked(int row) = 0;
    virtual void OnContextMenu(POINT screen) = 0;
};

class MessageListBox {
public:
    // Images of the list, in the image list's order.
    enum Image { kMessageImage, kReturnImage, kCollapsedImage, kExpandedImage, kLookupImage, kImageCount };
    enum { kControlId = 1 };

    MessageListBox() = default;
    ~MessageListBox();
    MessageListBox(const MessageListBox&) = delete;
    MessageListBox& operator=(const MessageListBox&) = delete;

    bool Create(HWND parent, const MessageColumns& columns, MessageListEvents* events);
    HWND Handle() const { return hwnd_; }
    const MessageColumns& Columns() const { return columns_; }

    int Count() const { return static_cast<int>(rows_.size()); }
    MessageRecord* RecordAt(int row) const;
    // The records of the rows, top to bottom: read without a message per row.
    const std::vector<MessageRecord*>& Records() const { return rows_; }
    // Moves on whenever rows are taken away, so that work that holds row
    // numbers across trips through the message loop knows they went stale.
    uint32_t Generation() const { return generation_; }
    int Selection() const;
    void Select(int row);
    void AddRow(MessageRecord* record);
    void DeleteRow(int row);
    void DeleteAll();
    // Holds may nest: drawing resumes when the last hold is let go.
    void SetRedraw(bool on);
    int TopIndex() const;
    void SetTopIndex(int row);
    void ToggleExpansion(int row);
    // Opens a collapsed row that has lines; other rows stay as they are.
    void Expand(int row);
    void Repaint() { InvalidateRect(hwnd_, nullptr, TRUE); }

    // Owner-draw requests that the parent receives for this list.
    void Measure(MEASUREITEMSTRUCT& item) const;
    void Draw(const DRAWITEMSTRUCT& item) const;

    // Font, pictures and row heights for the DPI the list is shown at; again
    // when a move to another monitor changes it (WM_DPICHANGED_AFTERPARENT).
    void FitToDpi();
    // Geometry of a row's first line, for hit tests and tests.
    int LineHeight() const { return lineHeight_; }
    int RowHeight(const MessageRecord& record) const;

private:
    static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    bool OnMouse(UINT message, LPARAM lParam);
    int RowAt(POINT client, RECT& rowRect) const;
    void MeasureFont();
    // A length at 96 DPI, at the list's DPI.
    int Px(int length) const { return ScaleForDpi(length, dpi_); }
    int IconsLeft(const RECT& row) const;
    void LoadImages();
    void DrawTextAt(HDC dc, int x, int y, const wchar_t* text) const;

    HWND hwnd_ = nullptr;
    WNDPROC listProc_ = nullptr;
    HFONT font_ = nullptr;  // made for dpi_, owned
    UINT dpi_ = kBaseDpi;
    HIMAGELIST images_ = nullptr;
    MessageColumns columns_;
    MessageListEvents* events_ = nullptr;
    // The list box's item data, kept beside it: asking the list box costs a
    // message per row, too slow to walk a capture of a million rows.
    std::vector<MessageRecord*> rows_;
    uint32_t generation_ = 0;
    int redrawHolds_ = 0;
    static constexpr LRESULT kFirstRowRoom = 256;
    LRESULT rowRoom_ = 0;  // rows the list box has storage for
    int lineHeight_ = 20;
    int numberWidth_ = 0;
    int timeWidth_ = 0;
    int statusWidth_ = 0;
};
