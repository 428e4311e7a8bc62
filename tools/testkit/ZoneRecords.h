#pragma once

#include "docgen/DocGen.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace vardelto {
class RecognitionPass;
} // namespace vardelto

namespace vardelto::testkit {

// A record as the tests compare it: the document kind ("KimlikAdi") and every field a zone
// reader fills.
using ZoneRecord = QMap<QString, QString>;

// The names compared, "KimlikAdi" first.
const QStringList& zoneRecordKeys();

// What reading the page must give: the kind and the record of its ground truth, which the
// generator makes from the holder the page was drawn for (never from the readers).
ZoneRecord expectedZoneRecord(const docgen::GeneratedDocument& page);

// The record the whole pass reads from the page's image.
ZoneRecord readZoneRecord(RecognitionPass& pass, const docgen::GeneratedDocument& page);

// The names whose values differ, for failure messages and accuracy figures.
QStringList differingKeys(const ZoneRecord& expected, const ZoneRecord& read);

} // namespace vardelto::testkit
