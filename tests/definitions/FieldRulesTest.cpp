/*
 * Pins down the functions that clean texts as they are read and prepare them for transfer. Each
 * takes a text and returns a new one, by mending look-alikes, dropping characters, or rewriting
 * dates and letter case. Some depend on the settings, and then the order of the steps inside
 * matters as much as the steps. Input that a function cannot use is not reported as an error;
 * depending on the function it comes back unchanged, shortened or filled with placeholders.
 */
#include "fields/TextNormalisers.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vardelto;
using namespace Qt::StringLiterals;

namespace {

struct TextCase {
    QString input;
    QString expected;
};

using Normaliser = QString (*)(const QString&);

// Serves the normalisers that take the text alone. Those that also take settings have their own
// loops, since each case there may need other settings.
void expectAll(Normaliser normalise, std::initializer_list<TextCase> cases) {
    for (const TextCase& c : cases)
        EXPECT_EQ(normalise(c.input), c.expected) << "input \"" << c.input.toStdString() << '"';
}

FieldRuleSettings defaults() {
    FieldRuleSettings settings;
    settings.shortDate = {};
    return settings;
}

TEST(FieldRules, SayiDuzeltMendsLookAlikesAndKeepsNumberCharacters) {
    expectAll(SayiDuzelt, {
                              {u"O1.O5 I98S"_s, u"01.051985"_s},
                              {u"SOG-B"_s, u"506-8"_s},
                              {u"QOIlZSGB"_s, u"00112568"_s},
                              {u"O5.O9.l981"_s, u"05.09.1981"_s},
                              {u"12/03/1980"_s, u"12/03/1980"_s},
                              // Lower-case look-alikes other than l are not mended.
                              {u"o5 s"_s, u"5"_s},
                              {u"Ç1Ş2x"_s, u"12"_s},
                              {QString(), QString()},
                          });
}

// The same look-alikes are mended, but separators are dropped as well: "SOG-B" gives 5068 here and
// 506-8 in SayiDuzelt.
TEST(FieldRules, SayiYapKeepsDigitsOnly) {
    expectAll(SayiYap, {
                           {u"SOG-B"_s, u"5068"_s},
                           {u"12.34/56-7"_s, u"1234567"_s},
                           {u"No: 3456?"_s, u"3456"_s},
                           {u"abc"_s, QString()},
                       });
}

// The result has three places, one for the letter and two for the digits, with an underscore for
// whatever is missing. An empty text therefore does not come back empty but as "___". Letters of a
// word in front, as in "SERİ A12", are passed over.
TEST(FieldRules, SeriYapAlignsALetterAndTwoDigits) {
    expectAll(SeriYap, {
                           {u"A12"_s, u"A12"_s},
                           {u"A 12"_s, u"A12"_s},
                           {u"12"_s, u"_12"_s},
                           {u"SERİ A12"_s, u"A12"_s},
                           {QString(), u"___"_s},
                       });
}

// The digits are collected, and if there are exactly eight they are written out again as two, two
// and four. Look-alikes are not mended here: "O5.O9.1981" has six real digits and stays as it is,
// so SayiDuzelt has to run earlier if it should become a date.
TEST(FieldRules, TarihDuzeltWritesEightDigitsAsADate) {
    const FieldRuleSettings settings = defaults();
    const TextCase cases[] = {
        {u"15 03 1980"_s, u"15.03.1980"_s},
        {u"15031980"_s, u"15.03.1980"_s},
        {u"15/03/1980"_s, u"15.03.1980"_s},
        {u"a15b03c1980d"_s, u"15.03.1980"_s},
        // Not eight digits: the text stays.
        {u"1503198"_s, u"1503198"_s},
        {u"150319801"_s, u"150319801"_s},
        {u"O5.O9.1981"_s, u"O5.O9.1981"_s},
        {QString(), QString()},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(TarihDuzelt(c.input, settings), c.expected) << c.input.toStdString();
}

TEST(FieldRules, TarihDuzeltUsesTheSeparatorAndTheOrderSettings) {
    struct Case {
        QString separator;
        bool monthDayYear;
        bool yearMonthDay;
        QString input;
        QString expected;
    };
    // Reordering cuts by position and does not look for separators. For "1503198", month first
    // takes characters 4-5, 3, 1-2 and the rest from 6: 31, 0, 15, 98. Year first takes the text
    // from character 7, then 4-5, then 1-2, with character 3 between them both times: 8, 0, 31, 0,
    // 15.
    const Case cases[] = {
        {u"/"_s, false, false, u"15.03.1980"_s, u"15/03/1980"_s},
        {u"-"_s, false, false, u"15031980"_s, u"15-03-1980"_s},
        {u"."_s, true, false, u"15.03.1980"_s, u"03.15.1980"_s},
        {u"."_s, false, true, u"15.03.1980"_s, u"1980.03.15"_s},
        {u"/"_s, false, true, u"15031980"_s, u"1980/03/15"_s},
        // Month-day-year wins when both are on.
        {u"."_s, true, true, u"15.03.1980"_s, u"03.15.1980"_s},
        // A text that is no date is reordered by position all the same.
        {u"."_s, true, false, u"1503198"_s, u"3101598"_s},
        {u"."_s, false, true, u"1503198"_s, u"8031015"_s},
        {u"."_s, true, false, QString(), QString()},
    };
    for (const Case& c : cases) {
        FieldRuleSettings settings = defaults();
        settings.TARIHAYIRACI = c.separator;
        settings.OkurkenAYGunYilKullan = c.monthDayYear;
        settings.OkurkenYilAyGunKullan = c.yearMonthDay;
        EXPECT_EQ(TarihDuzelt(c.input, settings), c.expected) << c.input.toStdString();
    }
}

// Unwanted characters are removed and not replaced by a blank, so the parts on either side join
// up. A text made up of nothing else comes back empty.
TEST(FieldRules, SacmaKarakterleriKaldirKeepsLettersDigitsBlankAndFullStop) {
    expectAll(SacmaKarakterleriKaldir, {
                                           {u"A*H.M_E T0"_s, u"AH.ME T0"_s},
                                           {u"çğıöşüÇĞİÖŞÜ"_s, u"çğıöşüÇĞİÖŞÜ"_s},
                                           {u"Â-é/Î,ñ"_s, QString()},
                                           {u"ŞAHİN, ALİ!"_s, u"ŞAHİN ALİ"_s},
                                       });
}

// The dotted i becomes İ and the dotless ı becomes I, which Qt's locale-independent toUpper would
// not do. Punctuation is dropped on the way, apart from the full stop, so "çiğdem-ışık" becomes
// one word.
TEST(FieldRules, TurkceBuyukHarfCapitalisesTheTurkishWay) {
    expectAll(TurkceBuyukHarf, {
                                   {u"çiğdem-ışık"_s, u"ÇİĞDEMIŞIK"_s},
                                   {u"istanbul"_s, u"İSTANBUL"_s},
                                   {u"ılgaz"_s, u"ILGAZ"_s},
                                   {u"şükrü öz"_s, u"ŞÜKRÜ ÖZ"_s},
                                   {u"a*b-c/d$e,f>g<h\"i:j;k'l"_s, u"ABCDEFGHİJKL"_s},
                                   // Other letters with marks are not the Latin a-z.
                                   {u"âéî.x"_s, u"âéî.X"_s},
                                   {u"AHMET"_s, u"AHMET"_s},
                               });
}

// With the switch off the text comes back untouched. With it on, each listed letter is replaced by
// one plain letter, so the length stays the same. Capital Î is in the list but small î is not.
TEST(FieldRules, TurkcelestirOnlyWhenSwitchedOn) {
    FieldRuleSettings settings = defaults();
    EXPECT_EQ(Turkcelestir(u"ŞÜKRÜ"_s, settings), u"ŞÜKRÜ"_s);
    settings.TurkceDegistir = true;
    const TextCase cases[] = {
        {u"ŞÜKRÜ"_s, u"SUKRU"_s},
        {u"ÜÖŞÇİÎĞ"_s, u"UOSCIIG"_s},
        {u"üöşçığ"_s, u"uoscig"_s},
        {u"Çiğdem Işık"_s, u"Cigdem Isik"_s},
        // Only the listed letters.
        {u"îÂé"_s, u"îÂé"_s},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(Turkcelestir(c.input, settings), c.expected) << c.input.toStdString();
}

// The order is replacement pair, plain letters, then letter case. "ŞAHİN" with Ş to SH gives
// SHAHİN and then SHAHIN; with plain letters first, the Ş would be gone before the pair could
// match. Likewise "ŞÜKRÜ" becomes "Sukru" because its letters are already Latin when the case
// changes.
TEST(FieldRules, IlkHarfBuyukDigerleriKucukPreparesTransferTexts) {
    struct Case {
        QString oldText;
        QString newText;
        bool transliterate;
        bool recase;
        QString input;
        QString expected;
    };
    // An empty old text means no replacement, while an empty new text deletes the old one. Two
    // words both get a capital, but with three or more the last is written small. A double blank
    // counts as an extra word, which is why "ali  veli" ends in a small v.
    const Case cases[] = {
        {{}, {}, false, false, u"AHMET MEHMET"_s, u"AHMET MEHMET"_s},
        {{}, {}, false, true, u"AHMET MEHMET"_s, u"Ahmet Mehmet"_s},
        {{}, {}, false, true, u"ALI VELI DENIZ"_s, u"Ali Veli deniz"_s},
        {{}, {}, false, true, u"ALI VELI VEDAT DENIZ"_s, u"Ali Veli Vedat deniz"_s},
        // Only the Latin letters change case.
        {{}, {}, false, true, u"ŞÜKRÜ"_s, u"ŞÜkrÜ"_s},
        {{}, {}, true, true, u"ŞÜKRÜ ÇELİK"_s, u"Sukru Celik"_s},
        {{}, {}, false, true, u"A"_s, u"A"_s},
        {{}, {}, false, true, u"AHMET "_s, u"Ahmet "_s},
        {{}, {}, false, true, QString(), QString()},
        {{}, {}, false, true, u"ali  veli"_s, u"Ali  veli"_s},
        // The replacement pair comes first and is case-sensitive.
        {u"MEHMET"_s, u"MEHMED"_s, false, false, u"MEHMET mehmet"_s, u"MEHMED mehmet"_s},
        {u"X"_s, QString(), false, true, u"AXLİ"_s, u"Alİ"_s},
        {u"Ş"_s, u"SH"_s, true, false, u"ŞAHİN"_s, u"SHAHIN"_s},
    };
    for (const Case& c : cases) {
        FieldRuleSettings settings = defaults();
        settings.DegisecekEskiHarf = c.oldText;
        settings.DegisecekYeniHarf = c.newText;
        settings.TurkceDegistir = c.transliterate;
        settings.IlkHarfBuyukDigerleriKucukDegistir = c.recase;
        EXPECT_EQ(IlkHarfBuyukDigerleriKucuk(c.input, settings), c.expected)
            << c.input.toStdString();
    }
}

} // namespace
