/*
 * Walks the element tree once and turns it into a Content. The result is a tree of Blocks whose
 * paragraphs hold InlineItems already measured through the font cache, plus the text buffer, links
 * and anchor names those items index into. Builder passes a TextStyle down by value, so each
 * element changes the style only for its own subtree. Inline content joins the container's last
 * paragraph when alignment and wrapping match, and block elements open Flow blocks with margins.
 * spacePending_ carries white space across calls until the next word or image turns it into
 * spaceBefore.
 */
#include "BoxBuilder.h"
#include "AttributeValues.h"
#include <algorithm>
#include <cwctype>

namespace {
const COLORREF kLinkColour = RGB(0, 0, 238);
const int kMissingImageSize = 16;

// Font() turns face, sizeLevel (1 to 7) and the three flags into a font. link is an index into
// content_.links, or -1. pre keeps spaces and line ends, and nowrap is copied onto the paragraphs
// the style creates.
struct TextStyle {
    std::wstring face;
    int sizeLevel = 3;
    bool bold = false, italic = false, underline = false, pre = false, nowrap = false;
    COLORREF colour = RGB(0, 0, 0);
    int link = -1;
    Align align = Align::Left;
};

bool IsSpace(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == L'\f'; }

class Builder {
public:
    Builder(const HtmlDocument& document, const LOGFONTW& baseFont, FontCache& fonts, ImageCache& images,
            Content& content)
        : doc_(document), fonts_(fonts), images_(images), content_(content) {
        // lfHeight may be negative or positive, so its magnitude is used; lfHeight -11 gives 11.
        // Anything outside 6 to 200 falls back to 13, which keeps every size level in a usable
        // range.
        baseHeight_ = baseFont.lfHeight < 0 ? -baseFont.lfHeight : baseFont.lfHeight;
        if (baseHeight_ < 6 || baseHeight_ > 200) baseHeight_ = 13;
        baseFace_ = baseFont.lfFaceName[0] ? baseFont.lfFaceName : L"MS Shell Dlg";
    }

    void Build() {
        TextStyle style;
        style.face = baseFace_;
        int body = doc_.Body();
        // The body's text colour replaces the default black only when it reads; an unreadable
        // value is counted and ignored.
        if (const wchar_t* text = doc_.Attribute(body, L"text")) style.colour = Colour(text, style.colour);
        content_.background = Colour(doc_.Attribute(body, L"bgcolor"), kNoColour);
        Length margin = ParseLength(doc_.Attribute(body, L"marginleft"));
        if (!margin.set) margin = ParseLength(doc_.Attribute(body, L"leftmargin"));
        // marginleft takes precedence over leftmargin. A percent margin is treated as not given,
        // so it becomes -1.
        content_.marginLeft = margin.set && !margin.percent ? margin.value : -1;
        content_.baseFont = Font(style);
        // This base line height later sizes rule margins and blockquote and list indents.
        content_.lineHeight = fonts_.Ascent(content_.baseFont) + fonts_.Descent(content_.baseFont);
        content_.body = std::make_unique<Block>();
        BuildChildren(body, *content_.body, style);
    }

private:
    // The cache returns an index for the key, so equal styles end up with the same font index.
    int Font(const TextStyle& style) {
        FontKey key;
        key.face = style.face;
        key.height = FontSizePixels(style.sizeLevel, baseHeight_);
        key.bold = style.bold;
        key.italic = style.italic;
        key.underline = style.underline;
        return fonts_.Get(key);
    }

    // A missing attribute gives the fallback silently. A present but unreadable one also gives the
    // fallback but is counted in unreadableValues.
    COLORREF Colour(const wchar_t* text, COLORREF fallback) {
        if (!text) return fallback;
        COLORREF colour = ParseColour(text);
        if (colour != kNoColour) return colour;
        ++content_.unreadableValues;
        return fallback;
    }

    // Adding a block clears any pending space, so white space before a block never becomes a
    // leading space in the block.
    Block& AddBlock(Block& parent, BlockKind kind) {
        parent.children.push_back(std::make_unique<Block>());
        Block& block = *parent.children.back();
        block.kind = kind;
        spacePending_ = false;
        return block;
    }

