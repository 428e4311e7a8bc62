#pragma once

#include "fields/FoundZone.h"

#include <QString>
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

// Marks every field taken from a stretch of a failed check as faulty, remembered by the record
// so the fault count holds it.
void markZoneFaults(FieldSet& fields, const FoundZone& zone,
                    const std::vector<ZoneFieldSource>& sources);

} // namespace vardelto
