#pragma once

#include <QRectF>
#include <span>

namespace vardelto::docgen {

// What a printed text of a form page shows: a fixed text, or a value of the holder.
enum class CardText {
    Literal,
    IdentityNumber,
    Surname,
    GivenNames,
    FatherName,
    MotherName,
    BirthPlace,
    BirthDate,
    Series,
    SerialNumber,
    Province,
    District,
    Neighbourhood,
    Volume,
    FamilyNumber,
    EntryNumber,
    MaritalStatus,
    Religion,
    BloodGroup,
    IssuePlace,
    IssueReason,
    IssueDate,
    RegisterNumber,
    ExpiryDate,
    LicenceNumber,
    LicenceClasses,
    ProvinceAndDistrict, // "ANKARA/POLATLI"
    BirthPlaceAndDate,   // "KONYA/12.03.1985"
};

enum class TextRole { Title, Label, Value };
enum class TextAlign { Left, Centre };

// One printed text of a form page. Positions are pixels of the page as if scanned at 150 dpi,
// the grid of the readers' layouts and regions, from the page's top-left corner.
struct FormText {
    TextRole role;
    CardText text;
    const char16_t* literal; // titles and labels
    double x;                // left edge, or centre when centred
    double y;                // middle of the capitals
    TextAlign align = TextAlign::Left;
    double capMm = 2.4;
    double maxWidth = 0; // 0: no limit
    bool bold = false;
};

// A field of the record that reading the page gives: a printed value, or a fixed text the
// reader of the kind sets.
struct RecordValue {
    const char* field; // "EDIT_TCNO"
    CardText text;
    const char16_t* literal = nullptr;
};

// A document laid out as a printed form: titles, labels and values at fixed places.
struct FormPage {
    std::span<const FormText> texts;
    std::span<const RecordValue> record;
    QRectF photo; // 150-dpi pixels; empty: none
};

// The Turkish identity card (the paper card of 1976–2017): its values stand where the reader's
// card layouts expect them, measured from the identity number (front) or the family number
// (back).
const FormPage& identityCardFrontForm();
const FormPage& identityCardBackForm();
// The driving licence: its values fill the regions of the built-in "Ehliyet" and
// "Ehliyet Arka" definitions, its reference words stand on their reference areas.
const FormPage& drivingLicenceFrontForm();
const FormPage& drivingLicenceBackForm();

} // namespace vardelto::docgen
