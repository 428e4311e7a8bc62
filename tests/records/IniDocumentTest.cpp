/*
 * Checks IniDocument, which holds settings text in memory and finds, sets, lists and removes keys
 * in it. The tables feed a text through fromText(), call one operation and compare the value found
 * or the full toText() result, so a stray change to spacing, comments or line ends shows up. Names
 * match without regard to case, Turkish letters included, and blanks around them do not count. A
 * section whose header is repeated is read, listed and erased as one.
 */
#include "core/IniDocument.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <tuple>

namespace vardelto {
namespace {

QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

struct LookupCase {
    const char* name;
    const char* text;
    const char* section;
    const char* key;
    // No value means the key must not be found, which differs from "", a key that is present with
    // nothing after its equals sign.
    std::optional<const char*> expected;
};

class IniDocumentLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(IniDocumentLookup, FindsTheValueThatWindowsWould) {
    const LookupCase& c = GetParam();
    const IniDocument document = IniDocument::fromText(u(c.text));
    const std::optional<QString> value = document.value(u(c.section), u(c.key));
    // Stops on a mismatch, so the expected text can be dereferenced below whenever a value was
    // found.
    ASSERT_EQ(value.has_value(), c.expected.has_value());
    if (value) {
        EXPECT_EQ(*value, u(*c.expected));
    }
}

// A line is split at its first equals sign: "k=a=b" gives key k and value "a=b". Blanks around
// names and values are dropped, but inner ones count, so "Dogum Yeri   X" with three blanks is not
// found with one. Of the duplicates "k=1" and "K=2" the first gives the value. Quotes and a
// semicolon inside a value belong to it.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniDocumentLookup,
    ::testing::Values(
        LookupCase{"plain", "[Genel]\nSube Adi=Merkez\n", "Genel", "Sube Adi", "Merkez"},
        LookupCase{"caseOfAsciiNames", "[Genel]\nSube Adi=Merkez\n", "GENEL", "sube adi", "Merkez"},
        LookupCase{"turkishCapitals", "[YEDEKLEME]\nAÇILIŞTA OTOMATİK YEDEKLEME=1\n", "Yedekleme",
                   "Açılışta Otomatik Yedekleme", "1"},
        LookupCase{"dottedCapitalI", "[Uyruk İçin]\nÜLKE=TÜRKİYE\n", "UYRUK İÇİN", "ülke",
                   "TÜRKİYE"},
        LookupCase{"dotlessSmallI", "[Genel]\nAcılısta Otomatik Yedekleme Aktif=1\n", "genel",
                   "ACILISTA OTOMATIK YEDEKLEME AKTIF", "1"},
        LookupCase{"cedillaIsALetterOfItsOwn", "[Genel]\nÇikis=1\n", "Genel", "Cikis",
                   std::nullopt},
        LookupCase{"blanksAroundNames", "[  Genel ]\n \t Sube Adi \t=   Merkez Şube  \n", " genel",
                   "Sube Adi  ", "Merkez Şube"},
        LookupCase{"innerBlanksCount", "[N]\nDogum Yeri   X Koordinatı =-80\n", "N",
                   "Dogum Yeri   X Koordinatı ", "-80"},
        LookupCase{"innerBlanksCountWhenMissing", "[N]\nDogum Yeri   X Koordinatı =-80\n", "N",
                   "Dogum Yeri X Koordinatı ", std::nullopt},
        LookupCase{"emptyValueIsAValue", "[G]\nk=\nm=  \n", "G", "k", ""},
        LookupCase{"missingKey", "[G]\nk=1\n", "G", "other", std::nullopt},
        LookupCase{"missingSection", "[G]\nk=1\n", "H", "k", std::nullopt},
        LookupCase{"firstDuplicateCounts", "[G]\nk=1\nK=2\n", "G", "k", "1"},
        LookupCase{"repeatedSectionReadAsOne", "[A]\nx=1\n[B]\ny=2\n[a]\nz=3\n", "A", "z", "3"},
        LookupCase{"keyOfOtherSectionNotSeen", "[A]\nx=1\n[B]\ny=2\n", "A", "y", std::nullopt},
        LookupCase{"linesBeforeFirstSection", "k=1\n[G]\n", "G", "k", std::nullopt},
        LookupCase{"commentedOut", "[G]\n;k=1\n# m=2\n", "G", "k", std::nullopt},
        LookupCase{"lineWithoutEquals", "[G]\nk\n", "G", "k", std::nullopt},
        LookupCase{"equalsInsideValue", "[G]\nk=a=b\n", "G", "k", "a=b"},
        LookupCase{"innerValueBlanksAndQuotesKept", "[G]\nk= \"a  b\" ;x \n", "G", "k",
                   "\"a  b\" ;x"},
        LookupCase{"crLf", "[G]\r\nk=v\r\n", "G", "k", "v"},
        LookupCase{"noFinalLineEnd", "[G]\nk=v", "G", "k", "v"},
        LookupCase{"headerWithTrailingBlanks", "[G]  \nk=v\n", "G", "k", "v"}),
    [](const auto& info) { return std::string(info.param.name); });

struct WriteCase {
    const char* name;
    const char* before;
    const char* section;
    const char* key;
    const char* value;
    // The complete text expected after the write, so lines that should have stayed alone are
    // compared too.
    const char* after;
};

class IniDocumentWrite : public ::testing::TestWithParam<WriteCase> {};

// The value is also read back through the same names, which shows that the line written is the one
// a lookup finds.
TEST_P(IniDocumentWrite, ChangesOnlyWhatItMust) {
    const WriteCase& c = GetParam();
    IniDocument document = IniDocument::fromText(u(c.before));
    ASSERT_TRUE(document.setValue(u(c.section), u(c.key), u(c.value)));
    EXPECT_EQ(document.toText(), u(c.after));
    EXPECT_EQ(document.value(u(c.section), u(c.key)), u(c.value));
}

// A new key goes below the last key line of its section: in newKeyAfterLastKeyLine "n=2" follows
// "a=1", so the blank line and the comment stay next to [B]. If the header is repeated, the last
// block takes the key. A new section is set off by one blank line, unless the file already ends
// with one or is empty. Added lines use the file's own line ends, and "a=1" without a final one
// gives "a=1\nb=2", again without one.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniDocumentWrite,
    ::testing::Values(
        WriteCase{"replaceInPlaceKeepingSpacing", "; c\n[G]\nk = old  \nx=1\n", "g", "K", "new",
                  "; c\n[G]\nk = new\nx=1\n"},
        WriteCase{"replaceWithEmpty", "[G]\nk=old\n", "G", "k", "", "[G]\nk=\n"},
        WriteCase{"replaceTurkishCase", "[ŞUBE]\nADI=x\n", "şube", "adı", "y", "[ŞUBE]\nADI=y\n"},
        WriteCase{"replaceFirstDuplicateOnly", "[G]\nk=1\nk=2\n", "G", "k", "3", "[G]\nk=3\nk=2\n"},
        WriteCase{"newKeyAfterLastKeyLine", "[A]\na=1\n\n; about B\n[B]\nb=1\n", "A", "n", "2",
                  "[A]\na=1\nn=2\n\n; about B\n[B]\nb=1\n"},
        WriteCase{"newKeyInEmptySection", "[A]\n\n[B]\n", "a", "k", "v", "[A]\nk=v\n\n[B]\n"},
        WriteCase{"newKeyAfterRepeatedSection", "[A]\nx=1\n[B]\n[A]\nz=3\n; end\n", "A", "n", "2",
                  "[A]\nx=1\n[B]\n[A]\nz=3\nn=2\n; end\n"},
        WriteCase{"newSectionAfterBlankLine", "[A]\na=1\n", "B", "k", "v",
                  "[A]\na=1\n\n[B]\nk=v\n"},
        WriteCase{"newSectionWhenFileEndsBlank", "[A]\na=1\n\n", "B", "k", "v",
                  "[A]\na=1\n\n[B]\nk=v\n"},
        WriteCase{"newFile", "", "S", "k", "v", "[S]\nk=v\n"},
        WriteCase{"keyWrittenExactlyAsGiven", "", "Nufus Cuzdani", "Dogum Yeri   X Koordinatı ",
                  "-80", "[Nufus Cuzdani]\nDogum Yeri   X Koordinatı =-80\n"},
        WriteCase{"oddLinesAndPreambleKept", "odd\n; top\n[A]\nnoequals\na=1\n[x\n", "A", "a", "2",
                  "odd\n; top\n[A]\nnoequals\na=2\n[x\n"},
        WriteCase{"noFinalLineEndKept", "[A]\na=1", "A", "b", "2", "[A]\na=1\nb=2"},
        WriteCase{"crLfNewKey", "[A]\r\na=1\r\n", "A", "b", "2", "[A]\r\na=1\r\nb=2\r\n"},
        WriteCase{"crLfNewSection", "[A]\r\na=1\r\n", "B", "k", "v",
                  "[A]\r\na=1\r\n\r\n[B]\r\nk=v\r\n"},
        WriteCase{"mixedLineEndsKept", "[A]\r\na=1\nb=2\r\n", "A", "a", "9",
                  "[A]\r\na=9\nb=2\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IniDocument, RefusesWhatCannotBeOneLine) {
    const QString text = u("[G]\nk=1\n");
    // Each entry is a section, key and value that would not read back as written. "a=b" would be
    // split at its equals sign into key a, "[x" would start like a header, and " ;x" is a comment
    // once its blank is dropped. A line break in a section name or a value would start another
    // line.
    const QList<std::array<const char*, 3>> refused = {
        {{"G", "a=b", "v"}},  {{"G", "", "v"}},     {{"G", "   ", "v"}},
        {{"G", "[x", "v"}},   {{"G", " ;x", "v"}},  {{"G", "#x", "v"}},
        {{"G", "k", "a\nb"}}, {{"G", "k", "a\rb"}}, {{"G\nH", "k", "v"}},
    };
    for (const auto& c : refused) {
        IniDocument document = IniDocument::fromText(text);
        EXPECT_FALSE(document.setValue(u(c[0]), u(c[1]), u(c[2]))) << c[1];
        // A refused call must leave the text as it was, not partly changed.
        EXPECT_EQ(document.toText(), text);
    }
}

TEST(IniDocument, ListsSectionsOnceAndKeyLinesInFileOrder) {
    const IniDocument document = IniDocument::fromText(
        u("top=0\n[Şube]\n b = 2 \n;c=3\na=1\n[Genel]\nx=\n[ŞUBE]\nb=4\nodd\n"));
    // [ŞUBE] repeats [Şube], so it is listed once, in the spelling that came first. The line above
    // the first header belongs to no section.
    EXPECT_EQ(document.sections(), QStringList({u("Şube"), u("Genel")}));
    // Unlike a lookup, the list keeps both b lines, one from each block of the section. The
    // commented line and "odd", which has no equals sign, are left out.
    const QList<QPair<QString, QString>> expected = {
        {u("b"), u("2")}, {u("a"), u("1")}, {u("b"), u("4")}};
    EXPECT_EQ(document.sectionLines(u("şube")), expected);
    EXPECT_TRUE(document.sectionLines(u("Yok")).isEmpty());
}

// removeKey() takes out each duplicate in the section, while setValue() changes just the first: in
// the first case both "x=1" and "X=3" go, and the x of [B] stays.
TEST(IniDocument, RemovesKeysAndSectionsKeepingEverythingElse) {
    const struct {
        const char* text;
        const char* section; // erased when key is null
        const char* key;
        bool removed;
        const char* after;
    } cases[] = {
        {"[A]\nx=1\n;n\ny=2\nX=3\n[B]\nx=4\n", "a", "x", true, "[A]\n;n\ny=2\n[B]\nx=4\n"},
        {"[A]\nx=1\n[B]\nx=4", "B", "x", true, "[A]\nx=1\n[B]\n"},
        {"[A]\nx=1\n", "A", "z", false, "[A]\nx=1\n"},
        {"[A]\nx=1\n\n[B]\ny=2\n[a]\nz=3\n[C]\n", "A", nullptr, true, "[B]\ny=2\n[C]\n"},
        {"[A]\r\nx=1\r\n[B]\r\ny=2", "B", nullptr, true, "[A]\r\nx=1"},
        {"top=0\n[A]\nx=1\n", "Yok", nullptr, false, "top=0\n[A]\nx=1\n"},
    };
    // Erasing A in the fourth case removes both of its blocks, along with the blank line that
    // ended the first. In the fifth, the erased section was last and had no final line end, so the
    // text left behind loses its own: "[A]\r\nx=1".
    for (const auto& c : cases) {
        IniDocument document = IniDocument::fromText(u(c.text));
        const bool removed = c.key ? document.removeKey(u(c.section), u(c.key))
                                   : document.eraseSection(u(c.section));
        EXPECT_EQ(removed, c.removed) << c.text;
        EXPECT_EQ(document.toText(), u(c.after)) << c.text;
    }
}

TEST(IniDocument, NameComparisonTable) {
    const QList<std::tuple<const char*, const char*, bool>> cases = {
        {"İÇİN", "için", true},
        {"ACILISTA", "acılısta", true},
        {"Acilista", "ACILISTA", true},
        {"ŞUBE", "şube", true},
        {"ĞÜÖ", "ğüö", true},
        {" a\t", "A", true},
        {"a  b", "a b", false},
        {"Ş", "S", false},
        {"Ç", "C", false},
        {"Ü", "U", false},
    };
    for (const auto& [a, b, same] : cases)
        EXPECT_EQ(IniDocument::sameName(u(a), u(b)), same) << a << " / " << b;
}

} // namespace
} // namespace vardelto
