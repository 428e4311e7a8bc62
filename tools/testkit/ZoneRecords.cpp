/*
 * Checks the zone fields that the recognition pass reads against the generator's ground truth.
 * zoneRecordKeys is the one list that the functions here walk, so a name added there enters the
 * expected record, the read record and the tally together. "KimlikAdi" is handled apart
 * throughout, because the kind comes from the reading or the top of the truth and not from the
 * field set.
 */
#include "testkit/ZoneRecords.h"

#include "fields/ShownRecord.h"
#include "recognition/RecognitionPass.h"

#include "docgen/DocumentKinds.h"

#include <QJsonObject>
#include <QRegularExpression>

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

ZoneRecord truthZoneRecord(const docgen::GeneratedDocument& page) {
    const QJsonObject truth = page.truth.value(QLatin1String("record")).toObject();
    ZoneRecord record;
    for (const QString& key : zoneRecordKeys()) {
        record[key] = key == QLatin1String("KimlikAdi") ? page.truth.value("kind").toString()
                                                        : truth.value(key).toString();
    }
    return record;
}

std::optional<ZoneRecord> expectedZoneRecord(const docgen::GeneratedDocument& page) {
    ZoneRecord expected = truthZoneRecord(page);
    const docgen::DocumentKind* kind = docgen::findDocumentKind(expected.value("KimlikAdi"));
    // Unknown kinds, kinds without a zone and those read by the passport reader keep the truth as
    // it is; the rules below concern only the card reader.
    if (!kind || !kind->zone || kind->readByPassportReader)
        return expected;
    // The lines are joined without a separator, so fillers that run over a line end count too:
    // "<<" closing one line and "<" opening the next make "<<<".
    if (!page.mrzLines.join(QString()).contains(QLatin1String("<<<")))
        return std::nullopt;
    if (const docgen::ZoneSlot* given = kind->zone->slot(docgen::ZoneField::GivenNames)) {
        expected["EDIT_SOYADI"].remove(QLatin1Char(' '));
        // Slot lines and columns count from 1 and last is inclusive: first 6 and last 30 become
        // mid(5, 25).
        const QString zoneText = page.mrzLines.value(given->line - 1)
                                     .mid(given->first - 1, given->last - given->first + 1);
        static const QRegularExpression secondName(QStringLiteral("<<[A-Z]"));
        // "MARIE<<ANNE" has a letter after the double filler and stays as it is. "MARIE<<<<" has
        // none, so the expected text becomes "MARIE " with the closing blank.
        if (!zoneText.contains(secondName))
            expected["EDIT_ADI"] += QLatin1Char(' ');
    }
    return expected;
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

void FieldTally::add(const FieldTally& other) {
    // Every counter and the list must be merged together, or fields() and wrong would no longer
    // describe the same readings.
    exact += other.exact;
    emptyOrMarked += other.emptyOrMarked;
    wrongUnmarked += other.wrongUnmarked;
    wrong += other.wrong;
}

FieldTally readAndTally(RecognitionPass& pass, const docgen::GeneratedDocument& page,
                        const ZoneRecord& expected) {
    const PageReading reading = pass.readImage(page.image, OcrOptions{true});
    const FieldSet& fields = pass.record().fields();
    const ZoneRecord read = recordOf(reading.KimlikAdi, fields);
    FieldTally tally;
    for (const QString& key : zoneRecordKeys()) {
        const QString text = read.value(key);
        // Equality is tested first, so a field that is rightly empty, or right but marked, counts
        // as exact. Each key lands in exactly one counter.
        if (text == expected.value(key)) {
            // The kind has no fault mark to ask for, so a wrong kind that is not empty goes
            // straight to wrongUnmarked.
            ++tally.exact;
        } else if (text.isEmpty() ||
                   (key != QLatin1String("KimlikAdi") && fields.hasReadFault(key))) {
            ++tally.emptyOrMarked;
        } else {
            ++tally.wrongUnmarked;
            tally.wrong << QStringLiteral("%1: %2 ≠ %3").arg(key, text, expected.value(key));
        }
    }
    return tally;
}

} // namespace vardelto::testkit
