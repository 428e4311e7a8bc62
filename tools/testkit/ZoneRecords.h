#pragma once

#include "docgen/DocGen.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace vardelto {
struct AppContext;
class RecognitionPass;
} // namespace vardelto

namespace vardelto::testkit {

// A record as the tests compare it: the document kind ("KimlikAdi") and every field a zone
// reader fills.
using ZoneRecord = QMap<QString, QString>;

// The names compared, "KimlikAdi" first.
const QStringList& zoneRecordKeys();

// What the readers make of the page's true zone: the record a perfect reading gives.
ZoneRecord expectedZoneRecord(AppContext& app, const docgen::GeneratedDocument& page);

// The record the whole pass reads from the page's image.
ZoneRecord readZoneRecord(RecognitionPass& pass, const docgen::GeneratedDocument& page);

// The names whose values differ, for failure messages and accuracy figures.
QStringList differingKeys(const ZoneRecord& expected, const ZoneRecord& read);

} // namespace vardelto::testkit
