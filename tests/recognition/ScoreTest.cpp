/*
 * Checks how well a text fits a field's pattern and how words are assigned to the fields of a
 * layout. Single characters are tested against a mask, an edit distance is built from that, and
 * the distance becomes a correctness between 0 and 1. The placing tests then take one word as the
 * anchor of one field, derive where the other fields should be, and see which words lie there. The
 * best match tries anchors and reports the field, the word and the score of the winner.
 */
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

struct MatchCase {
    qint32 mask;
    QChar c;
    bool matches;
};

// A mask is a set of class bits, and a character passes if it belongs to one of them; mask 0
// accepts nothing. Turkish letters such as Ş and İ fail even the name mask, which is why correctly
// read names can still score below 1. A tab doesn't count as a blank.
TEST(Score, MatchTakesOnlyTheAsciiClassesOfTheMask) {
    const MatchCase cases[] = {
        {ccDigit, u'0', true},
        {ccDigit, u'9', true},
        {ccDigit, u'a', false},
        {ccLower, u'a', true},
        {ccLower, u'z', true},
        {ccLower, u'A', false},
        {ccUpper, u'A', true},
        {ccUpper, u'Z', true},
        {ccUpper, u'a', false},
        {ccDot, u'.', true},
        {ccDot, u',', false},
        {ccBlank, u' ', true},
        {ccBlank, u'\t', false},
        {ccFiller, u'<', true},
        {ccFiller, u'>', false},
        {dpName.dpMask, u'Ş', false},
        {dpName.dpMask, u'İ', false},
        {dpKan.dpMask, u'ç', false},
        {dpKan.dpMask, u'+', false},
        {dpKan.dpMask, u'<', true},
        {0, u'A', false},
        {ccDigit | ccUpper, u'7', true},
        {ccDigit | ccUpper, u'Q', true},
    };
    for (const MatchCase& c : cases) {
        // The character is traced as its code number, so that a blank, a tab or a non-ASCII letter
        // can be told apart in a failure.
        SCOPED_TRACE(testing::Message() << "mask " << c.mask << " char " << int(c.c.unicode()));
        EXPECT_EQ(Score::Match(c.mask, c.c), c.matches);
    }
}

