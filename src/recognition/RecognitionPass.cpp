#include "recognition/RecognitionPass.h"

#include "core/AppContext.h"
#include "recognition/DocumentDecision.h"
#include "recognition/FieldCleanUp.h"
#include "recognition/Ocr.h"
#include "recognition/image/ImageRotation.h"

#include <QElapsedTimer>

namespace vardelto {

namespace {

double millisecondsOf(const QElapsedTimer& timer) {
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

RecognitionPass::RecognitionPass(AppContext& app, ShownRecord& record, OcrEngine& engine)
    : m_app(app)
    , m_record(record)
    , m_engine(engine)
    , m_decision(vardelto::decisionOptions(app, OcrOptions{})) {}

PageReading RecognitionPass::readFile(const QString& fileName, const OcrOptions& options) {
    QElapsedTimer total;
    total.start();
    PageReading reading = readImage(loadImageFile(fileName), options);
    reading.fileName = fileName;
    reading.timings.totalMs = millisecondsOf(total);
    return reading;
}

PageReading RecognitionPass::readImage(const QImage& image, const OcrOptions& options) {
    QElapsedTimer total;
    total.start();
    PageReading reading;
    RecognitionContext& page = m_app.recognition;
    page.words.clear();
    page.plainText.clear();

    m_record.IMAGE_TEMP = image;
    m_record.IMAGE_ORJINAL = image;
    if (!m_engine.isLoaded()) {
        QElapsedTimer load;
        load.start();
        m_engine.load();
        reading.timings.engineLoadMs = millisecondsOf(load);
    }
    QElapsedTimer ocr;
    ocr.start();
    reading.rotation = OCR(m_engine, m_record.IMAGE_TEMP, page, options);
    reading.timings.ocrMs = millisecondsOf(ocr);
    m_record.IMAGE_TEMP = Rotate(m_record.IMAGE_TEMP, reading.rotation);
    m_record.IMAGE_ORJINAL = Rotate(m_record.IMAGE_ORJINAL, reading.rotation);

    DecisionOptions decision = m_decision;
    decision.ocr = options;
    reading.score = decideAndReadDocument(m_app, m_record, m_engine, decision).bestScore;
    AdSoyadDuzelt(m_record.fields());
    KelimeleriDuzenle(m_record.fields(), wordCleanUpOptions(m_app.settings));

    reading.KimlikAdi = page.KimlikAdi;
    reading.words = page.words;
    reading.plainText = page.plainText;
    reading.timings.totalMs = millisecondsOf(total);
    return reading;
}

} // namespace vardelto
