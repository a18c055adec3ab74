// The style bits that the two check-box lists show, row by row.
#pragma once
#include <cstddef>
#include <cstdint>

namespace tessaly {

struct StyleRow {
    const char* name;
    uint32_t mask;  // the bit or bits the row shows and toggles; 0 for a row that stands for "no bits"
};

struct StyleRowTable {
    const StyleRow* rows;
    size_t count;
};

extern const StyleRowTable kStandardStyleRows;
extern const StyleRowTable kExtendedStyleRows;

// A row is ticked when any bit of its mask is set, so a two-bit row with one
// bit set shows ticked and a toggle (which inverts both bits) keeps it ticked.
inline bool IsRowTicked(uint32_t value, uint32_t mask) { return (value & mask) != 0; }
inline uint32_t ToggleRow(uint32_t value, uint32_t mask) { return value ^ mask; }

}  // namespace tessaly
