/*
 * Saves the shown record through RecordKeeping and reads the row back from KIMLIK, on both
 * engines. The number in EDIT_KIMLIKID, the side that is shown and the current row of the list
 * together decide whether a save updates a row or adds one. On the way into the columns texts are
 * cut to width, and dates that cannot be read are left out. Faulty values raise a question, whose
 * answer a test has to queue before it saves. Where the fields came from, and their read faults,
 * are stored with the row and return when it is shown again.
 */
#include "records/register/RegisterTestSupport.h"

#include "core/Clock.h"
#include "fields/FieldEvidence.h"
#include "fields/ShownRecord.h"
#include "records/register/RecordKeeping.h"
#include "records/register/RegisterSchema.h"
#include "records/register/RegisterValues.h"

namespace vardelto::test {

using namespace Qt::StringLiterals;

namespace {

const QString kId = QStringLiteral("EDIT_KIMLIKID");

class RecordSavingTest : public RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        // The skip of the base class does not end this function, so it has to leave by itself
        // before it touches the register.
        if (IsSkipped())
            return;
        createKimlikTable(reg->db());
        keeping = std::make_unique<RecordKeeping>(*reg->app, *reg->module, record);
    }
    void TearDown() override {
        // Released first, as it was made from objects that belong to the register of the base
        // class.
        keeping.reset();
        RegisterTest::TearDown();
    }

    FieldSet& fields() { return record.fields(); }
    // 0 when the field is empty, that is, when the screen shows a record without a number.
    int shownId() { return fields().text(kId).toInt(); }
    // Saves a new record with these fields from an empty screen.
    int saveNew(const QList<QPair<QString, QString>>& values) {
        // Clearing the screen also removes the number of the record shown before; with it the save
        // could go into that row instead of a new one.
        record.EkraniBosalt();
        for (const auto& [name, text] : values)
            fields().setText(name, text);
        keeping->SBKaydetClick();
        return shownId();
    }

    // Declared before keeping, which is built on it, so it is destroyed after it.
    ShownRecord record;
    std::unique_ptr<RecordKeeping> keeping;
};

TEST_P(RecordSavingTest, ANewRecordGetsItsNumberAndTheRegistersOwnValues) {
    // Taken before the save, to be compared with KAYITZAMANI below.
    const QDateTime now = Clock::now();
    reg->dialogs.answerConfirm(true); // "Á" and "'" are no letters of a card: saved all the same
    const int id = saveNew({{u"EDIT_ADI"_s, u"SEÁN"_s},
                            {u"EDIT_SOYADI"_s, u"O'BRIEN"_s},
                            {u"Edit_ACIKLAMA"_s, u"'; DROP TABLE KIMLIK; --"_s},
                            {u"EDIT_DOGUMTARIHI"_s, u"05.09.1981"_s},
                            {u"E_CIN"_s, u"07.03.2015"_s},
                            {u"ERef"_s, u"not stored"_s}});
    ASSERT_GT(id, 0);
    EXPECT_EQ(reg->count(), 1);
    EXPECT_EQ(reg->stored(id, "ADI").toString(), u"SEÁN"_s);
    EXPECT_EQ(reg->stored(id, "SOYADI").toString(), u"O'BRIEN"_s);
    // Quotes, semicolons and dashes have to come back as plain text, and the table must still be
    // there to read them from.
    EXPECT_EQ(reg->stored(id, "ACIKLAMA").toString(), u"'; DROP TABLE KIMLIK; --"_s);
    EXPECT_EQ(reg->stored(id, "DOGUMTARIHI").toDateTime(),
              QDateTime(QDate(1981, 9, 5), QTime(0, 0)));
    // The mirror's text reached its field, which is stored.
    EXPECT_EQ(reg->stored(id, "CITARIHI").toDateTime(), QDateTime(QDate(2015, 3, 7), QTime(0, 0)));
    EXPECT_EQ(reg->stored(id, "TARIH").toDateTime(), QDateTime(Clock::today(), QTime(0, 0)));
    const QDateTime saat = reg->stored(id, "SAAT").toDateTime();
    // The column carries only a time of day; its date part is fixed at 1899-12-30, the zero day of
    // Access dates.
    EXPECT_EQ(saat.date(), QDate(1899, 12, 30));
    const QDateTime made = reg->stored(id, "KAYITZAMANI").toDateTime();
    // The milliseconds are taken off the expected moment, so 10:30:20.450 is compared as
    // 10:30:20.000.
    EXPECT_EQ(made, now.addMSecs(-now.time().msec())) << "the clock's moment, to the second";
    // Both columns have to show the same time of day; two separate readings of the clock could
    // fall into different seconds.
    EXPECT_EQ(saat.time(), made.time());
    EXPECT_EQ(reg->stored(id, "SILINDI").toBool(), false);
    EXPECT_EQ(reg->stored(id, "AKTARILDI").toInt(), 0);
    // No user name is set in this test, and the column is then null and not an empty text.
    EXPECT_TRUE(reg->stored(id, "KAYDEDEN").isNull());
}

