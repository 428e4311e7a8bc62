/*
 * Checks how machine-readable zone lines on a page become a chosen document kind and filled record
 * fields, for passports and for zone cards described in an ini file. A test puts text lines on the
 * page as words and as plain text, then runs the passport reader, the reference search, the card
 * reader or the whole decision, and reads the result from the record and the page. The search
 * leaves the kind and its reference on the page, and the card reader depends on both. The page,
 * record and ini file live as long as one test, so a second reading within a test starts from what
 * the first one left.
 */
#include "core/AppContext.h"
#include "core/Errors.h"
#include "fields/RecognitionContext.h"
#include "fields/ShownRecord.h"
#include "recognition/DocumentDecision.h"
#include "recognition/ReferenceSearch.h"
#include "recognition/TCLayouts.h"
#include "recognition/ZoneReaderFixture.h"
#include "recognition/zone/PassportReader.h"
#include "recognition/zone/ZoneCardDefinitions.h"
#include "recognition/zone/ZoneCardReader.h"
#include "recognition/zone/ZoneReadingOptions.h"
#include "support/FakeOcrEngine.h"
#include "support/QtPrinters.h"
#include "support/RecordingDialogs.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vardelto;

namespace {

// Words one under another, as the word list gives zone lines: one phrase per line.
WordList linesOfWords(const QStringList& texts) {
    WordList words;
    int y = 100;
    for (const QString& text : texts) {
        // Line n starts at y = 100 + 30 * n and is 15 high, so neighbours never touch; the
        // position checks further down count on these numbers.
        words.append(SWord{text, 20, y, 600, y + 15});
        y += 30;
    }
    return words;
}

// GoogleTest builds a new object for each test, so ini edits and switched settings don't reach the
// next one.
class ZoneReaders : public vardelto::testing::ZoneReaderFixture {
protected:
    FieldSet& fields() { return m_record.fields(); }
    QString field(const char* name) { return fields().text(QString::fromLatin1(name)); }

    // Fills both forms of the page because the reference search looks for a kind in the plain text
    // and takes its position from the words. The kind, reference and image name already on the
    // page stay as they were.
    void page(const QStringList& lines, const QString& extraText = {}) {
        m_page.words = linesOfWords(lines);
        m_page.plainText = extraText + lines.join('\n');
    }

    // Only the zone rules: no taught kinds, no identity card layout, nobody to ask.
    bool decide() {
        const DecisionOptions zoneRulesOnly{false, false, {}};
        return decideAndReadDocument(*m_app, {m_page, m_layouts, m_record, m_engine}, zoneRulesOnly)
            .read;
    }

    // The default "<yok>" comes back when the key is missing, which keeps a missing key apart from
    // one stored empty.
    QString setting(const QString& section, const QString& key) {
        return m_app->ini.ReadIniFile("Vardelto", section, key, "<yok>");
    }
};

const QString kSpecimenLine1 = "P<UTOERIKSSON<<ANNA<MARIA<<<<<<<<<<<<<<<<<<<";
// Counting from 1, the number is at 1-9, the nationality at 11-13, the birth date at 14-19, the
// sex at 21, the expiry at 22-27 and the personal number from 29; positions 10, 20 and 28 hold
// check digits.
const QString kSpecimenLine2 = "L898902C36UTO7408122F1204159ZE184226B<<<<<10";

} // namespace

TEST_F(ZoneReaders, APassportFillsTheRecordFromItsTwoLines) {
    page({"PASAPORT / PASSPORT", kSpecimenLine1, kSpecimenLine2});
    ASSERT_TRUE(PasaportIseYerlestir(*m_app, m_page, m_record, zoneReadingOptions(*m_app)));
    EXPECT_EQ(m_page.KimlikAdi, "PASAPORT");
    EXPECT_EQ(field("EDIT_SOYADI"), "ERIKSSON");
    EXPECT_EQ(field("EDIT_ADI"), "ANNA MARIA");
    EXPECT_EQ(field("EDIT_PASS_NO"), "L898902C3");
    EXPECT_EQ(field("EDIT_PASS_UYRUK"), "UTO");
    // The zone has 740812, year first; the reader turns it round and joins the parts with the "."
    // the fixture set as date separator.
    EXPECT_EQ(field("EDIT_DOGUMTARIHI"), "12.08.1974");
    EXPECT_EQ(field("EDIT_PASS_EXPIRE"), "15.04.2012");
    EXPECT_EQ(field("EDIT_PASS_CINSIYET"), "F");
    EXPECT_EQ(field("EDIT_PASS_IDNO"), "ZE184226B");
    EXPECT_EQ(field("EDIT_BELGETIPI"), "PASAPORT");
    // Birthplace and address repeat the nationality because the fixture turned both copy settings
    // on.
    EXPECT_EQ(field("EDIT_DOGUMYERI"), "UTO");
    EXPECT_EQ(field("EDIT_ADRES"), "UTO");
    // A nationality met for the first time is listed for the operator, mapped to itself.
    EXPECT_EQ(setting("EDIT_PASS_UYRUK Aktariminda Degistir", "UTO"), "UTO");
}

