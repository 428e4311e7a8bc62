/*
 * Writes the user's name into the register row with the given KIMLIKID, or leaves the database
 * alone when either is missing.
 */
#include "hotel/RegistrationCard.h"

#include "records/register/DatabaseConnection.h"

namespace vardelto {

void noteCardPrinter(DatabaseConnection& registerDb, int KIMLIKID, const QString& UserName) {
    if (UserName.isEmpty() || KIMLIKID == 0)
        return;
    registerDb.exec(QStringLiteral("UPDATE KIMLIK SET YAZDIRAN = ? WHERE KIMLIKID = ?"),
                    {UserName, KIMLIKID});
}

} // namespace vardelto
