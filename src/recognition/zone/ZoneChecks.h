#pragma once

#include "fields/FoundZone.h"

#include <QString>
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
