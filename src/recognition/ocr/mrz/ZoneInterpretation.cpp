/*
 * Decides which zone format the found lines belong to and which of its lines they are. Each shift
 * of the rows is tried with each format that fits, characters are chosen for that layout, and the
 * layout with the best balance of passed over failed checks wins.
 */
#include "recognition/ocr/mrz/ZoneInterpretation.h"

#include <algorithm>

namespace vardelto::mrz {

namespace {

constexpr int kPrefixLength = 5;
constexpr int kLeastFailuresForNoZone = 2;

// The first characters of a line read as the letters they must be.
QString lettersAtStart(const LineCandidates& line) {
    QString start;
    for (int i = 0; i < kPrefixLength && i < int(line.size()); ++i) {
        const auto letter = std::find_if(line[i].begin(), line[i].end(), [](const Candidate& c) {
            return allowedIn(FieldType::Letters, c.character);
        });
        // Candidates come best first, so a leading 0 followed by O gives O; a cell without any
        // letter gives the filler.
        start += letter == line[i].end() ? QChar(u'<') : letter->character;
    }
    return start;
}

int balance(const ChosenZone& zone) {
    return zone.checksPassed - zone.checksFailed;
}

} // namespace

std::optional<InterpretedZone> interpretZone(int lineLength,
                                             const std::vector<LineCandidates>& foundLines,
                                             const std::vector<int>& rows) {
    if (foundLines.empty() || foundLines.size() != rows.size())
        return std::nullopt;
    std::optional<InterpretedZone> best;
    const int lastRow = rows.back();
    // The offset is the number of zone lines assumed missing above the found ones. Only without a
    // shift can the first found line supply the starting letters.
    for (int offset = 0; offset < 3; ++offset) {
        const bool firstLineFound = offset == 0;
        const QString start = firstLineFound ? lettersAtStart(foundLines.front()) : QString();
        for (const ZoneFormat* format : formatsForLength(lineLength, start)) {
            // Relies on the last row being the largest. Rows 0 and 1 fit a three-line format at
            // offsets 0 and 1, not at 2.
            if (lastRow + offset >= format->lineCount)
                continue;
            std::vector<LineCandidates> lines(format->lineCount);
            InterpretedZone candidate;
            candidate.format = format;
            for (size_t i = 0; i < foundLines.size(); ++i) {
                lines[rows[i] + offset] = foundLines[i];
                candidate.lineOfRow.push_back(rows[i] + offset);
            }
            candidate.chosen = chooseCharacters(*format, lines);
            // On a tie the earlier layout stays, so smaller offsets win.
            if (!best || balance(candidate.chosen) > balance(best->chosen))
                best = std::move(candidate);
        }
    }
    if (!best ||
        (best->chosen.checksPassed == 0 && best->chosen.checksFailed >= kLeastFailuresForNoZone))
        return std::nullopt;
    return best;
}

} // namespace vardelto::mrz
