/*
 * Checks how a field name is matched to a register column in two directions: storing, which also
 * looks at the field's text, and showing, which goes by the name alone. Tables of cases run
 * against a rule built from a column list, where an empty expected string means no column. The
 * later tests put a recording predicate in place of the list to see which names are asked for and
 * in what order, and try the prefix check by itself.
 */
#include "fields/ColumnRule.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vardelto;
using namespace Qt::StringLiterals;

namespace {

// A part of the register's columns, enough for the rule's cases.
const QStringList kColumns = {u"KIMLIKID"_s,     u"ADI"_s,      u"PASS_UYRUK"_s, u"GIRISTARIHI"_s,
                              u"GELDIGI_DEPT"_s, u"CITARIHI"_s, u"ONYUZ"_s,      u"TARIH"_s};

// Each row brings its own column list, so a row can add or leave out a column to force the first
// or the second try.
struct StoringCase {
    QString name;
    QString text;
    QStringList columns;
    QString expected; // empty: not stored
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StoringCase.
void PrintTo(const StoringCase& c, std::ostream* os) {
    *os << c.name.toStdString() << " = \"" << c.text.toStdString() << '"';
}

class StoringDirection : public ::testing::TestWithParam<StoringCase> {};

TEST_P(StoringDirection, FindsTheColumnOrNone) {
    const StoringCase& c = GetParam();
    EXPECT_EQ(ColumnRule(c.columns).storingColumn(c.name, c.text), c.expected);
}

// The first candidate is what follows the first underscore, the second what follows the next one.
// EDIT_A_B_C asks for A_B_C, then B_C, and stops, so a lone column C is not found. With both
// PASS_UYRUK and UYRUK present, the longer name wins because it is tried first.
INSTANTIATE_TEST_SUITE_P(
    ColumnRule, StoringDirection,
    ::testing::Values(
        StoringCase{u"EDIT_ADI"_s, u"AHMET"_s, kColumns, u"ADI"_s},
        StoringCase{u"EDIT_PASS_UYRUK"_s, u"TUR"_s, kColumns + QStringList{u"UYRUK"_s},
                    u"PASS_UYRUK"_s},
        StoringCase{u"Edit_GIRISTARIHI"_s, u"05.09.2021"_s, kColumns, u"GIRISTARIHI"_s},
        StoringCase{u"edit_adi"_s, u"AHMET"_s, kColumns, u"ADI"_s},
        StoringCase{u"Edit_GELDIGI_DEPT"_s, u"Muhasebe"_s, kColumns, u"GELDIGI_DEPT"_s},
        StoringCase{u"EDIT_ONYUZ"_s, u"/arsiv/1.jpg"_s, kColumns, u"ONYUZ"_s},
        // The second try when the first finds nothing, and only two tries.
        StoringCase{u"EDIT_PASS_UYRUK"_s, u"TUR"_s, {u"UYRUK"_s}, u"UYRUK"_s},
        StoringCase{u"Edit_GELDIGI_DEPT"_s, u"x"_s, {u"DEPT"_s}, u"DEPT"_s},
        StoringCase{u"EDIT_A_B_C"_s, u"x"_s, {u"C"_s}, QString()},
        StoringCase{u"EDIT_A_B_C"_s, u"x"_s, {u"B_C"_s}, u"B_C"_s},
        // Prefixes other than EDIT_ never store, even when a column would match.
        StoringCase{u"E_CIN"_s, u"05.09.2021"_s, kColumns + QStringList{u"CIN"_s}, QString()},
        StoringCase{u"E_COUT"_s, u"06.09.2021"_s, kColumns + QStringList{u"COUT"_s}, QString()},
        StoringCase{u"E_ODANO"_s, u"101"_s, kColumns + QStringList{u"ODANO"_s}, QString()},
        StoringCase{u"ERef"_s, u"REF"_s, kColumns + QStringList{u"EREF"_s}, QString()},
        StoringCase{u"XEDIT_ADI"_s, u"AHMET"_s, kColumns, QString()},
        StoringCase{u"EDITX_ADI"_s, u"AHMET"_s, kColumns, QString()},
        StoringCase{u"ADI"_s, u"AHMET"_s, kColumns, QString()},
        // EDIT_ prefix but no column.
        StoringCase{u"EDIT_NULL"_s, u"Silmeyin!"_s, kColumns, QString()},
        // Empty text never overwrites a column; blanks are text.
        StoringCase{u"EDIT_ADI"_s, QString(), kColumns, QString()},
        StoringCase{u"EDIT_ADI"_s, u" "_s, kColumns, u"ADI"_s},
        // The register assigns the key.
        StoringCase{u"EDIT_KIMLIKID"_s, u"12"_s, kColumns, QString()},
        StoringCase{u"EDIT_KIMLIKID"_s, u"12"_s, {u"kimlikid"_s}, QString()}));

struct ShowingCase {
    QString name;
    QStringList columns;
    QString expected; // empty: the field keeps its text
};

void PrintTo(const ShowingCase& c, std::ostream* os) {
    *os << c.name.toStdString();
}

class ShowingDirection : public ::testing::TestWithParam<ShowingCase> {};

TEST_P(ShowingDirection, FindsTheColumnOrNone) {
    const ShowingCase& c = GetParam();
    EXPECT_EQ(ColumnRule(c.columns).showingColumn(c.name), c.expected);
}

// Showing has no text to weigh and no key to protect, so KIMLIKID is found here although storing
// refuses it. ERef has no underscore to cut at and EDIT_ has nothing behind it, so both give no
// column.
INSTANTIATE_TEST_SUITE_P(
    ColumnRule, ShowingDirection,
    ::testing::Values(ShowingCase{u"EDIT_ADI"_s, kColumns, u"ADI"_s},
                      ShowingCase{u"EDIT_KIMLIKID"_s, kColumns, u"KIMLIKID"_s},
                      ShowingCase{u"Edit_GIRISTARIHI"_s, kColumns, u"GIRISTARIHI"_s},
                      // Any prefix shows, unlike storing.
                      ShowingCase{u"E_CIN"_s, kColumns + QStringList{u"CIN"_s}, u"CIN"_s},
                      ShowingCase{u"E_PASS_UYRUK"_s, {u"UYRUK"_s}, u"UYRUK"_s},
                      ShowingCase{u"E_CIN"_s, kColumns, QString()},
                      ShowingCase{u"ERef"_s, kColumns + QStringList{u"EREF"_s}, QString()},
                      ShowingCase{u"EDIT_NULL"_s, kColumns, QString()},
                      ShowingCase{u"EDIT_"_s, kColumns, QString()},
                      // Columns come back spelt as the register spells them.
                      ShowingCase{u"EDIT_ADI"_s, {u"Adi"_s}, u"Adi"_s}));

TEST(ColumnRule, AsksThePredicateForBothTriesInOrder) {
    QStringList asked;
    const ColumnRule rule([&asked](const QString& column) {
        asked.append(column);
        return column == u"UYRUK";
    });
    EXPECT_EQ(rule.storingColumn(u"EDIT_PASS_UYRUK", u"TUR"), u"UYRUK"_s);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(asked, (QStringList{u"PASS_UYRUK"_s, u"UYRUK"_s}));

    asked.clear();
    EXPECT_EQ(rule.showingColumn(u"EDIT_ADI"), QString());
    // ADI holds no further underscore, so there is no second candidate to ask for.
    EXPECT_EQ(asked, QStringList{u"ADI"_s});

    // A name that cannot be stored never reaches the register.
    asked.clear();
    EXPECT_EQ(rule.storingColumn(u"E_ODANO", u"101"), QString());
    EXPECT_EQ(rule.storingColumn(u"EDIT_ADI", u""), QString());
    // Covers both calls above: one is refused for its prefix, the other for its empty text, each
    // before a column is looked up.
    EXPECT_TRUE(asked.isEmpty());
}

// The comparison ignores case for Latin letters only: the dotted capital İ is not taken for I.
TEST(ColumnRule, StoredNamesAreThoseWithAnEditPrefixInAnyCase) {
    EXPECT_TRUE(ColumnRule::isStoredName(u"EDIT_ADI"));
    EXPECT_TRUE(ColumnRule::isStoredName(u"Edit_GIRISTARIHI"));
    EXPECT_TRUE(ColumnRule::isStoredName(u"eDiT_X"));
    EXPECT_FALSE(ColumnRule::isStoredName(u"E_CIN"));
    EXPECT_FALSE(ColumnRule::isStoredName(u"ERef"));
    EXPECT_FALSE(ColumnRule::isStoredName(u"EDİT_ADI"));
    EXPECT_FALSE(ColumnRule::isStoredName(u""));
}

} // namespace
