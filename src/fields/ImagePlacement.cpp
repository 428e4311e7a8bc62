/*
 * Puts one page into the record, with its image and archive path going to the side now shown. A
 * setting picks which of the two working images that is. A back page joins the record as it
 * stands, while a front page may begin a new one.
 */
#include "fields/ImagePlacement.h"

#include "core/AppContext.h"
#include "core/SettingReader.h"
#include "fields/RecognitionContext.h"
#include "fields/ShownRecord.h"

namespace vardelto {

void ResmiYerlestir(AppContext& app, const RecognitionContext& page, ShownRecord& record) {
    const bool original = readSettingFlag(app, SettingId::OrjinaliGoster);
    const QImage& shown = original ? record.IMAGE_ORJINAL : record.IMAGE_TEMP;
    FieldSet& fields = record.fields();
    const FieldSet::Writer program(fields, FieldSource::None); // paths, not read
    if (record.activeSide() == RecordSide::Back) {
        record.setImage(RecordSide::Back, shown);
        fields.setText(QStringLiteral("EDIT_ARKAYUZ"), page.SavedImageFileName);
        return;
    }
    // Emptying must come before the image and path are set, since it clears both. It leaves
    // IMAGE_TEMP and IMAGE_ORJINAL alone, so the reference shown still holds the page.
    if (fields.text(QStringLiteral("EDIT_BELGETIPI")) != QLatin1String("Sadece Kaydet !") &&
        readSettingFlag(app, SettingId::OnyuzIseOnceTemizle))
        record.EkraniBosalt();
    record.setImage(RecordSide::Front, shown);
    fields.setText(QStringLiteral("EDIT_ONYUZ"), page.SavedImageFileName);
}

} // namespace vardelto
