#pragma once

#include "ocr/TextAngle.h"

#include <QRect>
#include <vector>

struct Pix;

namespace vardelto {

// What a quick look at the ink of a page tells before any recognition: how tall its characters
// are (to bring small pictures up to a size the recogniser reads well), whether its text lines
// run across the image or along it (a page turned a quarter) and at what angle they run.
struct PageGeometry {
    double glyphHeight = 0; // median height of character-sized marks, pixels; 0 when none
    int glyphCount = 0;
    bool linesAreVertical = false;
    std::vector<QRect> glyphs; // the character-sized marks
    TextAngle angle;
};

PageGeometry measurePageGeometry(Pix* grey);

// Whether the page holds print: dark marks on lighter paper, the darkest fiftieth of it well
// below its middle grey. A blank sheet or a wall has only grain to measure.
bool holdsPrint(Pix* grey);

} // namespace vardelto
