#pragma once

#include "recognition/ocr/mrz/OcrbGlyphs.h"
#include "recognition/ocr/mrz/ZoneCorrector.h"

#include <QPointF>
#include <QRect>

struct Pix;

namespace vardelto::mrz {

// Where a cell's character stands on the page: its ink, or where the grid puts it when the
// cell shows none (then `box` is the expected place and `inked` false).
struct CellPlace {
    QPointF centre;
    QRect box;
    bool inked = false;
};

// Reads one cell of a zone line: the grey page around the cell's centre is correlated with
// every template, the template's ink centred there; the likeliest characters are also tried a
// pixel away each way and keep their best correlation. All characters, best first.
CellCandidates readCell(Pix* grey, const CellPlace& cell, const GlyphTemplates& templates);

} // namespace vardelto::mrz
