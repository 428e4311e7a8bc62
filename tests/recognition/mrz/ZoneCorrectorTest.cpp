#include "recognition/mrz/FakeCandidates.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vardelto::mrz;
using namespace vardelto::mrz::testing;

TEST(ZoneFormats, EveryPositionBelongsToOneSpanAndChecksLieOnCheckDigitSpans) {
    for (const ZoneFormat& format : zoneFormats()) {
        for (int line = 1; line <= format.lineCount; ++line) {
            for (int p = 1; p <= format.lineLength; ++p) {
                int owners = 0;
                for (const FieldSpan& span : format.spans)
                    owners += span.line == line && p >= span.first && p <= span.last;
                EXPECT_EQ(owners, 1) << format.name.data() << " line " << line << " pos " << p;
            }
        }
        for (const FieldSpan& span : format.spans)
            if (span.checkDigitAt > 0) {
                EXPECT_EQ(format.spanAt(span.line, span.checkDigitAt).type, FieldType::CheckDigit);
            }
        if (format.compositeLine > 0) {
            EXPECT_EQ(format.spanAt(format.compositeLine, format.compositePosition).type,
                      FieldType::CheckDigit);
        }
    }
}

TEST(ZoneFormats, FormatFollowsLineLengthAndTheFirstLinePrefix) {
    struct Case {
        int length;
        QString start;
        QStringList expected;
    };
    const Case cases[] = {
        {30, "I<UTO", {"TD1"}}, {44, "P<UTO", {"TD3"}},   {36, "I<UTO", {"TD2"}},
        {36, "IDFRA", {"FRA"}}, {36, "", {"TD2", "FRA"}}, {44, "IDFRA", {"TD3"}},
        {40, "P<UTO", {}},      {44, "V<UTO", {"MRVA"}},  {36, "VCPOL", {"MRVB"}},
        {44, "", {"TD3"}},
    };
    for (const Case& c : cases) {
        QStringList names;
        for (const ZoneFormat* format : formatsForLength(c.length, c.start))
            names << QString(format->name);
        EXPECT_EQ(names, c.expected) << c.length << " " << c.start.toStdString();
    }
}

TEST(ZoneFormats, CheckDigitsOfTheSpecimens) {
    EXPECT_EQ(checkDigitOf(u"L898902C3"), 6);
    EXPECT_EQ(checkDigitOf(u"740812"), 2);
    EXPECT_EQ(checkDigitOf(u"ZE184226B<<<<<"), 1);
    EXPECT_EQ(checkDigitOf(u"<<<<"), 0);
    EXPECT_EQ(checkDigitOf(u"L8a"), -1);
}

TEST(ZoneCorrector, CleanSpecimensPassUnchanged) {
    for (const QStringList& zone : {kPassport, kCardTd1, kFrenchCard}) {
        const ZoneFormat* format = formatsForLength(int(zone[0].size()), zone[0]).front();
        const ChosenZone chosen = chooseCharacters(*format, zoneReadAs(zone));
        EXPECT_EQ(texts(chosen), zone);
        EXPECT_EQ(chosen.checksFailed, 0);
        EXPECT_GT(chosen.checksPassed, 0);
        for (const ChosenLine& line : chosen.lines)
            EXPECT_NEAR(line.confidence, kBest, 1e-9);
    }
}

// Each span takes the best candidate of its type, however far behind it is.
TEST(ZoneCorrector, SpansTakeTheBestCandidateOfTheirType) {
    struct Case {
        int line, position;
        QChar readAs;
        QChar expected;
    };
    const Case cases[] = {
        {2, 16, u'O', u'0'}, // birth date: digits only
        {2, 15, u'B', u'4'}, // the best digit, whatever it is
        {2, 12, u'0', u'T'}, // nationality: letters
        {1, 8, u'5', u'I'},  // name
        {2, 21, u'E', u'F'}, // sex
    };
    const ZoneFormat& td3 = *zoneFormat(QLatin1StringView("TD3"));
    for (const Case& c : cases) {
        // The expected character stands second, far behind the misread one.
        const Overrides overrides = {{{c.line, c.position}, closely(c.readAs, c.expected, 0.5)}};
        const ChosenZone chosen = chooseCharacters(td3, zoneReadAs(kPassport, overrides));
        EXPECT_EQ(texts(chosen), kPassport) << c.readAs.toLatin1();
    }
}

