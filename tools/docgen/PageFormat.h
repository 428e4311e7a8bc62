#pragma once

#include <QLatin1StringView>
#include <QRectF>
#include <vector>

namespace vardelto::docgen {

// The printed fields of a visual zone.
enum class VisualField {
    DocumentType,
    CountryCode,
    DocumentNumber,
    Surname,
    GivenNames,
    Nationality,
    PersonalNumber,
    BirthDate,
    Sex,
    IssueDate,
    ExpiryDate,
    Authority,
};

// Where a field's label starts (top of its capitals) and how wide the field may be, in mm.
struct FieldPlacement {
    VisualField field;
    double x = 0;
    double y = 0;
    double width = 0;
};

// A physical document format and its visual layout; everything in millimetres from the
// page's top-left corner, so every dpi gives the same picture.
struct PageFormat {
    QLatin1StringView name;
    double widthMm = 0;
    double heightMm = 0;
    double cornerRadiusMm = 0;
    double titleTop = 0; // cap tops of the two title lines
    double titleCap = 0;
    double subtitleTop = 0;
    double subtitleCap = 0;
    QRectF photo;
    double labelCap = 0;    // cap height of labels
    double valueCap = 0;    // cap height of values (2.6–3.2 mm on real documents)
    double valueOffset = 0; // a value's cap top lies this far below its label's
    std::vector<FieldPlacement> fields;
    double zoneLastLineCentre = 0; // distance of the last zone line's centre from the bottom
    double zoneLineSpacing = 0;
    double zoneCap = 0; // OCR-B capitals; its digits stand about 9% taller
};

const PageFormat& td1PageFormat(); // 85.6 × 54 mm cards
const PageFormat& td2PageFormat(); // 105 × 74 mm cards
const PageFormat& td3PageFormat(); // 125 × 88 mm passport data pages

// Characters of the machine-readable zone are 10 to the inch.
inline constexpr double kZonePitchMm = 2.54;

} // namespace vardelto::docgen