TEST_F(ZoneReaders, ThePassportZoneToleratesBlanksAndShiftedOrExtraCharacters) {
    // The engine broke the first line at a gap, and the line came with its kind letters twice.
    page({"P<UTOP<UTOERIKSSON << ANNA<MARIA<<<", "L898902C36UTO7408122F1204159ZE184226B<<<<<10"});
    ASSERT_TRUE(PasaportIseYerlestir(*m_app, m_page, m_record, zoneReadingOptions(*m_app)));
    // The second "P<UTO" must not end up in the surname, as it would if the name were simply cut
    // from position 6.
    EXPECT_EQ(field("EDIT_SOYADI"), "ERIKSSON");
    EXPECT_EQ(field("EDIT_ADI"), "ANNA MARIA");
}

// With the number, nationality and birth date in place, "M<" puts the letter at 20 and "<F" puts
// it at 22, while 21 holds a filler in both. The record is shared by all cases, so the empty
// results also require that the "F" of an earlier case is gone.
TEST_F(ZoneReaders, SexComesFromPosition21Then20Then22) {
    const struct {
        QString line2, sex;
    } cases[] = {
        {"L898902C36UTO7408122F1204159ZE184226B<<<<<10", "F"},
        {"L898902C36UTO740812M<1204159ZE184226B<<<<<10", "M"}, // a filler dropped before it
        {"L898902C36UTO7408122<F204159ZE184226B<<<<<10", "F"}, // one added
        {"L898902C36UTO7408122<<204159ZE184226B<<<<<10", ""},
        {"L898902C36UTO7408122F", ""}, // 21 characters or fewer: no sex
    };
    for (const auto& c : cases) {
        page({kSpecimenLine1, c.line2});
        ASSERT_TRUE(PasaportIseYerlestir(*m_app, m_page, m_record, zoneReadingOptions(*m_app)));
        EXPECT_EQ(field("EDIT_PASS_CINSIYET"), c.sex) << c.line2.toStdString();
    }
}

// Positions 11-13 of the second line are fillers here, so TUR can come only from the issuer in the
// first line.
TEST_F(ZoneReaders, TheNationalityFallsBackToTheIssuerAndGoesThroughTheMap) {
    m_app->ini.WriteIniFile("Vardelto", "EDIT_PASS_UYRUK Aktariminda Degistir", "TUR", "TC");
    page({"P<TURYILMAZ<<AHMET<<<<<<<<<<<<<<<<<<<<<<<<<<<",
          "U12345678<<<<<7408122M3004159<<<<<<<<<<<<<<02"});
    ASSERT_TRUE(PasaportIseYerlestir(*m_app, m_page, m_record, zoneReadingOptions(*m_app)));
    EXPECT_EQ(field("EDIT_SOYADI"), "YILMAZ");
    EXPECT_EQ(field("EDIT_ADI"), "AHMET");
    EXPECT_EQ(field("EDIT_PASS_UYRUK"), "TC");
    // The birthplace and address look the mapped text up once more.
    m_app->ini.WriteIniFile("Vardelto", "EDIT_PASS_UYRUK Aktariminda Degistir", "TC", "TÜRKİYE");
    ASSERT_TRUE(PasaportIseYerlestir(*m_app, m_page, m_record, zoneReadingOptions(*m_app)));
    // One lookup turns TUR into TC, and the nationality stops there; a second lookup turns TC into
    // TÜRKİYE for the two copies.
    EXPECT_EQ(field("EDIT_PASS_UYRUK"), "TC");
    EXPECT_EQ(field("EDIT_DOGUMYERI"), "TÜRKİYE");
    EXPECT_EQ(field("EDIT_ADRES"), "TÜRKİYE");

    m_app->settings.PasaporttaUyruguDogumYerinedeYaz = false;
    m_app->settings.PasaporttaUyruguAdresedeYaz = false;
    // The last reading left TÜRKİYE in both fields and nothing overwrites it with the settings
    // off, so the record has to be emptied first for the checks below to hold.
    m_app->ini.WriteIniFile("Vardelto", "Otomatik", "Onyuz ise Once Temizle", "1");
    ASSERT_TRUE(PasaportIseYerlestir(*m_app, m_page, m_record, zoneReadingOptions(*m_app)));
    EXPECT_EQ(field("EDIT_DOGUMYERI"), "");
    EXPECT_EQ(field("EDIT_ADRES"), "");
}

