/*
 * Lists, shows and imports rows of the register. Each command hands a body to withRegister, which
 * builds the context and the module, runs the body and turns a VardeltoError into a message and
 * exit code 1. The list and show bodies first set the table's BeforeOpen to supply their
 * statement, then call KimlikTableAcDuzelt, and only then read rows; the import body works on the
 * database directly.
 */
#include "cli/RegisterCommands.h"

#include "app/DataModuleCreate.h"
#include "cli/ConsoleText.h"
#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Errors.h"
#include "fields/FieldCatalogue.h"
#include "fields/FieldEvidence.h"
#include "records/register/LegacyImport.h"
#include "records/register/RegisterModule.h"
#include "records/register/RegisterValues.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <functional>

namespace vardelto::cli {

namespace {

// A row's columns by name, then the evidence it was saved with as `vardelto-cli read --json`
// gives it: "sources" (field → "zone", "zone-failed", "page", "typed") and "faulty" (the fields
// that were faulty), both empty for a row saved before the register kept them.
QJsonObject rowToJson(const RegisterRow& row, const QString& evidence) {
    QJsonObject object;
    const auto columns = registerColumns();
    // Row values and registerColumns share one order, so the same index gives a value and its
    // column's name. A row must not be longer than the column list.
    for (qsizetype i = 0; i < row.size(); ++i)
        object.insert(columns[i].columnName(), valueAsJson(row[i]));
    const StoredEvidence stored = decodeEvidence(evidence);
    QJsonObject sources;
    // Walking the catalogue instead of the stored map leaves out stored names that the catalogue
    // does not have.
    for (const FieldInfo& field : fieldCatalogue()) {
        if (stored.sources.contains(field.name))
            sources.insert(field.name, QString(fieldSourceKey(stored.sources.value(field.name))));
    }
    // Added after the columns, so these two keys would replace a column of the same name.
    object.insert(QStringLiteral("sources"), sources);
    object.insert(QStringLiteral("faulty"), QJsonArray::fromStringList(stored.faulty));
    return object;
}

// Finds the column by name and formats its value for display. The name must be one of the
// register's columns, since the index is used unchecked.
QString cell(const RegisterRow& row, const char* column, const ShortDateFormat& format) {
    const int index = registerColumnIndex(QString::fromLatin1(column));
    return valueForDisplay(registerColumns()[index], row[index], format);
}

// One line per row for a person: number, day and time, name, document, room, deleted mark.
QString rowLine(const RegisterRow& row, const ShortDateFormat& format) {
    QStringList cells;
    for (const char* column :
         {"KIMLIKID", "TARIH", "SAAT", "ADI", "SOYADI", "BELGETIPI", "TCNO", "PASS_NO", "ODANO"})
        cells << cell(row, column, format);
    // The mark is an extra cell at the end: a row has nine tab-separated cells, a deleted one ten,
    // and the first nine keep their places.
    if (row[registerColumnIndex(u"SILINDI")].toBool())
        cells << QStringLiteral("(silindi)");
    return cells.join(QLatin1Char('\t'));
}

// Runs body with the register opened as the program opens it at start; errors end with 1.
int withRegister(const CliArguments& arguments,
                 const std::function<int(AppContext&, RegisterModule&)>& body) {
    // The context keeps references to both objects, so they must outlive it; declared outside the
    // try block, they do.
    NonInteractiveDialogs dialogs;
    StderrStatusSink status(true);
    try {
        AppContext app(DataFolder::locate(arguments.home), dialogs, status);
        // Declared after the context it is built on, so the module is destroyed first.
        RegisterModule module(app);
        DataModuleCreate(app, &module);
        return body(app, module);
    } catch (const VardeltoError& error) {
        print(stderr, error.text() + QLatin1Char('\n'));
        return 1;
    }
}

} // namespace

int runListCommand(const CliArguments& arguments) {
    return withRegister(arguments, [&arguments](AppContext&, RegisterModule& module) {
        ListState state; // today to today unless the arguments say otherwise
        // An invalid date means that none was given, and each end is replaced on its own: with
        // only from set to 3 March, the list runs from 3 March to today.
        if (arguments.from.isValid())
            state.dtp1 = arguments.from;
        if (arguments.to.isValid())
            state.dtp2 = arguments.to;
        state.bbSilinenler = arguments.deleted;
        RegisterTable& table = module.TKIMLIK();
        // The lambda refers to state, which ends with this body, so the table must not be opened
        // through it after the body returns.
        table.BeforeOpen = [&] { return listStatement(state, false, {}, module.DB().dialect()); };
        module.KimlikTableAcDuzelt();
        // JSON rows are gathered first so that the output is one document; text rows are printed
        // one by one. With no rows JSON gives an empty array and text gives nothing.
        if (arguments.json) {
            QJsonArray rows;
            for (int i = 0; i < table.rowCount(); ++i)
                rows.append(rowToJson(table.row(i), table.rowEvidence(i)));
            print(stdout, QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Indented)));
        } else {
            const ShortDateFormat format = systemShortDateFormat();
            for (int i = 0; i < table.rowCount(); ++i)
                print(stdout, rowLine(table.row(i), format) + QLatin1Char('\n'));
        }
        return 0;
    });
}

