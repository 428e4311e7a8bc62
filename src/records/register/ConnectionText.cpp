/*
 * Translates between connection texts of the "key=value;key=value" kind and ConnectionSpec.
 * connectionPairs does the splitting, and every lookup goes through it by way of connectionValue
 * or firstValue. parseConnectionText first finds the kind of provider, then fills the fields of
 * that engine, mapping file names to this computer and building an ODBC text for SQL Server.
 * composeConnectionText goes the other way, and quotes values so that connectionPairs reads them
 * back unchanged.
 */
#include "records/register/ConnectionText.h"

#include "core/DataFolder.h"
#include "core/Errors.h"
#include "core/LocalPath.h"
#include "core/SettingKeys.h"

#include <QFileInfo>
#include <initializer_list>

namespace vardelto {

namespace {

// The first of the keys that the text holds.
QString firstValue(const QString& text, std::initializer_list<const char*> keys) {
    // A key that is present but empty counts as missing, so the next synonym gets its turn.
    for (const char* key : keys) {
        QString value = connectionValue(text, QString::fromLatin1(key));
        if (!value.isEmpty())
            return value;
    }
    return {};
}

// Jet is kept apart from SQLite although both open an SQLite file, because for Jet the name of
// that file has to be derived first.
enum class ProviderKind { Jet, SQLite, PostgreSQL, SqlServer, Unknown };

// ".Jet." is searched for in the whole text, the other names only at the start of the provider, so
// that version endings do not matter: "SQLOLEDB.1" matches "sqloledb".
ProviderKind providerKind(const QString& text) {
    const QString provider = connectionValue(text, QStringLiteral("Provider")).toLower();
    if (text.contains(QLatin1String(".Jet."), Qt::CaseInsensitive) ||
        provider.startsWith(QLatin1String("microsoft.ace.oledb")))
        return ProviderKind::Jet;
    if (provider.startsWith(QLatin1String("sqlite")))
        return ProviderKind::SQLite;
    for (const char* name : {"postgres", "pgsql", "psql", "pgnp"})
        if (provider.startsWith(QLatin1String(name)))
            return ProviderKind::PostgreSQL;
    for (const char* name : {"sqloledb", "sqlncli", "msoledbsql", "sql server"})
        if (provider.startsWith(QLatin1String(name)))
            return ProviderKind::SqlServer;
    // Without a provider only an SQL Server text names a catalogue.
    if (provider.isEmpty() && !connectionValue(text, QStringLiteral("Initial Catalog")).isEmpty())
        return ProviderKind::SqlServer;
    return ProviderKind::Unknown;
}

// The file a connection text names, as a path of this computer. A Windows path outside the
// program's folders cannot be reached from here: fallback is used and the notice says so.
QString fileOnThisComputer(const QString& named, const QString& fallback, const DataFolder& home,
                           QString& notice) {
    if (const std::optional<QString> path = localPath(named, home))
        return *path;
    const SettingKey& key = settingKey(SettingId::ConnectionString);
    notice = foreignPathMessage(QStringLiteral("[%1] %2").arg(key.sectionName(), key.keyName()),
                                named, fallback);
    return fallback;
}

// A Jet file's register: the SQLite file of the same base name beside it.
void fillFromJet(ConnectionSpec& parameters, const QString& dataSource, const DataFolder& home) {
    const QString oldDefault = home.path(QStringLiteral("DB/KIMLIK.mdb"));
    const QString jet = dataSource.isEmpty()
                            ? oldDefault
                            : fileOnThisComputer(dataSource, oldDefault, home, parameters.notice);
    // Only the last suffix is exchanged: "/srv/otel.2014.mdb" gives "/srv/otel.2014.db". jetFile
    // keeps the name of the old file beside it.
    const QFileInfo info(jet);
    parameters.jetFile = jet;
    parameters.file =
        info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".db");
}

// Quotes just the values that connectionPairs would otherwise cut or trim: those with a semicolon,
// a quote at the start or blanks at either end. Inner quotes are doubled, so a;b"c becomes
// "a;b""c". A quote further inside needs nothing by itself, since the reader looks for an opening
// quote only at the start of a value.
QString quotedValue(const QString& value) {
    if (!value.contains(QLatin1Char(';')) && !value.startsWith(QLatin1Char('"')) &&
        !value.startsWith(QLatin1Char('\'')) && value.trimmed() == value)
        return value;
    QString doubled = value;
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

// ODBC encloses special values in braces, not quotes, and doubles only the closing brace: p;w}1
// becomes {p;w}}1}.
QString odbcValue(const QString& value) {
    if (!value.contains(QLatin1Char(';')) && !value.contains(QLatin1Char('{')) &&
        !value.contains(QLatin1Char('}')) && value.trimmed() == value)
        return value;
    QString doubled = value;
    doubled.replace(QLatin1Char('}'), QStringLiteral("}}"));
    return QLatin1Char('{') + doubled + QLatin1Char('}');
}

} // namespace

// Pairs keep the order of the text, and repeated keys are all kept. A key ends at the first "=",
// so "Password=a=b" gives the value "a=b".
QList<QPair<QString, QString>> connectionPairs(const QString& text) {
    QList<QPair<QString, QString>> pairs;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const qsizetype equals = text.indexOf(QLatin1Char('='), i);
        const qsizetype semicolon = text.indexOf(QLatin1Char(';'), i);
        // The next semicolon comes before the next "=", so the part at i is empty or has no value,
        // as between the semicolons of "A=1;;B=2". Without this step the following key would
        // swallow it.
        if (equals < 0 || (semicolon >= 0 && semicolon < equals)) {
            // A part without "=" carries nothing.
            if (semicolon < 0)
                break;
            i = semicolon + 1;
            continue;
        }
        const QString key = text.mid(i, equals - i).trimmed();
        qsizetype j = equals + 1;
        while (j < n && text[j].isSpace())
            ++j;
        QString value;
        if (j < n && (text[j] == u'"' || text[j] == u'\'')) {
            const QChar quote = text[j++];
            while (j < n) {
                // Two quotes in a row stand for one inside the value, and a single one ends it. A
                // semicolon in here is ordinary text. When the closing quote is missing, the value
                // runs to the end of the text.
                if (text[j] == quote) {
                    if (j + 1 < n && text[j + 1] == quote) {
                        value += quote;
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                value += text[j++];
            }
            // Whatever stands between the closing quote and the next semicolon is dropped.
            const qsizetype end = text.indexOf(QLatin1Char(';'), j);
            i = end < 0 ? n : end + 1;
        } else {
            const qsizetype end = text.indexOf(QLatin1Char(';'), j);
            value = text.mid(j, (end < 0 ? n : end) - j).trimmed();
            i = end < 0 ? n : end + 1;
        }
        if (!key.isEmpty())
            pairs.append({key, value});
    }
    return pairs;
}

// The first pair with the key wins, compared without regard to case. An absent key and an empty
// value both give an empty string, so callers cannot tell them apart.
QString connectionValue(const QString& text, const QString& key) {
    for (const auto& [name, value] : connectionPairs(text))
        if (name.compare(key, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

// Rebuilds an OLE DB text as a FreeTDS one. The server is taken apart in a fixed order:
// "tcp:.\SQLEXPRESS,1433" loses "tcp:", then gives up port 1433 at the comma, and the remaining
// host "." becomes "localhost", leaving "localhost\SQLEXPRESS".
QString sqlServerOdbcText(const QString& oleDbText) {
    QString server = firstValue(oleDbText, {"Data Source", "Server", "Address", "Addr"});
    QString port;
    if (server.startsWith(QLatin1String("tcp:"), Qt::CaseInsensitive))
        server = server.mid(4);
    if (const qsizetype comma = server.indexOf(QLatin1Char(',')); comma >= 0) {
        port = server.mid(comma + 1).trimmed();
        server = server.left(comma).trimmed();
    }
    const QString host = server.section(QLatin1Char('\\'), 0, 0);
    // Only the part before the backslash is compared and replaced, so an instance name survives.
    // An empty host has size 0, and the replacement is then a plain insertion at the front.
    if (host.isEmpty() || host == QLatin1String(".") ||
        host.compare(QLatin1String("(local)"), Qt::CaseInsensitive) == 0)
        server.replace(0, host.size(), QStringLiteral("localhost"));

    QStringList parts{QStringLiteral("DRIVER={FreeTDS}"),
                      QStringLiteral("SERVER=") + odbcValue(server)};
    if (!port.isEmpty())
        parts << QStringLiteral("PORT=") + odbcValue(port);
    const QString database = firstValue(oleDbText, {"Initial Catalog", "Database"});
    if (!database.isEmpty())
        parts << QStringLiteral("DATABASE=") + odbcValue(database);
    // With one of the three accepted spellings no user or password is passed on. Any other value,
    // or none, means a login by name, and UID and PWD are then written even when empty.
    const QString integrated = firstValue(oleDbText, {"Integrated Security", "Trusted_Connection"});
    if (integrated.compare(QLatin1String("SSPI"), Qt::CaseInsensitive) == 0 ||
        integrated.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
        integrated.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0) {
        parts << QStringLiteral("Trusted_Connection=Yes");
    } else {
        parts << QStringLiteral("UID=") +
                     odbcValue(firstValue(oleDbText, {"User ID", "UID", "User"}));
        parts << QStringLiteral("PWD=") + odbcValue(firstValue(oleDbText, {"Password", "PWD"}));
    }
    // Nvarchar columns and Turkish letters need a TDS 7 protocol and UTF-8 on our side.
    parts << QStringLiteral("TDS_Version=7.4") << QStringLiteral("ClientCharset=UTF-8");
    return parts.join(QLatin1Char(';'));
}

// Stops through Durdur for an unknown provider and for an SQLite text that names no file. A file
// that cannot be reached from here is no error: the default takes its place and notice tells of
// it.
ConnectionSpec parseConnectionText(const QString& text, const DataFolder& home) {
    ConnectionSpec parameters;
    switch (providerKind(text)) {
    case ProviderKind::Jet:
        parameters.engine = DatabaseEngine::SQLite;
        fillFromJet(parameters, connectionValue(text, QStringLiteral("Data Source")), home);
        break;
    case ProviderKind::SQLite:
        parameters.engine = DatabaseEngine::SQLite;
        parameters.file = firstValue(text, {"Data Source", "Database"});
        if (parameters.file.isEmpty())
            Durdur(QStringLiteral("Bağlantı metninde veritabanı dosyası yok: ") + text);
        parameters.file =
            fileOnThisComputer(parameters.file, defaultRegisterFile(home), home, parameters.notice);
        break;
    case ProviderKind::PostgreSQL:
        parameters.engine = DatabaseEngine::PostgreSQL;
        parameters.host = firstValue(text, {"Host", "Server", "Data Source"});
        // A missing or unreadable port becomes 0, which composeConnectionText takes as "not given"
        // and leaves out.
        parameters.port = connectionValue(text, QStringLiteral("Port")).toInt();
        parameters.database = firstValue(text, {"Database", "Initial Catalog"});
        parameters.user = firstValue(text, {"User ID", "UID", "User", "User Name", "Username"});
        parameters.password = firstValue(text, {"Password", "PWD"});
        break;
    case ProviderKind::SqlServer:
        parameters.engine = DatabaseEngine::SqlServer;
        parameters.host = firstValue(text, {"Data Source", "Server"});
        // SQL Server texts carry the port behind a comma in the server name: "desk,1433" gives
        // host "desk" and port 1433. odbcText below is worked out from the whole text, not from
        // these fields.
        if (const qsizetype comma = parameters.host.indexOf(QLatin1Char(',')); comma >= 0) {
            parameters.port = parameters.host.mid(comma + 1).toInt();
            parameters.host = parameters.host.left(comma);
        }
        parameters.database = firstValue(text, {"Initial Catalog", "Database"});
        parameters.user = firstValue(text, {"User ID", "UID", "User"});
        parameters.password = firstValue(text, {"Password", "PWD"});
        parameters.odbcText = sqlServerOdbcText(text);
        break;
    case ProviderKind::Unknown:
        Durdur(QStringLiteral("Bu veritabanı sağlayıcısı desteklenmiyor: ") + text);
    }
    return parameters;
}

// Writes the keys that parseConnectionText looks up first for each engine. A spec that came from a
// Jet text is written as SQLite with the derived file, so jetFile is lost, as is notice; odbcText
// is built anew at the next parse.
QString composeConnectionText(const ConnectionSpec& parameters) {
    QStringList parts;
    auto add = [&parts](const char* key, const QString& value) {
        parts << QString::fromLatin1(key) + QLatin1Char('=') + quotedValue(value);
    };
    switch (parameters.engine) {
    case DatabaseEngine::SQLite:
        add("Provider", QStringLiteral("SQLite"));
        add("Data Source", parameters.file);
        break;
    case DatabaseEngine::PostgreSQL:
        add("Provider", QStringLiteral("PostgreSQL"));
        add("Host", parameters.host);
        if (parameters.port > 0)
            add("Port", QString::number(parameters.port));
        add("Database", parameters.database);
        add("User ID", parameters.user);
        add("Password", parameters.password);
        break;
    case DatabaseEngine::SqlServer:
        add("Provider", QStringLiteral("SQLOLEDB.1"));
        // The port goes back behind the comma, where parsing expects it.
        add("Data Source", parameters.port > 0 ? parameters.host + QLatin1Char(',') +
                                                     QString::number(parameters.port)
                                               : parameters.host);
        add("Initial Catalog", parameters.database);
        add("User ID", parameters.user);
        add("Password", parameters.password);
        add("Persist Security Info", QStringLiteral("True"));
        break;
    }
    return parts.join(QLatin1Char(';'));
}

QString defaultRegisterConnectionText(const DataFolder& home) {
    return settingKey(SettingId::ConnectionString).defaultFor(home);
}

// Empty when the default text names no file that has a path on this computer.
QString defaultRegisterFile(const DataFolder& home) {
    return localPath(
               connectionValue(defaultRegisterConnectionText(home), QStringLiteral("Data Source")),
               home)
        .value_or(QString());
}

} // namespace vardelto
