// The decision order with word lists made by hand: which rule decides, which reader runs, and
// what the switches of the window and the settings change.
#include "recognition/DocumentDecision.h"

#include "fields/DocumentKindNames.h"
#include "fields/ShownRecord.h"
#include "support/FakeCardPage.h"
#include "support/FakeOcrEngine.h"
#include "support/LoadedApp.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vardelto;
using namespace vardelto::fake;

namespace {

// The two lines of a passport's machine readable zone; the surname runs up to the first double
// filler.
const QString kPassportLine1 = "P<UTOERIKSSON<<ANNA<MARIA<<<<<<<<<<<<<<<<<<<";
const QString kPassportLine2 = "L898902C36UTO7408122F1204159ZE184226B<<<<<10";

// A word list as the engine gives it, one phrase per text, lines 30 pixels apart.
WordList lines(const QStringList& texts, int top = 300) {
    WordList words;
    for (const QString& text : texts) {
        // Nine pixels of width per character: a text of ten characters on the first default line
        // spans x 20 to 110 and y 300 to 316, and the next line starts at y 330.
        words.append(SWord{text, 20, top, 20 + 9 * int(text.size()), top + 16});
        top += 30;
    }
    return words;
}

// Each test gets a fresh application, record and engine. A test sets the words with page(), runs
// decide(), then looks at kind() and field(); calls within one test share their state, which some
// tests use to scan a second page into the same record.
class DocumentDecisionTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs on an application
    // that did not load.
    void SetUp() override { ASSERT_TRUE(m_app.valid()); }

    // Replaces the words and the plain text together, so both describe the same page. The rest of
    // m_app.page, such as KimlikAdi and the reference position, stays as the last decision left
    // it.
    void page(const WordList& words) {
        QStringList texts;
        for (const SWord& word : words)
            texts << word.text;
        m_app.page.words = words;
        m_app.page.plainText = texts.join('\n');
    }
    // The identity card front of the card layout tests, its title in the front's band.
    WordList cardFront() {
        // Built from the same layouts the application holds, so the words lie where its rows
        // expect them.
        return fakeCardPage(m_app.layouts.TCOnData, sampleFrontTexts(), sampleFrontLabels(), 20, 3,
                            {260, 160})
            .words;
    }
    WordList cardBack() {
        return fakeCardPage(m_app.layouts.TCArkaData, sampleBackTexts(), sampleBackLabels(), 20, 4,
                            {320, 200})
            .words;
    }
    // A driving licence front: its reference word and its two names where the built-in regions
    // of "Ehliyet" lie.
    WordList licenceFront() {
        return {SWord{"DRIVING LICENCE", 183, 56, 320, 68}, SWord{"AYŞE", 204, 96, 250, 110},
                SWord{"YILMAZ", 204, 130, 270, 144}};
    }

    // By default both automatic recognition and the question to the person are on. With askPerson
    // false, a page that no rule recognises ends without a question.
    DocumentDecision decide(bool otomatikTani = true, bool askPerson = true) {
        return decideAndReadDocument(*m_app, {m_app.page, m_app.layouts, m_record, m_engine},
                                     DecisionOptions{otomatikTani, askPerson, {}});
    }
    QString field(const char* name) const {
        return m_record.fields().text(QString::fromLatin1(name));
    }
    const QString& kind() { return m_app.page.KimlikAdi; }

    LoadedApp m_app;
    ShownRecord m_record;
    FakeOcrEngine m_engine;
};

} // namespace

TEST_F(DocumentDecisionTest, APassportDecidesBeforeEveryOtherRule) {
    // The page also shows a taught reference and the card front's words.
    WordList words = cardFront();
    words += licenceFront();
    words += lines({kPassportLine1, kPassportLine2}, 600);
    page(words);
    const DocumentDecision decision = decide();
    EXPECT_TRUE(decision.read);
    EXPECT_EQ(kind(), kPasaport);
    EXPECT_EQ(field("EDIT_SOYADI"), "ERIKSSON");
    // A zero score and an empty request list show that the later rules did not run: no card layout
    // was scored and no region was read.
    EXPECT_EQ(decision.bestScore, 0);
    EXPECT_TRUE(m_engine.requests.isEmpty());
}

TEST_F(DocumentDecisionTest, AZoneCardDecidesBeforeTaughtKindsAndTheCardLayouts) {
    WordList words = licenceFront();
    // The zone starts at the default y 300, clear of the licence words, which end at y 144.
    words += lines({"I<NLDXI85935F86<<<<<<<<<<<<<<<", "7203111M1108268NLD<<<<<<<<<<<4",
                    "DE<BRUIJN<<WILLEKE<LISELOTTE<<"});
    page(words);
    EXPECT_TRUE(decide().read);
    EXPECT_EQ(kind(), "HOLLANDA");
    // A single filler inside the surname becomes a space, while the double one ends it.
    EXPECT_EQ(field("EDIT_SOYADI"), "DE BRUIJN");
}

