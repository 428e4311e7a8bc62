#pragma once

#include "core/Clock.h"

#include <QDate>
#include <QString>

namespace vardelto {

struct AppContext;

// The dated sub-folder of the image archive: year, month and day in plain numbers without
// leading zeros, each followed by "/" (7 March 2015 gives "2015/3/7/").
QString datePath(const QDate& date);

// The image archive folder of the given day: "ArchivePath" of section "Common" as a folder of
// this computer (relative to the data folder; see LocalPath.h) and otherwise as it stands (so
// it ends in "/"), followed by the dated sub-folder when that is switched on. Both keys are
// read afresh on every call.
QString archivePath(AppContext& ctx, const QDate& day = Clock::today());

} // namespace vardelto
