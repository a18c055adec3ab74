// Tessaly's one window: the picker, the value fields and the two style lists.
#pragma once
#include <windows.h>
#include <cstdint>

namespace tessaly {

struct StyleSide;

class TessalyWindow {
public:
    // Registers the class and creates the window centred on the screen, topmost, hidden.
    static HWND Create(HINSTANCE instance);

private:
    explicit TessalyWindow(HWND hwnd) : hwnd_(hwnd) {}
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

    void OnCreate();
    void CreateControls();
    void CreateFonts();
    void FillLists();
    void LoadPickerImages();
    void OnDpiChanged(LPARAM suggested);
    void OnDestroy();

    void OnButtonDown(POINT client);
    void BeginPick();
    void PickUnderPointer();
    void EndPick();
    bool IsPickable(HWND window) const;
    void ShowTarget();

    void OnRowToggleRequested(int listId, int row);
    void OnCommand(int id);
    void ApplyTitle();
    void ApplyValue(const StyleSide& side);
    bool TargetAnswers() const;
    void ShowValue(const StyleSide& side);
    void ShowTicks(const StyleSide& side);

    HWND Item(int id) const { return GetDlgItem(hwnd_, id); }
    uint32_t& ValueOf(const StyleSide& side);

    HWND hwnd_;
    HWND target_ = nullptr;       // the window last picked
    HWND highlighted_ = nullptr;  // the window that carries the outline now
    uint32_t style_ = 0;          // copies of the target's styles as last read or toggled
    uint32_t exStyle_ = 0;
    bool picking_ = false;
    HFONT songFont_ = nullptr;
    HFONT tahomaFont_ = nullptr;
    HICON pickerIcon_ = nullptr;
    HCURSOR pickerCursor_ = nullptr;
};

}  // namespace tessaly
