#pragma once

#include "ocr/mrz/ZoneCorrector.h"
#include "ocr/mrz/ZoneFormats.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace vardelto::mrz {

struct InterpretedZone {
    const ZoneFormat* format = nullptr;
    std::vector<int> lineOfRow; // for each found line, its line in the format (0-based)
    ChosenZone chosen;          // every line of the format; missing ones empty
};

// Decides the format of the found lines (by their length, and the French card by its first
// line) and, when lines are missing, which lines were found: the reading whose check digits
// hold best. `rows` are the found lines' rows counted from the first found line. Nothing when
// more check digits fail than hold, or none holds as read (that is no zone, or none worth
// reading), unless every line of the format was found and read beyond doubt: then the zone is
// what the document prints, and its failing checks mark the lines they cover. When none can be
// tested (a name line found alone), every line must match the font well and hold the filler,
// and keeps half its confidence.
// `readAgain`, when given, reads a found line (by its index among them) with another reader, one
// character a cell (a blank where it saw none); it is asked only for the lines of the chosen
// reading that hold a cell in doubt between two letters, and what it decides is kept unless the
// check digits then hold worse.
using LineReader = std::function<QString(size_t foundLine)>;
std::optional<InterpretedZone> interpretZone(int lineLength,
                                             const std::vector<LineCandidates>& foundLines,
                                             const std::vector<int>& rows,
                                             const LineReader& readAgain = {});

} // namespace vardelto::mrz
