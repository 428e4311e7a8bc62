/*
 * Turns machine-readable zone text into field values: it maps characters to the zone alphabet,
 * cuts slices, splits names and rewrites dates. Slices are cut by position counted from 1, so the
 * mapping replaces characters one for one and never drops any. Slicing goes through one clamping
 * helper, so a short line gives a shorter or empty text instead of an error.
 */
#include "recognition/zone/ZoneText.h"

#include "fields/TextNormalisers.h"

#include <algorithm>

namespace vardelto {

namespace {

const QChar kFiller = QLatin1Char('<');

// Pascal's Copy: a start before the text counts as its first character, a count past its end
// stops at the end.
QString copy(const QString& text, int start, int count) {
    // Moving the start does not shorten the count: "ABCDE" from 0 for 2 gives "AB", and from 4 for
    // 9 gives "DE".
    if (start < 1)
        start = 1;
    if (count <= 0 || start > text.size())
        return {};
    return text.mid(start - 1, count);
}

struct DateParts {
    QString day, month, year2;
};

// The day is counted from the end and the other parts from the start: "850312" gives day 12, month
// 03 and year 85.
DateParts dateParts(const QString& yymmdd) {
    return {copy(yymmdd, yymmdd.size() - 1, 2), copy(yymmdd, 3, 2), copy(yymmdd, 1, 2)};
}

// A Turkish letter stands for its Latin base letter, any other letter outside A–Z (Î too) for a
// filler.
QChar zoneCharacter(QChar c) {
    // The base letter is looked up first, so whatever comes back still passes through the range
    // tests and the raising of small letters.
    c = latinLetterFor(c);
    if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == kFiller)
        return c;
    if (c >= u'a' && c <= u'z')
        return QChar(c.unicode() - u'a' + u'A');
    return kFiller;
}

} // namespace

QString inZoneAlphabet(const QString& line) {
    QString result = line;
    for (QChar& c : result)
        c = zoneCharacter(c);
    return result;
}

// Words are tested as they were read, without mapping to the zone alphabet, so a single small
// letter rules a word out.
bool holdsZoneLine(const WordList& words) {
    return std::any_of(words.begin(), words.end(), [](const SWord& word) {
        QString text = word.text;
        text.remove(QLatin1Char(' '));
        const bool zoneAlphabet = std::all_of(text.begin(), text.end(), [](QChar c) {
            return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'<';
        });
        return text.size() >= 30 && zoneAlphabet && text.contains(QLatin1String("<<"));
    });
}

QString zoneSlice(const QString& text, int first, int last) {
    return copy(text, first, last - first + 1);
}

QString withoutLeadingUnderscores(const QString& text) {
    qsizetype leading = 0;
    while (leading < text.size() && text[leading] == QLatin1Char('_'))
        ++leading;
    return text.mid(leading);
}

// Fillers go first, so an underscore behind one becomes leading and is removed too: "<_AB" gives
// "AB".
QString CopyFromLine(const QString& line, int first, int last) {
    return withoutLeadingUnderscores(zoneSlice(line, first, last).remove(kFiller));
}

NameSurname GetNameSurname(const QString& text) {
    NameSurname result;
    // Fewer than two characters cannot hold a "<<", so the text becomes the name and the surname
    // stays empty.
    if (text.size() < 2) {
        result.name = text;
    } else {
        // 1-based as the zone is counted: the surname runs up to the first "<<".
        int stop = text.size();
        for (int i = 1; i <= text.size() - 1; ++i) {
            if (text[i - 1] == kFiller && text[i] == kFiller) {
                stop = i;
                break;
            }
            result.surname += text[i - 1] == kFiller ? QChar(' ') : text[i - 1];
        }
        // The name starts at the filler pair itself; those fillers become blanks and are trimmed
        // below together with the padding at the end.
        for (int i = stop; i <= text.size(); ++i)
            result.name += text[i - 1] == kFiller ? QChar(' ') : text[i - 1];
    }
    if (!result.name.isEmpty()) {
        result.name = result.name.trimmed();
        result.name.remove(kFiller);
        result.surname.remove(kFiller);
    }
    return result;
}

QString PassDTarihDuzelt(const QString& yymmdd, const ZoneDateFormat& format, const QDate& today) {
    if (yymmdd.isEmpty())
        return {};
    const DateParts parts = dateParts(yymmdd);
    bool isNumber = false;
    const int year = parts.year2.toInt(&isNumber);
    // With today in 2024, "25" gives 1925 and "24" gives 2024. A year that is not a number gets
    // "20".
    const QString century =
        isNumber && year > today.year() % 100 ? QStringLiteral("19") : QStringLiteral("20");
    const QString& sep = format.separator;
    const QString fullYear = century + parts.year2;
    // Month first wins when both order switches are on.
    if (format.monthDayYear)
        return parts.month + sep + parts.day + sep + fullYear;
    if (format.yearMonthDay)
        return fullYear + sep + parts.month + sep + parts.day;
    return parts.day + sep + parts.month + sep + fullYear;
}

// The century is fixed, so "300115" with separator "." gives "15.01.2030".
QString PassETarihDuzelt(const QString& yymmdd, const ZoneDateFormat& format) {
    if (yymmdd.isEmpty())
        return {};
    const DateParts parts = dateParts(yymmdd);
    return parts.day + format.separator + parts.month + format.separator + QStringLiteral("20") +
           parts.year2;
}

} // namespace vardelto
