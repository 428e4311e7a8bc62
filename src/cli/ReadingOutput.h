#pragma once

#include "fields/FieldSet.h"
#include "recognition/RecognitionPass.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

namespace vardelto::cli {

// One JSON object for scripts: the record after every page ("fields"), the faulty fields
// ("faulty"), where each read or typed field came from ("sources"), and the last page's own
// values ("KimlikAdi", "score", "rotation", "words", "plainText", "timings"); with two pages,
// each page's values under "pages" too.
QJsonObject readingsToJson(const QList<PageReading>& pages, const FieldSet& fields,
                           const QStringList& faulty);

// The same for a person at a terminal: per page its text and word list, then the record with
// its faulty fields marked.
QString readingsToText(const QList<PageReading>& pages, const FieldSet& fields,
                       const QStringList& faulty);

} // namespace vardelto::cli
