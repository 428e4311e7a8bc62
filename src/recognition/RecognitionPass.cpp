#include "recognition/RecognitionPass.h"

#include "core/AppContext.h"
#include "definitions/ShortDateFormat.h"
#include "recognition/DocumentDecision.h"
#include "recognition/FieldCleanUp.h"
#include "recognition/Ocr.h"
#include "recognition/PassRecords.h"
#include "recognition/image/ImageRotation.h"
#include "records/archive/CopyStamp.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImageWriter>
#include <QLocale>
#include <QTime>

namespace vardelto {

namespace {

double millisecondsOf(const QElapsedTimer& timer) {
    return timer.nsecsElapsed() / 1e6;
}

// The working file the engine's reading is kept in, for support to look at.
void writeWorkingFile(const QImage& image, const QString& path) {
    if (path.isEmpty())
        return;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImageWriter writer(path, "jpeg");
    writer.write(image);
}

QString wholeNumber(double value) {
    return QLocale(QLocale::Turkish).toString(qRound64(value));
}

} // namespace

RecognitionPass::RecognitionPass(AppContext& app, ShownRecord& record, OcrEngine& engine,
                                 PassRecords* records)
    : m_app(app)
    , m_record(record)
    , m_engine(engine)
    , m_records(records)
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
    m_record.IMAGE_TEMP = image;
    return ImageOCRFillForm(options);
}

PageReading RecognitionPass::ImageOCRFillForm(const OcrOptions& options) {
    QElapsedTimer total;
    total.start();
    PageReading reading;
    RecognitionContext& page = m_app.recognition;

    m_record.IMAGE_ORJINAL = m_record.IMAGE_TEMP;
    writeWorkingFile(m_record.IMAGE_TEMP, m_app.settings.OCRImageFile);
    m_app.status.Bilgiver(QStringLiteral("Karekterler Okunuyor (OCR) ..."));
    page.words.clear();
    page.plainText.clear();
    QElapsedTimer ocr; // from before the engine is loaded to after the reading, as reported
    ocr.start();
    if (!m_engine.isLoaded()) {
        m_engine.load();
        reading.timings.engineLoadMs = millisecondsOf(ocr);
    }
    // The engine reads the image itself rather than the working file's JPEG copy, so the
    // reading does not pay for the compression.
    reading.rotation = OCR(m_engine, m_record.IMAGE_TEMP, page, options);
    reading.timings.ocrMs = millisecondsOf(ocr) - reading.timings.engineLoadMs;
    const double readingMs = millisecondsOf(ocr);
    m_record.IMAGE_TEMP = Rotate(m_record.IMAGE_TEMP, reading.rotation);
    m_record.IMAGE_ORJINAL = Rotate(m_record.IMAGE_ORJINAL, reading.rotation);
    if (m_records)
        m_records->ImageSave(m_record);

    DecisionOptions decision = m_decision;
    decision.ocr = options;
    reading.score = decideAndReadDocument(m_app, m_record, m_engine, decision).bestScore;
    AdSoyadDuzelt(m_record.fields());
    KelimeleriDuzenle(m_record.fields(), wordCleanUpOptions(m_app.settings));

    reading.KimlikAdi = page.KimlikAdi;
    reading.words = page.words;
    reading.plainText = page.plainText;
    finish();
    reading.status =
        QStringLiteral("Okuma tamamlandı.  Süre : %1   Score : %2 Min : %3")
            .arg(QTime(0, 0).addMSecs(qRound(readingMs)).toString("HH:mm:ss"),
                 wholeNumber(reading.score * 100), wholeNumber(m_app.settings.MinScore * 100));
    m_app.status.Bilgiver(reading.status);
    reading.timings.totalMs = millisecondsOf(total);
    return reading;
}

// The common end of every page: visitor entry, stamp, stay dates, address, save.
void RecognitionPass::finish() {
    FieldSet& fields = m_record.fields();
    const Settings& settings = m_app.settings;
    const QDateTime now = QDateTime::currentDateTime();
    if (settings.ZiyaretciModu) {
        fields.setText(u"Edit_GIRISTARIHI", now.date().toString(QStringLiteral("dd.MM.yyyy")));
        fields.setText(u"Edit_GIRISSAATI", now.time().toString(QStringLiteral("HH:mm")));
    }
    for (RecordSide side : {RecordSide::Front, RecordSide::Back})
        Kopyadiryaz(m_app, m_record, side);

    const ShortDateFormat dates = programDateFormat(settings.TARIHAYIRACI);
    fields.setText(u"EDIT_CITARIHI", shortDateText(now.date(), dates));
    if (!settings.CikisSistemiAktif)
        fields.setText(u"EDIT_COUTTARIHI", shortDateText(now.date().addDays(1), dates));
    if (settings.AdreseUyruguYaz && fields.text(u"EDIT_ADRES").isEmpty() &&
        !fields.text(u"EDIT_PASS_UYRUK").isEmpty())
        fields.setText(u"EDIT_ADRES", fields.text(u"EDIT_PASS_UYRUK"));
    if (m_records)
        m_records->SBKaydetClick();
    m_app.recognition.words.clear();
}

} // namespace vardelto
