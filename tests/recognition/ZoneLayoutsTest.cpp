// The readers on a page whose zone the zone reader found: lines top to bottom whatever the word
// list's order, every ICAO layout, and the zone's check digits marked into the record.
#include "core/AppContext.h"
#include "fields/FieldChecks.h"
#include "fields/FieldRulesWiring.h"
#include "fields/RecognitionContext.h"
#include "fields/ShownRecord.h"
#include "fields/TextPredicates.h"
#include "recognition/DocumentDecision.h"
#include "recognition/TCLayouts.h"
#include "recognition/ZoneReaderFixture.h"
#include "recognition/zone/ZoneCardDefinitions.h"
#include "recognition/zone/ZoneChecks.h"
#include "recognition/zone/ZoneCompletion.h"
#include "recognition/zone/ZoneText.h"
#include "support/FakeOcrEngine.h"
#include "support/QtPrinters.h"
#include "support/RecordingDialogs.h"

#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

using namespace vardelto;

namespace {

// Zone lines of public specimen documents, their check digits as printed.
const QStringList kTd3 = {"P<UTOERIKSSON<<ANNA<MARIA<<<<<<<<<<<<<<<<<<<",
                          "L898902C36UTO7408122F1204159ZE184226B<<<<<10"};
const QStringList kTd1Specimen = {"I<UTOD231458907<<<<<<<<<<<<<<<",
                                  "7408122F1204159UTO<<<<<<<<<<<6",
                                  "ERIKSSON<<ANNA<MARIA<<<<<<<<<<"};
// A Turkish identity card: T.C. number 12345678950 in the optional data.
const QStringList kTurkishCard = {"I<TURA01B23456612345678950<<<<",
                                  "9001011M3001019TUR<<<<<<<<<<<6",
                                  "YILMAZ<<AHMET<CAN<<<<<<<<<<<<<"};

const QStringList kZoneFields = {"EDIT_PASS_NO", "EDIT_DOGUMTARIHI", "EDIT_PASS_EXPIRE",
                                 "EDIT_PASS_IDNO", "EDIT_TCNO"};

class ZoneLayouts : public vardelto::testing::ZoneReaderFixture {
protected:
    QString field(const QString& name) { return m_record.fields().text(name); }

    // A page whose word list holds the zone lines bottom line first, as the engine sometimes
    // orders them, and whose zone, when given a format, the zone reader found.
    void page(const QString& format, const QStringList& lines) {
        m_page = {};
        int y = 400;
        for (const QString& line : lines) {
            m_page.words.prepend(SWord{line, 20, y, 600, y + 15});
            y += 30;
        }
        m_page.plainText = lines.join('\n');
        if (!format.isEmpty())
            m_page.zone = FoundZone{format, lines};
    }

    bool decide() {
        m_record.fields().clear();
        const DecisionOptions zoneRulesOnly{false, false, {}};
        return decideAndReadDocument(*m_app, {m_page, m_layouts, m_record, m_engine}, zoneRulesOnly)
            .read;
    }

    QStringList readFaults() {
        QStringList names;
        for (const QString& name : m_record.fields().allFields()) {
            if (m_record.fields().hasReadFault(name)) {
                EXPECT_EQ(m_record.fields().mark(name), FieldMark::Faulty) << name.toStdString();
                names << name;
            }
        }
        return names;
    }
};

} // namespace

TEST_F(ZoneLayouts, APassportWhoseWordsHoldLine2FirstReadsFromItsFoundZone) {
    page("TD3", kTd3);
    ASSERT_TRUE(decide());
    EXPECT_EQ(m_page.KimlikAdi, "PASAPORT");
    EXPECT_EQ(field("EDIT_SOYADI"), "ERIKSSON");
    EXPECT_EQ(field("EDIT_ADI"), "ANNA MARIA");
    EXPECT_EQ(field("EDIT_PASS_NO"), "L898902C3");
    EXPECT_EQ(field("EDIT_DOGUMTARIHI"), "12.08.1974");
    EXPECT_EQ(field("EDIT_PASS_EXPIRE"), "15.04.2012");
    EXPECT_EQ(field("EDIT_PASS_CINSIYET"), "F");
    EXPECT_EQ(readFaults(), QStringList());
}

