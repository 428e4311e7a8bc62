// The clean-ups after every reader: names mended, words cleaned and upper-cased as the
// settings ask, the sex in Turkish letters.
#include "recognition/FieldCleanUp.h"

#include "fields/FieldSet.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vardelto;

TEST(AdSoyadDuzelt, MendsDigitsAndSymbolsInNamesPlaceAndNationality) {
    FieldSet fields;
    fields.setText(u"EDIT_SOYADI", "Y1LMAZ");
    fields.setText(u"EDIT_DOGUMYERI", "1ZM1R");
    fields.setText(u"EDIT_PASS_UYRUK", "D0M");
    fields.setText(u"EDIT_ADI", "$ERIF \\/EL/-\\");
    fields.setText(u"EDIT_BABAADI", "Y1LMAZ");
    fields.setText(u"EDIT_TCNO", "10000000146");
    AdSoyadDuzelt(fields);
    EXPECT_EQ(fields.text(u"EDIT_SOYADI"), "YILMAZ");
    EXPECT_EQ(fields.text(u"EDIT_DOGUMYERI"), "IZMIR");
    EXPECT_EQ(fields.text(u"EDIT_PASS_UYRUK"), "DOM");
    EXPECT_EQ(fields.text(u"EDIT_ADI"), "ŞERIF VELA");
    // Other fields are not names.
    EXPECT_EQ(fields.text(u"EDIT_BABAADI"), "Y1LMAZ");
    EXPECT_EQ(fields.text(u"EDIT_TCNO"), "10000000146");
}

TEST(KelimeleriDuzenle, CleansBothBoxesAsTheSettingsAsk) {
    struct Case {
        WordCleanUpOptions options;
        const char* name;
        const char* province;
        const char* sex;
    };
    // The three flags are cleaning, upper-casing and the Turkish sex letter. Cleaning drops *, :
    // and ! but keeps the space, and upper-casing turns i into İ.
    const Case cases[] = {
        {{false, false, false}, "ay*şe: k", "izmir!", "M"},
        {{true, false, false}, "ayşe k", "izmir", "M"},
        {{false, true, false}, "AYŞE K", "İZMİR!", "M"},
        {{true, true, true}, "AYŞE K", "İZMİR", "E"},
    };
    for (const Case& c : cases) {
        FieldSet fields;
        fields.setText(u"EDIT_ADI", "ay*şe: k");
        fields.setText(u"EDIT_NKO_IL", "izmir!");
        fields.setText(u"EDIT_PASS_CINSIYET", "M");
        // Holds a * that cleaning takes out of EDIT_ADI, so a clean-up reaching this box would
        // show.
        fields.setText(u"EDIT_TEL", "0 (532) *");
        KelimeleriDuzenle(fields, c.options);
        EXPECT_EQ(fields.text(u"EDIT_ADI"), c.name);
        EXPECT_EQ(fields.text(u"EDIT_NKO_IL"), c.province);
        EXPECT_EQ(fields.text(u"EDIT_PASS_CINSIYET"), c.sex);
        EXPECT_EQ(fields.text(u"EDIT_TEL"), "0 (532) *") << "the extra box is left alone";
    }
}

TEST(KelimeleriDuzenle, WritesTheSexTheTurkishWay) {
    const struct {
        const char* sex;
        const char* turkish;
    } cases[] = {{"M", "E"}, {"m", "E"}, {"F", "K"}, {"f", "K"}, {"X", "X"}, {"", ""}};
    for (const auto& c : cases) {
        FieldSet fields;
        fields.setText(u"EDIT_PASS_CINSIYET", c.sex);
        // Only the sex flag is on, so "m" becoming "E" owes nothing to upper-casing; X and the
        // empty text have no Turkish letter and stay.
        KelimeleriDuzenle(fields, {false, false, true});
        EXPECT_EQ(fields.text(u"EDIT_PASS_CINSIYET"), c.turkish) << c.sex;
    }
}
