#pragma once

#include "core/Clock.h"

#include <QChar>
#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringView>
#include <optional>

namespace vardelto {

// The operating system's short date format as far as reading a typed date needs it: the order
// of day, month and year, and the separator.
struct ShortDateFormat {
    enum class Order { DayMonthYear, MonthDayYear, YearMonthDay };
    Order order = Order::DayMonthYear;
    QChar separator = u'.';

    bool operator==(const ShortDateFormat&) const = default;
};

// Order and separator of a Qt date format such as "d.MM.yyyy"; day.month.year with "." for a
// format that shows no order.
ShortDateFormat shortDateFormatFrom(QStringView qtFormat);

// The locale's short date format; the C and POSIX locales say nothing, so day.month.year
// with "." then.
ShortDateFormat shortDateFormatOf(const QLocale& locale);

// The short date format of the user's regional settings (LC_TIME, LC_ALL, LANG). For showing
// dates only: field texts are in the program's own form below.
ShortDateFormat systemShortDateFormat();

// The program's own date form, the one the field rules write and check and the register reads
// from the edit boxes, whatever the locale: day.month.year with the "Tarih Ayiraci" setting as
// separator (its first character; "." when it is empty).
ShortDateFormat programDateFormat(const QString& TARIHAYIRACI);

// Reads a date the lenient way desktop programs do: two or three numbers with the separator,
// blanks allowed around them; two numbers are day and month (month and day) of this year;
// a year of one or two digits lies in the hundred years from fifty years before today.
std::optional<QDate> dateFromShortText(QStringView text, const ShortDateFormat& format,
                                       QDate today = Clock::today());

// A date written in the short date format: two-digit day and month, four-digit year.
QString shortDateText(const QDate& date, const ShortDateFormat& format);

} // namespace vardelto
