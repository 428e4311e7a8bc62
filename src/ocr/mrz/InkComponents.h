#pragma once

#include <QRect>
#include <vector>

struct Pix;

namespace vardelto::mrz {

// The dark marks of a page, as boxes in its pixels: what the zone finder builds lines from.
struct InkComponents {
    std::vector<QRect> boxes;
    int threshold = 0; // grey level below which a pixel counts as ink
};

enum class Lighting {
    Even,   // one threshold over the whole page (Otsu): zones are printed black on light paper
    Uneven, // the paper's own shade taken out first: photos, dark surroundings, coloured print
};

// Binarises the grey page and returns the boxes of its connected marks that could be
// characters or parts of them: neither specks nor marks taller than a tenth of the page.
InkComponents findInkComponents(Pix* grey, Lighting lighting = Lighting::Even);

// How much a page whose marks are these must be enlarged for its characters to stand tall
// enough to be found and read; 1 when they already do.
double enlargementForMarks(const std::vector<QRect>& inkBoxes);

} // namespace vardelto::mrz
