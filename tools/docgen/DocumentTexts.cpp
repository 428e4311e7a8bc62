/*
 * Holds the printed captions of the documents and the issuing countries' titles and authorities,
 * with the lookups that the renderer uses. A kind refers to one label set as a view, and
 * labelFor() searches that view for a field. A missing row is meaningful: it yields an empty
 * label, and the renderer then leaves the field out, value included. The tables fix wording only,
 * while positions come from the page format.
 */
#include "DocumentTexts.h"

#include <algorithm>

namespace vardelto::docgen {

namespace {

using V = VisualField;

// Of the sets here, only this one has captions for the document type, the country code and the
// personal number; with the others those fields stay unprinted.
constexpr LabelText kTurkishPassport[] = {
    {V::DocumentType, u"Tipi / Type"},
    {V::CountryCode, u"Ülke kodu / Code"},
    {V::DocumentNumber, u"Pasaport No / Passport No"},
    {V::Surname, u"Soyadı / Surname"},
    {V::GivenNames, u"Adı / Given names"},
    {V::Nationality, u"Uyruğu / Nationality"},
    {V::PersonalNumber, u"Kişisel No / Personal No"},
    {V::BirthDate, u"Doğum tarihi / Date of birth"},
    {V::Sex, u"Cinsiyeti / Sex"},
    {V::IssueDate, u"Veriliş tarihi / Date of issue"},
    {V::ExpiryDate, u"Geçerlilik tarihi / Date of expiry"},
    {V::Authority, u"Makam / Authority"},
};

// The row for the sex is only a caption; it appears on the page only if the holder has a value for
// it.
constexpr LabelText kGermanCard[] = {
    {V::Surname, u"Name / Surname"},
    {V::GivenNames, u"Vornamen / Given names"},
    {V::BirthDate, u"Geburtstag / Date of birth"},
    {V::Sex, u"Geschlecht / Sex"},
    {V::Nationality, u"Staatsangehörigkeit / Nationality"},
    {V::DocumentNumber, u"Ausweisnummer / Card No"},
    {V::IssueDate, u"Ausgestellt am / Date of issue"},
    {V::ExpiryDate, u"Gültig bis / Date of expiry"},
    {V::Authority, u"Behörde / Authority"},
};

// Has no row for the date of issue, so that date is not printed even if the holder has one and the
// page format places it.
constexpr LabelText kFlemishCard[] = {
    {V::Surname, u"Naam / Name"},
    {V::GivenNames, u"Voornamen / Given names"},
    {V::BirthDate, u"Geboortedatum / Date of birth"},
    {V::Sex, u"Geslacht / Sex"},
    {V::Nationality, u"Nationaliteit / Nationality"},
    {V::DocumentNumber, u"Kaartnummer / Card No"},
    {V::ExpiryDate, u"Geldig tot / Valid until"},
    {V::Authority, u"Gemeente / Municipality"},
};

// Captions are in French alone, and unlike the other French-language set this one includes the
// date of issue.
constexpr LabelText kFrenchCard[] = {
    {V::Surname, u"Nom"},
    {V::GivenNames, u"Prénom(s)"},
    {V::BirthDate, u"Né(e) le"},
    {V::Nationality, u"Nationalité"},
    {V::Sex, u"Sexe"},
    {V::DocumentNumber, u"Carte n°"},
    {V::IssueDate, u"Délivrée le"},
    {V::ExpiryDate, u"Valable jusqu'au"},
    {V::Authority, u"Délivrée par"},
};

constexpr LabelText kWalloonCard[] = {
    {V::Surname, u"Nom / Name"},
    {V::GivenNames, u"Prénoms / Given names"},
    {V::BirthDate, u"Date de naissance / Date of birth"},
    {V::Sex, u"Sexe / Sex"},
    {V::Nationality, u"Nationalité / Nationality"},
    {V::DocumentNumber, u"N° de carte / Card No"},
    {V::ExpiryDate, u"Valable jusqu'au / Valid until"},
    {V::Authority, u"Commune / Municipality"},
};

constexpr LabelText kDutchCard[] = {
    {V::Surname, u"Naam / Surname"},
    {V::GivenNames, u"Voornamen / Given names"},
    {V::BirthDate, u"Geboortedatum / Date of birth"},
    {V::Sex, u"Geslacht / Sex"},
    {V::Nationality, u"Nationaliteit / Nationality"},
    {V::DocumentNumber, u"Documentnummer / Document No"},
    {V::ExpiryDate, u"Geldig tot / Date of expiry"},
    {V::Authority, u"Autoriteit / Authority"},
};

constexpr LabelText kSwissCard[] = {
    {V::Surname, u"Name / Nom"},
    {V::GivenNames, u"Vorname(n) / Prénom(s)"},
    {V::BirthDate, u"Geburtsdatum / Date de naissance"},
    {V::Sex, u"Geschlecht / Sexe"},
    {V::Nationality, u"Nationalität / Nationalité"},
    {V::DocumentNumber, u"Ausweis-Nr. / N° de la carte"},
    {V::ExpiryDate, u"Gültig bis / Valable jusqu'au"},
    {V::Authority, u"Behörde / Autorité"},
};

// The texts must be null-terminated and not null, as they are converted without a length.
struct CountryRow {
    const char16_t* code;
    const char16_t* title;
    const char16_t* authority;
};

// The title is used where a kind has none of its own, and likewise the authority, so an edit here
// reaches only those kinds.
constexpr CountryRow kCountries[] = {
    {u"TUR", u"TÜRKİYE CUMHURİYETİ / REPUBLIC OF TÜRKİYE", u"T.C. İÇİŞLERİ BAKANLIĞI"},
    {u"DEU", u"BUNDESREPUBLIK DEUTSCHLAND", u"STADT KÖLN"},
    {u"FRA", u"RÉPUBLIQUE FRANÇAISE", u"PRÉFECTURE DE POLICE"},
    {u"GBR", u"UNITED KINGDOM", u"HM PASSPORT OFFICE"},
    {u"USA", u"UNITED STATES OF AMERICA", u"UNITED STATES DEPARTMENT OF STATE"},
    {u"UKR", u"УКРАЇНА / UKRAINE", u"ДМС 8031"},
    {u"ITA", u"REPUBBLICA ITALIANA", u"MINISTRO AFFARI ESTERI"},
    {u"BEL", u"ROYAUME DE BELGIQUE / KONINKRIJK BELGIË", u"BRUXELLES"},
};

} // namespace

// This and the following functions return views of the constant tables above. Those have static
// storage, so a kind may keep the view for the whole run.
LabelSet turkishPassportLabels() {
    return kTurkishPassport;
}
LabelSet germanCardLabels() {
    return kGermanCard;
}
LabelSet flemishCardLabels() {
    return kFlemishCard;
}
LabelSet frenchCardLabels() {
    return kFrenchCard;
}
LabelSet walloonCardLabels() {
    return kWalloonCard;
}
LabelSet dutchCardLabels() {
    return kDutchCard;
}
LabelSet swissCardLabels() {
    return kSwissCard;
}

// The first matching row wins, so a second row for the same field would never be shown. The order
// of rows otherwise has no effect.
QString labelFor(const DocumentKind& kind, VisualField field) {
    const auto found =
        std::find_if(kind.labels.begin(), kind.labels.end(),
                     [field](const LabelText& label) { return label.field == field; });
    return found == kind.labels.end() ? QString() : QString::fromUtf16(found->text);
}

// The code must match exactly, including case. An unlisted code becomes the title itself and has
// no authority: "NLD" gives the title "NLD", and the authority field is then left off the page
// unless the kind supplies one.
CountryTexts countryTexts(QStringView code) {
    for (const CountryRow& row : kCountries) {
        if (code == QStringView(row.code))
            return {QString::fromUtf16(row.title), QString::fromUtf16(row.authority)};
    }
    return {code.toString(), QString()};
}

} // namespace vardelto::docgen
