/*
 * Checks how a stored value becomes text for a key template, from single characters up to a whole
 * template. The escaping test feeds its result back through the interpreter with a US layout, so
 * the two must agree with each other. The column cases run as a table through one parameterised
 * test, with a substitution that knows a single pair. The last test fills a template from a row
 * and records what is passed to the substitution, which shows the columns that are looked up
 * there.
 */
#include "transfer/TemplateValue.h"
#include "support/QtPrinters.h"
#include "transfer/KeySequence.h"
#include "transfer/KeySequenceEscape.h"
#include "transfer/TemplateFill.h"
#include "transfer/UsKeyLayout.h"

#include <QDate>
#include <QStringList>
#include <gtest/gtest.h>

namespace vardelto {
namespace {

TEST(KeySequenceEscape, EverySignOfTheLanguageIsTypedAsItself) {
    const QString value = QStringLiteral("A+B ^%~()|{x}");
    const QString escaped = escapeKeySequenceText(value);
    EXPECT_EQ(escaped, QStringLiteral("A{+}B {^}{%}{~}{(}{)}{|}{{}x{}}"));
    // What the language makes of it is one stroke per character of the value, nothing held.
    const InterpretedSequence typed = interpretKeySequence(escaped, UsKeyLayout());
    EXPECT_TRUE(typed.complete);
    int strokes = 0;
    for (const KeyStep& step : typed.steps) {
        // Ends the test at a step of another kind, because the event is read on the next line.
        ASSERT_EQ(step.kind, KeyStep::Kind::Event);
        // Counts presses that carry a character. Releases and steps whose Char is 0 would
        // otherwise push the count above the length of the value.
        if (step.event.Char != 0 && !step.event.keyUp())
            ++strokes;
    }
    // The value has 13 characters and the escaped text 31, since nine signs gain two braces; 13
    // presses must come out.
    EXPECT_EQ(strokes, value.size());
}

struct ValueCase {
    const char* column;
    QVariant stored;
    bool ilkHarfBuyuk;
    bool onlyDigits;
    bool twoDigitYear;
    bool threeBoxes;
    const char* prepared;
};

class TemplateValueCases : public ::testing::TestWithParam<ValueCase> {};

TEST_P(TemplateValueCases, PreparesTheValue) {
    const ValueCase& c = GetParam();
    TemplateValueSettings settings;
    settings.IlkHarfBuyuk = c.ilkHarfBuyuk;
    settings.DogumTarihindeSadecerakamGonder = c.onlyDigits;
    settings.DogumTarihindeYiliIkiRakamGonder = c.twoDigitYear;
    settings.TusDizinindeTarihi3AyriKutuya = c.threeBoxes;
    // The pair belongs to its column: TUR becomes T.C. under PASS_UYRUK but stays TUR under
    // PASS_NO.
    const auto substitute = [](const QString& column, const QString& value) {
        return column == QLatin1String("PASS_UYRUK") && value == QLatin1String("TUR")
                   ? QStringLiteral("T.C.")
                   : value;
    };
    EXPECT_EQ(prepareTemplateValue(QString::fromUtf8(c.column), c.stored, settings, substitute),
              QString::fromUtf8(c.prepared))
        << c.column << " " << c.stored.toString().toStdString();
}

// Day and month have one digit, so the expected texts also show the padding: 05 and 03.
const QDate birthDate(1980, 3, 5);

// With three boxes the date parts are joined by {TAB}, and a null date still gives both {TAB}s.
// Text that is no date comes through unchanged, and an empty name gets no {CAPSLOCK}.
INSTANTIATE_TEST_SUITE_P(
    Columns, TemplateValueCases,
    ::testing::Values(
        ValueCase{"ADI", QStringLiteral("A+B"), false, true, false, false, "A{+}B"},
        ValueCase{"ADI", QStringLiteral("ALI"), true, true, false, false,
                  "A{CAPSLOCK}Lİ{CAPSLOCK}"},
        ValueCase{"ADI", QString(), true, true, false, false, ""},
        ValueCase{"PASS_CINSIYET", QStringLiteral("E"), true, true, false, false, "E"},
        ValueCase{"PASS_UYRUK", QStringLiteral("TUR"), false, true, false, false, "T.C."},
        ValueCase{"PASS_NO", QStringLiteral("TUR"), false, true, false, false, "TUR"},
        ValueCase{"DOGUMTARIHI", birthDate, false, true, false, false, "05031980"},
        ValueCase{"DOGUMTARIHI", QStringLiteral("1980-03-05T00:00:00"), false, true, false, false,
                  "05031980"},
        ValueCase{"DOGUMTARIHI", birthDate, false, false, false, false, "05.03.1980"},
        ValueCase{"DOGUMTARIHI", birthDate, true, true, true, false, "050380"},
        ValueCase{"DOGUMTARIHI", birthDate, false, true, false, true, "05{TAB}03{TAB}1980"},
        ValueCase{"DOGUMTARIHI", birthDate, false, false, true, true, "05{TAB}03{TAB}80"},
        ValueCase{"DOGUMTARIHI", QVariant(), false, true, false, true, "{TAB}{TAB}"},
        ValueCase{"DOGUMTARIHI", QStringLiteral("bilinmiyor"), false, true, false, false,
                  "bilinmiyor"}));

} // namespace
} // namespace vardelto

namespace vardelto {
namespace {

TEST(TemplateFill, FillsEveryPlaceholderOfTheRowsColumns) {
    const ColumnValues row{{"ADI", QStringLiteral("ŞÜKRÜ")},
                           {"SOYADI", QStringLiteral("A+B")},
                           {"PASS_UYRUK", QStringLiteral("TUR")},
                           {"DOGUMTARIHI", QDate(1980, 3, 5)}};
    // PASS_UYRUK occurs twice in the template but is looked up once, and the other columns do not
    // pass through here.
    QStringList substituted;
    const auto substitute = [&](const QString& column, const QString& value) {
        substituted << column + u'=' + value;
        return value;
    };
    const QString filled = fillTemplate(
        QStringLiteral("[PASS_UYRUK]{TAB}[ADI] [SOYADI]{TAB}[adi][EVRAK]{TAB}[DOGUMTARIHI]"
                       "[PASS_UYRUK]"),
        row, TemplateValueSettings(), substitute);
    // [adi] in small letters and [EVRAK], which the row does not have, stay as written. The + of
    // the value is escaped, while the {TAB}s of the template remain keys.
    EXPECT_EQ(filled, QStringLiteral("TUR{TAB}ŞÜKRÜ A{+}B{TAB}[adi][EVRAK]{TAB}05031980TUR"));
    EXPECT_EQ(substituted, QStringList{"PASS_UYRUK=TUR"});
    EXPECT_EQ(fillTemplate(QString(), row, TemplateValueSettings(), substitute), QString());
}

} // namespace
} // namespace vardelto
