#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace vardelto {

class DataFolder;

// The database engines a connection text can name.
enum class DatabaseEngine { SQLite, PostgreSQL, SqlServer };

// What a connection text ("Provider=…;Data Source=…;…") says, in the terms the Qt drivers need.
struct ConnectionSpec {
    DatabaseEngine engine = DatabaseEngine::SQLite;
    QString file;     // SQLite: the database file, absolute
    QString jetFile;  // the old Jet file the text named, when it named one
    QString host;     // PostgreSQL
    int port = 0;     // PostgreSQL; 0: the driver's default
    QString database; // PostgreSQL and SQL Server
    QString user;
    QString password;
    QString odbcText; // SQL Server: the ODBC connection text for the FreeTDS driver
    // Set when the text named a Windows file this computer cannot reach and the default
    // register's file took its place: the message to show.
    QString notice;

    bool isServer() const { return engine != DatabaseEngine::SQLite; }
};

// The key=value pairs of a connection text in their order; keys keep their spelling, values lose
// their quotes ("…" or '…' with doubled quotes inside) and the blanks around them.
QList<QPair<QString, QString>> connectionPairs(const QString& text);

// The value of a key, compared without regard to case; empty when missing.
QString connectionValue(const QString& text, const QString& key);

// Reads a connection text. SQLite and PostgreSQL are reached directly; SQL Server texts of the
// old program (SQLOLEDB, SQLNCLI, MSOLEDBSQL) through ODBC with FreeTDS; a text naming the Jet
// engine means the local register, which is now the SQLite file of the same name (KIMLIK.mdb
// becomes KIMLIK.db) in the folder of the Jet file. Files are paths of this computer as
// LocalPath.h reads them: relative ones are in the data folder, a Windows file in the program's
// DB folder is in DB/ of the data folder, and any other Windows file gives the default register
// with a notice. An unknown provider raises VardeltoError.
ConnectionSpec parseConnectionText(const QString& text, const DataFolder& home);

// The connection text of these parameters, as the connection dialog writes it.
QString composeConnectionText(const ConnectionSpec& parameters);

// The ODBC text for FreeTDS from the pairs of an SQL Server text: "Data Source" may be
// "host", "host\instance", "host,port" or "tcp:host,port"; "(local)" and "." are this computer.
QString sqlServerOdbcText(const QString& oleDbText);

// The register's connection text when the settings name none.
QString defaultRegisterConnectionText(const DataFolder& home);
// Its file: DB/KIMLIK.db of the data folder, absolute. The only register file that is made
// when it is missing.
QString defaultRegisterFile(const DataFolder& home);

} // namespace vardelto
