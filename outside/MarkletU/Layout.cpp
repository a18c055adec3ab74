/*
 * Turns a Content block tree into a Page of positioned fills, frames, images and text pieces, plus
 * the y position of each anchor. One Layout object lives for a single LayOutPage call. Run places
 * the body top-down through Container and Place, which dispatch to paragraphs, list items, rules
 * and tables, and each of these returns its height so the caller can advance its cursor. Tables
 * first measure the least and most width of their cells, which is stored on the blocks, then share
 * their width among columns and place row by row. A row's cells are placed at the row top and
 * later moved down for vertical alignment, using marks that record how far each piece list had
 * grown.
 */
#include "Layout.h"
#include <algorithm>
#include <numeric>

namespace {
// Pixels between a list marker's right edge and the item's content.
const int kMarkerGap = 6;
const uint32_t kLongestPiece = 512;  // text pieces stay short enough to skip when out of view

// How far each piece list had grown, so that a cell's pieces can be moved
// down once its row's height is known.
struct Marks {
    size_t fills, frames, images, texts, anchors;
};

struct Column {
    int min = 0, max = 0, fixed = 0, percent = 0;
};

// The cells of a table by row, with the column each one starts in.
struct GridCell {
    const Block* cell;
    int column;
};

class Layout {
public:
    Layout(const Content& content, FontCache& fonts, Page& page) : content_(content), fonts_(fonts), page_(page) {}

    void Run(int clientWidth, const RECT& margins) {
        // The page is rebuilt from scratch, and each anchor stays at -1 until the line holding it
        // is placed.
        page_ = Page();
        page_.layoutWidth = clientWidth;
        page_.anchorY.assign(content_.anchorNames.size(), -1);
        if (!content_.body) return;
        // A non-negative marginLeft on the content replaces the caller's left margin.
        int left = content_.marginLeft >= 0 ? content_.marginLeft : int(margins.left);
        int width = std::max(1, clientWidth - left - int(margins.right));
        // Trimmed margins: the first child's top margin and the last child's bottom margin are not
        // added.
        int height = Container(*content_.body, left, margins.top, width, true);
        page_.height = int(margins.top) + height + int(margins.bottom);
        // Measuring comes after placing. Tables already measure themselves while they are placed,
        // and Measure skips any block that is already measured.
        Measure(*content_.body);
        page_.preferredWidth = content_.body->maxWidth + left + int(margins.right);
        // The rightmost edge of any piece plus the right margin. It exceeds clientWidth when
        // content cannot shrink to fit, such as a long word or a wide table.
        page_.extent = Extent() + int(margins.right);
    }

private:
    // ---- measuring: the least and the most width a block can use ----

    void Measure(const Block& block) {
        // A negative minWidth marks an unmeasured block. Results stay on the block, so a cell
        // measured while its columns are computed is not measured again.
        if (block.minWidth >= 0) return;
        int least = 0, most = 0;
        switch (block.kind) {
        case BlockKind::Paragraph: MeasureParagraph(block, least, most); break;
        case BlockKind::Table: MeasureTable(block, least, most); break;
        case BlockKind::Rule: break;
        default:
            for (const auto& child : block.children) {
                Measure(*child);
                least = std::max(least, child->minWidth);
                most = std::max(most, child->maxWidth);
            }
            least += block.indent;
            most += block.indent;
        }
        block.minWidth = least;
        // The most width is never reported below the least width.
        block.maxWidth = std::max(least, most);
    }

