// The identity card's side score: layout, reference words in their bands, foreign keywords, the
// front title, the tie and the strict minimum.
#include "recognition/CardLayoutScore.h"

#include "support/FakeCardPage.h"
#include "support/LoadedApp.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vardelto;
using namespace vardelto::fake;

namespace {

// Tests fill the page through page() and read the result through score(); both work on m_app, so
// changes to its settings or layouts last until the test ends.
class CardLayoutScoreTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_app.valid()); }

    // Words with no use to either layout, plus the given ones.
    void page(const WordList& extra, const QString& extraText = {}) {
        WordList words = {SWord{"bir", 500, 500, 530, 516}, SWord{"iki", 600, 560, 630, 576}};
        words += extra;
        m_app.page.words = words;
        QStringList texts;
        for (const SWord& word : words)
            texts << word.text;
        m_app.page.plainText = texts.join('\n') + extraText;
    }
    // Starts from fresh scores on each call, so two pages can be compared. Whether the card was
    // recognised is a separate answer from the scores.
    CardScores score(bool* recognised = nullptr) {
        CardScores scores;
        const bool yes = CalculateBestScore(m_app->settings, m_app.page, m_app.layouts, scores);
        if (recognised)
            *recognised = yes;
        return scores;
    }

    LoadedApp m_app;
};

// A word 16 high unless y2 is given, and 9 wide per character. Only the vertical place matters to
// the bands.
SWord at(const QString& text, int y1, int y2 = -1) {
    return SWord{text, 100, y1, 100 + 9 * int(text.size()), y2 < 0 ? y1 + 16 : y2};
}

} // namespace

TEST_F(CardLayoutScoreTest, TheTitleReadAsOneWordWinsTheFrontEvenWithAPoorLayout) {
    page({at("NÜFUS CÜZDANI", 40)});
    bool recognised = false;
    const CardScores scores = score(&recognised);
    EXPECT_TRUE(recognised);
    EXPECT_EQ(scores.bestIDType, kNufusOn);
    // One point comes from the word inside the front band and one from the title in the plain
    // text.
    EXPECT_GE(scores.onScore, 2.0) << "reference word and title text";
    EXPECT_LT(scores.arkaScore, 1.0);
}

// The cases use "CÜZDANI" without "NÜFUS", so the title text adds nothing and the front can gain
// only the one point for the word. A word that touches the edge of its band is out: 21 to 99
// counts, 20 to 40 and 80 to 100 do not.
TEST_F(CardLayoutScoreTest, ReferenceWordsCountOnlyStrictlyInsideTheirBands) {
    struct Case {
        QString text;
        int y1;
        int y2;
        double front;
        double back;
    };
    // Front band 20–100, back band 100–160, both exclusive.
    const Case cases[] = {
        {"CÜZDANI", 21, 99, 1, 0},   {"CÜZDANI", 20, 40, 0, 0},   {"CÜZDANI", 80, 100, 0, 0},
        {"MAHALLE", 120, 136, 0, 1}, {"MAHALLE", 74, 90, 0, 0},   {"MAHALLE", 100, 116, 0, 0},
        {"MAHALLE", 150, 160, 0, 0}, {"mahalle", 120, 136, 0, 0}, // the test is case-sensitive
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 %2–%3").arg(c.text).arg(c.y1).arg(c.y2).toStdString());
        page({});
        // The page without the word is the zero point, which takes the share of the two filler
        // words out of the comparison.
        const CardScores empty = score();
        page({at(c.text, c.y1, c.y2)});
        const CardScores scores = score();
        // A reference word moves its side by a whole 1; as a word of the page it may also
        // move the layout score by less than half of that.
        EXPECT_NEAR(scores.onScore - empty.onScore, c.front, 0.45);
        EXPECT_NEAR(scores.arkaScore - empty.arkaScore, c.back, 0.45);
    }
    // Two reference words count twice.
    page({at("MAHALLE", 110), at("MAHALLE KÖY", 130)});
    EXPECT_GE(score().arkaScore, 2.0);
}

