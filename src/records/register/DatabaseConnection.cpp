/*
 * Wraps one named Qt SQL connection, from opening it by a ConnectionSpec to running statements and
 * turning engine errors into Turkish text. The object keeps only the name and the last spec; the
 * QSqlDatabase itself lives in Qt's list and is fetched by name when needed. tryOpen does the
 * connecting, and open and testConnection build on it. exec does the same for statements, with
 * tryExec as its form that returns the error text. A connection must be opened before statements
 * or transactions are run on it.
 */
#include "records/register/DatabaseConnection.h"

#include "core/DataFolder.h"
#include "core/Errors.h"
#include "core/PrivateFiles.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFileInfo>

namespace vardelto {

namespace {

// The counter keeps two connections of one purpose apart, since Qt replaces a connection whose
// name is added again: the first two "test" ones could be vardelto-test-1 and vardelto-test-2. It
// is atomic because connections may be made on different threads.
QString uniqueConnectionName(const QString& purpose) {
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("vardelto-%1-%2").arg(purpose).arg(++counter);
}

// Compares only what configure hands to the driver, plus the engine. jetFile and notice are left
// out, so a difference in them alone does not cause a reconnect.
bool sameSpec(const ConnectionSpec& a, const ConnectionSpec& b) {
    return a.engine == b.engine && a.file == b.file && a.host == b.host && a.port == b.port &&
           a.database == b.database && a.user == b.user && a.password == b.password &&
           a.odbcText == b.odbcText;
}

// Must run before the connection is opened, because Qt applies these settings only at opening. The
// timeout for SQLite is in milliseconds, so a locked file is retried for up to 10 seconds.
void configure(QSqlDatabase& db, const ConnectionSpec& parameters) {
    switch (parameters.engine) {
    case DatabaseEngine::SQLite:
        db.setDatabaseName(parameters.file);
        // Another program (or the backup) may hold the file for a moment.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
        break;
    case DatabaseEngine::PostgreSQL:
        db.setHostName(parameters.host);
        if (parameters.port > 0)
            db.setPort(parameters.port);
        db.setDatabaseName(parameters.database);
        db.setUserName(parameters.user);
        db.setPassword(parameters.password);
        // Notices ("already exists, skipping") are no news for a person at the desk.
        db.setConnectOptions(
            QStringLiteral("connect_timeout=10;options='-c client_min_messages=warning'"));
        break;
    case DatabaseEngine::SqlServer:
        db.setDatabaseName(parameters.odbcText);
        break;
    }
}

} // namespace

// What the database engines say, in Turkish, with what the person can do; the engine's own
// text follows as the detail.
struct KnownError {
    // Looked for anywhere in the engine's message, without regard to case.
    const char* engineText;
    const char* turkish;
};

constexpr KnownError kKnownErrors[] = {
    {"database is locked", "Kayıt veritabanını başka bir bağlantı kullanıyor (kilitli); biraz "
                           "sonra yeniden deneyin."},
    {"file is not a database", "Veritabanı dosyası bozuk ya da bir SQLite veritabanı değil; "
                               "yedekten geri yükleyin."},
    {"database disk image is malformed", "Veritabanı dosyası bozuk; yedekten geri yükleyin."},
    {"database or disk is full", "Disk dolu; kayıt yazılamadı."},
    {"readonly database", "Kayıt veritabanı salt okunur; dosyanın izinlerini denetleyin."},
    {"unable to open database file", "Veritabanı dosyası açılamadı; klasörün ve dosyanın "
                                     "izinlerini denetleyin."},
};

// Prefers the database's own text and falls back to the driver's when that is blank. "database is
// locked" thus becomes the Turkish advice followed by " (database is locked)"; a text that matches
// nothing is returned as it is.
QString errorText(const QSqlError& error) {
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.driverText().trimmed();
    for (const KnownError& known : kKnownErrors) {
        if (text.contains(QLatin1String(known.engineText), Qt::CaseInsensitive))
            return QString::fromUtf8(known.turkish) + QStringLiteral(" (") + text +
                   QLatin1Char(')');
    }
    // Comes after the table, so a connection error with a known cause, such as "unable to open
    // database file", gets its specific advice rather than this general one about the server.
    if (error.type() == QSqlError::ConnectionError)
        return QStringLiteral("Veritabanına bağlanılamadı; sunucunun çalıştığını ve bağlantı "
                              "ayarını denetleyin. (") +
               text + QLatin1Char(')');
    return text;
}

DatabaseConnection::DatabaseConnection(const QString& purpose)
    : m_name(uniqueConnectionName(purpose)) {}

// The inner block ends the life of the QSqlDatabase copy before removeDatabase, which Qt requires:
// a connection still referenced there is reported as in use. Queries returned by exec should be
// gone by then too.
DatabaseConnection::~DatabaseConnection() {
    if (QSqlDatabase::contains(m_name)) {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
}

QSqlDatabase DatabaseConnection::database() const {
    // false keeps Qt from opening a closed connection on its own; opening is left to tryOpen.
    return QSqlDatabase::database(m_name, false);
}

bool DatabaseConnection::isOpen() const {
    return QSqlDatabase::contains(m_name) && database().isOpen();
}

std::optional<QSqlError> DatabaseConnection::tryOpen(const ConnectionSpec& parameters) {
    if (isOpen() && m_specSet && sameSpec(parameters, m_spec))
        return std::nullopt;
    close();
    // The old entry is dropped, not reused, because the new spec may need another driver.
    if (QSqlDatabase::contains(m_name))
        QSqlDatabase::removeDatabase(m_name);
    // Stored before connecting, so parameters() and dialect() describe the attempted target even
    // after a failure. A failed attempt is still retried with the same spec, as the reuse test
    // above also asks for an open connection.
    m_spec = parameters;
    m_specSet = true;
    const SqlDialect& dialect = dialectFor(parameters.engine);
    if (!QSqlDatabase::isDriverAvailable(dialect.qtDriver()))
        return QSqlError(QStringLiteral("Veritabanı sürücüsü yok: ") + dialect.qtDriver(), {},
                         QSqlError::ConnectionError);
    QSqlDatabase db = QSqlDatabase::addDatabase(dialect.qtDriver(), m_name);
    if (parameters.engine == DatabaseEngine::SQLite) {
        // A new register is made owner-only; SQLite gives its journal files the same mode.
        makePrivateFolder(QFileInfo(parameters.file).absolutePath());
        createPrivateFile(parameters.file);
    }
    configure(db, parameters);
    if (!db.open())
        return db.lastError();
    if (parameters.engine == DatabaseEngine::SQLite) {
        // Readers (the list, the backup) then never wait for the one writer.
        QSqlQuery pragma(db);
        // WAL mode stays recorded in the database file and keeps "-wal" and "-shm" files beside it
        // while in use, which code that moves or deletes a register must take into account.
        pragma.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    }
    return std::nullopt;
}

void DatabaseConnection::open(const ConnectionSpec& parameters) {
    if (const auto error = tryOpen(parameters))
        Durdur(errorText(*error));
}

// Leaves the name in Qt's list and the spec in place; tryOpen or the destructor removes the entry.
void DatabaseConnection::close() {
    if (QSqlDatabase::contains(m_name))
        database().close();
}

QSqlQuery DatabaseConnection::exec(const QString& sql, const QVariantList& values) {
    QSqlQuery query(database());
    // Rows can then only be stepped through forwards with next(), which spares Qt from caching
    // them.
    query.setForwardOnly(true);
    bool ok = false;
    if (values.isEmpty()) {
        ok = query.exec(sql);
    } else {
        ok = query.prepare(sql);
        if (ok) {
            // Values bind by position, so their order must be that of the "?" marks. After a
            // failed prepare this is skipped, and lastError still tells why.
            for (const QVariant& value : values)
                query.addBindValue(value);
            ok = query.exec();
        }
    }
    if (!ok)
        Durdur(errorText(query.lastError()));
    return query;
}

// Any rows are discarded, so this suits statements run for their effect. Only VardeltoError is
// turned into text; other exceptions pass through.
std::optional<QString> DatabaseConnection::tryExec(const QString& sql, const QVariantList& values) {
    try {
        exec(sql, values);
        return std::nullopt;
    } catch (const VardeltoError& error) {
        return error.text();
    }
}

void DatabaseConnection::transaction() {
    QSqlDatabase db = database();
    if (!db.transaction())
        Durdur(errorText(db.lastError()));
}

void DatabaseConnection::commit() {
    QSqlDatabase db = database();
    if (!db.commit())
        Durdur(errorText(db.lastError()));
}

void DatabaseConnection::rollback() {
    // A failure here is not raised, so a caller rolling back in a catch block can still rethrow
    // the error that brought it there.
    database().rollback();
}

// Uses a connection of its own that is closed on return, so an open register connection is
// untouched. An unreadable text and a failed connection both come back as a reason.
std::optional<QString> testConnection(const QString& connectionText, const DataFolder& home) {
    try {
        const ConnectionSpec parameters = parseConnectionText(connectionText, home);
        DatabaseConnection probe(QStringLiteral("test"));
        if (const auto error = probe.tryOpen(parameters))
            return errorText(*error);
        return std::nullopt;
    } catch (const VardeltoError& error) {
        return error.text();
    }
}

} // namespace vardelto