    // least is the widest unbreakable chunk, meaning items joined with no space between them; most
    // is the widest line when nothing wraps. For example, with items of width 20 and 30 (the
    // second with a space before) and a space width of 5, least becomes 30 and most 55. With
    // nowrap, least is the widest line.
    void MeasureParagraph(const Block& block, int& least, int& most) {
        int line = 0, chunk = 0;
        bool lineEmpty = true;
        for (const InlineItem& item : block.items) {
            if (item.kind == InlineKind::Break) {
                most = std::max(most, line);
                least = std::max(least, block.nowrap ? line : chunk);
                line = chunk = 0;
                lineEmpty = true;
                continue;
            }
            // A space counts only between items on the same line. It gives a wrap point, so the
            // current chunk ends there.
            if (item.spaceBefore && !lineEmpty) {
                least = std::max(least, chunk);
                chunk = 0;
                line += fonts_.SpaceWidth(item.font);
            }
            chunk += item.width;
            line += item.width;
            // Only anchors leave a line empty, so the first word after an anchor gets no leading
            // space.
            lineEmpty = lineEmpty && item.kind == InlineKind::Anchor;
        }
        most = std::max(most, line);
        least = std::max(least, block.nowrap ? most : chunk);
    }

    // Cell padding, plus 1 pixel for the cell's frame line when the table has a border.
    static int CellEdge(const Block& table) { return table.cellPadding + (table.border ? 1 : 0); }

    // Cells take columns from left to right by colspan. The column count is the largest colspan
    // sum of any row; a shorter row just leaves its last columns empty.
    std::vector<std::vector<GridCell>> Grid(const Block& table, int& columns) {
        std::vector<std::vector<GridCell>> rows;
        columns = 0;
        for (const auto& row : table.children) {
            rows.emplace_back();
            int column = 0;
            for (const auto& cell : row->children) {
                rows.back().push_back({cell.get(), column});
                column += cell->colspan;
            }
            columns = std::max(columns, column);
        }
        return rows;
    }

    std::vector<Column> Columns(const Block& table, const std::vector<std::vector<GridCell>>& rows, int count) {
        std::vector<Column> columns(count);
        int edge = 2 * CellEdge(table);
        for (int pass = 0; pass < 2; ++pass) {  // single cells first, then the ones spanning columns
            for (const auto& row : rows) {
                for (const GridCell& grid : row) {
                    const Block& cell = *grid.cell;
                    if ((cell.colspan > 1) != (pass == 1)) continue;
                    Measure(cell);
                    int least = cell.minWidth + edge, most = cell.maxWidth + edge;
                    // A pixel cell width raises the most width, but never below the least; a
                    // percent width leaves both measures as they are.
                    if (cell.width.set && !cell.width.percent) most = std::max(least, cell.width.value);
                    if (pass == 0) {
                        Column& column = columns[grid.column];
                        column.min = std::max(column.min, least);
                        column.max = std::max(column.max, most);
                        if (cell.width.set && cell.width.percent) column.percent = std::max(column.percent, cell.width.value);
                        if (cell.width.set && !cell.width.percent) column.fixed = std::max(column.fixed, cell.width.value);
                    } else {
                        Spread(columns, grid.column, cell.colspan, least, &Column::min, table.cellSpacing);
                        Spread(columns, grid.column, cell.colspan, most, &Column::max, table.cellSpacing);
                    }
                }
            }
        }
        for (Column& column : columns) column.max = std::max(column.max, column.min);
        return columns;
    }

    // A cell that spans columns widens them evenly when they are too narrow for it.
    static void Spread(std::vector<Column>& columns, int first, int span, int needed, int Column::*field, int spacing) {
        int last = std::min<int>(first + span, static_cast<int>(columns.size()));
        int have = spacing * (last - first - 1);
        for (int i = first; i < last; ++i) have += columns[i].*field;
        if (needed <= have || last <= first) return;
        int extra = needed - have, count = last - first;
        for (int i = first; i < last; ++i) columns[i].*field += extra / count + (i - first < extra % count ? 1 : 0);
    }

    static int TableExtras(const Block& table, int columns) {
        // One spacing before each column and one after the last, plus the border on both sides.
        // For example, 3 columns with spacing 2 and border 1 give 2 * 4 + 2 = 10.
        return table.cellSpacing * (columns + 1) + 2 * table.border;
    }