    // Consecutive inline runs with the same align and nowrap share one paragraph. After a Flow,
    // table or list block, or after a change of alignment or wrapping, a new paragraph starts.
    Block& Paragraph(Block& container, const TextStyle& style) {
        if (!container.children.empty()) {
            Block& last = *container.children.back();
            if (last.kind == BlockKind::Paragraph && last.align == style.align && last.nowrap == style.nowrap)
                return last;
        }
        Block& paragraph = AddBlock(container, BlockKind::Paragraph);
        paragraph.align = style.align;
        paragraph.nowrap = style.nowrap;
        return paragraph;
    }

    // Ascent and descent come from the item's own font, so items of mixed sizes on one line can
    // share a baseline.
    InlineItem Item(InlineKind kind, const TextStyle& style) {
        InlineItem item;
        item.kind = kind;
        item.font = Font(style);
        item.colour = style.colour;
        item.link = style.link;
        item.ascent = fonts_.Ascent(item.font);
        item.descent = fonts_.Descent(item.font);
        return item;
    }

    // A very long word goes in as pieces that stay together on one line, so
    // that painting draws only the pieces in view.
    void AddWord(Block& container, const TextStyle& style, const wchar_t* word, size_t length) {
        // A 600-character word becomes pieces of 256, 256 and 88. Only the first piece can get
        // spaceBefore, because each piece clears spacePending_, so no line break can fall between
        // the pieces.
        const size_t kPiece = 256;
        AddWordPiece(container, style, word, std::min(length, kPiece));
        for (size_t done = kPiece; done < length; done += kPiece)
            AddWordPiece(container, style, word + done, std::min(length - done, kPiece));
    }

    void AddWordPiece(Block& container, const TextStyle& style, const wchar_t* word, size_t length) {
        Block& paragraph = Paragraph(container, style);
        InlineItem item = Item(InlineKind::Word, style);
        // A paragraph never starts with a space, so leading white space is dropped.
        item.spaceBefore = spacePending_ && !paragraph.items.empty();
        // The space is written before textStart, so it lies outside the word's range and is not
        // part of its measured width.
        if (item.spaceBefore) content_.text += L' ';
        item.textStart = static_cast<uint32_t>(content_.text.size());
        // A no-break space is stored as a plain space but is never a break point, because words
        // are split only on IsSpace characters. The width is measured on the converted text.
        for (size_t i = 0; i < length; ++i) content_.text += word[i] == 0xA0 ? L' ' : word[i];
        item.textLength = static_cast<uint32_t>(length);
        item.width = fonts_.Width(item.font, content_.text.c_str() + item.textStart, static_cast<int>(length));
        paragraph.items.push_back(item);
        spacePending_ = false;
    }

    void AddBreak(Block& container, const TextStyle& style) {
        Paragraph(container, style).items.push_back(Item(InlineKind::Break, style));
        spacePending_ = false;
    }

    void AddText(Block& container, const TextStyle& style, const std::wstring& text) {
        const wchar_t* p = text.c_str();
        const wchar_t* end = p + text.size();
        if (style.pre) {
            // Preformatted text keeps its spaces and breaks at its line ends only.
            while (p < end) {
                const wchar_t* lineEnd = p;
                while (lineEnd < end && *lineEnd != L'\n') ++lineEnd;
                size_t length = lineEnd - p;
                // CRLF line ends lose their '\r'. An empty line adds only a Break, and a last line
                // without '\n' adds no Break.
                if (length && p[length - 1] == L'\r') --length;
                if (length) AddWord(container, style, p, length);
                if (lineEnd < end) AddBreak(container, style);
                p = lineEnd < end ? lineEnd + 1 : end;
            }
            return;
        }
        while (p < end) {
            if (IsSpace(*p)) {
                // A run of white space collapses into one pending space.
                spacePending_ = true;
                ++p;
                continue;
            }
            const wchar_t* wordEnd = p;
            while (wordEnd < end && !IsSpace(*wordEnd)) ++wordEnd;
            AddWord(container, style, p, wordEnd - p);
            p = wordEnd;
        }
    }

    // A missing src, or a source the cache does not find, gives index -1 and a 16 x 16 box. Pixel
    // width and height attributes override the size, and percent values are ignored. The whole
    // height is ascent, so the image's bottom sits on the baseline.
    void AddImage(Block& container, const TextStyle& style, int node) {
        InlineItem item = Item(InlineKind::Image, style);
        const wchar_t* source = doc_.Attribute(node, L"src");
        item.image = source ? images_.Find(source) : -1;
        SIZE size = item.image >= 0 ? images_.Size(item.image) : SIZE{kMissingImageSize, kMissingImageSize};
        Length width = ParseLength(doc_.Attribute(node, L"width")), height = ParseLength(doc_.Attribute(node, L"height"));
        item.width = width.set && !width.percent ? width.value : size.cx;
        item.ascent = height.set && !height.percent ? height.value : size.cy;
        item.descent = 0;
        Block& paragraph = Paragraph(container, style);
        item.spaceBefore = spacePending_ && !paragraph.items.empty();
        paragraph.items.push_back(item);
        spacePending_ = false;
    }

