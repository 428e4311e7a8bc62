/*
 * Builds an archived image's path from its day's folder, the computer name and a packed time
 * stamp.
 */
#include "records/archive/ArchiveFileName.h"

#include "core/ComputerName.h"
#include "records/ArchiveFolder.h"

#include <algorithm>

namespace vardelto {

qint32 dosDateTime(const QDateTime& moment) {
    const QDate date = moment.date();
    const QTime time = moment.time();
    // Keeps the year within its 7 bits: 2015 gives 35, and 1975 gives 0 instead of wrapping.
    const quint32 years = quint32(std::clamp(date.year() - 1980, 0, 127));
    const quint32 packed = years << 25 | quint32(date.month()) << 21 | quint32(date.day()) << 16 |
                           quint32(time.hour()) << 11 | quint32(time.minute()) << 5 |
                           quint32(time.second() / 2);
    // From 2044 on the year part sets the top bit, so the number in the name turns negative.
    return qint32(packed);
}

QString archiveImageFileName(AppContext& ctx, const QDateTime& moment) {
    return archivePath(ctx, moment.date()) + ComputerName() + QStringLiteral("_KIMLIK") +
           QString::number(dosDateTime(moment)) + QStringLiteral(".jpg");
}

} // namespace vardelto