TEST_F(DocumentDecisionTest, ATaughtKindIsReadByRegionsBeforeTheCardLayouts) {
    // Answers with the top edge of the region asked for, so a field's text tells where it was
    // read: a region at y 112 gives R112.
    m_engine.regionText = [](const QImage&, const QRect& region) {
        return QStringLiteral("R%1").arg(region.top());
    };
    WordList words = cardFront();
    words += licenceFront();
    page(words);
    m_record.IMAGE_TEMP = QImage(1011, 638, QImage::Format_RGB32);
    m_record.IMAGE_TEMP.fill(Qt::white);

    const DocumentDecision decision = decide();
    EXPECT_TRUE(decision.read);
    EXPECT_EQ(kind(), "Ehliyet");
    EXPECT_EQ(decision.bestScore, 0) << "the card layouts are not scored";
    // ERef, EDIT_ADI, EDIT_SOYADI of the built-in definition, at 300 dpi, the page unshifted.
    ASSERT_EQ(m_engine.requests.size(), 3);
    EXPECT_EQ(field("ERef"), "R112");
    EXPECT_EQ(field("EDIT_ADI"), "R182");
    EXPECT_EQ(field("EDIT_SOYADI"), "R252");
    // This text does not come from the engine, whose answers all start with R; it comes with the
    // taught kind.
    EXPECT_EQ(field("EDIT_BELGETIPI"), "Sürücü Belgesi");
}

TEST_F(DocumentDecisionTest, TheFirstMethodPlacesTaughtKindsByTheNearestWord) {
    // With this setting at 1 the fields are filled from words already on the page, so the names
    // come back as written and the engine gets no request.
    m_app.setSetting("Otomatik Tanima", "Cozumleme Metodu", "1");
    page(licenceFront());
    EXPECT_TRUE(decide().read);
    EXPECT_EQ(kind(), "Ehliyet");
    EXPECT_TRUE(m_engine.requests.isEmpty());
    EXPECT_EQ(field("EDIT_ADI"), "AYŞE");
    EXPECT_EQ(field("EDIT_SOYADI"), "YILMAZ");
    EXPECT_EQ(field("ERef"), "DRIVING LICENCE");
}

TEST_F(DocumentDecisionTest, TheCardLayoutsChooseTheFrontOrTheBackReader) {
    page(cardFront());
    DocumentDecision decision = decide();
    EXPECT_TRUE(decision.read);
    EXPECT_EQ(kind(), kKimlikOnYuz);
    EXPECT_GT(decision.bestScore, 2.0) << "layout, title word and title text";
    EXPECT_EQ(field("EDIT_TCNO"), "10000000146");
    // The nationality is not read off the page: the hand-chosen front below gives TC on a page
    // with no card words.
    EXPECT_EQ(field("EDIT_PASS_UYRUK"), "TC");
    EXPECT_EQ(m_record.activeSide(), RecordSide::Front);

    // The back goes into the same record as the front. Its reader must set its own fields and
    // switch the active side without clearing what the front left.
    page(cardBack());
    decision = decide();
    EXPECT_TRUE(decision.read);
    EXPECT_EQ(kind(), kKimlikArkaYuz);
    EXPECT_GT(decision.bestScore, 1.0);
    EXPECT_EQ(field("EDIT_NKO_MAHALLEKOY"), "ALSANCAK");
    EXPECT_EQ(field("EDIT_TCNO"), "10000000146") << "the front's fields stay";
    EXPECT_EQ(m_record.activeSide(), RecordSide::Back);
}

TEST_F(DocumentDecisionTest, APageHoldingAZoneIsNeverTakenForTheIdentityCard) {
    // A visa's zone (no passport, no zone card kind) on a page that scores as the card's front.
    WordList words = cardFront();
    words += lines({"V<UTOERIKSSON<<ANNA<MARIA<<<<<<<<<<<<<<<<<<<",
                    "L8988901C4XXX4009078F96121096ZE184226B<<<<<<"},
                   600);
    page(words);
    // Nobody is asked here, so a refused page stays without a kind and the front's fields stay
    // empty, however well its words fit the layout.
    const DocumentDecision decision = decide(true, false);
    EXPECT_FALSE(decision.read);
    EXPECT_TRUE(kind().isEmpty());
    EXPECT_TRUE(field("EDIT_TCNO").isEmpty());
}

