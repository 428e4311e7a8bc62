#include "recognition/tc/CardRepairs.h"

#include "fields/TextNormalisers.h"

#include <utility>

namespace vardelto {

namespace {

// Digits OCR reads where a capital stands; the other way round SayiDuzelt knows.
constexpr std::pair<char16_t, char16_t> kLetterLookAlikes[] = {
    {u'0', u'O'}, {u'1', u'I'}, {u'2', u'Z'}, {u'5', u'S'}, {u'6', u'G'}, {u'8', u'B'},
};

QChar asLetter(QChar c) {
    for (const auto& [digit, letter] : kLetterLookAlikes) {
        if (c == QChar(digit))
            return QChar(letter);
    }
    return c;
}

QChar asDigit(QChar c) {
    const QString digit = SayiDuzelt(QString(c));
    return digit.size() == 1 && digit[0].isDigit() ? digit[0] : c;
}

} // namespace

QString SeriKarakterleriniDuzelt(const QString& series) {
    if (series.size() != 3)
        return series;
    return QString(asLetter(series[0])) + asDigit(series[1]) + asDigit(series[2]);
}

QString KanGrubuDuzelt(const QString& text) {
    QString group = text;
    group.replace(QLatin1Char('*'), QLatin1Char('+'));
    // "O Rh+", "ORh+": the group is zero; an "O" inside a word is left alone.
    if (group.startsWith(QLatin1Char('O')) &&
        (group.size() == 1 || group[1] == QLatin1Char(' ') || group[1] == QLatin1Char('R')))
        group[0] = QLatin1Char('0');
    return group;
}

} // namespace vardelto
