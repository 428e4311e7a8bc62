/*
 * Turns the pages of a reading and the record they filled into one JSON object or a readable
 * report. Page values come from each PageReading, while field values, sources and faults belong to
 * the record as a whole and appear once. Both forms are built in memory and returned for the
 * caller to print.
 */
#include "cli/ReadingOutput.h"

#include "ocr/WordExtraction.h"

#include <QJsonArray>

namespace vardelto::cli {

namespace {

QJsonArray wordsToJson(const WordList& words) {
    QJsonArray array;
    for (const SWord& w : words) {
        array.append(
            QJsonObject{{"text", w.text}, {"x1", w.x1}, {"y1", w.y1}, {"x2", w.x2}, {"y2", w.y2}});
    }
    return array;
}

QJsonObject timingsToJson(const PageTimings& t) {
    return QJsonObject{{"engineLoad", t.engineLoadMs}, {"ocr", t.ocrMs}, {"total", t.totalMs}};
}

QJsonObject pageToJson(const PageReading& page) {
    return QJsonObject{{"file", page.fileName},
                       {"KimlikAdi", page.KimlikAdi},
                       {"score", page.score},
                       {"rotation", page.rotation},
                       {"words", wordsToJson(page.words)},
                       {"plainText", page.plainText},
                       {"status", page.status},
                       {"timings", timingsToJson(page.timings)}};
}

// Every field of the set gets a key, empty ones included, so a script can look a name up without
// testing for it.
QJsonObject fieldsToJson(const FieldSet& fields) {
    QJsonObject object;
    for (const QString& name : fields.allFields())
        object.insert(name, fields.text(name));
    return object;
}

QJsonObject sourcesToJson(const FieldSet& fields) {
    QJsonObject object;
    for (const QString& name : fields.allFields()) {
        // A field whose source has an empty key is left out, so "sources" can hold fewer names
        // than "fields".
        const QLatin1StringView key = fieldSourceKey(fields.source(name));
        if (!key.isEmpty())
            object.insert(name, QString(key));
    }
    return object;
}

// Rounds to whole milliseconds: 12.6 becomes "13".
QString ms(double value) {
    return QString::number(value, 'f', 0);
}

} // namespace

QJsonObject readingsToJson(const QList<PageReading>& pages, const FieldSet& fields,
                           const QStringList& faulty) {
    // After a front and a back the top level holds the back's values. Without pages the object
    // starts empty and still gets the record's three keys.
    QJsonObject result = pages.isEmpty() ? QJsonObject{} : pageToJson(pages.last());
    result.insert("fields", fieldsToJson(fields));
    result.insert("faulty", QJsonArray::fromStringList(faulty));
    result.insert("sources", sourcesToJson(fields));
    // A single page has no "pages" key; with two, the last page stands both here and at the top
    // level.
    if (pages.size() > 1) {
        QJsonArray perPage;
        for (const PageReading& page : pages)
            perPage.append(pageToJson(page));
        result.insert("pages", perPage);
    }
    return result;
}

QString readingsToText(const QList<PageReading>& pages, const FieldSet& fields,
                       const QStringList& faulty) {
    QString out;
    for (const PageReading& page : pages) {
        out += QStringLiteral("== %1\n").arg(page.fileName);
        out += QStringLiteral("Kimlik: %1   Döndürme: %2   Skor: %3\n")
                   .arg(page.KimlikAdi.isEmpty() ? QStringLiteral("-") : page.KimlikAdi,
                        QString::number(page.rotation), QString::number(page.score));
        out += QStringLiteral("Süre: motor yükleme %1 ms, OCR %2 ms, toplam %3 ms\n")
                   .arg(ms(page.timings.engineLoadMs), ms(page.timings.ocrMs),
                        ms(page.timings.totalMs));
        out += QStringLiteral("--- Plain Text ---\n") + page.plainText;
        // Text without a final newline, empty text included, gets one so that the next heading
        // starts on its own line.
        if (!page.plainText.endsWith(QLatin1Char('\n')))
            out += QLatin1Char('\n');
        out += QStringLiteral("--- Kelimeler ---\n") + wordListDiagnostic(page.words);
    }
    out += QStringLiteral("--- Kayıt ---\n");
    for (const QString& name : fields.allFields()) {
        const QString text = fields.text(name);
        // The fault is tested first, so a faulty field is shown even when empty, while other empty
        // fields are left out. Passing name and text in one arg call keeps a "%1" inside the text
        // from being taken as a placeholder.
        if (faulty.contains(name))
            out += QStringLiteral("%1: %2   [HATALI]\n").arg(name, text);
        else if (!text.isEmpty())
            out += QStringLiteral("%1: %2\n").arg(name, text);
    }
    return out;
}

} // namespace vardelto::cli
