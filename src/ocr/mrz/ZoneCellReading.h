#pragma once

#include "ocr/mrz/CellReader.h"
#include "ocr/mrz/TemplateFitting.h"
#include "ocr/mrz/ZoneAssembly.h"
#include "ocr/mrz/ZoneCorrector.h"

#include <optional>
#include <vector>

struct Pix;

namespace vardelto::mrz {

using LinePlaces = std::vector<CellPlace>;

// Where the characters of the zone's lines stand.
std::vector<LinePlaces> cellPlaces(const ZoneGeometry& zone);

// How one face's templates fit the zone's print, measured on a sample of its inked cells.
// Nothing when the face is missing.
std::optional<TemplateFit> fitZone(Pix* grey, const std::vector<LinePlaces>& places,
                                   int face = kOcrbFace);

// The monospaced face other than OCR-B whose templates fit the zone's print best, when it fits
// better than `ocrb` does: a zone printed in a face of its own. Nothing when none does.
std::optional<TemplateFit> betterFittingFace(Pix* grey, const std::vector<LinePlaces>& places,
                                             const TemplateFit& ocrb);

// Reads every cell of the zone's lines against the templates of the fit.
std::vector<LineCandidates> readZoneCells(Pix* grey, const std::vector<LinePlaces>& places,
                                          const TemplateFit& fit);

} // namespace vardelto::mrz
