/*
 * Turns, cuts or empties the image of whichever side of the record is active, found through
 * shownImage and replaced through setImage. Only the cut writes to the archive, and only when the
 * side's path field is not blank.
 */
#include "recognition/acquisition/ImageCommands.h"

#include "fields/ShownRecord.h"
#include "image/ImageCrop.h"
#include "image/ImageRotation.h"
#include "records/archive/ImageArchive.h"

namespace vardelto {

namespace {

const QImage& shownImage(const ShownRecord& record) {
    return record.activeSide() == RecordSide::Front ? record.IMAGE_ON() : record.IMAGE_ARKA();
}

} // namespace

void ResmiDondur(ShownRecord& record) {
    const QImage& shown = shownImage(record);
    if (!shown.isNull())
        record.setImage(record.activeSide(), turnedBy(shown, 90));
}

bool ResmiKirp(AppContext& app, ShownRecord& record, const QRect& selection) {
    const QImage& shown = shownImage(record);
    const QImage cropped = croppedTo(shown, selection);
    // A result as large as the image counts as nothing cut, so neither the archive file nor the
    // shown picture is replaced by an equal copy.
    if (shown.isNull() || cropped.size() == shown.size())
        return false;
    const QString path = record.fields().text(imagePathField(record.activeSide())).trimmed();
    if (!path.isEmpty())
        writeArchivedImage(app, cropped, path);
    record.setImage(record.activeSide(), cropped);
    return true;
}

void ResmiTemizle(ShownRecord& record) {
    const RecordSide side = record.activeSide();
    record.setImage(side, {});
    record.fields().setText(imagePathField(side), QString());
}

} // namespace vardelto
