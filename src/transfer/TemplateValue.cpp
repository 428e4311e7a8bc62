/*
 * Shapes one stored column value for a key-sequence template. prepareTemplateValue makes a text of
 * the value, normalises it, applies the substitution and then takes the birth date path, the Caps
 * Lock path or the plain one. Each path escapes the value's characters last and adds real keys
 * such as {TAB} outside the escaped parts, since an escaped key would be typed as text.
 */
#include "transfer/TemplateValue.h"

#include "fields/ShortDateFormat.h"
#include "fields/TextNormalisers.h"
#include "transfer/KeySequenceEscape.h"

#include <QDate>
#include <QDateTime>

namespace vardelto {

namespace {

const QString BirthDateColumn = QStringLiteral("DOGUMTARIHI");
const QString SexColumn = QStringLiteral("PASS_CINSIYET");
const QString CapsLockKey = QStringLiteral("{CAPSLOCK}");
const QString TabKey = QStringLiteral("{TAB}");

bool hasSubstitutionTable(const QString& column) {
    return column == QLatin1String("PASS_UYRUK") || column == QLatin1String("BELGETIPI") ||
           column == SexColumn;
}

// Day zero of the old date-times: a value on it holds a time of day only (SAAT).
const QDate kDayZero(1899, 12, 30);

// A date-time of another column as the old program's text of it: the date in the program's
// date form, the time when there is one, and only the time on day zero.
QString dateTimeText(const QDateTime& value, const ShortDateFormat& dates) {
    const QString time = value.time().toString(QStringLiteral("HH:mm:ss"));
    // A value on day zero at 14:05 gives "14:05:00" without a date; at midnight it still gives
    // "00:00:00".
    if (value.date() == kDayZero)
        return time;
    const QString date = shortDateText(value.date(), dates);
    // Midnight counts as no time, so such a value gives the date alone.
    return value.time() == QTime(0, 0) ? date : date + QLatin1Char(' ') + time;
}

QString storedText(const QString& column, const QVariant& stored, const ShortDateFormat& dates) {
    if (column != BirthDateColumn) {
        // The stored type decides the form: QVariant's own toString would give dates in ISO form
        // and booleans in small letters.
        switch (stored.typeId()) {
        case QMetaType::QDateTime:
            return dateTimeText(stored.toDateTime(), dates);
        case QMetaType::QDate:
            return shortDateText(stored.toDate(), dates);
        case QMetaType::Bool:
            return stored.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        default:
            return stored.toString();
        }
    }
    QDate date;
    if (stored.typeId() == QMetaType::QDate)
        date = stored.toDate();
    else if (stored.typeId() == QMetaType::QDateTime)
        date = stored.toDateTime().date();
    else if (const QString text = stored.toString(); !text.isEmpty())
        // SQLite hands date columns back as ISO texts.
        date = QDateTime::fromString(text, Qt::ISODate).date().isValid()
                   ? QDateTime::fromString(text, Qt::ISODate).date()
                   : QDate::fromString(text, Qt::ISODate);
    // The birth date takes this fixed form whatever the program's date form is, because
    // birthDateForTemplate cuts it by position. A text that is no date passes through unchanged.
    if (date.isValid())
        return date.toString(QStringLiteral("dd.MM.yyyy"));
    return stored.toString();
}

QString withoutSeparators(QString text, const QString& separator) {
    if (!separator.isEmpty())
        text.remove(separator);
    // Dots go whatever the configured separator is, since storedText writes the birth date with
    // them.
    text.remove(u'.');
    text.remove(u'/');
    return text;
}

// Steps on the birth date; the Tabs of the three-box form stay keys.
QString birthDateForTemplate(QString date, const TemplateValueSettings& settings) {
    const QString& separator = settings.fieldRules.TARIHAYIRACI;
    // Positions 6 and 7 are the century: "05.03.1987" becomes "05.03.87" and then "050387". The
    // two-digit year therefore drops the separators as well.
    if (settings.DogumTarihindeYiliIkiRakamGonder)
        date = withoutSeparators(date.remove(6, 2), separator);
    if (settings.DogumTarihindeSadecerakamGonder)
        date = withoutSeparators(date, separator);
    if (settings.TusDizinindeTarihi3AyriKutuya) {
        // The cuts below need bare digits: "05031987" gives 05, 03 and 1987. After the two-digit
        // step "050387" gives 87 as the last part, because mid stops at the end of the text.
        date = withoutSeparators(date, separator);
        return escapeKeySequenceText(date.mid(0, 2)) + TabKey +
               escapeKeySequenceText(date.mid(2, 2)) + TabKey +
               escapeKeySequenceText(date.mid(4, 4));
    }
    return escapeKeySequenceText(date);
}

} // namespace

QString prepareTemplateValue(const QString& column, const QVariant& stored,
                             const TemplateValueSettings& settings,
                             const TransferSubstitution& substitute) {
    QString value = Turkcelestir(storedText(column, stored, settings.fieldRules.shortDate),
                                 settings.fieldRules);
    // Testing substitute matters because calling an empty std::function throws.
    if (!value.isEmpty() && hasSubstitutionTable(column) && substitute)
        value = substitute(column, value);
    if (column == BirthDateColumn)
        return birthDateForTemplate(value, settings);
    // The value is split after its first character, which sliced and first allow only when it is
    // not empty. Caps Lock is pressed before and after the rest, so the next value starts in the
    // state this one found. The sex column is left out and goes as it stands.
    if (settings.IlkHarfBuyuk && !value.isEmpty() && column != SexColumn) {
        QString rest = value.sliced(1);
        rest.replace(u'I', QChar(0x0130));
        return escapeKeySequenceText(value.first(1)) + CapsLockKey + escapeKeySequenceText(rest) +
               CapsLockKey;
    }
    return escapeKeySequenceText(value);
}

} // namespace vardelto