    void MeasureTable(const Block& table, int& least, int& most) {
        int count = 0;
        auto rows = Grid(table, count);
        std::vector<Column> columns = Columns(table, rows, count);
        int extras = TableExtras(table, count);
        least = extras, most = extras;
        for (const Column& column : columns) {
            least += column.min;
            most += column.max;
        }
        // A pixel table width pins both measures, but never below what the columns need.
        if (table.width.set && !table.width.percent) least = most = std::max(least, table.width.value);
    }

    // ---- placing ----

    Marks Mark() const {
        return {page_.fills.size(), page_.frames.size(), page_.images.size(), page_.texts.size(), placedAnchors_.size()};
    }

    // Moves every piece added since the mark. Anchors placed since then move too, through
    // placedAnchors_.
    void ShiftSince(const Marks& mark, int dy) {
        if (!dy) return;
        for (size_t i = mark.fills; i < page_.fills.size(); ++i) OffsetRect(&page_.fills[i].rect, 0, dy);
        for (size_t i = mark.frames; i < page_.frames.size(); ++i) OffsetRect(&page_.frames[i].rect, 0, dy);
        for (size_t i = mark.images; i < page_.images.size(); ++i) OffsetRect(&page_.images[i].rect, 0, dy);
        for (size_t i = mark.texts; i < page_.texts.size(); ++i) page_.texts[i].y += dy;
        for (size_t i = mark.anchors; i < placedAnchors_.size(); ++i) page_.anchorY[placedAnchors_[i]] += dy;
    }

    int Container(const Block& block, int x, int y, int width, bool trimMargins) {
        int cursor = y, previousMargin = 0;
        bool first = true;
        for (const auto& child : block.children) {
            // Adjacent margins collapse to the larger one: a bottom margin of 10 followed by a top
            // margin of 6 leaves a 10-pixel gap.
            cursor += first ? (trimMargins ? 0 : child->marginTop) : std::max(previousMargin, child->marginTop);
            cursor += Place(*child, x, cursor, width);
            previousMargin = child->marginBottom;
            first = false;
        }
        if (!trimMargins) cursor += previousMargin;
        return cursor - y;
    }

    int Place(const Block& block, int x, int y, int width) {
        switch (block.kind) {
        case BlockKind::Paragraph: return Paragraph(block, x, y, width);
        case BlockKind::Table: return Table(block, x, y, width);
        case BlockKind::ListItem: return ListItem(block, x, y, width);
        case BlockKind::Rule:
            // A rule is a 2-pixel-tall frame with a line width of 1 across the full width.
            page_.frames.push_back({{x, y, x + width, y + 2}, 1, false});
            return 2;
        // Other blocks are indented containers; the width never drops below 1.
        default: return Container(block, x + block.indent, y, std::max(1, width - block.indent), false);
        }
    }

    int ListItem(const Block& item, int x, int y, int width) {
        // firstBaseline_ is cleared so the marker can align with the first line of this item's
        // content. The outer value is restored only if it was set, so when an outer item has no
        // line yet, its marker aligns with a nested item's first baseline.
        int outerFirstBaseline = firstBaseline_;
        firstBaseline_ = -1;
        int height = Container(item, x, y, width, true);
        int ascent = fonts_.Ascent(item.markerFont);
        // When the content has no line with height, the marker's top sits at the item's top.
        int baseline = firstBaseline_ >= 0 ? firstBaseline_ : y + ascent;
        if (outerFirstBaseline >= 0) firstBaseline_ = outerFirstBaseline;
        // The marker sits left of x, with its right edge kMarkerGap pixels from the content. It
        // carries no link.
        page_.texts.push_back({x - kMarkerGap - item.markerWidth, baseline - ascent, item.markerWidth,
                               ascent + fonts_.Descent(item.markerFont), item.markerFont, item.markerColour,
                               item.markerStart, item.markerLength, -1});
        return std::max(height, ascent + fonts_.Descent(item.markerFont));
    }

