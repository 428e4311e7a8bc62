#include "records/register/RegisterTestSupport.h"

#include "core/Clock.h"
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
        if (IsSkipped())
            return;
        createKimlikTable(reg->db());
        keeping = std::make_unique<RecordKeeping>(*reg->app, *reg->module, record);
    }
    void TearDown() override {
        keeping.reset();
        RegisterTest::TearDown();
    }

    FieldSet& fields() { return record.fields(); }
    int shownId() { return fields().text(kId).toInt(); }
    // Saves a new record with these fields from an empty screen.
    int saveNew(const QList<QPair<QString, QString>>& values) {
        record.EkraniBosalt();
        for (const auto& [name, text] : values)
            fields().setText(name, text);
        keeping->SBKaydetClick();
        return shownId();
    }

    ShownRecord record;
    std::unique_ptr<RecordKeeping> keeping;
};

TEST_P(RecordSavingTest, ANewRecordGetsItsNumberAndTheRegistersOwnValues) {
    const QDateTime now = Clock::now();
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
    EXPECT_EQ(reg->stored(id, "ACIKLAMA").toString(), u"'; DROP TABLE KIMLIK; --"_s);
    EXPECT_EQ(reg->stored(id, "DOGUMTARIHI").toDateTime(),
              QDateTime(QDate(1981, 9, 5), QTime(0, 0)));
    // The mirror's text reached its field, which is stored.
    EXPECT_EQ(reg->stored(id, "CITARIHI").toDateTime(), QDateTime(QDate(2015, 3, 7), QTime(0, 0)));
    EXPECT_EQ(reg->stored(id, "TARIH").toDateTime(), QDateTime(Clock::today(), QTime(0, 0)));
    const QDateTime saat = reg->stored(id, "SAAT").toDateTime();
    EXPECT_EQ(saat.date(), QDate(1899, 12, 30));
    const QDateTime made = reg->stored(id, "KAYITZAMANI").toDateTime();
    EXPECT_EQ(made, now.addMSecs(-now.time().msec())) << "the clock's moment, to the second";
    EXPECT_EQ(saat.time(), made.time());
    EXPECT_EQ(reg->stored(id, "SILINDI").toBool(), false);
    EXPECT_EQ(reg->stored(id, "AKTARILDI").toInt(), 0);
    EXPECT_TRUE(reg->stored(id, "KAYDEDEN").isNull());
}

TEST_P(RecordSavingTest, SavingAgainUpdatesTheRowAndEmptyFieldsKeepTheirColumns) {
    const int id = saveNew({{u"EDIT_ADI"_s, u"ANNA"_s},
                            {u"EDIT_TEL"_s, u"111"_s},
                            {u"EDIT_ADRES"_s, u"Atatürk Cad. 'B' Blok"_s}});
    fields().setText(u"EDIT_TEL", u"222"_s);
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
    fields().setText(kId, frontId);
    keeping->KimlikCloseOpen();
    keeping->list().dtp1 = Clock::today().addDays(-3); // refreshed with another range
    keeping->KimlikCloseOpen();
    reg->module->TKIMLIK().last();
    record.showSide(RecordSide::Back);
    fields().setText(u"EDIT_NKO_IL"_s, u"ÇANAKKALE"_s);
    keeping->SBKaydetClick();
    EXPECT_EQ(shownId(), front);
    EXPECT_EQ(reg->count(), 2);
    EXPECT_EQ(reg->stored(front, "NKO_IL").toString(), u"ÇANAKKALE"_s);
    EXPECT_EQ(reg->stored(front, "TCNO").toString(), u"10000000146"_s);
}

TEST_P(RecordSavingTest, TheFrontWithAnotherCurrentRowStartsANewRow) {
    saveNew({{u"EDIT_ADI"_s, u"A"_s}});
    const QString first = fields().text(kId);
    saveNew({{u"EDIT_ADI"_s, u"B"_s}});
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

    reg->app->UserName = u"resepsiyon2"_s;
    reg->app->settings.SubeAdi = u"Şube 2"_s;
    fields().setText(u"EDIT_TEL", u"5"_s);
    keeping->SBKaydetClick();
    EXPECT_EQ(reg->stored(id, "KAYDEDEN").toString(), u"O'Hara"_s);
    EXPECT_EQ(reg->stored(id, "DEGISTIREN").toString(), u"resepsiyon2"_s);
    EXPECT_EQ(reg->stored(id, "SUBEADI").toString(), u"Merkez Şube"_s);
}

