/*
 * Pins down the yes-or-no tests on field texts and the reading of dates in a short date format.
 * The predicates do not share one sense: some return true for a good text, while SayiDegil,
 * TextDegil and TarihDegil return true for a bad one, and an empty text is judged differently from
 * one to the next. Dates are covered at two levels, a check of the shape alone and a real calendar
 * reading that depends on order, separator and, for short years, the current day. That day is
 * passed in, so those results do not change with the clock.
 */
#include "fields/ShortDateFormat.h"
#include "fields/TextPredicates.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vardelto;
using namespace Qt::StringLiterals;

namespace {

// The expected value is what the predicate returns, not whether the text is good; for a negative
// predicate true means the text is rejected.
struct PredicateCase {
    QString text;
    bool expected;
};

using Predicate = bool (*)(const QString&);

// Takes plain functions of one text. Predicates that also need a separator or a format are run by
// loops of their own. A failing case does not stop the ones after it.
void expectAll(Predicate predicate, std::initializer_list<PredicateCase> cases) {
    for (const PredicateCase& c : cases)
        EXPECT_EQ(predicate(c.text), c.expected) << "text \"" << c.text.toStdString() << '"';
}

// Just the digits 0 to 9 count: no sign, no blank and no digits of other scripts. An empty text
// passes, so a caller that needs a number must test for emptiness itself.
TEST(FieldPredicates, IsNumeric) {
    expectAll(isNumeric, {{QString(), true},
                          {u"0123456789"_s, true},
                          {u"12 3"_s, false},
                          {u"-12"_s, false},
                          {u"١٢"_s, false},
                          {u"12a"_s, false}});
}

// True means "not a number", and an empty text is none, unlike in isNumeric. A sign and leading
// blanks are accepted but a trailing blank is not. The value must fit a signed 32-bit integer, so
// 2147483647 passes and 2147483648 does not.
TEST(FieldPredicates, SayiDegil) {
    expectAll(SayiDegil, {{QString(), true},
                          {u"0"_s, false},
                          {u"34567"_s, false},
                          {u"-12"_s, false},
                          {u"+12"_s, false},
                          {u"  12"_s, false},
                          {u"12 "_s, true},
                          {u"2147483647"_s, false},
                          {u"2147483648"_s, true},
                          {u"-2147483648"_s, false},
                          {u"-2147483649"_s, true},
                          {u"-"_s, true},
                          {u"12a"_s, true},
                          {u"1.5"_s, true}});
}

// One character outside the allowed set makes the result true, and so does an empty text. Letters
// with a circumflex or an acute accent are outside the set.
TEST(FieldPredicates, TextDegilAllowsTurkishLettersDigitsAndTheBlank) {
    expectAll(TextDegil, {{QString(), true},
                          {u"ahmet"_s, false},
                          {u"AHMET CAN"_s, false},
                          {u"ŞÜKRÜ ÇAĞLAR"_s, false},
                          {u"çğıöşü İIĞÖŞÜÇ"_s, false},
                          {u"ALİ2"_s, false},
                          {u"QWX wx"_s, false},
                          // No small q in the allowed set.
                          {u"quasi"_s, true},
                          {u"AHMET-ALI"_s, true},
                          {u"A.B"_s, true},
                          {u"Îsa"_s, true},
                          {u"é"_s, true}});
}

// This looks at the shape alone: ten characters, digits, and the separator in its two places.
// Hence 99.99.0000 passes, as does an empty text. A separator that is empty or two characters long
// matches none of the texts given here.
TEST(FieldPredicates, IsValidDateWantsTheSeparatorAtThirdAndSixth) {
    struct Case {
        QString separator;
        QString text;
        bool expected;
    };
    const Case cases[] = {
        {u"."_s, QString(), true},           {u"."_s, u"15.03.1980"_s, true},
        {u"."_s, u"99.99.0000"_s, true},     {u"."_s, u"15/03/1980"_s, false},
        {u"."_s, u"15.03.80"_s, false},      {u"."_s, u"15.03.1980 "_s, false},
        {u"."_s, u"1a.03.1980"_s, false},    {u"/"_s, u"15/03/1980"_s, true},
        {u"/"_s, u"15.03.1980"_s, false},    {u".."_s, u"15.03.1980"_s, false},
        {u".."_s, u"15..03..1980"_s, false}, {QString(), u"15.03.1980"_s, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isValidDate(c.text, c.separator), c.expected) << c.text.toStdString();
}

// The text must be eleven digits, and the last must equal the sum of the first ten modulo 10. For
// 12345678905 the sum is 45, which ends in 5; the same number ending in 1 fails.
TEST(FieldPredicates, IsValidTCNOChecksOnlyTheLastDigit) {
    expectAll(isValidTCNO, {{u"10000000001"_s, true},
                            {u"12345678905"_s, true},
                            {u"12345678901"_s, false},
                            {u"1000000001"_s, false},
                            {u"100000000001"_s, false},
                            {u"1000000000A"_s, false},
                            {u"1000 000001"_s, false},
                            {QString(), false}});
}

// True means "not a date". The calendar is respected, so 31.02.2001 fails, and day and month are
// not swapped to rescue a text. The year may have two digits or be left out, but a separator with
// nothing after it is refused.
TEST(FieldPredicates, TarihDegilReadsTheShortDateFormat) {
    using Order = ShortDateFormat::Order;
    struct Case {
        ShortDateFormat format;
        QString text;
        bool notADate;
    };
    const ShortDateFormat dmy{Order::DayMonthYear, u'.'};
    const ShortDateFormat mdy{Order::MonthDayYear, u'/'};
    const ShortDateFormat ymd{Order::YearMonthDay, u'-'};
    const Case cases[] = {
        {dmy, QString(), true},        {dmy, u"15.03.1980"_s, false},
        {dmy, u"1.2.2000"_s, false},   {dmy, u" 15 . 03 . 1980 "_s, false},
        {dmy, u"15.03"_s, false},      {dmy, u"15.03.80"_s, false},
        {dmy, u"31.02.2001"_s, true},  {dmy, u"29.02.2000"_s, false},
        {dmy, u"15/03/1980"_s, true},  {dmy, u"03.15.1980"_s, true},
        {dmy, u"15.03.1980x"_s, true}, {dmy, u"15.03."_s, true},
        {dmy, u"15"_s, true},          {dmy, u"15.03.19800"_s, true},
        {dmy, u"00.03.1980"_s, true},  {mdy, u"03/15/1980"_s, false},
        {mdy, u"15/03/1980"_s, true},  {ymd, u"1980-03-15"_s, false},
        {ymd, u"15-03-1980"_s, true},  {ymd, u"03-15"_s, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TarihDegil(c.text, c.format), c.notADate) << c.text.toStdString();
}

TEST(ShortDateFormat, TwoDigitYearsFallInTheFiftyYearWindow) {
    const ShortDateFormat dmy;
    // A fixed day makes the window 1975 to 2074: 74 becomes 2074 and 75 becomes 1975. A text
    // without a year takes the year of this day.
    const QDate today(2025, 6, 1);
    EXPECT_EQ(dateFromShortText(u"15.03.80", dmy, today), QDate(1980, 3, 15));
    EXPECT_EQ(dateFromShortText(u"15.03.74", dmy, today), QDate(2074, 3, 15));
    EXPECT_EQ(dateFromShortText(u"15.03.75", dmy, today), QDate(1975, 3, 15));
    EXPECT_EQ(dateFromShortText(u"15.03", dmy, today), QDate(2025, 3, 15));
    // 2100 is no leap year, 2000 is.
    EXPECT_FALSE(dateFromShortText(u"29.02.00", dmy, QDate(2080, 1, 1)).has_value());
    // From 2025 the year 00 falls on 2000; from 2080 the window is 2030 to 2129, so it falls on
    // 2100.
    EXPECT_TRUE(dateFromShortText(u"29.02.00", dmy, QDate(2025, 1, 1)).has_value());
}

// From a locale's pattern just the order of the parts and the separator are kept; the number of
// letters per part and blanks after the separator play no role. A pattern that cannot be
// understood gives the default format, which is also what the C locale is expected to yield.
TEST(ShortDateFormat, OrderAndSeparatorOfTheLocale) {
    using Order = ShortDateFormat::Order;
    struct Case {
        QLocale locale;
        ShortDateFormat expected;
    };
    const Case cases[] = {
        {QLocale::c(), {Order::DayMonthYear, u'.'}},
        {QLocale(QLocale::Turkish, QLocale::Turkey), {Order::DayMonthYear, u'.'}},
        {QLocale(QLocale::German, QLocale::Germany), {Order::DayMonthYear, u'.'}},
        {QLocale(QLocale::English, QLocale::UnitedStates), {Order::MonthDayYear, u'/'}},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), {Order::DayMonthYear, u'/'}},
        {QLocale(QLocale::Swedish, QLocale::Sweden), {Order::YearMonthDay, u'-'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        EXPECT_EQ(shortDateFormatOf(c.locale), c.expected);
    }
    EXPECT_EQ(shortDateFormatFrom(u"yyyy/MM/dd"), (ShortDateFormat{Order::YearMonthDay, u'/'}));
    EXPECT_EQ(shortDateFormatFrom(u"d. M. yyyy"), (ShortDateFormat{Order::DayMonthYear, u'.'}));
    EXPECT_EQ(shortDateFormatFrom(u"nonsense"), ShortDateFormat{});
}

} // namespace
