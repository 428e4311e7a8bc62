#pragma once

#include "recognition/ocr/mrz/OcrbGlyphs.h"
#include "recognition/ocr/mrz/ZoneCorrector.h"

#include <QPointF>

struct Pix;

namespace vardelto::mrz {

// Reads one cell of a zone line: the grey page around `inkCentre` is correlated with every
// template, the template's ink centred there and moved up to a pixel each way, and each
// character keeps its best correlation. All characters, best first.
CellCandidates readCell(Pix* grey, QPointF inkCentre, const GlyphTemplates& templates);

} // namespace vardelto::mrz
