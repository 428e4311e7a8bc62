/*
 * Fills the empty lines of a partly read zone with phrases from the word list. A filled
 * neighbour's text is located among the words, and the nearest suitable phrase on the correct side
 * of it is taken. A line filled this way can serve as neighbour for another, so the passes repeat
 * until one adds nothing. If anything was filled, the format name is chosen again from the first
 * line.
 */
#include "recognition/zone/ZoneCompletion.h"

#include "ocr/mrz/ZoneFormats.h"
#include "recognition/zone/ZoneText.h"

#include <algorithm>
#include <optional>

namespace vardelto {

namespace {

QString zoneText(const SWord& word) {
    return inZoneAlphabet(QString(word.text).remove(QLatin1Char(' ')));
}

const SWord* wordHolding(const WordList& words, const QString& line) {
    for (const SWord& word : words) {
        if (zoneText(word) == line)
            return &word;
    }
    return nullptr;
}

// The phrase of the line's length nearest above (or below) the neighbour line's phrase.
std::optional<QString> lineNextTo(const WordList& words, const SWord& neighbour, bool above,
                                  qsizetype length, const QStringList& known) {
    // Phrases already in the zone are passed over, so one phrase cannot fill two lines.
    const SWord* best = nullptr;
    for (const SWord& word : words) {
        const QString text = zoneText(word);
        if (text.size() != length || !text.contains(QLatin1String("<<")) || known.contains(text))
            continue;
        // Two units of overlap are tolerated: with the neighbour's top at 100, a word ending at
        // 102 still counts as above it.
        const bool onSide = above ? word.y2 <= neighbour.y1 + 2 : word.y1 >= neighbour.y2 - 2;
        if (!onSide)
            continue;
        if (!best || (above ? word.y1 > best->y1 : word.y1 < best->y1))
            best = &word;
    }
    if (!best)
        return std::nullopt;
    return zoneText(*best);
}

} // namespace

FoundZone completedZone(FoundZone zone, const WordList& words) {
    if (!zone.found())
        return zone;
    // Empty lines add nothing here, so the longest line that was read sets the length a phrase
    // must have.
    qsizetype length = 0;
    for (const QString& line : zone.lines)
        length = std::max(length, line.size());
    bool completed = false;
    for (bool progress = true; progress;) {
        progress = false;
        for (qsizetype k = 0; k < zone.lines.size(); ++k) {
            if (!zone.lines[k].isEmpty())
                continue;
            // The line below is tried first; when the neighbour is below, the phrase must lie
            // above it.
            for (const qsizetype neighbour : {k + 1, k - 1}) {
                if (neighbour < 0 || neighbour >= zone.lines.size() ||
                    zone.lines[neighbour].isEmpty())
                    continue;
                const SWord* next = wordHolding(words, zone.lines[neighbour]);
                if (!next)
                    continue;
                if (const auto line = lineNextTo(words, *next, neighbour > k, length, zone.lines)) {
                    zone.lines[k] = *line;
                    zone.linesFromWords.append(int(k) + 1);
                    progress = completed = true;
                    break;
                }
            }
        }
    }
    if (completed && !zone.lines[0].isEmpty()) {
        const auto formats = mrz::formatsForLength(int(length), zone.lines[0]);
        for (const mrz::ZoneFormat* format : formats) {
            if (format->lineCount == zone.lines.size()) {
                zone.format = QString(format->name);
                break;
            }
        }
    }
    return zone;
}

} // namespace vardelto
