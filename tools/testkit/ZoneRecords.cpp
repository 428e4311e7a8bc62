#include "testkit/ZoneRecords.h"

#include "recognition/RecognitionPass.h"
#include "recognition/ShownRecord.h"

#include <QJsonObject>

namespace vardelto::testkit {

namespace {

ZoneRecord recordOf(const QString& kind, const FieldSet& fields) {
    ZoneRecord record;
    for (const QString& key : zoneRecordKeys())
        record[key] = key == QLatin1String("KimlikAdi") ? kind : fields.text(key);
    return record;
}

} // namespace

const QStringList& zoneRecordKeys() {
    static const QStringList keys = {
        "KimlikAdi",       "EDIT_SOYADI",      "EDIT_ADI",           "EDIT_PASS_NO",
        "EDIT_PASS_UYRUK", "EDIT_DOGUMTARIHI", "EDIT_PASS_CINSIYET", "EDIT_PASS_EXPIRE",
        "EDIT_PASS_IDNO",  "EDIT_BELGETIPI",   "EDIT_DOGUMYERI",     "EDIT_ADRES",
    };
    return keys;
}

ZoneRecord expectedZoneRecord(const docgen::GeneratedDocument& page) {
    const QJsonObject truth = page.truth.value(QLatin1String("record")).toObject();
    ZoneRecord record;
    for (const QString& key : zoneRecordKeys()) {
        record[key] = key == QLatin1String("KimlikAdi") ? page.truth.value("kind").toString()
                                                         : truth.value(key).toString();
    }
    return record;
}

ZoneRecord readZoneRecord(RecognitionPass& pass, const docgen::GeneratedDocument& page) {
    const PageReading reading = pass.readImage(page.image, OcrOptions{true});
    return recordOf(reading.KimlikAdi, pass.record().fields());
}

QStringList differingKeys(const ZoneRecord& expected, const ZoneRecord& read) {
    QStringList keys;
    for (const QString& key : zoneRecordKeys()) {
        if (expected.value(key) != read.value(key))
            keys << QStringLiteral("%1: %2 ≠ %3").arg(key, read.value(key), expected.value(key));
    }
    return keys;
}

} // namespace vardelto::testkit
