// DataExchange: moves values between a dialog's controls and variables, in
// the direction the dialog asks for (into the controls when it opens, out of
// them when it is accepted).
#pragma once
#include <windows.h>
#include "WString.h"

class DataExchange {
public:
    DataExchange(HWND dialog, bool saving) : dialog_(dialog), saving_(saving) {}
    bool Saving() const { return saving_; }
    HWND Dialog() const { return dialog_; }

    void CheckBox(int controlId, bool& value);
    void Integer(int controlId, int& value);
    void Text(int controlId, WString& value);

private:
    HWND dialog_;
    bool saving_;
};
