/*
 * Brings a listed row onto the screen and changes single columns of the current row: the deletion
 * mark and the two kinds of exit stamp. Each change puts the row into editing, sets its values and
 * stores it through postOrAsk, which passes a failure on, so the steps after it run only when the
 * row was stored.
 */
#include "records/register/RecordKeeping.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Errors.h"
#include "fields/ColumnRule.h"
#include "fields/FieldChecks.h"
#include "fields/FieldEvidence.h"
#include "fields/FieldRulesWiring.h"
#include "fields/ShownRecord.h"
#include "records/register/RegisterModule.h"
#include "records/register/RegisterValues.h"

namespace vardelto {

namespace {

// The archived image, or a null image when it cannot be shown.
QImage archivedImage(ArchiveImages& archive, const QString& path) {
    if (path.isEmpty())
        return {};
    try {
        QImage image = archive.loadImage(path);
        if (!image.isNull())
            archive.Kopyadiryaz(image);
        return image;
    } catch (...) {
        // A missing or unreadable image leaves its view empty, without a word.
        return {};
    }
}

} // namespace

void RecordKeeping::KaydiGoster() {
    RegisterTable& t = m_module.TKIMLIK();
    FieldSet& fields = m_record.fields();
    if (t.isOpen()) {
        const ColumnRule& rule = registerColumnRule();
        for (const QString& field : fields.allFields()) {
            const QString column = rule.showingColumn(field);
            // A field without a showing column keeps the text it had.
            if (!column.isEmpty())
                fields.setText(field, valueAsText(t.value(column), dateFormat()));
        }
        // The fields come back with the sources they were saved with, read faults included.
        restoreEvidence(fields, t.evidence());
    }
    // Images and waiting pages are emptied even when the table is closed or no image will be
    // loaded; otherwise the previous record's pages would stay beside these fields and a later
    // save could archive them here.
    m_record.setImage(RecordSide::Front, {});
    m_record.setImage(RecordSide::Back, {});
    m_record.setUnarchivedPage(RecordSide::Front, {});
    m_record.setUnarchivedPage(RecordSide::Back, {});
    if (t.isOpen() && m_archive) {
        // The age counts from midnight of the day the row was made.
        const QDateTime made = t.value(u"TARIH").toDateTime();
        // A row made on 10 March at 14:30 and shown on 11 March at 02:00 is 1560 minutes old, not
        // 690; with a limit of 1440 its images stay hidden.
        const qint64 minutes = QDateTime(made.date(), QTime(0, 0)).secsTo(Clock::now()) / 60;
        if (made.isValid() && minutes <= m_app.settings.EskiResimleriGostermeSuresi) {
            m_record.setImage(RecordSide::Front,
                              archivedImage(*m_archive, fields.text(u"EDIT_ONYUZ")));
            m_record.setImage(RecordSide::Back,
                              archivedImage(*m_archive, fields.text(u"EDIT_ARKAYUZ")));
        }
    }
    const FieldRuleSettings rules = fieldRuleSettings(m_app.settings);
    HataKontrol(fields, rules);
    // A stored row's faults were decided when it was saved.
    m_acceptedRecord = fields.text(u"EDIT_KIMLIKID");
    // While this number stays on the screen, a save asks about faults only if a faulty field
    // outside this list turns up.
    m_acceptedFaults = faultyFields(fields, rules);
}

void RecordKeeping::KayitSilveyaGeriAl() {
    RegisterTable& t = m_module.TKIMLIK();
    if (!t.isOpen() || t.isEmpty())
        return;
    // A NULL mark reads as false, so such a row is offered for deletion.
    const bool deleted = t.value(u"SILINDI").toBool();
    const QString verb = deleted ? QStringLiteral(" Geri Almak ") : QStringLiteral(" Silmek ");
    const QString question = t.value(u"ADI").toString() + QLatin1Char(' ') +
                             t.value(u"SOYADI").toString() + QStringLiteral(" Ait ") +
                             t.currentKimlikId() + QStringLiteral("ID Nolu Kimlik Kaydını ") +
                             verb + QStringLiteral(" İstiyor musunuz ? ");
    if (!m_app.dialogs.Confirm(question))
        return;
    t.edit();
    t.setValue(u"SILINDI", !deleted);
    postOrAsk();
    // The statement runs again so the row is judged by its new mark: once deleted it leaves the
    // list, unless deleted rows are shown or it is the record on the screen.
    KimlikCloseOpen();
}

void RecordKeeping::btncikisClick() {
    RegisterTable& t = m_module.TKIMLIK();
    if (!t.isOpen() || t.isEmpty())
        Durdur(QStringLiteral("Önce Çıkış Yapan Kaydı Seçniz !"));
    const QDateTime now = Clock::now();
    // Milliseconds are dropped and the moment is fixed before the question, so the stored value is
    // exactly the one the person confirmed, however long the answer took.
    const QDateTime moment(now.date(),
                           QTime(now.time().hour(), now.time().minute(), now.time().second()));
    const QString question = QStringLiteral("Çıkış Tarih ve Saati ") +
                             shortDateText(moment.date(), dateFormat()) + QLatin1Char(' ') +
                             moment.time().toString(QStringLiteral("HH:mm:ss")) +
                             QStringLiteral(" Yapılacak Emin misiniz ?");
    if (!m_app.dialogs.Confirm(question))
        return;
    t.edit();
    t.setValue(u"COUTTARIHI", moment);
    postOrAsk();
}

void RecordKeeping::Ayrld1Click() {
    RegisterTable& t = m_module.TKIMLIK();
    // An exit date already present is kept, so a second click changes nothing.
    if (!t.isOpen() || t.isEmpty() || !t.value(u"CIKISTARIHI").isNull())
        return;
    const QDateTime now = Clock::now();
    t.edit();
    // These columns are separate from COUTTARIHI, which the exit tabs test, so this mark does not
    // move the row between the tabs.
    t.setValue(u"CIKISTARIHI", QDateTime(now.date(), QTime(0, 0)));
    t.setValue(u"CIKISSAATI", now.time().toString(QStringLiteral("HH:mm")));
    postOrAsk();
    KaydiGoster();
}

} // namespace vardelto
