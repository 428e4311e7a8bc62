/*
 * Checks the JavaScript that carries guest data into a web form, by comparing the generated script
 * text with the text expected. Each test fills a FieldSet, writes settings into a configuration
 * file in a temporary folder, and builds the script from both. Building also writes to that file:
 * settings that are absent or hold older placeholders come back as defaults, which the tests read
 * afterwards. The cases cover the two ways of addressing an input, by element name or by position
 * in a form table, and the escaping of whatever ends up between quotes.
 */
#include "transfer/WebScript.h"

#include "core/AppContext.h"
#include "fields/FieldCatalogue.h"
#include "fields/FieldSet.h"
#include "support/QtPrinters.h"
#include "support/RecordingDialogs.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vardelto {
namespace {

// In both sections the keys are box names such as EDIT_ADI; the value is the element's name in the
// first and its position in the second.
const QString kNames = QStringLiteral("Web Formundaki Editlerin Adlari");
const QString kPositions = QStringLiteral("Web Formundaki Editlerin Siralari");
const QString kMode = QStringLiteral("Weba Aktarim Sekli");
// The value under this key picks the section that counts: "0" addresses elements by name, "1" by
// position.
const QString kModeKey = QStringLiteral("Adı:0 SiraNo:1");

class WebScriptTest : public ::testing::Test {
protected:
    // Reads the file and the fields anew at each call, so a test can change a setting and build
    // again to see the difference.
    WebScript build() { return JavaScriptOlustur(app.ini, file, fields); }
    void set(const QString& section, const QString& key, const QString& value) {
        app.ini.WriteIniFile(file, section, key, value);
    }
    // An absent key gives "<missing>" and not an empty string, because an empty value is itself a
    // result the tests look for: a box that is listed but has no element.
    QString stored(const QString& section, const QString& key) {
        for (const auto& [name, value] : app.ini.ReadSectionValues(file, section)) {
            if (name == key)
                return value;
        }
        return QStringLiteral("<missing>");
    }