TEST_F(ZoneLayouts, WithoutAFoundZoneTheCardKindTakesTheLinesTopToBottom) {
    // The zone reader found nothing and the word list holds line 2 first: the passport reader
    // declines (its first word holding "<<" does not begin with P), and the card kind
    // "PASAPORT" takes the word holding "P<" as line 1 and the zone line below it as line 2,
    // whatever the word list's order.
    page({}, kTd3);
    ASSERT_TRUE(decide());
    EXPECT_EQ(m_page.KimlikAdi, "PASAPORT");
    EXPECT_EQ(field("EDIT_SOYADI"), "ERIKSSON");
    EXPECT_EQ(field("EDIT_PASS_NO"), "L898902C3");
    EXPECT_EQ(field("EDIT_DOGUMTARIHI"), "12.08.1974");
    EXPECT_EQ(readFaults(), QStringList());
}

TEST_F(ZoneLayouts, AZoneWithoutItsFirstLineLeavesThePassportToTheWordList) {
    page("TD3", kTd3);
    std::reverse(m_page.words.begin(), m_page.words.end());
    m_page.zone.lines[0].clear();
    ASSERT_TRUE(decide());
    EXPECT_EQ(m_page.KimlikAdi, "PASAPORT");
    EXPECT_EQ(field("EDIT_SOYADI"), "ERIKSSON");
    EXPECT_EQ(field("EDIT_PASS_NO"), "L898902C3");
    EXPECT_EQ(field("EDIT_PASS_IDNO"), "ZE184226B"); // the passport reader's, not the card kind's
}

TEST_F(ZoneLayouts, EveryIcaoLayoutIsReadByItsKind) {
    const struct {
        QString format;
        QStringList lines;
        QString kind, type, surname, name, number, nationality, birth, sex, expiry;
    } cases[] = {
        {"TD3", kTd3, "PASAPORT", "PASAPORT", "ERIKSSON", "ANNA MARIA", "L898902C3", "UTO",
         "12.08.1974", "F", "15.04.2012"},
        // Any letter after the P is a passport too.
        {"TD3",
         {"PAUTOERIKSSON<<ANNA<MARIA<<<<<<<<<<<<<<<<<<<", kTd3[1]},
         "PASAPORT",
         "PASAPORT",
         "ERIKSSON",
         "ANNA MARIA",
         "L898902C3",
         "UTO",
         "12.08.1974",
         "F",
         "15.04.2012"},
        {"TD3",
         {"P<POLKOWALSKA<KWIATKOWSKA<<JOANNA<<<<<<<<<<<",
          "AA00000000POL6002084F1412314<<<<<<<<<<<<<<<4"},
         "PASAPORT",
         "PASAPORT",
         "KOWALSKA KWIATKOWSKA",
         "JOANNA",
         "AA0000000",
         "POL",
         "08.02.1960",
         "F",
         "31.12.2014"},
        {"TD1", kTd1Specimen, "MRZ KIMLIK", "KIMLIK KARTI", "ERIKSSON", "ANNA MARIA", "D23145890",
         "UTO", "12.08.1974", "F", "15.04.2012"},
        {"TD1",
         {"I<SI<09999100180706966505468<<", "6606079F0807276SI<<<<<<<<<<<<0",
          "VZOREC<<TINA<<<<<<<<<<<<<<<<<<"},
         "MRZ KIMLIK",
         "KIMLIK KARTI",
         "VZOREC",
         "TINA",
         "099991001",
         "SI",
         "07.06.1966",
         "F",
         "27.07.2008"},
        {"TD1",
         {"IAUSA0000000033LIN1044750079<<", "5808175F1004027COD<<<<<<<<<<<7",
          "SPECIMEN<<TEST<VOID<<<<<<<<<<<"},
         "MRZ KIMLIK",
         "KIMLIK KARTI",
         "SPECIMEN",
         "TEST VOID",
         "000000003",
         "COD",
         "17.08.1958",
         "F",
         "02.04.2010"},
        {"TD2",
         {"I<UTOERIKSSON<<ANNA<MARIA<<<<<<<<<<<", "D231458907UTO7408122F1204159<<<<<<<6"},
         "MRZ KIMLIK",
         "KIMLIK KARTI",
         "ERIKSSON",
         "ANNA MARIA",
         "D23145890",
         "UTO",
         "12.08.1974",
         "F",
         "15.04.2012"},
        {"MRVA",
         {"VIUSATRAVELER<<HAPPYPERSON<<<<<<<<<<<<<<<<<<",
          "555123ABC6GBR6502056F0412236IFLND00AMS803085"},
         "VIZE",
         "VIZE",
         "TRAVELER",
         "HAPPYPERSON",
         "555123ABC",
         "GBR",
         "05.02.1965",
         "F",
         "23.12.2004"},
        {"MRVA",
         {"V<UTOERIKSSON<<ANNA<MARIA<<<<<<<<<<<<<<<<<<<",
          "L8988901C4XXX4009078F96121096ZE184226B<<<<<<"},
         "VIZE",
         "VIZE",
         "ERIKSSON",
         "ANNA MARIA",
         "L8988901C",
         "XXX",
         "07.09.1940",
         "F",
         "10.12.2096"},
        {"MRVB",
         {"VCPOLKOWALSKA<KWIATKOWSKA<<BEATA<<<<", "PL00000008POL6002084F0505011<<<<<<<0"},
         "VIZE",
         "VIZE",
         "KOWALSKA KWIATKOWSKA",
         "BEATA",
         "PL0000000",
         "POL",
         "08.02.1960",
         "F",
         "01.05.2005"},
        {"MRVB",
         {"V<UTOERIKSSON<<ANNA<MARIA<<<<<<<<<<<", "L8988901C4XXX4009078F9612109<<<<<<<<"},
         "VIZE",
         "VIZE",
         "ERIKSSON",
         "ANNA MARIA",
         "L8988901C",
         "XXX",
         "07.09.1940",
         "F",
         "10.12.2096"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines.first().toStdString());
        page(c.format, c.lines);
        ASSERT_TRUE(decide());
        EXPECT_EQ(m_page.KimlikAdi, c.kind);
        EXPECT_EQ(field("EDIT_BELGETIPI"), c.type);
        EXPECT_EQ(field("EDIT_SOYADI"), c.surname);
        EXPECT_EQ(field("EDIT_ADI"), c.name);
        EXPECT_EQ(field("EDIT_PASS_NO"), c.number);
        EXPECT_EQ(field("EDIT_PASS_UYRUK"), c.nationality);
        EXPECT_EQ(field("EDIT_DOGUMTARIHI"), c.birth);
        EXPECT_EQ(field("EDIT_PASS_CINSIYET"), c.sex);
        EXPECT_EQ(field("EDIT_PASS_EXPIRE"), c.expiry);
        EXPECT_EQ(readFaults(), QStringList()); // every check of these lines holds
    }
}

