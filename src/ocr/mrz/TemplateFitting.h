#pragma once

#include "ocr/mrz/CellReader.h"

#include <optional>
#include <vector>

struct Pix;

namespace vardelto::mrz {

// How a zone's print compares with one face's templates: page pixels per template pixel, the
// template blur that matches the page's sharpness, and how well the sample's cells then match
// (the mean of their best correlations), which tells faces apart.
struct TemplateFit {
    int face = kOcrbFace;
    double scale = 1;
    int blurStep = 0;
    double match = 0;
};

// The fit under which a sample of the zone's inked cells correlates best with the face's
// templates, searched near the size their ink tells. Nothing when the face is missing or the
// sample is empty.
std::optional<TemplateFit> fitTemplates(Pix* grey, const std::vector<CellPlace>& sample,
                                        int face = kOcrbFace);

} // namespace vardelto::mrz
