/*
 * Takes the KIMLIK table of an old Access file into the current register, once per file content.
 * importLegacyRegisterAtStart finds the file and picks the target: a missing register is built
 * under a temporary name and renamed when complete, an existing one is filled in place.
 * importJetRegister then copies the rows in one transaction and notes the file's digest in a log
 * table of the same database. That digest is what later starts check to skip the file.
 */
#include "records/register/LegacyImport.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Errors.h"
#include "core/SettingReader.h"
#include "records/register/DatabaseConnection.h"
#include "records/register/JetReader.h"
#include "records/register/RegisterSchema.h"
#include "records/register/RegisterValues.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <optional>

namespace vardelto {

namespace {

// Lives in the register itself, so the note of an import is committed or rolled back together with
// its rows.
const QString kImportLog = QStringLiteral("AKTARILAN_DOSYALAR");

// Columns holding archive paths, written with "\" by the old program.
const QStringList kImageColumns = {QStringLiteral("ONYUZ"),      QStringLiteral("ARKAYUZ"),
                                   QStringLiteral("EKKART1IMG"), QStringLiteral("EKKART2IMG"),
                                   QStringLiteral("EKKART3IMG"), QStringLiteral("EKKART4IMG"),
                                   QStringLiteral("EKKART5IMG")};

// The creation moment of a row: set once when the row is made, never by a later save.
const char16_t* const kMomentColumns[] = {u"TARIH", u"SAAT", u"KAYITZAMANI"};

// Needs the KIMLIK table to exist. The answer decides whether the old record numbers can be kept.
bool isEmptyRegister(DatabaseConnection& db) {
    QSqlQuery count = db.exec(QStringLiteral("SELECT COUNT(*) FROM KIMLIK"));
    return count.next() && count.value(0).toInt() == 0;
}

// The file named in the connection text comes first, then the two usual names in the data folder.
// The first that exists is taken; an empty result means there is nothing to import.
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

// Depends on the content alone, so a moved or renamed copy is still recognised. SHA-256 in hex is
// 64 characters, the width of DOSYAOZETI.
QString fileDigest(const QString& file) {
    QFile input(file);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!input.open(QIODevice::ReadOnly) || !hash.addData(&input))
        Durdur(
            QStringLiteral("Access veritabanı okunamadı: %1 (%2)").arg(file, input.errorString()));
    return QString::fromLatin1(hash.result().toHex());
}

void createImportLog(DatabaseConnection& db) {
    if (!hasTable(db, kImportLog))
        db.exec(QStringLiteral("CREATE TABLE %1 (DOSYAOZETI VARCHAR(64) NOT NULL, DOSYA "
                               "VARCHAR(255), AKTARIMZAMANI VARCHAR(19), KAYITSAYISI INTEGER)")
                    .arg(db.dialect().table(kImportLog)));
}

// The table test matters for a register that has not had an import: the check at start runs before
// the log is created.
bool isImported(DatabaseConnection& db, const QString& digest) {
    if (!hasTable(db, kImportLog))
        return false;
    QSqlQuery found = db.exec(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DOSYAOZETI = ?")
                                  .arg(db.dialect().table(kImportLog)),
                              {digest});
    return found.next() && found.value(0).toInt() > 0;
}

// Where each register column of the import comes from: a column of the old file, or a value
// the old file cannot have.
struct ImportColumn {
    // Points into the registerColumns() list and is not owned.
    const RegisterColumn* column;
    int source = -1; // index in the old row; -1: fixed
    QVariant fixed;
};

// Whether the register already has this old row under its own number, made at the same moment:
// a register that took the file in before the import was noted.
bool alreadyThere(DatabaseConnection& db, const QVariantList& row, const QStringList& oldNames) {
    // Without an old number there is nothing to look up, so the row counts as new.
    const int key = int(oldNames.indexOf(QStringLiteral("KIMLIKID")));
    if (key < 0 || row[key].isNull())
        return false;
    QSqlQuery stored =
        db.exec(QStringLiteral("SELECT TARIH, SAAT, KAYITZAMANI FROM KIMLIK WHERE KIMLIKID = ?"),
                {row[key]});
    if (!stored.next())
        return false;
    // The SELECT above must name its columns in the order of kMomentColumns, as stored.value(i) is
    // matched by position. Both sides go through valueFromDatabase to compare as the same type. If
    // record 42 exists in both but SAAT differs, they are different records and the old one is
    // still imported.
    for (int i = 0; i < 3; ++i) {
        const QString name = QString::fromUtf16(kMomentColumns[i]);
        const RegisterColumn& column = registerColumns()[registerColumnIndex(name)];
        const int source = int(oldNames.indexOf(name));
        // A moment column the old file lacks counts as null, and so matches only a null in the
        // register.
        const QVariant old = source < 0 ? QVariant() : valueFromDatabase(column, row[source]);
        if (valueFromDatabase(column, stored.value(i)) != old)
            return false;
    }
    return true;
}

// Image paths get forward slashes, as in "A\1.jpg" to "A/1.jpg". Nulls are left out of that, since
// toString would turn them into empty text.
QVariant importedValue(const ImportColumn& c, const QVariantList& row) {
    if (c.source < 0)
        return c.fixed;
    QVariant value = valueFromDatabase(*c.column, row[c.source]);
    if (kImageColumns.contains(c.column->columnName()) && !value.isNull())
        value = value.toString().replace(QLatin1Char('\\'), QLatin1Char('/'));
    return value;
}

// Removes a partial register file and the journal files SQLite keeps beside it.
void removeWithJournals(const QString& file) {
    // The empty suffix stands for the file itself. Files that do not exist are passed over.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(file + QString::fromLatin1(suffix));
}

} // namespace

