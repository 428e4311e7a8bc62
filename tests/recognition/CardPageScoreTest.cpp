#include "recognition/Score.h"

#include "fields/FieldSet.h"
#include "recognition/TCLayouts.h"
#include "support/FakeCardPage.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vardelto;
using namespace vardelto::fake;
using namespace Qt::StringLiterals;

namespace {

// The first word of the page that belongs to a layout row, and that row: the anchor pair the
// search must keep, since every right pair scores the same and the first one wins.
std::pair<int, int> firstRowWord(const FakeCardPage& page) {
    for (int w = 0; w < page.words.size(); ++w) {
        const int row = int(page.rowTexts.indexOf(page.words[w].text));
        if (row >= 0)
            return {w, row};
    }
    return {-1, -1};
}

struct PageCase {
    quint32 seed;
    QPoint anchor;
};

class FrontPage : public ::testing::TestWithParam<PageCase> {};

TEST_P(FrontPage, FindsTheAnchorAndEveryField) {
    const ScanLayout layout = tcOnRows({});
    const FakeCardPage page = fakeCardPage(layout, sampleFrontTexts(), sampleFrontLabels(), 38,
                                           GetParam().seed, GetParam().anchor);
    ASSERT_EQ(page.words.size(), 9 + 12 + 38);

    int maxF = -1;
    int maxW = -1;
    double score = 0;
    Score::GetBestMatch(layout, page.words, maxF, maxW, score);
    const auto [anchorWord, anchorRow] = firstRowWord(page);
    EXPECT_EQ(maxW, anchorWord);
    EXPECT_EQ(maxF, anchorRow);
    // Eight values fit their patterns; AYŞE has one letter outside the name class.
    EXPECT_DOUBLE_EQ(score, (8 + 0.75 * 0.75) / 9);

    FieldSet fields;
    Score::MatchWords(layout, page.words, fields);
    for (int row = 0; row < layout.size(); ++row)
        EXPECT_EQ(fields.text(layout[row].target), page.rowTexts[row])
            << layout[row].target.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Score, FrontPage,
                         ::testing::Values(PageCase{1, {260, 160}}, PageCase{2, {400, 300}},
                                           PageCase{3, {261, 157}}, PageCase{42, {700, 1000}}));

TEST(Score, FrontPagesWithAnyJunkGiveTheRightFields) {
    const ScanLayout layout = tcOnRows({});
    for (quint32 seed = 100; seed < 160; ++seed) {
        const FakeCardPage page =
            fakeCardPage(layout, sampleFrontTexts(), sampleFrontLabels(), 38, seed);
        FieldSet fields;
        Score::MatchWords(layout, page.words, fields);
        for (int row = 0; row < layout.size(); ++row)
            EXPECT_EQ(fields.text(layout[row].target), page.rowTexts[row]) << "seed " << seed;
    }
}

TEST(Score, MovedBirthPlaceAndDateNeedTheMovedLayout) {
    // A card printed with the birth row further down and apart: the default layout misses
    // it, the layout built from the adjusted offsets finds it.
    const NufusCuzdaniOffsets moved{-100, 140, 250};
    const FakeCardPage page =
        fakeCardPage(tcOnRows(moved), sampleFrontTexts(), sampleFrontLabels(), 30, 5);

    FieldSet byDefault;
    Score::MatchWords(tcOnRows({}), page.words, byDefault);
    EXPECT_EQ(byDefault.text(u"EDIT_DOGUMYERI"), QString());
    EXPECT_EQ(byDefault.text(u"EDIT_DOGUMTARIHI"), QString());
    EXPECT_EQ(byDefault.text(u"EDIT_SOYADI"), u"YILMAZ"_s);

    FieldSet byMoved;
    Score::MatchWords(tcOnRows(moved), page.words, byMoved);
    EXPECT_EQ(byMoved.text(u"EDIT_DOGUMYERI"), u"ANKARA"_s);
    EXPECT_EQ(byMoved.text(u"EDIT_DOGUMTARIHI"), u"05.09.1981"_s);
}

TEST(Score, AFrontWithMissingValuesStillFindsTheRest) {
    const ScanLayout layout = tcOnRows({});
    QStringList texts = sampleFrontTexts();
    texts[0].clear(); // the identity number was not read
    texts[3].clear();
    const FakeCardPage page = fakeCardPage(layout, texts, sampleFrontLabels(), 30, 7);

    FieldSet fields;
    fields.setText(u"EDIT_TCNO", u"ÖNCEKİ"_s);
    Score::MatchWords(layout, page.words, fields);
    EXPECT_EQ(fields.text(u"EDIT_TCNO"), u"ÖNCEKİ"_s);
    EXPECT_EQ(fields.text(u"EDIT_BABAADI"), QString());
    for (int row : {1, 2, 4, 5, 6, 7, 8})
        EXPECT_EQ(fields.text(layout[row].target), texts[row]);
}

TEST(Score, TheBackLayoutFillsItsFieldsAndThrowsTheLandmarksAway) {
    const ScanLayout layout = tcArkaRows();
    const QStringList texts = {u"00123"_s, u"İZMİR"_s,   u"KONAK"_s,     u"ALSANCAK"_s,
                               u"0045"_s,  u"0067"_s,    u"BEKAR"_s,     u"İSLAM"_s,
                               u"0 Rh+"_s, u"KIZILAY"_s, u"KARŞIYAKA"_s, u"1234"_s};
    const FakeCardPage page = fakeCardPage(layout, texts, {}, 40, 11);
    int maxF = -1;
    int maxW = -1;
    double score = 0;
    Score::GetBestMatch(layout, page.words, maxF, maxW, score);
    EXPECT_EQ(std::pair(maxW, maxF), firstRowWord(page));

    FieldSet fields;
    Score::MatchWords(layout, page.words, fields);
    for (int row = 0; row < layout.size(); ++row) {
        if (layout[row].target != u"EDIT_NULL"_s) {
            EXPECT_EQ(fields.text(layout[row].target), texts[row]);
        }
    }
    // The sink keeps the last landmark in list order; nobody reads it.
    EXPECT_TRUE(texts.contains(fields.text(u"EDIT_NULL")));
}

} // namespace
