#include "recognition/RecognitionPass.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/PrivateFiles.h"
#include "fields/DocumentKindNames.h"
#include "fields/FieldCatalogue.h"
#include "fields/FieldChecks.h"
#include "fields/FieldRulesWiring.h"
#include "fields/ImagePlacement.h"
#include "fields/ShortDateFormat.h"
#include "image/ImageRotation.h"
#include "recognition/DocumentDecision.h"
#include "recognition/FieldCleanUp.h"
#include "recognition/Ocr.h"
#include "recognition/PassRecords.h"
#include "recognition/tc/IdentityCardReaders.h"
#include "records/archive/CopyStamp.h"
#include "records/archive/ImageArchive.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QLocale>
#include <QTime>
#include <algorithm>
#include <utility>

namespace vardelto {

namespace {

constexpr QStringView kGuestFields[] = {u"EDIT_SOYADI", u"EDIT_ADI", u"EDIT_TCNO", u"EDIT_PASS_NO"};

double millisecondsOf(const QElapsedTimer& timer) {
    return timer.nsecsElapsed() / 1e6;
}

// The working copy of the page being read (temp/LastOCRImage), for support to look at while a
// read hangs. It is a plain copy of a guest's document: owner-only, gone when the page is read
// (or at the next start after a kill), and written only when the archive keeps plain images.
class WorkingFile {
public:
    WorkingFile(const QImage& image, const QString& path, const QString& saveMode)
        : m_path(path) {
        if (m_path.isEmpty())
            return;
        QFile::remove(m_path);
        // A plain copy would undo an encrypted archive, and none is kept where no image is.
        if (saveModeOf(saveMode) != ResimKaydetmeSekli::Normal)
            return;
        makePrivateFolder(QFileInfo(m_path).absolutePath());
        if (createPrivateFile(m_path) != 0)
            return;
        QFile file(m_path); // the file made owner-only keeps that mode
        if (file.open(QIODevice::WriteOnly))
            QImageWriter(&file, "jpeg").write(image);
    }
    ~WorkingFile() {
        if (!m_path.isEmpty())
            QFile::remove(m_path);
    }
    WorkingFile(const WorkingFile&) = delete;
    WorkingFile& operator=(const WorkingFile&) = delete;

private:
    QString m_path;
};

QString wholeNumber(double value) {
    return QLocale(QLocale::Turkish).toString(qRound64(value));
}

// Whether the record holds a guest: a name or a document number read or typed.
bool holdsGuest(const FieldSet& fields) {
    return std::any_of(std::begin(kGuestFields), std::end(kGuestFields),
                       [&](QStringView name) { return !fields.text(name).isEmpty(); });
}

} // namespace

RecognitionPass::RecognitionPass(AppContext& app, ShownRecord& record, OcrEngine& engine,
                                 const TCLayouts& layouts, PassRecords* records)
    : m_app(app)
    , m_record(record)
    , m_engine(engine)
    , m_records(records)
    , m_decision(vardelto::decisionOptions(app, OcrOptions{}))
    , m_layouts(layouts) {}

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
    RecognitionContext& page = m_page;
    page.dpi = m_app.settings.dpi;

    m_record.IMAGE_ORJINAL = m_record.IMAGE_TEMP;
    const WorkingFile working(m_record.IMAGE_TEMP, m_app.settings.OCRImageFile,
                              m_app.settings.ResimKaydetmeMetodu);
    m_app.status.Bilgiver(QStringLiteral("Karekterler Okunuyor (OCR) ..."));
    page.words.clear();
    page.plainText.clear();
    page.zone = {};
    QElapsedTimer ocr; // from before the engine is loaded to after the reading, as reported
    ocr.start();
    if (!m_engine.isLoaded()) {
        m_engine.load();
        reading.timings.engineLoadMs = millisecondsOf(ocr);
    }
    // The engine reads the image itself rather than the working file's JPEG copy, so the
    // reading does not pay for the compression.
    QImage straightened;
    reading.rotation = OCR(m_engine, m_record.IMAGE_TEMP, page, options, &straightened);
    reading.timings.ocrMs = millisecondsOf(ocr) - reading.timings.engineLoadMs;
    const double readingMs = millisecondsOf(ocr);
    if (page.words.isEmpty() && !page.zone.found()) {
        // Nothing to read, neither text nor a zone: an archived image and a row would hold
        // nothing a person could use.
        reading.unreadable = true;
        reading.status = QStringLiteral("Sayfada okunabilir yazı bulunamadı; resim arşive "
                                        "alınmadı, kayıt yapılmadı.");
        m_app.status.Bilgiver(reading.status);
        page.plainText.clear();
        reading.timings.totalMs = millisecondsOf(total);
        return reading;
    }
    // The words lie on the page as the engine straightened it, which is kept and archived.
    // Both hold the same picture, turned once: a photo's copy is tens of megabytes.
    if (!straightened.isNull())
        m_record.IMAGE_TEMP = std::move(straightened);
    m_record.IMAGE_TEMP = Rotate(m_record.IMAGE_TEMP, reading.rotation);
    m_record.IMAGE_ORJINAL = m_record.IMAGE_TEMP;
    if (m_records)
        page.SavedImageFileName = m_records->ImageSave(m_record);

