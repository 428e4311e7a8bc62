#pragma once

#include "core/Clock.h"

#include <QDate>
#include <QString>

namespace vardelto {

struct AppContext;

// How the automatic backup ended.
enum class BackupOutcome {
    ServerRegister, // a server register is not backed up here
    SourceMissing,  // the register file does not exist
    NotDue,         // today's backup is there already
    Declined,       // the person said no
    Done,
    Failed, // the error was shown
};

// The weekday's folder name of the backups: "Pazar", "Pzt", "Sali", "Cars", "Pers", "Cuma",
// "Cmts".
QString backupWeekdayFolder(const QDate& day);

// The automatic backup of the local register (at start, when "Acılısta Otomatik Yedekleme
// Aktif" is on): once a day, after asking, into "Otomatik Yedekleme Dizini" + the weekday's
// folder, with SQLite's online backup, so the register may be open and in use meanwhile.
BackupOutcome OtomatikYedekAl(AppContext& app, const QDate& today = Clock::today());

} // namespace vardelto