// A card's document code may carry a digit second; a passport's is letters only.
TEST(ZoneCorrector, OnlyACardsDocumentCodeKeepsADigitSecond) {
    struct Case {
        QStringList zone;
        QString format;
        QChar expected;
    };
    const Case cases[] = {
        {kCardTd1, "TD1", u'1'}, {kCardTd2, "TD2", u'1'}, {kPassport, "TD3", u'I'}};
    for (const Case& c : cases) {
        const Overrides overrides = {{{1, 2}, closely(u'1', u'I', 0.5)}};
        const ChosenZone chosen = chooseCharacters(
            *zoneFormat(QLatin1StringView(c.format.toLatin1())), zoneReadAs(c.zone, overrides));
        EXPECT_EQ(chosen.lines[0].text.at(1), c.expected) << c.format.toStdString();
    }
}

TEST(ZoneCorrector, FailingCheckDigitTakesTheClosestAlternativeThatPasses) {
    // The document number's "0" read as "O", the "0" close behind.
    const QStringList misread = withCharacter(kPassport, 2, 6, u'O');
    Overrides overrides = {{{2, 6}, closely(u'O', u'0', 0.85)}};
    EXPECT_EQ(texts(chooseCharacters(*zoneFormat(QLatin1StringView("TD3")),
                                     zoneReadAs(misread, overrides))),
              kPassport);

    // Two cells each with a close alternative that would make the check pass: the smaller
    // loss wins. Reading "C" as "G" at position 8 can be undone, or the check digit changed.
    const QStringList twoWays = withCharacter(kPassport, 2, 8, u'G');
    const int wrongCheck = checkDigitOf(twoWays[1].left(9));
    overrides = {{{2, 8}, closely(u'G', u'C', 0.87)},
                 {{2, 10}, closely(u'6', QChar(u'0' + wrongCheck), 0.85)}};
    const ChosenZone chosen =
        chooseCharacters(*zoneFormat(QLatin1StringView("TD3")), zoneReadAs(twoWays, overrides));
    EXPECT_EQ(texts(chosen), kPassport);
    EXPECT_EQ(chosen.checksFailed, 0);
}

TEST(ZoneCorrector, WithoutCloseAlternativeTheCharactersStayAsRead) {
    const QStringList misread = withCharacter(kPassport, 2, 2, u'9');
    const Overrides overrides = {{{2, 2}, closely(u'9', u'8', kBest - kCloseScore - 0.05)}};
    const ChosenZone chosen =
        chooseCharacters(*zoneFormat(QLatin1StringView("TD3")), zoneReadAs(misread, overrides));
    EXPECT_EQ(texts(chosen), misread);
    // The document number check and the composite fail: the line says so.
    EXPECT_EQ(chosen.checksFailed, 2);
    EXPECT_LT(chosen.lines[1].confidence, 0.5);
    EXPECT_NEAR(chosen.lines[0].confidence, kBest, 1e-9);
}

TEST(ZoneCorrector, OneChangeBeforeTwo) {
    // Birth date 740812 read 740917: undoing both misreadings costs less than changing the
    // check digit alone, yet one change wins.
    QStringList misread = withCharacter(kPassport, 2, 17, u'9');
    misread = withCharacter(misread, 2, 19, u'7');
    const int checkOfMisread = checkDigitOf(misread[1].mid(13, 6));
    Overrides overrides = {{{2, 17}, closely(u'9', u'8', 0.89)},
                           {{2, 19}, closely(u'7', u'2', 0.89)},
                           {{2, 20}, closely(u'2', QChar(u'0' + checkOfMisread), 0.83)}};
    ChosenZone chosen =
        chooseCharacters(*zoneFormat(QLatin1StringView("TD3")), zoneReadAs(misread, overrides));
    EXPECT_EQ(chosen.lines[1].text.mid(13, 7),
              misread[1].mid(13, 6) + QChar(u'0' + checkOfMisread));

    // Without the check digit's alternative both cells change.
    overrides.erase({2, 20});
    chosen =
        chooseCharacters(*zoneFormat(QLatin1StringView("TD3")), zoneReadAs(misread, overrides));
    EXPECT_EQ(texts(chosen), kPassport);
}

