#pragma once

#include "fields/ShortDateFormat.h"

#include <QDate>
#include <QSqlRecord>
#include <QString>

namespace vardelto {

class HotelConnection;

// The two texts of a change-log row for a posted guest card.
struct CardChangeTexts {
    bool changed = false; // some compared column differs from its stored value
    QString content;      // ICERIK1: one line per column
    QString change;       // DEGISIKLIK: "BP : " and the changed columns, at most 100 characters
};

// Compares the card before (all NULL for a new card) and after filling. Blob columns are not
// compared; blob and memo columns and "SIFRESI" stay out of the texts; apostrophes and double
// quotes become blanks there.
CardChangeTexts cardChangeTexts(const QSqlRecord& before, const QSqlRecord& after, bool edited,
                                const ShortDateFormat& dates);

// One row of the hotel system's change log (LOG).
struct LogRow {
    QDate TARIH;
    QString SAAT;
    QString USER;
    QString ISLEM;
    QString TABLE;
    QString KAYITNO;
    QString DEGISIKLIK;
    QString ICERIK1;
};

// A LOG row for now: today's date and the time as hours:minutes:seconds.
LogRow logRowNow(const QString& user, const QString& ISLEM, const QString& TABLE,
                 const QString& KAYITNO);

// Inserts the row with every value bound, cut to the log's column widths; stops with the
// database's text when the insert fails.
void insertLogRow(HotelConnection& hotel, const LogRow& row);

} // namespace vardelto
