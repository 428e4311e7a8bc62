#pragma once

#include "core/Clock.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>

namespace vardelto {

struct AppContext;

// A moment packed as a 32-bit DOS file date-time: bits 25-31 year - 1980, 21-24 month, 16-20
// day, 11-15 hour, 5-10 minute, 0-4 seconds / 2 (rounded down). Signed, as the file names
// have always carried it: 7 March 2015 10:30:20 gives 1181176778. Years outside 1980-2107 do
// not fit and are clamped to them.
qint32 dosDateTime(const QDateTime& moment);

// The archive file of an image taken at the given moment: the archive folder of that day
// (archivePath) + ComputerName() + "_KIMLIK" + dosDateTime + ".jpg". Both the read pass and
// the save-only path name their images this way, so a workstation's files sort together. The
// stamp has two-second steps: two images of one workstation in one step get one name, and the
// later file replaces the earlier.
QString archiveImageFileName(AppContext& ctx, const QDateTime& moment = Clock::now());

} // namespace vardelto
