/*
 * Fills the shown record from the hotel system with one configurable SELECT. The statement's named
 * parameters are first collected from its text, then bound from the record's fields, and the first
 * result row is written back by column name. The record is not written to until the query has run
 * and given a row, so a failure before that leaves it as it was.
 */
#include "hotel/StayLookup.h"

#include "core/AppContext.h"
#include "core/Errors.h"
#include "core/SettingReader.h"
#include "fields/FieldCatalogue.h"
#include "fields/FieldRulesWiring.h"
#include "fields/FieldSet.h"
#include "hotel/HotelConnection.h"
#include "hotel/HotelValues.h"
#include "records/register/ConnectionChoice.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

namespace vardelto {

namespace {

// The ":NAME" parameters of a statement in order of first use, outside quoted texts; "::"
// (a PostgreSQL cast) is no parameter.
QStringList parameterNames(const QString& sql) {
    QStringList names;
    // Holds the quote character that opened the current quoted text, null outside one. A doubled
    // quote as in 'O''Neil' closes and reopens at once, so the scan stays right.
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
            continue;
        }
        // Both colons of "::" are passed over: the first sees a colon after it, the second one
        // before it.
        if (c != u':' || (i > 0 && sql[i - 1] == u':') ||
            (i + 1 < sql.size() && sql[i + 1] == u':'))
            continue;
        qsizetype end = i + 1;
        while (end < sql.size() && (sql[end].isLetterOrNumber() || sql[end] == u'_'))
            ++end;
        const QString name = sql.mid(i + 1, end - i - 1);
        if (!name.isEmpty() && !names.contains(name, Qt::CaseInsensitive))
            names << name;
        // The loop's own ++i then goes on at the first character after the name.
        i = end - 1;
    }
    return names;
}

} // namespace

bool btnOtelBilgiClick(HotelConnection& hotel, FieldSet& record, ConnectionChooser& chooser) {
    AppContext& app = hotel.app();
    if (hotelConnectionText(app).trimmed().isEmpty())
        OtelVeriTabaniTanimla(app, chooser);
    const QString sql = hotel.dialect().query(SettingId::KonaklamaSql,
                                              readSettingText(app, SettingId::KonaklamaSql));
    DatabaseConnection& db = hotel.db();
    QSqlQuery query(db.database());
    // Set before prepare(), as Qt asks; a single next() is all that is needed here.
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        Durdur(errorText(query.lastError()));
    for (const QString& name : parameterNames(sql)) {
        if (findField(name) == nullptr) {
            app.dialogs.ShowMessage(name + QStringLiteral(" için değer atanamadı!"));
            // The statement still runs with its other parameters bound.
            continue;
        }
        query.bindValue(QLatin1Char(':') + name, record.text(name));
    }
    if (!query.exec())
        Durdur(errorText(query.lastError()));
    if (!query.next()) {
        app.dialogs.ShowMessage(QStringLiteral("Konaklama kaydı bulunamadı!"));
        return false;
    }
    const ShortDateFormat dates = fieldRuleSettings(app.settings).shortDate;
    const QSqlRecord row = query.record();
    // Columns that match no field are skipped. A NULL column is written as an empty text, so it
    // clears its field.
    for (int i = 0; i < row.count(); ++i) {
        // PostgreSQL gives the aliases in small letters; field names compare without case.
        if (const FieldInfo* field = findField(row.fieldName(i)))
            record.setText(field->name, hotelValueText(row.value(i), dates));
    }
    return true;
}

} // namespace vardelto
