/*
 * Builds the SQL text and bound values that open the register's list or read one row, from the
 * state of the list's controls. The list and the single row share one column list, so both deliver
 * their columns in the same order. The date commands only change the state; the new range takes
 * effect when a statement is next built from it.
 */
#include "records/register/ListQuery.h"

#include "records/register/RegisterColumns.h"
#include "records/register/SqlDialect.h"

#include <QStringList>

namespace vardelto {

QString registerColumnList() {
    static const QString list = [] {
        QStringList names;
        for (const RegisterColumn& column : kimlikTableColumns())
            names << column.columnName();
        return names.join(QStringLiteral(", "));
    }();
    return list;
}

ListStatement listStatement(const ListState& state, bool exitTracking, const QString& shownKimlikId,
                            const SqlDialect& dialect) {
    ListStatement statement;
    // A half-open range: a TARIH with a time of day still falls on its day.
    QString condition = QStringLiteral("TARIH >= ? AND TARIH < ?");
    // With both days set to 5 March the values are 5 March 00:00 and 6 March 00:00, so a row from
    // 23:59 is still in.
    statement.values << dialect.dateTimeValue(QDateTime(state.dtp1, QTime(0, 0)))
                     << dialect.dateTimeValue(QDateTime(state.dtp2.addDays(1), QTime(0, 0)));
    // COALESCE makes a row whose SILINDI is NULL count as not deleted; a bare comparison would
    // drop it.
    if (!state.bbSilinenler)
        condition +=
            QStringLiteral(" AND (COALESCE(SILINDI, %1) = %1)").arg(dialect.falseLiteral());
    if (state.bbSadeceAktarilacaklar)
        condition += QStringLiteral(" AND COALESCE(AKTARILDI, 0) = 0");
    if (state.bbSadeceEksikler)
        condition += QStringLiteral(" AND COALESCE(HATASAYI, 0) > 0");
    if (exitTracking && state.tabcikis == ExitTab::Iceridekiler)
        condition += QStringLiteral(" AND COUTTARIHI IS NULL");
    if (exitTracking && state.tabcikis == ExitTab::Ayrilanlar)
        condition += QStringLiteral(" AND COUTTARIHI IS NOT NULL");

    bool isNumber = false;
    const int shownId = shownKimlikId.trimmed().toInt(&isNumber);
    if (isNumber) {
        // The OR stands outside every restriction, so the shown row is listed even when it is
        // deleted or out of range. Its ? comes last, so its value must be added after the two
        // dates.
        condition = QStringLiteral("(") + condition + QStringLiteral(") OR (KIMLIKID = ?)");
        statement.values << shownId;
    }
    statement.sql = QStringLiteral("SELECT ") + registerColumnList() +
                    QStringLiteral(" FROM KIMLIK WHERE ") + condition +
                    QStringLiteral(" ORDER BY KIMLIKID");
    return statement;
}

ListStatement rowStatement(int kimlikId) {
    return {QStringLiteral("SELECT ") + registerColumnList() +
                QStringLiteral(" FROM KIMLIK WHERE KIMLIKID = ?"),
            {kimlikId}};
}

QList<FilterBarItem> filterBarItems(const ListState& state) {
    // While deleted rows are hidden this return wins, and the other toggles restrict the statement
    // without showing in the bar.
    if (!state.bbSilinenler)
        return {{QStringLiteral("SILINDI"), QStringLiteral("="), 0, QStringLiteral("Silinmemiş")}};
    if (state.bbSadeceAktarilacaklar)
        return {
            {QStringLiteral("AKTARILDI"), QStringLiteral("="), 0, QStringLiteral("Aktarılmamış")}};
    if (state.bbSadeceEksikler)
        return {{QStringLiteral("HATASAYI"), QStringLiteral(">="), 0, QStringLiteral("Hatalı")}};
    return {};
}

void BuGn1Click(ListState& state, QDate today) {
    state.dtp1 = today;
    state.dtp2 = today;
}

void BuHafta1Click(ListState& state, QDate today) {
    // Qt counts Monday as 1 and Sunday as 7: a Wednesday goes back 2 days, a Sunday 6.
    state.dtp1 = today.addDays(1 - today.dayOfWeek());
    state.dtp2 = today;
}

void BuAy1Click(ListState& state, QDate today) {
    state.dtp1 = QDate(today.year(), today.month(), 1);
    state.dtp2 = today;
}

void BuYl1Click(ListState& state, QDate today) {
    state.dtp1 = QDate(today.year(), 1, 1);
    state.dtp2 = today;
}

} // namespace vardelto