struct ScoreCase {
    const Pattern* pattern;
    QString text;
    // Edits needed to make the text fit the pattern. "ABC" against the eleven digits of spTCNO
    // costs 11: three replacements and eight insertions.
    qint32 distance;
    // The square of 1 - distance / text length, not pattern length. "1234567890" is one digit
    // short: 1 - 1/10 = 0.9, squared 0.81. A distance above the length gives 0, and so does an
    // empty text, even at distance 0.
    double correctness;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ScoreCase. It makes a failing case show its text.
void PrintTo(const ScoreCase& c, std::ostream* os) {
    *os << '"' << c.text.toStdString() << '"';
}

class PatternScore : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(PatternScore, DistanceAndCorrectness) {
    const ScoreCase& c = GetParam();
    EXPECT_EQ(Score::Levenhstein(*c.pattern, c.text), c.distance);
    EXPECT_DOUBLE_EQ(Score::Correctness(*c.pattern, c.text), c.correctness);
}

// Static patterns fix the length, so missing and surplus characters cost as much as wrong ones:
// "05091981" lacks two dots and has distance 2. Dynamic patterns take any length and count just
// the characters outside their mask, so "AHMET CAN" costs nothing and "AHMET1" costs 1.
INSTANTIATE_TEST_SUITE_P(
    Score, PatternScore,
    ::testing::Values(
        ScoreCase{&spTCNO, u"12345678901"_s, 0, 1.0}, ScoreCase{&spTCNO, u"1234567890"_s, 1, 0.81},
        // Distance beyond the length clamps to nothing.
        ScoreCase{&spTCNO, u"ABC"_s, 11, 0.0},
        ScoreCase{&spTCNO, u"123456789012"_s, 1, (11.0 / 12) * (11.0 / 12)},
        ScoreCase{&spTCNO, u"12345O78901"_s, 1, (10.0 / 11) * (10.0 / 11)},
        ScoreCase{&spTCNO, QString(), 11, 0.0}, ScoreCase{&dpName, u"AHMET"_s, 0, 1.0},
        ScoreCase{&dpName, u"AHMET1"_s, 1, (5.0 / 6) * (5.0 / 6)},
        ScoreCase{&dpName, u"ŞAHİN"_s, 2, 0.36}, ScoreCase{&dpName, u"AHMET CAN"_s, 0, 1.0},
        ScoreCase{&dpName, u"ahmet"_s, 5, 0.0}, ScoreCase{&dpName, QString(), 0, 0.0},
        ScoreCase{&spDate, u"05.09.1981"_s, 0, 1.0}, ScoreCase{&spDate, u"05-09-1981"_s, 2, 0.64},
        ScoreCase{&spDate, u"05091981"_s, 2, (6.0 / 8) * (6.0 / 8)},
        ScoreCase{&spSeri, u"A12"_s, 0, 1.0},
        ScoreCase{&spSeri, u"112"_s, 1, (2.0 / 3) * (2.0 / 3)},
        ScoreCase{&sp5R, u"1234"_s, 1, 0.5625}, ScoreCase{&sp4R, u"1234"_s, 0, 1.0},
        ScoreCase{&dpNum, u"12a4"_s, 1, 0.5625}, ScoreCase{&dpKan, u"0 Rh<"_s, 0, 1.0},
        ScoreCase{&dpKan, u"A Rh+"_s, 1, 0.64}));

// The smallest value stands once in each position, and one case has a tie.
TEST(Score, MinIsTheSmallestOfThree) {
    EXPECT_EQ(Score::min(3, 1, 2), 1);
    EXPECT_EQ(Score::min(-4, 0, 7), -4);
    EXPECT_EQ(Score::min(5, 5, 9), 5);
    EXPECT_EQ(Score::min(8, 6, 2), 2);
}

// Two fields 200 pixels apart; the anchor word sits on the first, a probe word of 100x20
// is moved around the second field's expected point (300, 100).
const ScanLayout kPairLayout = {{0, 0, u"EDIT_ADI"_s, &dpName},
                                {200, 0, u"EDIT_SOYADI"_s, &dpName}};
// The centre of this box is (100, 100). As the anchor of the first field at offset (0, 0), it puts
// the second field, 200 to the right, at (300, 100).
const SWord kPairAnchor = {u"AHMET"_s, 80, 90, 120, 110};

struct ToleranceCase {
    const char* where;
    SWord probe;
    // Whether the probe is expected to count as lying on the second field.
    bool lies;
};

// The expected point may be outside the word's box, but by less than 10 pixels on each side. A box
// starting at x = 309 is 9 away from 300 and counts; one starting at 310 is 10 away and doesn't.
TEST(Score, AWordLiesOnAFieldWithinTenPixels) {
    const ToleranceCase cases[] = {
        {"inside", {u"YILMAZ"_s, 250, 90, 350, 110}, true},
        {"9 right of the point", {u"YILMAZ"_s, 309, 90, 409, 110}, true},
        {"10 right of the point", {u"YILMAZ"_s, 310, 90, 410, 110}, false},
        {"9 left of the point", {u"YILMAZ"_s, 191, 90, 291, 110}, true},
        {"10 left of the point", {u"YILMAZ"_s, 190, 90, 290, 110}, false},
        {"9 below the point", {u"YILMAZ"_s, 250, 109, 350, 129}, true},
        {"10 below the point", {u"YILMAZ"_s, 250, 110, 350, 130}, false},
        {"9 above the point", {u"YILMAZ"_s, 250, 71, 350, 91}, true},
        {"10 above the point", {u"YILMAZ"_s, 250, 70, 350, 90}, false},
    };
    for (const ToleranceCase& c : cases) {
        SCOPED_TRACE(c.where);
        FieldSet fields;
        const WordList words = {kPairAnchor, c.probe};
        // The two zeros select the first word as the anchor and the first field as the one it
        // stands on.
        Score::PlaceWords(kPairLayout, words, 0, 0, fields);
        EXPECT_EQ(fields.text(u"EDIT_ADI"), u"AHMET"_s);
        EXPECT_EQ(fields.text(u"EDIT_SOYADI"), c.lies ? u"YILMAZ"_s : QString());

        // Starting at -1 shows that the call really writes all three results, since 0 is the
        // expected index.
        int maxF = -1;
        int maxW = -1;
        double score = -1;
        Score::GetBestMatch(kPairLayout, words, maxF, maxW, score);
        EXPECT_EQ(maxW, 0);
        EXPECT_EQ(maxF, 0);
        // The fits are added up and divided by the number of fields. Anchor and probe give (1 + 1)
        // / 2 = 1; the anchor alone gives 1 / 2 = 0.5.
        EXPECT_DOUBLE_EQ(score, c.lies ? 1.0 : 0.5);
    }
}

// With no words the results are set to 0 and not left at 7. Index 0 then names no word, so only
// the score of 0 tells a caller that nothing matched. An empty word list or an empty layout leaves
// the fields as they were.
TEST(Score, NoWordsGiveNothing) {
    int maxF = 7;
    int maxW = 7;
    double score = 7;
    Score::GetBestMatch(kPairLayout, {}, maxF, maxW, score);
    EXPECT_EQ(maxF, 0);
    EXPECT_EQ(maxW, 0);
    EXPECT_EQ(score, 0.0);

    FieldSet fields;
    fields.setText(u"EDIT_ADI", u"KALIR"_s);
    Score::MatchWords(kPairLayout, {}, fields);
    Score::MatchWords({}, {kPairAnchor}, fields);
    EXPECT_EQ(fields.text(u"EDIT_ADI"), u"KALIR"_s);
}

// Both names fit the pattern fully, so on equal fit the later word in the list replaces the
// earlier. A field that isn't in the layout keeps its text.
TEST(Score, TheLaterOfTwoWordsOnOneFieldStays) {
    FieldSet fields;
    fields.setText(u"EDIT_BABAADI", u"KALIR"_s);
    const WordList words = {
        kPairAnchor, {u"YILMAZ"_s, 260, 92, 320, 108}, {u"KAYA"_s, 280, 95, 330, 105}};
    Score::PlaceWords(kPairLayout, words, 0, 0, fields);
    EXPECT_EQ(fields.text(u"EDIT_SOYADI"), u"KAYA"_s);
    EXPECT_EQ(fields.text(u"EDIT_BABAADI"), u"KALIR"_s);
}

// A caption printed just above a value lies on the value's field as well; in either list order
// the word that fits the field's pattern stays.
TEST(Score, AWordThatDoesNotFitNeverReplacesOneThatDoes) {
    // With the anchor at (100, 100) the date is expected at (100, 200). The date's box holds that
    // point, and the caption ends at y = 191, 9 above it, so both words lie on the field and the
    // pattern has to decide.
    const ScanLayout layout = {{0, 0, u"EDIT_ADI"_s, &dpName},
                               {0, 100, u"EDIT_DOGUMTARIHI"_s, &spDate}};
    const SWord date = {u"12.03.1985"_s, 60, 192, 140, 208};
    const SWord caption = {u"Doğum Tarihi"_s, 55, 175, 145, 191};
    // Running both orders shows that the later word wins only if it fits no worse than the one
    // already placed.
    for (const WordList& lower : {WordList{date, caption}, WordList{caption, date}}) {
        FieldSet fields;
        const WordList words = WordList{kPairAnchor} + lower;
        Score::PlaceWords(layout, words, 0, 0, fields);
        EXPECT_EQ(fields.text(u"EDIT_DOGUMTARIHI"), u"12.03.1985"_s)
            << lower.first().text.toStdString();
    }
}

TEST(Score, TheFirstOfEqualAnchorsWinsAndOnlyAStrictlyBetterOneReplacesIt) {
    // Two identical cards side by side: both anchors score the same, the first in list
    // order keeps the anchor.
    const WordList twins = {kPairAnchor,
                            {u"YILMAZ"_s, 280, 90, 320, 110},
                            {u"AHMET"_s, 580, 90, 620, 110},
                            {u"YILMAZ"_s, 780, 90, 820, 110}};
    int maxF = -1;
    int maxW = -1;
    double score = 0;
    Score::GetBestMatch(kPairLayout, twins, maxF, maxW, score);
    EXPECT_EQ(maxW, 0);
    EXPECT_EQ(maxF, 0);
    EXPECT_DOUBLE_EQ(score, 1.0);

    // The second card's surname fits better: its anchor wins although it comes later.
    WordList better = twins;
    // One of seven characters no longer fits, so this word counts (6/7)², about 0.73. The first
    // card drops to about 0.87 while the second stays at 1.
    better[1].text = u"YILMAZ1"_s;
    // The score still holds 1.0 from the call before. The second anchor can win with 1.0 only
    // because the search starts afresh and ignores the value passed in.
    Score::GetBestMatch(kPairLayout, better, maxF, maxW, score);
    EXPECT_EQ(maxW, 2);
    EXPECT_EQ(maxF, 0);
    EXPECT_DOUBLE_EQ(score, 1.0);

    // Several words on one field all count, so the score may pass 1.
    const WordList crowded = {
        kPairAnchor, {u"YILMAZ"_s, 280, 90, 320, 110}, {u"KAYA"_s, 285, 95, 315, 105}};
    // Three full fits over two fields: 3 / 2 = 1.5. A score is therefore no percentage and has no
    // upper limit of 1.
    Score::GetBestMatch(kPairLayout, crowded, maxF, maxW, score);
    EXPECT_DOUBLE_EQ(score, 1.5);
}

} // namespace