    // Greedy line filling, one chunk at a time, where a chunk is a run of items with no space
    // between them. A line always takes its first chunk, so a chunk wider than the line overflows
    // instead of looping. Nowrap lines break only at Break items.
    int Paragraph(const Block& block, int x, int y, int width) {
        const std::vector<InlineItem>& items = block.items;
        size_t count = items.size(), i = 0;
        int cursor = y;
        while (i < count) {
            size_t lineStart = i;
            int lineWidth = 0;
            while (i < count) {
                const InlineItem& item = items[i];
                if (item.kind == InlineKind::Break) {
                    ++i;
                    break;
                }
                size_t chunkEnd = i + 1;
                int chunkWidth = item.width;
                while (chunkEnd < count && items[chunkEnd].kind != InlineKind::Break && !items[chunkEnd].spaceBefore)
                    chunkWidth += items[chunkEnd++].width;
                int space = i > lineStart && item.spaceBefore ? fonts_.SpaceWidth(item.font) : 0;
                // The chunk goes to the next line only if adding it, with its leading space, would
                // exceed the width.
                if (i > lineStart && !block.nowrap && lineWidth + space + chunkWidth > width) break;
                lineWidth += space + chunkWidth;
                i = chunkEnd;
            }
            cursor += Line(block, lineStart, i, lineWidth, x, cursor, width);
        }
        return cursor - y;
    }

    // Places items [first, last) as one line; returns its height.
    int Line(const Block& block, size_t first, size_t last, int lineWidth, int x, int y, int width) {
        // The line height is the largest ascent plus the largest descent, so every item shares one
        // baseline.
        int ascent = 0, descent = 0;
        for (size_t i = first; i < last; ++i) {
            ascent = std::max(ascent, block.items[i].ascent);
            descent = std::max(descent, block.items[i].descent);
        }
        int baseline = y + ascent;
        // Every line gets a new id, so AddText never merges words from different lines.
        ++lineId_;
        if (ascent + descent > 0 && firstBaseline_ < 0) firstBaseline_ = baseline;
        int free = std::max(0, width - lineWidth);
        // Free space sets the alignment offset. For example, with width 300 and a line of 200, a
        // centred line starts 50 pixels in.
        int cursor = x + (block.align == Align::Center ? free / 2 : block.align == Align::Right ? free : 0);
        bool lineStart = true;
        for (size_t i = first; i < last; ++i) {
            const InlineItem& item = block.items[i];
            if (item.spaceBefore && !lineStart) cursor += fonts_.SpaceWidth(item.font);
            switch (item.kind) {
            case InlineKind::Word: AddText(item, cursor, baseline, !lineStart && item.spaceBefore); break;
            case InlineKind::Image:
                page_.images.push_back({{cursor, baseline - item.ascent, cursor + item.width, baseline}, item.image, item.link});
                break;
            case InlineKind::Anchor:
                // An anchor records the top of its line, not the baseline.
                page_.anchorY[item.anchor] = y;
                placedAnchors_.push_back(item.anchor);
                break;
            case InlineKind::Break: break;
            }
            cursor += item.width;
            lineStart = lineStart && item.kind == InlineKind::Anchor;
        }
        return ascent + descent;
    }

    // Words of one style that follow each other on a line become one piece.
    void AddText(const InlineItem& item, int x, int baseline, bool afterSpace) {
        int top = baseline - fonts_.Ascent(item.font);
        if (!page_.texts.empty() && lastWordLine_ == lineId_) {
            TextPiece& last = page_.texts.back();
            if (last.font == item.font && last.colour == item.colour && last.link == item.link && last.y == top &&
                last.length + item.textLength <= kLongestPiece &&
                last.start + last.length + (afterSpace ? 1 : 0) == item.textStart) {
                last.length = item.textStart + item.textLength - last.start;
                last.width = x + item.width - last.x;
                return;
            }
        }
        page_.texts.push_back({x, top, item.width, item.ascent + item.descent, item.font, item.colour, item.textStart,
                               item.textLength, item.link});
        lastWordLine_ = lineId_;
    }

