/*
 * Checks the two ways a field gets its mark: HataKontrol, which goes over a whole filled record
 * and returns the number of faults, and the change handlers, which react while a single text is
 * being set. Both work on a FieldSet, and the document type held in it decides whether the
 * identity number is checked, so the type has to be there first. Handlers must be installed before
 * the texts they should react to, and they fetch their settings through a function at each change.
 * Most cases sit in tables that start from a good record and spoil some of its fields.
 */
#include "fields/FieldChecks.h"

#include "fields/FieldSet.h"
#include "support/QtPrinters.h"

#include <QHash>
#include <gtest/gtest.h>

using namespace vardelto;
using namespace Qt::StringLiterals;

namespace {

using Texts = QList<std::pair<QString, QString>>;

// Resets the short date format to its own default, day-month-year with a full stop, so the
// expected results do not hang on what a new settings object starts with.
FieldRuleSettings defaults() {
    FieldRuleSettings settings;
    settings.shortDate = {};
    return settings;
}

// Texts are set in list order, so a later pair replaces an earlier one of the same name. The
// tables rely on this: a good record plus a few appended pairs is the same record with those
// fields spoiled.
void fill(FieldSet& fields, const Texts& texts) {
    for (const auto& [name, text] : texts)
        fields.setText(name, text);
}

// The identity number passes because its last digit is the sum of the first ten modulo 10: 1 + 1 +
// 4 = 6. The spoiled case ends in 7 instead.
const Texts kNufusFront = {
    {u"EDIT_BELGETIPI"_s, kNufusCuzdaniBelgeTipi.toString()},
    {u"EDIT_TCNO"_s, u"10000000146"_s},
    {u"EDIT_SOYADI"_s, u"YILMAZ"_s},
    {u"EDIT_ADI"_s, u"AHMET CAN"_s},
    {u"EDIT_BABAADI"_s, u"MEHMET"_s},
    {u"EDIT_ANAADI"_s, u"AYŞE"_s},
    {u"EDIT_DOGUMTARIHI"_s, u"05.09.1981"_s},
    {u"EDIT_SERINO"_s, u"34567"_s},
};
const Texts kNufusBack = {{u"EDIT_NKO_IL"_s, u"İZMİR"_s}, {u"EDIT_NKO_ILCE"_s, u"KONAK"_s}};
const Texts kPassport = {
    {u"EDIT_BELGETIPI"_s, u"PASAPORT"_s}, {u"EDIT_SOYADI"_s, u"MUSTERMANN"_s},
    {u"EDIT_ADI"_s, u"ERIKA"_s},          {u"EDIT_DOGUMTARIHI"_s, u"12.08.1964"_s},
    {u"EDIT_PASS_NO"_s, u"C01X00T47"_s},  {u"EDIT_PASS_UYRUK"_s, u"D"_s},
    {u"EDIT_PASS_CINSIYET"_s, u"F"_s},
};

struct CountCase {
    const char* what;
    Texts texts;
    QStringList faulty;
    int count;          // every field counts
    int frontOnlyCount; // only the front's identity box counts
};

// Leaving out the back changes the returned count but not the marks. With the front alone, the two
// empty registry fields are still marked Faulty, yet the count drops from 2 to 0; in the poor
// reading one of six faults lies on the back, so it drops to 5.
TEST(FieldChecks, HataKontrolMarksAndCounts) {
    const CountCase cases[] = {
        {"identity card, both sides", kNufusFront + kNufusBack, {}, 0, 0},
        {"identity card, front only", kNufusFront, {u"EDIT_NKO_IL"_s, u"EDIT_NKO_ILCE"_s}, 2, 0},
        {"identity card, poor reading",
         kNufusFront + kNufusBack +
             Texts{{u"EDIT_TCNO"_s, u"10000000147"_s},
                   {u"EDIT_ADI"_s, u"AHMET-CAN"_s},
                   {u"EDIT_BABAADI"_s, QString()},
                   {u"EDIT_DOGUMTARIHI"_s, u"31.02.1981"_s},
                   {u"EDIT_SERINO"_s, u"345G7"_s},
                   {u"EDIT_NKO_ILCE"_s, u"K0NAK."_s}},
         {u"EDIT_TCNO"_s, u"EDIT_ADI"_s, u"EDIT_BABAADI"_s, u"EDIT_DOGUMTARIHI"_s, u"EDIT_SERINO"_s,
          u"EDIT_NKO_ILCE"_s},
         6,
         5},
        // A passport: no identity number, series or registry checks.
        {"passport", kPassport, {}, 0, 0},
        {"passport, poor reading",
         kPassport + Texts{{u"EDIT_PASS_UYRUK"_s, u"D<<"_s},
                           {u"EDIT_PASS_CINSIYET"_s, QString()},
                           {u"EDIT_DOGUMTARIHI"_s, u"640812"_s}},
         {u"EDIT_PASS_UYRUK"_s, u"EDIT_PASS_CINSIYET"_s, u"EDIT_DOGUMTARIHI"_s},
         3,
         3},
        // Nothing read at all, no document type: names, date and passport fields are empty.
        {"empty record",
         {},
         {u"EDIT_SOYADI"_s, u"EDIT_ADI"_s, u"EDIT_DOGUMTARIHI"_s, u"EDIT_PASS_NO"_s,
          u"EDIT_PASS_UYRUK"_s, u"EDIT_PASS_CINSIYET"_s},
         6,
         6},
    };
    for (const CountCase& c : cases) {
        for (const bool frontOnly : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.what << (frontOnly ? ", front only" : ""));
            FieldSet fields;
            fill(fields, c.texts);
            // Marks left from typing are replaced by the check.
            fields.setMark(u"EDIT_TCNO", FieldMark::FaultyTyping);
            // No case lists this field as faulty, so the stale mark has to turn into Checked. It
            // would stay if the check wrote marks for bad fields alone.
            fields.setMark(u"EDIT_NKO_CILTNO", FieldMark::Faulty);

            FieldRuleSettings settings = defaults();
            settings.ArkaYuzIcinHataSayma = frontOnly;
            EXPECT_EQ(HataKontrol(fields, settings), frontOnly ? c.frontOnlyCount : c.count);
            // Going through all fields, and not just the expected ones, also catches a field
            // marked by mistake. After the check no field may be left with a Normal or
            // FaultyTyping mark.
            for (const QString& name : fields.allFields()) {
                EXPECT_EQ(fields.mark(name),
                          c.faulty.contains(name) ? FieldMark::Faulty : FieldMark::Checked)
                    << name.toStdString();
            }
        }
    }
}