TEST_F(ZoneReaders, AnIdentityCardZoneIsNotAPassportEvenIfAPassportLineFollows) {
    page({"IDD<<T220001293<<<<<<<<<<<<<<<", "P<UTOERIKSSON<<ANNA<<<<<<<<<<<<<<<<<<<<<<<<<<"});
    // The old name shows that a refused page leaves the record alone: the refusal has to come
    // before any emptying.
    fields().setText(QStringLiteral("EDIT_ADI"), QStringLiteral("ÖNCEKİ"));
    EXPECT_FALSE(PasaportIseYerlestir(*m_app, m_page, m_record, zoneReadingOptions(*m_app)));
    EXPECT_EQ(field("EDIT_ADI"), "ÖNCEKİ");
    EXPECT_TRUE(m_page.KimlikAdi.isEmpty());
}

// The room number is a field the passport doesn't fill, so it shows whether the record was
// emptied. Starting from the back side makes the switch to the front visible, and that switch and
// the image name are expected with either setting.
TEST_F(ZoneReaders, AFrontPageEmptiesTheRecordFirstUnlessTurnedOff) {
    page({kSpecimenLine1, kSpecimenLine2});
    for (const auto& [setting, kept] : {std::pair{"1", ""}, std::pair{"0", "204"}}) {
        m_app->ini.WriteIniFile("Vardelto", "Otomatik", "Onyuz ise Once Temizle", setting);
        fields().setText(QStringLiteral("EDIT_ODANO"), QStringLiteral("204"));
        m_record.showSide(RecordSide::Back);
        m_page.SavedImageFileName = "/arsiv/PC_KIMLIK1.jpg";
        ASSERT_TRUE(PasaportIseYerlestir(*m_app, m_page, m_record, zoneReadingOptions(*m_app)));
        EXPECT_EQ(m_record.activeSide(), RecordSide::Front);
        EXPECT_EQ(field("EDIT_ODANO"), kept) << setting;
        EXPECT_EQ(field("EDIT_ONYUZ"), "/arsiv/PC_KIMLIK1.jpg");
    }
}

TEST_F(ZoneReaders, TheBuiltInCardKindsAreSeededInOrderAndEditsAreKept) {
    const auto kinds = m_app->ini.ReadSectionValues(definitions(), "Kimlik Ref Alanlari");
    QStringList names;
    for (const auto& [kind, reference] : kinds)
        names << kind + "=" + reference;
    // Order matters because the search takes the first kind that fits: with "IDD<<" ahead of
    // "IDD<<L", a card starting IDD<<L01 would be taken for ALMAN KIMLIK.
    EXPECT_EQ(names,
              (QStringList{"PASAPORT=P<", "ALMAN KIMLIK2=IDD<<L", "ALMAN KIMLIK=IDD<<",
                           "BELCIKA KIMLIK=IDB<<", "FRANSIZ KIMLIK=IDFRA", "BELCIKA2 KIMLIK=IDBEL",
                           "HOLLANDA=<NL", "ISVICRE KIMLIK=IDCHE", "MRZ KIMLIK=", "VIZE="}));
    const auto french =
        m_app->ini.ReadSectionValues(definitions(), "FRANSIZ KIMLIK Alan Tanimlari");
    ASSERT_EQ(french.size(), 5); // the kinds' unused codes are not seeded
    // The value is line, first and last character, counted from 1 with both ends included.
    EXPECT_EQ(french[0], (QPair<QString, QString>{"ADI SatirNo,Baslangic,Bitis", "2,14,27"}));
    EXPECT_EQ(m_app->ini.ReadIniFile(definitions(), "HOLLANDA DEFAULTS", "UYRUK", "-"), "NL");
    EXPECT_EQ(m_app->ini.ReadIniFile(definitions(), "PASAPORT KIMLIK DEFAULTS", "UYRUK", "-"), "-");

    m_app->ini.WriteIniFile(definitions(), "Kimlik Ref Alanlari", "HOLLANDA", "I<NLD");
    // The fixture has already seeded this file, so this is a second start; it must leave the
    // edited reference in place.
    BarkodluKimlikTanimOku(m_app->ini, definitions());
    EXPECT_EQ(m_app->ini.ReadIniFile(definitions(), "Kimlik Ref Alanlari", "HOLLANDA", "-"),
              "I<NLD");
}

