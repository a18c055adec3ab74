// ClassNameCompleter: completion of a dialog's class-name field from the class
// names seen in other processes (KnownClasses). The find dialog and the class
// watch editor both complete through it: the find dialog asks for the
// system's completion object and gets Vistrel's own list when the system
// cannot make one; the editor always has its own list.
#pragma once
#include <windows.h>
#include "ClassNameAutoComplete.h"
#include "ClassNameCompletion.h"

class ClassNameCompleter {
public:
    enum class Kind {
        SystemFirst,  // the system's completion, or the own list when it cannot be made
        OwnList,      // the own list (ClassNameCompletion)
    };

    // Attaches completion of the known class names to the edit field.
    void Attach(HWND field, Kind kind);
    // The dialog passes on its WM_COMMAND: true when it belonged to the own list.
    bool OnCommand(WPARAM wParam, LPARAM lParam);
    bool UsesOwnList() const { return ownList_; }

private:
    ClassNameAutoComplete system_;
    ClassNameCompletion own_;
    bool ownList_ = false;
};

// The known class names, the completion's word list.
std::vector<WString> KnownClassNames();
