// The on-screen outline of the window under the picker, and repainting a
// window's screen area after the outline or a style change.
#pragma once
#include <windows.h>

namespace tessaly {

// Inverts a 3-pixel frame along the window's edge; a second call restores
// the screen. Does nothing for a window that no longer exists.
void InvertOutline(HWND window);

// Repaints whatever lies in the window's screen rectangle.
void RepaintScreenArea(HWND window);

}  // namespace tessaly
