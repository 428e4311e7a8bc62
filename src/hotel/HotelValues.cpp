/*
 * Converts the loosely typed values of hotel query rows into display text, whole numbers and ages,
 * where unusable input ends as an empty text or 0 instead of an error.
 */
#include "hotel/HotelValues.h"

#include <QDateTime>

namespace vardelto {

QString hotelValueText(const QVariant& value, const ShortDateFormat& dates) {
    if (value.isNull() || !value.isValid())
        return QString();
    switch (value.typeId()) {
    case QMetaType::QDate:
        return shortDateText(value.toDate(), dates);
    case QMetaType::QDateTime: {
        const QDateTime moment = value.toDateTime();
        const QString day = shortDateText(moment.date(), dates);
        if (moment.time() == QTime(0, 0))
            return day;
        return day + QLatin1Char(' ') + moment.time().toString(QStringLiteral("HH:mm:ss"));
    }
    default:
        return value.toString();
    }
}

int hotelInteger(const QVariant& value) {
    bool ok = false;
    // Read by way of text, so " 12 " gives 12, while "12.5" gives 0.
    const int number = value.toString().trimmed().toInt(&ok);
    return ok ? number : 0;
}

int ageInYears(const QDate& birth, const QDate& today) {
    if (!birth.isValid() || !today.isValid())
        return 0;
    // Born 15.06.2000 and today 14.06.2024: 24 by the years alone, 23 after the birthday check. A
    // birth after today comes out negative and ends as 0.
    int years = today.year() - birth.year();
    if (today.month() < birth.month() ||
        (today.month() == birth.month() && today.day() < birth.day()))
        --years;
    return years > 120 || years < 0 ? 0 : years;
}

QDate zeroDate() {
    return QDate(1899, 12, 30);
}

} // namespace vardelto
