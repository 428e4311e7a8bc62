#include "ocr/mrz/ZoneConfidence.h"

#include <algorithm>

namespace vardelto::mrz {

namespace {

// Clean OCR-B matches its glyphs at 0.85 and more, a letter with a mark added (the Spanish
// card's Ñ read as N) near 0.7; ink that is no zone, read as one, at 0.3–0.6.
constexpr double kLeastMatch = 0.65;
// A cell read right mostly leads the next glyph its span admits by 0.07 or more; glyphs alike
// on some prints (E and F, I and T) come closer, and such a zone needs its checks to hold. On
// ink that is no zone, several cells of a line lie within a hundredth of a rival.
constexpr double kLeastLead = 0.05;
// A digit span where the cell looks like a letter (or the other way) was not read, but guessed.
constexpr double kMostTypeLoss = 0.05;

} // namespace

bool readClearlyOutside(FieldType type, const CellCandidates& cell) {
    if (cell.empty() || allowedIn(type, cell.front().character) || cell.front().score < kLeastMatch)
        return false;
    const auto admitted = std::find_if(cell.begin(), cell.end(), [type](const Candidate& c) {
        return allowedIn(type, c.character);
    });
    return admitted == cell.end() || cell.front().score - admitted->score > kMostTypeLoss;
}

CellCertainty cellCertainty(const ZoneFormat& format, const std::vector<LineCandidates>& lines) {
    CellCertainty certainty{1.0, 1.0, 0.0};
    if (int(lines.size()) != format.lineCount)
        return {};
    for (int l = 0; l < format.lineCount; ++l) {
        if (int(lines[l].size()) != format.lineLength)
            return {};
        for (int i = 0; i < format.lineLength; ++i) {
            const CellCandidates& cell = lines[l][i];
            const FieldType type = chosenType(format.spanAt(l + 1, i + 1), lines[l]);
            const Candidate* best = nullptr;
            const Candidate* next = nullptr;
            for (const Candidate& c : cell) {
                if (!allowedIn(type, c.character))
                    continue;
                (best ? next : best) = &c;
                if (next)
                    break;
            }
            if (!best)
                return {};
            certainty.weakestMatch = std::min(certainty.weakestMatch, best->score);
            certainty.narrowestLead =
                std::min(certainty.narrowestLead, next ? best->score - next->score : 1.0);
            certainty.widestTypeLoss =
                std::max(certainty.widestTypeLoss, cell.front().score - best->score);
        }
    }
    return certainty;
}

bool readConfidently(const ZoneFormat& format, const std::vector<LineCandidates>& lines) {
    const CellCertainty certainty = cellCertainty(format, lines);
    return certainty.weakestMatch >= kLeastMatch && certainty.narrowestLead >= kLeastLead &&
           certainty.widestTypeLoss <= kMostTypeLoss;
}

} // namespace vardelto::mrz
