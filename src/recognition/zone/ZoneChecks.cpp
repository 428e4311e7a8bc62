/*
 * Judges a machine-readable zone and puts the outcome on the record's fields. Lines are measured
 * against the zone's format, check digits are recomputed, and characters the reader was unsure of
 * are looked up by position. Callers first turn zone text into values (zoneName, zoneDate) and
 * write them with setZoneValue, noting the stretch each field came from; markZoneFaults then
 * compares those stretches with the failed ones. Lines and positions count from 1 throughout, and
 * a stretch includes both its ends.
 */
#include "recognition/zone/ZoneChecks.h"

#include "fields/FieldSet.h"
#include "ocr/mrz/ZoneFormats.h"

#include <algorithm>
#include <optional>

namespace vardelto {

namespace {

const QChar kFiller = QLatin1Char('<');

// Positions 6 to 14 become mid(5, 9). A last of first - 1 gives an empty text, but one lower still
// makes the length -1, which mid takes as the rest of the line.
QString slice(const QString& line, int first, int last) {
    return line.mid(first - 1, last - first + 1);
}

// True for an empty text too; zoneDate relies on this for a field that is absent or had its
// fillers removed.
bool onlyFillers(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c == kFiller; });
}

// A check digit of "<" stands for a field of fillers only.
bool checkHolds(const QString& text, QChar digit) {
    if (digit == kFiller)
        return onlyFillers(text);
    const int expected = mrz::checkDigitOf(text);
    return expected >= 0 && digit.isDigit() && digit.digitValue() == expected;
}

std::optional<ZoneStretch> longTd1Number(const mrz::ZoneFormat& format, const QString& line1) {
    if (format.name != QLatin1StringView("TD1"))
        return std::nullopt;
    return overlongTd1Number(line1);
}

bool longNumberHolds(const QString& line1, const ZoneStretch& number) {
    return checkHolds(overlongTd1NumberText(line1, number), line1[number.last - 1]);
}

} // namespace

// The number overflows when position 15, the usual check digit, is "<" and position 16 is not. Its
// tail runs to the next filler and ends with the check digit: with that filler at position 20,
// indexOf gives 19, which is the digit's position counted from 1.
std::optional<ZoneStretch> overlongTd1Number(const QString& line1) {
    if (line1.size() < 17 || line1[14] != kFiller || line1[15] == kFiller)
        return std::nullopt;
    const qsizetype filler = line1.indexOf(kFiller, 15);
    const int end = filler < 0 ? int(line1.size()) : int(filler); // 1-based: the check digit
    return ZoneStretch{1, 6, end};
}

// Leaves out the "<" at position 15 and the check digit. For a stretch ending at 19 it joins
// positions 6 to 14 with 16 to 18.
QString overlongTd1NumberText(const QString& line1, const ZoneStretch& number) {
    return slice(line1, 6, 14) + slice(line1, 16, number.last - 1);
}

// An empty result also comes back when the format is unknown or the line count is wrong, so it
// does not prove the zone good; malformedZoneLine has to be asked as well.
std::vector<ZoneStretch> failedZoneChecks(const FoundZone& zone) {
    std::vector<ZoneStretch> failed;
    const QByteArray name = zone.format.toLatin1();
    const mrz::ZoneFormat* format = mrz::zoneFormat(QLatin1StringView(name));
    if (!format || zone.lines.size() != format->lineCount)
        return failed;
    // Positions are looked up only in lines of full length, since a missing character shifts those
    // after it and may put an index past the end.
    auto complete = [&](int line) { return zone.lines[line - 1].size() == format->lineLength; };

    std::vector<ZoneStretch> checked; // every field with a check digit of its own, with the digit
    for (const mrz::FieldSpan& span : format->spans) {
        if (span.checkDigitAt == 0 || !complete(span.line))
            continue;
        const QString& line = zone.lines[span.line - 1];
        if (span.line == 1) {
            // The format's own span would take the "<" at position 15 as the check digit and fail
            // a correctly read long number.
            if (const auto number = longTd1Number(*format, line)) {
                checked.push_back(*number);
                if (!longNumberHolds(line, *number))
                    failed.push_back(*number);
                continue;
            }
        }
        checked.push_back({span.line, span.first, span.checkDigitAt});
        if (!checkHolds(slice(line, span.first, span.last), line[span.checkDigitAt - 1]))
            failed.push_back(checked.back());
    }
    // A failed field check explains a failed composite; with every field check holding, the
    // fault lies in what only the composite covers (the optional data).
    if (format->compositeLine == 0 || !failed.empty() || !complete(format->compositeLine))
        return failed;
    QString covered;
    for (const mrz::LineRange& range : format->compositeRanges) {
        if (!complete(range.line))
            return failed;
        covered += slice(zone.lines[range.line - 1], range.first, range.last);
    }
    const QChar composite = zone.lines[format->compositeLine - 1][format->compositePosition - 1];
    if (checkHolds(covered, composite))
        return failed;
    // Blames the positions without a check digit of their own, joining neighbours: if 16 to 30 of
    // a line are all unchecked, they become one stretch, not fifteen.
    for (const mrz::LineRange& range : format->compositeRanges) {
        for (int position = range.first; position <= range.last; ++position) {
            const ZoneStretch here{range.line, position, position};
            const bool ownCheck =
                std::any_of(checked.begin(), checked.end(),
                            [&](const ZoneStretch& s) { return s.overlaps(here); });
            if (ownCheck)
                continue;
            if (!failed.empty() && failed.back().line == range.line &&
                failed.back().last == position - 1)
                failed.back().last = position;
            else
                failed.push_back(here);
        }
    }
    return failed;
}

