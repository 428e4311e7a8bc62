/*
 * Reads the three offsets from the settings and rebuilds both card layouts with them, so a changed
 * setting moves the expected fields only after this has run again.
 */
#include "recognition/ScreenSettings.h"

#include "core/AppContext.h"
#include "core/SettingReader.h"
#include "recognition/TCLayouts.h"

namespace vardelto {

void EkranveEditAyarlari(AppContext& app, TCLayouts& layouts) {
    NufusCuzdaniOffsets offsets;
    offsets.DogumYeriX = readSettingInteger(app, SettingId::DogumYeriXKoordinati);
    offsets.DogumTarihiX = readSettingInteger(app, SettingId::DogumTarihiXKoordinati);
    offsets.DogumYeriTarihiY = readSettingInteger(app, SettingId::DogumYeriVeTarihiYKoordinatlari);
    rebuildTCLayouts(layouts, offsets);
}

} // namespace vardelto
