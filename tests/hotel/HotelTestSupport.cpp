/*
 * Builds the hotel database the hotel tests run against and gives them short helpers to fill and
 * query it. Construction goes from the local register to its settings, then to the hotel link that
 * reads those settings, and ends by loading the schema through that link. Later statements of a
 * test use the same link, so rows inserted by the helpers are seen by the listing code at once.
 * The test fixture makes a new database for each test and skips when no server is configured.
 */
#include "hotel/HotelTestSupport.h"

#include "app/DataModuleCreate.h"
#include "core/SettingKeys.h"
#include "support/Environment.h"

#include <QFile>
#include <QSqlQuery>

namespace vardelto::test {

HotelDatabase::HotelDatabase() {
    DataModuleCreate(*reg.app, reg.module.get());
    reg.module->KimlikTableAcDuzelt();
    // The link finds its server through this setting, so the scratch database's text must be
    // stored before the first statement runs.
    setSetting(QStringLiteral("Otel Veritabani"), QStringLiteral("ConnectionStr"),
               scratch.connectionText());
    hotel = std::make_unique<HotelConnection>(*reg.app);
    QFile schema(fixturePath(QStringLiteral("hotel-schema.sql")));
    if (!schema.open(QIODevice::ReadOnly))
        throw VardeltoError(QStringLiteral("no hotel schema fixture"));
    exec(QString::fromUtf8(schema.readAll()));
}

HotelDatabase::~HotelDatabase() {
    // The scratch database can be dropped only when nobody is connected to it.
    hotel.reset();
}

void HotelDatabase::setSetting(const QString& section, const QString& key, const QString& value) {
    reg.setSetting(section, key, value);
}

QSqlQuery HotelDatabase::exec(const QString& sql, const QVariantList& values) {
    return hotel->db().exec(sql, values);
}

QVariant HotelDatabase::value(const QString& sql, const QVariantList& values) {
    // Gives the first column of the first row. No row gives an invalid QVariant, whose toInt() is
    // 0, so a missing row and a stored 0 look alike to a caller that converts.
    QSqlQuery query = exec(sql, values);
    return query.next() ? query.value(0) : QVariant();
}

void HotelDatabase::addReservation(int KNO, const QString& ODANO, const QString& DURUM,
                                   const QDate& CITARIHI, const QDate& COUTTARIHI) {
    // Room type and agency are fixed, and the voucher derives from the key: KNO 70 gets "V-70",
    // which the stay lookup test expects.
    exec(QStringLiteral("INSERT INTO RES (KNO, ODANO, ODA, DURUM, CITARIHI, COUTTARIHI, "
                        "ACENTAKODU, VNO) VALUES (?, ?, 'STD', ?, ?, ?, 'ACN', ?)"),
         {KNO, ODANO, DURUM, CITARIHI, COUTTARIHI, QStringLiteral("V-%1").arg(KNO)});
}

void HotelDatabase::addGuest(int REZKISIID, int KNO, int SIRA, const QVariant& MID,
                             const QString& AD, const QString& SOYAD) {
    exec(QStringLiteral("INSERT INTO REZKISI (REZKISIID, KNO, SIRA, MID, AD, SOYAD) "
                        "VALUES (?, ?, ?, ?, ?, ?)"),
         {REZKISIID, KNO, SIRA, MID, AD, SOYAD});
}

QSqlRecord HotelDatabase::listedGuest(int REZKISIID, const QDate& day) {
    // A guest appears under one state's list at a time, so both are searched.
    for (const ReservationState state :
         {ReservationState::Reservation, ReservationState::CheckedIn}) {
        const QList<QSqlRecord> rows = listReservations(*hotel, day, state);
        const int row = rowOfGuest(rows, REZKISIID);
        if (row >= 0)
            return rows[row];
    }
    return {};
}

void HotelTest::SetUp() {
    // This check comes first because the database needs a server. A derived SetUp must test
    // IsSkipped() before it uses db.
    if (postgresServerText().isEmpty())
        MISSING_ENVIRONMENT()
            << "VARDELTO_TEST_PG not set: no PostgreSQL server for the hotel tests";
    db = std::make_unique<HotelDatabase>();
}

void fillPassport(FieldSet& record, TestRegister& reg) {
    // The register row holds just the name and AKTARILDI; the other values exist only in the
    // record.
    const int id = reg.insert(
        {{"ADI", QStringLiteral("MARY")}, {"SOYADI", QStringLiteral("O'NEIL")}, {"AKTARILDI", 0}});
    record.setText(u"EDIT_KIMLIKID", QString::number(id));
    record.setText(u"EDIT_ADI", QStringLiteral("MARY"));
    record.setText(u"EDIT_SOYADI", QStringLiteral("O'NEIL"));
    record.setText(u"EDIT_PASS_NO", QStringLiteral("PA1234567"));
    record.setText(u"EDIT_PASS_UYRUK", QStringLiteral("IRL"));
    record.setText(u"EDIT_PASS_CINSIYET", QStringLiteral("F"));
    record.setText(u"EDIT_DOGUMTARIHI", QStringLiteral("05.03.1980"));
    record.setText(u"EDIT_DOGUMYERI", QStringLiteral("DUBLIN"));
    record.setText(u"EDIT_BELGETIPI", QStringLiteral("PASAPORT"));
    record.setText(u"EDIT_TEL", QStringLiteral("555 0101"));
    record.setText(u"EDIT_ONYUZ", QStringLiteral("/arsiv/2024/03/05/on.jpg"));
    record.setText(u"EDIT_ARKAYUZ", QStringLiteral("/arsiv/2024/03/05/arka.jpg"));
}

} // namespace vardelto::test
