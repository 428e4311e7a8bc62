/*
 * Builds the card's two layouts, whose rows give a field's position, target and text pattern;
 * positions are relative to an anchor that the scoring derives from a word on the page.
 */
#include "recognition/TCLayouts.h"

namespace vardelto {

using namespace Qt::StringLiterals;

// With the EDIT_TCNO word centred at (200, 100), EDIT_SOYADI is expected at (206, 142).
ScanLayout tcOnRows(const NufusCuzdaniOffsets& offsets) {
    const qint32 birthY = offsets.DogumYeriTarihiY;
    return {
        {0, 0, u"EDIT_TCNO"_s, &spTCNO},
        {6, 42, u"EDIT_SOYADI"_s, &dpName},
        {6, 82, u"EDIT_ADI"_s, &dpName},
        {6, 122, u"EDIT_BABAADI"_s, &dpName},
        {6, 166, u"EDIT_ANAADI"_s, &dpName},
        {offsets.DogumYeriX, birthY, u"EDIT_DOGUMYERI"_s, &dpName},
        {offsets.DogumTarihiX, birthY, u"EDIT_DOGUMTARIHI"_s, &spDate},
        {-33, -39, u"EDIT_SERI"_s, &spSeri},
        {130, -39, u"EDIT_SERINO"_s, &sp5R},
    };
}

// The EDIT_NULL rows still add to an anchor's total and count among the 12 rows it is divided by,
// so removing one shifts the scores.
ScanLayout tcArkaRows() {
    return {
        {-5, 5, u"EDIT_NKO_AILESIRANO"_s, &sp5R},    {-97, -96, u"EDIT_NKO_IL"_s, &dpName},
        {86, -94, u"EDIT_NKO_ILCE"_s, &dpName},      {-3, -48, u"EDIT_NKO_MAHALLEKOY"_s, &dpName},
        {-129, 1, u"EDIT_NKO_CILTNO"_s, &sp4R},      {120, 0, u"EDIT_NKO_SIRANO"_s, &sp4R},
        {-142, -146, u"EDIT_MEDENIHALI"_s, &dpName}, {-11, -148, u"EDIT_NULL"_s, &dpName},
        {120, -147, u"EDIT_KANGRUBU"_s, &dpKan},     {-96, 45, u"EDIT_NULL"_s, &dpName},
        {87, 49, u"EDIT_NULL"_s, &dpName},           {-97, 96, u"EDIT_NULL"_s, &dpNum},
    };
}

void rebuildTCLayouts(TCLayouts& layouts, const NufusCuzdaniOffsets& offsets) {
    layouts.TCOnData = tcOnRows(offsets);
    // Takes no offsets, so these rows come out the same on each call.
    layouts.TCArkaData = tcArkaRows();
}

} // namespace vardelto
