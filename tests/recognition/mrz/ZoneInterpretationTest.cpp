#include "ocr/mrz/ZoneInterpretation.h"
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

    // A passport whose data line has more failing checks than holding ones.
    QStringList damaged = withCharacter(kPassport, 2, 3, u'1'); // document number
    damaged = withCharacter(damaged, 2, 15, u'5');              // birth date
    damaged = withCharacter(damaged, 2, 25, u'9');              // expiry date
    EXPECT_FALSE(interpretZone(44, zoneReadAs(damaged), {0, 1}));

    // One misread that no check repairs leaves the zone, its data line flagged.
    const QStringList misread = withCharacter(kPassport, 2, 3, u'1');
    const auto zone = interpretZone(44, zoneReadAs(misread), {0, 1});
    ASSERT_TRUE(zone);
    EXPECT_EQ(texts(zone->chosen), misread);
    EXPECT_LT(zone->chosen.lines[1].confidence, 0.5);
    EXPECT_NEAR(zone->chosen.lines[0].confidence, kBest, 1e-9);
}