TEST_F(ZoneLayouts, TheFileDefinedCardKindsComeBeforeTheIcaoKinds) {
    // A Swiss card: "IDCHE" is the reference of a kind of the file, which keeps reading it.
    page("TD1", {"IDCHES0002068<8<<<<<<<<<<<<<<<", "8102287F1301014CHE<<<<<<<<<<<4",
                 "VADIS<<QUO<<<<<<<<<<<<<<<<<<<<"});
    ASSERT_TRUE(decide());
    EXPECT_EQ(m_page.KimlikAdi, "ISVICRE KIMLIK");
    EXPECT_EQ(field("EDIT_PASS_NO"), "S0002068");
    EXPECT_EQ(field("EDIT_SOYADI"), "VADIS");
}

// The old German card's kind ("IDD<<", two lines, the birth date on line 2 at 14-19) also catches
// today's three-line card; its positions would fill every field with the wrong characters.
TEST_F(ZoneLayouts, AFileKindMadeForAnotherLayoutGivesWayToTheZonesOwn) {
    struct Case {
        QString format;
        QStringList lines;
        QString kind, surname, number, birth;
    };
    const Case cases[] = {
        {"TD1",
         {"IDD<<T220001293<<<<<<<<<<<<<<<", "6408125<2010315D<<<<<<<<<<<<<4",
          "MUSTERMANN<<ERIKA<<<<<<<<<<<<<"},
         "MRZ KIMLIK",
         "MUSTERMANN",
         "T22000129",
         "12.08.1964"},
        // The card the kind was made for keeps it.
        {"TD2",
         {"IDD<<MUSTERMANN<<ERIKA<<<<<<<<<<<<<<", "1220001297D<<6408125<1010315<<<<<<<4"},
         "ALMAN KIMLIK",
         "MUSTERMANN",
         "122000129",
         "12.08.1964"},
    };
    for (const Case& c : cases) {
        page(c.format, c.lines);
        ASSERT_TRUE(decide()) << c.format.toStdString();
        EXPECT_EQ(m_page.KimlikAdi, c.kind);
        EXPECT_EQ(field("EDIT_SOYADI"), c.surname);
        EXPECT_EQ(field("EDIT_PASS_NO"), c.number);
        EXPECT_EQ(field("EDIT_DOGUMTARIHI"), c.birth);
        EXPECT_EQ(field("EDIT_PASS_UYRUK"), "DEU");
    }
}

