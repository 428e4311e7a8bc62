/*
 * Searches plain page text for consecutive lines that together form a whole zone. Each remaining
 * line is tried as a first line, with the formats given for its length and text. A candidate's
 * characters are first fitted to the field type of their position, and only then are its check
 * digits judged. The first candidate that passes is returned, otherwise an empty zone.
 */
#include "recognition/zone/ZoneInPageText.h"

#include "ocr/mrz/ZoneFormats.h"
#include "recognition/zone/ZoneChecks.h"
#include "recognition/zone/ZoneText.h"

#include <QStringList>
#include <algorithm>
#include <utility>

namespace vardelto {

namespace {

using mrz::FieldType;

// Letters and digits the engine confuses in the zone's font; a digit read in a letter field
// becomes the first letter listed for it.
constexpr std::pair<char16_t, char16_t> kLookAlikes[] = {
    {u'O', u'0'}, {u'Q', u'0'}, {u'D', u'0'}, {u'I', u'1'}, {u'L', u'1'},
    {u'Z', u'2'}, {u'S', u'5'}, {u'G', u'6'}, {u'B', u'8'},
};

// A character with no look-alike is returned unchanged, so an "A" in a digit field stays an "A".
QChar asDigit(QChar c) {
    for (const auto& [letter, digit] : kLookAlikes) {
        if (c == letter)
            return QChar(digit);
    }
    return c;
}

QChar asLetter(QChar c) {
    for (const auto& [letter, digit] : kLookAlikes) {
        if (c == digit)
            return QChar(letter);
    }
    return c;
}

QChar inType(QChar c, FieldType type) {
    switch (type) {
    case FieldType::Digits:
        return asDigit(c);
    case FieldType::CheckDigit:
        return c == QLatin1Char('<') ? c : asDigit(c);
    case FieldType::Letters:
    case FieldType::State:
        return asLetter(c);
    // Both letters and digits can be right in an alphanumeric field, so nothing is swapped there.
    case FieldType::Alphanumeric:
    case FieldType::Sex:
        return c;
    }
    return c;
}

// Every line must already have the format's full length, because positions are indexed without a
// check; the caller tests this first. The lines are taken by value, so the raw run stays as it
// was.
QStringList typedLines(const mrz::ZoneFormat& format, QStringList lines) {
    for (int line = 1; line <= format.lineCount; ++line) {
        QString& text = lines[line - 1];
        for (int position = 1; position <= format.lineLength; ++position)
            text[position - 1] = inType(text[position - 1], format.spanAt(line, position).type);
    }
    return lines;
}

// Fillers pass every check; a zone of real data has at least its number's and its birth
// date's check digits.
bool holdsData(const mrz::ZoneFormat& format, const QStringList& lines) {
    // A check position still holding a filler is not counted, so a block of fillers alone scores 0
    // and is refused.
    int digits = 0;
    for (const mrz::FieldSpan& span : format.spans) {
        if (span.type == FieldType::CheckDigit && lines[span.line - 1][span.first - 1].isDigit())
            ++digits;
    }
    return digits >= 2;
}

} // namespace

FoundZone zoneInPageText(const QString& plainText) {
    QStringList lines;
    for (const QString& line : plainText.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString text = inZoneAlphabet(QString(line).remove(QLatin1Char(' ')));
        if (!text.isEmpty())
            lines << text;
    }
    for (qsizetype first = 0; first < lines.size(); ++first) {
        const QString& start = lines[first];
        for (const mrz::ZoneFormat* format : mrz::formatsForLength(int(start.size()), start)) {
            // Without this, mid() would return a shorter run near the end of the text, and
            // typedLines would index past it.
            if (first + format->lineCount > lines.size())
                continue;
            const QStringList run = lines.mid(first, format->lineCount);
            const bool whole = std::all_of(run.begin(), run.end(), [&](const QString& line) {
                return line.size() == format->lineLength;
            });
            if (!whole)
                continue;
            FoundZone zone{QString(format->name), typedLines(*format, run)};
            // The checks run on the typed lines, so an "O" read for a "0" in a date no longer
            // spoils its check digit.
            if (!holdsData(*format, zone.lines) || !failedZoneChecks(zone).empty())
                continue;
            for (int line = 1; line <= format->lineCount; ++line)
                zone.linesFromWords << line;
            return zone;
        }
    }
    return {};
}

} // namespace vardelto
