#pragma once

#include "ocr/mrz/CellReader.h"
#include "ocr/mrz/ZoneAssembly.h"
#include "ocr/mrz/ZoneCorrector.h"

#include <optional>
#include <vector>

struct Pix;

namespace vardelto::mrz {

using LinePlaces = std::vector<CellPlace>;

// Where the characters of the zone's lines stand.
std::vector<LinePlaces> cellPlaces(const ZoneGeometry& zone);

// Reads every cell of the zone's lines against OCR-B templates fitted to the zone's print.
// Nothing when the font is missing.
std::optional<std::vector<LineCandidates>> readZoneCells(Pix* grey,
                                                         const std::vector<LinePlaces>& places);

} // namespace vardelto::mrz
