/*
 * Answers yes or no about a field's text without changing it. The answers run in two directions:
 * SayiDegil, TarihDegil and TextDegil return true when the text does not fit, the others when it
 * does. Empty text also differs, since isValidDate accepts it while the three negative tests
 * report it.
 */
#include "fields/TextPredicates.h"

#include <algorithm>
#include <limits>

namespace vardelto {

namespace {

// Exactly as the card texts may hold them; no lower-case q, and "Q", "W", "X" in capitals.
constexpr QStringView kTextCharacters =
    u"abcçdefgğhıijklmnoöprsştuüvwxyzABCÇDEFGĞHİIJKLMNOÖPRSŞTUÜVYZQWX1234567890 ";

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

int digitValue(QChar c) {
    return c.unicode() - u'0';
}

} // namespace

bool isNumeric(const QString& str) {
    // Empty text passes, so a caller that needs digits must check the length too.
    return std::all_of(str.begin(), str.end(), isDigit);
}

bool SayiDegil(const QString& str) {
    // Leading blanks and a sign are allowed, as in the usual integer conversion.
    qsizetype pos = 0;
    while (pos < str.size() && str[pos] == u' ')
        ++pos;
    bool negative = false;
    if (pos < str.size() && (str[pos] == u'+' || str[pos] == u'-'))
        negative = str[pos++] == u'-';
    if (pos == str.size())
        return true;
    // The limit is one higher after a minus: "-2147483648" fits, "2147483648" does not. Testing
    // after each digit keeps value far inside qint64, however long the text is.
    const qint64 limit = negative ? -qint64(std::numeric_limits<qint32>::min())
                                  : qint64(std::numeric_limits<qint32>::max());
    qint64 value = 0;
    for (; pos < str.size(); ++pos) {
        if (!isDigit(str[pos]))
            return true;
        value = value * 10 + digitValue(str[pos]);
        if (value > limit)
            return true;
    }
    return false;
}

bool TarihDegil(const QString& str, const ShortDateFormat& format) {
    return str.isEmpty() || !dateFromShortText(str, format).has_value();
}

bool TextDegil(const QString& str) {
    return str.isEmpty() || std::any_of(str.begin(), str.end(),
                                        [](QChar c) { return !kTextCharacters.contains(c); });
}

bool isValidDate(const QString& str, const QString& TARIHAYIRACI) {
    if (str.isEmpty())
        return true;
    if (str.size() != 10)
        return false;
    // Only the form is checked, not the calendar: with "." as separator, "99.99.9999" passes.
    for (qsizetype i = 0; i < str.size(); ++i) {
        const bool separatorPlace = i == 2 || i == 5;
        if (separatorPlace ? QStringView(str).sliced(i, 1) != TARIHAYIRACI : !isDigit(str[i]))
            return false;
    }
    return true;
}

bool isValidTCNO(const QString& str) {
    if (str.size() != 11 || !isNumeric(str))
        return false;
    int sum = 0;
    for (qsizetype i = 0; i < 10; ++i)
        sum += digitValue(str[i]);
    return digitValue(str[10]) == sum % 10;
}

bool hasTCNOCheckDigits(const QString& str) {
    if (!isValidTCNO(str) || str[0] == u'0')
        return false;
    // Example: 123456789 gives odd 25 and even 20, so 7 × 25 − 20 = 155 and the tenth digit must
    // be 5. The ten digits then sum to 50, so isValidTCNO wants 0 as the last.
    int odd = 0;
    int even = 0;
    for (qsizetype i = 0; i < 9; ++i)
        (i % 2 == 0 ? odd : even) += digitValue(str[i]);
    // Taken mod 10 from a non-negative sum: 7 × odd − even may be negative.
    return digitValue(str[9]) == ((odd * 7 - even) % 10 + 10) % 10;
}

} // namespace vardelto
