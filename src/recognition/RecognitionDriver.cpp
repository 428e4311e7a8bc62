#include "recognition/RecognitionDriver.h"

#include "core/AppContext.h"
#include "core/Errors.h"
#include "fields/DocumentKindNames.h"
#include "image/ImageFrames.h"
#include "image/PagePreparation.h"
#include "recognition/PageSources.h"
#include "recognition/PassRecords.h"
#include "recognition/acquisition/AcquisitionTexts.h"
#include "records/archive/ArchiveFiles.h"
#include "records/archive/ImageArchive.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <utility>

namespace vardelto {

namespace {

// The front fields whose fault brings the window forward.
const char16_t* const kFrontKeyFields[] = {u"EDIT_TCNO",    u"EDIT_SOYADI", u"EDIT_ADI",
                                           u"EDIT_BABAADI", u"EDIT_ANAADI", u"EDIT_DOGUMTARIHI"};

// Clears the in-progress flag however a pass ends.
class PassGuard {
public:
    explicit PassGuard(bool& running)
        : m_running(running) {
        m_running = true;
    }
    ~PassGuard() { m_running = false; }

private:
    bool& m_running;
};

// The folder a hand-over may delete: a real folder that is neither the file system's root, the
// user's home, nor the data folder or one holding it.
bool mayDeleteFolder(const QString& folder, const QString& dataFolder) {
    const QString path = QFileInfo(folder).canonicalFilePath();
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return false;
    const QString data = QFileInfo(dataFolder).canonicalFilePath();
    const QString home = QFileInfo(QDir::homePath()).canonicalFilePath();
    return path != QLatin1String("/") && path != home &&
           !(data + QLatin1Char('/')).startsWith(path + QLatin1Char('/'));
}

} // namespace

RecognitionDriver::RecognitionDriver(AppContext& app, RecognitionPass& pass, PassRecords& records,
                                     PageSources& sources)
    : m_app(app)
    , m_pass(pass)
    , m_records(records)
    , m_sources(sources) {}

bool RecognitionDriver::TaraAlgila(const QString& param) {
    if (m_TaramaYapiliyor)
        return false;
    std::function<void()> next; // a command to run once this pass has ended
    {
        const PassGuard guard(m_TaramaYapiliyor);
        m_pages.clear();
        m_pass.record().IMAGE_TEMP = QImage();
        QList<QImage> MITEMP;
        ImageFrameReader fileFrames; // a file's pages, decoded one at a time
        if (!acquire(param, MITEMP, fileFrames))
            return false;
        for (QImage& page : MITEMP)
            readPage(std::exchange(page, QImage()));
        MITEMP.clear();
        readFrames(fileFrames);
        next = identityCardFollowUp();
    }
    if (next) {
        if (afterPass)
            afterPass(next);
        else
            next();
    }
    return true;
}

bool RecognitionDriver::acquire(const QString& param, QList<QImage>& pages,
                                ImageFrameReader& fileFrames) {
    if (!param.isEmpty()) {
        if (!QFileInfo(param).isFile())
            return false;
        fileFrames.open(param);
        return true;
    }
    if (toggles.DosyadanSec)
        return m_sources.fromPickedFile(fileFrames);
    if (toggles.KameradanTara)
        return m_sources.fromCamera(pages);
    return m_sources.fromScanner(pages);
}

// Only the page being read is in memory: a long multi-page TIFF of large pages would not fit
// whole.
void RecognitionDriver::readFrames(ImageFrameReader& frames) {
    while (frames.isOpen()) {
        QImage page = frames.next();
        if (page.isNull())
            return;
        const FrameScaling& scaling = frames.lastScaling();
        if (scaling.scaledDown()) {
            m_app.status.Bilgiver(acquisitionTexts::imageScaledDown(
                scaling.original, scaling.loaded, scaling.effectiveDpi));
        }
        const qsizetype before = m_pages.size();
        readPage(std::move(page));
        if (scaling.cutShort && m_pages.size() > before) {
            // Said last, so the status line ends on it.
            PageReading& read = m_pages.last();
            read.status +=
                QStringLiteral("   ") + acquisitionTexts::imageCutShort(frames.fileName());
            m_app.status.Bilgiver(read.status);
        }
    }
}

void RecognitionDriver::readPage(QImage page) {
    ShownRecord& record = m_pass.record();
    record.IMAGE_TEMP = preparedForReading(page);
    page = QImage(); // the page as it came is not kept: on a photo, tens of megabytes
    if (toggles.SadeceKaydet) {
        SadeceKaydetStep();
        return;
    }
    if (record.IMAGE_ON().isNull())
        record.setImage(RecordSide::Front, record.IMAGE_TEMP);
    m_pages << m_pass.ImageOCRFillForm(OcrOptions{toggles.HizliMod});
    if (m_app.settings.OkuyuncaOtomatikFormaGonder && sendRecordOn)
        sendRecordOn();
}

void RecognitionDriver::SadeceKaydetStep() {
    ShownRecord& record = m_pass.record();
    if (record.activeSide() == RecordSide::Front)
        m_records.EkraniBosalt(record);
    FieldSet& fields = record.fields();
    fields.setText(u"EDIT_BELGETIPI", QStringLiteral("Sadece Kaydet !"));
    const QString path = m_records.ResmiKaydet(record.IMAGE_TEMP);
    fields.setText(imagePathField(record.activeSide()), path);
    record.setImage(record.activeSide(), record.IMAGE_TEMP);
    // A page kept without reading it has no fields to be faulty: nothing to ask.
    m_records.SBKaydetClick(false);
    record.showSide(RecordSide::Front);
}

std::function<void()> RecognitionDriver::identityCardFollowUp() {
    const FieldSet& fields = m_pass.record().fields();
    const Settings& settings = m_app.settings;
    const QString& kind = m_pass.page().KimlikAdi;
    if (kind == kKimlikOnYuz) {
        const bool faulty = std::any_of(
            std::begin(kFrontKeyFields), std::end(kFrontKeyFields), [&](const char16_t* name) {
                return fields.mark(QStringView(name)) == FieldMark::Faulty;
            });
        if (settings.TCKimlikHataliysaOneGetir && faulty) {
            if (bringWindowToFront)
                bringWindowToFront();
            return {};
        }
        if (settings.TCKimlikArkayuzuYerlestirMesajiVer &&
            m_app.dialogs.Confirm(QStringLiteral("TC Kimlik arka yüzünü yerleştiriniz"))) {
            return [this] {
                m_pass.record().showSide(RecordSide::Back);
                TaraAlgila();
            };
        }
    } else if (kind == kKimlikArkaYuz && settings.TCKimlikHataliysaOneGetir &&
               (fields.mark(u"EDIT_NKO_IL") == FieldMark::Faulty ||
                fields.mark(u"EDIT_NKO_ILCE") == FieldMark::Faulty)) {
        if (bringWindowToFront)
            bringWindowToFront();
    }
    return {};
}

void RecognitionDriver::SadeceOCRYap() {
    ShownRecord& record = m_pass.record();
    record.showSide(RecordSide::Front);
    if (record.IMAGE_ON().isNull())
        Durdur(QStringLiteral("Yeniden OCR Yapmak İçin Resim Seçili Olmalıdır"));
    const QString front = record.fields().text(u"EDIT_ONYUZ");
    const QString back = record.fields().text(u"EDIT_ARKAYUZ");
    m_pages.clear();
    const PassGuard guard(m_TaramaYapiliyor);
    if (!front.isEmpty() && QFileInfo::exists(front)) {
        record.IMAGE_TEMP = LoadImage(m_app, front);
        m_pages << m_pass.ImageOCRFillForm(OcrOptions{toggles.HizliMod});
    }
    if (!back.isEmpty() && QFileInfo::exists(back)) {
        record.IMAGE_TEMP = LoadImage(m_app, back);
        record.showSide(RecordSide::Back);
        m_pages << m_pass.ImageOCRFillForm(OcrOptions{toggles.HizliMod});
    }
}

bool RecognitionDriver::KimlikTarandi(const QString& message) {
    ShownRecord& record = m_pass.record();
    const QString front = QStringLiteral(":ON:");
    const QString back = QStringLiteral(":ARKA:");
    QString path = message;
    if (path.startsWith(back)) {
        record.showSide(RecordSide::Back);
        path.remove(0, back.size());
        if (!record.fields().text(u"EDIT_ARKAYUZ").trimmed().isEmpty()) {
            m_app.dialogs.ShowMessage(
                QStringLiteral("Arka resim boş değil. Lütfen arka resmi temizleyin."));
            return false;
        }
    } else {
        if (path.startsWith(front))
            path.remove(0, front.size());
        record.showSide(RecordSide::Front);
    }
    if (record.activeSide() == RecordSide::Front)
        m_records.EkraniBosalt(record);
    // Read means kept: a page without words or of a kind nobody named leaves no record.
    const bool read =
        TaraAlgila(path) &&
        (toggles.SadeceKaydet || std::any_of(m_pages.cbegin(), m_pages.cend(),
                                             [](const PageReading& page) { return page.kept; }));
    if (bringWindowToFront)
        bringWindowToFront();
    deleteButtonData();
    return read;
}

// The folder an outside scanning tool leaves its pictures in is emptied after a hand-over when
// the settings ask for it, but never a folder whose loss would take other data with it.
void RecognitionDriver::deleteButtonData() {
    const Settings& settings = m_app.settings;
    if (settings.ButtonDataSil != QLatin1String("1") || !QFileInfo(settings.ButtonDataPath).isDir())
        return;
    if (!mayDeleteFolder(settings.ButtonDataPath, m_app.home.root())) {
        m_app.status.Bilgiver(
            QStringLiteral("ButtonData klasörü silinmedi: %1").arg(settings.ButtonDataPath));
        return;
    }
    DeleteDir(settings.ButtonDataPath);
}

} // namespace vardelto
