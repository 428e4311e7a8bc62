#pragma once

#include "recognition/ocr/mrz/ZoneAssembly.h"
#include "recognition/ocr/mrz/ZoneCorrector.h"

#include <QPointF>
#include <QRect>
#include <optional>
#include <vector>

struct Pix;

namespace vardelto::mrz {

// Where a cell's character stands on the page: its ink, or where the grid puts it when the
// cell shows none.
struct CellPlace {
    QPointF centre;
    QRect box;
};
using LinePlaces = std::vector<CellPlace>;

std::vector<LinePlaces> cellPlaces(const ZoneGeometry& zone);

// Reads every cell of the zone's lines against OCR-B templates at the zone's own size. Nothing
// when the font is missing.
std::optional<std::vector<LineCandidates>>
readZoneCells(Pix* grey, const std::vector<LinePlaces>& places, double pitch);

} // namespace vardelto::mrz
