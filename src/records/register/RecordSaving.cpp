/*
 * Saves the shown record and supplies the table's events for new rows and for storing. A save
 * settles the fault question first, then the room number, then archives waiting pages so their
 * paths can go into the row, and only then chooses between a new row and the existing one and
 * stores the fields. If storing fails, the pages archived for this save are taken back and the
 * error goes on to the caller.
 */
#include "records/register/RecordKeeping.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Errors.h"
#include "core/SettingReader.h"
#include "fields/ColumnRule.h"
#include "fields/FieldChecks.h"
#include "fields/FieldEvidence.h"
#include "fields/FieldRulesWiring.h"
#include "fields/ShownRecord.h"
#include "records/archive/ImageArchive.h"
#include "records/register/RegisterModule.h"
#include "records/register/RegisterValues.h"

#include <QFile>

#include <algorithm>

namespace vardelto {

namespace {

const QString kKimlikIdField = QStringLiteral("EDIT_KIMLIKID");

// A text cut to its column's width.
void setText(RegisterTable& t, const char* columnName, const QString& text) {
    const int index = registerColumnIndex(QString::fromLatin1(columnName));
    t.setValue(index, text.left(registerColumns()[index].size));
}

} // namespace

RecordKeeping::RecordKeeping(AppContext& app, RegisterModule& module, ShownRecord& record,
                             ArchiveImages* archive)
    : m_app(app)
    , m_module(module)
    , m_record(record)
    , m_archive(archive) {
    m_list.cbEksik = app.settings.AcilistaEksiklerAktif;
    m_list.cbOdaNoSor = app.settings.KaydederkenOdaNoSor;
    RegisterTable& t = module.TKIMLIK();
    // The handlers hold this object's address, so it must stay alive and in place for as long as
    // the table can call them.
    t.NewRecord = [this](RegisterTable& table) { TKIMLIKNewRecord(table); };
    t.BeforePost = [this](RegisterTable& table) { TKIMLIKBeforePost(table); };
    t.BeforeOpen = [this] { return TKIMLIKBeforeOpen(); };
    t.AfterOpen = [this](RegisterTable& table) { TKIMLIKAfterOpen(table); };
}

ShortDateFormat RecordKeeping::dateFormat() const {
    return programDateFormat(m_app.settings.TARIHAYIRACI);
}

bool RecordKeeping::SBKaydetClick(bool askAboutFaults) {
    if (!m_module.TKIMLIK().isOpen())
        m_module.KimlikTableAcDuzelt();
    FieldSet& fields = m_record.fields();
    const QStringList faulty = faultyFields(fields, fieldRuleSettings(m_app.settings));
    // Asked before anything is typed, archived or stored, so a No has nothing to undo.
    if (askAboutFaults && !faultsAccepted(faulty))
        return false;
    BosIseOdaNosunuSor();
    const QList<RecordSide> archived = archiveWaitingPages();
    try {
        if (!TableInsertOrEdit()) {
            takeBackArchivedPages(archived);
            return false;
        }
        EditleriKaydet();
    } catch (...) {
        takeBackArchivedPages(archived);
        throw;
    }
    // The waiting pages are let go only after the row is stored; after a failure they are still
    // there for the next try.
    for (RecordSide side : archived)
        m_record.setUnarchivedPage(side, {});
    // The faults of this record are the person's decision now, also under its new number.
    const QString key = fields.text(kKimlikIdField);
    // A new row has just received its number, so the list starts afresh; saving the same row again
    // adds to the faults accepted earlier.
    if (m_acceptedRecord != key)
        m_acceptedFaults.clear();
    m_acceptedRecord = key;
    // Faults saved without a question are noted too, so the next save of this record does not ask
    // about them.
    for (const QString& name : faulty) {
        if (!m_acceptedFaults.contains(name))
            m_acceptedFaults << name;
    }
    return true;
}

bool RecordKeeping::faultsAccepted(const QStringList& faulty) {
    const FieldSet& fields = m_record.fields();
    // Only a value that may be wrong is worth the question: a field left empty shows as such.
    const bool wrongValue = std::any_of(faulty.begin(), faulty.end(), [&](const QString& name) {
        return !fields.text(name).isEmpty() || fields.hasReadFault(name);
    });
    if (!wrongValue || !readSettingFlag(m_app, SettingId::HataliKayitIcinSor))
        return true;
    const QString key = fields.text(kKimlikIdField);
    // With faults A and B accepted, a save with only A passes, while A and C asks again. A record
    // without a number has no earlier decision to rely on.
    const bool decided = !key.isEmpty() && m_acceptedRecord == key &&
                         std::all_of(faulty.begin(), faulty.end(), [this](const QString& name) {
                             return m_acceptedFaults.contains(name);
                         });
    if (decided)
        return true;
    const QString said =
        QStringLiteral("%1 alan hatalı: %2.")
            .arg(faulty.size())
            .arg(faultyFieldList(fields, faulty, fieldRuleSettings(m_app.settings)));
    if (m_app.dialogs.Confirm(said + QStringLiteral(" Yine de kaydedilsin mi?")))
        return true;
    m_app.status.Bilgiver(QStringLiteral("Kayıt yapılmadı: ") + said);
    return false;
}

QList<RecordSide> RecordKeeping::archiveWaitingPages() {
    FieldSet& fields = m_record.fields();
    const FieldSet::Writer program(fields, FieldSource::None);
    QList<RecordSide> archived;
    for (RecordSide side : {RecordSide::Front, RecordSide::Back}) {
        const QImage page = m_record.unarchivedPage(side);
        const QStringView pathField = imagePathField(side);
        // A filled path means this side already has its archived file. Leaving it out of the
        // result also keeps takeBackArchivedPages from deleting that file.
        if (page.isNull() || !fields.text(pathField).isEmpty())
            continue;
        fields.setText(pathField, ResmiKaydet(m_app, page));
        archived << side;
    }
    return archived;
}

void RecordKeeping::takeBackArchivedPages(const QList<RecordSide>& sides) {
    FieldSet& fields = m_record.fields();
    const FieldSet::Writer program(fields, FieldSource::None);
    for (RecordSide side : sides) {
        const QStringView pathField = imagePathField(side);
        // The path is read before the field is emptied, since the field is where the file's name
        // is kept. The empty field then lets the next save archive the waiting page again.
        const QString path = fields.text(pathField);
        if (!path.isEmpty())
            QFile::remove(path);
        fields.setText(pathField, QString());
    }
}

void RecordKeeping::BosIseOdaNosunuSor() {
    FieldSet& fields = m_record.fields();
    if (fields.text(u"EDIT_ODANO").isEmpty() && m_list.cbOdaNoSor) {
        GirilenOdaNo.clear();
        // Cancelling or leaving the answer empty does not stop the save; the room number simply
        // stays empty.
        if (m_app.dialogs.InputQuery(QStringLiteral("Oda No "),
                                     QStringLiteral("Lütfen Odanosunu Giriniz"), GirilenOdaNo) &&
            !GirilenOdaNo.isEmpty())
            fields.setText(u"EDIT_ODANO", GirilenOdaNo);
        GirilenOdaNo.clear();
    }
}

bool RecordKeeping::TableInsertOrEdit() {
    RegisterTable& t = m_module.TKIMLIK();
    if (!t.isOpen()) {
        m_module.KimlikTableAcDuzelt();
        if (!t.isOpen())
            return false;
    }
    try {
        const QString shownId = m_record.fields().text(kKimlikIdField);
        // The back of an identity card is saved into the row of its front.
        if (m_record.activeSide() == RecordSide::Back && !shownId.isEmpty() &&
            shownId != t.currentKimlikId())
            t.locate(shownId.toInt());
        if (shownId != t.currentKimlikId())
            t.append();
        else
            t.edit();
    } catch (const VardeltoError&) {
        reopenQuietly();
        // The quiet reopening may itself have failed, so the table is checked before a row is
        // started in it.
        if (t.isOpen())
            t.append();
        throw;
    }
    return true;
}

void RecordKeeping::EditleriKaydet() {
    RegisterTable& t = m_module.TKIMLIK();
    FieldSet& fields = m_record.fields();
    const ColumnRule& rule = registerColumnRule();
    const auto columns = registerColumns();
    for (const QString& field : fields.allFields()) {
        const QString text = fields.text(field);
        // The text is passed along as well, because the rule may choose the column by the value.
        const QString column = rule.storingColumn(field, text);
        if (column.isEmpty())
            continue;
        const int index = registerColumnIndex(column);
        // Text that yields no value leaves the column untouched.
        if (const auto value = valueFromFieldText(columns[index], text, dateFormat()))
            t.setValue(index, *value);
    }
    const FieldRuleSettings rules = fieldRuleSettings(m_app.settings);
    // With the fault display off the count is stored as 0, so the "Sadece Eksikleri Göster" list
    // does not find this row; the evidence below still names its faulty fields.
    const int faults = m_app.settings.HataliOlanlariGoster ? HataKontrol(fields, rules) : 0;
    t.setValue(u"HATASAYI", faults);
    // Where every field came from, kept beside the list's columns.
    t.setEvidence(encodeEvidence(fields, faultyFields(fields, rules)));
    const int key = postOrAsk();
    // The number reaches the screen only after the row is stored. With that row still current, the
    // next save edits it instead of appending another.
    fields.setText(kKimlikIdField, QString::number(key));
}

void RecordKeeping::TKIMLIKNewRecord(RegisterTable& t) {
    const QDateTime now = Clock::now();
    const QTime time(now.time().hour(), now.time().minute(), now.time().second());
    t.setValue(u"KAYITZAMANI", QDateTime(now.date(), time));
    // TARIH holds the bare day and SAAT the time; the list's date range works on TARIH.
    t.setValue(u"TARIH", QDateTime(now.date(), QTime(0, 0)));
    t.setValue(u"SAAT", timeOfDayValue(time));
    t.setValue(u"SILINDI", false);
    t.setValue(u"AKTARILDI", 0);
}

void RecordKeeping::TKIMLIKBeforePost(RegisterTable& t) {
    const QString& user = m_app.UserName;
    if (!user.isEmpty()) {
        // KAYDEDEN keeps the first user who saved the row, while DEGISTIREN takes the current user
        // at each storing, deletion marks and exit stamps included.
        if (t.value(u"KAYDEDEN").toString().isEmpty())
            setText(t, "KAYDEDEN", user);
        setText(t, "DEGISTIREN", user);
    }
    // Only a new row gets the branch name; editing it under another branch setting leaves it as it
    // was.
    if (t.state() == DataSetState::Insert && !m_app.settings.SubeAdi.isEmpty())
        setText(t, "SUBEADI", m_app.settings.SubeAdi);
}

int RecordKeeping::postOrAsk() {
    try {
        return m_module.TKIMLIK().post();
    } catch (const VardeltoError& error) {
        // Yes reopens the list but does not try to store again; the error is passed on after
        // either answer.
        if (m_app.dialogs.Confirm(error.text() + QStringLiteral(" Close & Open ?")))
            reopenQuietly();
        throw;
    }
}

void RecordKeeping::reopenQuietly() {
    try {
        KimlikCloseOpen();
    } catch (const VardeltoError&) {
        // The error being passed on is the one the person needs to read.
    }
}

} // namespace vardelto
