#pragma once

#include "recognition/ocr/mrz/CellReader.h"

#include <optional>
#include <vector>

struct Pix;

namespace vardelto::mrz {

// The template shape that fits a zone's print: the font size and blur under which a sample of
// its cells correlates best with the templates, searched near the size their ink tells. Pages
// of one resolution land on the same shapes, so their templates are rendered once. Nothing
// when the font is missing or the sample is empty.
std::optional<TemplateShape> fitTemplateShape(Pix* grey, const std::vector<CellPlace>& sample,
                                              double pitch);

} // namespace vardelto::mrz
