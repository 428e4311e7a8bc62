/*
 * Turns a rectangle drawn on a page into a field's text and, while teaching is on, into a stored
 * region. selectionChanged keeps the cut-out image and the rectangle's text; dropOnField reads the
 * image, fills the field and calls teachRegion, which writes the rectangle and forgets it. The
 * image is kept, so one selection can be read several times but taught once. The definition's name
 * is held in the page's KimlikAdi, not in this class.
 */
#include "definitions/SelectionTeaching.h"

#include "core/AppContext.h"
#include "core/Errors.h"
#include "definitions/DefinitionStore.h"
#include "definitions/KindChoice.h"
#include "definitions/StandardRect.h"
#include "fields/DocumentKindNames.h"
#include "fields/FieldRulesWiring.h"
#include "fields/RecognitionContext.h"
#include "fields/TextNormalisers.h"

#include <QDir>

namespace vardelto {

namespace {

// A name becomes a section header and a key: these characters would break either.
bool storableName(const QString& name) {
    for (const QChar c : name) {
        if (c == QLatin1Char('=') || c == QLatin1Char('[') || c == QLatin1Char(']') ||
            c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            return false;
    }
    // A name of blanks alone counts as empty.
    return !name.trimmed().isEmpty();
}

} // namespace

SelectionTeaching::SelectionTeaching(AppContext& app, RecognitionContext& page, ShownRecord& record)
    : m_app(app)
    , m_page(page)
    , m_record(record) {}

void SelectionTeaching::bbTanitClick(bool down) {
    // Set before the question, so teaching stays on even when the person cancels or the name is
    // refused; teachRegion then asks again at the next drop.
    m_teaching = down;
    if (!down) {
        m_page.KimlikAdi.clear();
        return;
    }
    DocumentKindQuestion question;
    question.kinds = choosableKinds(m_app);
    question.preselected = kTanimsiz;
    question.freeText = true;
    const std::optional<QString> chosen = m_app.dialogs.chooseDocumentKind(question);
    if (!chosen)
        return;
    if (!storableName(*chosen)) {
        m_app.dialogs.ShowMessage(
            QStringLiteral("Tanım adı boş olamaz ve \"=\", \"[\", \"]\" içeremez."));
        return;
    }
    m_page.KimlikAdi = chosen->trimmed();
}

void SelectionTeaching::selectionChanged(RecordSide side, const QRect& selection) {
    // Returning here leaves the previous selection in place, still ready to be dropped.
    if (selection.isNull() || selection.left() + selection.width() == 0 ||
        selection.top() + selection.height() == 0)
        return;
    const QImage& page = side == RecordSide::Front ? m_record.IMAGE_ON() : m_record.IMAGE_ARKA();
    // A copy of the pixels, so later changes to the side's image do not alter what a drop reads.
    m_selectionImage = page.copy(selection);
    const StandardRect rect = standardRectFromPixels(selection, m_app.settings.dpi);
    m_SelCor = standardRectText(rect);
    if (side == RecordSide::Front) {
        m_app.status.Bilgiver(QString::asprintf("Seçilen bölge %d,%d,%d,%d", rect.left, rect.top,
                                                rect.right, rect.bottom));
    }
    // The working file is for support to look at; reading uses the image in memory.
    const QString folder = m_app.settings.tempFolder;
    // The result of the save is not looked at: a drop works even if the file could not be written.
    if (!folder.isEmpty() && QDir().mkpath(folder))
        m_selectionImage.save(folder + QStringLiteral("selection.tiff"), "TIFF");
}

QString SelectionTeaching::dropOnField(const QString& fieldName, OcrEngine& engine,
                                       const OcrOptions& options) {
    QString text;
    if (!m_selectionImage.isNull()) {
        engine.load();
        text = engine.recognizeRegion(m_selectionImage, m_selectionImage.rect(), options);
    }
    // Stops before a field or the definition is touched; the selection stays waiting for another
    // drop.
    if (text.trimmed().isEmpty())
        Durdur(QStringLiteral("Kelime Algılanamadı"));
    FieldSet& fields = m_record.fields();
    if (!fieldName.isEmpty())
        fields.setText(fieldName, text);
    const FieldRuleSettings rules = fieldRuleSettings(m_app.settings);
    // Done after each drop, whichever field received the text.
    fields.setText(u"EDIT_DOGUMTARIHI", TarihDuzelt(fields.text(u"EDIT_DOGUMTARIHI"), rules));
    teachRegion(fieldName);
    return text;
}

void SelectionTeaching::teachRegion(const QString& fieldName) {
    if (!m_teaching || m_SelCor.isEmpty())
        return;
    if (m_page.KimlikAdi.isEmpty()) {
        bbTanitClick(true);
        // Asked again because the person may have cancelled or given a name that cannot be stored;
        // the selection then stays waiting.
        if (m_page.KimlikAdi.isEmpty())
            return;
    }
    if (fieldName.isEmpty())
        return;
    const QString kind = m_page.KimlikAdi;
    DefinitionStore store(m_app);
    store.writeRegion(kind, fieldName, parseStandardRect(m_SelCor));
    m_app.status.Bilgiver(kind + QStringLiteral(" formunda ") + fieldName +
                          QStringLiteral(" alanı koordinatları ") + m_SelCor +
                          QStringLiteral(" olarak ayarlandı."));
    // Forgotten once stored, so a second drop of the same selection teaches nothing until a new
    // one is drawn.
    m_SelCor.clear();
    if (fieldName.compare(kReferenceAreaKey, Qt::CaseInsensitive) != 0)
        return;
    // When called from dropOnField, the box already holds the text just read, so this is what the
    // person is asked to confirm.
    const QString reference = m_record.fields().text(kReferenceAreaKey);
    // The area is already written at this point; refusing only leaves the reference text as it
    // was.
    if (m_app.dialogs.Confirm(kind + QStringLiteral(" Kimligi Ref Alani ") + reference +
                              QStringLiteral(" Olarak Tanımlandı")))
        store.writeReferenceText(kind, reference);
}

} // namespace vardelto
