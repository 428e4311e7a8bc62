#include "records/register/LegacyImport.h"

#include "core/AppContext.h"
#include "core/Errors.h"
#include "core/SettingReader.h"
#include "records/register/DatabaseConnection.h"
#include "records/register/JetReader.h"
#include "records/register/RegisterSchema.h"
#include "records/register/RegisterValues.h"

#include <QFile>
#include <QFileInfo>

#include <filesystem>

namespace vardelto {

namespace {

bool isEmptyRegister(DatabaseConnection& db) {
    QSqlQuery count = db.exec(QStringLiteral("SELECT COUNT(*) FROM KIMLIK"));
    return count.next() && count.value(0).toInt() == 0;
}

QString oldRegisterFile(AppContext& app, const ConnectionSpec& parameters) {
    QStringList candidates;
    if (!parameters.jetFile.isEmpty())
        candidates << parameters.jetFile;
    candidates << app.home.path(QStringLiteral("DB/KIMLIK.mdb"))
               << app.home.path(QStringLiteral("DB/MORVAKIMLIK.mdb"));
    for (const QString& candidate : candidates)
        if (QFileInfo::exists(candidate))
            return candidate;
    return {};
}

} // namespace

ImportResult importJetRegister(DatabaseConnection& db, Dialogs& dialogs, const QString& mdbFile) {
    const JetTable old = readJetTable(mdbFile, QStringLiteral("KIMLIK"));
    createKimlikTable(db);
    addMissingColumns(db, dialogs, kKimlikTable);

    ImportResult result;
    result.rows = int(old.rows.size());
    result.keptKeys = isEmptyRegister(db);
    QList<int> sourceIndexes;
    QList<const RegisterColumn*> columns;
    QStringList names;
    bool hadFaultCount = false;
    for (qsizetype i = 0; i < old.columns.size(); ++i) {
        const int index = registerColumnIndex(old.columns[i]);
        if (index < 0) {
            result.skippedColumns << old.columns[i];
            continue;
        }
        const RegisterColumn& column = registerColumns()[index];
        hadFaultCount = hadFaultCount || column.columnName() == QLatin1String("HATASAYI");
        if (column.kind == ColumnKind::AutoIncrement && !result.keptKeys)
            continue;
        sourceIndexes << int(i);
        columns << &column;
        names << column.columnName();
    }

    const SqlDialect& dialect = db.dialect();
    const QString insert = dialect.insertStatement(names);
    db.transaction();
    try {
        if (result.keptKeys)
            for (const QString& statement : dialect.beforeExplicitKeys())
                db.exec(statement);
        for (const QVariantList& row : old.rows) {
            QVariantList values;
            for (qsizetype c = 0; c < sourceIndexes.size(); ++c)
                values << valueToDatabase(
                    *columns[c], valueFromDatabase(*columns[c], row[sourceIndexes[c]]), dialect);
            db.exec(insert, values);
        }
        if (result.keptKeys)
            for (const QString& statement : dialect.afterExplicitKeys())
                db.exec(statement);
        if (!hadFaultCount)
            db.exec(QStringLiteral("UPDATE KIMLIK SET HATASAYI=0 WHERE HATASAYI IS NULL"));
        db.commit();
    } catch (const VardeltoError&) {
        db.rollback();
        throw;
    }
    return result;
}

bool importLegacyRegisterAtStart(AppContext& app) {
    try {
        const ConnectionSpec parameters =
            parseConnectionText(readSettingText(app, SettingId::ConnectionString), app.home);
        if (parameters.engine != DatabaseEngine::SQLite || QFileInfo::exists(parameters.file))
            return false;
        const QString old = oldRegisterFile(app, parameters);
        if (old.isEmpty())
            return false;
        app.status.Bilgiver(QStringLiteral("Eski kayıt defteri aktarılıyor : ") + old);
        ConnectionSpec partial = parameters;
        partial.file = parameters.file + QStringLiteral(".aktariliyor");
        QFile::remove(partial.file);
        ImportResult result;
        {
            DatabaseConnection db(QStringLiteral("legacy-import"));
            db.open(partial);
            result = importJetRegister(db, app.dialogs, old);
            // Everything into the main file, so the file alone is the register.
            db.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        }
        std::filesystem::rename(QFile::encodeName(partial.file).toStdString(),
                                QFile::encodeName(parameters.file).toStdString());
        app.status.Bilgiver(
            QStringLiteral("Eski kayıt defteri aktarıldı : %1 kayıt").arg(result.rows));
        return true;
    } catch (const std::exception& error) {
        const auto* own = dynamic_cast<const VardeltoError*>(&error);
        app.dialogs.ShowMessage(own ? own->text() : QString::fromLocal8Bit(error.what()));
        return false;
    }
}

} // namespace vardelto