    // Every column starts at its minimum. The rest of inner first goes to percent columns up to
    // their share of inner, then to pixel-width columns up to that width, each in column order
    // until it runs out. When inner is below the minimums, remaining is negative and the columns
    // stay at their minimums.
    std::vector<int> ColumnWidths(const Block& table, const std::vector<Column>& columns, int inner) {
        std::vector<int> widths(columns.size());
        int remaining = inner;
        for (size_t i = 0; i < columns.size(); ++i) remaining -= widths[i] = columns[i].min;
        // Percent columns, then fixed ones, then automatic ones toward what they want.
        auto grow = [&](auto wants) {
            for (size_t i = 0; i < columns.size() && remaining > 0; ++i) {
                int want = wants(columns[i]);
                if (want > widths[i]) {
                    int add = std::min(remaining, want - widths[i]);
                    widths[i] += add;
                    remaining -= add;
                }
            }
        };
        grow([&](const Column& c) { return c.percent ? inner * c.percent / 100 : 0; });
        grow([&](const Column& c) { return !c.percent && c.fixed ? c.fixed : 0; });
        std::vector<size_t> automatic;
        for (size_t i = 0; i < columns.size(); ++i)
            if (!columns[i].percent && !columns[i].fixed) automatic.push_back(i);
        int wanted = 0;
        for (size_t i : automatic) wanted += columns[i].max - widths[i];
        if (wanted > 0 && remaining > 0) {
            int give = std::min(remaining, wanted), given = 0;
            for (size_t i : automatic) {
                // Automatic columns get a share in proportion to how far each lacks its maximum.
                // For example, if 60 is given and the columns lack 30 and 90, they get 15 and 45.
                // The 64-bit product keeps large values from overflowing, and pixels lost to
                // rounding stay in remaining.
                int add = static_cast<int>(static_cast<long long>(give) * (columns[i].max - widths[i]) / wanted);
                widths[i] += add;
                given += add;
            }
            remaining -= given;
        }
        // What is left widens the automatic columns, or all of them when there are none.
        if (remaining > 0 && !columns.empty()) {
            if (automatic.empty())
                for (size_t i = 0; i < columns.size(); ++i) automatic.push_back(i);
            long long total = 0;
            for (size_t i : automatic) total += widths[i];
            int given = 0;
            for (size_t i : automatic) {
                // Leftover width is shared in proportion to current widths, or evenly when every
                // width is zero.
                int add = total > 0 ? static_cast<int>(remaining * widths[i] / total) : remaining / int(automatic.size());
                widths[i] += add;
                given += add;
            }
            // Rounding leftovers go to the last chosen column, so the widths add up exactly to
            // inner.
            widths[automatic.back()] += remaining - given;
        }
        return widths;
    }

    int Table(const Block& table, int x, int y, int available) {
        int count = 0;
        auto rows = Grid(table, count);
        std::vector<Column> columns = Columns(table, rows, count);
        Measure(table);
        // A set width is resolved against the available width; otherwise the table takes its most
        // width, capped by what is available. It never drops below its least width, so it can
        // overflow.
        int target = table.width.set ? table.width.Resolve(available) : std::min(available, table.maxWidth);
        target = std::max(target, table.minWidth);
        int extras = TableExtras(table, count);
        std::vector<int> widths = ColumnWidths(table, columns, target - extras);
        int left = x + (table.align == Align::Center ? std::max(0, (available - target) / 2)
                        : table.align == Align::Right ? std::max(0, available - target) : 0);
        size_t tableFill = page_.fills.size();
        // The table fill is added before any cell fill and gets its rectangle once the height is
        // known.
        if (table.background != kNoColour) page_.fills.push_back({{}, table.background, kNoColour});

        // columnX[i] is the left edge of column i. The last entry lies one spacing past the final
        // column, which is why Row subtracts the spacing from right edges.
        std::vector<int> columnX(count + 1);
        columnX[0] = left + table.border + table.cellSpacing;
        for (int i = 0; i < count; ++i) columnX[i + 1] = columnX[i] + widths[i] + table.cellSpacing;
        int rowY = y + table.border + table.cellSpacing;
        // Each row adds its height plus one spacing, so the spacing also appears above the first
        // row and below the last.
        for (const auto& row : rows) rowY += Row(table, row, columnX, rowY) + table.cellSpacing;
        int height = rowY - y + table.border;
        RECT box = {left, y, left + target, y + height};
        if (table.background != kNoColour) page_.fills[tableFill].rect = box;
        if (table.border) page_.frames.push_back({box, table.border, true});
        return height;
    }

