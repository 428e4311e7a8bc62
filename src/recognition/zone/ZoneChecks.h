#pragma once

#include "fields/FoundZone.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace vardelto {

class FieldSet;

// A stretch of the zone: characters first..last (1-based, inclusive) of zone line `line`.
struct ZoneStretch {
    int line = 0;
    int first = 0;
    int last = 0;

    bool overlaps(const ZoneStretch& other) const {
        return line == other.line && first <= other.last && other.first <= last;
    }
};

// Where the reading took a field's text from.
struct ZoneFieldSource {
    QString field;
    ZoneStretch stretch;
};

// A TD1 document number longer than nine characters runs on into the optional data: position 15
// holds a filler, and the number's check digit is the last character before the next filler.
// The stretch from position 6 to that check digit, or nothing for a number of nine or fewer.
std::optional<ZoneStretch> overlongTd1Number(const QString& line1);

// The number such a stretch holds: positions 6–14 and 16 up to its check digit.
QString overlongTd1NumberText(const QString& line1, const ZoneStretch& number);

// The stretches whose ICAO 9303 check digit fails: a field with its own check digit, with the
// digit; or, when every such field holds and the composite fails, the stretches only the
// composite covers (optional data). Lines not of the format's length are not judged; a format
// without checks, or not known, gives nothing.
std::vector<ZoneStretch> failedZoneChecks(const FoundZone& zone);

// Whether zone line `line` (1-based) cannot be trusted position by position: the zone's format
// is not known, or the line is missing or not of the format's length (a character dropped or
// doubled shifts every field after it).
bool malformedZoneLine(const FoundZone& zone, int line);

// The stretches of a name zone's two fields (1-based positions of `line`, a zone line): the
// surname up to and with the first "<<", the given names from it on. Without a "<<" both are
// the whole span.
struct NameStretches {
    ZoneStretch surname;
    ZoneStretch givenNames;
};
NameStretches nameStretches(const QString& line, const ZoneStretch& span);

// Whether the zone reader read a character of the stretch in doubt, with no check digit over it.
bool unsureInZone(const FoundZone& zone, const ZoneStretch& stretch);

// Marks every field taken from a stretch of a failed check, from a malformed line, or holding a
// character the zone reader read in doubt with no check digit to vouch for it, as faulty,
// remembered by the record so the fault count holds it.
void markZoneFaults(FieldSet& fields, const FoundZone& zone,
                    const std::vector<ZoneFieldSource>& sources);

// A name as a zone spells it, or nothing when it holds a digit: no name is written with one,
// so the characters belong to another field or another line.
std::optional<QString> zoneName(const QString& text);

// Whether a zone date YYMMDD can be a day: six digits, a month of the year, a day of the month
// (29 February in a year divisible by four). Fillers for an unknown day or month are not a date.
bool isZoneDate(const QString& yymmdd);

// A zone date as its field shows it: nothing (fillers only, or no such field) gives an empty
// text; a date is written by `shown`; anything else gives nothing, to be marked.
std::optional<QString> zoneDate(const QString& yymmdd,
                                const std::function<QString(const QString&)>& shown);

// Sets a field to what the zone gives, or, for nothing, empties it and marks it faulty.
void setZoneValue(FieldSet& fields, const QString& field, const std::optional<QString>& value);

} // namespace vardelto
