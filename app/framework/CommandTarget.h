// Commands travel from the frame through a chain of targets (view, document,
// child frame, main frame, application) until one of them takes the command.
// Each target keeps its commands in a table of member-function pointers.
#pragma once
#include <windows.h>
#include <cstddef>

// The state a command shows in menus and on toolbar buttons.
struct CommandState {
    UINT id = 0;
    bool enabled = true;
    bool checked = false;
};

class CommandTarget {
public:
    virtual ~CommandTarget() = default;
    // True when this target took the command.
    virtual bool OnCommand(UINT id) { return false; }
    // True when this target decided the command's state.
    virtual bool OnUpdateCommand(CommandState& state) { return false; }
};

// One row of a target's command table; either function may be null.
template <class T>
struct CommandEntry {
    UINT id;
    void (T::*run)();
    void (T::*update)(CommandState&);
};

template <class T, size_t N>
bool RunFromTable(T* self, const CommandEntry<T> (&table)[N], UINT id) {
    for (const CommandEntry<T>& entry : table) {
        if (entry.id == id && entry.run) {
            (self->*entry.run)();
            return true;
        }
    }
    return false;
}

template <class T, size_t N>
bool UpdateFromTable(T* self, const CommandEntry<T> (&table)[N], CommandState& state) {
    for (const CommandEntry<T>& entry : table) {
        if (entry.id != state.id) continue;
        if (entry.update) (self->*entry.update)(state);
        else state.enabled = entry.run != nullptr;
        return true;
    }
    return false;
}