// The same text fails or passes by the format alone. Under the default the slash is the wrong
// separator, giving one fault; under month-day-year with a slash it reads as 12 August 1964.
TEST(FieldChecks, HataKontrolReadsDatesInTheShortDateFormat) {
    FieldSet fields;
    fill(fields, kPassport + Texts{{u"EDIT_DOGUMTARIHI"_s, u"08/12/1964"_s}});
    FieldRuleSettings settings = defaults();
    EXPECT_EQ(HataKontrol(fields, settings), 1);
    settings.shortDate = {ShortDateFormat::Order::MonthDayYear, u'/'};
    EXPECT_EQ(HataKontrol(fields, settings), 0);
}

struct TypingCase {
    QString belgeTipi;
    QString field;
    QString text;
    FieldMark mark;
};

// A bad identity number gets FaultyTyping, the other reacting fields get Faulty. The date reaction
// goes by position, so "5.9.1981" fails for want of two-digit parts. Number fields accept leading
// zeros but neither a sign nor a blank.
TEST(FieldChecks, EditBoxesReactToTheirText) {
    const QString nufus = kNufusCuzdaniBelgeTipi.toString();
    const TypingCase cases[] = {
        {nufus, u"EDIT_TCNO"_s, u"10000000146"_s, FieldMark::Normal},
        {nufus, u"EDIT_TCNO"_s, u"10000000147"_s, FieldMark::FaultyTyping},
        {nufus, u"EDIT_TCNO"_s, u"1000000014"_s, FieldMark::FaultyTyping},
        {nufus, u"EDIT_DOGUMTARIHI"_s, u"05.09.1981"_s, FieldMark::Normal},
        {nufus, u"EDIT_DOGUMTARIHI"_s, u"5.9.1981"_s, FieldMark::Faulty},
        {u"PASAPORT"_s, u"EDIT_DOGUMTARIHI"_s, u"05/09/1981"_s, FieldMark::Faulty},
        {u"PASAPORT"_s, u"EDIT_SERINO"_s, u"12a"_s, FieldMark::Faulty},
        {u"PASAPORT"_s, u"EDIT_SERINO"_s, u"0012"_s, FieldMark::Normal},
        {nufus, u"EDIT_NKO_CILTNO"_s, u"12 3"_s, FieldMark::Faulty},
        {nufus, u"EDIT_NKO_CILTNO"_s, u"0045"_s, FieldMark::Normal},
        {nufus, u"EDIT_NKO_AILESIRANO"_s, u"-5"_s, FieldMark::Faulty},
        {nufus, u"EDIT_NKO_AILESIRANO"_s, u"00123"_s, FieldMark::Normal},
        {nufus, u"EDIT_NKO_SIRANO"_s, u"O67"_s, FieldMark::Faulty},
        {nufus, u"EDIT_NKO_SIRANO"_s, u"0067"_s, FieldMark::Normal},
        // Other fields have no reaction.
        {nufus, u"EDIT_ADI"_s, u"AHMET-"_s, FieldMark::Normal},
        {nufus, u"EDIT_PASS_NO"_s, u"x"_s, FieldMark::Normal},
    };
    for (const TypingCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.field.toStdString() << " = " << c.text.toStdString());
        FieldSet fields;
        // The function itself is handed over, not its result, so the handlers can ask for the
        // settings again at each change.
        installChangeHandlers(fields, defaults);
        // The type is set before the field under test, because the identity number's handler looks
        // at the type at the moment the number changes.
        fields.setText(u"EDIT_BELGETIPI", c.belgeTipi);
        fields.setText(c.field, c.text);
        EXPECT_EQ(fields.mark(c.field), c.mark);

        // Emptying the box takes the mark back to normal.
        fields.setText(c.field, QString());
        EXPECT_EQ(fields.mark(c.field), FieldMark::Normal);
    }
}

