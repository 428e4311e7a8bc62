/*
 * Fetches one day's guests with the statement a setting holds, and finds single guests in the
 * fetched rows. The records are copied out of the query, so the list outlives it, and the
 * positions the searches return are indexes into that list. Both searches run from the top and
 * stop at the first match.
 */
#include "hotel/ReservationList.h"

#include "core/AppContext.h"
#include "core/Errors.h"
#include "core/SettingReader.h"
#include "hotel/HotelConnection.h"
#include "hotel/HotelValues.h"

#include <QSqlQuery>

namespace vardelto {

const QList<ReservationColumn>& reservationColumns() {
    static const QList<ReservationColumn> columns = {
        {"SIRA", QStringLiteral("Sıra")},
        {"ODANO", QStringLiteral("Oda No")},
        {"AD", QStringLiteral("Adı")},
        {"SOYAD", QStringLiteral("Soyadı")},
        {"KNO", QStringLiteral("KNO")},
        {"DURUM", QStringLiteral("Durumu")},
        {"DOGUMTARIHI", QStringLiteral("Doğum Tarihi")},
        {"CITARIHI", QStringLiteral("Geliş")},
        {"COUTTARIHI", QStringLiteral("Ayrılış")},
        {"REZKISIID", QStringLiteral("REZKISIID")},
        {"MID", QStringLiteral("MID")},
    };
    return columns;
}

QList<QSqlRecord> listReservations(HotelConnection& hotel, const QDate& GelisD,
                                   ReservationState state) {
    const SettingId id =
        state == ReservationState::CheckedIn ? SettingId::CINSQL : SettingId::ResSQL;
    QString sql = hotel.dialect().query(id, readSettingText(hotel.app(), id));
    // The day goes in as a parameter: the old text put a quoted month.day.year literal there.
    const int uses = sql.count(QStringLiteral("@TARIH"));
    // Must follow the count, which needs the names still in place. A text with "@TARIH" twice
    // becomes one with two "?" and gets the day twice, since each mark takes a value of its own.
    sql.replace(QStringLiteral("@TARIH"), QStringLiteral("?"));
    QVariantList values;
    for (int i = 0; i < uses; ++i)
        values << GelisD;
    QSqlQuery query = hotel.db().exec(sql, values);
    QList<QSqlRecord> rows;
    while (query.next())
        rows << query.record();
    return rows;
}

int rowOfSurname(const QList<QSqlRecord>& rows, const QString& surname) {
    if (surname.isEmpty())
        return -1;
    // A row without a SOYAD value reads as an empty text and cannot match, as the surname is not
    // empty here.
    for (int i = 0; i < rows.size(); ++i) {
        if (rows[i]
                .value(QStringLiteral("SOYAD"))
                .toString()
                .startsWith(surname, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

// hotelInteger() turns NULL into 0, so a search for 0 also matches a row without a number.
int rowOfGuest(const QList<QSqlRecord>& rows, int REZKISIID) {
    for (int i = 0; i < rows.size(); ++i) {
        if (hotelInteger(rows[i].value(QStringLiteral("REZKISIID"))) == REZKISIID)
            return i;
    }
    return -1;
}

} // namespace vardelto