TEST(ZoneCorrector, CompositeCheckRepairsWhatNoFieldCheckCovers) {
    // TD1 optional data (line 1, 16–30) has no check of its own; the composite covers it. A
    // filler read as "C" with the filler close behind is put back by the composite.
    const QStringList misread = withCharacter(kCardTd1, 1, 20, u'C');
    Overrides overrides = {{{1, 20}, closely(u'C', u'<', 0.86)}};
    const ZoneFormat& td1 = *zoneFormat(QLatin1StringView("TD1"));
    EXPECT_EQ(texts(chooseCharacters(td1, zoneReadAs(misread, overrides))), kCardTd1);

    // A close alternative inside a span with a passing check of its own is not taken, since
    // it would break that check: the composite stays failing.
    const QStringList badComposite = withCharacter(kCardTd1, 2, 30, u'5');
    // "C" for the document number's "3" would make the composite pass.
    overrides = {{{1, 8}, closely(u'3', u'C', 0.88)}, {{2, 30}, closely(u'5', u'3', 0.2)}};
    const ChosenZone chosen = chooseCharacters(td1, zoneReadAs(badComposite, overrides));
    EXPECT_EQ(texts(chosen), badComposite);
    EXPECT_EQ(chosen.checksFailed, 1);
}

TEST(ZoneCorrector, FrenchCompositeCoversBothLines) {
    // A surname letter (no check of its own) misread, the right one close behind.
    const QStringList misread = withCharacter(kFrenchCard, 1, 8, u'O');
    const Overrides overrides = {{{1, 8}, closely(u'O', u'U', 0.85)}};
    const ChosenZone chosen =
        chooseCharacters(*zoneFormat(QLatin1StringView("FRA")), zoneReadAs(misread, overrides));
    EXPECT_EQ(texts(chosen), kFrenchCard);
}

TEST(ZoneCorrector, FillersInOptionalData) {
    // An empty personal number may carry "<" as its check digit.
    QStringList passport = kPassport;
    passport[1] = passport[1].left(28) + QString(15, u'<');
    passport[1] += QChar(u'0' + checkDigitOf(QString(passport[1].left(10) + passport[1].mid(13, 7) +
                                                     passport[1].mid(21, 22))));
    const ZoneFormat& td3 = *zoneFormat(QLatin1StringView("TD3"));
    ChosenZone chosen = chooseCharacters(td3, zoneReadAs(passport));
    EXPECT_EQ(texts(chosen), passport);
    EXPECT_EQ(chosen.checksFailed, 0);

    // A filler of the personal number read as "C", "<" close behind: its check puts the
    // filler back rather than keeping an invented letter.
    const QStringList misread = withCharacter(kPassport, 2, 40, u'C');
    const Overrides overrides = {{{2, 40}, closely(u'C', u'<', 0.84)}};
    chosen = chooseCharacters(td3, zoneReadAs(misread, overrides));
    EXPECT_EQ(texts(chosen), kPassport);
}

TEST(ZoneCorrector, MissingLineLeavesItsChecksUntested) {
    std::vector<LineCandidates> lines = zoneReadAs(kCardTd1);
    lines[0].clear();
    const ChosenZone chosen = chooseCharacters(*zoneFormat(QLatin1StringView("TD1")), lines);
    EXPECT_EQ(texts(chosen), QStringList({QString(), kCardTd1[1], kCardTd1[2]}));
    EXPECT_EQ(chosen.checksPassed, 2); // birth and expiry dates; the composite needs line 1
    EXPECT_EQ(chosen.checksFailed, 0);
    EXPECT_EQ(chosen.lines[0].confidence, 0);
}

TEST(ZoneCorrector, CompositePassingByChanceDoesNotBlockASpanRepair) {
    // An "8" read as "B" in the document number and another in the personal number: their
    // weights in the composite make the two errors cancel, so it passes as read; each span's
    // own check still repairs its "8".
    QStringList misread = withCharacter(kPassport, 2, 2, u'B');
    misread = withCharacter(misread, 2, 32, u'B');
    const Overrides overrides = {{{2, 2}, closely(u'B', u'8', 0.85)},
                                 {{2, 32}, closely(u'B', u'8', 0.85)}};
    const ChosenZone chosen =
        chooseCharacters(*zoneFormat(QLatin1StringView("TD3")), zoneReadAs(misread, overrides));
    EXPECT_EQ(chosen.checksPassedAsRead, 3); // both dates and the composite
    EXPECT_EQ(texts(chosen), kPassport);
    EXPECT_EQ(chosen.checksFailed, 0);
}