    DecisionOptions decision = m_decision;
    decision.ocr = options;
    // Whether the record shown has a row this page may not go into: any row, unless the page is
    // read onto its empty back.
    const FieldSet& shown = m_record.fields();
    const bool ownRowBefore =
        !shown.text(u"EDIT_KIMLIKID").isEmpty() &&
        !(m_record.activeSide() == RecordSide::Back && shown.text(u"EDIT_ARKAYUZ").isEmpty());
    const QString rowBefore = shown.text(u"EDIT_KIMLIKID");
    const bool missingBack =
        m_record.activeSide() == RecordSide::Back && !rowBefore.isEmpty() && !ownRowBefore;
    const QString guestBefore =
        holdsGuest(shown)
            ? QStringLiteral("%1 %2").arg(shown.text(u"EDIT_SOYADI"), shown.text(u"EDIT_ADI"))
            : QString();
    const bool frontJustRead = std::exchange(m_frontJustRead, false);
    {
        const FieldSet::Writer fromPage(m_record.fields(), FieldSource::Page);
        const DocumentDecision decided =
            decideAndReadDocument(m_app, {page, m_layouts, m_record, m_engine}, decision);
        reading.score = decided.bestScore;
        // Nobody said what the page is (the kind choice cancelled, or not offered and the page
        // is not the missing back of the guest shown): an empty row and an archived picture of
        // it would be junk in the register.
        if (!decided.read && page.KimlikAdi.isEmpty() &&
            (decision.OtomatikTaniFormu || !missingBack)) {
            keepNothing(reading, ownRowBefore && shown.text(u"EDIT_KIMLIKID") == rowBefore);
            reading.timings.totalMs = millisecondsOf(total);
            return reading;
        }
        if (!decided.read)
            placeUnreadPage(ownRowBefore && shown.text(u"EDIT_KIMLIKID") == rowBefore);
        if (page.KimlikAdi == kKimlikArkaYuz && !guestBefore.isEmpty() && !frontJustRead)
            placeBackOfAnotherCard(guestBefore.trimmed());
    }
    m_frontJustRead = page.KimlikAdi == kKimlikOnYuz;
    {
        // Tidying what was read leaves where it came from.
        const FieldSet::Writer tidying(m_record.fields(), std::nullopt);
        AdSoyadDuzelt(m_record.fields());
        KelimeleriDuzenle(m_record.fields(), wordCleanUpOptions(m_app.settings));
    }

    reading.KimlikAdi = page.KimlikAdi;
    reading.words = page.words;
    reading.plainText = page.plainText;
    reading.kept = finish();
    reading.notSaved = !reading.kept;
    // The layout score is for support: it goes to the information log (the "Bilgi" page), and
    // the status line the receptionist reads ends on what the evidence says instead.
    m_app.status.Bilgiver(
        QStringLiteral("Score : %1 Min : %2")
            .arg(wholeNumber(reading.score * 100), wholeNumber(m_app.settings.MinScore * 100)));
    reading.status = QStringLiteral("Okuma tamamlandı.  Süre : %1")
                         .arg(QTime(0, 0).addMSecs(qRound(readingMs)).toString("HH:mm:ss"));
    reading.status += warnings();
    if (!reading.kept)
        reading.status += QStringLiteral("   Kayıt yapılmadı; sayfa arşive alınmadı.");
    m_app.status.Bilgiver(reading.status);
    reading.timings.totalMs = millisecondsOf(total);
    return reading;
}

