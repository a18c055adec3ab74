// Builds a dialog template in memory. Controls are placed at run time, so
// the template only fixes their classes, texts, styles and order.
#pragma once
#include <windows.h>
#include <vector>

class DialogTemplate {
public:
    DialogTemplate(DWORD style, const wchar_t* title, WORD fontPoints, const wchar_t* fontFace);
    // classAtom: 0x0080 button, 0x0082 static.
    void AddControl(WORD classAtom, WORD id, DWORD style, const wchar_t* text);
    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

private:
    void AddText(const wchar_t* text);
    void AlignToDword();
    void AddDword(DWORD value);
    std::vector<WORD> words_;
};
