/*
 * Builds the upgrade hooks from small functions that turn the engine's dialect into a list of
 * statements, which one shared runner executes in order. An empty result means that the upgrade is
 * done or had nothing to do; otherwise the result is the error text. A VardeltoError, such as one
 * from a failed connection, is turned into that text too.
 */
#include "records/register/RegisterUpgradeSteps.h"

#include "core/Errors.h"
#include "records/register/RegisterModule.h"

#include <QStringList>

namespace vardelto {

namespace {

using StatementsOf = std::function<QStringList(const SqlDialect&)>;

std::optional<QString> runUpgrade(RegisterModule& module, const StatementsOf& statementsOf) {
    try {
        // DB() connects when needed, so the created-table flag below is read only once there is a
        // connection.
        DatabaseConnection& db = module.DB();
        if (module.tableCreatedInThisRun())
            return std::nullopt;
        for (const QString& statement : statementsOf(db.dialect())) {
            // An empty statement is skipped and not sent, so a dialect can leave a step out.
            if (statement.isEmpty())
                continue;
            if (auto error = db.tryExec(statement))
                return error;
        }
        return std::nullopt;
    } catch (const VardeltoError& error) {
        return error.text();
    }
}

QStringList upgrade2Statements(const SqlDialect& dialect) {
    return {dialect.aktarildiAsIntegerStatement()};
}

QStringList upgrade3Statements(const SqlDialect& dialect) {
    const QString type = dialect.columnType(ColumnKind::Text, 250);
    QStringList statements;
    // The order is EKKART1IMG to EKKART5IMG, then EKKART1 to EKKART5, with one column per
    // statement.
    for (const char* suffix : {"IMG", ""})
        for (int card = 1; card <= 5; ++card)
            statements << QStringLiteral("ALTER TABLE KIMLIK ADD EKKART%1%2 %3")
                              .arg(card)
                              .arg(QString::fromLatin1(suffix), type);
    return statements;
}

QStringList upgrade4Statements(const SqlDialect& dialect) {
    // The column has to exist before the update can fill it, and the NULL test keeps numbers that
    // are already stored.
    return {QStringLiteral("ALTER TABLE KIMLIK ADD HATASAYI ") +
                dialect.columnType(ColumnKind::Integer, 0),
            QStringLiteral("UPDATE KIMLIK SET HATASAYI=0 WHERE HATASAYI IS NULL")};
}

} // namespace

RegisterUpgrades registerUpgrades(RegisterModule& module) {
    RegisterUpgrades upgrades;
    // Nothing runs here. The dialect is asked when a hook is called, so the statements suit the
    // engine connected at that moment.
    upgrades.upgrade2 = [&module] { return runUpgrade(module, upgrade2Statements); };
    upgrades.upgrade3 = [&module] { return runUpgrade(module, upgrade3Statements); };
    upgrades.upgrade4 = [&module] { return runUpgrade(module, upgrade4Statements); };
    return upgrades;
}

} // namespace vardelto
