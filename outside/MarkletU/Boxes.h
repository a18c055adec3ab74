// The page as blocks of measured inline items: built once per content (and
// font) change; layout only places them for a width.
#pragma once
#include <windows.h>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

const COLORREF kNoColour = CLR_INVALID;

enum class Align : uint8_t { Left, Center, Right };
enum class VAlign : uint8_t { Top, Middle, Bottom };

// A pixel or percent length; `set` is false when the attribute was absent.
struct Length {
    int value = 0;
    bool percent = false;
    bool set = false;
    int Resolve(int available) const { return percent ? available * value / 100 : value; }
};

enum class InlineKind : uint8_t { Word, Break, Image, Anchor };

struct InlineItem {
    InlineKind kind = InlineKind::Word;
    bool spaceBefore = false;  // the word may start a new line here
    int font = 0;
    COLORREF colour = 0;
    int link = -1;
    uint32_t textStart = 0, textLength = 0;  // words: in Content::text
    int width = 0, ascent = 0, descent = 0;
    int image = -1;   // images: index in the control's image cache
    int anchor = -1;  // anchors: index in Content::anchorNames
};

enum class BlockKind : uint8_t { Flow, Paragraph, Table, Row, Cell, ListItem, Rule };

struct Block {
    BlockKind kind = BlockKind::Flow;
    std::vector<std::unique_ptr<Block>> children;
    std::vector<InlineItem> items;  // paragraphs
    Align align = Align::Left;
    VAlign valign = VAlign::Middle;
    bool nowrap = false;
    int marginTop = 0, marginBottom = 0, indent = 0;
    // Tables and cells.
    int cellPadding = 1, cellSpacing = 2, border = 0, colspan = 1;
    Length width;
    COLORREF background = kNoColour, gradientRight = kNoColour;  // both set: left-to-right gradient
    // List items: the marker ("•" or "3.") drawn left of the first line.
    uint32_t markerStart = 0, markerLength = 0;
    int markerFont = 0, markerWidth = 0;
    COLORREF markerColour = 0;
    // Width the content needs at least (longest unbreakable piece) and at most (nothing wrapped).
    mutable int minWidth = -1, maxWidth = -1;
};

struct LinkTarget {
    std::wstring href, title;
};

struct Content {
    std::unique_ptr<Block> body;
    std::wstring text;  // every word, with single spaces where the page had white space
    std::vector<LinkTarget> links;
    std::vector<std::wstring> anchorNames;
    COLORREF background = kNoColour;
    int marginLeft = -1;  // body marginleft, -1 when not given
    int baseFont = 0;
    int lineHeight = 16;  // of the base font, for scrolling steps
    int unreadableValues = 0;  // colours and numbers that could not be read, for the log
};
