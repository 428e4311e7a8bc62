/*
 * Copies a live SQLite database through the online backup interface into a side file and renames
 * that over the target once it is complete. sqliteOnlineBackup opens both handles, copyPages moves
 * the pages, and fail raises the error with SQLite's message. The handles live in an inner block,
 * so both are closed before the rename.
 */
#include "records/register/SqliteBackup.h"

#include "core/Errors.h"

#include <QFile>
#include <QThread>

#include <filesystem>
#include <sqlite3.h>

namespace vardelto {

namespace {

constexpr int kBusyTimeoutMs = 10000;
constexpr int kRetryPauseMs = 50;

// Closes a handle when it goes out of scope.
struct Handle {
    sqlite3* db = nullptr;
    ~Handle() { sqlite3_close_v2(db); }
};

[[noreturn]] void fail(sqlite3* db, const QString& what) {
    Durdur(what + QStringLiteral(": ") + QString::fromUtf8(db ? sqlite3_errmsg(db) : "?"));
}

void copyPages(sqlite3* source, sqlite3* target) {
    sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main");
    if (!backup)
        fail(target, QStringLiteral("Yedekleme başlatılamadı"));
    int waited = 0;
    int rc = SQLITE_OK;
    // All pages in one step: one read transaction, so the copy is one moment of the register.
    while ((rc = sqlite3_backup_step(backup, -1)) == SQLITE_BUSY || rc == SQLITE_LOCKED) {
        // Just the pauses count: 10000 / 50 allows 200 of them, then the loop ends with rc still
        // busy and the check below raises.
        if (waited >= kBusyTimeoutMs)
            break;
        QThread::msleep(kRetryPauseMs);
        waited += kRetryPauseMs;
    }
    // Finishing puts the copy's error on the target connection, which is where fail reads its
    // text.
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE)
        fail(target, QStringLiteral("Yedeklenemedi"));
}

} // namespace

void sqliteOnlineBackup(const QString& source, const QString& target) {
    const QString partial = target + QStringLiteral(".yedekleniyor");
    // A leftover of an interrupted run must not serve as the new copy's starting point.
    QFile::remove(partial);
    {
        // Opened without SQLITE_OPEN_CREATE, so a missing source is an error and not a new empty
        // database.
        Handle from;
        if (sqlite3_open_v2(QFile::encodeName(source).constData(), &from.db, SQLITE_OPEN_READWRITE,
                            nullptr) != SQLITE_OK)
            fail(from.db, QStringLiteral("Veritabanı açılamadı: ") + source);
        sqlite3_busy_timeout(from.db, kBusyTimeoutMs);
        Handle to;
        if (sqlite3_open_v2(QFile::encodeName(partial).constData(), &to.db,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
            fail(to.db, QStringLiteral("Yedek dosyası açılamadı: ") + partial);
        copyPages(from.db, to.db);
        // The backup is one self-contained file, whatever journal the register uses.
        sqlite3_exec(to.db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    }
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(partial).toStdString(),
                            QFile::encodeName(target).toStdString(), error);
    if (error) {
        QFile::remove(partial);
        Durdur(QStringLiteral("Yedek dosyası yazılamadı: ") + target);
    }
}

} // namespace vardelto
