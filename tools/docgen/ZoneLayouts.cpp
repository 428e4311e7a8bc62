/*
 * Describes where each field and check digit sits in four kinds of machine-readable zone, as plain
 * tables. Each function builds its table on the first call and returns a reference to that same
 * constant object, which stays valid for the rest of the run. A field gives its line, first and
 * last position and kind, then the position of its own check digit where it has one; the composite
 * ranges list what the overall check digit covers.
 */
#include "MachineReadableZone.h"

// The zone layouts, positions 1-based and inclusive.
namespace vardelto::docgen {

using F = ZoneField;

const ZoneLayout& td3ZoneLayout() {
    static const ZoneLayout layout{
        .name = QLatin1StringView("TD3"),
        .lineCount = 2,
        .lineLength = 44,
        .fields = {{1, 1, 2, F::DocumentCode},
                   {1, 3, 5, F::IssuingState},
                   {1, 6, 44, F::FullName},
                   {2, 1, 9, F::DocumentNumber, 10},
                   {2, 11, 13, F::Nationality},
                   {2, 14, 19, F::BirthDate, 20},
                   {2, 21, 21, F::Sex},
                   {2, 22, 27, F::ExpiryDate, 28},
                   {2, 29, 42, F::PersonalNumber, 43}},
        .compositeRanges = {{2, 1, 10}, {2, 14, 20}, {2, 22, 43}},
        .compositeLine = 2,
        .compositePosition = 44,
    };
    return layout;
}

const ZoneLayout& td2ZoneLayout() {
    static const ZoneLayout layout{
        .name = QLatin1StringView("TD2"),
        .lineCount = 2,
        .lineLength = 36,
        .fields = {{1, 1, 2, F::DocumentCode},
                   {1, 3, 5, F::IssuingState},
                   {1, 6, 36, F::FullName},
                   {2, 1, 9, F::DocumentNumber, 10},
                   {2, 11, 13, F::Nationality},
                   {2, 14, 19, F::BirthDate, 20},
                   {2, 21, 21, F::Sex},
                   {2, 22, 27, F::ExpiryDate, 28}},
        .compositeRanges = {{2, 1, 10}, {2, 14, 20}, {2, 22, 35}},
        .compositeLine = 2,
        .compositePosition = 36,
    };
    return layout;
}

const ZoneLayout& td1ZoneLayout() {
    static const ZoneLayout layout{
        .name = QLatin1StringView("TD1"),
        .lineCount = 3,
        .lineLength = 30,
        .fields = {{1, 1, 2, F::DocumentCode},
                   {1, 3, 5, F::IssuingState},
                   {1, 6, 14, F::DocumentNumber, 15},
                   {2, 1, 6, F::BirthDate, 7},
                   {2, 8, 8, F::Sex},
                   {2, 9, 14, F::ExpiryDate, 15},
                   {2, 16, 18, F::Nationality},
                   {3, 1, 30, F::FullName}},
        .compositeRanges = {{1, 6, 30}, {2, 1, 7}, {2, 9, 15}, {2, 19, 29}},
        .compositeLine = 2,
        .compositePosition = 30,
    };
    return layout;
}

// The French national card keeps surname and given names on different lines and has an
// office code where ICAO cards have optional data; its last check digit covers everything.
const ZoneLayout& frenchCardZoneLayout() {
    // There is no expiry date or nationality entry, and the document number takes 12 positions,
    // with its check digit at 13.
    static const ZoneLayout layout{
        .name = QLatin1StringView("FRA"),
        .lineCount = 2,
        .lineLength = 36,
        .fields = {{1, 1, 2, F::DocumentCode},
                   {1, 3, 5, F::IssuingState},
                   {1, 6, 30, F::Surname},
                   {1, 31, 36, F::OfficeCode},
                   {2, 1, 12, F::DocumentNumber, 13},
                   {2, 14, 27, F::GivenNames},
                   {2, 28, 33, F::BirthDate, 34},
                   {2, 35, 35, F::Sex}},
        .compositeRanges = {{1, 1, 36}, {2, 1, 35}},
        .compositeLine = 2,
        .compositePosition = 36,
    };
    return layout;
}

} // namespace vardelto::docgen