int runShowCommand(const CliArguments& arguments) {
    return withRegister(arguments, [&arguments](AppContext&, RegisterModule& module) {
        // The list must hold at least one entry. toInt gives 0 for a word that is no number, and
        // the lookup then goes on with 0.
        const int id = arguments.files.first().toInt();
        RegisterTable& table = module.TKIMLIK();
        // The number is captured by value, so this statement does not depend on the body's locals.
        table.BeforeOpen = [id] { return rowStatement(id); };
        module.KimlikTableAcDuzelt();
        // Durdur leaves the body here, so row(0) is read only from a table that has a row.
        if (table.isEmpty())
            Durdur(QStringLiteral("Kayıt bulunamadı: %1").arg(id));
        const RegisterRow& row = table.row(0);
        if (arguments.json) {
            print(stdout, QString::fromUtf8(QJsonDocument(rowToJson(row, table.rowEvidence(0)))
                                                .toJson(QJsonDocument::Indented)));
            return 0;
        }
        const ShortDateFormat format = systemShortDateFormat();
        const auto columns = registerColumns();
        // All columns are printed, one per line, not just the nine that rowLine picks.
        for (qsizetype i = 0; i < row.size(); ++i)
            print(stdout, columns[i].columnName() + QStringLiteral(": ") +
                              valueAsText(row[i], format) + QLatin1Char('\n'));
        return 0;
    });
}

int runImportMdbCommand(const CliArguments& arguments) {
    return withRegister(arguments, [&arguments](AppContext& app, RegisterModule& module) {
        const ImportResult result =
            importJetRegister(module.DB(), app.dialogs, arguments.files.first());
        // A file imported before is no failure: the command says that nothing was added and
        // returns 0, so a script can repeat the import.
        if (result.alreadyImported) {
            print(stdout, QStringLiteral("Bu dosya daha önce aktarılmış; kayıt eklenmedi.\n"));
            return 0;
        }
        QString report = QStringLiteral("%1 kayıt aktarıldı").arg(result.added);
        // With 12 rows added and keptKeys true the line reads "12 kayıt aktarıldı (kayıt
        // numaraları korundu)."; a second line follows only when columns were skipped.
        report += result.keptKeys ? QStringLiteral(" (kayıt numaraları korundu).\n")
                                  : QStringLiteral(" (yeni kayıt numaralarıyla).\n");
        if (!result.skippedColumns.isEmpty())
            report += QStringLiteral("Aktarılmayan sütunlar: ") +
                      result.skippedColumns.join(QStringLiteral(", ")) + QLatin1Char('\n');
        print(stdout, report);
        return 0;
    });
}

} // namespace vardelto::cli