TEST_F(ZoneLayouts, TheIcaoKindsAreSeededAfterTheOthersAndCanBeRenamed) {
    const auto kinds = m_app->ini.ReadSectionValues(definitions(), "Kimlik Ref Alanlari");
    ASSERT_EQ(kinds.size(), 10);
    EXPECT_EQ(kinds[8], (QPair<QString, QString>{"MRZ KIMLIK", ""}));
    EXPECT_EQ(kinds[9], (QPair<QString, QString>{"VIZE", ""}));
    const auto td1 = m_app->ini.ReadSectionValues(definitions(), "MRZ KIMLIK TD1 Alan Tanimlari");
    EXPECT_TRUE(td1.contains(QPair<QString, QString>{"TCNO SatirNo,Baslangic,Bitis", "1,16,30"}));
    EXPECT_TRUE(td1.contains(QPair<QString, QString>{"NO SatirNo,Baslangic,Bitis", "1,6,14"}));
    EXPECT_EQ(m_app->ini.ReadIniFile(definitions(), "VIZE DEFAULTS", "BELGE TIPI", "-"), "VIZE");
    EXPECT_EQ(m_app->ini.ReadIniFile(definitions(), "MRZ KIMLIK DEFAULTS", "UYRUK", "-"), "");

    // A hotel's names and nationality stay and are used.
    m_app->ini.WriteIniFile(definitions(), "VIZE DEFAULTS", "BELGE TIPI", "YABANCI VIZE");
    m_app->ini.WriteIniFile(definitions(), "VIZE MRVB Alan Tanimlari", "NO SatirNo,Baslangic,Bitis",
                            "2,1,4");
    BarkodluKimlikTanimOku(m_app->ini, definitions());
    page("MRVB", {"VCPOLKOWALSKA<KWIATKOWSKA<<BEATA<<<<", "PL00000008POL6002084F0505011<<<<<<<0"});
    ASSERT_TRUE(decide());
    EXPECT_EQ(field("EDIT_BELGETIPI"), "YABANCI VIZE");
    EXPECT_EQ(field("EDIT_PASS_NO"), "PL00");
}

TEST_F(ZoneLayouts, AGermanCardsOneLetterStateBecomesDEU) {
    // No kind of the file takes it once its reference is edited away: the ICAO kind reads it.
    m_app->ini.WriteIniFile(definitions(), "Kimlik Ref Alanlari", "ALMAN KIMLIK", "-");
    page("TD1", {"IDD<<T220001293<<<<<<<<<<<<<<<", "6408125<2010315D<<<<<<<<<<<<<4",
                 "MUSTERMANN<<ERIKA<<<<<<<<<<<<<"});
    ASSERT_TRUE(decide());
    EXPECT_EQ(m_page.KimlikAdi, "MRZ KIMLIK");
    EXPECT_EQ(field("EDIT_PASS_UYRUK"), "DEU");
    EXPECT_EQ(field("EDIT_PASS_NO"), "T22000129");
    EXPECT_EQ(field("EDIT_PASS_CINSIYET"), "");
    EXPECT_EQ(
        m_app->ini.ReadIniFile("Vardelto", "EDIT_PASS_UYRUK Aktariminda Degistir", "DEU", "-"),
        "DEU");
}

