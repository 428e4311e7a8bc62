#pragma once

#include "fields/FieldSet.h"
#include "hotel/HotelConnection.h"
#include "hotel/ReservationList.h"
#include "records/register/RegisterTestSupport.h"

#include <QDate>
#include <QSqlRecord>
#include <gtest/gtest.h>

#include <memory>

namespace vardelto::test {

// A hotel system's database of our fixture schema on the test server, beside a local register
// (SQLite) whose settings name the hotel database. The settings are loaded as at start.
class HotelDatabase {
public:
    HotelDatabase();
    ~HotelDatabase();

    AppContext& app() { return *reg.app; }
    RecordingDialogs& dialogs() { return reg.dialogs; }
    void setSetting(const QString& section, const QString& key, const QString& value);

    // A statement of the test itself on the hotel database.
    QSqlQuery exec(const QString& sql, const QVariantList& values = {});
    QVariant value(const QString& sql, const QVariantList& values = {});

    void addReservation(int KNO, const QString& ODANO, const QString& DURUM, const QDate& CITARIHI,
                        const QDate& COUTTARIHI);
    void addGuest(int REZKISIID, int KNO, int SIRA, const QVariant& MID, const QString& AD,
                  const QString& SOYAD);
    // The guest's row as the day's reservation list shows it (empty when it is not listed).
    QSqlRecord listedGuest(int REZKISIID, const QDate& day);

    TestRegister reg{Backend::SQLite};
    ScratchDatabase scratch;
    std::unique_ptr<HotelConnection> hotel;
};

// Hotel tests skip when the test command started no PostgreSQL server.
class HotelTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override { db.reset(); }
    std::unique_ptr<HotelDatabase> db;
};

// A passport reading on the screen, saved as a register row whose key is in EDIT_KIMLIKID.
void fillPassport(FieldSet& record, TestRegister& reg);

} // namespace vardelto::test
