#include "ocr/mrz/ZoneInterpretation.h"

#include <algorithm>

namespace vardelto::mrz {

namespace {

constexpr int kPrefixLength = 5;
constexpr int kMostLines = 3;
constexpr double kUncheckedFactor = 0.5;
constexpr double kLeastUncheckedConfidence = 0.8;
constexpr int kTestedForEvidence = 2;

// The first characters of a line read as the letters they must be.
QString lettersAtStart(const LineCandidates& line) {
    QString start;
    for (int i = 0; i < kPrefixLength && i < int(line.size()); ++i) {
        const auto letter = std::find_if(line[i].begin(), line[i].end(), [](const Candidate& c) {
            return allowedIn(FieldType::Letters, c.character);
        });
        start += letter == line[i].end() ? QChar(u'<') : letter->character;
    }
    return start;
}

int balance(const ChosenZone& zone) {
    return zone.checksPassed - zone.checksFailed;
}

// Lines no check digit covers (a name line found alone) are taken only when they match the
// font well and hold the filler, as every name line does, and then with half their confidence.
bool vouchForUnchecked(InterpretedZone& zone) {
    for (ChosenLine& line : zone.chosen.lines) {
        if (line.text.isEmpty())
            continue;
        if (!line.text.contains(u'<') || line.confidence < kLeastUncheckedConfidence)
            return false;
        line.confidence *= kUncheckedFactor;
    }
    return true;
}

} // namespace

std::optional<InterpretedZone> interpretZone(int lineLength,
                                             const std::vector<LineCandidates>& foundLines,
                                             const std::vector<int>& rows) {
    if (foundLines.empty() || foundLines.size() != rows.size())
        return std::nullopt;
    std::optional<InterpretedZone> best;
    const int lastRow = rows.back();
    for (int offset = 0; offset < kMostLines; ++offset) {
        const bool firstLineFound = offset == 0;
        const QString start = firstLineFound ? lettersAtStart(foundLines.front()) : QString();
        for (const ZoneFormat* format : formatsForLength(lineLength, start)) {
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
            if (!best || balance(candidate.chosen) > balance(best->chosen))
                best = std::move(candidate);
        }
    }
    // Text that merely looks like a zone passes a check digit by chance one time in ten: a
    // zone has checks that hold as read, and more that hold than fail.
    if (!best || best->chosen.checksFailed > best->chosen.checksPassed)
        return std::nullopt;
    const int tested = best->chosen.checksPassed + best->chosen.checksFailed;
    if (tested >= kTestedForEvidence && best->chosen.checksPassedAsRead == 0)
        return std::nullopt;
    if (tested == 0 && !vouchForUnchecked(*best))
        return std::nullopt;
    return best;
}

} // namespace vardelto::mrz
