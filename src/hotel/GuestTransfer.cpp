/*
 * Carries the shown identity record into the hotel system for one reservation guest. SBAktarClick
 * either hands over to the hotel's stored procedure or does the work itself: find or create the
 * card, fill it, log it, post it, link the guest, optionally rename the reservation and count the
 * transfer. The steps build on one another, so their order matters. A refused question or a failed
 * check leaves through an exception, which skips all the steps after it.
 */
#include "hotel/GuestTransfer.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Errors.h"
#include "core/SettingReader.h"
#include "fields/FieldSet.h"
#include "fields/TextNormalisers.h"
#include "hotel/ChangeLog.h"
#include "hotel/GuestCard.h"
#include "hotel/HotelConnection.h"
#include "hotel/HotelValues.h"
#include "hotel/ProcedureTemplate.h"
#include "records/register/TransferCount.h"

#include <QSqlField>
#include <QSqlQuery>

namespace vardelto {

namespace {

const QString kCancelled = QStringLiteral("Aktarım İptal Edildi");

QString fullName(const QSqlRecord& row) {
    return row.value(QStringLiteral("AD")).toString() + QLatin1Char(' ') +
           row.value(QStringLiteral("SOYAD")).toString();
}

// Returns only on a yes; a no throws, so callers need no test of their own.
void askOrCancel(AppContext& app, const QString& question) {
    if (!app.dialogs.Confirm(question))
        Durdur(kCancelled);
}

// The record has its column names even when no row matched, so found, not the record, tells
// whether the card exists.
QSqlRecord readCard(DatabaseConnection& db, int MID, bool& found) {
    QSqlQuery query = db.exec(QStringLiteral("SELECT * FROM MISAFIR WHERE MID = ?"), {MID});
    found = query.next();
    return query.record();
}

// The condition matches no row, yet the result still describes the table's columns; clearValues
// then makes each of them NULL.
QSqlRecord emptyCard(DatabaseConnection& db) {
    QSqlQuery query = db.exec(QStringLiteral("SELECT * FROM MISAFIR WHERE 1 = 0"));
    QSqlRecord card = query.record();
    card.clearValues();
    return card;
}

// Filling may put a text where the driver read another type, so the values are compared as text.
// The NULL test stands apart, so that going from NULL to an empty text still counts as a change.
bool sameValue(const QVariant& a, const QVariant& b, const ShortDateFormat& dates) {
    return a.isNull() == b.isNull() && hotelValueText(a, dates) == hotelValueText(b, dates);
}

} // namespace

int reserveCardNumber(DatabaseConnection& db, const HotelDialect& dialect) {
    // One UPDATE that reads and raises the counter holds the row's lock for both, so two desks
    // never read the same number; it commits at once, as the number must stay taken.
    QSqlQuery query = db.exec(dialect.reserveCardNumberStatement());
    // No row comes back when SAYACLAR has no MISAFIR line; the transfer stops, as no number can be
    // given.
    if (!query.next())
        Durdur(QStringLiteral("SAYACLAR tablosunda MISAFIR sayacı bulunamadı."));
    // This is the counter's value before the raise: a stored 57 gives card 57 and leaves 58.
    return hotelInteger(query.value(0));
}

// The connection and the record are held by reference and must outlive this object.
GuestTransfer::GuestTransfer(HotelConnection& hotel, const FieldSet& record,
                             DatabaseConnection* registerDb)
    : m_hotel(hotel)
    , m_record(record)
    , m_registerDb(registerDb) {}

TransferOutcome GuestTransfer::SBAktarClick(const QSqlRecord* selected, bool overwrite) {
    if (selected == nullptr || selected->isEmpty())
        Durdur(QStringLiteral("Lütfen aktarılacak kaydı seçin."));
    AppContext& app = m_hotel.app();
    // In this mode the procedure does the transfer, and none of the steps below run.
    if (readSettingFlag(app, SettingId::Sp_KimlikUpdate_Kullan))
        return runProcedure(*selected);

    const QSqlRecord& row = *selected;
    TransferOutcome outcome;
    outcome.REZKISIID = hotelInteger(row.value(QStringLiteral("REZKISIID")));
    const int rowMid = hotelInteger(row.value(QStringLiteral("MID")));
    const QString name = fullName(row);
    DatabaseConnection& db = m_hotel.db();

    bool found = false;
    // A MID of 0 means the guest has no card yet, so nothing is looked up.
    QSqlRecord before = rowMid != 0 ? readCard(db, rowMid, found) : QSqlRecord();
    // A MID whose card is no longer in MISAFIR is treated like no card, and a new one is made.
    if (rowMid != 0 && found) {
        askOrCancel(app,
                    name + QStringLiteral(" ait misafir kartı bulundu ; Kimlik Bilgilieri Üzerine "
                                          "yazılacak ?"));
        outcome.cardNumber = rowMid;
    } else {
        askOrCancel(app, name + QStringLiteral(" ait misafir kartı yaratılıp kimlik bilgileri "
                                               "aktarılacak ?"));
        // Reserved only after the yes, so a refused question uses up no number.
        outcome.cardNumber = reserveCardNumber(db, m_hotel.dialect());
        outcome.newCard = true;
        before = emptyCard(db);
        // Puts the number into the record, from which the filled copy and the log take it.
        before.setValue(QStringLiteral("MID"), outcome.cardNumber);
    }
    // Has to come before the card is written, because it may widen the columns and end the
    // transfer.
    checkColumnWidth();

    const GuestCardSettings settings = guestCardSettings(app);
    const QSqlRecord after = fillGuestCard(before, m_record, settings, overwrite);
    // A new card is logged against an entirely NULL one, so that its MID, already set in before,
    // appears as a change as well.
    writeCardLog(outcome.newCard ? emptyCard(db) : before, after, !outcome.newCard);
    postCard(before, after, !outcome.newCard, outcome.cardNumber);

    linkReservationGuest(outcome.REZKISIID, outcome.cardNumber);
    // Runs after the link, because the new name is built from the guest rows the link has just
    // updated.
    if (readSettingFlag(app, SettingId::MadiAlaniniDegistir))
        renameReservation(row.value(QStringLiteral("KNO")));
    // Reached only when no statement above has thrown, so a failed transfer is not counted.
    countTransfer();
    app.dialogs.ShowMessage(QStringLiteral("Profil Bilgileri Aktarıldı"));
    return outcome;
}

TransferOutcome GuestTransfer::runProcedure(const QSqlRecord& row) {
    AppContext& app = m_hotel.app();
    askOrCancel(app, fullName(row) + QStringLiteral(" ait misafir kartı yaratılıp kimlik "
                                                    "bilgileri aktarılacak ?"));
    const ProcedureCall call =
        parseProcedureTemplate(readSettingText(app, SettingId::Sp_KimlikUpdate));
    TransferOutcome outcome;
    outcome.procedure = true;
    outcome.REZKISIID = hotelInteger(row.value(QStringLiteral("REZKISIID")));
    const int KIMLIKID = hotelInteger(m_record.text(u"EDIT_KIMLIKID"));
    // The number of marks and the list of values come from the same parsed template, so they have
    // to agree. The card number in the outcome stays 0, as the procedure returns none here.
    m_hotel.db().exec(m_hotel.dialect().procedureCall(call.name, call.arguments.size()),
                      procedureValues(call, KIMLIKID, outcome.REZKISIID));
    return outcome;
}

void GuestTransfer::checkColumnWidth() {
    const QString front = m_record.text(u"EDIT_ONYUZ");
    QSqlQuery query =
        m_hotel.db().exec(m_hotel.dialect().columnLengthStatement(), {QStringLiteral("KIMLIKON")});
    // No row means there is no length limit to check. Otherwise the text must fit: with a length
    // of 100, a text of 100 passes and one of 101 leads to the question.
    if (!query.next() || front.size() <= query.value(0).toInt())
        return;
    // A no goes on with the transfer and leaves the column as it is.
    if (!m_hotel.app().dialogs.Confirm(QStringLiteral(
            "Misafir Tablosunda KIMLIKON alanı kısa geldi ;uzunluğu artırılsın mı  ? ")))
        return;
    // Only KIMLIKON is measured, but both picture columns are widened together.
    const HotelDialect dialect = m_hotel.dialect();
    m_hotel.db().exec(dialect.widenCardColumnStatement(QStringLiteral("KIMLIKON")));
    m_hotel.db().exec(dialect.widenCardColumnStatement(QStringLiteral("KIMLIKARKA")));
    // Ends this attempt on purpose; the person starts the transfer again on the widened table.
    Durdur(QStringLiteral("Misafir Tablosu Update Edildi Aktarma İşlemini Tekrar Deneyiniz"));
}

void GuestTransfer::writeCardLog(const QSqlRecord& before, const QSqlRecord& after, bool edited) {
    AppContext& app = m_hotel.app();
    const CardChangeTexts texts =
        cardChangeTexts(before, after, edited, guestCardSettings(app).rules.shortDate);
    // An edit that changes nothing leaves no row, while a new card is logged in any case.
    if (edited && !texts.changed)
        return;
    // The number logged is the card's first column.
    LogRow row = logRowNow(app.UserName, edited ? QStringLiteral("YENILE") : QStringLiteral("EKLE"),
                           QStringLiteral("MISAFIR"), after.value(0).toString());
    row.DEGISIKLIK = texts.change;
    row.ICERIK1 = texts.content;
    try {
        insertLogRow(m_hotel, row);
    } catch (const VardeltoError& error) {
        // The card is saved all the same: the log is the front-office system's, not ours.
        app.dialogs.ShowMessage(QStringLiteral("Log Kaydedilemedi; ") + error.text());
    }
}

// Builds the statement from the columns that need writing. Both records must have the same columns
// in the same order, since they are compared by position; after being a filled copy of before
// ensures it.
void GuestTransfer::postCard(const QSqlRecord& before, const QSqlRecord& after, bool edited,
                             int MID) {
    const ShortDateFormat dates = guestCardSettings(m_hotel.app()).rules.shortDate;
    QStringList columns;
    QVariantList values;
    for (int i = 0; i < after.count(); ++i) {
        const QSqlField field = after.field(i);
        // The key is never set from the record: it goes into the WHERE of an update or to the
        // front of an insert.
        if (field.name().compare(QLatin1String("MID"), Qt::CaseInsensitive) == 0)
            continue;
        // An edit sends only what differs. A new card sends only what is not NULL, which leaves
        // the other columns to the table's defaults.
        const bool write =
            edited ? !sameValue(before.value(i), field.value(), dates) : !field.value().isNull();
        if (!write)
            continue;
        // Column names are the card's own, as the database reported them.
        columns << field.name();
        values << field.value();
    }
    DatabaseConnection& db = m_hotel.db();
    if (edited) {
        // Without this the UPDATE would have an empty SET list, which is not valid SQL.
        if (columns.isEmpty())
            return;
        // The MID goes last because its mark does: AD and SOYAD give "SET AD = ?, SOYAD = ? WHERE
        // MID = ?".
        values << MID;
        db.exec(QStringLiteral("UPDATE MISAFIR SET ") + columns.join(QStringLiteral(" = ?, ")) +
                    QStringLiteral(" = ? WHERE MID = ?"),
                values);
        return;
    }
    values.prepend(MID);
    // One mark more than there are columns, for the MID put in front: two columns make three
    // marks.
    QStringList marks(columns.size() + 1, QStringLiteral("?"));
    db.exec(QStringLiteral("INSERT INTO MISAFIR (MID") +
                (columns.isEmpty() ? QString() : QStringLiteral(", ") + columns.join(u", ")) +
                QStringLiteral(") VALUES (") + marks.join(u", ") + QLatin1Char(')'),
            values);
}

void GuestTransfer::linkReservationGuest(int REZKISIID, int MID) {
    const GuestCardSettings settings = guestCardSettings(m_hotel.app());
    const int age = ageInYears(birthDateOf(m_record, settings), Clock::today());
    // The names go through the same rule as on the card, so the guest row and the card agree.
    m_hotel.db().exec(m_hotel.dialect().ansiWarningsOn() +
                          QStringLiteral("UPDATE REZKISI SET MID = ?, AD = ?, SOYAD = ?, YAS = ? "
                                         "WHERE REZKISIID = ?"),
                      {MID, IlkHarfBuyukDigerleriKucuk(m_record.text(u"EDIT_ADI"), settings.rules),
                       IlkHarfBuyukDigerleriKucuk(m_record.text(u"EDIT_SOYADI"), settings.rules),
                       age, REZKISIID});
}

void GuestTransfer::renameReservation(const QVariant& KNO) {
    AppContext& app = m_hotel.app();
    const bool surnameFirst = readSettingFlag(app, SettingId::MadiSoyadAdSeklinde);
    const FieldRuleSettings rules = guestCardSettings(app).rules;
    // SIRA sets the order of the names; REZKISIID settles ties, so repeated runs give the same
    // text.
    QSqlQuery guests = m_hotel.db().exec(
        QStringLiteral("SELECT AD, SOYAD FROM REZKISI WHERE KNO = ? ORDER BY SIRA, REZKISIID"),
        {KNO});
    QStringList names;
    while (guests.next()) {
        const QString ad = IlkHarfBuyukDigerleriKucuk(guests.value(0).toString(), rules);
        const QString soyad = IlkHarfBuyukDigerleriKucuk(guests.value(1).toString(), rules);
        // Two guests give "AD SOYAD / AD SOYAD", or "SOYAD AD / SOYAD AD" with the surname first.
        names << (surnameFirst ? soyad + QLatin1Char(' ') + ad : ad + QLatin1Char(' ') + soyad);
    }
    // A reservation without guest rows keeps the name it has.
    if (names.isEmpty())
        return;
    m_hotel.db().exec(m_hotel.dialect().ansiWarningsOn() +
                          QStringLiteral("UPDATE RES SET MADI1 = ? WHERE KNO = ?"),
                      {names.join(QStringLiteral(" / ")), KNO});
}

void GuestTransfer::countTransfer() {
    const int KIMLIKID = hotelInteger(m_record.text(u"EDIT_KIMLIKID"));
    // The qualifier is needed: inside the class the plain name would find this method instead of
    // the free function.
    if (m_registerDb != nullptr)
        vardelto::countTransfer(*m_registerDb, KIMLIKID);
}

} // namespace vardelto