// An unknown or empty format makes every line malformed.
bool malformedZoneLine(const FoundZone& zone, int line) {
    const QByteArray name = zone.format.toLatin1();
    const mrz::ZoneFormat* format = mrz::zoneFormat(QLatin1StringView(name));
    return !format || line < 1 || line > zone.lines.size() ||
           zone.lines[line - 1].size() != format->lineLength;
}

// The "<<" belongs to both parts, so a fault in the separator marks both names. For a span from 6
// with "<<" at offset 8, the parts are 6 to 15 and 14 to the end. Without "<<" both get the whole
// span.
NameStretches nameStretches(const QString& line, const ZoneStretch& span) {
    const qsizetype split = slice(line, span.first, span.last).indexOf(QLatin1String("<<"));
    if (split < 0)
        return {span, span};
    const int at = span.first + int(split); // 1-based: the first "<" of the "<<"
    return {{span.line, span.first, at + 1}, {span.line, at, span.last}};
}

bool unsureInZone(const FoundZone& zone, const ZoneStretch& stretch) {
    if (stretch.line < 1 || stretch.line > zone.unsureCells.size())
        return false;
    const QList<int>& cells = zone.unsureCells[stretch.line - 1];
    return std::any_of(cells.begin(), cells.end(), [&](int position) {
        return position >= stretch.first && position <= stretch.last;
    });
}

void markZoneFaults(FieldSet& fields, const FoundZone& zone,
                    const std::vector<ZoneFieldSource>& sources) {
    const std::vector<ZoneStretch> failed = failedZoneChecks(zone);
    // The first fault that applies wins: in a line of the wrong length neither check digits nor
    // positions mean much. A source without a fault is left alone, so an Unreadable mark from
    // setZoneValue is not cleared here.
    for (const ZoneFieldSource& source : sources) {
        if (malformedZoneLine(zone, source.stretch.line))
            fields.setReadFault(source.field, ReadFault::MalformedLine);
        else if (std::any_of(failed.begin(), failed.end(),
                             [&](const ZoneStretch& s) { return s.overlaps(source.stretch); }))
            fields.setReadFault(source.field, ReadFault::CheckDigit);
        else if (unsureInZone(zone, source.stretch))
            fields.setReadFault(source.field, ReadFault::Doubtful);
    }
}

std::optional<QString> zoneName(const QString& text) {
    if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); }))
        return std::nullopt;
    return text;
}

bool isZoneDate(const QString& yymmdd) {
    if (yymmdd.size() != 6 ||
        !std::all_of(yymmdd.begin(), yymmdd.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return false;
    const int year = yymmdd.left(2).toInt();
    const int month = yymmdd.mid(2, 2).toInt();
    const int day = yymmdd.mid(4, 2).toInt();
    if (month < 1 || month > 12 || day < 1)
        return false;
    // February 29 is settled by the year: 240229 passes, 230229 does not. Year 00 counts as a leap
    // year.
    constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && day == 29)
        return year % 4 == 0;
    return day <= kDays[month - 1];
}

// Fillers alone mean the document states no date, which is an empty value and no fault. A partly
// filled date such as "85<<<<" is nothing, which setZoneValue marks as unreadable.
std::optional<QString> zoneDate(const QString& yymmdd,
                                const std::function<QString(const QString&)>& shown) {
    if (onlyFillers(yymmdd))
        return QString();
    if (!isZoneDate(yymmdd))
        return std::nullopt;
    return shown(yymmdd);
}

void setZoneValue(FieldSet& fields, const QString& field, const std::optional<QString>& value) {
    fields.setText(field, value.value_or(QString()));
    if (!value)
        fields.setReadFault(field, ReadFault::Unreadable);
}

} // namespace vardelto
