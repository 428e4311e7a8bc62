/*
 * Makes up document holders from a seed. samplePerson picks a nationality group by weight, then
 * draws sex, names, document number and dates in turn from one generator, so a draw added, removed
 * or moved changes the people that existing seeds give. sampleTurkishIdentityNumber works out the
 * check digits, and validTurkishIdentityNumber repeats the same sums so that asTurkishCitizen can
 * tell whether a number may stay. asTurkishCitizen starts from a finished person and takes its
 * seed from that person's own data. All names come from the constant tables, which the groups
 * refer to without copying.
 */
#include "CivilRegistry.h"
#include "Person.h"
#include "SampleRandom.h"

#include "core/Clock.h"

#include <span>

namespace vardelto::docgen {

namespace {

using Names = std::span<const char16_t* const>;

// No surname starts with L (a German two-line card would then read "IDD<<L…") and no name
// ends with P (a filler after it would read "P<", the passport's reference text).
constexpr const char16_t* kTurkishSurnames[] = {
    u"YILMAZ", u"KAYA",     u"DEMİR",    u"ŞAHİN",   u"ÇELİK",   u"YILDIZ", u"YILDIRIM",
    u"ÖZTÜRK", u"AYDIN",    u"ÖZDEMİR",  u"ARSLAN",  u"DOĞAN",   u"KILIÇ",  u"ASLAN",
    u"ÇETİN",  u"KARA",     u"KOÇ",      u"KURT",    u"ÖZKAN",   u"ŞİMŞEK", u"POLAT",
    u"ÖZCAN",  u"KORKMAZ",  u"ÇAKIR",    u"ERDOĞAN", u"GÜNEŞ",   u"AKSOY",  u"AKTAŞ",
    u"GÜLER",  u"BULUT",    u"ÜNAL",     u"BOZKURT", u"ÇİFTÇİ",  u"KESKİN", u"İNCE",
    u"TEKİN",  u"ŞEN",      u"ÖZER",     u"SARI",    u"UÇAR",    u"ERGÜN",  u"IŞIK",
    u"ÇAĞLAR", u"KARAKAYA", u"TÜRKOĞLU", u"ATEŞ",    u"BAŞARAN", u"KÖSE",   u"GÜNDOĞDU",
};
// asTurkishCitizen and sampleTurkishName draw from this table too, so a new or moved entry changes
// their results as well as those of samplePerson.
constexpr const char16_t* kTurkishMale[] = {
    u"MEHMET", u"AHMET", u"MUSTAFA", u"ALİ",    u"HÜSEYİN", u"HASAN",    u"İBRAHİM",
    u"İSMAİL", u"OSMAN", u"YUSUF",   u"MURAT",  u"ÖMER",    u"RAMAZAN",  u"HALİL",
    u"EMRE",   u"BURAK", u"ÇAĞRI",   u"OĞUZ",   u"UĞUR",    u"GÖKHAN",   u"SERKAN",
    u"ŞÜKRÜ",  u"İLKER", u"ERDEM",   u"LEVENT", u"TUĞRUL",  u"SÜLEYMAN", u"CAN",
};
constexpr const char16_t* kTurkishFemale[] = {
    u"FATMA",  u"AYŞE",  u"EMİNE", u"HATİCE", u"ZEHRA",  u"ELİF",  u"MERYEM", u"ŞERİFE",
    u"SULTAN", u"HÜLYA", u"ÖZLEM", u"GÜLŞEN", u"ÇİĞDEM", u"DİLEK", u"İPEK",   u"BÜŞRA",
    u"GİZEM",  u"TUĞBA", u"ŞEYMA", u"NURGÜL", u"GÜLSÜM", u"SEVGİ", u"GÜL",    u"DERYA",
};
// Names that do not fit a zone once two given names come with them.
constexpr const char16_t* kLongTurkishSurnames[] = {
    u"KARAHASANOĞULLARI",       u"HACIMUSTAFAOĞLU",    u"BÜYÜKKARAKAYALI",
    u"ABDÜLKADİROĞLU-ÇELİKKOL", u"KÜÇÜKÇAVUŞOĞULLARI",
};
// Each table of given names needs at least two different entries: samplePerson draws the second
// name again until it differs from the first.
constexpr const char16_t* kLongTurkishMale[] = {u"ABDURRAHMAN", u"ŞEREFETTİN", u"MUHAMMEDEMİN",
                                                u"ABDÜLKERİM", u"NURETTİN"};
// Even the shortest case is too long for the 30 characters of a TD1 name line: a surname of 15
// letters with ŞÜKRİYE and HÜSNİYE takes 15 + 2 + 7 + 1 + 7 = 32.
constexpr const char16_t* kLongTurkishFemale[] = {u"ÜMMÜGÜLSÜM", u"GÜLBAHAR", u"ŞÜKRİYE",
                                                  u"HÜSNİYE", u"MÜZEYYEN"};

constexpr const char16_t* kGermanSurnames[] = {
    u"MÜLLER",    u"SCHMIDT",
    u"SCHNEIDER", u"FISCHER",
    u"WEBER",     u"MEYER",
    u"WAGNER",    u"BECKER",
    u"SCHULZ",    u"HOFFMANN",
    u"KOCH",      u"RICHTER",
    u"KLEIN",     u"WOLF",
    u"SCHRÖDER",  u"NEUMANN",
    u"SCHWARZ",   u"ZIMMERMANN",
    u"BRAUN",     u"KRÜGER",
    u"HARTMANN",  u"VON DER HEYDT-SCHÖNBERG",
};
// KARL-HEINZ is one entry and counts as one given name, so a second name may still follow it. In
// the zone its hyphen becomes a filler.
constexpr const char16_t* kGermanMale[] = {u"THOMAS", u"MICHAEL", u"ANDREAS",    u"STEFAN",
                                           u"JÜRGEN", u"KLAUS",   u"WOLFGANG",   u"FRANK",
                                           u"MARKUS", u"JÖRG",    u"KARL-HEINZ", u"HANS"};
constexpr const char16_t* kGermanFemale[] = {u"SABINE",    u"ANDREA",  u"PETRA",     u"MONIKA",
                                             u"BIRGIT",    u"URSULA",  u"KATHARINA", u"JULIA",
                                             u"ANNA-LENA", u"SUSANNE", u"GRETA"};

constexpr const char16_t* kFrenchSurnames[] = {
    u"MARTIN", u"BERNARD",  u"DUBOIS", u"THOMAS",  u"ROBERT",   u"RICHARD",
    u"PETIT",  u"DURAND",   u"MOREAU", u"SIMON",   u"MICHEL",   u"GARCIA",
    u"DAVID",  u"BERTRAND", u"ROUX",   u"VINCENT", u"FOURNIER", u"GIRARD",
    u"ANDRÉ",  u"MERCIER",  u"DUPONT", u"BONNET",  u"FRANÇOIS", u"DE LA FONTAINE",
};
constexpr const char16_t* kFrenchMale[] = {u"JEAN",     u"PIERRE",     u"JEAN-PIERRE", u"MICHEL",
                                           u"FRANÇOIS", u"NICOLAS",    u"JÉRÔME",      u"SÉBASTIEN",
                                           u"OLIVIER",  u"CHRISTOPHE", u"MATHIEU",     u"ANTOINE"};
constexpr const char16_t* kFrenchFemale[] = {u"MARIE",     u"NATHALIE",     u"ISABELLE", u"SYLVIE",
                                             u"CATHERINE", u"CHRISTIANE",   u"HÉLÈNE",   u"CÉLINE",
                                             u"ÉLODIE",    u"MARIE-CLAIRE", u"SANDRINE"};

// The apostrophe of O'CONNOR belongs to the printed form only; mrzTransliterate drops it and gives
// OCONNOR.
constexpr const char16_t* kEnglishSurnames[] = {
    u"SMITH",  u"JONES",  u"WILLIAMS", u"TAYLOR",  u"BROWN",    u"DAVIES",
    u"EVANS",  u"WILSON", u"THOMPSON", u"JOHNSON", u"ROBERTS",  u"WALKER",
    u"WRIGHT", u"GREEN",  u"HALL",     u"WOOD",    u"O'CONNOR", u"MACDONALD",
};
constexpr const char16_t* kEnglishMale[] = {u"JAMES",   u"JOHN",        u"ROBERT", u"DAVID",
                                            u"WILLIAM", u"RICHARD",     u"THOMAS", u"DANIEL",
                                            u"MATTHEW", u"CHRISTOPHER", u"ANDREW", u"GEORGE"};
constexpr const char16_t* kEnglishFemale[] = {u"MARY",     u"SARAH", u"EMMA",     u"ELIZABETH",
                                              u"JENNIFER", u"SUSAN", u"MARGARET", u"CHARLOTTE",
                                              u"OLIVIA",   u"EMILY", u"JESSICA",  u"KATHERINE"};

constexpr const char16_t* kUkrainianSurnames[] = {
    u"KOVALENKO", u"SHEVCHENKO", u"BONDARENKO", u"TKACHENKO", u"KRAVCHUK", u"MELNYK",
    u"MARCHENKO", u"SAVCHENKO",  u"RUDENKO",    u"MOROZ",     u"BOYKO",    u"OLIINYK",
};
constexpr const char16_t* kUkrainianMale[] = {u"OLEKSANDR", u"SERHII", u"ANDRII", u"VOLODYMYR",
                                              u"DMYTRO",    u"MYKOLA", u"IHOR",   u"YURII"};
constexpr const char16_t* kUkrainianFemale[] = {u"OLENA",    u"TETIANA", u"NATALIIA", u"IRYNA",
                                                u"SVITLANA", u"OKSANA",  u"YULIIA",   u"KATERYNA"};

constexpr const char16_t* kItalianSurnames[] = {
    u"ROSSI",  u"RUSSO", u"FERRARI", u"ESPOSITO", u"BIANCHI", u"ROMANO",    u"COLOMBO", u"RICCI",
    u"MARINO", u"GRECO", u"BRUNO",   u"GALLO",    u"CONTI",   u"DE SANTIS", u"COSTA",
};
constexpr const char16_t* kItalianMale[] = {u"GIUSEPPE",  u"GIOVANNI", u"ANTONIO",  u"MARIO",
                                            u"FRANCESCO", u"ANGELO",   u"VINCENZO", u"MARCO"};
constexpr const char16_t* kItalianFemale[] = {u"MARIA",  u"ANNA",     u"GIUSEPPINA", u"ROSA",
                                              u"ANGELA", u"GIOVANNA", u"TERESA",     u"CHIARA"};

// A surname with blanks is a single entry. The longest here takes 25 characters, so a name field
// of 30 has room for two fillers and three letters of the given names.
constexpr const char16_t* kLowCountriesSurnames[] = {
    u"DE JONG",      u"JANSEN",  u"DE VRIES",
    u"VAN DEN BERG", u"BAKKER",  u"VISSER",
    u"SMIT",         u"MEIJER",  u"DE BOER",
    u"MULDER",       u"PEETERS", u"JANSSENS",
    u"MAES",         u"JACOBS",  u"MERTENS",
    u"WILLEMS",      u"CLAES",   u"GOOSSENS",
    u"WOUTERS",      u"DE SMET", u"VAN DER HEIJDEN-VERMEULEN",
};
constexpr const char16_t* kLowCountriesMale[] = {u"JAN",    u"PIETER",   u"DIRK", u"HENDRIK",
                                                 u"WILLEM", u"JOHANNES", u"LUC",  u"BRAM"};
constexpr const char16_t* kLowCountriesFemale[] = {u"MARIA", u"ANNA",    u"ELS",      u"INGE",
                                                   u"SOFIE", u"MARLEEN", u"LIESBETH", u"FEMKE"};

// The three name lists are views that own nothing, so they must point to tables that live as long
// as the program. `weight` is a share relative to the other groups, not a probability in itself.
struct NameGroup {
    const char16_t* nationality;
    int weight;
    const char16_t* passportNumberPattern;
    Names surnames;
    Names maleNames;
    Names femaleNames;
};

// The weights add up to 100 and so read as percentages, but pickGroup sums them itself and works
// with other totals. The order counts too: moving a group changes which tickets fall to it.
// British and American holders share the English tables.
const NameGroup kGroups[] = {
    {u"TUR", 60, u"U########", kTurkishSurnames, kTurkishMale, kTurkishFemale},
    {u"DEU", 8, u"C********", kGermanSurnames, kGermanMale, kGermanFemale},
    {u"FRA", 6, u"##@@#####", kFrenchSurnames, kFrenchMale, kFrenchFemale},
    {u"GBR", 5, u"#########", kEnglishSurnames, kEnglishMale, kEnglishFemale},
    {u"USA", 3, u"#########", kEnglishSurnames, kEnglishMale, kEnglishFemale},
    {u"UKR", 6, u"@@######", kUkrainianSurnames, kUkrainianMale, kUkrainianFemale},
    {u"ITA", 6, u"@@#######", kItalianSurnames, kItalianMale, kItalianFemale},
    {u"BEL", 6, u"@@######", kLowCountriesSurnames, kLowCountriesMale, kLowCountriesFemale},
};

// Walks the groups, taking each weight off the ticket until it falls inside one. Ticket 65 is past
// the 60 of TUR, leaves 5, and 5 is below the 8 of DEU. With a ticket below the total the loop
// finds a group, and the last return only completes the function.
const NameGroup& pickGroup(SampleRandom& random) {
    int total = 0;
    for (const NameGroup& group : kGroups)
        total += group.weight;
    int ticket = random.below(total);
    for (const NameGroup& group : kGroups) {
        if (ticket < group.weight)
            return group;
        ticket -= group.weight;
    }
    return kGroups[0];
}

// The table must not be empty. Entries end with a zero character, which is where fromUtf16 stops
// reading.
QString pickName(Names names, SampleRandom& random) {
    return QString::fromUtf16(names[random.below(int(names.size()))]);
}

// Both ends can be drawn, hence the + 1; equal dates leave one choice. `last` must not lie before
// `first`.
QDate dateBetween(QDate first, QDate last, SampleRandom& random) {
    return first.addDays(random.below(int(first.daysTo(last)) + 1));
}

} // namespace

QString sampleTurkishIdentityNumber(quint64 seed) {
    SampleRandom random(seed);
    int digits[11];
    // The first digit is never 0, a rule that validTurkishIdentityNumber checks as well.
    digits[0] = random.between(1, 9);
    for (int i = 1; i < 9; ++i)
        digits[i] = random.below(10);
    // `odd` adds the 1st, 3rd, 5th, 7th and 9th digits, `even` the four between them. For
    // 123456789 they are 25 and 20, so the tenth digit is (175 - 20) % 10 = 5.
    const int odd = digits[0] + digits[2] + digits[4] + digits[6] + digits[8];
    const int even = digits[1] + digits[3] + digits[5] + digits[7];
    // The difference can be negative, down to 7 - 36 = -29, and C++ then gives a remainder of -9.
    // Adding 10 and reducing again turns it into 1.
    digits[9] = ((odd * 7 - even) % 10 + 10) % 10;
    int sum = 0;
    for (int i = 0; i < 10; ++i)
        sum += digits[i];
    // The sum includes the tenth digit, which therefore has to be set first. In the example 45 + 5
    // = 50 gives 0.
    digits[10] = sum % 10;
    QString number;
    for (const int digit : digits)
        number += QChar(u'0' + digit);
    return number;
}

Person samplePerson(quint32 seed) {
    SampleRandom random(0x5EED0000ULL ^ seed);
    const NameGroup& group = pickGroup(random);
    const bool turkish = QStringView(group.nationality) == u"TUR";
    // For other nationalities the chance is not drawn at all, so their later draws start one step
    // earlier in the sequence.
    const bool longNames = turkish && random.chance(0.12);

    Person person;
    person.sex = random.chance(0.5) ? u'M' : u'F';
    const bool male = person.sex == u'M';
    const Names given = longNames ? (male ? Names(kLongTurkishMale) : Names(kLongTurkishFemale))
                                  : (male ? group.maleNames : group.femaleNames);
    person.surname = pickName(longNames ? Names(kLongTurkishSurnames) : group.surnames, random);
    person.givenNames = pickName(given, random);
    // Long names get a second given name without a draw, since it is the pair that overflows the
    // zone; other holders get one with a chance of 0.35.
    if (longNames || random.chance(0.35)) {
        QString second = pickName(given, random);
        while (second == person.givenNames)
            second = pickName(given, random);
        person.givenNames += u' ' + second;
    }

    person.nationality = QString::fromUtf16(group.nationality);
    person.issuingState = person.nationality;
    person.documentNumber = fillNumberPattern(group.passportNumberPattern, random);
    // The number comes from a generator of its own, seeded with a single draw, so its digits do
    // not use up this sequence. Other holders keep an empty personal number.
    if (turkish)
        person.personalNumber = sampleTurkishIdentityNumber(random.next());

    // Years around the clock's year, so a reading at the same moment gives the dates back (the
    // zone's two-digit birth year turns to the 1900s only past this year's last two digits).
    const int year = Clock::today().year();
    // The latest birth date is the day before the earliest expiry date, so a holder is born before
    // the document expires whatever is drawn. The halving below relies on this.
    person.birthDate = dateBetween(QDate(year - 95, 1, 1), QDate(year - 2, 12, 31), random);
    person.expiryDate = dateBetween(QDate(year - 1, 1, 1), QDate(year + 9, 12, 31), random);
    // Ten years of validity with both end days counted: the document is issued on the day after
    // the expiry's calendar day, ten years earlier.
    person.issueDate = person.expiryDate.addYears(-10).addDays(1);
    // A young holder would otherwise get a document from before birth or from the very day. Half
    // the span is used instead: born 1000 days before expiry, the document is issued 500 days
    // after birth. With a span of one day the half is 0 and both dates are the same.
    if (person.issueDate <= person.birthDate)
        person.issueDate = person.birthDate.addDays(person.birthDate.daysTo(person.expiryDate) / 2);
    return person;
}

namespace {

// Repeats the sums of sampleTurkishIdentityNumber. The two must change together, or
// asTurkishCitizen would replace numbers made there. An empty number fails on its length.
bool validTurkishIdentityNumber(const QString& number) {
    if (number.size() != 11 || number[0] == u'0')
        return false;
    int digits[11];
    for (int i = 0; i < 11; ++i) {
        if (!number[i].isDigit())
            return false;
        digits[i] = number[i].digitValue();
    }
    const int odd = digits[0] + digits[2] + digits[4] + digits[6] + digits[8];
    const int even = digits[1] + digits[3] + digits[5] + digits[7];
    int sum = 0;
    for (int i = 0; i < 10; ++i)
        sum += digits[i];
    return digits[9] == ((odd * 7 - even) % 10 + 10) % 10 && digits[10] == sum % 10;
}

} // namespace

// Works on a copy: the document number, sex and dates stay, and a Turkish holder's names do too.
// Only a personal number that fails the check is replaced.
Person asTurkishCitizen(const Person& person) {
    Person citizen = person;
    // Seeding from the person's names and document number gives the same citizen on each call
    // without a seed parameter. The values are read from `person`, before any name is replaced.
    SampleRandom random(
        stableHash(person.surname + u'/' + person.givenNames + u'/' + person.documentNumber));
    if (person.nationality != u"TUR") {
        // Anything but "F" counts as male here, so a person whose sex is not set gets a man's
        // name.
        const bool male = person.sex != u'F';
        citizen.surname = pickName(kTurkishSurnames, random);
        citizen.givenNames = pickName(male ? Names(kTurkishMale) : Names(kTurkishFemale), random);
    }
    citizen.nationality = QStringLiteral("TUR");
    citizen.issuingState = QStringLiteral("TUR");
    if (!validTurkishIdentityNumber(citizen.personalNumber))
        citizen.personalNumber = sampleTurkishIdentityNumber(random.next());
    return citizen;
}

// Draws from the ordinary tables only, not from the long names. The seed goes in unchanged, and
// the same seed with the other `male` value reads the other table.
QString sampleTurkishName(bool male, quint64 seed) {
    SampleRandom random(seed);
    return pickName(male ? Names(kTurkishMale) : Names(kTurkishFemale), random);
}

} // namespace vardelto::docgen
