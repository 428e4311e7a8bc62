// The Turkish identity card readers with word lists made by hand: the layouts' fields, the
// repairs, the guessed sex, and front and back ending up in one record.
#include "recognition/tc/IdentityCardReaders.h"

#include "fields/DocumentKindNames.h"
#include "fields/ShownRecord.h"
#include "recognition/tc/CardRepairs.h"
#include "recognition/tc/SexInference.h"
#include "support/FakeCardPage.h"
#include "support/LoadedApp.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vardelto;
using namespace vardelto::fake;

namespace {

// Each test lays out its words with front() or back() and then calls the reader itself. Both sides
// write into the one m_record, so what a front left there can still be checked after a back was
// read.
class IdentityCardReadersTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_app.valid()); }
    // Replaces only the words of the page; the record keeps what an earlier reading left, and
    // nothing is read until the test calls the reader.
    void front(QStringList texts) {
        m_app.page.words =
            fakeCardPage(m_app.layouts.TCOnData, texts, sampleFrontLabels(), 25, 9).words;
    }
    // The front's words are gone after this, so front fields seen later can only come from the
    // record.
    void back(QStringList texts) {
        m_app.page.words =
            fakeCardPage(m_app.layouts.TCArkaData, texts, sampleBackLabels(), 25, 10).words;
    }
    QString field(const char* name) const {
        return m_record.fields().text(QString::fromLatin1(name));
    }

    LoadedApp m_app;
    ShownRecord m_record;
};

// Runs the guesses from the strongest to the weakest: name parts, then the two lists, then the
// series, each later one only while the sex is still undecided. TOLGA YİĞİT with series A12 gets
// no answer from its parts or from the list ALPER,TOLGA, and takes F from the series.
QString sexFor(const QString& names, const QString& series = {}, const QString& men = {},
               const QString& women = {}) {
    FieldSet fields;
    fields.setText(u"EDIT_ADI", names);
    fields.setText(u"EDIT_SERI", series);
    IsimdenCinsiyetAnla(fields);
    if (fields.text(u"EDIT_PASS_CINSIYET").isEmpty())
        EkIsimdenCinsiyetAnla(fields, men, women);
    if (fields.text(u"EDIT_PASS_CINSIYET").isEmpty())
        SeriNodanCinsiyetAnla(fields);
    return fields.text(u"EDIT_PASS_CINSIYET");
}

} // namespace

TEST_F(IdentityCardReadersTest, TheFrontFillsItsFieldsAndMendsNumbersAndDates) {
    QStringList texts = sampleFrontTexts();
    // The identity number keeps its eleven characters, the seven letters O between 1 and 146
    // becoming zeros. The date also has a small l mended to 1, the series loses its blank, and the
    // S of the serial number becomes 5.
    texts[0] = "1OOOOOOO146"; // identity number with letters O
    texts[6] = "O5.O9.l981";  // date of birth
    texts[7] = "A 12";        // series
    texts[8] = "S4567";       // serial number
    front(texts);
    // Starting on the back makes the Front expected below the reader's own doing.
    m_record.showSide(RecordSide::Back);
    NufusOnYerlestir(*m_app, m_app.page, m_app.layouts, m_record);

    EXPECT_EQ(m_record.activeSide(), RecordSide::Front);
    EXPECT_EQ(m_app.page.KimlikAdi, kKimlikOnYuz);
    EXPECT_EQ(field("EDIT_TCNO"), "10000000146");
    EXPECT_EQ(field("EDIT_SOYADI"), "YILMAZ");
    EXPECT_EQ(field("EDIT_ADI"), "AHMET CAN");
    EXPECT_EQ(field("EDIT_BABAADI"), "MEHMET");
    EXPECT_EQ(field("EDIT_ANAADI"), "AYŞE");
    EXPECT_EQ(field("EDIT_DOGUMYERI"), "ANKARA");
    EXPECT_EQ(field("EDIT_DOGUMTARIHI"), "05.09.1981");
    EXPECT_EQ(field("EDIT_SERI"), "A12");
    EXPECT_EQ(field("EDIT_SERINO"), "54567");
    EXPECT_EQ(field("EDIT_PASS_UYRUK"), "TC");
    EXPECT_EQ(field("EDIT_PASS_CINSIYET"), "M"); // AHMET
    EXPECT_EQ(field("EDIT_BELGETIPI"), "NÜFUS CUZDANI");
}

TEST_F(IdentityCardReadersTest, TheSexComesFromTheSeriesWhenTheNamesTellNothing) {
    QStringList texts = sampleFrontTexts();
    texts[2] = "FATMA";
    texts[7] = "C18";
    front(texts);
    NufusOnYerlestir(*m_app, m_app.page, m_app.layouts, m_record);
    EXPECT_EQ(field("EDIT_PASS_CINSIYET"), "F");

    // FATMA stands in the men's list on purpose: its M contradicts the F of series C18, so the
    // result shows which of the two was asked first.
    m_app->settings.ErkekAdlari = "FATMA,TOLGA"; // the operator's list comes first
    // The record still holds the F of the first reading, which must not hold back the new guess.
    NufusOnYerlestir(*m_app, m_app.page, m_app.layouts, m_record);
    EXPECT_EQ(field("EDIT_PASS_CINSIYET"), "M");
}

