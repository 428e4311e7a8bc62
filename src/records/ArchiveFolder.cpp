/*
 * Builds the archive folder from the configured text, adding the dated part directly when its
 * switch is on, so that text must already end in a separator.
 */
#include "records/ArchiveFolder.h"

#include "core/SettingReader.h"

namespace vardelto {

QString datePath(const QDate& date) {
    return QStringLiteral("%1/%2/%3/").arg(date.year()).arg(date.month()).arg(date.day());
}

QString archivePath(AppContext& ctx, const QDate& day) {
    QString folder = readSettingText(ctx, SettingId::ArchivePath);
    if (readSettingFlag(ctx, SettingId::TarihliArsivKlasoru))
        folder += datePath(day);
    return folder;
}

} // namespace vardelto
