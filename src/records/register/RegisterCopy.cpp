/*
 * Copies the KIMLIK rows of one database into another, across engines if need be. Aktar opens the
 * target first: a missing database is offered for creation and ends the run, otherwise the table
 * is created or completed before the source is opened. copyRows then matches the columns by name
 * and inserts row by row, with a savepoint around each row inside larger transactions. Errors
 * raised on the way are shown in Aktar and become an outcome. Switching the program to the copy is
 * a separate step that works through the register module.
 */
#include "records/register/RegisterCopy.h"

#include "core/AppContext.h"
#include "core/Errors.h"
#include "core/SettingKeys.h"
#include "records/register/DatabaseConnection.h"
#include "records/register/RegisterModule.h"
#include "records/register/RegisterSchema.h"
#include "records/register/RegisterValues.h"

#include <QSet>
#include <QSqlRecord>

namespace vardelto {

namespace {

constexpr int kRowsPerTransaction = 500;
const QDate kEarliestDate(1800, 1, 1);
const QString kRowSavepoint = QStringLiteral("kimlik_row");

// The target is missing: make it after asking. The outcome tells whether the window closes.
CopyOutcome createMissingDatabase(AppContext& app, const ConnectionSpec& target,
                                  const QString& name) {
    if (!app.dialogs.Confirm(QStringLiteral("Veritabanı bulunamadı. Oluşturulsun mu ?")))
        return CopyOutcome::CreationDeclined;
    // The name becomes part of the statement's text, since CREATE DATABASE takes no bound
    // parameter for it, so it is checked before any connection is made.
    if (!isSafeDatabaseName(name)) {
        app.dialogs.ShowMessage(QStringLiteral("Veritabanı adı kullanılamaz: ") + name);
        return CopyOutcome::TargetFailed;
    }
    try {
        const SqlDialect& dialect = dialectFor(target.engine);
        DatabaseConnection server(QStringLiteral("copy-server"));
        // The target itself does not exist yet, so the connection goes to the specification the
        // dialect gives for its server.
        server.open(dialect.serverSpec(target));
        server.exec(dialect.createDatabaseStatement(name));
        return CopyOutcome::DatabaseCreated;
    } catch (const VardeltoError& error) {
        app.dialogs.ShowMessage(error.text());
        return CopyOutcome::TargetFailed;
    }
}

// A source value as the target column takes it.
QVariant copiedValue(const RegisterColumn* column, const QVariant& raw, const SqlDialect& target) {
    // A null column means the target has the column but registerColumns() does not list it, as
    // with ALANKAYNAKLARI. There is no kind to convert by, so the value goes over as read.
    if (!column)
        return raw;
    const QVariant value = valueFromDatabase(*column, raw);
    if (column->kind == ColumnKind::DateTime) {
        const QDate date = value.toDateTime().date();
        // The limit itself is excluded: 1 January 1800 is stored as no date, 2 January 1800 is
        // kept. A value of 5 March 2024 14:30 arrives as 5 March 2024 00:00.
        const bool kept = value.isValid() && date.isValid() && date > kEarliestDate;
        return target.dateTimeValue(kept ? QDateTime(date, QTime(0, 0)) : QDateTime());
    }
    return valueToDatabase(*column, value, target);
}

void copyRows(AppContext& app, DatabaseConnection& source, DatabaseConnection& target,
              const CopyProgress& progress, CopyResult& result) {
    const QSet<QString> targetColumns =
        tableColumnNames(target, kKimlikTable).value_or(QSet<QString>());
    QSqlQuery count = source.exec(QStringLiteral("SELECT COUNT(*) FROM KIMLIK"));
    // This total is only for the progress display and the result. The loop below ends when the
    // query has no more rows.
    result.rows = count.next() ? count.value(0).toInt() : 0;

    QSqlQuery rows = source.exec(QStringLiteral("SELECT * FROM KIMLIK"));
    const QSqlRecord record = rows.record();
    QList<int> sourceIndexes;
    QList<const RegisterColumn*> columns;
    QStringList names;
    for (int i = 0; i < record.count(); ++i) {
        // toUpper() does not follow the system's language, so "i" becomes "I" even on a Turkish
        // system and the names still match.
        const QString name = record.fieldName(i).toUpper();
        if (!targetColumns.contains(name))
            continue;
        const int index = registerColumnIndex(name);
        // The three lists grow together, one entry per column found on both sides. Entry c gives
        // the source position, the conversion and the insert name, so skipping a column must skip
        // it in all three.
        sourceIndexes << i;
        columns << (index >= 0 ? &registerColumns()[index] : nullptr);
        names << name;
    }
    const SqlDialect& dialect = target.dialect();
    const QString insert = dialect.insertStatement(names);
    // Needed because the rows bring their own KIMLIKID into a column the database normally fills.
    // The matching statements after the last commit end this mode.
    for (const QString& statement : dialect.beforeExplicitKeys())
        target.exec(statement);
    target.transaction();
    int done = 0;
    while (rows.next()) {
        QVariantList values;
        for (qsizetype c = 0; c < sourceIndexes.size(); ++c) {
            const int i = sourceIndexes[c];
            values << copiedValue(columns[c], rows.isNull(i) ? QVariant() : rows.value(i), dialect);
        }
        // The savepoint limits a refused insert to its own row. Without it, undoing the row would
        // also undo the rows stored since the last commit.
        target.exec(dialect.savepoint(kRowSavepoint));
        if (target.tryExec(insert, values)) {
            target.exec(dialect.rollbackToSavepoint(kRowSavepoint));
        } else {
            ++result.copied;
            // A dialect without a release statement returns an empty text, and then there is
            // nothing to run.
            if (const QString release = dialect.releaseSavepoint(kRowSavepoint); !release.isEmpty())
                target.exec(release);
        }
        // Refused rows count here too. With 1200 rows the commits fall after 500 and 1000, and the
        // one after the loop stores the last 200.
        if (++done % kRowsPerTransaction == 0) {
            target.commit();
            target.transaction();
        }
        if (progress)
            progress(done, result.rows);
    }
    target.commit();
    for (const QString& statement : dialect.afterExplicitKeys())
        target.exec(statement);
    app.status.Bilgiver(QStringLiteral("Aktarılan kayıt: %1 / %2").arg(result.copied).arg(done));
}

} // namespace

CopyResult Aktar(AppContext& app, const QString& Kaynak, const QString& Hedef,
                 const CopyProgress& progress) {
    CopyResult result;
    // The result still holds its initial outcome, InvalidChoice, so returning it here keeps the
    // window open.
    if (Kaynak.trimmed().isEmpty() || Hedef.trimmed().isEmpty() || Kaynak == Hedef) {
        app.dialogs.ShowMessage(
            QStringLiteral("Lütfen kaynak ve hedef vertabanlarının doğruluğunu kontrol edin."));
        return result;
    }
    try {
        const ConnectionSpec targetSpec = parseConnectionText(Hedef, app.home);
        DatabaseConnection target(QStringLiteral("copy-target"));
        if (const auto error = target.tryOpen(targetSpec)) {
            if (const auto missing = dialectFor(targetSpec.engine).missingDatabase(*error)) {
                result.outcome = createMissingDatabase(app, targetSpec, *missing);
                return result;
            }
            Durdur(errorText(*error));
        }
        // Both steps must come before copyRows, which copies only the columns it finds in the
        // target.
        createKimlikTable(target);
        addMissingColumns(target, app.dialogs, kKimlikTable);

        DatabaseConnection source(QStringLiteral("copy-source"));
        source.open(parseConnectionText(Kaynak, app.home));
        copyRows(app, source, target, progress, result);
        result.outcome = CopyOutcome::Copied;
    } catch (const VardeltoError& error) {
        app.dialogs.ShowMessage(error.text());
        // Errors from the source end here as well, so this outcome does not tell which side
        // failed.
        result.outcome = CopyOutcome::TargetFailed;
    }
    return result;
}

void switchRegisterAfterCopy(RegisterModule& module, const QString& Hedef) {
    AppContext& app = module.app();
    if (!app.dialogs.Confirm(QStringLiteral("Çalışılan veritabanı ayarı aktarım yapılan "
                                            "veritabanı olacak şekilde değiştirilsin mi ?")))
        return;
    const SettingKey& key = settingKey(SettingId::ConnectionString);
    // The setting is written before reconnecting because connect() reads the connection text
    // again. Disconnecting first closes the list and forgets the old text.
    app.ini.WriteIniFile(kSettingsFile, key.sectionName(), key.keyName(), Hedef);
    module.disconnect();
    module.connect();
}

} // namespace vardelto