TEST_P(RecordSavingTest, SavingAgainUpdatesTheRowAndEmptyFieldsKeepTheirColumns) {
    const int id = saveNew({{u"EDIT_ADI"_s, u"ANNA"_s},
                            {u"EDIT_TEL"_s, u"111"_s},
                            {u"EDIT_ADRES"_s, u"Atatürk Cad. 'B' Blok"_s}});
    // The number is still shown after the first save, so the next one goes into the same row.
    fields().setText(u"EDIT_TEL", u"222"_s);
    // Emptying a field does not clear its column: the save leaves the column alone and the address
    // stays.
    fields().setText(u"EDIT_ADRES", QString());
    keeping->SBKaydetClick();
    EXPECT_EQ(shownId(), id);
    EXPECT_EQ(reg->count(), 1);
    EXPECT_EQ(reg->stored(id, "TEL").toString(), u"222"_s);
    EXPECT_EQ(reg->stored(id, "ADRES").toString(), u"Atatürk Cad. 'B' Blok"_s);
}

TEST_P(RecordSavingTest, TheBackIsSavedIntoTheRowOfItsFrontAfterARefresh) {
    const int front = saveNew({{u"EDIT_TCNO"_s, u"10000000146"_s}});
    const QString frontId = fields().text(kId);
    saveNew({{u"EDIT_ADI"_s, u"OTHER"_s}}); // the list's current row is now another one
    record.EkraniBosalt();
    // Only the number is put back, not the other fields. It is the one link between the back and
    // the row of its front.
    fields().setText(kId, frontId);
    keeping->KimlikCloseOpen();
    keeping->list().dtp1 = Clock::today().addDays(-3); // refreshed with another range
    keeping->KimlikCloseOpen();
    // The list is moved deliberately, so that its current row is not chosen by the number on the
    // screen.
    reg->module->TKIMLIK().last();
    record.showSide(RecordSide::Back);
    fields().setText(u"EDIT_NKO_IL"_s, u"ÇANAKKALE"_s);
    keeping->SBKaydetClick();
    EXPECT_EQ(shownId(), front);
    // Still two rows: the back made none of its own. TCNO, empty on the screen at this save, keeps
    // its value as well.
    EXPECT_EQ(reg->count(), 2);
    EXPECT_EQ(reg->stored(front, "NKO_IL").toString(), u"ÇANAKKALE"_s);
    EXPECT_EQ(reg->stored(front, "TCNO").toString(), u"10000000146"_s);
}

TEST_P(RecordSavingTest, TheFrontWithAnotherCurrentRowStartsANewRow) {
    saveNew({{u"EDIT_ADI"_s, u"A"_s}});
    const QString first = fields().text(kId);
    saveNew({{u"EDIT_ADI"_s, u"B"_s}});
    // The number of A is shown while the list stands on B. For the front, unlike the back, the
    // number alone does not lead to an update, so a third row is added to the two.
    fields().setText(kId, first);
    keeping->SBKaydetClick();
    EXPECT_EQ(reg->count(), 3);
}

TEST_P(RecordSavingTest, UserAndBranchColumns) {
    reg->app->UserName = u"O'Hara"_s;
    reg->app->settings.SubeAdi = u"Merkez Şube"_s;
    const int id = saveNew({{u"EDIT_ADI"_s, u"X"_s}});
    EXPECT_EQ(reg->stored(id, "KAYDEDEN").toString(), u"O'Hara"_s);
    EXPECT_EQ(reg->stored(id, "DEGISTIREN").toString(), u"O'Hara"_s);
    EXPECT_EQ(reg->stored(id, "SUBEADI").toString(), u"Merkez Şube"_s);

    // Another user at another branch saves the same row. Only DEGISTIREN follows; KAYDEDEN and
    // SUBEADI keep what the first save wrote.
    reg->app->UserName = u"resepsiyon2"_s;
    reg->app->settings.SubeAdi = u"Şube 2"_s;
    fields().setText(u"EDIT_TEL", u"5"_s);
    keeping->SBKaydetClick();
    EXPECT_EQ(reg->stored(id, "KAYDEDEN").toString(), u"O'Hara"_s);
    EXPECT_EQ(reg->stored(id, "DEGISTIREN").toString(), u"resepsiyon2"_s);
    EXPECT_EQ(reg->stored(id, "SUBEADI").toString(), u"Merkez Şube"_s);
}