TEST_P(RecordSavingTest, TextsAreCutToTheirWidthAndBadDatesKeepTheColumn) {
    const QString surname = QString(40, u'Ş');
    const int id = saveNew({{u"EDIT_SOYADI"_s, surname},
                            {u"EDIT_PASS_EXPIRE"_s, u"15.04.2012"_s},
                            {u"EDIT_DOGUMTARIHI"_s, u"31.02.2001"_s}});
    EXPECT_EQ(reg->stored(id, "SOYADI").toString(), QString(25, u'Ş'));
    EXPECT_TRUE(reg->stored(id, "DOGUMTARIHI").isNull());
    fields().setText(u"EDIT_PASS_EXPIRE", u"12a"_s);
    keeping->SBKaydetClick();
    EXPECT_EQ(reg->stored(id, "PASS_EXPIRE").toDateTime(),
              QDateTime(QDate(2012, 4, 15), QTime(0, 0)));
}

TEST_P(RecordSavingTest, TheFaultCountFollowsItsSetting) {
    const QList<QPair<QString, QString>> faulty = {{u"EDIT_BELGETIPI"_s, u"NÜFUS CUZDANI"_s},
                                                   {u"EDIT_TCNO"_s, u"12345"_s}};
    reg->app->settings.HataliOlanlariGoster = true;
    const int counted = saveNew(faulty);
    EXPECT_GT(reg->stored(counted, "HATASAYI").toInt(), 0);
    reg->app->settings.HataliOlanlariGoster = false;
    const int notCounted = saveNew(faulty);
    EXPECT_EQ(reg->stored(notCounted, "HATASAYI").toInt(), 0);
}

TEST_P(RecordSavingTest, TheRoomIsAskedWhenItIsEmptyAndTheToggleIsOn) {
    keeping->list().cbOdaNoSor = true;
    reg->dialogs.answerInput(u"3'05"_s);
    const int asked = saveNew({{u"EDIT_ADI"_s, u"A"_s}});
    EXPECT_EQ(reg->stored(asked, "ODANO").toString(), u"3'05"_s);
    EXPECT_EQ(reg->dialogs.prompts(), QStringList{u"Oda No |Lütfen Odanosunu Giriniz|"_s});
    EXPECT_TRUE(keeping->GirilenOdaNo.isEmpty());

    reg->dialogs.answerInput(std::nullopt);
    const int cancelled = saveNew({{u"EDIT_ADI"_s, u"B"_s}});
    EXPECT_TRUE(reg->stored(cancelled, "ODANO").isNull());

    saveNew({{u"EDIT_ADI"_s, u"C"_s}, {u"EDIT_ODANO"_s, u"12"_s}}); // not asked
    EXPECT_EQ(reg->dialogs.prompts().size(), 2);
}

TEST_P(RecordSavingTest, AFailedStoreAsksCloseAndOpenAndKeepsTheShownNumber) {
    const int id = saveNew({{u"EDIT_ADI"_s, u"A"_s}});
    fields().setText(u"EDIT_TEL", u"1"_s);
    ASSERT_TRUE(keeping->TableInsertOrEdit());
    reg->db().exec(QStringLiteral("ALTER TABLE KIMLIK RENAME TO KIMLIK_GONE"));
    reg->dialogs.answerConfirm(false);
    EXPECT_THROW(keeping->EditleriKaydet(), VardeltoError);
    ASSERT_EQ(reg->dialogs.questions().size(), 1);
    EXPECT_TRUE(reg->dialogs.questions().first().endsWith(u" Close & Open ?"_s));
    EXPECT_EQ(shownId(), id);
}

INSTANTIATE_TEST_SUITE_P(Engines, RecordSavingTest,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL), backendName);

} // namespace

} // namespace vardelto::test
