/*
 * Adds one to AKTARILDI in a single UPDATE, so the database itself reads and raises the old value.
 */
#include "records/register/TransferCount.h"

#include "records/register/DatabaseConnection.h"

namespace vardelto {

void countTransfer(DatabaseConnection& db, int KIMLIKID) {
    if (KIMLIKID <= 0)
        return;
    db.exec(QStringLiteral("UPDATE KIMLIK SET AKTARILDI = COALESCE(AKTARILDI, 0) + 1 "
                           "WHERE KIMLIKID = ?"),
            {KIMLIKID});
}

} // namespace vardelto
