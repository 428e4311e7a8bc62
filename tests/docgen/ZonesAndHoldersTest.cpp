/*
 * Checks the zone text itself, without drawing any image: first the building blocks against fixed
 * specimen strings, then whole zones for hundreds of seeded holders. A holder goes from
 * samplePerson, through personForKind where a test needs the adapted number, into
 * buildMachineReadableZone; the lines are then cut at a separate table of reader positions and
 * compared with that holder. The name helpers bring printed names and cut zone text into one form
 * before they are compared. The last test moves the shared clock, so it must put the test clock
 * back when it ends.
 */
#include "DocGenTestSupport.h"

#include "core/Clock.h"
#include "recognition/zone/ZoneText.h"
#include "support/TestClock.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace vardelto::docgen;
using namespace vardelto::docgen::testing;

namespace {

// The expected zones below depend on these dates and names: 12 August 1974 becomes 740812 with
// check digit 2, and 15 April 2012 becomes 120415 with check digit 9.
Person icaoSpecimenHolder() {
    Person p;
    p.surname = "ERIKSSON";
    p.givenNames = "ANNA MARIA";
    p.nationality = "UTO";
    p.issuingState = "UTO";
    p.birthDate = QDate(1974, 8, 12);
    p.expiryDate = QDate(2012, 4, 15);
    p.issueDate = QDate(2002, 4, 16);
    p.sex = u'F';
    return p;
}

// Leaves the personal number and office code unset. A test fills them in only where its layout has
// an expected value for them; otherwise the optional positions come out as fillers.
ZoneValues icaoSpecimenValues(const QString& code, const QString& number) {
    const Person p = icaoSpecimenHolder();
    ZoneValues v;
    v.documentCode = code;
    v.issuingState = "UTO";
    v.documentNumber = number;
    v.nationality = "UTO";
    v.birthDate = p.birthDate;
    v.sex = "F";
    v.expiryDate = p.expiryDate;
    v.surname = p.surname;
    v.givenNames = p.givenNames;
    return v;
}

} // namespace