    // An anchor has no width or height and only marks a position. It leaves spacePending_ as it
    // is, so a space before it still applies to the next word.
    void AddAnchor(Block& container, const TextStyle& style, const wchar_t* name) {
        InlineItem item = Item(InlineKind::Anchor, style);
        item.anchor = static_cast<int>(content_.anchorNames.size());
        content_.anchorNames.push_back(name);
        item.ascent = item.descent = 0;
        Paragraph(container, style).items.push_back(item);
    }

    void BuildChildren(int node, Block& container, const TextStyle& style) {
        // Children form a list linked through firstChild and next, ending at -1.
        for (int child = doc_.Node(node).firstChild; child >= 0; child = doc_.Node(child).next)
            BuildNode(child, container, style);
    }

    // Block elements with their margins (in lines of their own font) and alignment.
    Block& FlowBlock(Block& container, TextStyle& style, int node, int marginPercent) {
        Block& block = AddBlock(container, BlockKind::Flow);
        style.align = ParseAlign(doc_.Attribute(node, L"align"), style.align);
        int font = Font(style);
        block.marginTop = block.marginBottom = (fonts_.Ascent(font) + fonts_.Descent(font)) * marginPercent / 100;
        return block;
    }

    void BuildNode(int node, Block& container, const TextStyle& inherited) {
        const HtmlNode& element = doc_.Node(node);
        // A copy, so that this element's changes stay within its subtree.
        TextStyle style = inherited;
        switch (element.tag) {
        case Tag::Text: AddText(container, style, element.text); return;
        case Tag::Br: AddBreak(container, style); return;
        case Tag::Img: AddImage(container, style, node); return;
        case Tag::Hr: {
            Block& rule = AddBlock(container, BlockKind::Rule);
            // Rule margins are half the base line height, independent of the current font.
            rule.marginTop = rule.marginBottom = content_.lineHeight / 2;
            return;
        }
        case Tag::Head: case Tag::Title: case Tag::Meta: case Tag::Link: return;
        case Tag::B: case Tag::Strong: style.bold = true; break;
        case Tag::I: case Tag::Em: style.italic = true; break;
        case Tag::U: style.underline = true; break;
        case Tag::Small: style.sizeLevel = style.sizeLevel > 1 ? style.sizeLevel - 1 : 1; break;
        case Tag::Big: style.sizeLevel = style.sizeLevel < 7 ? style.sizeLevel + 1 : 7; break;
        case Tag::Tt: case Tag::Code: style.face = L"Courier New"; break;
        case Tag::Font:
            if (const wchar_t* face = doc_.Attribute(node, L"face")) {
                std::wstring first(face);
                // Only the first name of a comma list is kept: "a, b" becomes "a". A list that
                // starts with a comma leaves the face unchanged.
                first = first.substr(0, first.find(L','));
                if (!first.empty()) style.face = first;
            }
            style.sizeLevel = ParseFontSize(doc_.Attribute(node, L"size"), style.sizeLevel);
            style.colour = Colour(doc_.Attribute(node, L"color"), style.colour);
            break;
        case Tag::A: {
            // A named anchor is placed before the element's content. An href appends a link, and
            // the content inherits its index, link colour and underline.
            if (const wchar_t* name = doc_.Attribute(node, L"name")) AddAnchor(container, style, name);
            if (const wchar_t* href = doc_.Attribute(node, L"href")) {
                const wchar_t* title = doc_.Attribute(node, L"title");
                content_.links.push_back({href, title ? title : L""});
                style.link = static_cast<int>(content_.links.size()) - 1;
                style.colour = kLinkColour;
                style.underline = true;
            }
            break;
        }
        case Tag::P: BuildChildren(node, FlowBlock(container, style, node, 100), style); return;
        case Tag::Div: case Tag::Caption: BuildChildren(node, FlowBlock(container, style, node, 0), style); return;
        case Tag::Center:
            style.align = Align::Center;
            BuildChildren(node, FlowBlock(container, style, node, 0), style);
            return;
        case Tag::Pre:
            style.pre = style.nowrap = true;
            style.face = L"Courier New";
            BuildChildren(node, FlowBlock(container, style, node, 100), style);
            return;
        case Tag::Blockquote: {
            Block& quote = FlowBlock(container, style, node, 100);
            quote.indent = content_.lineHeight * 2;
            BuildChildren(node, quote, style);
            return;
        }
        case Tag::H1: case Tag::H2: case Tag::H3: case Tag::H4: case Tag::H5: case Tag::H6: {
            static const int kLevels[] = {6, 5, 4, 3, 2, 1};
            // This relies on H1 to H6 being consecutive in Tag: H1 gets size 6 and H6 gets size 1.
            style.sizeLevel = kLevels[static_cast<int>(element.tag) - static_cast<int>(Tag::H1)];
            style.bold = true;
            BuildChildren(node, FlowBlock(container, style, node, 70), style);
            return;
        }
        case Tag::Ul: case Tag::Ol: BuildList(node, container, style, element.tag == Tag::Ol); return;
        // A li outside any list still gets a bullet marker.
        case Tag::Li: BuildListItem(node, container, style, L"\x2022"); return;
        case Tag::Table: BuildTable(node, container, style); return;
        default: break;  // unknown and transparent elements show their content
        }
        BuildChildren(node, container, style);
    }

