#pragma once

#include "records/register/ConnectionText.h"
#include "records/register/SqlDialect.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <optional>

namespace vardelto {

// One named Qt SQL connection, used only on the thread that made it (Qt's rule), opened from a
// connection text's parameters. Every statement takes its values as bound parameters.
class DatabaseConnection {
public:
    // purpose names the connection in Qt's list ("register", "copy-target", …).
    explicit DatabaseConnection(const QString& purpose);
    ~DatabaseConnection();
    DatabaseConnection(const DatabaseConnection&) = delete;
    DatabaseConnection& operator=(const DatabaseConnection&) = delete;

    // Connects with parameters; an open connection with another parameters is closed first, one
    // with the same parameters stays. Raises VardeltoError with the database's text when it cannot
    // connect.
    void open(const ConnectionSpec& parameters);
    // As open, but gives the error back instead of raising it.
    std::optional<QSqlError> tryOpen(const ConnectionSpec& parameters);
    void close();
    bool isOpen() const;

    const ConnectionSpec& parameters() const { return m_spec; }
    const SqlDialect& dialect() const { return dialectFor(m_spec.engine); }
    QSqlDatabase database() const;

    // Runs a statement; raises VardeltoError with the database's text when it fails. The query
    // is positioned before its first row.
    QSqlQuery exec(const QString& sql, const QVariantList& values = {});
    // Runs a statement; the database's text when it fails.
    std::optional<QString> tryExec(const QString& sql, const QVariantList& values = {});

    void transaction();
    void commit();
    void rollback();

private:
    QString m_name;
    ConnectionSpec m_spec;
    bool m_specSet = false;
};

// The text a person reads for a failed statement or connection.
QString errorText(const QSqlError& error);

// Tries a connection text: empty when it connects, else the reason.
std::optional<QString> testConnection(const QString& connectionText, const class DataFolder& home);

} // namespace vardelto
