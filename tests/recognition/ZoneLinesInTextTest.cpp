#include "ocr/ZoneLinesInText.h"
#include "ocr/WordExtraction.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vardelto;

namespace {

OcrWord engineWord(const QString& text, int left, int top, int right, int bottom) {
    OcrWord word{text, {}};
    for (int i = 0; i < text.size(); ++i)
        word.chars.append(OcrCharBox{left + i * (right - left) / int(text.size()), top,
                                     left + (i + 1) * (right - left) / int(text.size()), bottom,
                                     true});
    return word;
}

// A zone line of n characters at a pitch of 30 pixels, 40 tall, from (100, top).
ZoneLineReading zoneLine(const QString& text, int top) {
    ZoneLineReading line{text, {}};
    for (int i = 0; i < text.size(); ++i)
        line.cells.append(QRect(100 + 30 * i, top, 24, 40));
    return line;
}

QRect boundsOf(const QVector<QRect>& cells) {
    QRect bounds;
    for (const QRect& cell : cells)
        bounds |= cell;
    return bounds;
}

} // namespace

TEST(ZoneLinesInText, TheZoneReplacesTheEnginesWordsAndLines) {
    const QString line1 = "P<UTOERIKSSON<<ANNA<MARIA<<<<<<<<<<<<<<<<<<<";
    const QString line2 = "L898902C36UTO7408122F1204159ZE184226B<<<<<10";
    OcrPage page;
    OcrBlock text;
    text.paragraphs.append(OcrParagraph{{engineWord("PASSPORT", 100, 100, 400, 140)}});
    text.paragraphs.append(OcrParagraph{{engineWord("P<UTOERIKSSON", 102, 602, 490, 640),
                                         engineWord("KKK", 520, 604, 610, 641),
                                         engineWord("ANNAXMARIA", 640, 603, 940, 642)}});
    OcrBlock table;
    table.type = OcrBlockType::Table;
    table.cells.append({OcrParagraph{{engineWord("L898902C3", 100, 660, 380, 700)}}});
    page.blocks = {text, table};
    // The engine split the second line in two; a third, unrelated line stays.
    page.plainText = "PASSPORT\n\nP<UTOERIKSSON KKK ANNAXMARIA\nL898902C3\n6UTO74081\nSON\n";
    const QVector<EngineTextLine> engineLines = {
        {"PASSPORT\n", QRect(100, 100, 300, 40)},
        {"P<UTOERIKSSON KKK ANNAXMARIA\n", QRect(102, 602, 840, 40)},
        {"L898902C3\n", QRect(100, 660, 280, 40)},
        {"6UTO74081\n", QRect(400, 662, 300, 40)},
        {"SON\n", QRect(100, 900, 100, 40)},
    };

    putZoneLines(page, engineLines, {zoneLine(line1, 600), zoneLine(line2, 660)});

    EXPECT_EQ(page.plainText, "PASSPORT\n\n" + line1 + "\n" + line2 + "\nSON\n");
    WordList words;
    KelimeleriCek_FR(page, words, 150);
    ASSERT_EQ(words.size(), 3);
    EXPECT_EQ(words[0].text, "PASSPORT");
    EXPECT_EQ(words[1], (SWord{line1, 100, 600, 100 + 30 * 43 + 23, 639}));
    EXPECT_EQ(words[2].text, line2);
}

TEST(ZoneLinesInText, AZoneLineTheEngineMissedIsAddedToTheText) {
    OcrPage page;
    page.plainText = "BASLIK";
    putZoneLines(page, {}, {zoneLine("IDD<<T220001293<<<<<<<<<<<<<<<", 500)});
    EXPECT_EQ(page.plainText, "BASLIK\nIDD<<T220001293<<<<<<<<<<<<<<<\n");
    ASSERT_EQ(page.blocks.size(), 1);
    EXPECT_EQ(page.blocks[0].paragraphs[0].words[0].chars.size(), 30);

    OcrPage untouched;
    untouched.plainText = "METIN\n";
    putZoneLines(untouched, {}, {});
    EXPECT_EQ(untouched.plainText, "METIN\n");
    EXPECT_TRUE(untouched.blocks.isEmpty());
}

TEST(ZoneLinesInText, SkewedLinesWithOverlappingBandsEachKeepTheirPlace) {
    // A skewed card: each line climbs 30 pixels over its length, so the bands overlap, and the
    // engine read the first line right, word for word the same as the zone reader.
    const QStringList texts = {"I<NLDWF2763RM73<<<<<<<<<<<<<<<", "6412076M3102178NLD<<<<<<<<<<<4",
                               "SCHRODER<<THOMAS<<<<<<<<<<<<<<"};
    QVector<ZoneLineReading> zone;
    QVector<EngineTextLine> engine;
    for (int l = 0; l < texts.size(); ++l) {
        ZoneLineReading line{texts[l], {}};
        for (int i = 0; i < 30; ++i)
            line.cells.append(QRect(60 + 30 * i, 500 + 45 * l + 30 - i, 24, 40));
        zone.append(line);
        engine.append({(l == 1 ? QString("6412076M3102178N1D<<<<<<<<<<<4") : texts[l]) + "\n",
                       boundsOf(line.cells)});
    }
    OcrPage page;
    page.plainText = "WF2763RM7\n" + engine[0].text + engine[1].text + engine[2].text;
    putZoneLines(page, engine, zone);
    EXPECT_EQ(page.plainText, "WF2763RM7\n" + texts.join('\n') + "\n");
}

// A speck the engine read as a letter a few characters before a zone line, on its row, would
// come before the line in the word list and be taken for it; a word of another card on the
// same row, far from the zone, stays.
TEST(ZoneLinesInText, WhatStandsJustBesideAZoneLineGoesWithIt) {
    const QString line = "0504173M3204094BEL<<<<<<<<<<<2";
    OcrPage page;
    OcrBlock text;
    text.paragraphs.append(OcrParagraph{{engineWord("Z", 0, 505, 12, 520)}});
    text.paragraphs.append(OcrParagraph{{engineWord("0504173M3204094BEL", 100, 500, 640, 540)}});
    text.paragraphs.append(OcrParagraph{{engineWord("KART", 2100, 502, 2200, 540)}});
    page.blocks = {text};
    page.plainText = "Z\n0504173M3204094BEL\nKART\n";
    putZoneLines(page, {}, {zoneLine(line, 500)});
    WordList words;
    KelimeleriCek_FR(page, words, 150);
    ASSERT_EQ(words.size(), 2);
    EXPECT_EQ(words[0].text, line);
    EXPECT_EQ(words[1].text, "KART");
}
