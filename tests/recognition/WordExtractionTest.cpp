/*
 * Checks how an engine page becomes a word list: word boxes built from character boxes,
 * coordinates brought to a 150 dpi grid, neighbours joined into phrases, and lines put in order.
 * The helpers build the pages by hand, so no engine runs. The tests of distances pass 150 dpi,
 * which leaves coordinates as written and lets the limits be read directly in pixels.
 * GetWordsFromFRDocument returns a list of its own, while KelimeleriCek_FR adds to the caller's.
 */
#include "ocr/WordExtraction.h"

#include <gtest/gtest.h>

using namespace vardelto;

namespace {

// An engine word whose characters share its box evenly.
OcrWord engineWord(const QString& text, int left, int top, int right, int bottom) {
    OcrWord word{text, {}};
    const int n = std::max<qsizetype>(1, text.size());
    for (int i = 0; i < text.size(); ++i) {
        // Each edge is computed from the whole width, so rounding never adds up: one box ends
        // where the next begins and the last ends exactly at right. AHMET from 100 to 160 gets
        // boxes 12 wide.
        const int l = left + (right - left) * i / n;
        const int r = left + (right - left) * (i + 1) / n;
        word.chars.append(OcrCharBox{l, top, r, bottom, true});
    }
    return word;
}

// All words share one paragraph of one block, in the order given, so a different order in the
// result is the extraction's work.
OcrPage pageOfWords(const QVector<OcrWord>& words) {
    OcrPage page;
    OcrBlock block;
    block.paragraphs.append(OcrParagraph{words});
    page.blocks.append(block);
    return page;
}

QStringList texts(const WordList& words) {
    QStringList out;
    for (const SWord& w : words)
        out << w.text;
    return out;
}

} // namespace

