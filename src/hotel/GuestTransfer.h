#pragma once

#include <QSqlRecord>

namespace vardelto {

class DatabaseConnection;
class FieldSet;
class HotelConnection;
class HotelDialect;

// What the list does after a transfer: stay where it was (the stored-procedure mode) or move
// to the transferred guest.
struct TransferOutcome {
    bool procedure = false;
    int REZKISIID = 0;
    int cardNumber = 0; // the guest card's MID
    bool newCard = false;
};

// "Aktar" of the transfer dialog: writes the shown record into the guest card of the chosen
// reservation guest, links the guest to it, and counts the transfer on the register's row.
class GuestTransfer {
public:
    // registerDb is the register's connection, where the shown record's row is counted as
    // transferred; null leaves the count alone.
    GuestTransfer(HotelConnection& hotel, const FieldSet& record, DatabaseConnection* registerDb);

    // SBAktarClick. selected is the grid's row (null when none is); overwrite is the item "Tüm
    // Bilgileri Üzerine Yazarak Aktar". Stops with the person's answer or the database's text;
    // what the hotel database already took stays there.
    TransferOutcome SBAktarClick(const QSqlRecord* selected, bool overwrite);

private:
    TransferOutcome runProcedure(const QSqlRecord& row);
    void checkColumnWidth();
    void postCard(const QSqlRecord& before, const QSqlRecord& after, bool edited, int MID);
    void writeCardLog(const QSqlRecord& before, const QSqlRecord& after, bool edited);
    void linkReservationGuest(int REZKISIID, int MID);
    void renameReservation(const QVariant& KNO);
    void countTransfer();

    HotelConnection& m_hotel;
    const FieldSet& m_record;
    DatabaseConnection* m_registerDb;
};

// Reserves the next guest card number from SAYACLAR in one statement no other client can
// interleave with; the counter stays moved on whatever happens to the transfer afterwards.
int reserveCardNumber(DatabaseConnection& db, const HotelDialect& dialect);

} // namespace vardelto
