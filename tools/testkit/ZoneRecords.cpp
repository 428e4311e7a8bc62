#include "testkit/ZoneRecords.h"

#include "core/AppContext.h"
#include "fields/ShownRecord.h"
#include "recognition/DocumentDecision.h"
#include "recognition/RecognitionPass.h"
#include "recognition/TCLayouts.h"
#include "testkit/GeneratedPages.h"

#include <QJsonArray>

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

ZoneRecord expectedZoneRecord(AppContext& app, const docgen::GeneratedDocument& page) {
    WordList words;
    int y = 1000;
    for (const QString& line : page.mrzLines) {
        words.append(SWord{line, 30, y, 900, y + 20});
        y += 30;
    }
    RecognitionContext reading;
    reading.words = words;
    reading.plainText = page.mrzLines.join(QLatin1Char('\n'));
    ShownRecord record;
    // Zone pages are decided by the first two rules; the later ones never run here, so no card
    // layouts are needed.
    const TCLayouts noLayouts;
    const DecisionOptions zoneRulesOnly{false, false, {}};
    decideAndReadDocument(app, {reading, noLayouts, record, sharedEngine()}, zoneRulesOnly);
    return recordOf(reading.KimlikAdi, record.fields());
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
