// The register's two main paths on SQLite and, when VARDELTO_TEST_PG names a server, on
// PostgreSQL: saving 10,000 records through the save command, and listing one day out of a
// register of 1,000,000 rows. Baselines measured in the same run: saving the same rows with one
// bare prepared INSERT each, and listing the day with the index on TARIH dropped. Every register
// is made for the run: a SQLite file in a temporary folder, a database of its own on the server.
// --short: 200 saves and 20,000 rows over 100 days.
#include "BenchFigures.h"
#include "core/AppContext.h"
#include "core/Clock.h"
#include "fields/ShownRecord.h"
#include "records/register/ConnectionText.h"
#include "records/register/RecordKeeping.h"
#include "records/register/RegisterModule.h"
#include "records/register/RegisterSchema.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace vardelto;

namespace {

struct Scale {
    int saves = 10000;
    int registerRows = 1000000;
    int days = 1000;
    int listRepeats = 15;
};

constexpr Scale kShort{200, 20000, 100, 3};
const QDate kFirstDay(2015, 1, 1);

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A database of its own on the server a connection text names, dropped at the end.
class ServerDatabase {
public:
    explicit ServerDatabase(const QString& serverText)
        : m_server(parseConnectionText(serverText, DataFolder(QStringLiteral("/"))))
        , m_name(QStringLiteral("vardelto_bench_%1").arg(QCoreApplication::applicationPid())) {
        DatabaseConnection admin(QStringLiteral("bench-admin"));
        admin.open(m_server);
        admin.tryExec(QStringLiteral("DROP DATABASE IF EXISTS ") + m_name);
        admin.exec(QStringLiteral("CREATE DATABASE ") + m_name);
    }
    ~ServerDatabase() {
        DatabaseConnection admin(QStringLiteral("bench-admin"));
        if (!admin.tryOpen(m_server))
            admin.tryExec(QStringLiteral("DROP DATABASE IF EXISTS ") + m_name +
                          QStringLiteral(" WITH (FORCE)"));
    }
    ServerDatabase(const ServerDatabase&) = delete;
    ServerDatabase& operator=(const ServerDatabase&) = delete;

    QString connectionText() const {
        ConnectionSpec own = m_server;
        own.database = m_name;
        return composeConnectionText(own);
    }

private:
    ConnectionSpec m_server;
    QString m_name;
};

// A data folder whose register is new and empty: a SQLite file in the folder when no server's
// connection text is given, else the server's database with its KIMLIK table made afresh.
struct BenchRegister {
    explicit BenchRegister(const QString& serverText) {
        app = std::make_unique<AppContext>(DataFolder(folder.path() + QLatin1Char('/')), dialogs,
                                           status);
        const QString connectionText = serverText.isEmpty()
                                           ? QStringLiteral("Provider=SQLite;Data Source=") +
                                                 folder.filePath(QStringLiteral("KIMLIK.db"))
                                           : serverText;
        app->ini.WriteIniFile(QStringLiteral("Vardelto"), QStringLiteral("Kimlik Veritabani"),
                              QStringLiteral("Connection String"), connectionText);
        module = std::make_unique<RegisterModule>(*app);
        // A register that does not exist is only made when chosen, as the connection dialog does.
        module->connect(RegisterModule::MissingRegister::Create);
        module->DB().exec(QStringLiteral("DROP TABLE IF EXISTS KIMLIK"));
        createKimlikTable(module->DB());
        addMissingColumns(module->DB(), dialogs, kKimlikTable);
    }
    QTemporaryDir folder;
    NonInteractiveDialogs dialogs;
    NullStatusSink status;
    std::unique_ptr<AppContext> app;
    std::unique_ptr<RegisterModule> module;
};

void fillRecord(FieldSet& fields, int n) {
    fields.setText(u"EDIT_BELGETIPI", QStringLiteral("PASAPORT"));
    fields.setText(u"EDIT_ADI", QStringLiteral("AYŞE %1").arg(n));
    fields.setText(u"EDIT_SOYADI", QStringLiteral("O'NEIL"));
    fields.setText(u"EDIT_PASS_NO", QStringLiteral("L%1").arg(n, 8, 10, QLatin1Char('0')));
    fields.setText(u"EDIT_PASS_UYRUK", QStringLiteral("IRL"));
    fields.setText(u"EDIT_PASS_CINSIYET", QStringLiteral("F"));
    fields.setText(u"EDIT_DOGUMTARIHI", QStringLiteral("05.09.1981"));
    fields.setText(u"EDIT_PASS_EXPIRE", QStringLiteral("15.04.2030"));
    fields.setText(u"EDIT_ODANO", QString::number(100 + n % 300));
    fields.setText(u"EDIT_ADRES", QStringLiteral("Atatürk Cad. No:5 'B' Blok"));
    fields.setText(u"EDIT_CITARIHI", QStringLiteral("07.03.2015"));
    fields.setText(u"EDIT_COUTTARIHI", QStringLiteral("08.03.2015"));
    fields.setText(u"EDIT_ONYUZ", QStringLiteral("/arsiv/2015/3/7/PC1_KIMLIK%1.jpg").arg(n));
}

// Seconds to save scale.saves new records through the save command.
double saveThroughCommand(const QString& serverText, const Scale& scale) {
    BenchRegister reg(serverText);
    reg.app->settings.HataliOlanlariGoster = true;
    ShownRecord record;
    RecordKeeping keeping(*reg.app, *reg.module, record);
    QElapsedTimer timer;
    timer.start();
    for (int n = 0; n < scale.saves; ++n) {
        record.EkraniBosalt();
        fillRecord(record.fields(), n);
        keeping.SBKaydetClick();
    }
    return timer.nsecsElapsed() / 1e9;
}

// Seconds to insert the same number of rows with one bare prepared statement each.
double saveBare(const QString& serverText, const Scale& scale) {
    BenchRegister reg(serverText);
    DatabaseConnection& db = reg.module->DB();
    const QString insert = db.dialect().insertStatement(
        {QStringLiteral("ADI"), QStringLiteral("SOYADI"), QStringLiteral("TARIH")});
    const QVariant today = db.dialect().dateTimeValue(QDateTime(Clock::today(), QTime(0, 0)));
    QElapsedTimer timer;
    timer.start();
    for (int n = 0; n < scale.saves; ++n)
        db.exec(insert, {QStringLiteral("AYŞE %1").arg(n), QStringLiteral("O'NEIL"), today});
    return timer.nsecsElapsed() / 1e9;
}

// scale.registerRows rows spread evenly over scale.days days, made by the database itself; about
// one row in 47 is deleted.
void fillLargeRegister(DatabaseConnection& db, const Scale& scale) {
    const bool sqlite = db.dialect().engine() == DatabaseEngine::SQLite;
    const QString rows =
        sqlite ? QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                "WHERE i < %1) INSERT INTO KIMLIK (ADI, SOYADI, PASS_NO, TARIH, "
                                "SAAT, SILINDI, AKTARILDI, HATASAYI) SELECT 'AD ' || i, 'SOYAD ' "
                                "|| i, 'P' || i, datetime('2015-01-01', '+' || (i % %2) || ' "
                                "days'), '1899-12-30 10:30:00', i % 47 = 0, i % 2, i % 7 FROM n")
               : QStringLiteral("INSERT INTO KIMLIK (ADI, SOYADI, PASS_NO, TARIH, SAAT, SILINDI, "
                                "AKTARILDI, HATASAYI) SELECT 'AD ' || i, 'SOYAD ' || i, 'P' || i, "
                                "DATE '2015-01-01' + (i % %2), TIMESTAMP '1899-12-30 10:30:00', "
                                "i % 47 = 0, i % 2, i % 7 FROM generate_series(1, %1) AS i");
    db.exec(rows.arg(scale.registerRows).arg(scale.days));

