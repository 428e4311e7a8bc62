#include "ocr/mrz/ZoneInterpretation.h"
#include "ocr/mrz/ZoneConfidence.h"
#include "recognition/mrz/FakeCandidates.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vardelto::mrz;
using namespace vardelto::mrz::testing;

namespace {

QString formatName(const InterpretedZone& zone) {
    return QString(zone.format->name);
}

} // namespace

TEST(ZoneInterpretation, FormatFollowsLengthAndFirstLine) {
    struct Case {
        QStringList zone;
        QString format;
    };
    // Visas carry no composite check digit: their optional data is no reason to fail them.
    const Case cases[] = {{kPassport, "TD3"}, {kCardTd1, "TD1"}, {kCardTd2, "TD2"},
                          {kVisaA, "MRVA"},   {kVisaB, "MRVB"},  {kFrenchCard, "FRA"}};
    for (const Case& c : cases) {
        const std::vector<int> rows =
            c.zone.size() == 3 ? std::vector<int>{0, 1, 2} : std::vector<int>{0, 1};
        const auto zone = interpretZone(int(c.zone[0].size()), zoneReadAs(c.zone), rows);
        ASSERT_TRUE(zone) << c.format.toStdString();
        EXPECT_EQ(formatName(*zone), c.format);
        EXPECT_EQ(texts(zone->chosen), c.zone);
        EXPECT_EQ(zone->chosen.checksFailed, 0);
    }
}

// Lines found without the others are placed where their check digits hold.
TEST(ZoneInterpretation, FoundLinesTakeTheirPlaceInTheZone) {
    struct Case {
        QStringList zone;
        std::vector<int> foundLines; // 0-based lines of the zone that were found
        std::vector<int> rows;       // as found on the page
        QString format;
    };
    const Case cases[] = {
        {kPassport, {1}, {0}, "TD3"},      // the data line alone
        {kCardTd1, {0, 2}, {0, 2}, "TD1"}, // the middle line painted over
        {kCardTd1, {1, 2}, {0, 1}, "TD1"}, // the first line missing
        {kCardTd1, {0, 1}, {0, 1}, "TD1"}, // the name line missing
        {kCardTd2, {1}, {0}, "TD2"},       // a 36-character data line alone: not the French card
        {kFrenchCard, {1}, {0}, "FRA"},    // the French data line alone
        {kVisaB, {0, 1}, {0, 1}, "MRVB"},  // a 36-character zone starting with V
    };
    for (const Case& c : cases) {
        std::vector<LineCandidates> found;
        for (int l : c.foundLines)
            found.push_back(lineReadAs(c.zone[l]));
        const auto zone = interpretZone(int(c.zone[0].size()), found, c.rows);
        ASSERT_TRUE(zone) << c.format.toStdString();
        EXPECT_EQ(formatName(*zone), c.format);
        EXPECT_EQ(zone->lineOfRow, c.foundLines) << c.format.toStdString();
        for (int l = 0; l < c.zone.size(); ++l) {
            const bool wasFound =
                std::find(c.foundLines.begin(), c.foundLines.end(), l) != c.foundLines.end();
            EXPECT_EQ(zone->chosen.lines[l].text, wasFound ? c.zone[l] : QString());
        }
    }
}

TEST(ZoneInterpretation, AnUncheckedNameLineCountsOnlyWhenItLooksLikeOne) {
    // The passport's name line alone: no check digit vouches for it.
    auto zone = interpretZone(44, {lineReadAs(kPassport[0])}, {0});
    ASSERT_TRUE(zone);
    EXPECT_EQ(zone->lineOfRow, std::vector<int>{0});
    EXPECT_EQ(zone->chosen.lines[0].text, kPassport[0]);
    EXPECT_NEAR(zone->chosen.lines[0].confidence, kBest / 2, 1e-9);

    // A line of letters without a filler is no name line.
    EXPECT_FALSE(interpretZone(44, {lineReadAs(QString(44, u'E'))}, {0}));

    // Nor is one that matches the font poorly.
    LineCandidates poor = lineReadAs(kPassport[0]);
    for (CellCandidates& cell : poor)
        cell.front().score = 0.6;
    EXPECT_FALSE(interpretZone(44, {poor}, {0}));
}

TEST(ZoneInterpretation, LinesWhoseCheckDigitsFailAreNoZone) {
    // Text of a zone's length but no zone's check digits.
    const QStringList text = {"THE<QUICK<BROWN<FOX<JUMPS<OVER<THE<LAZY<DOGS",
                              "PACK<MY<BOX<WITH<FIVE<DOZEN<LIQUOR<JUGS<1234"};
    EXPECT_FALSE(interpretZone(44, zoneReadAs(text), {0, 1}));

    // A passport whose data line has more failing checks than holding ones, the characters
    // that break them read in doubt (a rival glyph close behind; not one that would repair).
    QStringList damaged = withCharacter(kPassport, 2, 3, u'1'); // document number
    damaged = withCharacter(damaged, 2, 15, u'5');              // birth date
    damaged = withCharacter(damaged, 2, 25, u'9');              // expiry date
    const Overrides doubtful = {{{2, 3}, closely(u'1', u'7', 0.87)},
                                {{2, 15}, closely(u'5', u'6', 0.87)},
                                {{2, 25}, closely(u'9', u'3', 0.87)}};
    EXPECT_FALSE(interpretZone(44, zoneReadAs(damaged, doubtful), {0, 1}));

    // One misread that no check repairs leaves the zone, its data line flagged.
    const QStringList misread = withCharacter(kPassport, 2, 3, u'1');
    const auto zone = interpretZone(44, zoneReadAs(misread), {0, 1});
    ASSERT_TRUE(zone);
    EXPECT_EQ(texts(zone->chosen), misread);
    EXPECT_LT(zone->chosen.lines[1].confidence, 0.5);
    EXPECT_NEAR(zone->chosen.lines[0].confidence, kBest, 1e-9);
}

