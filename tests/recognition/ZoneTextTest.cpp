/*
 * Checks the text helpers that work on the lines of a machine-readable zone, with no image or
 * engine: telling a zone line from other text, cutting out a field by position, splitting the name
 * line and turning six-character dates into displayed ones. Tests walk a table of inputs and
 * results and print the input on a mismatch. Birth dates get today's date as an argument, so the
 * century they land in does not depend on the day of the run.
 */
#include "recognition/zone/ZoneText.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vardelto;

TEST(ZoneText, AZoneLineIsThirtyZoneCharactersWithFillers) {
    const struct {
        const char* text;
        bool zone;
    } cases[] = {
        {"I<UTOD231458907<<<<<<<<<<<<<<<", true},                // TD1, 30 characters
        {"P<UTO ERIKSSON<<ANNA<MARIA<<<<<<<<<<<<<<<<<<<", true}, // a blank the engine put in
        {"L898902C36UTO7408122F1204159ZE184226B<<<<<10", true},
        {"I<UTOD231458907<<<<<<<<<<<<<<", false},           // 29 characters
        {"IDENTITY CARD OF THE REPUBLIC OF TURKEY", false}, // letters without fillers
        {"i<utod231458907<<<<<<<<<<<<<<<", false},          // not the zone alphabet
        {"<<<<<", false},
    };
    for (const auto& c : cases) {
        // The line goes in as one word, so the blank in the second case sits inside the word and
        // has to be tolerated there.
        EXPECT_EQ(holdsZoneLine({SWord{QString::fromLatin1(c.text), 0, 0, 100, 10}}), c.zone)
            << c.text;
    }
    // A page without words holds no zone and must not fail.
    EXPECT_FALSE(holdsZoneLine({}));
}

// Positions count from 1 and include both ends, so 1..9 gives nine characters. The order of the
// two clean-ups matters: "<_AB" gives "AB" only because the filler goes first and leaves the
// underscore leading.
TEST(ZoneText, CopyFromLineDropsFillersThenLeadingUnderscores) {
    const struct {
        QString line;
        int first, last;
        QString expected;
    } cases[] = {
        {"L898902C36UTO7408122F1204159ZE184226B<<<<<10", 1, 9, "L898902C3"},
        {"L898902C36UTO7408122F1204159ZE184226B<<<<<10", 29, 42, "ZE184226B"},
        {"AB<<CD", 1, 6, "ABCD"},
        {"__X_Y", 1, 5, "X_Y"},
        {"<_AB", 1, 4, "AB"},
        {"ABC", 2, 10, "BC"}, // past the end
        {"ABC", 0, 2, "ABC"}, // a start before the text counts as its first, the count stays
        {"ABC", 3, 1, ""},
        {"", 1, 5, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CopyFromLine(c.line, c.first, c.last), c.expected)
            << c.line.toStdString() << " " << c.first << ".." << c.last;
}

// Only the first "<<" splits; later single fillers become blanks and trailing ones vanish.
TEST(ZoneText, GetNameSurnameSplitsAtTheFirstDoubleFiller) {
    const struct {
        QString zone;
        QString surname, name;
    } cases[] = {
        {"YILMAZ<<AHMET<CAN<<<<", "YILMAZ", "AHMET CAN"},
        {"ERIKSSON<<ANNA<MARIA<<<<<<<<", "ERIKSSON", "ANNA MARIA"},
        {"VAN<DER<BERG<<ANNA", "VAN DER BERG", "ANNA"},
        {"<<ANNA", "", "ANNA"},
        {"YILMAZ", "YILMA",
         "Z"}, // no "<<": the last character is the name, as the zone rule has it
        {"A", "", "A"},
        {"", "", ""},
        {"OZ<<", "OZ", ""},
    };
    for (const auto& c : cases) {
        const NameSurname split = GetNameSurname(c.zone);
        EXPECT_EQ(split.surname, c.surname) << c.zone.toStdString();
        EXPECT_EQ(split.name, c.name) << c.zone.toStdString();
    }
}

// A two-digit year up to today's falls in the 2000s, a later one in the 1900s: with 2026 as today,
// 26 gives 2026 and 27 gives 1927. Letters misread into the year do not stop the formatting.
TEST(ZoneText, BirthDatesTakeTheCenturyFromTodaysYear) {
    const QDate today(2026, 12, 15);
    const ZoneDateFormat plain;
    const struct {
        QString yymmdd, expected;
    } cases[] = {
        {"810905", "05.09.1981"},
        {"230417", "17.04.2023"}, // a child born in 2023 stays young
        {"261215", "15.12.2026"},
        {"270101", "01.01.1927"},
        {"210101", "01.01.2021"},
        {"050203", "03.02.2005"},
        {"450203", "03.02.1945"},
        {"AB0203", "03.02.20AB"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PassDTarihDuzelt(c.yymmdd, plain, today), c.expected) << c.yymmdd.toStdString();

    // The flags after the separator are month first, then year first.
    ZoneDateFormat yearFirst{"/", false, true};
    EXPECT_EQ(PassDTarihDuzelt("810905", yearFirst, today), "1981/09/05");
    ZoneDateFormat monthFirst{"-", true, true}; // month-day-year wins when both are on
    EXPECT_EQ(PassDTarihDuzelt("810905", monthFirst, today), "09-05-1981");
}

// The year 45 gives 2045 here, where a birth date gives 1945. Both order flags are on, yet the day
// stays first; only the separator is taken from the format.
TEST(ZoneText, ExpiryDatesAreAlwaysOfThe2000sAndNeverReordered) {
    ZoneDateFormat yearFirst{"/", true, true};
    EXPECT_EQ(PassETarihDuzelt("450203", yearFirst), "03/02/2045");
    EXPECT_EQ(PassETarihDuzelt("990101", ZoneDateFormat{}), "01.01.2099");
    EXPECT_EQ(PassETarihDuzelt("", ZoneDateFormat{}), "");
}
