// Completion for a class name field: as the user types, the system's
// suggestion list below the field offers the known class names that match.
#pragma once
#include <windows.h>
#include <unknwn.h>
#include <vector>
#include "WString.h"

class ClassNameCompletion {
public:
    ClassNameCompletion() = default;
    ~ClassNameCompletion();
    ClassNameCompletion(const ClassNameCompletion&) = delete;
    ClassNameCompletion& operator=(const ClassNameCompletion&) = delete;

    // Offers `words` in the edit control; false (logged) when the system has
    // no completion, and the field stays a plain field.
    bool Attach(HWND edit, const std::vector<WString>& words);

private:
    IUnknown* completion_ = nullptr;
    bool comStarted_ = false;
};

// The class names seen in other processes, for a completion's word list.
std::vector<WString> KnownClassNames();
