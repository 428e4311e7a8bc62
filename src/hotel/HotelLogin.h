#pragma once

#include <QString>

namespace vardelto {

class HotelConnection;

// The hotel-user login's check: the password of the user code in the hotel system's user table
// ([USER]: KODU, SIFRESI) equals the typed one exactly. The code is bound, never written into
// the statement. A code that is not found fails; a database error stops with its text.
bool hotelUserPasses(HotelConnection& hotel, const QString& code, const QString& password);

} // namespace vardelto
