/*
 * Turns two states of a guest card into the texts of a change-log row and inserts such rows into
 * LOG. A caller passes both records to cardChangeTexts, takes a row from logRowNow, puts the texts
 * into DEGISIKLIK and ICERIK1 itself, and hands the row to insertLogRow. Nothing is kept between
 * calls.
 */
#include "hotel/ChangeLog.h"

#include "core/Clock.h"
#include "hotel/HotelConnection.h"
#include "hotel/HotelValues.h"

#include <QSqlField>
#include <QTime>

namespace vardelto {

namespace {

bool isBlob(const QSqlField& field) {
    return field.metaType().id() == QMetaType::QByteArray;
}

// Text columns without a declared length (text, ntext, nvarchar(max)) are the memo columns.
bool isMemo(const QSqlField& field) {
    // A length of zero or less and one above 8000 both count as undeclared.
    return field.metaType().id() == QMetaType::QString &&
           (field.length() <= 0 || field.length() > 8000);
}

// Each quote becomes exactly one blank, so lengths stay the same.
QString withoutQuotes(QString text) {
    text.replace(QLatin1Char('\''), QLatin1Char(' '));
    text.replace(QLatin1Char('"'), QLatin1Char(' '));
    return text;
}

} // namespace

CardChangeTexts cardChangeTexts(const QSqlRecord& before, const QSqlRecord& after, bool edited,
                                const ShortDateFormat& dates) {
    CardChangeTexts texts;
    QString change = QStringLiteral("BP : ");
    for (int i = 0; i < after.count(); ++i) {
        const QSqlField field = after.field(i);
        if (isBlob(field))
            continue;
        const QString name = field.name().toUpper();
        // The old value is looked up by name, so the two records may order their columns
        // differently.
        const QString oldText = hotelValueText(before.value(field.name()), dates);
        const QString newText = hotelValueText(field.value(), dates);
        const bool differs = oldText != newText;
        // Set before the skip below, so a change in a memo column or SIFRESI counts although
        // neither text shows it.
        texts.changed = texts.changed || differs;
        if (name == QLatin1String("SIFRESI") || isMemo(field))
            continue;
        QString line = name.leftJustified(12, QLatin1Char(' ')) + QLatin1Char(':');
        // An edited column reads old value, tab, arrow, new value; an unchanged one, or a column
        // of a new card, shows only the new value.
        if (edited && differs)
            line += QLatin1Char(' ') + oldText + QStringLiteral("\t-->");
        line += QLatin1Char(' ') + newText + QLatin1Char('\r');
        // A line of 1000 characters or more is left out whole rather than cut.
        if (line.size() < 1000)
            texts.content += line;
        // AD going from X to Y adds "AD:X->Y / ".
        if (differs)
            change += name + QLatin1Char(':') + oldText + QStringLiteral("->") + newText +
                      QStringLiteral(" / ");
    }
    texts.content = withoutQuotes(texts.content);
    texts.change = withoutQuotes(change).left(100);
    return texts;
}

LogRow logRowNow(const QString& user, const QString& ISLEM, const QString& TABLE,
                 const QString& KAYITNO) {
    LogRow row;
    // One clock reading serves both columns, so a call at midnight cannot pair one day's date with
    // the next day's time.
    const QDateTime now = Clock::now();
    row.TARIH = now.date();
    row.SAAT = now.time().toString(QStringLiteral("HH:mm:ss"));
    row.USER = user;
    row.ISLEM = ISLEM;
    row.TABLE = TABLE;
    row.KAYITNO = KAYITNO;
    return row;
}

void insertLogRow(HotelConnection& hotel, const LogRow& row) {
    const HotelDialect dialect = hotel.dialect();
    // USER and TABLE are reserved words in SQL and have to be quoted the way the engine expects.
    const QString sql =
        QStringLiteral("INSERT INTO LOG (TARIH, SAAT, %1, ISLEM, %2, KAYITNO, "
                       "DEGISIKLIK, ICERIK1) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
            .arg(dialect.quoted(QStringLiteral("USER")), dialect.quoted(QStringLiteral("TABLE")));
    hotel.db().exec(sql, {row.TARIH, row.SAAT, row.USER, row.ISLEM.left(25), row.TABLE.left(15),
                          row.KAYITNO.left(25), row.DEGISIKLIK, row.ICERIK1});
}

} // namespace vardelto