    db.exec(sqlite ? QStringLiteral("ANALYZE") : QStringLiteral("ANALYZE KIMLIK"));
}

// Milliseconds (median) to list one day through the list command, and the rows listed.
double listOneDay(RecordKeeping& keeping, RegisterModule& module, const Scale& scale, int& rows) {
    keeping.list().dtp1 = kFirstDay.addDays(scale.days / 2);
    keeping.list().dtp2 = keeping.list().dtp1;
    std::vector<double> times;
    for (int i = 0; i < scale.listRepeats; ++i) {
        QElapsedTimer timer;
        timer.start();
        keeping.KimlikCloseOpen();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    rows = module.TKIMLIK().rowCount();

    return median(times);
}

void benchEngine(const char* name, const QString& serverText, const Scale& scale) {
    std::printf("\n%s\n", name);
    const double command = saveThroughCommand(serverText, scale);
    const double bare = saveBare(serverText, scale);
    std::printf("  save %d records: %.2f s (%.3f ms each); bare INSERTs %.2f s; ratio %.2f\n",
                scale.saves, command, command * 1000 / scale.saves, bare, command / bare);

    BenchRegister reg(serverText);
    QElapsedTimer fill;
    fill.start();
    fillLargeRegister(reg.module->DB(), scale);
    std::printf("  made %d rows over %d days in %.1f s\n", scale.registerRows, scale.days,
                fill.nsecsElapsed() / 1e9);
    ShownRecord record;
    RecordKeeping keeping(*reg.app, *reg.module, record);
    int rows = 0;
    const double indexed = listOneDay(keeping, *reg.module, scale, rows);
    reg.module->DB().exec(QStringLiteral("DROP INDEX KIMLIK_TARIH"));
    int rowsWithout = 0;
    const double scanned = listOneDay(keeping, *reg.module, scale, rowsWithout);
    std::printf("  list one day (%d rows): %.2f ms; without the TARIH index %.2f ms (%d rows); "
                "ratio %.3f\n",
                rows, indexed, scanned, rowsWithout, indexed / scanned);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    const Scale scale = bench::takeShortFlag(argc, argv) ? kShort : Scale{};
    QCoreApplication app(argc, argv);
    benchEngine("SQLite", QString(), scale);
    const QString server = qEnvironmentVariable("VARDELTO_TEST_PG");
    if (server.isEmpty())
        return bench::missingEnvironment("\nPostgreSQL (VARDELTO_TEST_PG is not set)");
    const ServerDatabase database(server);
    benchEngine("PostgreSQL", database.connectionText(), scale);
    return 0;
}
