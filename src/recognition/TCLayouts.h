#pragma once

#include "recognition/Pattern.h"

namespace vardelto {

// Where the place and date of birth sit on the card front relative to the identity number,
// in 150-dpi pixels. The values come from the "Nufus Cuzdani" settings; the initial values
// here are those settings' defaults.
struct NufusCuzdaniOffsets {
    qint32 DogumYeriX = -80;
    qint32 DogumTarihiX = 112;
    qint32 DogumYeriTarihiY = 217; // the y of both
};

// The two sides of the Turkish identity card, kept from one screen-settings step to the next.
struct TCLayouts {
    ScanLayout TCOnData;   // front
    ScanLayout TCArkaData; // back
};

// The front's rows in layout order; the anchor row (the identity number) comes first.
ScanLayout tcOnRows(const NufusCuzdaniOffsets& offsets);

// The back's rows in layout order; rows aimed at EDIT_NULL are landmarks for the score only.
ScanLayout tcArkaRows();

// The window-free part of the screen-settings step: replaces both layouts' rows, so each call
// leaves only the given offsets in effect.
void rebuildTCLayouts(TCLayouts& layouts, const NufusCuzdaniOffsets& offsets);

} // namespace vardelto
