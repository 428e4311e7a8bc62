/*
 * Holds the table of document kinds and fits a holder to one of them. The table's order carries
 * meaning: it is the order in which kinds are tried, so an earlier entry restricts what the
 * documents of later ones may show. A caller looks a kind up by name, passes the holder through
 * adaptPersonToKind(), and gives the result to zoneValuesFor() if the kind has a zone. The second
 * step reads the issuing state and document number that the first one settles, so they must run in
 * this order.
 */
#include "DocumentKinds.h"
#include "CivilRegistry.h"
#include "DocumentTexts.h"
#include "SampleRandom.h"

#include <algorithm>

namespace vardelto::docgen {

namespace {

// A Turkish document laid out as a printed form.
DocumentKind formKind(const char16_t* name, const char16_t* reference, const PageFormat& page,
                      const FormPage& form, QRgb tint, QRgb accent, QRgb tintForWomen = 0) {
    // The addresses of page and form are stored, so both objects must live as long as the returned
    // kind; a temporary would leave a dangling pointer. The null zone makes callers skip the
    // machine-readable zone, and the set form pointer selects the form renderer and the Turkish
    // holder. Unused texts are empty strings rather than null because other code reads their first
    // character. Designated initialisers must follow the declaration order of the members, and
    // members not named here keep their defaults.
    return DocumentKind{
        .name = name,
        .referenceText = reference,
        .page = &page,
        .zone = nullptr,
        .documentCode = u"",
        .issuingState = u"TUR",
        .nationality = u"TUR",
        .numberPattern = u"",
        .title = u"",
        .subtitle = u"",
        .labels = {},
        .nationalityText = u"",
        .authority = u"",
        .tint = tint,
        .accent = accent,
        .form = &form,
        .tintForWomen = tintForWomen,
    };
}

} // namespace

// Built on the first call and shared afterwards, so references and pointers to its elements stay
// valid while the program runs. An empty string in an entry is a setting: PASAPORT leaves
// issuingState, nationality and numberPattern empty, which makes adaptPersonToKind() keep the
// holder's nationality and document number. Each entry needs a page, since it is dereferenced
// without a test, while zone may be null. Inserting a kind bars its reference text from the
// documents of all kinds after it, so the place of a new entry matters as much as its text.
const std::vector<DocumentKind>& documentKinds() {
    // Reference texts and their order follow the reader's configuration: "ALMAN KIMLIK2"
    // comes before "ALMAN KIMLIK" because its reference text contains the other's.
    static const std::vector<DocumentKind> kinds = {
        {
            .name = u"PASAPORT",
            .referenceText = u"P<",
            .page = &td3PageFormat(),
            .zone = &td3ZoneLayout(),
            .documentCode = u"P<",
            .issuingState = u"",
            .nationality = u"",
            .numberPattern = u"",
            .title = u"",
            .subtitle = u"PASAPORT / PASSPORT",
            .labels = turkishPassportLabels(),
            .nationalityText = u"",
            .authority = u"",
            .tint = 0xF4EEE4,
            .accent = 0x7A1F2B,
            .readByPassportReader = true,
            .recordDocumentType = u"PASAPORT",
        },
        {
            // The reader takes the expiry date from positions 8–14 of line 2, so the sex position 8
            // must hold the filler, as on the real cards.
            .name = u"ALMAN KIMLIK2",
            .referenceText = u"IDD<<L",
            .page = &td1PageFormat(),
            .zone = &td1ZoneLayout(),
            .documentCode = u"ID",
            .issuingState = u"D",
            .nationality = u"D",
            .numberPattern = u"L********",
            .title = u"BUNDESREPUBLIK DEUTSCHLAND",
            .subtitle = u"PERSONALAUSWEIS / IDENTITY CARD",
            .labels = germanCardLabels(),
            .nationalityText = u"DEUTSCH",
            .authority = u"STADT KÖLN",
            .tint = 0xEEF3EC,
            .accent = 0x2F4F3A,
            .recordsSex = false,
            .recordDocumentType = u"ALMAN KIMLIGI",
            .recordNationality = u"DEU",
        },
        {
            .name = u"ALMAN KIMLIK",
            .referenceText = u"IDD<<",
            .page = &td2PageFormat(),
            .zone = &td2ZoneLayout(),
            .documentCode = u"ID",
            .issuingState = u"D",
            .nationality = u"D",
            .numberPattern = u"@********",
            .title = u"BUNDESREPUBLIK DEUTSCHLAND",
            .subtitle = u"PERSONALAUSWEIS / IDENTITY CARD",
            .labels = germanCardLabels(),
            .nationalityText = u"DEUTSCH",
            .authority = u"STADT BERLIN",
            .tint = 0xF1F0E4,
            .accent = 0x4A4A2A,
            .recordDocumentType = u"ALMAN KIMLIGI",
            .recordNationality = u"DEU",
        },
        {
            .name = u"BELCIKA KIMLIK",
            .referenceText = u"IDB<<",
            .page = &td1PageFormat(),
            .zone = &td1ZoneLayout(),
            .documentCode = u"ID",
            .issuingState = u"B",
            .nationality = u"BEL",
            .numberPattern = u"#########",
            .title = u"BELGIË · BELGIQUE · BELGIEN",
            .subtitle = u"IDENTITEITSKAART / IDENTITY CARD",
            .labels = flemishCardLabels(),
            .nationalityText = u"BELG",
            .authority = u"ANTWERPEN",
            .tint = 0xF1EEF5,
            .accent = 0x4B3A6B,
            .recordDocumentType = u"BELCIKA KIMLIGI",
            .recordNationality = u"BEL",
        },
        {
            .name = u"FRANSIZ KIMLIK",
            .referenceText = u"IDFRA",
            .page = &td2PageFormat(),
            .zone = &frenchCardZoneLayout(),
            .documentCode = u"ID",
            .issuingState = u"FRA",
            .nationality = u"FRA",
            .numberPattern = u"############",
            .title = u"RÉPUBLIQUE FRANÇAISE",
            .subtitle = u"CARTE NATIONALE D'IDENTITÉ",
            .labels = frenchCardLabels(),
            .nationalityText = u"FRANÇAISE",
            .authority = u"PRÉFECTURE DE PARIS",
            .tint = 0xEAF0F6,
            .accent = 0x1F3A6B,
            .recordDocumentType = u"FRANSIZ KIMLIGI",
            .recordNationality = u"FRA",
        },
        {
            .name = u"BELCIKA2 KIMLIK",
            .referenceText = u"IDBEL",
            .page = &td1PageFormat(),
            .zone = &td1ZoneLayout(),
            .documentCode = u"ID",
            .issuingState = u"BEL",
            .nationality = u"BEL",
            .numberPattern = u"#########",
            .title = u"BELGIQUE · BELGIË · BELGIEN",
            .subtitle = u"CARTE D'IDENTITÉ / IDENTITY CARD",
            .labels = walloonCardLabels(),
            .nationalityText = u"BELGE",
            .authority = u"BRUXELLES",
            .tint = 0xF5EFE9,
            .accent = 0x6B3A2A,
            .recordDocumentType = u"BELCIKA KIMLIGI",
            .recordNationality = u"BEL",
        },
        {
            .name = u"HOLLANDA",
            .referenceText = u"<NL",
            .page = &td1PageFormat(),
            .zone = &td1ZoneLayout(),
            .documentCode = u"I<",
            .issuingState = u"NLD",
            .nationality = u"NLD",
            .numberPattern = u"@@******#",
            .title = u"KONINKRIJK DER NEDERLANDEN",
            .subtitle = u"IDENTITEITSKAART / IDENTITY CARD",
            .labels = dutchCardLabels(),
            .nationalityText = u"NEDERLANDSE",
            .authority = u"BURGEMEESTER VAN AMSTERDAM",
            .tint = 0xEEF2F7,
            .accent = 0x1F3F6F,
            .recordDocumentType = u"HOLLANDA KIMLIGI",
            .recordNationality = u"NL",
        },
        {
            .name = u"ISVICRE KIMLIK",
            .referenceText = u"IDCHE",
            .page = &td1PageFormat(),
            .zone = &td1ZoneLayout(),
            .documentCode = u"ID",
            .issuingState = u"CHE",
            .nationality = u"CHE",
            .numberPattern = u"@#######",
            .title = u"SCHWEIZERISCHE EIDGENOSSENSCHAFT",
            .subtitle = u"IDENTITÄTSKARTE / CARTE D'IDENTITÉ",
            .labels = swissCardLabels(),
            .nationalityText = u"SCHWEIZ",
            .authority = u"KANTON ZÜRICH",
            .tint = 0xF7EEEE,
            .accent = 0x8A1C1C,
            .recordDocumentType = u"PASAPORT",
            .recordNationality = u"CHE",
        },
        // Kinds the reader knows by a taught definition: their reference texts come from
        // Vardelto.Ini and are tried after the zone card kinds.
        formKind(u"Ehliyet", u"DRIVING", td1PageFormat(), drivingLicenceFrontForm(), 0xEAF1E6,
                 0x1F5A3A),
        formKind(u"ehliyet Arka", u"TIBBEN", td1PageFormat(), drivingLicenceBackForm(), 0xEAF1E6,
                 0x1F5A3A),
        // The identity card, recognised last, by its layout and the words of its bands.
        formKind(u"TC Nüfus Cüzdanı-Ön Yüz", u"ZDANI", td2PageFormat(), identityCardFrontForm(),
                 0xDCE8F5, 0x20406A, 0xF6DFE6),
        formKind(u"TC Nüfus Cüzdanı-Arka Yüz", u"MAHALLE", td2PageFormat(), identityCardBackForm(),
                 0xDCE8F5, 0x20406A, 0xF6DFE6),
    };
    return kinds;
}

// The comparison is exact, including case: "Ehliyet" is found, "ehliyet" is not. The result points
// into the shared table and must not be deleted; nullptr means the name is unknown.
const DocumentKind* findDocumentKind(QStringView name) {
    const auto& kinds = documentKinds();
    const auto found = std::find_if(kinds.begin(), kinds.end(), [name](const DocumentKind& kind) {
        return name == QStringView(kind.name);
    });
    return found == kinds.end() ? nullptr : &*found;
}

// Works on a copy and leaves the caller's holder unchanged. Nationality must be settled before the
// issuing state, which may fall back on it.
Person adaptPersonToKind(const DocumentKind& kind, const Person& person) {
    // Comes first so that the kind's own settings below override what the conversion to a Turkish
    // holder puts in.
    Person adapted = kind.form ? asTurkishCitizen(person) : person;
    // Reads the first character: the terminating zero of an empty string means that the holder's
    // nationality stays.
    if (*kind.nationality)
        adapted.nationality = QString::fromUtf16(kind.nationality);
    // A null QChar stands for a sex that is not recorded; zoneValuesFor() turns it into an empty
    // string.
    if (!kind.recordsSex)
        adapted.sex = QChar();
    // With PASAPORT both table values are empty, so a holder of nationality FRA gets the issuing
    // state FRA. HOLLANDA sets NLD whatever the holder brought.
    adapted.issuingState =
        *kind.issuingState ? QString::fromUtf16(kind.issuingState) : adapted.nationality;
    const QStringView pattern(kind.numberPattern);
    // A number that already fits the pattern is kept, and an empty pattern accepts whatever the
    // holder has.
    if (!pattern.isEmpty() && !matchesNumberPattern(adapted.documentNumber, pattern)) {
        // Seeded from the holder's original number and the kind's name, for example "A1/HOLLANDA",
        // so repeated runs derive the same number for the same holder and kind. Changing the
        // kind's name or this text changes the derived numbers.
        SampleRandom random(
            stableHash(person.documentNumber + u'/' + QString::fromUtf16(kind.name)));
        adapted.documentNumber = fillNumberPattern(pattern, random);
    }
    const bool printsPersonalNumber =
        std::any_of(kind.page->fields.begin(), kind.page->fields.end(),
                    [](const FieldPlacement& p) { return p.field == VisualField::PersonalNumber; });
    // The null test comes first because form kinds have no zone layout to ask.
    const bool zoneHoldsPersonalNumber = kind.zone && kind.zone->has(ZoneField::PersonalNumber);
    // Drops a number that neither the page nor the zone carries, so the adapted holder does not
    // claim something the document never shows. Form kinds keep theirs regardless of the page's
    // field list.
    if (!kind.form && !printsPersonalNumber && !zoneHoldsPersonalNumber)
        adapted.personalNumber.clear();
    return adapted;
}

// Expects a holder already passed through adaptPersonToKind(): only the document code comes from
// the kind, the rest from the person. The office code is cut for every kind, not just the French
// one: six characters from index 4, so "123456789012" gives "567890". A shorter number gives fewer
// characters, or none.
ZoneValues zoneValuesFor(const DocumentKind& kind, const Person& person) {
    ZoneValues values;
    values.documentCode = QString::fromUtf16(kind.documentCode);
    // Taken from the person because the passport's entry leaves its own state empty.
    values.issuingState = person.issuingState;
    values.documentNumber = person.documentNumber;
    values.nationality = person.nationality;
    values.birthDate = person.birthDate;
    // A QString made from a null QChar would hold one zero character and not be empty, so the
    // unrecorded case is handled separately.
    values.sex = person.sex.isNull() ? QString() : QString(person.sex);
    values.expiryDate = person.expiryDate;
    values.personalNumber = person.personalNumber;
    values.surname = person.surname;
    values.givenNames = person.givenNames;
    // The French office code repeats the department and office digits of the card number.
    values.officeCode = person.documentNumber.mid(4, 6);
    return values;
}

} // namespace vardelto::docgen
