#pragma once

#include <QSqlRecord>

namespace vardelto {

class HotelConnection;

// "CheckIn Yap" for the chosen reservation row (null or empty when the list is empty: nothing
// happens). Stops with a message when the room is missing, the status is not "R" or
// the program date is another day; else sets the reservation to "I", writes the log row and
// confirms when a row changed. True when the reservation was checked in.
bool SBCInClick(HotelConnection& hotel, const QSqlRecord* selected);

} // namespace vardelto