TEST_P(RecordSavingTest, TextsAreCutToTheirWidthAndBadDatesKeepTheColumn) {
    // The width of 25 counts letters and not bytes: 25 of these letters take 50 bytes in UTF-8,
    // and none may be lost to that.
    const QString surname = QString(40, u'Ş');
    reg->dialogs.answerConfirm(true); // the birth date is faulty: saved all the same, once
    const int id = saveNew({{u"EDIT_SOYADI"_s, surname},
                            {u"EDIT_PASS_EXPIRE"_s, u"15.04.2012"_s},
                            {u"EDIT_DOGUMTARIHI"_s, u"31.02.2001"_s}});
    EXPECT_EQ(reg->stored(id, "SOYADI").toString(), QString(25, u'Ş'));
    // 31 February does not exist. The date is neither moved into March nor stored in part; on a
    // new row the column stays null.
    EXPECT_TRUE(reg->stored(id, "DOGUMTARIHI").isNull());
    // On an existing row a text that is no date leaves the stored date in place instead of
    // clearing it.
    fields().setText(u"EDIT_PASS_EXPIRE", u"12a"_s);
    keeping->SBKaydetClick();
    EXPECT_EQ(reg->stored(id, "PASS_EXPIRE").toDateTime(),
              QDateTime(QDate(2012, 4, 15), QTime(0, 0)));
}

TEST_P(RecordSavingTest, TheFaultCountFollowsItsSetting) {
    const QList<QPair<QString, QString>> faulty = {{u"EDIT_BELGETIPI"_s, u"NÜFUS CUZDANI"_s},
                                                   {u"EDIT_TCNO"_s, u"12345"_s}};
    // The setting governs only the stored count, not the question: the same faulty fields are
    // asked about with it on and off, hence two queued answers.
    reg->app->settings.HataliOlanlariGoster = true;
    reg->dialogs.answerConfirm(true); // each record is saved all the same
    reg->dialogs.answerConfirm(true);
    const int counted = saveNew(faulty);
    EXPECT_GT(reg->stored(counted, "HATASAYI").toInt(), 0);
    reg->app->settings.HataliOlanlariGoster = false;
    const int notCounted = saveNew(faulty);
    // toInt() gives 0 for a null as well, so this holds whether the column has a zero or nothing.
    EXPECT_EQ(reg->stored(notCounted, "HATASAYI").toInt(), 0);
}

TEST_P(RecordSavingTest, TheRoomIsAskedWhenItIsEmptyAndTheToggleIsOn) {
    keeping->list().cbOdaNoSor = true;
    reg->dialogs.answerInput(u"3'05"_s);
    const int asked = saveNew({{u"EDIT_ADI"_s, u"A"_s}});
    EXPECT_EQ(reg->stored(asked, "ODANO").toString(), u"3'05"_s);
    EXPECT_EQ(reg->dialogs.prompts(), QStringList{u"Oda No |Lütfen Odanosunu Giriniz|"_s});
    // The room that was typed in must not remain for the next record.
    EXPECT_TRUE(keeping->GirilenOdaNo.isEmpty());

    // Cancelling the question about the room does not cancel the save: the row is made, with ODANO
    // null.
    reg->dialogs.answerInput(std::nullopt);
    const int cancelled = saveNew({{u"EDIT_ADI"_s, u"B"_s}});
    EXPECT_TRUE(reg->stored(cancelled, "ODANO").isNull());

    saveNew({{u"EDIT_ADI"_s, u"C"_s}, {u"EDIT_ODANO"_s, u"12"_s}}); // not asked
    // Two prompts, from the first and the second record; the third brought its own room.
    EXPECT_EQ(reg->dialogs.prompts().size(), 2);
}

TEST_P(RecordSavingTest, AFailedStoreAsksCloseAndOpenAndKeepsTheShownNumber) {
    const int id = saveNew({{u"EDIT_ADI"_s, u"A"_s}});
    fields().setText(u"EDIT_TEL", u"1"_s);
    // The save is done here in its two halves, so that the table can be taken away between them
    // and it is the storing that fails, not the preparation.
    ASSERT_TRUE(keeping->TableInsertOrEdit());
    reg->db().exec(QStringLiteral("ALTER TABLE KIMLIK RENAME TO KIMLIK_GONE"));
    reg->dialogs.answerConfirm(false);
    // With No as the answer the error is passed on to the caller.
    EXPECT_THROW(keeping->EditleriKaydet(), VardeltoError);
    ASSERT_EQ(reg->dialogs.questions().size(), 1);
    EXPECT_TRUE(reg->dialogs.questions().first().endsWith(u" Close & Open ?"_s));
    // The number must outlast the failure, otherwise a later save could no longer be matched to
    // its row.
    EXPECT_EQ(shownId(), id);
}