ImportResult importJetRegister(DatabaseConnection& db, Dialogs& dialogs, const QString& mdbFile) {
    // The whole table is read and checked before the transaction starts, so a damaged file raises
    // its error with the register untouched.
    const JetTable old = readJetTable(mdbFile, QStringLiteral("KIMLIK"));
    const QString digest = fileDigest(mdbFile);

    ImportResult result;
    result.rows = int(old.rows.size());
    db.transaction();
    try {
        createKimlikTable(db);
        addMissingColumns(db, dialogs, kKimlikTable);
        createImportLog(db);
        if (isImported(db, digest)) {
            // The commit keeps whatever table or columns were just made; no rows are added.
            result.alreadyImported = true;
            db.commit();
            return result;
        }
        // Asked after the table is made and before any insert. In an empty register the old
        // numbers cannot collide; otherwise the database gives new ones.
        result.keptKeys = isEmptyRegister(db);

        QList<ImportColumn> columns;
        bool hadFaultCount = false;
        for (qsizetype i = 0; i < old.columns.size(); ++i) {
            const int index = registerColumnIndex(old.columns[i]);
            // Columns the register does not know are reported in the result and do not stop the
            // import.
            if (index < 0) {
                result.skippedColumns << old.columns[i];
                continue;
            }
            const RegisterColumn& column = registerColumns()[index];
            hadFaultCount = hadFaultCount || column.columnName() == QLatin1String("HATASAYI");
            // Leaves the number column out of the insert so that the database assigns it.
            if (column.kind == ColumnKind::AutoIncrement && !result.keptKeys)
                continue;
            columns << ImportColumn{&column, int(i), {}};
        }
        // As the upgrade that brought the fault count gave it to the rows it found.
        if (!hadFaultCount)
            columns << ImportColumn{&registerColumns()[registerColumnIndex(u"HATASAYI")], -1, 0};
        // Names here and values below both follow the order of columns, which keeps each value
        // under its own column.
        QStringList names;
        for (const ImportColumn& c : columns)
            names << c.column->columnName();

        const SqlDialect& dialect = db.dialect();
        const QString insert = dialect.insertStatement(names);
        if (result.keptKeys)
            for (const QString& statement : dialect.beforeExplicitKeys())
                db.exec(statement);
        // The look-up of existing rows is needed only when the register already held records.
        // Skipped rows are not counted in added, so the logged count can be lower than
        // result.rows.
        for (const QVariantList& row : old.rows) {
            if (!result.keptKeys && alreadyThere(db, row, old.columns))
                continue;
            QVariantList values;
            for (const ImportColumn& c : columns)
                values << valueToDatabase(*c.column, importedValue(c, row), dialect);
            db.exec(insert, values);
            ++result.added;
        }
        // Pairs with beforeExplicitKeys and must wait until the last row with its own number is
        // in.
        if (result.keptKeys)
            for (const QString& statement : dialect.afterExplicitKeys())
                db.exec(statement);
        // Written before the commit, so a digest in the log means its rows are stored too. The
        // path is cut to the 255 characters of DOSYA.
        db.exec(QStringLiteral("INSERT INTO %1 (DOSYAOZETI, DOSYA, AKTARIMZAMANI, KAYITSAYISI) "
                               "VALUES (?, ?, ?, ?)")
                    .arg(dialect.table(kImportLog)),
                {digest, QFileInfo(mdbFile).absoluteFilePath().left(255),
                 Clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), result.added});
        db.commit();
    } catch (const VardeltoError&) {
        // Undoes the rows and the log entry together, so the same file can be tried again at the
        // next start.
        db.rollback();
        throw;
    }
    return result;
}