TEST(ZoneCorrector, ManyCloseAlternativesProveNothing) {
    // Every cell of the document number and its check digit has a close alternative: among
    // so many, one passes by chance (here the check digit's), so none is taken.
    const QStringList misread = withCharacter(kPassport, 2, 2, u'9');
    Overrides overrides;
    for (int p = 1; p <= 9; ++p)
        overrides[{2, p}] = closely(misread[1][p - 1], QChar(u'A' + p), 0.86);
    const QChar passingByChance(u'0' + checkDigitOf(misread[1].left(9)));
    overrides[{2, 10}] = closely(u'6', passingByChance, 0.86);
    const ChosenZone chosen =
        chooseCharacters(*zoneFormat(QLatin1StringView("TD3")), zoneReadAs(misread, overrides));
    EXPECT_EQ(texts(chosen), misread);
    EXPECT_EQ(chosen.checksPassedAsRead, 3);
    EXPECT_EQ(chosen.checksFailed, 2);
}

// A state field takes letters where they give a code ICAO 9303 knows, and where a cell is in
// doubt; cells read clearly as digits that no letters make a code of stay as printed.
TEST(ZoneCorrector, AStateFieldTakesLettersOnlyWhereTheyGiveACode) {
    struct Case {
        const char* what;
        QString format;
        QStringList zone; // a specimen; the state field's cells are read as `cells` say
        int line, first;
        std::vector<CellCandidates> cells;
        QString expected;
    };
    const auto weak = [](QChar best, QChar letter) {
        return CellCandidates{{best, 0.60}, {letter, 0.45}};
    };
    const Case cases[] = {
        {"a card printing a number",
         "TD2",
         kCardTd2,
         2,
         11,
         {closely(u'1', u'I', 0.6), closely(u'3', u'B', 0.6), closely(u'2', u'Z', 0.6)},
         "132"},
        {"a three-line card's",
         "TD1",
         kCardTd1,
         2,
         16,
         {closely(u'1', u'I', 0.6), closely(u'3', u'B', 0.6), closely(u'2', u'Z', 0.6)},
         "132"},
        {"a passport's",
         "TD3",
         kPassport,
         2,
         11,
         {closely(u'1', u'I', 0.6), closely(u'3', u'B', 0.6), closely(u'2', u'Z', 0.6)},
         "132"},
        {"a 0 in ROU",
         "TD2",
         kCardTd2,
         2,
         11,
         {clearly(u'R'), closely(u'0', u'O', 0.6), clearly(u'U')},
         "ROU"},
        {"a D read as 0",
         "TD2",
         kCardTd2,
         2,
         11,
         {closely(u'0', u'D', 0.6), clearly(u'E'), clearly(u'U')},
         "DEU"},
        {"BOL read as 80L",
         "TD3",
         kPassport,
         2,
         11,
         {closely(u'8', u'B', 0.6), closely(u'0', u'O', 0.6), clearly(u'L')},
         "BOL"},
        {"the issuing state",
         "TD3",
         kPassport,
         1,
         3,
         {clearly(u'U'), clearly(u'T'), closely(u'0', u'O', 0.6)},
         "UTO"},
        {"Germany's D<<",
         "TD1",
         kCardTd1,
         1,
         3,
         {closely(u'0', u'D', 0.6), clearly(u'<'), clearly(u'<')},
         "D<<"},
        {"a refugee's XXB",
         "MRVA",
         kVisaA,
         2,
         11,
         {clearly(u'X'), clearly(u'X'), closely(u'8', u'B', 0.6)},
         "XXB"},
        // Doubt: a letter close behind, or a poor match, and the type decides as before.
        {"a letter close behind",
         "TD2",
         kCardTd2,
         2,
         11,
         {closely(u'1', u'I', 0.87), closely(u'3', u'B', 0.6), closely(u'2', u'Z', 0.6)},
         "IBZ"},
        {"a digit matching poorly",
         "TD2",
         kCardTd2,
         2,
         11,
         {weak(u'1', u'I'), closely(u'3', u'B', 0.6), closely(u'2', u'Z', 0.6)},
         "IBZ"},
    };
    for (const Case& c : cases) {
        Overrides overrides;
        for (int i = 0; i < int(c.cells.size()); ++i)
            overrides[{c.line, c.first + i}] = c.cells[i];
        QStringList expected = c.zone;
        expected[c.line - 1].replace(c.first - 1, int(c.expected.size()), c.expected);
        const ChosenZone chosen = chooseCharacters(
            *zoneFormat(QLatin1StringView(c.format.toLatin1())), zoneReadAs(c.zone, overrides));
        EXPECT_EQ(texts(chosen), expected) << c.what;
        EXPECT_EQ(chosen.checksFailed, 0) << c.what;
    }
}