// A card printed with wrong check digits, as specimens are: the number's, the birth date's and
// the composite fail, the expiry date's holds.
const QStringList kWrongDigitsCard = {"I<ESPAAA1000014<00000023T<<<<<",
                                      "7212018F1101236ESP<<<<<<<<<<<8",
                                      "ESPANOLA<<CARMEN<<<<<<<<<<<<<<"};

TEST(ZoneInterpretation, AZoneReadBeyondDoubtIsKeptThoughItsCheckDigitsFail) {
    const auto zone = interpretZone(30, zoneReadAs(kWrongDigitsCard), {0, 1, 2});
    ASSERT_TRUE(zone);
    EXPECT_EQ(formatName(*zone), "TD1");
    // The printed characters stand: no check digit is a reason to change what the cells show.
    EXPECT_EQ(texts(zone->chosen), kWrongDigitsCard);
    EXPECT_EQ(zone->chosen.checksPassed, 1);
    EXPECT_EQ(zone->chosen.checksFailed, 3);
    // The lines the failing checks cover say so.
    EXPECT_LT(zone->chosen.lines[0].confidence, 0.5);
    EXPECT_LT(zone->chosen.lines[1].confidence, 0.5);
    EXPECT_NEAR(zone->chosen.lines[2].confidence, kBest, 1e-9);

    // Every check failing: still the zone the cells show.
    const QStringList allWrong = withCharacter(kWrongDigitsCard, 2, 15, u'1');
    const auto wrong = interpretZone(30, zoneReadAs(allWrong), {0, 1, 2});
    ASSERT_TRUE(wrong);
    EXPECT_EQ(texts(wrong->chosen), allWrong);
    EXPECT_EQ(wrong->chosen.checksPassed, 0);
}

TEST(ZoneInterpretation, ACellInDoubtLeavesAZoneWithFailingChecksToTheChecks) {
    struct Case {
        const char* what;
        Overrides cells;
    };
    const Case cases[] = {
        // A name letter with a rival close behind.
        {"a close rival", {{{3, 4}, closely(u'A', u'R', 0.87)}}},
        // A birth date digit whose cell looks like a letter: the span's type chose the digit.
        {"a guessed digit", {{{2, 1}, closely(u'T', u'7', 0.80)}}},
        // A filler matching its glyph poorly, the others far behind it.
        {"a poor match", {{{3, 25}, CellCandidates{{u'<', 0.55}, {u'K', 0.30}}}}},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(interpretZone(30, zoneReadAs(kWrongDigitsCard, c.cells), {0, 1, 2})) << c.what;
        // The same cell in a zone whose check digits hold does not matter.
        EXPECT_TRUE(interpretZone(30, zoneReadAs(kCardTd1, c.cells), {0, 1, 2})) << c.what;
    }

    const ZoneFormat& td1 = *zoneFormat(QLatin1StringView("TD1"));
    EXPECT_TRUE(readConfidently(td1, zoneReadAs(kWrongDigitsCard)));
    // Two of its three lines, however clear, are no zone whose checks can be doubted.
    std::vector<LineCandidates> twoLines = zoneReadAs(kWrongDigitsCard);
    twoLines[2].clear();
    EXPECT_FALSE(readConfidently(td1, twoLines));
    // Nor is text that fills a zone's lines but not its layout, however clearly printed.
    const QStringList text = {"THE<QUICK<BROWN<FOX<JUMPS<OVER", "PACK<MY<BOX<WITH<FIVE<DOZEN<LI",
                              "QUOR<JUGS<SPHINX<OF<BLACK<QUAR"};
    EXPECT_FALSE(readConfidently(td1, zoneReadAs(text)));
}

// A nationality printed as a number is what the cells show, not a guess of the type's: a zone
// whose printed checks fail is still read beyond doubt with it.
TEST(ZoneInterpretation, ANationalityPrintedAsANumberLeavesTheZoneReadBeyondDoubt) {
    const QStringList printed = {kWrongDigitsCard[0], "7212018F1101236132<<<<<<<<<<<8",
                                 kWrongDigitsCard[2]};
    const Overrides cells = {{{2, 16}, closely(u'1', u'I', 0.6)},
                             {{2, 17}, closely(u'3', u'B', 0.6)},
                             {{2, 18}, closely(u'2', u'Z', 0.6)}};
    const ZoneFormat& td1 = *zoneFormat(QLatin1StringView("TD1"));
    EXPECT_TRUE(readConfidently(td1, zoneReadAs(printed, cells)));
    const auto zone = interpretZone(30, zoneReadAs(printed, cells), {0, 1, 2});
    ASSERT_TRUE(zone);
    EXPECT_EQ(texts(zone->chosen), printed);
}