QString RecognitionPass::warnings() const {
    const FieldSet& fields = m_record.fields();
    QStringList said;
    if (const QString summary = evidenceSummary(fields, fieldRuleSettings(m_app.settings));
        !summary.isEmpty())
        said << summary;
    const QString sep = m_app.settings.TARIHAYIRACI;
    const QString expiry = fields.text(u"EDIT_PASS_EXPIRE");
    const QDate expires = QDate::fromString(expiry, QStringLiteral("dd%1MM%1yyyy").arg(sep));
    if (expires.isValid() && expires < Clock::today())
        said << QStringLiteral("Belgenin süresi dolmuş: %1").arg(expiry);
    return said.isEmpty() ? QString() : QStringLiteral("   ") + said.join(QStringLiteral("   "));
}

void RecognitionPass::keepNothing(PageReading& reading, bool ownRowBefore) {
    if (m_records)
        m_records->ImageDiscard(m_page.SavedImageFileName);
    m_page.SavedImageFileName.clear();
    placeUnreadPage(ownRowBefore);
    reading.words = m_page.words;
    reading.plainText = m_page.plainText;
    m_page.words.clear();
    reading.status = QStringLiteral("Belge türü belirlenmedi; resim arşive alınmadı, kayıt "
                                    "yapılmadı.");
    m_app.status.Bilgiver(reading.status);
}

void RecognitionPass::placeBackOfAnotherCard(const QString& guest) {
    const QString question = QStringLiteral("Okunan kimlik arka yüzü ekrandaki kayda (%1) mı ait?\n"
                                            "Hayır derseniz arka yüz yeni bir kayıt olarak okunur.")
                                 .arg(guest);
    if (m_app.dialogs.Confirm(question))
        return;
    if (m_records)
        m_records->EkraniBosalt(m_record);
    else
        m_record.EkraniBosalt();
    NufusArkaYerlestir(m_app, m_page, m_layouts, m_record);
}

void RecognitionPass::placeUnreadPage(bool ownRowBefore) {
    if (ownRowBefore) {
        if (m_records)
            m_records->EkraniBosalt(m_record);
        else
            m_record.EkraniBosalt();
    } else if (m_page.KimlikAdi == kTanimsiz) {
        return; // placed by the choice already
    }
    ResmiYerlestir(m_app, m_page, m_record);
}

// The common end of every page: visitor entry, stamp, stay dates, address, save.
bool RecognitionPass::finish() {
    FieldSet& fields = m_record.fields();
    const FieldSet::Writer program(fields, FieldSource::None);
    const Settings& settings = m_app.settings;
    const QDateTime now = Clock::now();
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
    bool saved = true;
    if (m_records) {
        try {
            saved = m_records->SBKaydetClick(true);
        } catch (...) {
            // A page archived for a record that could not be saved would be a guest's document
            // nobody can list or delete: the archive goes back to how it was.
            unlinkArchivedPage();
            throw;
        }
    }
    if (!saved) {
        // The person chose not to save what was read: the page leaves the archive too, and
        // waits in the record for a save after all (corrected, say).
        const QString& archived = m_page.SavedImageFileName;
        if (!archived.isEmpty()) {
            const bool back =
                fields.text(u"EDIT_ARKAYUZ") == archived && fields.text(u"EDIT_ONYUZ") != archived;
            m_record.setUnarchivedPage(back ? RecordSide::Back : RecordSide::Front,
                                       m_record.IMAGE_ORJINAL);
        }
        unlinkArchivedPage();
    }
    m_page.words.clear();
    return saved;
}

void RecognitionPass::unlinkArchivedPage() {
    const QString& archived = m_page.SavedImageFileName;
    if (archived.isEmpty())
        return;
    m_records->ImageDiscard(archived);
    FieldSet& fields = m_record.fields();
    const FieldSet::Writer program(fields, FieldSource::None);
    for (const QStringView path : {u"EDIT_ONYUZ", u"EDIT_ARKAYUZ"}) {
        if (fields.text(path) == archived)
            fields.setText(path, QString());
    }
    m_page.SavedImageFileName.clear();
}

} // namespace vardelto