// The added text holds five different keywords, with PASSPORT in it twice, and both sides lose
// exactly 5: a repeated keyword costs nothing more. The words are the same on both pages, so the
// rest of the score cancels out.
TEST_F(CardLayoutScoreTest, ForeignKeywordsCountOnceEachAgainstBothSides) {
    page({at("NÜFUS CÜZDANI", 40), at("MAHALLE", 120)});
    const CardScores card = score();
    page({at("NÜFUS CÜZDANI", 40), at("MAHALLE", 120)},
         "\nPASSPORT\n<<<<<<<<<<\nPASSPORT\nDRIVING LICENCE\nSÜRÜCÜ BELGESİ\nTIBBEN");
    const CardScores foreign = score();
    EXPECT_NEAR(card.onScore - foreign.onScore, 5.0, 1e-9);
    EXPECT_NEAR(card.arkaScore - foreign.arkaScore, 5.0, 1e-9);

    // Without reference words both sides end below zero: nothing is chosen.
    page({}, "\nPASSPORT\nP<UTO<<<<<");
    bool recognised = true;
    const CardScores scores = score(&recognised);
    EXPECT_FALSE(recognised);
    EXPECT_LT(scores.onScore, 0);
    EXPECT_LT(scores.arkaScore, 0);
    EXPECT_TRUE(scores.bestIDType.isEmpty());
    EXPECT_EQ(scores.bestScore, 0);
}

// Each spelling adds one point of its own. Both stand in the text only, so no reference word has a
// part in the 2.0.
TEST_F(CardLayoutScoreTest, BothSpellingsOfTheTitleCountForTheFront) {
    page({}, "\nNÜFUS CÜZDANI\nNUFUS CUZDANI");
    const CardScores both = score();
    page({});
    EXPECT_NEAR(both.onScore - score().onScore, 2.0, 1e-9);
}

TEST_F(CardLayoutScoreTest, EqualScoresChooseTheFront) {
    // Without layouts only the reference words score, one on each side, so the two sums are
    // exactly equal.
    m_app.layouts = {};
    page({at("ZDANI", 40), at("MAHALLE", 120)});
    const CardScores scores = score();
    EXPECT_EQ(scores.onScore, 1.0);
    EXPECT_EQ(scores.arkaScore, 1.0);
    EXPECT_EQ(scores.bestIDType, kNufusOn);
    EXPECT_EQ(scores.bestScore, 1.0);
}

TEST_F(CardLayoutScoreTest, TheMinimumIsStrict) {
    // Twenty number rows, thirteen of them filled: a layout score of exactly 0.65.
    ScanLayout rows;
    WordList words;
    for (int i = 0; i < 20; ++i) {
        // Rows and words have the same spacing of 60, and the words all lie the same 200 lower. 13
        // / 20 gives the 0.65.
        rows.append(SScanInfo{0, 60 * i, "EDIT_NULL", &dpNum});
        if (i < 13)
            words.append(wordCentredAt("12345", QPoint(300, 200 + 60 * i)));
    }
    m_app.layouts.TCOnData = rows;
    m_app.layouts.TCArkaData = {};
    m_app.page.words = words;
    m_app.page.plainText = "12345";
    // The case rests on the score and the minimum being equal, so a changed default stops the test
    // here.
    ASSERT_EQ(m_app->settings.MinScore, 0.65);

    bool recognised = true;
    const CardScores scores = score(&recognised);
    EXPECT_EQ(scores.bestScore, 0.65);
    EXPECT_EQ(scores.bestIDType, kNufusOn);
    // The side and its score are still filled in; a score equal to the minimum only fails to count
    // as recognised.
    EXPECT_FALSE(recognised);
    m_app->settings.MinScore = 0.64;
    score(&recognised);
    EXPECT_TRUE(recognised);
}

TEST_F(CardLayoutScoreTest, TheReferenceTextsAndBandsComeFromTheSettings) {
    m_app->settings.NufusOnRefAlan = "KİMLİK";
    m_app->settings.NufusOnRefAlanYMIN = 200;
    m_app->settings.NufusOnRefAlanYMAX = 300;
    page({at("NÜFUS CÜZDANI", 40), at("KİMLİK KARTI", 220)});
    // The old title word is no longer a reference, but the title in the plain text still gives its
    // point; the word at 220 to 236 gives the other.
    EXPECT_NEAR(score().onScore, 2.0, 0.2) << "KİMLİK in its band and the title text";
    // Every word contains an empty text, so without this exception each word in the back band
    // would count.
    m_app->settings.NufusArkaRefAlan.clear();
    page({at("MAHALLE", 120)});
    EXPECT_LT(score().arkaScore, 1.0) << "an empty reference never counts";
}