TEST_F(DocumentDecisionTest, WithoutAutomaticRecognitionOnlyZonesAreRecognised) {
    // The empty answer stands for a person who chooses no kind, so both pages in the loop end
    // unread.
    m_app.dialogs.answerKindChoice(std::nullopt);
    for (const WordList& words : {licenceFront(), cardFront()}) {
        page(words);
        const DocumentDecision decision = decide(false, true);
        EXPECT_FALSE(decision.read);
        EXPECT_TRUE(kind().isEmpty());
        // Zero means the layouts were not scored at all, not that they scored too low.
        EXPECT_EQ(decision.bestScore, 0);
    }
    EXPECT_EQ(m_app.dialogs.kindQuestions().size(), 2) << "both went to the person";

    page(lines({kPassportLine1, kPassportLine2}));
    EXPECT_TRUE(decide(false, true).read);
    EXPECT_EQ(kind(), kPasaport);
}

TEST_F(DocumentDecisionTest, NothingRecognisedAndNobodyToAskReadsNothing) {
    // An earlier text is left in the record to show that a page nobody recognises does not clear
    // it.
    m_record.fields().setText(u"EDIT_ADI", "ÖNCEKİ");
    page(lines({"BİR MEKTUP", "SAYIN MÜŞTERİMİZ"}));
    const DocumentDecision decision = decide(true, false);
    EXPECT_FALSE(decision.read);
    EXPECT_TRUE(kind().isEmpty());
    // Unlike in the tests with recognition switched off, the layouts may score here; the score
    // only has to stay below the limit.
    EXPECT_LT(decision.bestScore, m_app->settings.MinScore);
    EXPECT_EQ(field("EDIT_ADI"), "ÖNCEKİ");
    EXPECT_TRUE(m_app.dialogs.kindQuestions().isEmpty());
}

TEST_F(DocumentDecisionTest, TheKindChosenByHandRunsItsReader) {
    // Each row names a field whose text shows which reader ran. The passport row counts as read
    // although its field stays empty, since the reader ran and found no zone.
    struct Case {
        QString chosen;
        bool read;
        QString field;
        QString text;
    };
    const Case cases[] = {
        {kKimlikOnYuz, true, "EDIT_PASS_UYRUK", "TC"},
        {kKimlikArkaYuz, true, "EDIT_BELGETIPI", "NÜFUS CUZDANI"},
        {kPasaport, true, "EDIT_SOYADI", ""}, // no zone: the passport reader finds nothing
        {kTanimsiz, false, "EDIT_BELGETIPI", ""},
        {"Ehliyet", true, "EDIT_BELGETIPI", "Sürücü Belgesi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        // Without this, the NÜFUS CUZDANI left by the card back's row could still stand in
        // EDIT_BELGETIPI when the kTanimsiz row expects it empty.
        m_record.EkraniBosalt();
        // No rule recognises this text, so each case gets as far as the question.
        page(lines({"EL YAZISI BİR BELGE"}));
        m_app.dialogs.answerKindChoice(c.chosen);
        const DocumentDecision decision = decide();
        EXPECT_EQ(decision.read, c.read);
        // The chosen name is kept even for kTanimsiz, where no reader runs.
        EXPECT_EQ(kind(), c.chosen);
        EXPECT_EQ(m_record.fields().text(c.field), c.text);
    }
    EXPECT_TRUE(m_engine.requests.isEmpty()) << "a chosen taught kind goes by the nearest word";
}

TEST_F(DocumentDecisionTest, AKindChosenByHandIsPlacedWithoutTheLastReferencePosition) {
    // An earlier scan found a reference word far down the page; the hand choice must not shift.
    m_app.page.RefAlanX1 = 100;
    m_app.page.RefAlanY1 = 500;
    // The upper word starts at y 56, like the reference word of licenceFront(), and the lower one
    // at the old position, y 500. If that position still shifted the regions, ERef could take the
    // lower word.
    page({SWord{"ÜSTTEKİ", 20, 56, 120, 72}, SWord{"ALTTAKİ", 20, 500, 120, 516}});
    m_app.dialogs.answerKindChoice(QString("Ehliyet"));
    ASSERT_TRUE(decide(false, true).read);
    EXPECT_EQ(field("ERef"), "ÜSTTEKİ");
    // The old position is cleared, not just passed over.
    EXPECT_EQ(m_app.page.RefAlanY1, -1);
}

TEST_F(DocumentDecisionTest, TheSwitchesStartAsTheSettingsSetThem) {
    DecisionOptions options = decisionOptions(*m_app, OcrOptions{true});
    EXPECT_TRUE(options.OtomatikTani);
    EXPECT_TRUE(options.OtomatikTaniFormu);
    EXPECT_TRUE(options.ocr.fastMode);

    // The two switches are turned off by different routes: one through a stored setting, the other
    // directly in the loaded settings.
    m_app.setSetting("Common", "Nufus Cuzdanini Otomatik Tani", "0");
    m_app->settings.OtomatikTaniFormu = false;
    options = decisionOptions(*m_app, OcrOptions{});
    EXPECT_FALSE(options.OtomatikTani);
    EXPECT_FALSE(options.OtomatikTaniFormu);
}
