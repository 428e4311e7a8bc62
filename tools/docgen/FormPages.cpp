#include "FormPages.h"

namespace vardelto::docgen {

namespace {

using T = CardText;
using R = TextRole;
using A = TextAlign;

constexpr double kLabelCap = 1.4;
// A left-aligned value starts this far before the point where the reader expects its centre,
// so that a three-letter name still covers that point.
constexpr double kLead = 30;
// A label stands this far above its value: close enough to belong to it, far enough that the
// recogniser does not take the value's dots and cedillas for part of the label's line.
constexpr double kRise = 22;
constexpr double kBackRise = 24;
// 150-dpi pixels per millimetre.
constexpr double kPerMm = 150 / 25.4;

constexpr FormText title(const char16_t* text, double x, double y, A align, double cap,
                         bool bold = true) {
    return {R::Title, T::Literal, text, x, y, align, cap, 0, bold};
}
constexpr FormText label(const char16_t* text, double x, double y, A align = A::Left,
                         double cap = kLabelCap) {
    return {R::Label, T::Literal, text, x, y, align, cap};
}
constexpr FormText value(T text, double x, double y, A align = A::Left, double maxWidth = 0,
                         double cap = 2.4) {
    return {R::Value, text, nullptr, x, y, align, cap, maxWidth};
}

// The card front, laid out around the identity number's centre: every value stands where the
// front layout's row puts it (x, y of the rows), names left-aligned a little before it, the
// captions in a column on the left, the titles in the band the front's reference word is
// looked for in. Captions are printed in small letters, values and titles in capitals.
constexpr double FX = 250;
constexpr double FY = 150;
constexpr double kFrontNameWidth = 445 - 12 - (FX + 6 - kLead); // up to the photo
constexpr FormText kFrontTexts[] = {
    title(u"TÜRKİYE CUMHURİYETİ", 310, 28, A::Centre, 2.4),
    title(u"NÜFUS CÜZDANI", 310, 58, A::Centre, 2.8),
    label(u"Seri", 35, FY - 39),
    value(T::Series, FX - 33, FY - 39, A::Centre),
    label(u"No", 268, FY - 39),
    value(T::SerialNumber, FX + 130, FY - 39, A::Centre),
    label(u"T.C. Kimlik No", 35, FY),
    value(T::IdentityNumber, FX, FY, A::Centre),
    label(u"Soyadı", 35, FY + 42),
    value(T::Surname, FX + 6 - kLead, FY + 42, A::Left, kFrontNameWidth),
    label(u"Adı", 35, FY + 82),
    value(T::GivenNames, FX + 6 - kLead, FY + 82, A::Left, kFrontNameWidth),
    label(u"Baba Adı", 35, FY + 122),
    value(T::FatherName, FX + 6 - kLead, FY + 122, A::Left, kFrontNameWidth),
    label(u"Ana Adı", 35, FY + 166),
    value(T::MotherName, FX + 6 - kLead, FY + 166, A::Left, kFrontNameWidth),
    // Place and date of birth share a line, each centred under its label; a long place is
    // condensed so that a gap of some 8 mm stays between them.
    label(u"Doğum Yeri", FX - 80, FY + 217 - kRise - 2, A::Centre),
    value(T::BirthPlace, FX - 80, FY + 217, A::Centre, 175),
    label(u"Doğum Tarihi", FX + 112, FY + 217 - kRise - 2, A::Centre),
    value(T::BirthDate, FX + 112, FY + 217, A::Centre),
};
constexpr RecordValue kFrontRecord[] = {
    {"EDIT_TCNO", T::IdentityNumber},
    {"EDIT_SOYADI", T::Surname},
    {"EDIT_ADI", T::GivenNames},
    {"EDIT_BABAADI", T::FatherName},
    {"EDIT_ANAADI", T::MotherName},
    {"EDIT_DOGUMYERI", T::BirthPlace},
    {"EDIT_DOGUMTARIHI", T::BirthDate},
    {"EDIT_SERI", T::Series},
    {"EDIT_SERINO", T::SerialNumber},
    {"EDIT_PASS_UYRUK", T::Literal, u"TC"},
    {"EDIT_BELGETIPI", T::Literal, u"NÜFUS CUZDANI"},
};

// The card back, laid out around the family number's centre by the back layout's rows, each
// caption above its value; "MAHALLE" (the one caption in capitals) stands in the back's
// reference band.
constexpr double BX = 320;
constexpr double BY = 200;
constexpr FormText kBackTexts[] = {
    label(u"Medeni Hali", BX - 142 - kLead, BY - 146 - kBackRise),
    value(T::MaritalStatus, BX - 142 - kLead, BY - 146, A::Left, 90),
    label(u"Dini", BX - 11 - 20, BY - 148 - kBackRise),
    value(T::Religion, BX - 11 - 20, BY - 148),
    label(u"Kan Grubu", BX + 120 - kLead, BY - 147 - kBackRise),
    value(T::BloodGroup, BX + 120 - kLead, BY - 147),
    label(u"İli", BX - 97 - kLead, BY - 96 - kBackRise),
    value(T::Province, BX - 97 - kLead, BY - 96, A::Left, 130),
    label(u"İlçesi", BX + 86 - kLead, BY - 94 - kBackRise),
    value(T::District, BX + 86 - kLead, BY - 94),
    label(u"MAHALLE - KÖY", BX - 3 - kLead, BY - 48 - kBackRise),
    value(T::Neighbourhood, BX - 3 - kLead, BY - 48),
    label(u"Cilt No", BX - 129, BY + 1 - kBackRise, A::Centre),
    value(T::Volume, BX - 129, BY + 1, A::Centre),
    label(u"Aile Sıra No", BX - 5, BY + 5 - kBackRise, A::Centre),
    value(T::FamilyNumber, BX - 5, BY + 5, A::Centre),
    label(u"Sıra No", BX + 120, BY - kBackRise, A::Centre),
    value(T::EntryNumber, BX + 120, BY, A::Centre),
    label(u"Verildiği Yer", BX - 96 - kLead, BY + 45 - kBackRise),
    value(T::IssuePlace, BX - 96 - kLead, BY + 45, A::Left, 130),
    label(u"Veriliş Nedeni", BX + 87 - kLead, BY + 49 - kBackRise),
    value(T::IssueReason, BX + 87 - kLead, BY + 49),
    label(u"Kayıt No", BX - 97, BY + 96 - kBackRise, A::Centre),
    value(T::RegisterNumber, BX - 97, BY + 96, A::Centre),
    label(u"Veriliş Tarihi", BX + 87 - kLead, BY + 96 - kBackRise),
    value(T::IssueDate, BX + 87 - kLead, BY + 96),
};
constexpr RecordValue kBackRecord[] = {
    {"EDIT_NKO_IL", T::Province},
    {"EDIT_NKO_ILCE", T::District},
    {"EDIT_NKO_MAHALLEKOY", T::Neighbourhood},
    {"EDIT_NKO_CILTNO", T::Volume},
    {"EDIT_NKO_AILESIRANO", T::FamilyNumber},
    {"EDIT_NKO_SIRANO", T::EntryNumber},
    {"EDIT_MEDENIHALI", T::MaritalStatus},
    {"EDIT_KANGRUBU", T::BloodGroup},
    {"EDIT_BELGETIPI", T::Literal, u"NÜFUS CUZDANI"},
};

// The driving licence front: "DRIVING" on the reference area 183,56,253,72, the given names
// and the surname inside their regions 199,91,461,114 and 196,126,464,147, labels outside.
constexpr double kLicenceCap = 2.0;
constexpr double kLicenceLabelCap = 1.2;
constexpr double kReferenceCap = 1.85; // bold "DRIVING" fills the 70 units of its area
constexpr FormText kLicenceFrontTexts[] = {
    title(u"TÜRKİYE CUMHURİYETİ", 253, 18, A::Centre, 2.0),
    title(u"SÜRÜCÜ BELGESİ", 183, 38, A::Left, 2.2),
    title(u"DRIVING", 183, 56 + kReferenceCap * kPerMm / 2, A::Left, kReferenceCap),
    title(u"LICENCE", 262, 56 + kReferenceCap * kPerMm / 2, A::Left, kReferenceCap),
    label(u"ADI", 148, 102.5, A::Left, kLicenceLabelCap),
    value(T::GivenNames, 203, 102.5, A::Left, 252, kLicenceCap),
    label(u"SOYADI", 148, 136.5, A::Left, kLicenceLabelCap),
    value(T::Surname, 203, 136.5, A::Left, 252, kLicenceCap),
    label(u"DOĞUM TARİHİ / YERİ", 203, 162, A::Left, kLicenceLabelCap),
    value(T::BirthDate, 203, 176, A::Left, 0, kLicenceCap),
    value(T::BirthPlace, 310, 176, A::Left, 150, kLicenceCap),
    label(u"VERİLİŞ TARİHİ", 203, 196, A::Left, kLicenceLabelCap),
    value(T::IssueDate, 203, 210, A::Left, 0, kLicenceCap),
    label(u"GEÇERLİLİK TARİHİ", 330, 196, A::Left, kLicenceLabelCap),
    value(T::ExpiryDate, 330, 210, A::Left, 0, kLicenceCap),
    label(u"BELGE NO", 203, 230, A::Left, kLicenceLabelCap),
    value(T::LicenceNumber, 203, 244, A::Left, 0, kLicenceCap),
    label(u"SINIFI", 330, 230, A::Left, kLicenceLabelCap),
    value(T::LicenceClasses, 330, 244, A::Left, 0, kLicenceCap),
};
constexpr RecordValue kLicenceFrontRecord[] = {
    {"EDIT_ADI", T::GivenNames},
    {"EDIT_SOYADI", T::Surname},
    {"ERef", T::Literal, u"DRIVING"},
    {"EDIT_BELGETIPI", T::Literal, u"Sürücü Belgesi"},
    {"EDIT_PASS_UYRUK", T::Literal, u"TUR"},
};

// The driving licence back: "TIBBEN" on the reference area 147,33,…, every value inside the
// region of its field, the labels between the regions.
constexpr FormText kLicenceBackTexts[] = {
    title(u"KISITLAMALAR", 147, 16, A::Left, 1.6),
    title(u"TIBBEN SAKINCA YOKTUR", 147, 33 + 1.6 * kPerMm / 2, A::Left, 1.6, false),
    label(u"İL/İLÇE", 138, 105.5, A::Left, kLicenceLabelCap),
    value(T::ProvinceAndDistrict, 192, 105.5, A::Left, 238, kLicenceCap),
    label(u"MAH./KÖY", 68, 129.5, A::Left, kLicenceLabelCap),
    value(T::Neighbourhood, 134, 129.5, A::Left, 295, kLicenceCap),
    label(u"CİLT", 40, 153, A::Left, kLicenceLabelCap),
    value(T::Volume, 82, 153, A::Left, 92, kLicenceCap),
    label(u"A.SIRA", 183, 156.5, A::Left, kLicenceLabelCap),
    value(T::FamilyNumber, 258.5, 156.5, A::Centre, 58, kLicenceCap),
    label(u"SIRA", 295, 155.5, A::Left, kLicenceLabelCap),
    value(T::EntryNumber, 337, 155.5, A::Left, 98, kLicenceCap),
    label(u"BABA ADI", 45, 176, A::Left, kLicenceLabelCap),
    value(T::FatherName, 107, 176, A::Left, 130, kLicenceCap),
    label(u"ANA ADI", 248, 178, A::Left, kLicenceLabelCap),
    value(T::MotherName, 303, 178, A::Left, 138, kLicenceCap),
    label(u"D.YERİ/TARİHİ", 60, 207, A::Left, kLicenceLabelCap),
    value(T::BirthPlaceAndDate, 158, 207, A::Left, 165, kLicenceCap),
    label(u"KAN GRUBU", 40, 252, A::Left, kLicenceLabelCap),
    value(T::BloodGroup, 40, 266, A::Left, 0, kLicenceCap),
    label(u"VERİLDİĞİ YER", 200, 252, A::Left, kLicenceLabelCap),
    value(T::IssuePlace, 200, 266, A::Left, 0, kLicenceCap),
};
constexpr RecordValue kLicenceBackRecord[] = {
    {"EDIT_NKO_IL", T::Province},
    {"EDIT_NKO_ILCE", T::District},
    {"EDIT_NKO_MAHALLEKOY", T::Neighbourhood},
    {"EDIT_NKO_CILTNO", T::Volume},
    {"EDIT_NKO_AILESIRANO", T::FamilyNumber},
    {"EDIT_NKO_SIRANO", T::EntryNumber},
    {"EDIT_BABAADI", T::FatherName},
    {"EDIT_ANAADI", T::MotherName},
    {"EDIT_DOGUMYERI", T::BirthPlace},
    {"EDIT_DOGUMTARIHI", T::BirthDate},
    {"EDIT_BELGETIPI", T::Literal, u""},
    {"EDIT_PASS_UYRUK", T::Literal, u"TUR"},
};

} // namespace

const FormPage& identityCardFrontForm() {
    static const FormPage page{kFrontTexts, kFrontRecord, QRectF(445, 85, 155, 215)};
    return page;
}

const FormPage& identityCardBackForm() {
    static const FormPage page{kBackTexts, kBackRecord, QRectF()};
    return page;
}

const FormPage& drivingLicenceFrontForm() {
    static const FormPage page{kLicenceFrontTexts, kLicenceFrontRecord, QRectF(15, 60, 125, 170)};
    return page;
}

const FormPage& drivingLicenceBackForm() {
    static const FormPage page{kLicenceBackTexts, kLicenceBackRecord, QRectF()};
    return page;
}

} // namespace vardelto::docgen
