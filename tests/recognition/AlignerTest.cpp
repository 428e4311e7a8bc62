/*
 * Checks how a read text is fitted to a pattern of character classes. Aligner::Match decides
 * whether one character belongs to the class at a position, and AlignToPattern picks the
 * characters that fit the pattern best, with "_" where the text has nothing to offer. The result
 * is as long as the pattern, whatever the length of the text.
 */
#include "fields/Aligner.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vardelto;
using namespace Qt::StringLiterals;

namespace {

// Each low bit switches on one class: 1 is "<", 2 a digit, 4 a capital from A to Z. So A, B and D
// take one class each, G (7) takes all three, and @ (0) takes none.
TEST(Aligner, PatternCharactersStandForClassesByTheirLowBits) {
    struct Case {
        QChar pattern;
        QChar c;
        bool matches;
    };
    const Case cases[] = {
        {u'D', u'A', true},  {u'D', u'Z', true},  {u'D', u'a', false}, {u'D', u'5', false},
        {u'D', u'Ş', false}, {u'B', u'0', true},  {u'B', u'9', true},  {u'B', u'A', false},
        {u'A', u'<', true},  {u'A', u'A', false}, {u'G', u'<', true},  {u'G', u'7', true},
        {u'G', u'Q', true},  {u'@', u'A', false}, {u'@', u'<', false}, {u'D', u'<', false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << QString(c.pattern).toStdString() << " " << QString(c.c).toStdString());
        EXPECT_EQ(Aligner::Match(c.pattern, c.c), c.matches);
    }
}

struct AlignCase {
    QString pattern;
    QString text;
    QString aligned;
};

// GoogleTest finds this by its name and argument type, and shows a failing case as pattern and
// text.
void PrintTo(const AlignCase& c, std::ostream* os) {
    *os << c.pattern.toStdString() << " / \"" << c.text.toStdString() << '"';
}

class AlignToPattern : public ::testing::TestWithParam<AlignCase> {};

TEST_P(AlignToPattern, GivesOneCharacterPerPatternPosition) {
    const AlignCase& c = GetParam();
    const QString aligned = Aligner::AlignToPattern(c.pattern, c.text);
    EXPECT_EQ(aligned, c.aligned);
    EXPECT_EQ(aligned.size(), c.pattern.size());
}

// For "E12345", keeping E would mean dropping 123 from the middle, which costs more than skipping
// "E12" for free and letting 3 face D. In "TR12345" two letters match, which outweighs dropping
// 12.
INSTANTIATE_TEST_SUITE_P(
    Aligner, AlignToPattern,
    ::testing::Values(
        AlignCase{u"DBB"_s, u"A01"_s, u"A01"_s}, AlignCase{u"DBB"_s, u"A 01"_s, u"A01"_s},
        AlignCase{u"DBB"_s, u"XA01"_s, u"A01"_s}, AlignCase{u"DBB"_s, u"01"_s, u"_01"_s},
        AlignCase{u"DBB"_s, u"A0"_s, u"A_0"_s}, AlignCase{u"DBB"_s, u"AB01"_s, u"B01"_s},
        AlignCase{u"DBB"_s, u"A01Z"_s, u"A01"_s},
        // A small letter faces D as a mismatch but is still what lies there.
        AlignCase{u"DBB"_s, u"a01"_s, u"a01"_s}, AlignCase{u"DBB"_s, QString(), u"___"_s},
        // Leading text is skipped for free, trailing text costs.
        AlignCase{u"DBB"_s, u"E12345"_s, u"345"_s}, AlignCase{u"DBB"_s, u"Ş12"_s, u"Ş12"_s},
        AlignCase{QString(), u"A01"_s, QString()}, AlignCase{u"DDBBB"_s, u"TR12345"_s, u"TR345"_s},
        AlignCase{u"A"_s, u"XX<"_s, u"<"_s}));

} // namespace