    // The members are built in this order: the folder must exist before app and file take their
    // paths from it, and dialogs and status before app receives them. Destruction runs the other
    // way, so the folder outlives its users.
    QTemporaryDir folder;
    RecordingDialogs dialogs;
    NullStatusSink status;
    AppContext app{DataFolder(folder.path() + QLatin1Char('/')), dialogs, status};
    QString file = folder.path() + QStringLiteral("/Config/WebAktarim.cfg");
    FieldSet fields;
};

// The field has a text, yet without an element name for its box the script stays an empty
// statement. The settings read afterwards come from the build itself, since the test writes none.
TEST_F(WebScriptTest, AFreshFileListsEveryBoxAndNothingIsAssigned) {
    fields.setText(u"EDIT_ADI", QStringLiteral("AHMET"));
    const WebScript web = build();
    EXPECT_FALSE(web.assignsElement);
    EXPECT_EQ(web.script, QStringLiteral("javascript: void(0);"));
    EXPECT_EQ(stored(kMode, kModeKey), "0");
    EXPECT_EQ(stored(QStringLiteral("Sirano Aktarimi Parametreleri"),
                     QStringLiteral("Web Form veya Table Adi")),
              "ms-formtable");
    const auto names = app.ini.ReadSectionValues(file, kNames);
    const auto positions = app.ini.ReadSectionValues(file, kPositions);
    // The sizes are asserted, not just expected, because the loop below indexes both lists and the
    // catalogue with the same i.
    ASSERT_EQ(names.size(), fieldCatalogue().size());
    ASSERT_EQ(positions.size(), fieldCatalogue().size());
    for (int i = 0; i < names.size(); ++i) {
        // Boxes must be listed in the order of the catalogue, so names are compared index by
        // index.
        EXPECT_EQ(names[i].first, fieldCatalogue()[i].name);
        EXPECT_EQ(names[i].second, QString());
        EXPECT_EQ(positions[i].second, QString());
    }
}

TEST_F(WebScriptTest, AFirstNameByItsElementName) {
    fields.setText(u"EDIT_ADI", QStringLiteral("AHMET"));
    set(kNames, QStringLiteral("EDIT_ADI"), QStringLiteral("ad"));
    const WebScript web = build();
    EXPECT_TRUE(web.assignsElement);
    // EDIT_ADI maps to "ad", so the one assignment is element "ad" receiving "AHMET"; the closing
    // void(0) keeps the browser from replacing the page with the value of the last expression.
    EXPECT_EQ(web.script, QStringLiteral(R"(javascript: document.getElementsByName("ad")[0].value )"
                                         R"(= "AHMET"; void(0);)"));
}

TEST_F(WebScriptTest, ByPositionInTheFormTable) {
    fields.setText(u"EDIT_TCNO", QStringLiteral("123"));
    fields.setText(u"EDIT_ADI", QStringLiteral("AHMET")); // named, but the mode is positions
    set(kMode, kModeKey, QStringLiteral("1"));
    set(kNames, QStringLiteral("EDIT_ADI"), QStringLiteral("ad"));
    set(kPositions, QStringLiteral("EDIT_TCNO"), QStringLiteral("3"));
    const WebScript web = build();
    EXPECT_TRUE(web.assignsElement);
    // The last parenthesis of each piece belongs to the raw string's delimiter, so the first piece
    // ends in "getElementsByClassName(" and the next one continues with the class name. The
    // position 3 is used as a quoted index, and the name stored for EDIT_ADI leaves no trace in
    // this mode.
    EXPECT_EQ(web.script,
              QStringLiteral(R"(javascript: formtable = document.getElementsByClassName()"
                             R"("ms-formtable")[0]; inputs = formtable.getElementsByTagName()"
                             R"("input"); selects = formtable.getElementsByTagName("select"); )"
                             R"(inputs["3"].value = "123"; void(0);)"));
}

// When first name and surname point at the same element, a plain assignment of each would leave
// just the later one there. Both assignments therefore carry "AHMET YILMAZ", and whichever runs
// last gives the same result.
TEST_F(WebScriptTest, NamesSharingOneElementBothSendTheFullName) {
    fields.setText(u"EDIT_ADI", QStringLiteral("AHMET"));
    fields.setText(u"EDIT_SOYADI", QStringLiteral("YILMAZ"));
    set(kNames, QStringLiteral("EDIT_ADI"), QStringLiteral("adsoyad"));
    set(kNames, QStringLiteral("EDIT_SOYADI"), QStringLiteral("adsoyad"));
    const QString script = build().script;
    // The count of 2 shows that each of the two boxes still makes its own assignment.
    EXPECT_EQ(script.count(QStringLiteral(R"(("adsoyad")[0].value = "AHMET YILMAZ";)")), 2)
        << script.toStdString();
    // The first name alone, closed by its quote, must not be assigned anywhere; in "AHMET YILMAZ"
    // the quote does not follow AHMET, so the joined text does not trip this check.
    EXPECT_FALSE(script.contains(QStringLiteral(R"("AHMET";)")));
}

// The counterpart of the shared element: with "ad" and "soyad" set apart, joining the names would
// put the surname into the first name's input.
TEST_F(WebScriptTest, NamesOnDifferentElementsKeepTheirOwnTexts) {
    fields.setText(u"EDIT_ADI", QStringLiteral("AHMET"));
    fields.setText(u"EDIT_SOYADI", QStringLiteral("YILMAZ"));
    set(kNames, QStringLiteral("EDIT_ADI"), QStringLiteral("ad"));
    set(kNames, QStringLiteral("EDIT_SOYADI"), QStringLiteral("soyad"));
    const QString script = build().script;
    EXPECT_TRUE(script.contains(QStringLiteral(R"(("ad")[0].value = "AHMET";)")))
        << script.toStdString();
    EXPECT_TRUE(script.contains(QStringLiteral(R"(("soyad")[0].value = "YILMAZ";)")))
        << script.toStdString();
}

// text is what the box holds, literal what must stand between the quotes of the script. Both are
// UTF-8, so Turkish letters survive the conversion to QString.
struct EscapeCase {
    const char* text;
    const char* literal;
};

// Adds the parameter to the fixture, so each case starts with its own temporary folder and
// settings file.
class Escaping : public WebScriptTest, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(Escaping, EveryTextStaysInsideItsLiteral) {
    fields.setText(u"EDIT_SOYADI", QString::fromUtf8(GetParam().text));
    set(kNames, QStringLiteral("EDIT_SOYADI"), QStringLiteral("soyad"));
    // Compares the whole script, so a text that ended its literal early or added a statement would
    // show up as a difference.
    EXPECT_EQ(build().script, QStringLiteral(R"(javascript: document.getElementsByName("soyad")[0])"
                                             R"(.value = ")") +
                                  QString::fromUtf8(GetParam().literal) +
                                  QStringLiteral(R"("; void(0);)"));
}

// A backslash has to be doubled before quotes are escaped: the text \" becomes \\\", whereas the
// other order would double the quote's own backslash and leave the quote bare. The percent sign
// turns into %25 because browsers percent-decode a javascript: address before running it. U+2028
// and U+2029 are line terminators in JavaScript, and \x3C keeps a closing script tag from being
// recognised.
INSTANTIATE_TEST_SUITE_P(Texts, Escaping,
                         ::testing::Values(EscapeCase{R"(O"BRIEN\X)", R"(O\"BRIEN\\X)"},
                                           EscapeCase{"A\r\nB", R"(A\r\nB)"},
                                           EscapeCase{"100%", "100%25"},
                                           EscapeCase{"ŞÜKRÜ", "ŞÜKRÜ"},
                                           EscapeCase{R"(\")", R"(\\\")"},
                                           EscapeCase{"O'NEIL", R"(O\'NEIL)"},
                                           EscapeCase{"A\u2028B\u2029C", R"(A\u2028B\u2029C)"},
                                           EscapeCase{"</script><b>", R"(\x3C/script>\x3Cb>)"},
                                           EscapeCase{"A\tB\x01", R"(A\x09B\x01)"}));

// Element names, positions and the form's class come from a file a person edits: whatever they
// hold stays inside a string literal, and no name becomes an identifier of the page's script.
TEST_F(WebScriptTest, NamesPositionsAndTheFormClassStayInsideTheirLiterals) {
    fields.setText(u"EDIT_ADI", QStringLiteral("AHMET"));
    // section says which setting receives the text; the others get neutral values in the loop.
    const struct {
        const char* section; // "names", "positions" or "form"
        QString setting;
        QString expected; // the part of the script it gives
    } cases[] = {
        {"names", "first-name", R"(document.getElementsByName("first-name")[0].value = "AHMET";)"},
        {"names", "a\"b", R"(document.getElementsByName("a\"b")[0].value = "AHMET";)"},
        {"names", ";alert(1)//",
         R"(document.getElementsByName(";alert(1)//")[0].value = "AHMET";)"},
        {"names", "location", R"(document.getElementsByName("location")[0].value = "AHMET";)"},
        {"positions", "0];alert(1);//", R"(inputs["0];alert(1);//"].value = "AHMET";)"},
        {"form", "x\")[0];alert(1);//", R"(getElementsByClassName("x\")[0];alert(1);//")[0];)"},
    };
    // Each round writes all four settings again, so nothing of the previous case remains in the
    // shared file. The "form" case needs position 0 as well, to have an element to assign.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting.toStdString());
        const QString section = QString::fromLatin1(c.section);
        set(kMode, kModeKey, section == "names" ? QStringLiteral("0") : QStringLiteral("1"));
        set(kNames, QStringLiteral("EDIT_ADI"), section == "names" ? c.setting : QString());
        set(kPositions, QStringLiteral("EDIT_ADI"),
            section == "names"  ? QString()
            : section == "form" ? QStringLiteral("0")
                                : c.setting);
        set(QStringLiteral("Sirano Aktarimi Parametreleri"),
            QStringLiteral("Web Form veya Table Adi"),
            section == "form" ? c.setting : QStringLiteral("ms-formtable"));
        const QString script = build().script;
        EXPECT_TRUE(script.contains(c.expected)) << script.toStdString();
        // A setting directly after " = " would have left its quotes and be read as an expression
        // of the script.
        EXPECT_FALSE(script.contains(QStringLiteral(" = ") + c.setting)) << script.toStdString();
    }
}

