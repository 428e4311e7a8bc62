#include "recognition/ScreenSettings.h"

#include "core/AppContext.h"
#include "records/SettingReader.h"

namespace vardelto {

void EkranveEditAyarlari(AppContext& app) {
    NufusCuzdaniOffsets offsets;
    offsets.DogumYeriX = readSettingInteger(app, SettingId::DogumYeriXKoordinati);
    offsets.DogumTarihiX = readSettingInteger(app, SettingId::DogumTarihiXKoordinati);
    offsets.DogumYeriTarihiY = readSettingInteger(app, SettingId::DogumYeriVeTarihiYKoordinatlari);
    rebuildTCLayouts(app.tcLayouts, offsets);
}

} // namespace vardelto
