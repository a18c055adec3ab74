// Completion for a class name field through the system's own completion:
// as the user types, its suggestion list below the field offers the words
// that match. Used through ClassNameCompleter, which falls back to Vistrel's
// own list when the system cannot make its completion object.
#pragma once
#include <windows.h>
#include <unknwn.h>
#include <vector>
#include "WString.h"

class ClassNameAutoComplete {
public:
    ClassNameAutoComplete() = default;
    ~ClassNameAutoComplete();
    ClassNameAutoComplete(const ClassNameAutoComplete&) = delete;
    ClassNameAutoComplete& operator=(const ClassNameAutoComplete&) = delete;

    // Offers `words` in the edit control; false (logged) when the system has
    // no completion, and the field stays a plain field.
    bool Attach(HWND edit, const std::vector<WString>& words);

private:
    IUnknown* completion_ = nullptr;
    bool comStarted_ = false;
};