// Returns true only when a new register file was made from the old one. Failures derived from
// std::exception are shown in a dialog and give false, so the start goes on.
bool importLegacyRegisterAtStart(AppContext& app) {
    QString partialFile;
    try {
        const ConnectionSpec parameters =
            parseConnectionText(readSettingText(app, SettingId::ConnectionString), app.home);
        // Only a local SQLite register is filled at start; a server register is left alone.
        if (parameters.engine != DatabaseEngine::SQLite)
            return false;
        // Sits beside the register, so the final rename stays within one folder.
        partialFile = parameters.file + QStringLiteral(".aktariliyor");
        removeWithJournals(partialFile); // what a run that died half way left
        const QString old = oldRegisterFile(app, parameters);
        if (old.isEmpty())
            return false;
        const bool newRegister = !QFileInfo::exists(parameters.file);
        if (!newRegister) {
            // Made by a run whose import failed, or the old file has been taken in already.
            DatabaseConnection db(QStringLiteral("legacy-check"));
            db.open(parameters);
            // An old file changed since its import has another digest and is taken in again, but
            // rows matching by number and moment are skipped: with 97 of 100 matching, 3 are
            // added. The check connection closes with this block.
            if (isImported(db, fileDigest(old)))
                return false;
        }
        app.status.Bilgiver(QStringLiteral("Eski kayıt defteri aktarılıyor : ") + old);
        ConnectionSpec target = parameters;
        if (newRegister)
            target.file = partialFile;
        ImportResult result;
        {
            // The block closes this connection before the rename, as SQLite must not have the file
            // open while it changes its name.
            DatabaseConnection db(QStringLiteral("legacy-import"));
            db.open(target);
            result = importJetRegister(db, app.dialogs, old);
            // Everything into the main file, so the file alone is the register.
            db.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        }
        // The register gets its real name only once it is complete. A run that stops earlier
        // leaves just the temporary file, which the next start removes. A failed rename throws and
        // ends in the handler below.
        if (newRegister)
            std::filesystem::rename(QFile::encodeName(partialFile).toStdString(),
                                    QFile::encodeName(parameters.file).toStdString());
        app.status.Bilgiver(
            QStringLiteral("Eski kayıt defteri aktarıldı : %1 kayıt").arg(result.added));
        // False for an existing register even when rows were added, so DataModuleCreate does not
        // then call noteTableCreated.
        return newRegister;
    } catch (const std::exception& error) {
        // Still empty when the connection text itself could not be read; removing "-wal" and the
        // like for an empty path would make no sense.
        if (!partialFile.isEmpty())
            removeWithJournals(partialFile);
        // VardeltoError carries its text as a QString; other exceptions, such as one from the
        // rename, give bytes in the system's encoding.
        const auto* own = dynamic_cast<const VardeltoError*>(&error);
        app.dialogs.ShowMessage(own ? own->text() : QString::fromLocal8Bit(error.what()));
        return false;
    }
}

} // namespace vardelto
