// The reference search over the taught kinds of Vardelto.Ini: file order, the position of the
// word holding the reference, references split over words, and nothing changed without a match.
#include "recognition/ReferenceSearch.h"

#include "support/LoadedApp.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vardelto;

namespace {

// Each test gets its own LoadedApp, so the words, results and settings of one case never reach
// another. Tests run the search through search() and then read the results from page().
class ReferenceSearchTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_app.valid()); }
    // Replaces the words and the plain text but leaves the result fields alone. Whatever a test
    // put there, or an earlier search left, stays visible until the search itself overwrites it.
    bool search(const WordList& words, const QString& plainText) {
        m_app.page.words = words;
        m_app.page.plainText = plainText;
        return TanimliKimlikBul(*m_app, m_app.page, "Vardelto");
    }
    RecognitionContext& page() { return m_app.page; }
    LoadedApp m_app;
};

} // namespace

// Two words contain DRIVING. The position comes from the later one, so 183 and 56 are expected and
// not the 10 and 20 of the first.
TEST_F(ReferenceSearchTest, TheLastWordHoldingTheReferenceGivesItsPosition) {
    ASSERT_TRUE(search({SWord{"DRIVING", 10, 20, 80, 30}, SWord{"AYŞE", 50, 60, 90, 70},
                        SWord{"DRIVING LICENCE", 183, 56, 320, 68}},
                       "DRIVING\nAYŞE\nDRIVING LICENCE"));
    EXPECT_EQ(page().KimlikAdi, "Ehliyet");
    EXPECT_EQ(page().OzelKimlikRefAlan, "DRIVING");
    EXPECT_EQ(page().RefAlanX1, 183);
    EXPECT_EQ(page().RefAlanY1, 56);
}

// The reference is in the plain text, but it runs over the end of "TIB" into the next word, so no
// single word holds it. The kind is still found, and 7 and 8 must give way to -1 so that an old
// position isn't taken for this page's.
TEST_F(ReferenceSearchTest, AReferenceSplitOverWordsFindsTheKindWithoutAPosition) {
    page().RefAlanX1 = 7;
    page().RefAlanY1 = 8;
    ASSERT_TRUE(search({SWord{"TIB", 147, 33, 170, 41}, SWord{"BEN SAKINCA", 172, 33, 260, 41}},
                       "TIBBEN SAKINCA"));
    EXPECT_EQ(page().KimlikAdi, "ehliyet Arka");
    EXPECT_EQ(page().RefAlanX1, -1);
    EXPECT_EQ(page().RefAlanY1, -1);
}

TEST_F(ReferenceSearchTest, TheFirstKindInFileOrderWinsAndEmptyReferencesNeverMatch) {
    m_app.setSetting("Kimlik Ref Alanlari", "Bos", "");
    m_app.setSetting("Kimlik Ref Alanlari", "Otel Kartı", "KART");
    ASSERT_TRUE(
        search({SWord{"KART", 0, 0, 40, 10}, SWord{"TIBBEN", 0, 30, 60, 40}}, "KART\nTIBBEN"));
    EXPECT_EQ(page().KimlikAdi, "ehliyet Arka") << "the built-ins come first in the file";
    // This text holds no built-in reference, so the search gets as far as the row added above.
    ASSERT_TRUE(search({SWord{"KART", 5, 6, 40, 10}}, "KART"));
    EXPECT_EQ(page().KimlikAdi, "Otel Kartı");
    EXPECT_EQ(page().RefAlanY1, 6);
}

// All four result fields start with recognizable values, because a failed search must neither
// clear them nor set the position to -1. No message is shown either.
TEST_F(ReferenceSearchTest, WithoutAMatchNothingChanges) {
    page().KimlikAdi = "ÖNCEKİ";
    page().OzelKimlikRefAlan = "X";
    page().RefAlanX1 = 3;
    page().RefAlanY1 = 4;
    // The search is case-sensitive.
    EXPECT_FALSE(search({SWord{"driving licence", 0, 0, 90, 10}}, "driving licence"));
    EXPECT_EQ(page().KimlikAdi, "ÖNCEKİ");
    EXPECT_EQ(page().OzelKimlikRefAlan, "X");
    EXPECT_EQ(page().RefAlanX1, 3);
    EXPECT_EQ(page().RefAlanY1, 4);
    EXPECT_TRUE(m_app.dialogs.messages().isEmpty());
}
