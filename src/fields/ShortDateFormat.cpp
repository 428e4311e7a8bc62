/*
 * Turns dates into text and back by an order of parts and a separator. That format comes from a Qt
 * format string, a locale or the program's own setting, and both reading and writing take it as a
 * parameter. Reading scans the numbers first, then assigns them to day, month and year by the
 * order, completes a short year and lets QDate judge the result. Text that does not fit gives no
 * date rather than a partial one.
 */
#include "fields/ShortDateFormat.h"

#include <array>

namespace vardelto {

namespace {

constexpr int kTwoDigitYearWindow = 50;

// A reader over the text that skips blanks before every token.
struct DateScanner {
    QStringView text;
    qsizetype pos = 0;

    void skipBlanks() {
        while (pos < text.size() && text[pos] == u' ')
            ++pos;
    }

    // Up to four digits; their value and how many there were.
    bool number(int& value, int& digits) {
        // At most four digits are taken. A fifth stays in the text and makes the next separator or
        // end check fail, so "01.02.20031" is refused.
        skipBlanks();
        value = 0;
        digits = 0;
        while (pos < text.size() && digits < 4 && text[pos] >= u'0' && text[pos] <= u'9') {
            value = value * 10 + (text[pos].unicode() - u'0');
            ++digits;
            ++pos;
        }
        return digits > 0;
    }

    bool character(QChar c) {
        skipBlanks();
        if (pos < text.size() && text[pos] == c) {
            ++pos;
            return true;
        }
        return false;
    }

    bool atEnd() {
        skipBlanks();
        return pos == text.size();
    }
};

} // namespace

ShortDateFormat shortDateFormatFrom(QStringView qtFormat) {
    ShortDateFormat format;
    const qsizetype day = qtFormat.indexOf(u'd');
    const qsizetype month = qtFormat.indexOf(u'M');
    const qsizetype year = qtFormat.indexOf(u'y');
    // The parts' first positions decide. "yyyy-MM-dd" has the year at 0, before month and day, so
    // the year leads; "M/d/yy" has the month at 0 and the day at 2, so the month leads. If a part
    // is missing, the default order stays.
    if (day >= 0 && month >= 0 && year >= 0) {
        if (year < month && year < day)
            format.order = ShortDateFormat::Order::YearMonthDay;
        else if (month < day)
            format.order = ShortDateFormat::Order::MonthDayYear;
    }
    // The first mark that is neither a letter nor a blank nor a quote stands between the parts.
    for (const QChar c : qtFormat) {
        if (!c.isLetter() && c != u' ' && c != u'\'') {
            format.separator = c;
            break;
        }
    }
    return format;
}

ShortDateFormat shortDateFormatOf(const QLocale& locale) {
    if (locale.language() == QLocale::C)
        return {};
    return shortDateFormatFrom(locale.dateFormat(QLocale::ShortFormat));
}

ShortDateFormat systemShortDateFormat() {
    return shortDateFormatOf(QLocale::system());
}

ShortDateFormat programDateFormat(const QString& TARIHAYIRACI) {
    ShortDateFormat format;
    if (!TARIHAYIRACI.isEmpty())
        format.separator = TARIHAYIRACI.front();
    return format;
}

std::optional<QDate> dateFromShortText(QStringView text, const ShortDateFormat& format,
                                       QDate today) {
    DateScanner scan{text};
    std::array<int, 3> values{};
    std::array<int, 3> digits{};
    if (!scan.number(values[0], digits[0]) || !scan.character(format.separator) ||
        !scan.number(values[1], digits[1]))
        return std::nullopt;
    // A second separator demands a third number, so "12.05." is refused while "12.05" is read
    // without a year.
    const bool withYear = scan.character(format.separator);
    if (withYear && !scan.number(values[2], digits[2]))
        return std::nullopt;
    if (!scan.atEnd())
        return std::nullopt;

    using Order = ShortDateFormat::Order;
    int day = 0;
    int month = 0;
    int year = today.year();
    int yearDigits = 4;
    // Without a year, both month-first and year-first formats read month, then day.
    if (!withYear) {
        day = format.order == Order::DayMonthYear ? values[0] : values[1];
        month = format.order == Order::DayMonthYear ? values[1] : values[0];
    } else if (format.order == Order::DayMonthYear) {
        day = values[0], month = values[1], year = values[2], yearDigits = digits[2];
    } else if (format.order == Order::MonthDayYear) {
        month = values[0], day = values[1], year = values[2], yearDigits = digits[2];
    } else {
        year = values[0], yearDigits = digits[0], month = values[1], day = values[2];
    }
    // Example with today in 2024: the base is 1974 and its century 1900. 74 becomes 1974 and
    // stays; 73 becomes 1973, lies before the base and moves to 2073. A year of three or four
    // digits is taken as written.
    if (yearDigits <= 2) {
        const int centuryBase = today.year() - kTwoDigitYearWindow;
        year += centuryBase / 100 * 100;
        if (year < centuryBase)
            year += 100;
    }
    // Days that do not exist, such as 31.02, end here. 29.02 without a year passes only when the
    // current year is a leap year.
    if (year < 1 || year > 9999 || !QDate::isValid(year, month, day))
        return std::nullopt;
    return QDate(year, month, day);
}

QString shortDateText(const QDate& date, const ShortDateFormat& format) {
    if (!date.isValid())
        return {};
    const QString day = QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0'));
    const QString month = QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0'));
    const QString year = QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
    const QString sep(format.separator);
    switch (format.order) {
    case ShortDateFormat::Order::MonthDayYear:
        return month + sep + day + sep + year;
    case ShortDateFormat::Order::YearMonthDay:
        return year + sep + month + sep + day;
    case ShortDateFormat::Order::DayMonthYear:
        break;
    }
    return day + sep + month + sep + year;
}

} // namespace vardelto
