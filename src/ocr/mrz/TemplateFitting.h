#pragma once

#include "ocr/mrz/CellReader.h"

#include <optional>
#include <vector>

struct Pix;

namespace vardelto::mrz {

// How a zone's print compares with the templates: page pixels per template pixel, and the
// template blur that matches the page's sharpness.
struct TemplateFit {
    double scale = 1;
    int blurStep = 0;
};

// The fit under which a sample of the zone's inked cells correlates best with the templates,
// searched near the size their ink tells. Nothing when the font is missing or the sample is
// empty.
std::optional<TemplateFit> fitTemplates(Pix* grey, const std::vector<CellPlace>& sample);

} // namespace vardelto::mrz