TEST(FieldChecks, IdentityNumberIsCheckedOnlyOnTheIdentityCard) {
    FieldSet fields;
    installChangeHandlers(fields, defaults);
    fields.setText(u"EDIT_BELGETIPI", u"PASAPORT"_s);
    // A mark that typing would not give by itself. If it is still there after the change, the
    // handler left the field alone and did not merely find the text good.
    fields.setMark(u"EDIT_TCNO", FieldMark::Checked);
    fields.setText(u"EDIT_TCNO", u"U12345678"_s);
    EXPECT_EQ(fields.mark(u"EDIT_TCNO"), FieldMark::Checked);

    fields.setText(u"EDIT_BELGETIPI", kNufusCuzdaniBelgeTipi.toString());
    // One digit longer than the text before, since an equal text would fire nothing and the new
    // document type would go unnoticed.
    fields.setText(u"EDIT_TCNO", u"U123456789"_s);
    EXPECT_EQ(fields.mark(u"EDIT_TCNO"), FieldMark::FaultyTyping);
    // Setting the text the box already holds fires nothing.
    fields.setMark(u"EDIT_TCNO", FieldMark::Checked);
    fields.setText(u"EDIT_TCNO", u"U123456789"_s);
    EXPECT_EQ(fields.mark(u"EDIT_TCNO"), FieldMark::Checked);
}

TEST(FieldChecks, TheDateReactionUsesTheSeparatorInForceAtTheChange) {
    FieldRuleSettings current = defaults();
    FieldSet fields;
    // The lambda holds a reference to current, so later edits to it reach the handlers. For that
    // reason current is declared before fields and outlives it.
    installChangeHandlers(fields, [&current] { return current; });

    fields.setText(u"EDIT_DOGUMTARIHI", u"05/09/1981"_s);
    EXPECT_EQ(fields.mark(u"EDIT_DOGUMTARIHI"), FieldMark::Faulty);

    current.TARIHAYIRACI = u"/"_s;
    // The day differs from the text above so that the box really changes. Changing the separator
    // does not by itself recheck the text already there.
    fields.setText(u"EDIT_DOGUMTARIHI", u"06/09/1981"_s);
    EXPECT_EQ(fields.mark(u"EDIT_DOGUMTARIHI"), FieldMark::Normal);
    fields.setText(u"EDIT_DOGUMTARIHI", u"06.09.1981"_s);
    EXPECT_EQ(fields.mark(u"EDIT_DOGUMTARIHI"), FieldMark::Faulty);
}

} // namespace