// A card printing a number where its nationality stands (the Romanian specimen): the zone reader
// keeps the digits, and the record gets no nationality made of them, the field empty and faulty
// for the operator, nothing copied into the birthplace or the address, no key in the map.
TEST_F(ZoneLayouts, ANationalityPrintedAsANumberLeavesTheFieldEmptyAndFaulty) {
    const struct {
        QString format;
        QStringList lines;
        QString kind;
    } cases[] = {
        {"TD2",
         {"IDROUSAVA<<SUPERMAN<<<<<<<<<<<<<<<<<", "HD198025<51328505095M130509012049941"},
         "MRZ KIMLIK"},
        {"TD1", {kTd1Specimen[0], "7408122F1204159132<<<<<<<<<<<6", kTd1Specimen[2]}, "MRZ KIMLIK"},
        {"TD3", {kTd3[0], "L898902C36132" + kTd3[1].mid(13)}, "PASAPORT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines.join(' ').toStdString());
        page(c.format, c.lines);
        ASSERT_TRUE(decide());
        EXPECT_EQ(m_page.KimlikAdi, c.kind);
        EXPECT_EQ(field("EDIT_PASS_UYRUK"), "");
        EXPECT_EQ(readFaults(), QStringList{"EDIT_PASS_UYRUK"});
        EXPECT_EQ(field("EDIT_DOGUMYERI"), "");
        EXPECT_EQ(field("EDIT_ADRES"), "");
        EXPECT_FALSE(field("EDIT_PASS_NO").isEmpty());
        EXPECT_EQ(
            m_app->ini.ReadIniFile("Vardelto", "EDIT_PASS_UYRUK Aktariminda Degistir", "132", "-"),
            "-");
    }
    // From the word list the engine's digits may be misread letters, left to the name repairs:
    // the whole zone, or the line the zone reader missed.
    const QStringList engineRead = {kTd3[0], "L898902C36UT0" + kTd3[1].mid(13)};
    page({}, engineRead);
    std::reverse(m_page.words.begin(), m_page.words.end());
    ASSERT_TRUE(decide());
    EXPECT_EQ(field("EDIT_PASS_UYRUK"), "UT0");
    EXPECT_EQ(readFaults(), QStringList());
    for (const auto& [format, lines] :
         {std::pair{QString("TD3"), engineRead},
          std::pair{QString("TD2"), QStringList{"I<UTOERIKSSON<<ANNA<MARIA<<<<<<<<<<<",
                                                "D231458907UT07408122F1204159<<<<<<<6"}}}) {
        SCOPED_TRACE(format.toStdString());
        page(format, lines);
        m_page.zone = completedZone(FoundZone{format, {lines[0], ""}}, m_page.words);
        ASSERT_EQ(m_page.zone.lines, lines);
        EXPECT_EQ(m_page.zone.linesFromWords, QList<int>{2});
        EXPECT_FALSE(m_page.zone.readByZoneReader(2));
        EXPECT_TRUE(m_page.zone.readByZoneReader(1));
        ASSERT_TRUE(decide());
        EXPECT_EQ(field("EDIT_PASS_UYRUK"), lines[1].mid(10, 3));
        EXPECT_EQ(readFaults(), QStringList());
    }
}

TEST_F(ZoneLayouts, TheTurkishCardGivesItsTCNumberCheckedByBothDigits) {
    const struct {
        QStringList lines;
        QString tcno;
        QStringList faults;
    } cases[] = {
        {kTurkishCard, "12345678950", {}},
        // Eleventh digit right, tenth wrong: the field rule's check alone would take it.
        {{"I<TURA01B23456612345678949<<<<", "9001011M3001019TUR<<<<<<<<<<<2", kTurkishCard[2]},
         "12345678949",
         {"EDIT_TCNO"}},
        // Every field's own check holds, the composite fails: the optional data is at fault.
        {{kTurkishCard[0], "9001011M3001019TUR<<<<<<<<<<<5", kTurkishCard[2]},
         "12345678950",
         {"EDIT_TCNO"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines.join(' ').toStdString());
        page("TD1", c.lines);
        ASSERT_TRUE(decide());
        EXPECT_EQ(m_page.KimlikAdi, "MRZ KIMLIK");
        EXPECT_EQ(field("EDIT_TCNO"), c.tcno);
        EXPECT_EQ(field("EDIT_SOYADI"), "YILMAZ");
        EXPECT_EQ(field("EDIT_ADI"), "AHMET CAN");
        EXPECT_EQ(field("EDIT_PASS_UYRUK"), "TUR");
        EXPECT_EQ(field("EDIT_PASS_NO"), "A01B23456");
        EXPECT_EQ(readFaults(), c.faults);
    }
    EXPECT_TRUE(isValidTCNO("12345678949"));
    EXPECT_FALSE(hasTCNOCheckDigits("12345678949"));
    EXPECT_TRUE(hasTCNOCheckDigits("10000000146"));
    EXPECT_FALSE(hasTCNOCheckDigits("10000000001")); // the field rule takes it
    EXPECT_FALSE(hasTCNOCheckDigits("02345678950"));
}

TEST_F(ZoneLayouts, AFailedCheckMarksTheFieldsItCovers) {
    const struct {
        QString format;
        QStringList lines;
        QStringList faults;
    } cases[] = {
        // The birth date's digit misread (2 → 3): the date alone; the composite adds nothing.
        {"TD3", {kTd3[0], "L898902C36UTO7408123F1204159ZE184226B<<<<<10"}, {"EDIT_DOGUMTARIHI"}},
        {"TD3", {kTd3[0], "L898902C36UTO7408122F1204150ZE184226B<<<<<10"}, {"EDIT_PASS_EXPIRE"}},
        {"TD3", {kTd3[0], "L898902C36UTO7408122F1204159ZE184226B<<<<<70"}, {"EDIT_PASS_IDNO"}},
        // A specimen whose printed number and composite digits are wrong.
        {"TD1",
         {"C1USA0223456791EAC9730051220<<", "4910040M9411014CAN<<<<<<<<<<<0",
          "CRITTENDEN<<LEE<W<<<<<<<<<<<<<"},
         {"EDIT_PASS_NO"}},
        // Its composite wrong only: nothing shown is at fault.
        {"TD1",
         {"IDCMW<512849702<<<<<<<<<<<<<<<", "6104128M1402209CMW<<<<<<<<<<<1",
          "PUBLIC<<JON<<<<<<<<<<<<<<<<<<<"},
         {}},
        {"MRVB",
         {"V<UTOERIKSSON<<ANNA<MARIA<<<<<<<<<<<", "L8988901C5XXX4009078F9612109<<<<<<<<"},
         {"EDIT_PASS_NO"}},
        // A number of more than nine characters runs on into the optional data, its check
        // digit after it.
        {"TD1",
         {"I<UTOABC123456<78902<<<<<<<<<<", "7408122F1204159UTO<<<<<<<<<<<4", kTd1Specimen[2]},
         {}},
        {"TD1",
         {"I<UTOABC123456<78903<<<<<<<<<<", "7408122F1204159UTO<<<<<<<<<<<5", kTd1Specimen[2]},
         {"EDIT_PASS_NO"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines.join(' ').toStdString());
        page(c.format, c.lines);
        ASSERT_TRUE(decide());
        EXPECT_EQ(readFaults(), c.faults);
    }
    // The long number is read whole.
    page("TD1",
         {"I<UTOABC123456<78902<<<<<<<<<<", "7408122F1204159UTO<<<<<<<<<<<4", kTd1Specimen[2]});
    ASSERT_TRUE(decide());
    EXPECT_EQ(field("EDIT_PASS_NO"), "ABC1234567890");
}

TEST_F(ZoneLayouts, AZoneFaultCountsIntoTheFaultCountUntilTheFieldIsCorrected) {
    installFieldRules(m_record.fields(), *m_app);
    const FieldRuleSettings rules = fieldRuleSettings(m_app->settings);
    page("TD3", kTd3);
    ASSERT_TRUE(decide());
    const int clean = HataKontrol(m_record.fields(), rules);

    page("TD3", {kTd3[0], "L898902C36UTO7408123F1204159ZE184226B<<<<<10"});
    ASSERT_TRUE(decide());
    EXPECT_EQ(HataKontrol(m_record.fields(), rules), clean + 1);
    EXPECT_EQ(m_record.fields().mark(u"EDIT_DOGUMTARIHI"), FieldMark::Faulty);
    // Counted again when the record is checked again, as on a second save.
    EXPECT_EQ(HataKontrol(m_record.fields(), rules), clean + 1);

    // The operator types the right date: the fault went with the text it belonged to.
    m_record.fields().setText(u"EDIT_DOGUMTARIHI", "13.08.1974");
    EXPECT_EQ(HataKontrol(m_record.fields(), rules), clean);
    EXPECT_EQ(m_record.fields().mark(u"EDIT_DOGUMTARIHI"), FieldMark::Checked);
}

TEST_F(ZoneLayouts, ZoneFieldsHoldOnlyTheZoneAlphabet) {
    EXPECT_EQ(inZoneAlphabet("P<TURYILDIZ<<AYŞE<İPEK<ÇÖĞÜ"), "P<TURYILDIZ<<AYSE<IPEK<COGU");
    EXPECT_EQ(inZoneAlphabet("ıöüşçğ"), "IOUSCG");
    EXPECT_EQ(inZoneAlphabet("l898902c3«"), "L898902C3<");
    // Letters of no Turkish name stand for nothing, the circumflexed I of loanwords included.
    EXPECT_EQ(inZoneAlphabet("ÎÂé"), "<<<");
    // A word-list passport line read by the general engine with Turkish letters.
    page({}, {"P<GBRSMİTH<<JOHN<<<<<<<<<<<<<<<<<<<<<<<<<<<<",
              "L898902C36GBR7408122M1204159ZE184226B<<<<<10"});
    std::reverse(m_page.words.begin(), m_page.words.end());
    ASSERT_TRUE(decide());
    EXPECT_EQ(field("EDIT_SOYADI"), "SMITH");
    EXPECT_EQ(field("EDIT_ADI"), "JOHN");
}

TEST_F(ZoneLayouts, TheChecksFollowTheFormatsOwnDigits) {
    EXPECT_TRUE(failedZoneChecks(FoundZone{"TD3", kTd3}).empty());
    EXPECT_TRUE(failedZoneChecks(FoundZone{"TD1", kTd1Specimen}).empty());
    // A line short of the format's length is not judged; an unknown format has no checks.
    EXPECT_TRUE(failedZoneChecks(FoundZone{"TD3", {kTd3[0], "L898902C37"}}).empty());
    EXPECT_TRUE(failedZoneChecks(FoundZone{"XYZ", kTd3}).empty());
    const auto failed = failedZoneChecks(
        FoundZone{"TD3", {kTd3[0], "L898902C37UTO7408122F1204159ZE184226B<<<<<10"}});
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].line, 2);
    EXPECT_EQ(failed[0].first, 1);
    EXPECT_EQ(failed[0].last, 10);
}

TEST_F(ZoneLayouts, AZoneLineTheZoneReaderMissedIsTakenFromTheWordAboveIt) {
    const QString visa1 = "V<UTOERIKSSON<<ANNA<MARIA<<<<<<<<<<<";
    const QString visa2 = "L8988901C4XXX4009078F9612109<<<<<<<<";
    const WordList words = {SWord{"VISA", 20, 40, 90, 55},
                            SWord{"V<UTOERIKSSON << ANNA<MARIA<<<<<<<<<<<", 20, 300, 600, 315},
                            SWord{visa2, 20, 330, 600, 345}, SWord{"Remarks", 20, 360, 90, 375}};
    // Told as a card's TD2 while only the data line was read; the visa's "V" tells MRV-B.
    FoundZone zone = completedZone(FoundZone{"TD2", {"", visa2}}, words);
    EXPECT_EQ(zone.format, "MRVB");
    EXPECT_EQ(zone.lines, (QStringList{visa1, visa2}));

    // A phrase of another length, or one below the line, is not the missing line.
    const WordList others = {SWord{"V<UTOERIKSSON<<ANNA<MARIA<<<<<<", 20, 300, 600, 315},
                             SWord{visa2, 20, 330, 600, 345}, SWord{visa1, 20, 360, 600, 375}};
    zone = completedZone(FoundZone{"TD2", {"", visa2}}, others);
    EXPECT_EQ(zone.format, "TD2");
    EXPECT_EQ(zone.lines, (QStringList{"", visa2}));

    // Read through: the visa with its name.
    page({}, {visa1, visa2});
    m_page.words = words;
    m_page.zone = completedZone(FoundZone{"TD2", {"", visa2}}, words);
    ASSERT_TRUE(decide());
    EXPECT_EQ(m_page.KimlikAdi, "VIZE");
    EXPECT_EQ(field("EDIT_SOYADI"), "ERIKSSON");
}
