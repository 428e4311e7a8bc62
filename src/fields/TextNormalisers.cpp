/*
 * Cleans recognised text for the fields and for transfer, returning a new string each time. Some
 * functions build on others: SayiYap filters what SayiDuzelt mended, and
 * IlkHarfBuyukDigerleriKucuk passes its text through Turkcelestir before casing it. The letter
 * tables drive the replacements, and the settings switch the date reordering and the transfer
 * steps on or off.
 */
#include "fields/TextNormalisers.h"

#include "fields/Aligner.h"
#include "fields/LatinCase.h"

#include <utility>

namespace vardelto {

namespace {

// Letters OCR reads where a digit stands.
constexpr std::pair<char16_t, char16_t> kDigitLookAlikes[] = {
    {u'Q', u'0'}, {u'O', u'0'}, {u'I', u'1'}, {u'l', u'1'},
    {u'Z', u'2'}, {u'S', u'5'}, {u'G', u'6'}, {u'B', u'8'},
};
constexpr QStringView kNumberCharacters = u"0123456789./-";

constexpr std::pair<char16_t, char16_t> kTurkishCapitals[] = {
    {u'i', u'İ'}, {u'ı', u'I'}, {u'ç', u'Ç'}, {u'ö', u'Ö'},
    {u'ş', u'Ş'}, {u'ğ', u'Ğ'}, {u'ü', u'Ü'},
};
constexpr QStringView kUpperCaseDropped = u"*-/$,><\":;'";

// The letters of the Turkish alphabet outside A–Z, each with the Latin letter it stands for.
constexpr std::pair<char16_t, char16_t> kTurkishLetters[] = {
    {u'Ü', u'U'}, {u'Ö', u'O'}, {u'Ş', u'S'}, {u'Ç', u'C'}, {u'İ', u'I'}, {u'Ğ', u'G'},
    {u'ü', u'u'}, {u'ö', u'o'}, {u'ş', u's'}, {u'ç', u'c'}, {u'ı', u'i'}, {u'ğ', u'g'},
};
// The transfer's transliteration also takes the circumflexed capital of loanwords, one way.
constexpr QChar kCircumflexI = u'Î';
constexpr QStringView kKeptTurkishLetters = u"çğıöşüÇĞİÖŞÜ";

// The pairs run one after another over the whole text, so a target must not be the source of a
// later pair, or a letter would be changed twice.
template <std::size_t N>
QString replacePairs(QString s, const std::pair<char16_t, char16_t> (&pairs)[N]) {
    for (const auto& [from, to] : pairs)
        s.replace(QChar(from), QChar(to));
    return s;
}

bool isLatinLetterOrDigit(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9');
}

} // namespace

QString SayiDuzelt(const QString& str) {
    // Mending comes before filtering, otherwise the look-alike letters would be dropped. "l2.O5"
    // gives "12.05", but letters of a word count as well: "ISO" gives "150".
    const QString mapped = replacePairs(str, kDigitLookAlikes);
    QString number;
    for (const QChar c : mapped) {
        if (kNumberCharacters.contains(c))
            number += c;
    }
    return number;
}

QString SayiYap(const QString& str) {
    QString digits;
    for (const QChar c : SayiDuzelt(str)) {
        if (c >= u'0' && c <= u'9')
            digits += c;
    }
    return digits;
}

QString SeriYap(const QString& str) {
    // D: an upper-case letter, B: a digit.
    return Aligner::AlignToPattern(u"DBB", str);
}

QString TarihDuzelt(const QString& str, const FieldRuleSettings& settings) {
    QString date;
    int digits = 0;
    for (const QChar c : str) {
        if (c < u'0' || c > u'9')
            continue;
        date += c;
        ++digits;
        // "01022003" grows to "01.02.2003" when the separator is ".". With any other count of
        // digits, the text built here is discarded and str is used.
        if (digits == 2 || digits == 4)
            date += settings.TARIHAYIRACI;
    }
    QString result = digits == 8 ? date : str;

    // By position, whatever the text holds: a text that is no date is reordered as well.
    if (settings.OkurkenAYGunYilKullan)
        return result.mid(3, 2) + result.mid(2, 1) + result.mid(0, 2) + result.mid(5, 5);
    // Reached only when the month-first order is off. "31.12.2024" becomes "2024.12.31" here and
    // "12.31.2024" above. The positions count on a separator of one character.
    if (settings.OkurkenYilAyGunKullan) {
        return result.mid(6, 4) + result.mid(2, 1) + result.mid(3, 2) + result.mid(2, 1) +
               result.mid(0, 2);
    }
    return result;
}

QString SacmaKarakterleriKaldir(const QString& s) {
    QString kept;
    for (const QChar c : s) {
        if (isLatinLetterOrDigit(c) || c == u' ' || c == u'.' || kKeptTurkishLetters.contains(c))
            kept += c;
    }
    return kept;
}

QString TurkceBuyukHarf(const QString& s) {
    // The Turkish pairs must run before latinUpper, which would turn "i" into "I" instead of "İ".
    QString upper = replacePairs(s, kTurkishCapitals);
    for (const QChar c : kUpperCaseDropped)
        upper.remove(c);
    return latinUpper(upper);
}

QChar latinLetterFor(QChar c) {
    for (const auto& [turkish, latin] : kTurkishLetters) {
        if (c == QChar(turkish))
            return QChar(latin);
    }
    return c;
}

QString Turkcelestir(const QString& s, const FieldRuleSettings& settings) {
    if (!settings.TurkceDegistir)
        return s;
    QString text = s;
    for (QChar& c : text)
        c = c == kCircumflexI ? QChar(u'I') : latinLetterFor(c);
    return text;
}

QString IlkHarfBuyukDigerleriKucuk(const QString& s, const FieldRuleSettings& settings) {
    QString text = s;
    // An empty search text would match between all characters, hence the check. The replacement
    // runs before the transliteration, so the old text can still name Turkish letters.
    if (!settings.DegisecekEskiHarf.isEmpty())
        text.replace(settings.DegisecekEskiHarf, settings.DegisecekYeniHarf, Qt::CaseSensitive);
    text = Turkcelestir(text, settings);
    if (!settings.IlkHarfBuyukDigerleriKucukDegistir || text.isEmpty())
        return text;

    text = latinUpper(text.first(1)) + latinLower(text.sliced(1));
    // The second word's initial is capitalised wherever it starts a word; other initials stay.
    const qsizetype blank = text.indexOf(u' ');
    // The second test keeps a blank at the very end from being read past. Example: "Ali veli vural
    // kaya" has the initial "v", so every " v" is raised and the result is "Ali Veli Vural kaya".
    if (blank >= 0 && blank + 1 < text.size()) {
        const QChar initial = text[blank + 1];
        text.replace(QString(u' ') + initial, QString(u' ') + latinUpper(initial));
    }
    return text;
}

} // namespace vardelto