TEST(WordExtraction, ConvertsToTheGridWithHalvesToEven) {
    struct Case {
        double value, dpi;
        qint32 expected;
    };
    // The value is scaled by 150/dpi: 5 at 300 dpi is 2.5 and goes to 2, while 7 is 3.5 and goes
    // to 4. A dpi of 0 leaves the value unscaled.
    const Case cases[] = {
        {200, 300, 100}, {400, 300, 200}, {1, 300, 0},     {3, 300, 2},    {5, 300, 2},
        {7, 300, 4},     {123, 0, 123},   {123, 150, 123}, {100, 200, 75}, {-3, 300, -2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(to150Dpi(c.value, c.dpi), c.expected) << c.value << " @ " << c.dpi;
}

TEST(WordExtraction, StdDpiTruncatesTowardZero) {
    // The same scale as to150Dpi but without rounding: 149.5 becomes 149, and -1.5 becomes -1
    // where to150Dpi gives -2.
    EXPECT_EQ(StdDpi(299, 300), 149);
    EXPECT_EQ(StdDpi(-3, 300), -1);
    EXPECT_EQ(StdDpi(77, 0), 77);
    EXPECT_EQ(StdDpi(100, 200), 75);
}

TEST(WordExtraction, JoinsNeighboursOnALineIntoPhrases) {
    struct Case {
        int canLeft;
        QStringList expected;
    };
    // AHMET ends at 160, so the gaps tried are 15, 29, 30 and 31.
    const Case cases[] = {
        {175, {"AHMET CAN"}},
        {189, {"AHMET CAN"}},
        {190, {"AHMET", "CAN"}}, // a gap of exactly 30 is too wide
        {191, {"AHMET", "CAN"}},
    };
    for (const Case& c : cases) {
        WordList words;
        KelimeleriCek_FR(pageOfWords({engineWord("AHMET", 100, 50, 160, 70),
                                      engineWord("CAN", c.canLeft, 52, c.canLeft + 35, 71)}),
                         words, 150);
        EXPECT_EQ(texts(words), c.expected) << c.canLeft;
    }
    WordList words;
    KelimeleriCek_FR(
        pageOfWords({engineWord("AHMET", 100, 50, 160, 70), engineWord("CAN", 175, 52, 210, 71)}),
        words, 150);
    ASSERT_EQ(words.size(), 1);
    // The phrase's box encloses both words: top 50 from AHMET, bottom 71 from CAN.
    EXPECT_EQ(words[0], (SWord{"AHMET CAN", 100, 50, 210, 71}));
}

TEST(WordExtraction, KeepsPhrasesApartWhenHeightsDiffer) {
    WordList words;
    // The gap of 5 would join them; the heights of 20 and 31 keep them apart.
    KelimeleriCek_FR(
        pageOfWords({engineWord("BÜYÜK", 100, 50, 160, 70), engineWord("yazı", 165, 50, 200, 81)}),
        words, 150);
    EXPECT_EQ(texts(words), (QStringList{"BÜYÜK", "yazı"}));
}

TEST(WordExtraction, OrdersLinesTopDownAndWordsLeftToRight) {
    // A word 12 pixels higher but to the right is on the same line and comes after;
    // 16 pixels higher puts it on an earlier line.
    for (const auto& [rise, expected] :
         {std::pair{12, QStringList{"SOL", "SAG"}}, std::pair{16, QStringList{"SAG", "SOL"}}}) {
        // The 260 pixels between the words rule out joining, so only the order is tested.
        WordList words;
        KelimeleriCek_FR(pageOfWords({engineWord("SOL", 100, 200, 140, 220),
                                      engineWord("SAG", 400, 200 - rise, 440, 220 - rise)}),
                         words, 150);
        EXPECT_EQ(texts(words), expected) << rise;
    }
}

TEST(WordExtraction, TheExchangeProcedureDefinesTheOrder) {
    // B counts as on A's line and left of it, C likewise against B, but C is a line below A:
    // the pairwise exchanges end with C, B, A.
    WordList words;
    // The pairs form a circle (B before A, C before B, A before C), so no order satisfies all
    // three. Such a comparison breaks the strict weak ordering std::sort requires, and the
    // exchanges cannot be replaced by it.
    KelimeleriCek_FR(pageOfWords({engineWord("A", 100, 0, 110, 10), engineWord("B", 50, 14, 60, 24),
                                  engineWord("C", 0, 28, 10, 38)}),
                     words, 150);
    EXPECT_EQ(texts(words), (QStringList{"C", "B", "A"}));
}

TEST(WordExtraction, TableCellsComeInCellOrderAndOtherBlocksGiveNothing) {
    OcrPage page;
    OcrBlock table;
    table.type = OcrBlockType::Table;
    table.cells.append({OcrParagraph{{engineWord("HUCRE1", 100, 100, 200, 120)}}});
    table.cells.append({OcrParagraph{{engineWord("HUCRE2", 100, 300, 200, 320)}}});
    OcrBlock picture;
    picture.type = OcrBlockType::Other;
    picture.paragraphs.append(OcrParagraph{{engineWord("RESIM", 0, 0, 50, 20)}});
    // The picture stands first and highest on the page, so its word would lead the list if it were
    // taken.
    page.blocks = {picture, table};

    const WordList single = GetWordsFromFRDocument(page, 150);
    EXPECT_EQ(texts(single), (QStringList{"HUCRE1", "HUCRE2"}));
}

TEST(WordExtraction, BoxesComeFromReadableCharactersOnly) {
    OcrWord word = engineWord("ABC", 300, 600, 600, 660);
    // Without C's box, 500 to 600, the word ends at 500, which is 250 on the grid.
    word.chars[2].readable = false; // C's box is unknown
    // With no readable character the word keeps its text but gets an inverted box, left and top
    // 2500, right and bottom 0.
    OcrWord unknown{"??", {OcrCharBox{1, 2, 3, 4, false}, OcrCharBox{1, 2, 3, 4, false}}};
    OcrWord shortBoxes{"XYZ", {OcrCharBox{10, 20, 30, 40, true}}}; // fewer boxes than letters

    const WordList single = GetWordsFromFRDocument(pageOfWords({word, unknown, shortBoxes}), 300);
    ASSERT_EQ(single.size(), 3);
    EXPECT_EQ(single[0], (SWord{"ABC", 150, 300, 250, 330}));
    EXPECT_EQ(single[1], (SWord{"??", 2500, 2500, 0, 0}));
    EXPECT_EQ(single[2], (SWord{"XYZ", 5, 10, 15, 20}));
}

TEST(WordExtraction, AppendsToTheListAndLeavesItAloneForAnEmptyPage) {
    WordList words{SWord{"ONCEKI", 1, 2, 3, 4}};
    KelimeleriCek_FR(OcrPage{}, words, 300);
    EXPECT_EQ(words.size(), 1);
    KelimeleriCek_FR(pageOfWords({engineWord("YENI", 100, 100, 200, 120)}), words, 150);
    EXPECT_EQ(texts(words), (QStringList{"ONCEKI", "YENI"}));
}

TEST(WordExtraction, DiagnosticListing) {
    // A text holding "%1" must come out unchanged; chained QString::arg calls would put a later
    // value in its place.
    const WordList words{SWord{"%1 AD", 1, 2, 3, 4}, SWord{"SOYAD", 10, 20, 30, 40}};
    EXPECT_EQ(
        wordListDiagnostic(words),
        QStringLiteral("1. %1 AD\n[1 2 3 4]\n\n2. SOYAD\n[10 20 30 40]\n\n###############\n"));
}
