#pragma once

#include "docgen/DocGen.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace vardelto {
class RecognitionPass;
} // namespace vardelto

namespace vardelto::testkit {

// A record as tests and benchmarks compare it: "KimlikAdi" and the fields the kind's reader
// fills, by field name.
using PageRecord = QMap<QString, QString>;

// What reading the page must give, all of it from the page's ground truth: its record (for zone
// kinds every field a zone reader fills, see ZoneRecords.h), and for the identity card front,
// which prints no sex, the sex of the holder the generator drew.
PageRecord expectedPageRecord(const docgen::GeneratedDocument& page);

// The fields of `expected` as the whole pass reads them from the page's image, on a new record
// with the front shown (readers of back pages turn to the back themselves).
PageRecord readPageRecord(RecognitionPass& pass, const docgen::GeneratedDocument& page,
                          const PageRecord& expected);

// "field: read ≠ expected" for every field that differs.
QStringList differingFields(const PageRecord& expected, const PageRecord& read);

} // namespace vardelto::testkit
