#pragma once

#include <QDate>
#include <QList>
#include <QSqlRecord>
#include <QString>

namespace vardelto {

class HotelConnection;

// The two lists of the transfer dialog ("Durumu").
enum class ReservationState { Reservation, CheckedIn };

// The columns of the list, in the grid's order, with their captions.
struct ReservationColumn {
    const char* name;
    QString caption;
};
const QList<ReservationColumn>& reservationColumns();

// The day's reservation guests: "Otel Res SQL", or "Otel CheckIn SQL" for the checked-in ones,
// with every "@TARIH" bound to the day instead of written into the text. Rows in the query's
// order; a failing query stops with the database's text.
QList<QSqlRecord> listReservations(HotelConnection& hotel, const QDate& GelisD,
                                   ReservationState state);

// The first row whose SOYAD begins with the surname, ignoring case; -1 when none does or the
// surname is empty.
int rowOfSurname(const QList<QSqlRecord>& rows, const QString& surname);

// The row of a reservation guest; -1 when it is not listed.
int rowOfGuest(const QList<QSqlRecord>& rows, int REZKISIID);

} // namespace vardelto
