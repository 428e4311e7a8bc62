#pragma once

#include "fields/FieldSet.h"
#include "recognition/RecognitionPass.h"

#include <QJsonObject>
#include <QList>
#include <QString>

namespace vardelto::cli {

// One JSON object for scripts: the record after every page, and the last page's own values
// ("KimlikAdi", "score", "rotation", "words", "plainText", "timings"); with two pages, each
// page's values under "pages" too.
QJsonObject readingsToJson(const QList<PageReading>& pages, const FieldSet& fields);

// The same for a person at a terminal: per page its text and word list, then the record.
QString readingsToText(const QList<PageReading>& pages, const FieldSet& fields);

} // namespace vardelto::cli
