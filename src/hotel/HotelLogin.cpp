#include "hotel/HotelLogin.h"

#include "hotel/HotelConnection.h"

#include <QSqlQuery>

namespace vardelto {

bool hotelUserPasses(HotelConnection& hotel, const QString& code, const QString& password) {
    // The old statement spliced the code in as a quoted literal; bound, O'Neil needs no care.
    QSqlQuery query = hotel.db().exec(QStringLiteral("SELECT SIFRESI FROM ") +
                                          hotel.dialect().quoted(QStringLiteral("USER")) +
                                          QStringLiteral(" WHERE KODU = ?"),
                                      {code});
    return query.next() && query.value(0).toString() == password;
}

} // namespace vardelto
