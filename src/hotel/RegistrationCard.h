#pragma once

#include <QString>

namespace vardelto {

class DatabaseConnection;

// "Yazdır" of the transfer dialog, before the card is printed: the register's row of the shown
// record names the user who printed it (YAZDIRAN). Nothing happens without a user or a row.
void noteCardPrinter(DatabaseConnection& registerDb, int KIMLIKID, const QString& UserName);

} // namespace vardelto
