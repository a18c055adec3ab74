#include "DialogTemplate.h"

DialogTemplate::DialogTemplate(DWORD style, const wchar_t* title, WORD fontPoints, const wchar_t* fontFace) {
    AddDword(style | DS_SETFONT);
    AddDword(0);                // extended style
    words_.push_back(0);        // control count, raised by AddControl
    words_.insert(words_.end(), {0, 0, 0, 0});  // x, y, cx, cy
    words_.push_back(0);        // no menu
    words_.push_back(0);        // the standard dialog class
    AddText(title);
    words_.push_back(fontPoints);
    AddText(fontFace);
}

void DialogTemplate::AddControl(WORD classAtom, WORD id, DWORD style, const wchar_t* text) {
    AlignToDword();
    AddDword(style | WS_CHILD | WS_VISIBLE);
    AddDword(0);
    words_.insert(words_.end(), {0, 0, 0, 0});
    words_.push_back(id);
    words_.push_back(0xFFFF);
    words_.push_back(classAtom);
    AddText(text);
    words_.push_back(0);        // no creation data
    words_[4]++;                // DLGTEMPLATE::cdit lies after style and extended style
}

void DialogTemplate::AddText(const wchar_t* text) {
    for (const wchar_t* c = text ? text : L""; *c; ++c) words_.push_back(*c);
    words_.push_back(0);
}

void DialogTemplate::AlignToDword() {
    if (words_.size() % 2) words_.push_back(0);
}

void DialogTemplate::AddDword(DWORD value) {
    words_.push_back(LOWORD(value));
    words_.push_back(HIWORD(value));
}
