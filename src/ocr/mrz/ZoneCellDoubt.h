#pragma once

#include "ocr/mrz/CellReader.h"
#include "ocr/mrz/ZoneCorrector.h"

#include <QList>
#include <vector>

namespace vardelto::mrz {

// The characters (1-based positions) of a chosen zone line that no holding check digit vouches
// for and whose cell matches them poorly: under 0.55, or under 0.85 where the cell shows no mark
// of its own (its character merged with a pen's stroke or a tint's edge, which turn O into Q
// and C into G at 0.7). Names, sex and state codes have no check digit, so such a misread
// would pass unseen.
QList<int> unsureCharacters(const std::vector<CellPlace>& places, const LineCandidates& cells,
                            const ChosenLine& chosen);

} // namespace vardelto::mrz