// No box has a text here, so a defined element must not be overwritten with an empty string,
// neither by name nor by position.
TEST_F(WebScriptTest, EmptyTextsAssignNothingEvenWhenTheirElementIsDefined) {
    set(kNames, QStringLiteral("EDIT_ADI"), QStringLiteral("ad"));
    set(kPositions, QStringLiteral("EDIT_ADI"), QStringLiteral("0"));
    EXPECT_FALSE(build().assignsElement);
    set(kMode, kModeKey, QStringLiteral("1"));
    EXPECT_FALSE(build().assignsElement);
}

// "Test", "Tanimsiz" and "-1" are values a file may already hold for a class, a name and a
// position that were not set. Taken literally, "-1" would produce an assignment to inputs["-1"].
TEST_F(WebScriptTest, OlderPlaceholdersCountAsMissingAndAreWrittenAgain) {
    fields.setText(u"EDIT_ADI", QStringLiteral("AHMET"));
    set(QStringLiteral("Sirano Aktarimi Parametreleri"), QStringLiteral("Web Form veya Table Adi"),
        QStringLiteral("Test"));
    set(kNames, QStringLiteral("EDIT_ADI"), QStringLiteral("Tanimsiz"));
    set(kPositions, QStringLiteral("EDIT_ADI"), QStringLiteral("-1"));
    set(kMode, kModeKey, QStringLiteral("1"));
    const WebScript web = build();
    EXPECT_FALSE(web.assignsElement);
    // In position mode the form table is looked up even when no box is assigned, so the default
    // class can be seen in the script.
    EXPECT_TRUE(web.script.contains(QStringLiteral(R"(getElementsByClassName("ms-formtable"))")));
    EXPECT_EQ(stored(QStringLiteral("Sirano Aktarimi Parametreleri"),
                     QStringLiteral("Web Form veya Table Adi")),
              "ms-formtable");
    // An empty result, not "<missing>", shows that the key is still in the file and that its
    // placeholder was replaced.
    EXPECT_EQ(stored(kNames, QStringLiteral("EDIT_ADI")), QString());
    EXPECT_EQ(stored(kPositions, QStringLiteral("EDIT_ADI")), QString());
}

} // namespace
} // namespace vardelto
