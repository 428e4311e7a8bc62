#include "ocr/mrz/ZoneInterpretation.h"
#include "ocr/mrz/ZoneLineAlignment.h"
#include "recognition/mrz/FakeCandidates.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vardelto::mrz;
using namespace vardelto::mrz::testing;

namespace {

constexpr double kInDoubt = kBest - kDoubtfulLead / 2;
constexpr double kJustClear = kBest - 2 * kDoubtfulLead;

const ZoneFormat& passport() {
    return *zoneFormat(QLatin1StringView("TD3"));
}

QString withCharacterAt(QString line, int position, QChar c) {
    line[position - 1] = c;
    return line;
}

} // namespace

// The passport's name line with one cell read as `read`, `runnerUp` at `secondScore`, and a
// second reader's text of the line: the name line as chosen.
TEST(ZoneSecondReading, ACellInDoubtBetweenTwoLettersTakesTheOneTheSecondReaderNames) {
    const QString names = kPassport[0];
    struct Case {
        const char* what;
        int position;
        QChar read, runnerUp;
        double secondScore;
        QString second;
        QChar expected;
    };
    const Case cases[] = {
        {"in doubt, the runner-up named", 6, u'F', u'E', kInDoubt, names, u'E'},
        {"in doubt, the best named", 6, u'F', u'E', kInDoubt, withCharacterAt(names, 6, u'F'),
         u'F'},
        {"clear, the runner-up named", 6, u'F', u'E', kJustClear, names, u'F'},
        {"in doubt, a third letter named", 6, u'F', u'E', kInDoubt, withCharacterAt(names, 6, u'B'),
         u'F'},
        {"in doubt, a reading of another length", 6, u'F', u'E', kInDoubt, names.left(43), u'F'},
        {"in doubt, nothing read", 6, u'F', u'E', kInDoubt, QString(), u'F'},
        {"a filler in doubt with a letter", 30, u'<', u'K', kInDoubt,
         withCharacterAt(names, 30, u'K'), u'<'},
    };
    for (const Case& c : cases) {
        QStringList zone = kPassport;
        zone[0][c.position - 1] = c.read;
        const auto lines =
            zoneReadAs(zone, {{{1, c.position}, closely(c.read, c.runnerUp, c.secondScore)}});
        const ChosenZone chosen = chooseCharacters(passport(), lines, {c.second, QString()});
        EXPECT_EQ(chosen.lines[0].text, withCharacterAt(zone[0], c.position, c.expected)) << c.what;
    }
}

// A letter the second reader names in a checked span stands only where the check digit lets it.
TEST(ZoneSecondReading, TheCheckDigitStillDecides) {
    // The document number's C (line 2, position 8) in doubt with a G.
    const auto lines = zoneReadAs(kPassport, {{{2, 8}, closely(u'C', u'G', kInDoubt)}});
    const ChosenZone chosen =
        chooseCharacters(passport(), lines, {QString(), withCharacterAt(kPassport[1], 8, u'G')});
    EXPECT_EQ(texts(chosen), kPassport);
    EXPECT_EQ(chosen.checksFailed, 0);
}

// The second reader is asked only for the lines of the chosen reading that hold a cell in doubt
// between two letters, and what it names there decides the cell.
TEST(ZoneSecondReading, OnlyLinesInDoubtAreReadAgain) {
    struct Case {
        const char* what;
        Overrides cells;
        std::vector<size_t> asked;
        QStringList expected;
    };
    const Case cases[] = {
        {"nothing in doubt", {}, {}, kPassport},
        {"a name in doubt", {{{1, 3}, closely(u'Q', u'U', kInDoubt)}}, {0}, kPassport},
        {"a name clear enough",
         {{{1, 3}, closely(u'Q', u'U', kJustClear)}},
         {},
         withCharacter(kPassport, 1, 3, u'Q')},
        {"a digit in doubt with a digit", {{{2, 14}, closely(u'7', u'1', kInDoubt)}}, {}, {}},
    };
    for (const Case& c : cases) {
        std::vector<size_t> asked;
        const LineReader reader = [&](size_t found) {
            asked.push_back(found);
            return kPassport[int(found)];
        };
        const auto zone = interpretZone(44, zoneReadAs(kPassport, c.cells), {0, 1}, reader);
        EXPECT_EQ(asked, c.asked) << c.what;
        if (!c.expected.isEmpty()) {
            ASSERT_TRUE(zone) << c.what;
            EXPECT_EQ(texts(zone->chosen), c.expected) << c.what;
        }
    }
}

TEST(ZoneLineAlignment, TheOtherReadingLandsOnTheCellsItStandsOn) {
    struct Case {
        const char* what;
        QString other;
        QString cells;
        QString expected;
    };
    const Case cases[] = {
        {"the same", "P<GBRUNITED", "P<QBRUNITED", "P<GBRUNITED"},
        {"a character read twice", "P<GBRUNNITED", "P<QBRUNITED", "P<GBRUNITED"},
        {"a character dropped", "P<GBRUITED", "P<QBRUNITED", "P<GBRU ITED"},
        {"two dropped", "P<GBRUIED", "P<QBRUNITED", "P<GBRU I ED"},
        {"too short to be the line", "P<GBRUIT", "P<QBRUNITED", ""},
        {"too long to be the line", "P<GBRUNITED<<<", "P<QBRUNITED", ""},
        {"nothing read", "", "P<QBRUNITED", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(alignedToCells(c.other, c.cells), c.expected) << c.what;
}
