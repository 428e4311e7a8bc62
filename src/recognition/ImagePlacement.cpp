/*
 * Puts the page's image and its archive path into the active side of the record, as the original
 * or the working image.
 */
#include "recognition/ImagePlacement.h"

#include "core/AppContext.h"
#include "recognition/ShownRecord.h"
#include "records/SettingReader.h"

namespace vardelto {

void ResmiYerlestir(AppContext& app, ShownRecord& record) {
    const bool original = readSettingFlag(app, SettingId::OrjinaliGoster);
    const QImage& shown = original ? record.IMAGE_ORJINAL : record.IMAGE_TEMP;
    FieldSet& fields = record.fields();
    // The back returns before the clearing below, so it joins the front already on the record.
    if (record.activeSide() == RecordSide::Back) {
        record.setImage(RecordSide::Back, shown);
        fields.setText(QStringLiteral("EDIT_ARKAYUZ"), app.SavedImageFileName);
        return;
    }
    // Clearing has to precede the new image and path, or it could take them away.
    if (fields.text(QStringLiteral("EDIT_BELGETIPI")) != QLatin1String("Sadece Kaydet !") &&
        readSettingFlag(app, SettingId::OnyuzIseOnceTemizle))
        record.EkraniBosalt();
    record.setImage(RecordSide::Front, shown);
    fields.setText(QStringLiteral("EDIT_ONYUZ"), app.SavedImageFileName);
}

} // namespace vardelto
