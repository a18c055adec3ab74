// ClassNameCompletion: completion for a class-name field. As the user types,
// a borderless top-most list of the known class names that begin with the
// typed text opens below the field; choosing one (click, or arrow keys and
// Enter) puts it into the field with the caret at its end and marks the
// field as modified. Escape closes the list.
#pragma once
#include <windows.h>
#include <vector>
#include "WString.h"

class ClassNameCompletion {
public:
    ~ClassNameCompletion();
    // `words` is the word list; the field is an edit control of a dialog.
    void Attach(HWND field, std::vector<WString> words);
    // The dialog passes on its WM_COMMAND: true when it was the field's or the list's.
    bool OnCommand(WPARAM wParam, LPARAM lParam);
    HWND Popup() const { return popup_; }

    // The words that begin with `typed` (case ignored), sorted; none for an empty text.
    static std::vector<WString> Matches(const std::vector<WString>& words, const wchar_t* typed);

private:
    static LRESULT CALLBACK FieldProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                      DWORD_PTR self);
    static LRESULT CALLBACK PopupProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                      DWORD_PTR self);
    void Refresh();
    void ShowList(const std::vector<WString>& matches);
    void Hide();
    bool Shown() const { return popup_ && IsWindowVisible(popup_); }
    void MoveSelection(int step);
    void Choose(int index);

    HWND field_ = nullptr;
    HWND popup_ = nullptr;
    std::vector<WString> words_;
    bool filling_ = false;  // the field's text is being set by the completion itself
};
