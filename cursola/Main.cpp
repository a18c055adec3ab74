// Cursola: shows where the mouse pointer is, wherever it moves on the desktop.
#include "CursolaWindow.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int showCommand) {
    return cursola::RunCursola(instance, showCommand);
}