// Where each field came from is kept with its row, and a row shown from the list gets it back:
// the same sources, read faults and marks as when it was saved.
TEST_P(RecordSavingTest, EveryFieldsSourceIsKeptWithTheRowAndComesBackWhenItIsShown) {
    // Covers the ways a field can come about: read from the zone, read there with a fault, taken
    // from the page, typed, and of no known source. EDIT_PASS_IDNO has a fault but no text, so the
    // fault cannot be derived from the value alone.
    const struct {
        const char16_t* field;
        QString text;
        FieldSource source;
        std::optional<ReadFault> fault;
    } table[] = {
        {u"EDIT_SOYADI", u"ERIKSSON"_s, FieldSource::Zone, {}},
        {u"EDIT_ADI", u"ANNA MARIA"_s, FieldSource::Zone, {}},
        {u"EDIT_PASS_NO", u"L898902C4"_s, FieldSource::ZoneFailed, ReadFault::CheckDigit},
        {u"EDIT_PASS_UYRUK", u"UTO"_s, FieldSource::Zone, {}},
        {u"EDIT_PASS_CINSIYET", u"F"_s, FieldSource::Zone, {}},
        {u"EDIT_DOGUMTARIHI", u"12.08.1974"_s, FieldSource::Zone, {}},
        {u"EDIT_PASS_IDNO", QString(), FieldSource::ZoneFailed, ReadFault::Unreadable},
        {u"EDIT_DOGUMYERI", u"STOCKHOLM"_s, FieldSource::Page, {}},
        {u"EDIT_TEL", u"0532 111 22 33"_s, FieldSource::Typed, {}},
        {u"EDIT_ADRES", u"UTO"_s, FieldSource::None, {}},
    };
    reg->app->settings.HataliOlanlariGoster = true;
    record.EkraniBosalt();
    for (const auto& row : table) {
        // The writer gives its source to the texts set while it exists, so each row needs its own.
        // ZoneFailed is not written directly: the text comes in as Zone, and setReadFault then
        // turns it into ZoneFailed.
        const FieldSet::Writer writer(
            fields(), row.source == FieldSource::ZoneFailed ? FieldSource::Zone : row.source);
        fields().setText(row.field, row.text);
        if (row.fault)
            fields().setReadFault(row.field, *row.fault);
    }
    reg->dialogs.answerConfirm(true); // the number's check digit fails
    ASSERT_TRUE(keeping->SBKaydetClick());
    const int id = shownId();
    // Kept from the screen as it was saved, because the screen is cleared before the marks are
    // compared.
    QHash<QString, FieldMark> marks;
    for (const auto& row : table)
        marks.insert(QString::fromUtf16(row.field), fields().mark(row.field));

    const StoredEvidence stored = decodeEvidence(reg->storedEvidence(id));
    for (const auto& row : table) {
        const QString field = QString::fromUtf16(row.field);
        SCOPED_TRACE(field.toStdString());
        // A field without a source may be missing from the stored evidence, so None stands in for
        // an absent entry.
        EXPECT_EQ(stored.sources.value(field, FieldSource::None), row.source);
        EXPECT_EQ(stored.faulty.contains(field), row.fault.has_value());
    }
    EXPECT_EQ(stored.readFaults.value(u"EDIT_PASS_IDNO"_s), ReadFault::Unreadable);

    // Shown again from the list, as selecting its row does.
    record.EkraniBosalt();
    keeping->KimlikCloseOpen();
    // KaydiGoster shows the module's current row, so the row has to be located first, and only
    // after the list was opened anew.
    ASSERT_TRUE(reg->module->TKIMLIK().locate(id));
    keeping->KaydiGoster();
    for (const auto& row : table) {
        const QString field = QString::fromUtf16(row.field);
        SCOPED_TRACE(field.toStdString());
        EXPECT_EQ(fields().text(field), row.text);
        EXPECT_EQ(fields().source(field), row.source);
        EXPECT_EQ(fields().readFault(field), row.fault);
        EXPECT_EQ(fields().mark(field), marks.value(field));
    }

    // Corrected by the receptionist: typed from then on, no longer faulty, and saved so.
    {
        // The braces end the writer before the save, so that only the correction counts as typed.
        const FieldSet::Writer person(fields(), FieldSource::Typed);
        fields().setText(u"EDIT_PASS_NO", u"L898902C3"_s);
    }
    EXPECT_EQ(fields().source(u"EDIT_PASS_NO"), FieldSource::Typed);
    ASSERT_TRUE(keeping->SBKaydetClick());
    EXPECT_EQ(shownId(), id);
    const StoredEvidence corrected = decodeEvidence(reg->storedEvidence(id));
    EXPECT_EQ(corrected.sources.value(u"EDIT_PASS_NO"_s), FieldSource::Typed);
    // Typing over the number removed its read fault; the unreadable field, which nobody touched,
    // remains.
    EXPECT_EQ(corrected.faulty, QStringList{u"EDIT_PASS_IDNO"_s});
    EXPECT_TRUE(reg->dialogs.allAnswersUsed());
    // The second save asked nothing: the one question is from the first.
    EXPECT_EQ(reg->dialogs.questions().size(), 1);
}