    void BuildList(int node, Block& container, TextStyle& style, bool numbered) {
        // A nested list gets no vertical margins and, when unordered, a different marker. Its
        // indent is two line heights plus 4 pixels, so a 16-pixel line gives 36.
        bool nested = inList_ > 0;
        Block& list = FlowBlock(container, style, node, nested ? 0 : 100);
        list.indent = content_.lineHeight * 2 + 4;
        ++inList_;
        int number = 0;
        for (int child = doc_.Node(node).firstChild; child >= 0; child = doc_.Node(child).next) {
            // Children other than li are built straight into the list block and do not advance the
            // numbering.
            if (doc_.Node(child).tag != Tag::Li) {
                BuildNode(child, list, style);
                continue;
            }
            std::wstring marker = numbered ? std::to_wstring(++number) + L"." : std::wstring(nested ? L"\x25E6" : L"\x2022");
            BuildListItem(child, list, style, marker);
        }
        --inList_;
    }

    void BuildListItem(int node, Block& container, const TextStyle& style, const std::wstring& marker) {
        // The marker goes into content_.text like a word, so painting reads it by range. Its font
        // and colour come from the style in effect at the item.
        Block& item = AddBlock(container, BlockKind::ListItem);
        item.markerFont = Font(style);
        item.markerColour = style.colour;
        item.markerStart = static_cast<uint32_t>(content_.text.size());
        content_.text += marker;
        item.markerLength = static_cast<uint32_t>(marker.size());
        item.markerWidth = fonts_.Width(item.markerFont, marker.c_str(), static_cast<int>(marker.size()));
        BuildChildren(node, item, style);
    }

    // style is taken by value, so resetting its alignment for the cells does not reach the caller.
    void BuildTable(int node, Block& container, TextStyle style) {
        Block& table = AddBlock(container, BlockKind::Table);
        table.align = ParseAlign(doc_.Attribute(node, L"align"), style.align);
        table.cellPadding = ParseCount(doc_.Attribute(node, L"cellpadding"), 1);
        table.cellSpacing = ParseCount(doc_.Attribute(node, L"cellspacing"), 2);
        const wchar_t* border = doc_.Attribute(node, L"border");
        // An absent border means 0. A border attribute that is present but not a pixel count, such
        // as border="", means 1.
        table.border = border ? ParseCount(border, 1) : 0;
        table.width = ParseLength(doc_.Attribute(node, L"width"));
        table.background = Colour(doc_.Attribute(node, L"bgcolor"), kNoColour);
        style.align = Align::Left;  // cells start left whatever the table's surroundings say
        // Cells found outside any tr share one row until a tr or other content ends it. The
        // pointer is passed by reference, so this carries across thead, tbody and tfoot.
        Block* strayRow = nullptr;
        BuildRows(node, table, style, strayRow);
    }