TEST_F(IdentityCardReadersTest, TheBackKeepsTheFrontAndMendsItsNumbers) {
    // The front has to be read first, because the last checks look for its fields after the back's
    // reader has run on the same record.
    front(sampleFrontTexts());
    NufusOnYerlestir(*m_app, m_app.page, m_app.layouts, m_record);
    QStringList texts = sampleBackTexts();
    // The numbers stay texts, so mended leading zeros survive: OO123 becomes 00123, not 123.
    texts[0] = "OO123";
    texts[4] = "OO45";
    texts[5] = "0O67";
    // Two repairs meet here: the group's letter O becomes the digit 0 and the star a plus.
    texts[8] = "O Rh*";
    back(texts);
    NufusArkaYerlestir(*m_app, m_app.page, m_app.layouts, m_record);

    EXPECT_EQ(m_record.activeSide(), RecordSide::Back);
    EXPECT_EQ(m_app.page.KimlikAdi, kKimlikArkaYuz);
    EXPECT_EQ(field("EDIT_NKO_AILESIRANO"), "00123");
    EXPECT_EQ(field("EDIT_NKO_CILTNO"), "0045");
    EXPECT_EQ(field("EDIT_NKO_SIRANO"), "0067");
    EXPECT_EQ(field("EDIT_NKO_IL"), "IZMIR");
    EXPECT_EQ(field("EDIT_NKO_ILCE"), "KONAK");
    EXPECT_EQ(field("EDIT_NKO_MAHALLEKOY"), "ALSANCAK");
    EXPECT_EQ(field("EDIT_MEDENIHALI"), "BEKAR");
    EXPECT_EQ(field("EDIT_KANGRUBU"), "0 Rh+");
    EXPECT_EQ(field("EDIT_BELGETIPI"), "NÜFUS CUZDANI");
    // The front's fields stay, the identity number too.
    EXPECT_EQ(field("EDIT_TCNO"), "10000000146");
    EXPECT_EQ(field("EDIT_ADI"), "AHMET CAN");
    EXPECT_EQ(field("EDIT_PASS_UYRUK"), "TC");
}

TEST(SexInference, FollowsTheNamePartsTheListsAndTheSeries) {
    // The PINAR rows hold the name still and vary only the series: A12 gives F, B07 gives M, and
    // A1B leaves the sex undecided. The men's names are parted by commas and the women's by a
    // blank, and a name is found either way.
    const struct {
        const char* names;
        const char* series;
        const char* men;
        const char* women;
        const char* sex;
    } cases[] = {
        {"AYŞE MERVE", "", "", "", "M"}, // "ER" in MERVE: male parts come first
        {"NURCAN", "", "", "", "F"},     // ONUR is not in it, NUR is
        {"ZEYNEP", "", "", "", "F"},
        {"ÖMER FARUK", "", "", "", "M"},
        {"TOLGA", "", "ALPER,TOLGA", "", "M"},
        {"TOLGA YİĞİT", "A12", "ALPER,TOLGA", "", "F"}, // not in the list: the series decides
        {"GİZEM", "", "", "SİBEL GİZEM", "F"},
        {"PINAR", "A12", "", "", "F"},
        {"PINAR", "B07", "", "", "M"},
        {"PINAR", "A1B", "", "", ""},
        {"PINAR", " ", "", "", ""},
        {"", "", "ALPER", "AYLA", ""}, // an empty name is in no list
        {"mehmet", "", "", "", ""},    // the name parts are capitals
    };
    for (const auto& c : cases) {
        // A mismatch does not stop the loop, so the message names the row by its names and series.
        EXPECT_EQ(sexFor(c.names, c.series, c.men, c.women), c.sex) << c.names << " / " << c.series;
    }
}

// Calls the three guesses one after the other without the checks of sexFor. PINAR has no telling
// part, stands in neither list, and A1B is no usable series, so none of them may overwrite or
// clear the F.
TEST(SexInference, LeavesAKnownSexWhenItCannotTell) {
    FieldSet fields;
    fields.setText(u"EDIT_PASS_CINSIYET", "F");
    fields.setText(u"EDIT_ADI", "PINAR");
    fields.setText(u"EDIT_SERI", "A1B");
    IsimdenCinsiyetAnla(fields);
    EkIsimdenCinsiyetAnla(fields, "ALPER", "AYLA");
    SeriNodanCinsiyetAnla(fields);
    EXPECT_EQ(fields.text(u"EDIT_PASS_CINSIYET"), "F");
}

TEST(CardRepairs, MendOnlyWhatTheCodesFormRulesOut) {
    // A series is one letter and two digits, so the place of a character decides its repair: in
    // 8O5 the 8 stands first and becomes B, while the O stands second and becomes 0. An underscore
    // or the X of AX2 is left alone, and so is the two-character A1.
    const struct {
        const char* read;
        const char* series;
    } series[] = {
        {"U7O", "U70"}, {"KG1", "K61"}, {"8O5", "B05"}, {"A12", "A12"},
        {"_12", "_12"}, {"A_O", "A_0"}, {"AX2", "AX2"}, {"A1", "A1"},
    };
    for (const auto& c : series)
        EXPECT_EQ(SeriKarakterleriniDuzelt(c.read), c.series) << c.read;

    // An O turns into 0 where it is the whole group, with or without an Rh part behind it; in OA
    // it stays. A star after Rh becomes a plus, while a minus is kept.
    const struct {
        const char* read;
        const char* group;
    } groups[] = {
        {"A Rh*", "A Rh+"}, {"O Rh*", "0 Rh+"}, {"ORh-", "0Rh-"}, {"AB Rh-", "AB Rh-"},
        {"O", "0"},         {"OA", "OA"},       {"", ""},         {"B Rh+", "B Rh+"},
    };
    for (const auto& c : groups)
        EXPECT_EQ(KanGrubuDuzelt(c.read), c.group) << c.read;
}
