#include "recognition/ImagePlacement.h"

#include "core/AppContext.h"
#include "recognition/ShownRecord.h"

namespace vardelto {

namespace {

bool flagOn(AppContext& app, const char* section, const char* key, const char* defaultValue) {
    return app.ini.ReadIniFile(QStringLiteral("Vardelto"), QString::fromUtf8(section),
                               QString::fromUtf8(key),
                               QString::fromUtf8(defaultValue)) == QLatin1String("1");
}

} // namespace

void ResmiYerlestir(AppContext& app, ShownRecord& record) {
    const bool original = flagOn(app, "Common", "Orjinal Resmi Goster", "0");
    const QImage& shown = original ? record.IMAGE_ORJINAL : record.IMAGE_TEMP;
    FieldSet& fields = record.fields();
    if (record.activeSide() == RecordSide::Back) {
        record.setImage(RecordSide::Back, shown);
        fields.setText(QStringLiteral("EDIT_ARKAYUZ"), app.SavedImageFileName);
        return;
    }
    if (fields.text(QStringLiteral("EDIT_BELGETIPI")) != QLatin1String("Sadece Kaydet !") &&
        flagOn(app, "Otomatik", "Onyuz ise Once Temizle", "1"))
        record.EkraniBosalt();
    record.setImage(RecordSide::Front, shown);
    fields.setText(QStringLiteral("EDIT_ONYUZ"), app.SavedImageFileName);
}

} // namespace vardelto