// Characters are weighted 7, 3, 1 in turn and summed modulo 10, with A counting as 10 and the
// filler as 0. For 740812 that is 49 + 12 + 0 + 56 + 3 + 2 = 122, so 2. Empty text sums to 0,
// while a character outside A-Z, 0-9 and the filler, lower case included, gives -1 instead of a
// digit.
TEST(IcaoCheckDigit, SpecimenValues) {
    const struct {
        const char* text;
        int digit;
    } cases[] = {
        {"L898902C3", 6},
        {"740812", 2},
        {"120415", 9},
        {"ZE184226B<<<<<", 1},
        {"L898902C3674081221204159ZE184226B<<<<<1", 0}, // TD3 composite
        {"D23145890", 7},
        {"D231458907<<<<<<<<<<<<<<<74081221204159<<<<<<<<<<<", 6}, // TD1 composite
        {"<<<<", 0},
        {"", 0},
        {"ab1", -1},
        {"AB#", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(icaoCheckDigit(QString::fromLatin1(c.text)), c.digit) << c.text;
}

// The strings are written out in full so that a shifted field or a wrong check digit shows up. The
// composite digit covers the number, birth date, expiry date and optional data with their own
// check digits, but not the nationality or sex, which is why UTO and F are absent from the
// composite inputs in the check digit test.
TEST(MachineReadableZone, LayoutsReproduceTheIcaoSpecimens) {
    ZoneValues td3 = icaoSpecimenValues("P<", "L898902C3");
    // Padded to 14 characters this gives check digit 1, and the composite after it is 0: the "10"
    // that ends the second line.
    td3.personalNumber = "ZE184226B";
    EXPECT_EQ(buildMachineReadableZone(td3ZoneLayout(), td3),
              QStringList({"P<UTOERIKSSON<<ANNA<MARIA<<<<<<<<<<<<<<<<<<<",
                           "L898902C36UTO7408122F1204159ZE184226B<<<<<10"}));
    // The composite at the end of line two also covers line one from its sixth character on, so
    // the two lines cannot be checked separately.
    EXPECT_EQ(buildMachineReadableZone(td1ZoneLayout(), icaoSpecimenValues("I<", "D23145890")),
              QStringList({"I<UTOD231458907<<<<<<<<<<<<<<<", "7408122F1204159UTO<<<<<<<<<<<6",
                           "ERIKSSON<<ANNA<MARIA<<<<<<<<<<"}));
    // The composite is 6 again, as for TD1. TD1 has 15 more fillers after the number; they add
    // nothing, and since 15 is a multiple of 3 the dates keep the same weights.
    EXPECT_EQ(buildMachineReadableZone(td2ZoneLayout(), icaoSpecimenValues("I<", "D23145890")),
              QStringList({"I<UTOERIKSSON<<ANNA<MARIA<<<<<<<<<<<",
                           "D231458907UTO7408122F1204159<<<<<<<6"}));
}

// Line two is full: 12 for the number, 1 check digit, 14 for given names, 6 for the birth date, 1
// check digit, 1 for sex and 1 final digit make 36. The expiry date in the values therefore has no
// place in this zone.
TEST(MachineReadableZone, FrenchCardChecksCoverBothLines) {
    ZoneValues v = icaoSpecimenValues("ID", "880692310285");
    v.issuingState = "FRA";
    v.surname = "DUPONT";
    v.givenNames = "MARIE CLAIRE";
    v.officeCode = "692310";
    const QStringList zone = buildMachineReadableZone(frenchCardZoneLayout(), v);
    ASSERT_EQ(zone.size(), 2);
    EXPECT_EQ(zone[0], "IDFRADUPONT<<<<<<<<<<<<<<<<<<<692310");
    EXPECT_EQ(zone[1].left(27), QString("880692310285") +
                                    QChar(u'0' + icaoCheckDigit(u"880692310285")) +
                                    "MARIE<<CLAIRE<");
    EXPECT_EQ(zone[1].mid(27, 8), "7408122F");
    // The final digit runs over all of line one and the first 35 characters of line two, so a
    // change to the surname or office code changes it too.
    EXPECT_EQ(zone[1][35].digitValue(), icaoCheckDigit(QString(zone[0] + zone[1].left(35))));
}

// Blanks and hyphens become a single filler, runs collapse, outer blanks vanish and apostrophes
// are dropped. A name can also grow, as ß becomes SS, so widths must be measured on the
// transliterated text and not on the printed one.
TEST(MachineReadableZone, TransliteratesPrintedNames) {
    const struct {
        const char16_t* printed;
        const char* zone;
    } cases[] = {
        {u"ŞAHİN", "SAHIN"},
        {u"ÇAĞLAR", "CAGLAR"},
        {u"IŞIK", "ISIK"},
        {u"ÖZTÜRK", "OZTURK"},
        {u"ÜNAL", "UNAL"},
        {u"ığüşöçi", "IGUSOCI"},
        {u"JEAN-PIERRE", "JEAN<PIERRE"},
        {u"DE LA FONTAINE", "DE<LA<FONTAINE"},
        {u"O'CONNOR", "OCONNOR"},
        {u"MÜLLER", "MULLER"},
        {u"GROß", "GROSS"},
        {u"  AYŞE   GÜL ", "AYSE<GUL"},
        {u"ÉLODIE", "ELODIE"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mrzTransliterate(QString::fromUtf16(c.printed)), QLatin1StringView(c.zone))
            << QString::fromUtf16(c.printed).toStdString();
}

// The width counts the separator. KUCUKCAVUSOGULLARI takes 18 of 30 and the separator 2, so 10
// remain for SUKRIYE<GU. Where the cut would end on a filler, the name before it gives up a
// letter: KLMNOPQRS loses its S so that T fits in the last place. An overlong surname is cut to 27
// of 30, leaving 3 for the separator and the initial.
TEST(MachineReadableZone, LongNamesAreTruncatedEndingWithALetter) {
    const struct {
        const char16_t* surname;
        const char16_t* given;
        int width;
        const char* zone;
    } cases[] = {
        {u"ERIKSSON", u"ANNA MARIA", 39, "ERIKSSON<<ANNA<MARIA<<<<<<<<<<<<<<<<<<<"},
        {u"KÜÇÜKÇAVUŞOĞULLARI", u"ŞÜKRİYE GÜLBAHAR", 30, "KUCUKCAVUSOGULLARI<<SUKRIYE<GU"},
        {u"NILAVADHANANANDA", u"CHAYAPA DEJTHAMRONG KRASUANG", 39,
         "NILAVADHANANANDA<<CHAYAPA<DEJTHAMRONG<K"},
        // the cut falls on the filler between two given names
        {u"ABCDEFGHIJ", u"KLMNOPQRS TUV", 22, "ABCDEFGHIJ<<KLMNOPQR<T"},
        // the surname alone is too long: it yields room for the first given name's initial
        {u"ABDÜLKADİROĞLU-ÇELİKKOL-KARAHASANOĞULLARI", u"MEHMET", 30,
         "ABDULKADIROGLU<CELIKKOL<KAR<<M"},
        {u"SMITH", u"", 10, "SMITH<<<<<"},
    };
    for (const auto& c : cases) {
        const QString zone =
            mrzNameZone(QString::fromUtf16(c.surname), QString::fromUtf16(c.given), c.width);
        EXPECT_EQ(zone, QLatin1StringView(c.zone));
        EXPECT_EQ(zone.size(), c.width);
    }
    // The French card parts given names by "<<"; a cut on them keeps both fillers.
    EXPECT_EQ(mrzNameList(u"CHRISTIANE NICOLE", QLatin1StringView("<<"), 14), "CHRISTIANE<<NI");
    // Thirteen letters leave one place, which would hold half a separator. The first name is cut
    // to 11 so that both fillers and the X fit into 14.
    EXPECT_EQ(mrzNameList(u"ABCDEFGHIJKLM XAVIER", QLatin1StringView("<<"), 14), "ABCDEFGHIJK<<X");
    // Only a cut name has to end with a letter; one that fits is padded with fillers.
    EXPECT_EQ(mrzNameList(u"ANNE", QLatin1StringView("<<"), 6), "ANNE<<");
}

// An unknown kind must throw and not return an empty text, because every zone contains an empty
// text.
TEST(DocumentKinds, AreListedInTheReaderOrder) {
    EXPECT_EQ(kindNames(), kKindOrder);
    for (const KindShape& shape : kShapes)
        EXPECT_EQ(referenceText(shape.kind), QLatin1StringView(shape.reference));
    EXPECT_EQ(kindSlug(u"ALMAN KIMLIK2"), "alman-kimlik2");
    EXPECT_THROW(referenceText("TURK KIMLIK X"), std::invalid_argument);
}

namespace {

// The reader's field positions per kind ("line,first,last"; empty: not read).
struct ReaderFields {
    const char* kind;
    // Either this is set, or surname and givenNames are. An unread field must be an empty string
    // and not null, since the tests look at its first character.
    const char* fullName;
    const char* givenNames;
    const char* surname;
    const char* number;
    const char* nationality;
    const char* birth;
    const char* sex;
    const char* expiry;
};
// Kept as literals, independent of the zone layouts, so that a field moved by the builder fails
// here. The expiry of ALMAN KIMLIK2 spans seven characters for a six-digit date; the comparison
// drops fillers, so the extra character has to be one.
const ReaderFields kReaderFields[] = {
    {"PASAPORT", "1,6,44", "", "", "2,1,9", "2,11,13", "2,14,19", "2,21,21", "2,22,27"},
    {"ALMAN KIMLIK2", "3,1,40", "", "", "1,6,14", "", "2,1,6", "2,21,21", "2,8,14"},
    {"ALMAN KIMLIK", "1,6,44", "", "", "2,1,9", "", "2,14,19", "2,21,21", "2,22,27"},
    {"BELCIKA KIMLIK", "3,1,40", "", "", "1,6,14", "", "2,1,6", "2,8,8", "2,9,14"},
    {"FRANSIZ KIMLIK", "", "2,14,27", "1,6,30", "2,1,12", "", "2,28,33", "2,35,35", ""},
    {"BELCIKA2 KIMLIK", "3,1,40", "", "", "1,6,14", "", "2,1,6", "2,8,8", "2,9,14"},
    {"HOLLANDA", "3,1,40", "", "", "1,6,14", "", "2,1,6", "2,8,8", "2,9,14"},
    {"ISVICRE KIMLIK", "3,1,40", "", "", "1,6,13", "", "2,1,6", "2,8,8", "2,9,14"},
};

// Characters first..last of a zone line, as the reader cuts them (fillers kept).
QString cut(const QStringList& zone, const char* definition) {
    const QStringList parts = QString::fromLatin1(definition).split(u',');
    // An empty definition splits into a single part and ends here with an empty result.
    if (parts.size() != 3)
        return {};
    // Positions count from 1 and include both ends: "2,14,19" takes line index 1 and six
    // characters from index 13. A line number beyond the zone yields an empty string, so the
    // comparison fails without a crash.
    const int first = parts[1].toInt();
    return zone.value(parts[0].toInt() - 1).mid(first - 1, parts[2].toInt() - first + 1);
}

// Removes the fillers inside a value as well as the padding, so JEAN<PIERRE becomes JEANPIERRE.
// Names have to go through it on both sides of a comparison.
QString withoutFillers(QString text) {
    return text.remove(u'<');
}

// Splits a name zone at its first "<<", fillers inside a part read as blanks.
std::pair<QString, QString> splitNames(const QString& zone) {
    // ERIKSSON<<ANNA<MARIA<<< gives ERIKSSON and ANNA MARIA; simplified() drops the blanks left by
    // the padding. Without a double filler the whole text is the first part, as when a single
    // given name fills its field.
    const qsizetype separator = zone.indexOf(QLatin1StringView("<<"));
    const auto blanks = [](QString s) { return s.replace(u'<', u' ').simplified(); };
    if (separator < 0)
        return {blanks(zone), QString()};
    return {blanks(zone.left(separator)), blanks(zone.mid(separator + 2))};
}

// The form in which a printed name can be read back at best: JEAN-PIERRE gives JEAN PIERRE, as the
// zone does not keep the hyphen.
QString zoneNameForm(const QString& printed) {
    return mrzTransliterate(printed).replace(u'<', u' ');
}

} // namespace

// Reads every generated zone with the reader's own positions and compares with the holder.
TEST(GeneratedZones, ReadBackWithTheReaderPositions) {
    // Counts the visits to the truncation branch, so that the test fails if the samples stop
    // reaching it.
    int truncatedNames = 0;
    for (quint32 seed = 1; seed <= 400; ++seed) {
        for (const ReaderFields& fields : kReaderFields) {
            // The comparisons need the adapted holder, because the kind can change the document
            // number, for instance to 12 digits for the French card.
            const Person person = personForKind(fields.kind, samplePerson(seed));
            const QStringList zone = buildMachineReadableZone(fields.kind, person);
            SCOPED_TRACE(QString("%1 seed %2: %3")
                             .arg(fields.kind)
                             .arg(seed)
                             .arg(zone.join(" / "))
                             .toStdString());

            EXPECT_EQ(withoutFillers(cut(zone, fields.number)), person.documentNumber);
            EXPECT_EQ(cut(zone, fields.birth), person.birthDate.toString("yyMMdd"));
            // A null sex stands for a holder whose zone shows none; the position must then be a
            // filler.
            EXPECT_EQ(withoutFillers(cut(zone, fields.sex)),
                      person.sex.isNull() ? QString() : QString(person.sex));
            if (*fields.expiry) {
                EXPECT_EQ(withoutFillers(cut(zone, fields.expiry)),
                          person.expiryDate.toString("yyMMdd"));
            }
            if (*fields.nationality) {
                EXPECT_EQ(withoutFillers(cut(zone, fields.nationality)), person.nationality);
            }

            const QString surname = mrzTransliterate(person.surname);
            const QString given = mrzTransliterate(person.givenNames);
            if (*fields.fullName) {
                const QString nameZone = cut(zone, fields.fullName);
                const auto [readSurname, readGiven] = splitNames(nameZone);
                // The 2 is the separator. ERIKSSON and ANNA<MARIA need 8 + 2 + 10 = 20 of 39
                // places, and a name that fits exactly must still be read back whole.
                if (surname.size() + 2 + given.size() <= nameZone.size()) {
                    EXPECT_EQ(readSurname, zoneNameForm(person.surname));
                    EXPECT_EQ(readGiven, zoneNameForm(person.givenNames));
                } else {
                    ++truncatedNames;
                    EXPECT_TRUE(zoneNameForm(person.surname).startsWith(readSurname));
                    EXPECT_FALSE(readGiven.isEmpty());
                    EXPECT_TRUE(nameZone.back().isLetter())
                        << "a truncated name ends with a letter";
                }
            } else {
                const QString readSurname = withoutFillers(cut(zone, fields.surname));
                // 25 is the width of the French surname field, positions 6 to 30 of line one,
                // which holds no given names.
                if (surname.size() <= 25) {
                    EXPECT_EQ(readSurname, withoutFillers(surname));
                } else {
                    EXPECT_TRUE(withoutFillers(surname).startsWith(readSurname));
                }
                const QString givenZone = cut(zone, fields.givenNames);
                // On this card the double filler parts two given names, not surname and given
                // names. Both parts are joined again with a blank, which trimmed() removes when
                // there is only one name.
                const auto [firstGiven, otherGiven] = splitNames(givenZone);
                const QString readGiven = (firstGiven + u' ' + otherGiven).trimmed();
                QStringList givenParts;
                // Splits at blanks only, so a hyphenated name stays one part with a single filler.
                // MARIE CLAIRE then needs 5 + 2 + 6 = 13 of the 14 places.
                for (const QString& part : person.givenNames.split(u' ', Qt::SkipEmptyParts))
                    givenParts << mrzTransliterate(part);
                if (givenParts.join(QLatin1StringView("<<")).size() <= 14) {
                    EXPECT_EQ(readGiven, zoneNameForm(person.givenNames));
                } else {
                    EXPECT_TRUE(givenZone.back().isLetter());
                }
            }
        }
    }
    EXPECT_GT(truncatedNames, 0) << "the samples should hold names too long for a zone";
}

// A reference text is searched for anywhere in the zone, so a name or number could form another
// kind's text by chance. The many seeds are there to catch such combinations.
TEST(GeneratedZones, HoldOnlyTheirOwnReferenceText) {
    for (quint32 seed = 1; seed <= 1500; ++seed) {
        const Person holder = samplePerson(seed);
        for (int k = 0; k < kZoneKinds.size(); ++k) {
            const QString& kind = kZoneKinds[k];
            const KindShape& shape = shapeOf(kind);
            // The holder goes in unadapted here, unlike in the read-back test, so the line lengths
            // and the reference text must hold for a raw sample too.
            const QStringList zone = buildMachineReadableZone(kind, holder);
            // The line break keeps a reference text from matching across the end of one line and
            // the start of the next.
            const QString text = zone.join(u'\n');
            SCOPED_TRACE(
                QString("%1 seed %2: %3").arg(kind).arg(seed).arg(zone.join(" / ")).toStdString());
            // Must stop the test on failure, as the lines are indexed further down.
            ASSERT_EQ(zone.size(), shape.lines);
            for (const QString& line : zone) {
                EXPECT_EQ(line.size(), shape.length);
                EXPECT_TRUE(QRegularExpression("^[A-Z0-9<]+$").match(line).hasMatch());
            }
            EXPECT_TRUE(text.contains(QLatin1StringView(shape.reference)));
            // No other kind's reference text occurs, tested before this kind or after it; only
            // "IDD<<" lies inside "IDD<<L" by nature.
            for (const QString& other : kKindOrder) {
                const QString otherReference = referenceText(other);
                // The exemption works one way only: the kind with the shorter reference text must
                // still not contain the longer one.
                if (other != kind && !QLatin1StringView(shape.reference).contains(otherReference)) {
                    EXPECT_FALSE(text.contains(otherReference)) << other.toStdString();
                }
            }
            if (kind == "PASAPORT") {
                EXPECT_TRUE(zone[0].startsWith("P<"));
                // A number ending in P before its padding would form this text. Line one is only
                // checked at its start, since a name there may end in P.
                EXPECT_FALSE(zone[1].contains("P<"));
            }
        }
    }
}

// The lengths match the reader's cuts: 9 characters for the German cards, 8 for the Swiss and 12
// for the French. The leading L is what tells the numbers of the two German kinds apart.
TEST(GeneratedZones, DocumentNumbersFollowTheKinds) {
    const QRegularExpression digitsOnly("^[0-9]+$");
    for (quint32 seed = 1; seed <= 200; ++seed) {
        const Person holder = samplePerson(seed);
        const Person german2 = personForKind("ALMAN KIMLIK2", holder);
        EXPECT_TRUE(german2.documentNumber.startsWith(u'L'));
        EXPECT_EQ(german2.documentNumber.size(), 9);
        const Person german = personForKind("ALMAN KIMLIK", holder);
        EXPECT_FALSE(german.documentNumber.startsWith(u'L'));
        EXPECT_EQ(german.documentNumber.size(), 9);
        EXPECT_EQ(personForKind("ISVICRE KIMLIK", holder).documentNumber.size(), 8);
        const Person french = personForKind("FRANSIZ KIMLIK", holder);
        EXPECT_TRUE(digitsOnly.match(french.documentNumber).hasMatch());
        EXPECT_EQ(french.documentNumber.size(), 12);
        EXPECT_EQ(personForKind("PASAPORT", holder).documentNumber, holder.documentNumber);
        EXPECT_EQ(personForKind("ALMAN KIMLIK2", german2),
                  german2); // adapting twice changes nothing
        EXPECT_TRUE(german.personalNumber.isEmpty());
    }
}

TEST(SamplePerson, IsDeterministicAndPlausible) {
    EXPECT_EQ(samplePerson(42), samplePerson(42));
    EXPECT_NE(samplePerson(42), samplePerson(43));
    // The year comes from the application's clock, so the bounds below move with it and not with
    // the system date.
    const int year = vardelto::Clock::today().year();
    int turkishLetters = 0;
    int twoGivenNames = 0;
    int turkish = 0;
    for (quint32 seed = 0; seed < 2000; ++seed) {
        const Person p = samplePerson(seed);
        SCOPED_TRACE(seed);
        EXPECT_FALSE(p.surname.isEmpty());
        const int givenCount = int(p.givenNames.split(u' ', Qt::SkipEmptyParts).size());
        EXPECT_TRUE(givenCount == 1 || givenCount == 2);
        twoGivenNames += givenCount == 2;
        // With the clock in 2026, births lie between 1931 and 2024. The span stays under 100
        // years, so two digits are enough to tell the birth years apart.
        EXPECT_GE(p.birthDate, QDate(year - 95, 1, 1));
        EXPECT_LE(p.birthDate, QDate(year - 2, 12, 31));
        // Documents that expired last year are allowed, so the samples can include expired ones.
        EXPECT_GE(p.expiryDate, QDate(year - 1, 1, 1));
        EXPECT_LE(p.expiryDate, QDate(year + 9, 12, 31));
        EXPECT_GT(p.issueDate, p.birthDate);
        EXPECT_LT(p.issueDate, p.expiryDate);
        EXPECT_TRUE(p.sex == u'M' || p.sex == u'F');
        EXPECT_EQ(p.nationality.size(), 3);
        EXPECT_EQ(p.issuingState, p.nationality);
        if (QRegularExpression(QStringLiteral("[ÇĞİÖŞÜ]"))
                .match(p.surname + p.givenNames)
                .hasMatch())
            ++turkishLetters;
        if (p.nationality == "TUR") {
            ++turkish;
            // the Turkish identity number: 11 digits, first not 0, two check digits
            const QString n = p.personalNumber;
            ASSERT_EQ(n.size(), 11);
            int d[11];
            for (int i = 0; i < 11; ++i)
                d[i] = n[i].digitValue();
            EXPECT_NE(d[0], 0);
            const int odd = d[0] + d[2] + d[4] + d[6] + d[8];
            const int even = d[1] + d[3] + d[5] + d[7];
            // The remainder in C++ takes the sign of the dividend, hence the added 10. Digits
            // 190909090 give odd 1 and even 36: 7 - 36 = -29, remainder -9, plus 10 makes the
            // tenth digit 1.
            EXPECT_EQ(((odd * 7 - even) % 10 + 10) % 10, d[9]);
            // The eleventh digit is the sum of the first ten modulo 10; in the same example 1 + 36
            // + 1 = 38 gives 8.
            EXPECT_EQ((d[0] + d[1] + d[2] + d[3] + d[4] + d[5] + d[6] + d[7] + d[8] + d[9]) % 10,
                      d[10]);
        }
    }
    // These bounds keep the mix useful: enough Turkish holders to exercise the identity number
    // check, and more than 100 of other nationalities among the 2000.
    EXPECT_GT(turkish, 1000);
    EXPECT_LT(turkish, 1900);
    EXPECT_GT(turkishLetters, 500);
    EXPECT_GT(twoGivenNames, 300);
}

// A generated holder's dates are the clock's: read back from the zone at the same moment, the
// two-digit birth year gives the birth date of the ground truth, in any year and on either side
// of midnight.
TEST(SamplePerson, ZoneBirthDatesReadBackAtTheClocksMoment) {
    // Two of the moments are one second apart across midnight and one lies just after New Year,
    // where a date taken from another clock would differ.
    const QDateTime moments[] = {
        QDateTime(QDate(2026, 6, 17), QTime(10, 0)),
        QDateTime(QDate(2030, 6, 1), QTime(23, 59, 59)),
        QDateTime(QDate(2030, 6, 2), QTime(0, 0)),
        QDateTime(QDate(2031, 1, 1), QTime(0, 0, 10)),
        QDateTime(QDate(2090, 12, 31), QTime(12, 0)),
    };
    for (const QDateTime& moment : moments) {
        SCOPED_TRACE(moment.toString(Qt::ISODate).toStdString());
        // Must come before samplePerson, which derives its dates from the clock. The setting stays
        // in force until it is replaced.
        vardelto::Clock::setNowForTesting(moment);
        const int year = moment.date().year();
        for (quint32 seed = 0; seed < 300; ++seed) {
            const Person p = samplePerson(seed);
            SCOPED_TRACE(seed);
            // The zone form drops the century: 12 August 1974 is passed as 740812 and must come
            // back as 12.08.1974.
            EXPECT_EQ(
                vardelto::PassDTarihDuzelt(p.birthDate.toString(QStringLiteral("yyMMdd")), {}),
                p.birthDate.toString(QStringLiteral("dd.MM.yyyy")));
            EXPECT_EQ(
                vardelto::PassETarihDuzelt(p.expiryDate.toString(QStringLiteral("yyMMdd")), {}),
                p.expiryDate.toString(QStringLiteral("dd.MM.yyyy")));
            EXPECT_LT(p.birthDate, moment.date());
            EXPECT_GE(p.expiryDate.year(), year - 1);
        }
    }
    // Without this, later tests in the same process would run in the year 2090. The loop uses only
    // EXPECT checks, so a failure in it still reaches this line; an ASSERT would return before it.
    vardelto::test::fixClockForTests();
}
