// CColourPicker: a push button that shows a colour and, when pressed, opens
// a palette of the named colours below itself (with an optional "Automatic"
// row above and "More Colours..." below). The parent hears of the choice by
// WM_NOTIFY: wParam the button's id, lParam a ColourPickerNotice whose code
// is one of the CPN_ codes below. WM_NOTIFY, not messages of their own, so
// that they never meet the parent's own WM_USER or WM_APP messages: the
// parent tells them apart by the code and the sender in the header.
#pragma once
#include <windows.h>

// Notification codes. A control's codes need only differ from the other codes
// its parent handles for that control; these keep the numbers the palette has
// always used.
const UINT CPN_SELCHANGE = 2025;     // the pointer is on a colour (Automatic: kAutomaticColour)
const UINT CPN_DROPDOWN = 2026;      // the palette opens
const UINT CPN_CLOSEUP = 2027;       // the palette closes
const UINT CPN_SELENDOK = 2028;      // a colour was chosen
const UINT CPN_SELENDCANCEL = 2029;  // nothing chosen; the colour is the one before

// What the button sends with WM_NOTIFY; only for the time of the send.
struct ColourPickerNotice {
    NMHDR header;     // hwndFrom the button, idFrom its id, code a CPN_ code
    COLORREF colour;  // the colour the code speaks of
};

const COLORREF kAutomaticColour = 0xFF000000;

struct NamedColour {
    const wchar_t* name;
    COLORREF colour;
};
// The palette, row by row, kPaletteColumns to a row.
const int kPaletteColourCount = 40;
const int kPaletteColumns = 8;
extern const NamedColour kPaletteColours[kPaletteColourCount];

class CColourPicker {
public:
    CColourPicker() = default;
    ~CColourPicker();
    CColourPicker(const CColourPicker&) = delete;
    CColourPicker& operator=(const CColourPicker&) = delete;

    // Takes over drawing and pressing of an existing push button; false (and a
    // log line) when the button is missing or cannot be taken over.
    bool Attach(HWND button, COLORREF colour, bool automaticRow, bool moreColoursRow);
    HWND Handle() const { return button_; }
    COLORREF Colour() const { return colour_; }
    void SetColour(COLORREF colour);

    // Opens the palette and returns when it has closed; Colour() is then the
    // chosen colour, or the one before when nothing was chosen.
    void DropDown();

    // The window class of the palette pop-up.
    static const wchar_t kPaletteClass[];

private:
    class Palette;  // the pop-up, only while DropDown runs

    static LRESULT CALLBACK ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                       DWORD_PTR self);
    void Paint(HDC dc);
    void Notify(UINT code, COLORREF colour) const;

    HWND button_ = nullptr;
    COLORREF colour_ = kAutomaticColour;
    bool automaticRow_ = false;
    bool moreColoursRow_ = false;
    bool dropped_ = false;
};
