/*
 * Converts register values between the database, the program, field texts, the screen and JSON. On
 * the way in and out of the database the column's kind decides the type, because engines may
 * deliver the same column differently; valueFromDatabase() settles this once. The text and JSON
 * functions can then go by the type the value holds. All functions are free of shared state, so
 * they can be called in any order.
 */
#include "records/register/RegisterValues.h"

#include "records/register/SqlDialect.h"

namespace vardelto {

namespace {

QDateTime dateTimeFromText(const QString& text) {
    // The formats must match the whole text, so 2024-03-05 14:07:09.120 fails the first two and is
    // read by the third. A date alone becomes midnight of that day, and other ISO forms are left
    // to the last attempt.
    for (const char* format :
         {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz",
          "yyyy-MM-ddTHH:mm:ss.zzz", "yyyy-MM-dd"}) {
        const QDateTime value = QDateTime::fromString(text, QString::fromLatin1(format));
        if (value.isValid())
            return value;
    }
    return QDateTime::fromString(text, Qt::ISODate);
}

QDateTime withoutMilliseconds(QDateTime value) {
    const QTime time = value.time();
    // This cuts and does not round: 14:07:09.997 becomes 14:07:09. Otherwise a value read back
    // would differ from the same time held in whole seconds.
    value.setTime(QTime(time.hour(), time.minute(), time.second()));
    return value;
}

} // namespace

QVariant valueFromDatabase(const RegisterColumn& column, const QVariant& raw) {
    if (raw.isNull() || !raw.isValid())
        return {};
    switch (column.kind) {
    case ColumnKind::Text:
    case ColumnKind::AnsiText:
    case ColumnKind::LongText:
        return raw.toString();
    case ColumnKind::AutoIncrement:
    case ColumnKind::Integer:
    case ColumnKind::SmallInteger:
        return raw.toInt();
    case ColumnKind::Float:
        return raw.toDouble();
    case ColumnKind::DateTime: {
        if (raw.metaType().id() == QMetaType::QDateTime)
            return withoutMilliseconds(raw.toDateTime());
        // A driver may give a bare date for the column; it is taken as midnight so that callers
        // still get a QDateTime.
        if (raw.metaType().id() == QMetaType::QDate)
            return QDateTime(raw.toDate(), QTime(0, 0));
        const QDateTime value = dateTimeFromText(raw.toString());
        // Text that cannot be read as a date-time counts as NULL and raises no error.
        return value.isValid() ? QVariant(value) : QVariant();
    }
    case ColumnKind::Boolean:
        // QVariant::toBool() takes any text except empty, 0 and false as true, so text is compared
        // here instead: only 1 and true, in any case, count as true.
        if (raw.metaType().id() == QMetaType::QString)
            return raw.toString() == QLatin1String("1") ||
                   raw.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        return raw.toBool();
    case ColumnKind::Blob:
        return raw.toByteArray();
    }
    return raw;
}

QVariant valueToDatabase(const RegisterColumn& column, const QVariant& value,
                         const SqlDialect& dialect) {
    // A null is rebuilt below with the type of the column's kind, so that the driver binds a typed
    // NULL and not a value without a type.
    const bool isNull = value.isNull() || !value.isValid();
    switch (column.kind) {
    case ColumnKind::Text:
    case ColumnKind::AnsiText:
    case ColumnKind::LongText:
        return isNull ? QVariant(QMetaType(QMetaType::QString)) : QVariant(value.toString());
    case ColumnKind::AutoIncrement:
    case ColumnKind::Integer:
    case ColumnKind::SmallInteger:
        return isNull ? QVariant(QMetaType(QMetaType::Int)) : QVariant(value.toInt());
    case ColumnKind::Float:
        return isNull ? QVariant(QMetaType(QMetaType::Double)) : QVariant(value.toDouble());
    case ColumnKind::DateTime:
        // The dialect chooses how a date-time is bound. An invalid QDateTime is the sign for NULL
        // here, so a value that does not convert to a date-time takes the same path.
        return dialect.dateTimeValue(isNull ? QDateTime() : value.toDateTime());
    case ColumnKind::Boolean:
        return isNull ? QVariant(QMetaType(QMetaType::Bool)) : QVariant(value.toBool());
    case ColumnKind::Blob:
        return isNull ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(value.toByteArray());
    }
    return value;
}

std::optional<QVariant> valueFromFieldText(const RegisterColumn& column, const QString& text,
                                           const ShortDateFormat& format) {
    switch (column.kind) {
    case ColumnKind::Text:
    case ColumnKind::AnsiText:
        // A size of 0 or less means no limit. With size 3, ABCDE is stored as ABC.
        return QVariant(column.size > 0 ? text.left(column.size) : text);
    case ColumnKind::Integer:
    case ColumnKind::SmallInteger:
    case ColumnKind::Float: {
        bool ok = false;
        // Float columns go through the same whole-number reading: 12 gives 12, while 12.5 and
        // empty text give 0.
        const int number = text.toInt(&ok, 10);
        return QVariant(ok ? number : 0);
    }
    case ColumnKind::DateTime:
        if (const std::optional<QDate> date = dateFromShortText(text, format))
            return QVariant(QDateTime(*date, QTime(0, 0)));
        // No value tells the caller to leave the column alone, which differs from a null value
        // that would clear it.
        return std::nullopt;
    case ColumnKind::AutoIncrement:
    case ColumnKind::LongText:
    case ColumnKind::Blob:
    case ColumnKind::Boolean:
        break;
    }
    return std::nullopt;
}

QString valueAsText(const QVariant& value, const ShortDateFormat& format) {
    if (value.isNull() || !value.isValid())
        return {};
    switch (value.metaType().id()) {
    case QMetaType::QDateTime: {
        const QDateTime dateTime = value.toDateTime();
        QString text = shortDateText(dateTime.date(), format);
        // Midnight counts as having no time, so a date-time at exactly 00:00:00 shows its date
        // alone.
        if (dateTime.time() != QTime(0, 0))
            text += QLatin1Char(' ') + dateTime.time().toString(QStringLiteral("HH:mm:ss"));
        return text;
    }
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return value.toString();
    }
}

QString valueForDisplay(const RegisterColumn& column, const QVariant& value,
                        const ShortDateFormat& format) {
    // NULL and values that are not date-times have no display format to follow and take the plain
    // text form.
    if (value.metaType().id() != QMetaType::QDateTime)
        return valueAsText(value, format);
    const QDateTime dateTime = value.toDateTime();
    switch (column.display) {
    // Unlike valueAsText(), this form keeps the time at midnight too, as 00:00, and drops the
    // seconds.
    case DisplayFormat::DateAndMinutes:
        return shortDateText(dateTime.date(), format) + QLatin1Char(' ') +
               dateTime.time().toString(QStringLiteral("HH:mm"));
    // Leaves the date out, which suits values from timeOfDayValue(), whose date is only a fixed
    // carrier: 14:07:09 shows as 14:07.
    case DisplayFormat::Minutes:
        return dateTime.time().toString(QStringLiteral("HH:mm"));
    case DisplayFormat::Default:
        break;
    }
    return valueAsText(value, format);
}

QJsonValue valueAsJson(const QVariant& value) {
    if (value.isNull() || !value.isValid())
        return QJsonValue::Null;
    // The held type decides here, since no column is passed; int and double stay JSON numbers, and
    // types not listed go out as text. The date-time text carries no zone.
    switch (value.metaType().id()) {
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
        return value.toInt();
    case QMetaType::Double:
        return value.toDouble();
    default:
        return value.toString();
    }
}

QDateTime timeOfDayValue(const QTime& time) {
    // Rebuilding the time from its parts drops the milliseconds, so 08:05:30.250 is kept as
    // 08:05:30.
    return QDateTime(QDate(1899, 12, 30), QTime(time.hour(), time.minute(), time.second()));
}

} // namespace vardelto
