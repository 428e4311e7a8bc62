/*
 * Compares what the recognition pass reads from a whole page with what its ground truth says.
 * expectedPageRecord builds the wanted record, readPageRecord reads the same keys back, and
 * differingFields lists the mismatches. The keys of the expected record steer both later steps, so
 * a field missing from it is neither read back nor compared.
 */
#include "testkit/PageRecords.h"

#include "fields/ShownRecord.h"
#include "recognition/RecognitionPass.h"
#include "testkit/ZoneRecords.h"

#include <QJsonObject>

namespace vardelto::testkit {

namespace {

const QString kKind = QStringLiteral("KimlikAdi");

} // namespace

PageRecord expectedPageRecord(const docgen::GeneratedDocument& page) {
    const QJsonObject record = page.truth.value("record").toObject();
    // Pages with a machine-readable zone follow the rules in ZoneRecords.cpp, and fall back to the
    // plain truth when those give no record.
    if (!page.mrzLines.isEmpty()) // a page the card reader does not take reads as nothing
        return expectedZoneRecord(page).value_or(truthZoneRecord(page));
    PageRecord expected;
    expected[kKind] = page.truth.value("kind").toString();
    for (auto field = record.begin(); field != record.end(); ++field)
        expected[field.key()] = field.value().toString();
    // The card front prints no sex, yet its reader fills one in: it must be the holder's.
    if (record.contains("EDIT_TCNO"))
        expected["EDIT_PASS_CINSIYET"] =
            page.truth.value("person").toObject().value("sex").toString();
    return expected;
}

PageRecord readPageRecord(RecognitionPass& pass, const docgen::GeneratedDocument& page,
                          const PageRecord& expected) {
    ShownRecord& shown = pass.record();
    shown.EkraniBosalt();
    const PageReading reading = pass.readImage(page.image, OcrOptions{true});
    PageRecord read;
    for (auto field = expected.begin(); field != expected.end(); ++field) {
        // The kind comes from the reading's own result, while the other values come from the
        // record that the pass filled, so this must run after readImage.
        read[field.key()] =
            field.key() == kKind ? reading.KimlikAdi : shown.fields().text(field.key());
    }
    return read;
}

QStringList differingFields(const PageRecord& expected, const PageRecord& read) {
    QStringList fields;
    for (auto field = expected.begin(); field != expected.end(); ++field) {
        // A key absent from read yields a null string, which compares equal to an empty one, so a
        // missing field matches an expected empty value.
        if (read.value(field.key()) != field.value()) {
            fields << QStringLiteral("%1: %2 ≠ %3")
                          .arg(field.key(), read.value(field.key()), field.value());
        }
    }
    return fields;
}

} // namespace vardelto::testkit
