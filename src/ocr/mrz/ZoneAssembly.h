#pragma once

#include "ocr/mrz/ZoneLineFinder.h"

#include <optional>
#include <vector>

namespace vardelto::mrz {

// The shortest zone line less a couple of cells lost at its ends: shorter lines are no zone's.
inline constexpr int kShortestZoneLine = 30 - 2;
// A line found only in part (its ends lost in a background print) still belongs to a zone whose
// other lines place it, when this much of it is found.
inline constexpr int kShortestLinePart = 17;

// The lines of one zone as the page shows them: stacked lines of one pitch and height whose
// cells start at one place. A line the page does not show (painted over, torn) is missing.
struct ZoneGeometry {
    int lineLength = 0;          // 30, 36 or 44
    int lineCount = 0;           // lines a zone of that length has
    std::vector<GridLine> lines; // found lines, top to bottom, each lineLength cells
    std::vector<int> rows;       // each found line's row, counted from the first found line
};

// Picks the zone among the fixed-pitch lines of a page: the group with the most lines that
// fits one zone size. Nothing when no group does.
std::optional<ZoneGeometry> assembleZone(const std::vector<GridLine>& lines);

} // namespace vardelto::mrz
