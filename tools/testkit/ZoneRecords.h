#pragma once

#include "docgen/DocGen.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace vardelto {
class RecognitionPass;
} // namespace vardelto

namespace vardelto::testkit {

// A record as the tests compare it: the document kind ("KimlikAdi") and every field a zone
// reader fills.
using ZoneRecord = QMap<QString, QString>;

// The names compared, "KimlikAdi" first.
const QStringList& zoneRecordKeys();

// The kind and the record of the page's ground truth, which the generator makes from the holder
// the page was drawn for (never from the readers).
ZoneRecord truthZoneRecord(const docgen::GeneratedDocument& page);

// What reading the page must give: the truth, except where the card reader's own rules keep it
// from the holder's text. It takes a card only when the page holds "<<<" (a card whose names
// fill their fields has none: nothing). A surname in a field of its own ("SOYADI", the French
// card) loses the fillers between its words, and given names in their own field ("ADI") are
// joined as first name, blank, the rest, so one given name ends in a blank.
std::optional<ZoneRecord> expectedZoneRecord(const docgen::GeneratedDocument& page);

// The record the whole pass reads from the page's image.
ZoneRecord readZoneRecord(RecognitionPass& pass, const docgen::GeneratedDocument& page);

// The names whose values differ, for failure messages and accuracy figures.
QStringList differingKeys(const ZoneRecord& expected, const ZoneRecord& read);

// How the fields of readings compare with what they must give: right, left empty or marked
// faulty (the desk shows a person where to look), or wrong without a mark, which must never be.
struct FieldTally {
    int exact = 0;
    int emptyOrMarked = 0;
    int wrongUnmarked = 0;
    QStringList wrong; // "name: read ≠ expected" for each wrong and unmarked field

    int fields() const { return exact + emptyOrMarked + wrongUnmarked; }
    void add(const FieldTally& other);
};

// Reads the page through the pass and sorts every name of `expected` (the kind decided, which
// counts as empty when none was, and the zone fields).
FieldTally readAndTally(RecognitionPass& pass, const docgen::GeneratedDocument& page,
                        const ZoneRecord& expected);

} // namespace vardelto::testkit