TEST_F(ZoneReaders, TheReferenceSearchTakesTheFirstKindAndTheLastWordHoldingIt) {
    page({"IDD<<L01X00T471<<<<<<<<<<<<<<<", "6408125<2010315D<<<<<<<<<<<<<4",
          "MUSTERMANN<<ERIKA<<<<<<<<<<<<<", "IDD<<L01X00T471"});
    ASSERT_TRUE(TanimliKimlikBul(*m_app, m_page, definitions()));
    EXPECT_EQ(m_page.KimlikAdi, "ALMAN KIMLIK2");
    EXPECT_EQ(m_page.OzelKimlikRefAlan, "IDD<<L");
    // The fourth line starts at 100 + 3 * 30 = 190; the first, at 100, holds the reference too.
    EXPECT_EQ(m_page.RefAlanY1, 190); // the later of the two words
    EXPECT_EQ(m_page.RefAlanX1, 20);

    // Found in the text across two words only: the kind, but no position.
    m_page.words = linesOfWords({"IDFR", "A<<"});
    m_page.plainText = "IDFRA<<";
    ASSERT_TRUE(TanimliKimlikBul(*m_app, m_page, definitions()));
    EXPECT_EQ(m_page.KimlikAdi, "FRANSIZ KIMLIK");
    // Neither "IDFR" nor "A<<" holds IDFRA by itself. The -1 also shows that the 20 and 190 of the
    // search before are not carried over.
    EXPECT_EQ(m_page.RefAlanX1, -1);
    EXPECT_EQ(m_page.RefAlanY1, -1);

    m_page.plainText = "NÜFUS CÜZDANI";
    EXPECT_FALSE(TanimliKimlikBul(*m_app, m_page, definitions()));
    EXPECT_TRUE(m_dialogs.messages().isEmpty());

    // The search reports its find in a dialog only with this switch on; the finds above left no
    // message.
    m_app->ini.WriteIniFile("Vardelto", "Gorunum", "Debug Aktif", "1");
    m_page.plainText = "xx<NLyy";
    m_page.words = linesOfWords({"xx<NLyy"});
    ASSERT_TRUE(TanimliKimlikBul(*m_app, m_page, definitions()));
    EXPECT_EQ(m_dialogs.messages(),
              QStringList{"Bulunan OzelKimlik : HOLLANDA Ref Alanı:<NL Y1:100"});
}

TEST_F(ZoneReaders, AZoneCardIsReadByItsKindsFieldPositions) {
    page({"I<NLDXI85935F86<<<<<<<<<<<<<<<", "7203111M1108268NLD<<<<<<<<<<<4",
          "DE<BRUIJN<<WILLEKE<LISELOTTE<<"});
    ASSERT_TRUE(decide());
    EXPECT_EQ(m_page.KimlikAdi, "HOLLANDA");
    EXPECT_EQ(field("EDIT_SOYADI"), "DE BRUIJN");
    EXPECT_EQ(field("EDIT_ADI"), "WILLEKE LISELOTTE");
    // Characters 6 to 14 of the first line; the 6 after them is left out.
    EXPECT_EQ(field("EDIT_PASS_NO"), "XI85935F8");
    EXPECT_EQ(field("EDIT_DOGUMTARIHI"), "11.03.1972");
    EXPECT_EQ(field("EDIT_PASS_CINSIYET"), "M");
    EXPECT_EQ(field("EDIT_PASS_EXPIRE"), "26.08.2011");
    EXPECT_EQ(field("EDIT_BELGETIPI"), "HOLLANDA KIMLIGI");
    // NL is the kind's default from the definitions file, not the NLD printed in the zone.
    EXPECT_EQ(field("EDIT_PASS_UYRUK"), "NL");
    EXPECT_EQ(field("EDIT_DOGUMYERI"), "NL");
    EXPECT_EQ(field("EDIT_ADRES"), ""); // the card reader leaves the address alone
}

TEST_F(ZoneReaders, TheFrenchCardHasSeparateSurnameAndGivenNames) {
    page({"IDFRADOUEL<<<<<<<<<<<<<<<<<<<<932013", "0506932020438CHRISTIANE<<NI6512068F6"});
    ASSERT_TRUE(decide());
    EXPECT_EQ(m_page.KimlikAdi, "FRANSIZ KIMLIK");
    EXPECT_EQ(field("EDIT_SOYADI"), "DOUEL");
    EXPECT_EQ(field("EDIT_ADI"), "CHRISTIANE NI");
    EXPECT_EQ(field("EDIT_PASS_NO"), "050693202043");
    EXPECT_EQ(field("EDIT_DOGUMTARIHI"), "06.12.1965");
    EXPECT_EQ(field("EDIT_PASS_CINSIYET"), "F");
    EXPECT_EQ(field("EDIT_PASS_EXPIRE"), ""); // the kind has no expiry
    EXPECT_EQ(field("EDIT_PASS_UYRUK"), "FRA");
}

