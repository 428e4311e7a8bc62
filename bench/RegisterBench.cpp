// The register's two main paths on SQLite and, when VARDELTO_TEST_PG names a server, on
// PostgreSQL: saving 10,000 records through the save command, and listing one day out of a
// register of 1,000,000 rows. Baselines measured in the same run: saving the same rows with one
// bare prepared INSERT each, and listing the day with the index on TARIH dropped.
#include "core/AppContext.h"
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

constexpr int kSaves = 10000;
constexpr int kRegisterRows = 1000000;
constexpr int kDays = 1000;
constexpr int kListRepeats = 15;
const QDate kFirstDay(2015, 1, 1);

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A data folder whose register is the given connection text, with a fresh KIMLIK table.
struct BenchRegister {
    BenchRegister(const QString& connectionText, bool fresh) {
        app = std::make_unique<AppContext>(DataFolder(folder.path() + QLatin1Char('/')), dialogs,
                                           status);
        app->ini.WriteIniFile(QStringLiteral("Vardelto"), QStringLiteral("Kimlik Veritabani"),
                              QStringLiteral("Connection String"), connectionText);
        module = std::make_unique<RegisterModule>(*app);
        if (fresh)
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

// Seconds to save kSaves new records through the save command.
double saveThroughCommand(const QString& connectionText) {
    BenchRegister reg(connectionText, true);
    reg.app->settings.HataliOlanlariGoster = true;
    ShownRecord record;
    RecordKeeping keeping(*reg.app, *reg.module, record);
    QElapsedTimer timer;
    timer.start();
    for (int n = 0; n < kSaves; ++n) {
        record.EkraniBosalt();
        fillRecord(record.fields(), n);
        keeping.SBKaydetClick();
    }
    return timer.nsecsElapsed() / 1e9;
}

// Seconds to insert the same number of rows with one bare prepared statement each.
double saveBare(const QString& connectionText) {
    BenchRegister reg(connectionText, true);
    DatabaseConnection& db = reg.module->DB();
    const QString insert = db.dialect().insertStatement(
        {QStringLiteral("ADI"), QStringLiteral("SOYADI"), QStringLiteral("TARIH")});
    const QVariant today = db.dialect().dateTimeValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
    QElapsedTimer timer;
    timer.start();
    for (int n = 0; n < kSaves; ++n)
        db.exec(insert, {QStringLiteral("AYŞE %1").arg(n), QStringLiteral("O'NEIL"), today});
    return timer.nsecsElapsed() / 1e9;
}

// kRegisterRows rows spread evenly over kDays days, made by the database itself; about one row
// in 47 is deleted.
void fillLargeRegister(DatabaseConnection& db) {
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
    db.exec(rows.arg(kRegisterRows).arg(kDays));

    db.exec(sqlite ? QStringLiteral("ANALYZE") : QStringLiteral("ANALYZE KIMLIK"));
}

// Milliseconds (median) to list one day through the list command, and the rows listed.
double listOneDay(RecordKeeping& keeping, RegisterModule& module, int& rows) {
    keeping.list().dtp1 = kFirstDay.addDays(kDays / 2);
    keeping.list().dtp2 = keeping.list().dtp1;
    std::vector<double> times;
    for (int i = 0; i < kListRepeats; ++i) {
        QElapsedTimer timer;
        timer.start();
        keeping.KimlikCloseOpen();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    rows = module.TKIMLIK().rowCount();

    return median(times);
}

void benchEngine(const char* name, const QString& connectionText) {
    std::printf("\n%s\n", name);
    const double command = saveThroughCommand(connectionText);
    const double bare = saveBare(connectionText);
    std::printf("  save %d records: %.2f s (%.3f ms each); bare INSERTs %.2f s; ratio %.2f\n",
                kSaves, command, command * 1000 / kSaves, bare, command / bare);

    BenchRegister reg(connectionText, true);
    QElapsedTimer fill;
    fill.start();
    fillLargeRegister(reg.module->DB());
    std::printf("  made %d rows over %d days in %.1f s\n", kRegisterRows, kDays,
                fill.nsecsElapsed() / 1e9);
    ShownRecord record;
    RecordKeeping keeping(*reg.app, *reg.module, record);
    int rows = 0;
    const double indexed = listOneDay(keeping, *reg.module, rows);
    reg.module->DB().exec(QStringLiteral("DROP INDEX KIMLIK_TARIH"));
    int rowsWithout = 0;
    const double scanned = listOneDay(keeping, *reg.module, rowsWithout);
    std::printf("  list one day (%d rows): %.2f ms; without the TARIH index %.2f ms (%d rows); "
                "ratio %.3f\n",
                rows, indexed, scanned, rowsWithout, indexed / scanned);
    if (reg.module->DB().dialect().engine() != DatabaseEngine::SQLite)
        reg.module->DB().exec(QStringLiteral("DROP TABLE KIMLIK"));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir sqliteFolder;
    benchEngine("SQLite", QStringLiteral("Provider=SQLite;Data Source=") + sqliteFolder.path() +
                              QStringLiteral("/KIMLIK.db"));
    const QString server = qEnvironmentVariable("VARDELTO_TEST_PG");
    if (server.isEmpty()) {
        std::printf("\nPostgreSQL: skipped (VARDELTO_TEST_PG is not set)\n");
        return 0;
    }
    benchEngine("PostgreSQL", server);
    return 0;
}
