#pragma once

#include "ocr/mrz/ZoneCorrector.h"
#include "ocr/mrz/ZoneFormats.h"

#include <vector>

namespace vardelto::mrz {

// How surely the cells of a zone were read in its format: the weakest cell's best candidate
// that the cell's span admits, how far it stands ahead of the span's next, and how far behind
// the cell's best of any kind it lies.
struct CellCertainty {
    double weakestMatch = 0;
    double narrowestLead = 0;
    double widestTypeLoss = 0;
};

// Whether a cell's best reading is a character the type does not admit, read clearly: it matches
// its glyph well and the best character the type admits lies so far behind that taking it would
// overrule what the cell looks like.
bool readClearlyOutside(FieldType type, const CellCandidates& cell);

// Over every cell of every line of the format; nothing certain when a line is missing or not
// of the format's length.
CellCertainty cellCertainty(const ZoneFormat& format, const std::vector<LineCandidates>& lines);

// Whether every line of the format was found and each cell's character stands clear: it matches
// its glyph well, no other character its span admits comes near, and the span's type did not
// have to overrule what the cell looks like. Printed check digits may fail on such a zone; its
// characters are what the document shows.
bool readConfidently(const ZoneFormat& format, const std::vector<LineCandidates>& lines);

} // namespace vardelto::mrz
