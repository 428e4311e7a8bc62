/*
 * Checks a chosen reservation in: the list's row is tested first, then RES is updated, the change
 * is logged and the person is told. Failed tests leave through Durdur, which throws, so the UPDATE
 * is reached only when all three have passed.
 */
#include "hotel/CheckIn.h"

#include "core/AppContext.h"
#include "core/Errors.h"
#include "hotel/ChangeLog.h"
#include "hotel/HotelConnection.h"

#include <QDateTime>
#include <QSqlQuery>

namespace vardelto {

namespace {

// Drops a time of day, so that a datetime column and a date column compare by calendar day.
QDate dateOf(const QVariant& value) {
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    return value.toDate();
}

} // namespace

bool SBCInClick(HotelConnection& hotel, const QSqlRecord* selected) {
    if (selected == nullptr || selected->isEmpty())
        return false;
    const QSqlRecord& row = *selected;
    if (row.value(QStringLiteral("ODANO")).toString().trimmed().isEmpty())
        Durdur(QStringLiteral("Oda Tanımlı Olmadığı İçin CheckIn Yapılamaz !"));
    if (row.value(QStringLiteral("DURUM")).toString() != QLatin1String("R"))
        Durdur(QStringLiteral("Rezervasyon Durumu R Olmadan CheckIn Yapılamaz  !"));
    DatabaseConnection& db = hotel.db();
    QSqlQuery programDate = db.exec(QStringLiteral("SELECT TARIH FROM PTARIH"));
    // Without a PTARIH row this is an invalid date, which no valid arrival date equals.
    const QDate today = programDate.next() ? dateOf(programDate.value(0)) : QDate();
    if (dateOf(row.value(QStringLiteral("CITARIHI"))) != today)
        Durdur(QStringLiteral("Program Tarihi CheckIn Tarihinden Farklıdır !"));

    const QVariant KNO = row.value(QStringLiteral("KNO"));
    // The status and room are tested again in the WHERE because the list's row may be older than
    // the table; a reservation checked in meanwhile at another desk is not updated twice.
    QSqlQuery update = db.exec(QStringLiteral("UPDATE RES SET DURUM = 'I' WHERE KNO = ? AND "
                                              "DURUM = 'R' AND ODANO IS NOT NULL AND ODANO <> ''"),
                               {KNO});
    const int changed = update.numRowsAffected();
    LogRow log = logRowNow(hotel.app().UserName, QStringLiteral("YENILE"), QStringLiteral("RES"),
                           KNO.toString());
    log.DEGISIKLIK = QStringLiteral("DURUM: R => I");
    log.ICERIK1 = log.DEGISIKLIK;
    insertLogRow(hotel, log);
    // Anything but exactly one updated row, including the -1 Qt gives when the count is unknown,
    // returns false without the confirmation.
    if (changed != 1)
        return false;
    hotel.app().dialogs.ShowMessage(QStringLiteral("Oda CheckIn Yapıldı"));
    return true;
}

} // namespace vardelto