TEST_F(ZoneReaders, LineNumbersOutsideTheCardAndEmptyDefaultsGiveEmptyFields) {
    const QString fieldsSection = "HOLLANDA Alan Tanimlari";
    m_app->ini.WriteIniFile(definitions(), fieldsSection, "NO SatirNo,Baslangic,Bitis", "0,6,14");
    m_app->ini.WriteIniFile(definitions(), fieldsSection, "CINSIYET SatirNo,Baslangic,Bitis",
                            "5,8,8");
    m_app->ini.WriteIniFile(definitions(), fieldsSection, "DOGUMTARIHI SatirNo,Baslangic,Bitis",
                            "x,1,6"); // a line that is no digit counts as line 1
    m_app->ini.WriteIniFile(definitions(), "HOLLANDA DEFAULTS", "UYRUK", "");
    page({"I<NLDXI85935F86<<<<<<<<<<<<<<<", "7203111M1108268NLD<<<<<<<<<<<4",
          "DE<BRUIJN<<WILLEKE<LISELOTTE<<"});
    ASSERT_TRUE(decide());
    EXPECT_EQ(field("EDIT_PASS_NO"), "");
    EXPECT_EQ(field("EDIT_PASS_CINSIYET"), "");
    // Line 1 holds no date there: the field stays empty and is marked.
    EXPECT_EQ(field("EDIT_DOGUMTARIHI"), "");
    EXPECT_TRUE(fields().hasReadFault(u"EDIT_DOGUMTARIHI"));
    EXPECT_EQ(field("EDIT_PASS_UYRUK"), "");
    // Codes the kind never defined are written with "0,0,0" on first use.
    EXPECT_EQ(
        m_app->ini.ReadIniFile(definitions(), fieldsSection, "UYRUK SatirNo,Baslangic,Bitis", "-"),
        "0,0,0");
}

// Both blocks hold "<NL", and the later one has to replace all three lines; otherwise the number
// of one card could stand beside the name FIRST of the other.
TEST_F(ZoneReaders, ALaterWordHoldingTheReferenceOverwritesTheLines) {
    page({"I<NLDAAAAAAAA1<<<<<<<<<<<<<<<<", "7203111M1108268NLD<<<<<<<<<<<4", "FIRST<<ONE<<<<",
          "I<NLDXI85935F86<<<<<<<<<<<<<<<", "7203111M1108268NLD<<<<<<<<<<<4",
          "DE<BRUIJN<<WILLEKE<<<<<<<<<<<<"});
    ASSERT_TRUE(decide());
    EXPECT_EQ(field("EDIT_PASS_NO"), "XI85935F8");
    EXPECT_EQ(field("EDIT_SOYADI"), "DE BRUIJN");
}

TEST_F(ZoneReaders, NoKindSetStopsThePassAndNoZoneReadsNothing) {
    m_page.KimlikAdi.clear();
    try {
        // Called directly, without the search that would have set the kind.
        BarkodluKimlikYerlestir(*m_app, m_page, m_record, zoneReadingOptions(*m_app),
                                definitions());
        FAIL() << "a card without a kind must stop the pass";
    } catch (const VardeltoError& error) {
        EXPECT_EQ(error.text(), "Kimlik Adı Belirlenmemiş !");
    }
    // Sets by hand what the search would have left on the page, so the refusal below comes from
    // the lines and not from a missing kind.
    m_page.KimlikAdi = "HOLLANDA";
    m_page.OzelKimlikRefAlan = "<NL";
    page({"I<NLDXI85935F86", "no filler runs"});
    // The first line does hold "<NL", but neither line has a run of fillers, so nothing counts as
    // a zone and no field is written.
    EXPECT_FALSE(BarkodluKimlikYerlestir(*m_app, m_page, m_record, zoneReadingOptions(*m_app),
                                         definitions()));
    EXPECT_EQ(field("EDIT_PASS_NO"), "");
}

TEST_F(ZoneReaders, APageWithoutZoneIsLeftToLaterRules) {
    page({"TÜRKİYE CUMHURİYETİ", "NÜFUS CÜZDANI", "AD YILMAZ"});
    // No kind's reference occurs in this text, and the kind must stay empty so that the page isn't
    // taken as already decided.
    EXPECT_FALSE(decide());
    EXPECT_TRUE(m_page.KimlikAdi.isEmpty());
}