// A faulty value goes into the register only when the person says so, and the question comes
// once for the same faults of the same record; empty fields alone are no question.
TEST_P(RecordSavingTest, ARecordWithAFaultyValueIsSavedOnlyWhenThePersonSaysSo) {
    saveNew({{u"EDIT_SOYADI"_s, u"YILMAZ"_s}}); // faults that are only empty fields
    EXPECT_EQ(reg->count(), 1);
    EXPECT_TRUE(reg->dialogs.questions().isEmpty());

    record.EkraniBosalt();
    fields().setText(u"EDIT_SOYADI", u"KAYA"_s);
    fields().setText(u"EDIT_DOGUMTARIHI", u"31.02.1990"_s);
    reg->dialogs.answerConfirm(false);
    // After No nothing is stored and no number is given, so the record on the screen is still a
    // new one.
    EXPECT_FALSE(keeping->SBKaydetClick());
    EXPECT_EQ(reg->count(), 1);
    EXPECT_TRUE(fields().text(kId).isEmpty());
    ASSERT_EQ(reg->dialogs.questions().size(), 1);
    // The empty fields raise no question by themselves, but once one is asked they are listed and
    // counted: four empty ones and the impossible date make 5.
    EXPECT_EQ(reg->dialogs.questions().last(),
              u"5 alan hatalı: Uyruk (boş), Cinsiyet (boş), Doğum Tarihi (GG.AA.YYYY biçiminde "
              "bir tarih değil), Adı (boş), Pass No/Tarih (boş). Yine de kaydedilsin mi?"_s);
    EXPECT_TRUE(reg->status.messages.last().startsWith(u"Kayıt yapılmadı: 5 alan hatalı"_s))
        << reg->status.messages.last().toStdString();

    // No is not remembered: the same faults are asked about again at the next save. Only after a
    // Yes does the question stay away.
    reg->dialogs.answerConfirm(true);
    EXPECT_TRUE(keeping->SBKaydetClick());
    const int id = shownId();
    EXPECT_EQ(reg->count(), 2);
    EXPECT_EQ(reg->stored(id, "SOYADI").toString(), u"KAYA"_s);
    // Saved again with the same faults: not asked again.
    fields().setText(u"EDIT_TEL", u"1"_s);
    EXPECT_TRUE(keeping->SBKaydetClick());
    EXPECT_EQ(reg->dialogs.questions().size(), 2);
    EXPECT_EQ(reg->stored(id, "TEL").toString(), u"1"_s);
    // A new fault is asked about; No leaves the row as it was.
    fields().setText(u"EDIT_SOYADI", u"KA#YA"_s);
    reg->dialogs.answerConfirm(false);
    EXPECT_FALSE(keeping->SBKaydetClick());
    EXPECT_EQ(reg->dialogs.questions().size(), 3);
    EXPECT_EQ(reg->stored(id, "SOYADI").toString(), u"KAYA"_s);
    // With the question turned off the record is saved as it is.
    reg->setSetting(u"Genel"_s, u"Hatali Alanli Kaydi Kaydetmeden Once Sor"_s, u"0"_s);
    EXPECT_TRUE(keeping->SBKaydetClick());
    EXPECT_EQ(reg->dialogs.questions().size(), 3);
    EXPECT_EQ(reg->stored(id, "SOYADI").toString(), u"KA#YA"_s);
    // The refused and repeated saves added no row: one is from YILMAZ, one from KAYA.
    EXPECT_EQ(reg->count(), 2);
}

INSTANTIATE_TEST_SUITE_P(Engines, RecordSavingTest,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL), backendName);

} // namespace

} // namespace vardelto::test
