// The controls of one window and where they were when it was attached.
#pragma once
#include "FormFitApi.h"
#include <vector>

class Anchors {
public:
    // Records the listed controls' rectangles against the current client size.
    void Record(HWND window, const FormFitAnchor* anchors);
    // Moves and sizes them for the window's current client size.
    void Apply(HWND window) const;

private:
    struct Anchored {
        int controlId;
        int code;
        RECT original;  // client coordinates
    };
    std::vector<Anchored> controls_;
    SIZE originalClient_ = {};
};