    void BuildRows(int node, Block& table, const TextStyle& style, Block*& strayRow) {
        for (int child = doc_.Node(node).firstChild; child >= 0; child = doc_.Node(child).next) {
            const HtmlNode& element = doc_.Node(child);
            switch (element.tag) {
            case Tag::Tr: BuildRow(child, AddBlock(table, BlockKind::Row), table, style); strayRow = nullptr; break;
            case Tag::Thead: case Tag::Tbody: case Tag::Tfoot: BuildRows(child, table, style, strayRow); break;
            case Tag::Td: case Tag::Th:
                if (!strayRow) strayRow = &AddBlock(table, BlockKind::Row);
                BuildCell(child, *strayRow, table, style, kNoColour, style.align, VAlign::Middle);
                break;
            default:
                // Blank text between rows is skipped, so indentation in the source creates no
                // rows.
                if (element.tag == Tag::Text && IsBlank(element.text)) break;
                // Anything else inside a table still shows, in a row of its own.
                strayRow = nullptr;
                BuildCell(child, AddBlock(table, BlockKind::Row), table, style, kNoColour, style.align, VAlign::Middle);
            }
        }
    }

    static bool IsBlank(const std::wstring& text) {
        for (wchar_t c : text)
            if (!IsSpace(c)) return false;
        return true;
    }

    void BuildRow(int node, Block& row, const Block& table, const TextStyle& style) {
        COLORREF background = Colour(doc_.Attribute(node, L"bgcolor"), kNoColour);
        Align align = ParseAlign(doc_.Attribute(node, L"align"), style.align);
        VAlign valign = ParseVAlign(doc_.Attribute(node, L"valign"), VAlign::Middle);
        for (int child = doc_.Node(node).firstChild; child >= 0; child = doc_.Node(child).next) {
            const HtmlNode& element = doc_.Node(child);
            if (element.tag == Tag::Text && IsBlank(element.text)) continue;
            BuildCell(child, row, table, style, background, align, valign);
        }
    }

    // A td or th, or stray content that gets a cell of its own.
    void BuildCell(int node, Block& row, const Block& table, TextStyle style, COLORREF rowBackground, Align align,
                   VAlign valign) {
        Block& cell = AddBlock(row, BlockKind::Cell);
        cell.cellPadding = table.cellPadding;
        Tag tag = doc_.Node(node).tag;
        // Stray content gets a cell with the table's padding but none of the td attributes.
        if (tag != Tag::Td && tag != Tag::Th) {
            BuildNode(node, cell, style);
            return;
        }
        // A th is bold and centred regardless of the row's alignment, unless its own align
        // attribute says otherwise.
        if (tag == Tag::Th) {
            style.bold = true;
            align = Align::Center;
        }
        style.align = ParseAlign(doc_.Attribute(node, L"align"), align);
        // nowrap is switched on by the attribute's presence alone, whatever its value.
        style.nowrap = doc_.Attribute(node, L"nowrap") != nullptr;
        cell.valign = ParseVAlign(doc_.Attribute(node, L"valign"), valign);
        cell.width = ParseLength(doc_.Attribute(node, L"width"));
        // colspan is kept between 1 and 100, so "0" becomes 1 and "500" becomes 100.
        cell.colspan = ParseCount(doc_.Attribute(node, L"colspan"), 1);
        if (cell.colspan < 1) cell.colspan = 1;
        if (cell.colspan > 100) cell.colspan = 100;
        cell.background = Colour(doc_.Attribute(node, L"bgcolor"), rowBackground);
        COLORREF left = Colour(doc_.Attribute(node, L"bgcolorleft"), kNoColour);
        COLORREF right = Colour(doc_.Attribute(node, L"bgcolorright"), kNoColour);
        // A gradient is used only when both ends read as colours. Otherwise the cell keeps its
        // bgcolor, or the row's background.
        if (left != kNoColour && right != kNoColour) {
            cell.background = left;
            cell.gradientRight = right;
        }
        BuildChildren(node, cell, style);
    }

    const HtmlDocument& doc_;
    FontCache& fonts_;
    ImageCache& images_;
    Content& content_;
    int baseHeight_;
    std::wstring baseFace_;
    bool spacePending_ = false;
    // The current list nesting depth, which BuildList uses to tell nested lists from top-level
    // ones.
    int inList_ = 0;
};
}  // namespace

void BuildContent(const HtmlDocument& document, const LOGFONTW& baseFont, FontCache& fonts, ImageCache& images,
                  Content& content) {
    // The content is reset first, so nothing from an earlier build remains. The font and image
    // caches are used as they are.
    content = Content();
    Builder(document, baseFont, fonts, images, content).Build();
}
