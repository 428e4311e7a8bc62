#pragma once

#include "ocr/mrz/OcrbGlyphs.h"
#include "ocr/mrz/ZoneCorrector.h"

#include <QPointF>
#include <QRect>
#include <optional>
#include <vector>

struct Pix;

namespace vardelto::mrz {

// Where a cell's character stands on the page: its ink, or where the grid puts it when the
// cell shows none (then `box` is the expected place and `inked` false).
struct CellPlace {
    QPointF centre;
    QRect box;
    bool inked = false;
    // Where the line's middle stands at the cell, for ink shorter than the line's marks: a
    // stroke lost to faint print moves the ink's middle off the character's.
    std::optional<QPointF> onLine;
};

// The ink around a cell brought to the templates' size: a template window and a pixel more on
// every side.
struct CellImage {
    std::vector<float> ink;
};

// Samples the grey page around the cell's centre; `scale` is page pixels per template pixel.
// Reductions average over the page pixels each template pixel covers.
CellImage sampleCell(Pix* grey, const CellPlace& cell, double scale);

// Correlates the cell with every template, the template's ink centred on the cell's; the
// likeliest characters are also tried a pixel away each way and keep their best correlation.
// All characters, best first.
CellCandidates correlate(const CellImage& cell, const GlyphTemplates& templates);

} // namespace vardelto::mrz
