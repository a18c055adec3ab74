// What the painter draws and the window hit-tests: the page placed for one
// width, in page coordinates (the top of the page is 0).
#pragma once
#include "Boxes.h"

struct TextPiece {
    int x, y;  // top-left of the text
    int width, height;
    int font;
    COLORREF colour;
    uint32_t start, length;  // in Content::text
    int link;
};

struct FillPiece {
    RECT rect;
    COLORREF colour;
    COLORREF gradientRight;  // kNoColour: a plain fill
};

struct FramePiece {
    RECT rect;
    int thickness;
    bool raised;
};

struct ImagePiece {
    RECT rect;
    int image;  // -1: a missing picture, shown as a frame
    int link;
};

struct Page {
    std::vector<FillPiece> fills;  // painted first, in order
    std::vector<FramePiece> frames;
    std::vector<ImagePiece> images;
    std::vector<TextPiece> texts;
    std::vector<int> anchorY;      // by anchor index; -1 when not placed
    int layoutWidth = 0;           // the client width it was placed for
    int height = 0;                // including the margins
    int extent = 0;                // right edge of the rightmost piece, plus the right margin
    int preferredWidth = 0;        // the width that shows everything unwrapped
};
