/*
 * Gives the measurements of the three page sizes as constant tables. Each function builds its
 * table on the first call and then returns the same object, so a caller may keep the reference. A
 * field missing from a list has no place on that page: TD2 has no document type, country code or
 * personal number, and TD1 also lacks the issue date and the authority. The initialisers have to
 * follow the order of PageFormat's members.
 */
#include "PageFormat.h"

namespace vardelto::docgen {

using V = VisualField;

// Rows are 7.4 mm apart. A value starts 2.8 mm below its label's top and is 3.0 mm high, which
// leaves 1.6 mm before the next label. The right-hand fields all end at 122 mm, 3 mm inside the
// page.
const PageFormat& td3PageFormat() {
    static const PageFormat format{
        .name = QLatin1StringView("TD3"),
        .widthMm = 125.0,
        .heightMm = 88.0,
        .cornerRadiusMm = 0.0,
        .titleTop = 3.2,
        .titleCap = 2.8,
        .subtitleTop = 7.6,
        .subtitleCap = 2.2,
        .photo = QRectF(5.0, 14.0, 32.0, 41.0),
        .labelCap = 1.5,
        .valueCap = 3.0,
        .valueOffset = 2.8,
        .fields = {{V::DocumentType, 41.0, 13.0, 14.0},
                   {V::CountryCode, 57.0, 13.0, 22.0},
                   {V::DocumentNumber, 81.0, 13.0, 41.0},
                   {V::Surname, 41.0, 20.4, 81.0},
                   {V::GivenNames, 41.0, 27.8, 81.0},
                   {V::Nationality, 41.0, 35.2, 38.0},
                   {V::PersonalNumber, 81.0, 35.2, 41.0},
                   {V::BirthDate, 41.0, 42.6, 38.0},
                   {V::Sex, 81.0, 42.6, 41.0},
                   {V::IssueDate, 41.0, 50.0, 38.0},
                   {V::ExpiryDate, 81.0, 50.0, 41.0},
                   {V::Authority, 41.0, 57.4, 81.0}},
        .zoneLastLineCentre = 6.8,
        .zoneLineSpacing = 4.2,
        .zoneCap = 2.2,
    };
    return format;
}

// Rows are 6.8 mm apart and each takes 5.4 mm. The left column ends at 64 mm and the right one
// starts at 66 mm, so widening a left field soon closes the gap.
const PageFormat& td2PageFormat() {
    static const PageFormat format{
        .name = QLatin1StringView("TD2"),
        .widthMm = 105.0,
        .heightMm = 74.0,
        .cornerRadiusMm = 3.18,
        .titleTop = 3.0,
        .titleCap = 2.6,
        .subtitleTop = 7.0,
        .subtitleCap = 2.0,
        .photo = QRectF(4.0, 13.0, 25.0, 32.0),
        .labelCap = 1.4,
        .valueCap = 2.8,
        .valueOffset = 2.6,
        .fields = {{V::Surname, 33.0, 12.0, 69.0},
                   {V::GivenNames, 33.0, 18.8, 69.0},
                   {V::BirthDate, 33.0, 25.6, 31.0},
                   {V::Nationality, 66.0, 25.6, 36.0},
                   {V::Sex, 33.0, 32.4, 31.0},
                   {V::DocumentNumber, 66.0, 32.4, 36.0},
                   {V::IssueDate, 33.0, 39.2, 31.0},
                   {V::ExpiryDate, 66.0, 39.2, 36.0},
                   {V::Authority, 33.0, 46.0, 69.0}},
        .zoneLastLineCentre = 5.6,
        .zoneLineSpacing = 3.8,
        .zoneCap = 2.2,
    };
    return format;
}

// Rows are 6 mm apart and the last value ends at 38.1 mm. Three zone lines put the topmost centre
// at 54 - 4.8 - 2 · 3.8 = 41.6 mm, so another row would run into the zone.
const PageFormat& td1PageFormat() {
    static const PageFormat format{
        .name = QLatin1StringView("TD1"),
        .widthMm = 85.6,
        .heightMm = 54.0,
        .cornerRadiusMm = 3.18,
        .titleTop = 2.2,
        .titleCap = 2.1,
        .subtitleTop = 5.5,
        .subtitleCap = 1.6,
        .photo = QRectF(3.5, 10.0, 21.0, 26.5),
        .labelCap = 1.2,
        .valueCap = 2.6,
        .valueOffset = 2.3,
        // Cards of this size print the issuing authority on the back.
        .fields = {{V::Surname, 27.5, 9.2, 55.0},
                   {V::GivenNames, 27.5, 15.2, 55.0},
                   {V::BirthDate, 27.5, 21.2, 24.0},
                   {V::Nationality, 53.0, 21.2, 30.0},
                   {V::Sex, 27.5, 27.2, 24.0},
                   {V::ExpiryDate, 53.0, 27.2, 30.0},
                   {V::DocumentNumber, 27.5, 33.2, 55.0}},
        .zoneLastLineCentre = 4.8,
        .zoneLineSpacing = 3.8,
        .zoneCap = 2.2,
    };
    return format;
}

} // namespace vardelto::docgen
