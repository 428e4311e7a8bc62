/*
 * Supplies tests with generated pages, the OCR engine to read them and a measure of how much of a
 * page was read. A test makes a page with generatedPage, takes the texts printed on it from its
 * ground truth with printedValues, and passes them with the recognised text to shareFound.
 * pageWithZone stands apart: it returns a rendered page without ground truth.
 */
#include "testkit/GeneratedPages.h"

#include "docgen/DocumentKinds.h"
#include "ocr/OcrLanguages.h"
#include "ocr/TessdataLocator.h"

#include <QJsonObject>
#include <QRegularExpression>

namespace vardelto::testkit {

namespace {

QString withSingleBlanks(const QString& text) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return QString(text).replace(blanks, QStringLiteral(" "));
}

} // namespace

TesseractEngine& sharedEngine() {
    // Constructed on the first call and then shared, so any state a test changes on the engine is
    // seen by later callers.
    static TesseractEngine engine(findTessdataFolder({}), tesseractModelsForLanguage("Turkish"));
    engine.load();
    return engine;
}

// The seed picks only the holder. Random damage follows degradation.seed, which the caller sets
// separately.
docgen::GeneratedDocument generatedPage(const QString& kind, quint32 seed, int dpi,
                                        const docgen::Degradation& degradation,
                                        const docgen::ZoneDrawing& drawing) {
    docgen::DocumentSpec request;
    request.kindName = kind;
    request.dpi = dpi;
    request.person = docgen::samplePerson(seed);
    request.zoneDrawing = drawing;
    return docgen::generate(request, degradation);
}

docgen::RenderedPage pageWithZone(const QString& kind, const QStringList& zone, int dpi) {
    // The result is dereferenced at once, so kind must be a name that findDocumentKind knows.
    const docgen::DocumentKind& shown = *docgen::findDocumentKind(kind);
    const docgen::Person holder = docgen::adaptPersonToKind(shown, docgen::samplePerson(61));
    return docgen::renderPage(shown, holder, zone, dpi);
}

QStringList printedValues(const docgen::GeneratedDocument& page) {
    QStringList values;
    for (const auto& item : page.truth.value("visibleItems").toArray()) {
        const QJsonObject object = item.toObject();
        if (object.value("role").toString() == QLatin1String("value"))
            values << object.value("text").toString();
    }
    return values;
}

double shareFound(const QStringList& values, const QString& text) {
    if (values.isEmpty())
        return 0;
    const QString haystack = withSingleBlanks(text);
    int found = 0;
    // Each value found adds 1, so three of four give 0.75. The match is a case-sensitive substring
    // search, and repeated values count each time.
    for (const QString& value : values)
        found += haystack.contains(withSingleBlanks(value));
    return double(found) / values.size();
}

} // namespace vardelto::testkit
