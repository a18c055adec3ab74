// CColourPicker: a push button that shows a colour and, when pressed, opens
// a palette of 40 named colours below itself (with an optional "Automatic"
// row above and "More Colours..." below). The parent hears of the choice
// through the CPN_ messages, wParam the colour and lParam the button's id.
#pragma once
#include <windows.h>

const UINT CPN_SELCHANGE = 2025;     // the pointer is on a colour (Automatic: kAutomaticColour)
const UINT CPN_DROPDOWN = 2026;      // the palette opens
const UINT CPN_CLOSEUP = 2027;       // the palette closes
const UINT CPN_SELENDOK = 2028;      // a colour was chosen
const UINT CPN_SELENDCANCEL = 2029;  // nothing chosen; wParam is the colour before

const COLORREF kAutomaticColour = 0xFF000000;

struct NamedColour {
    const wchar_t* name;
    COLORREF colour;
};
// The palette, row by row, 8 to a row.
extern const NamedColour kPaletteColours[40];
const int kPaletteColumns = 8;

class CColourPicker {
public:
    CColourPicker() = default;
    ~CColourPicker();
    CColourPicker(const CColourPicker&) = delete;
    CColourPicker& operator=(const CColourPicker&) = delete;

    // Takes over drawing and pressing of an existing push button.
    bool Attach(HWND button, COLORREF colour, bool automaticRow, bool moreColoursRow);
    HWND Handle() const { return button_; }
    COLORREF Colour() const { return colour_; }
    void SetColour(COLORREF colour);

    // Opens the palette and returns when it has closed; the new colour when
    // one was chosen.
    void DropDown();

    // The window class of the palette pop-up.
    static const wchar_t kPaletteClass[];

private:
    static LRESULT CALLBACK ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                       DWORD_PTR self);
    void Paint(HDC dc);
    void Notify(UINT message, COLORREF colour) const;

    HWND button_ = nullptr;
    COLORREF colour_ = kAutomaticColour;
    bool automaticRow_ = false;
    bool moreColoursRow_ = false;
    bool dropped_ = false;
    friend class ColourPalette;
};
