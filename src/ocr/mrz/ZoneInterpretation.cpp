#include "ocr/mrz/ZoneInterpretation.h"

#include "ocr/mrz/ZoneConfidence.h"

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

// The candidates of every line of the zone's format, in the format's order; missing ones empty.
std::vector<LineCandidates> linesInFormat(const InterpretedZone& zone,
                                          const std::vector<LineCandidates>& foundLines) {
    std::vector<LineCandidates> lines(zone.format->lineCount);
    for (size_t i = 0; i < foundLines.size(); ++i)
        lines[zone.lineOfRow[i]] = foundLines[i];
    return lines;
}

// The chosen reading again, with the lines in doubt read a second time.
void decideDoubts(InterpretedZone& zone, const std::vector<LineCandidates>& foundLines,
                  const LineReader& readAgain) {
    const std::vector<LineCandidates> lines = linesInFormat(zone, foundLines);
    const std::vector<bool> doubtful = linesInDoubt(*zone.format, lines);
    std::vector<QString> second(lines.size());
    bool read = false;
    for (size_t found = 0; found < foundLines.size(); ++found) {
        const int line = zone.lineOfRow[found];
        if (doubtful[line]) {
            second[line] = readAgain(found);
            read = read || !second[line].isEmpty();
        }
    }
    if (!read)
        return;
    ChosenZone decided = chooseCharacters(*zone.format, lines, second);
    if (balance(decided) >= balance(zone.chosen))
        zone.chosen = std::move(decided);
}

} // namespace

std::optional<InterpretedZone> interpretZone(int lineLength,
                                             const std::vector<LineCandidates>& foundLines,
                                             const std::vector<int>& rows,
                                             const LineReader& readAgain) {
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
    if (!best)
        return std::nullopt;
    if (readAgain)
        decideDoubts(*best, foundLines, readAgain);
    // Text that merely looks like a zone passes a check digit by chance one time in ten: a
    // zone has checks that hold as read, and more that hold than fail. A whole zone whose every
    // cell is read beyond doubt is what the document prints, failing check digits and all.
    const int tested = best->chosen.checksPassed + best->chosen.checksFailed;
    const bool checksVouch = best->chosen.checksFailed <= best->chosen.checksPassed &&
                             (tested < kTestedForEvidence || best->chosen.checksPassedAsRead > 0);
    if (!checksVouch && !readConfidently(*best->format, linesInFormat(*best, foundLines)))
        return std::nullopt;
    if (tested == 0 && !vouchForUnchecked(*best))
        return std::nullopt;
    return best;
}

} // namespace vardelto::mrz
