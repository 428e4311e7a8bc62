/*
 * Copies the local SQLite register into a folder named after the weekday, after asking the person.
 * The server check, the source file check, the due check and the question come in that order, so
 * nothing is created on disk until all four have passed. The copy's modification time is what
 * marks the day as done: the run stamps it after copying, and the due check of the next run reads
 * it.
 */
#include "records/register/RegisterBackup.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Errors.h"
#include "core/SettingReader.h"
#include "core/SettingValues.h"
#include "records/register/ConnectionText.h"
#include "records/register/SqliteBackup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vardelto {

namespace {

// A backup is due unless one was written today. One that cannot be read is left alone.
bool backupDue(const QString& backupFile, const QDate& today) {
    const QFileInfo info(backupFile);
    if (!info.exists())
        return true;
    QFile file(backupFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Any other date makes the backup due. Next Monday finds last Monday's file in the same folder
    // with a date seven days old, so each weekday's copy is renewed weekly.
    return info.lastModified().date() != today;
}

} // namespace

QString backupWeekdayFolder(const QDate& day) {
    // dayOfWeek() runs from 1 for Monday to 7 for Sunday, so Friday, 5, takes index 4, "Cuma". The
    // date must be valid, because an invalid QDate gives 0.
    static const char* const names[] = {"Pzt", "Sali", "Cars", "Pers", "Cuma", "Cmts", "Pazar"};
    return QString::fromLatin1(names[day.dayOfWeek() - 1]);
}

BackupOutcome OtomatikYedekAl(AppContext& app, const QDate& today) {
    const QString text = readSettingText(app, SettingId::ConnectionString);
    if (namesServerBackEnd(text)) {
        app.status.Bilgiver(QStringLiteral("SQL Serverda Otomatk Yedekleme Yapılamaz"));
        return BackupOutcome::ServerRegister;
    }
    try {
        QString folder = readSettingText(app, SettingId::OtomatikYedeklemeDizini);
        // Without the slash the weekday would run into the last folder's name. "D:/Yedek" on a
        // Friday becomes "D:/Yedek/Cuma/".
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        folder += backupWeekdayFolder(today) + QLatin1Char('/');
        const QString database = parseConnectionText(text, app.home).file;
        const QString backup = folder + QFileInfo(database).fileName();
        if (!QFileInfo::exists(database)) {
            app.status.Bilgiver(QStringLiteral("Yedeklenecek Dosya Bulunamadı : ") + database);
            return BackupOutcome::SourceMissing;
        }
        if (!backupDue(backup, today))
            return BackupOutcome::NotDue;
        if (!app.dialogs.Confirm(
                QStringLiteral("Bu Gün Yedek Alınması Gerekiyor; Onaylıyor musunuz ?")))
            return BackupOutcome::Declined;
        const QString arrow = database + QStringLiteral(" --> ") + backup;
        app.status.Bilgiver(QStringLiteral("Yedekleniyor : ") + arrow);
        if (!QDir().mkpath(folder))
            Durdur(QStringLiteral("Klasör oluşturulamadı: ") + folder);
        sqliteOnlineBackup(database, backup);
        // The due check reads this date back: the copy is of the program's day (its clock),
        // whatever the file system's clock says.
        QFile written(backup);
        if (written.open(QIODevice::ReadWrite))
            written.setFileTime(Clock::now(), QFileDevice::FileModificationTime);
        app.status.Bilgiver(QStringLiteral("Yedeklendi : ") + arrow);
        return BackupOutcome::Done;
    } catch (const VardeltoError& error) {
        app.dialogs.ShowMessage(error.text());
        return BackupOutcome::Failed;
    }
}

} // namespace vardelto
