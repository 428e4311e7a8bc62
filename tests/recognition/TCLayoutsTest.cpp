/*
 * Pins down the character patterns and the rows of the front and back card layouts. The layouts
 * are rebuilt with different birth offsets and compared row by row, in order, with tables written
 * out here. Just the birth place and birth date rows may move; the others, and the whole back,
 * must stay the same.
 */
#include "recognition/TCLayouts.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vardelto;
using namespace Qt::StringLiterals;

namespace {

struct Row {
    qint32 x;
    qint32 y;
    const Pattern* pattern;
    QString target;
};

// The size check leaves this helper at once on a mismatch, which keeps the loop within the layout;
// the calling test goes on. Patterns are compared by address, so a row has to point to the shared
// pattern object and not to an equal copy.
void expectRows(const ScanLayout& layout, const QList<Row>& rows) {
    ASSERT_EQ(layout.size(), rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "row " << i);
        EXPECT_EQ(layout[i].x, rows[i].x);
        EXPECT_EQ(layout[i].y, rows[i].y);
        EXPECT_EQ(layout[i].ptrn, rows[i].pattern);
        EXPECT_EQ(layout[i].target, rows[i].target);
    }
}

// Birth place and birth date have separate x offsets but share one y, so moving birthY shifts both
// rows.
QList<Row> frontRows(qint32 placeX, qint32 dateX, qint32 birthY) {
    return {
        {0, 0, &spTCNO, u"EDIT_TCNO"_s},
        {6, 42, &dpName, u"EDIT_SOYADI"_s},
        {6, 82, &dpName, u"EDIT_ADI"_s},
        {6, 122, &dpName, u"EDIT_BABAADI"_s},
        {6, 166, &dpName, u"EDIT_ANAADI"_s},
        {placeX, birthY, &dpName, u"EDIT_DOGUMYERI"_s},
        {dateX, birthY, &spDate, u"EDIT_DOGUMTARIHI"_s},
        {-33, -39, &spSeri, u"EDIT_SERI"_s},
        {130, -39, &sp5R, u"EDIT_SERINO"_s},
    };
}

// EDIT_NULL appears four times, so a target doesn't identify a row here and the comparison has to
// go by position.
const QList<Row> kBackRows = {
    {-5, 5, &sp5R, u"EDIT_NKO_AILESIRANO"_s},    {-97, -96, &dpName, u"EDIT_NKO_IL"_s},
    {86, -94, &dpName, u"EDIT_NKO_ILCE"_s},      {-3, -48, &dpName, u"EDIT_NKO_MAHALLEKOY"_s},
    {-129, 1, &sp4R, u"EDIT_NKO_CILTNO"_s},      {120, 0, &sp4R, u"EDIT_NKO_SIRANO"_s},
    {-142, -146, &dpName, u"EDIT_MEDENIHALI"_s}, {-11, -148, &dpName, u"EDIT_NULL"_s},
    {120, -147, &dpKan, u"EDIT_KANGRUBU"_s},     {-96, 45, &dpName, u"EDIT_NULL"_s},
    {87, 49, &dpName, u"EDIT_NULL"_s},           {-97, 96, &dpNum, u"EDIT_NULL"_s},
};

TEST(TCLayouts, PatternConstants) {
    EXPECT_EQ(spDate.patternType, StaticPattern);
    EXPECT_EQ(spDate.spLength, 10);
    // Mask 1 is a digit and 8 a dot, which spells out dd.mm.yyyy. Only the first ten entries, the
    // pattern's length, are compared.
    EXPECT_EQ((std::vector<qint32>(spDate.spMasks.begin(), spDate.spMasks.begin() + 10)),
              (std::vector<qint32>{1, 1, 8, 1, 1, 8, 1, 1, 1, 1}));
    const std::pair<const Pattern*, qint32> staticLengths[] = {
        {&spTCNO, 11}, {&sp4R, 4}, {&sp5R, 5}};
    for (const auto& [pattern, length] : staticLengths) {
        EXPECT_EQ(pattern->spLength, length);
        for (qint32 i = 0; i < length; ++i)
            EXPECT_EQ(pattern->spMasks[i], 1);
    }
    // The first character must be an upper-case letter, mask 4, as in "A12".
    EXPECT_EQ(spSeri.spLength, 3);
    EXPECT_EQ(spSeri.spMasks[0], 4);
    // Masks are sums of class bits: 20 is 4 + 16, upper case and blank, and 55 is 1 + 2 + 4 + 16 +
    // 32, every class but the dot. Dynamic patterns carry a length of 0 because they accept any.
    const std::pair<const Pattern*, qint32> dynamicMasks[] = {
        {&dpName, 20}, {&dpNum, 1}, {&dpKan, 55}};
    for (const auto& [pattern, mask] : dynamicMasks) {
        EXPECT_EQ(pattern->patternType, DynamicPattern);
        EXPECT_EQ(pattern->dpMask, mask);
        EXPECT_EQ(pattern->spLength, 0);
    }
}

TEST(TCLayouts, RowsWithDefaultAndChangedOffsets) {
    TCLayouts layouts;
    // Empty braces give the default offsets -80, 112 and 217.
    rebuildTCLayouts(layouts, {});
    expectRows(layouts.TCOnData, frontRows(-80, 112, 217));
    expectRows(layouts.TCArkaData, kBackRows);

    // Every build replaces the rows: only the new offsets are in effect.
    rebuildTCLayouts(layouts, {-95, 130, 230});
    expectRows(layouts.TCOnData, frontRows(-95, 130, 230));
    expectRows(layouts.TCArkaData, kBackRows);

    // Zero is a real offset and must not be mistaken for "not set", which would bring the defaults
    // back. Negative values are taken as they are too.
    rebuildTCLayouts(layouts, {0, 0, -5});
    expectRows(layouts.TCOnData, frontRows(0, 0, -5));
}

} // namespace
