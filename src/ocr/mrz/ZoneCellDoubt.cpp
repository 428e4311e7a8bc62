#include "ocr/mrz/ZoneCellDoubt.h"

#include <algorithm>

namespace vardelto::mrz {

namespace {

// Clean print matches its glyph at 0.85 and more, a real card's worn or oddly printed letter at
// 0.6 and more; ink that is no character at 0.3–0.5.
constexpr double kLeastSureMatch = 0.55;
// A cell without a mark of its own had its character merged with something else: a pen's
// stroke, a tint's edge, a neighbour. The stroke's ink makes another glyph of it (O and a
// stroke read as Q, C as G, B as G) at 0.7 or so; a character merely touching a neighbour
// still matches as clean print does.
constexpr double kLeastSureMatchUninked = 0.85;

// How well the cell matches the character chosen for it.
double matchOf(const CellCandidates& cell, QChar chosen) {
    const auto found = std::find_if(cell.begin(), cell.end(),
                                    [chosen](const Candidate& c) { return c.character == chosen; });
    return found == cell.end() ? 0.0 : found->score;
}

} // namespace

QList<int> unsureCharacters(const std::vector<CellPlace>& places, const LineCandidates& cells,
                            const ChosenLine& chosen) {
    QList<int> unsure;
    const size_t length = size_t(chosen.text.size());
    if (cells.size() != length || places.size() != length || chosen.vouched.size() != length)
        return unsure;
    for (size_t i = 0; i < length; ++i) {
        const double least = places[i].inked ? kLeastSureMatch : kLeastSureMatchUninked;
        if (!chosen.vouched[i] && matchOf(cells[i], chosen.text[int(i)]) < least)
            unsure.append(int(i) + 1);
    }
    return unsure;
}

} // namespace vardelto::mrz
