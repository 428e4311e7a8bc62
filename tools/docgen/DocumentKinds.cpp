#include "DocumentKinds.h"
#include "DocumentTexts.h"
#include "SampleRandom.h"

#include <algorithm>

namespace vardelto::docgen {

const std::vector<DocumentKind>& documentKinds() {
    // Reference texts and their order follow the reader's configuration: "ALMAN KIMLIK2"
    // comes before "ALMAN KIMLIK" because its reference text contains the other's.
    static const std::vector<DocumentKind> kinds = {
        {u"PASAPORT", u"P<", &td3PageFormat(), &td3ZoneLayout(), u"P<", u"", u"", u"", u"",
         u"PASAPORT / PASSPORT", turkishPassportLabels(), u"", u"", 0xF4EEE4, 0x7A1F2B},
        {u"ALMAN KIMLIK2", u"IDD<<L", &td1PageFormat(), &td1ZoneLayout(), u"ID", u"D", u"D",
         u"L********", u"BUNDESREPUBLIK DEUTSCHLAND", u"PERSONALAUSWEIS / IDENTITY CARD",
         germanCardLabels(), u"DEUTSCH", u"STADT KÖLN", 0xEEF3EC, 0x2F4F3A},
        {u"ALMAN KIMLIK", u"IDD<<", &td2PageFormat(), &td2ZoneLayout(), u"ID", u"D", u"D",
         u"@********", u"BUNDESREPUBLIK DEUTSCHLAND", u"PERSONALAUSWEIS / IDENTITY CARD",
         germanCardLabels(), u"DEUTSCH", u"STADT BERLIN", 0xF1F0E4, 0x4A4A2A},
        {u"BELCIKA KIMLIK", u"IDB<<", &td1PageFormat(), &td1ZoneLayout(), u"ID", u"B", u"BEL",
         u"#########", u"BELGIË · BELGIQUE · BELGIEN", u"IDENTITEITSKAART / IDENTITY CARD",
         flemishCardLabels(), u"BELG", u"ANTWERPEN", 0xF1EEF5, 0x4B3A6B},
        {u"FRANSIZ KIMLIK", u"IDFRA", &td2PageFormat(), &frenchCardZoneLayout(), u"ID", u"FRA",
         u"FRA", u"############", u"RÉPUBLIQUE FRANÇAISE", u"CARTE NATIONALE D'IDENTITÉ",
         frenchCardLabels(), u"FRANÇAISE", u"PRÉFECTURE DE PARIS", 0xEAF0F6, 0x1F3A6B},
        {u"BELCIKA2 KIMLIK", u"IDBEL", &td1PageFormat(), &td1ZoneLayout(), u"ID", u"BEL", u"BEL",
         u"#########", u"BELGIQUE · BELGIË · BELGIEN", u"CARTE D'IDENTITÉ / IDENTITY CARD",
         walloonCardLabels(), u"BELGE", u"BRUXELLES", 0xF5EFE9, 0x6B3A2A},
        {u"HOLLANDA", u"<NL", &td1PageFormat(), &td1ZoneLayout(), u"I<", u"NLD", u"NLD",
         u"@@******#", u"KONINKRIJK DER NEDERLANDEN", u"IDENTITEITSKAART / IDENTITY CARD",
         dutchCardLabels(), u"NEDERLANDSE", u"BURGEMEESTER VAN AMSTERDAM", 0xEEF2F7, 0x1F3F6F},
        {u"ISVICRE KIMLIK", u"IDCHE", &td1PageFormat(), &td1ZoneLayout(), u"ID", u"CHE", u"CHE",
         u"@#######", u"SCHWEIZERISCHE EIDGENOSSENSCHAFT", u"IDENTITÄTSKARTE / CARTE D'IDENTITÉ",
         swissCardLabels(), u"SCHWEIZ", u"KANTON ZÜRICH", 0xF7EEEE, 0x8A1C1C},
    };
    return kinds;
}

const DocumentKind* findDocumentKind(QStringView name) {
    const auto& kinds = documentKinds();
    const auto found = std::find_if(kinds.begin(), kinds.end(), [name](const DocumentKind& kind) {
        return name == QStringView(kind.name);
    });
    return found == kinds.end() ? nullptr : &*found;
}

Person adaptPersonToKind(const DocumentKind& kind, const Person& person) {
    Person adapted = person;
    if (*kind.nationality)
        adapted.nationality = QString::fromUtf16(kind.nationality);
    adapted.issuingState =
        *kind.issuingState ? QString::fromUtf16(kind.issuingState) : adapted.nationality;
    const QStringView pattern(kind.numberPattern);
    if (!pattern.isEmpty() && !matchesNumberPattern(adapted.documentNumber, pattern)) {
        SampleRandom random(
            stableHash(person.documentNumber + u'/' + QString::fromUtf16(kind.name)));
        adapted.documentNumber = fillNumberPattern(pattern, random);
    }
    const bool printsPersonalNumber =
        std::any_of(kind.page->fields.begin(), kind.page->fields.end(),
                    [](const FieldPlacement& p) { return p.field == VisualField::PersonalNumber; });
    const bool zoneHoldsPersonalNumber = kind.zone && kind.zone->has(ZoneField::PersonalNumber);
    if (!printsPersonalNumber && !zoneHoldsPersonalNumber)
        adapted.personalNumber.clear();
    return adapted;
}

ZoneValues zoneValuesFor(const DocumentKind& kind, const Person& person) {
    ZoneValues values;
    values.documentCode = QString::fromUtf16(kind.documentCode);
    values.issuingState = person.issuingState;
    values.documentNumber = person.documentNumber;
    values.nationality = person.nationality;
    values.birthDate = person.birthDate;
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