    // Places each cell at the row top and records marks. Once the tallest cell is known, it moves
    // each cell's pieces for vertical alignment, stretches every box to the full row height, and
    // adds fills and frames.
    int Row(const Block& table, const std::vector<GridCell>& row, const std::vector<int>& columnX, int y) {
        struct Placed {
            const Block* cell;
            Marks mark;
            long fill;
            RECT box;
            int height;
        };
        std::vector<Placed> placed;
        int edge = CellEdge(table), rowHeight = 0;
        for (const GridCell& grid : row) {
            const Block& cell = *grid.cell;
            // A colspan reaching past the grid is clipped to the last column.
            int lastColumn = std::min<int>(grid.column + cell.colspan, static_cast<int>(columnX.size()) - 1);
            // The box runs to the start of the column after the span, minus one spacing, so
            // spacings between spanned columns belong to the cell.
            RECT box = {columnX[grid.column], y, columnX[lastColumn] - table.cellSpacing, y};
            long fill = -1;
            if (cell.background != kNoColour) {
                fill = static_cast<long>(page_.fills.size());
                page_.fills.push_back({{}, cell.background, cell.gradientRight});
            }
            Marks mark = Mark();
            int contentWidth = std::max(1, int(box.right - box.left) - 2 * edge);
            int height = Container(cell, box.left + edge, y + edge, contentWidth, true) + 2 * edge;
            rowHeight = std::max(rowHeight, height);
            placed.push_back({&cell, mark, fill, box, height});
        }
        for (Placed& p : placed) {
            int free = rowHeight - p.height;
            // Middle alignment takes half the free height. For example, with a row of 50 and a
            // cell of 30, the cell moves down 10.
            ShiftSince(p.mark, p.cell->valign == VAlign::Middle ? free / 2 : p.cell->valign == VAlign::Bottom ? free : 0);
            p.box.bottom = y + rowHeight;
            if (p.fill >= 0) page_.fills[p.fill].rect = p.box;
            if (table.border) page_.frames.push_back({p.box, 1, false});
        }
        return rowHeight;
    }

    int Extent() const {
        LONG right = 0;
        for (const FillPiece& fill : page_.fills) right = std::max(right, fill.rect.right);
        for (const FramePiece& frame : page_.frames) right = std::max(right, frame.rect.right);
        for (const ImagePiece& image : page_.images) right = std::max(right, image.rect.right);
        for (const TextPiece& text : page_.texts) right = std::max<LONG>(right, text.x + text.width);
        return right;
    }

    const Content& content_;
    FontCache& fonts_;
    Page& page_;
    // -1 until a line with height is placed inside the list item being laid out.
    int firstBaseline_ = -1;
    int lineId_ = 0;
    int lastWordLine_ = -1;  // the line of the last text piece
    // Anchor indices in the order they were placed, so ShiftSince can move the ones placed after a
    // mark.
    std::vector<int> placedAnchors_;
};
}  // namespace

// Fills page completely: any earlier contents of page are replaced.
void LayOutPage(const Content& content, FontCache& fonts, int clientWidth, const RECT& margins, Page& page) {
    Layout(content, fonts, page).Run(clientWidth, margins);
}
