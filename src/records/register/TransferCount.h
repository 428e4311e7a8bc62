#pragma once

namespace vardelto {

class DatabaseConnection;

// A transfer of the register row KIMLIKID counted: "AKTARILDI" raised by one, an empty value
// counting as 0. A record that was never stored (KIMLIKID 0 or less) has no row to count on.
void countTransfer(DatabaseConnection& db, int KIMLIKID);

} // namespace vardelto
