#include "recognition/RecognitionPass.h"

#include "recognition/Ocr.h"

#include <QElapsedTimer>

namespace vardelto {

namespace {

double millisecondsOf(const QElapsedTimer& timer) {
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

RecognitionPass::RecognitionPass(OcrEngine& engine, RecognitionContext& context, FieldSet& fields)
    : m_engine(engine)
    , m_context(context)
    , m_fields(fields) {}

PageReading RecognitionPass::readFile(const QString& fileName, const OcrOptions& options) {
    QElapsedTimer total;
    total.start();
    PageReading reading;
    reading.fileName = fileName;
    m_context.clearDocument();
    m_context.words.clear();
    m_context.plainText.clear();

    const QImage image = loadImageFile(fileName);
    if (!m_engine.isLoaded()) {
        QElapsedTimer load;
        load.start();
        m_engine.load();
        reading.timings.engineLoadMs = millisecondsOf(load);
    }
    QElapsedTimer ocr;
    ocr.start();
    reading.rotation = OCR(m_engine, image, m_context, options);
    reading.timings.ocrMs = millisecondsOf(ocr);

    reading.KimlikAdi = m_context.KimlikAdi;
    reading.words = m_context.words;
    reading.plainText = m_context.plainText;
    reading.timings.totalMs = millisecondsOf(total);
    return reading;
}

} // namespace vardelto
