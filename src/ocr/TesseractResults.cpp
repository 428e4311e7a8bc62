/*
 * Turns the result a Tesseract recogniser holds after a recognition into the page model's blocks
 * and a flat list of text lines. One walk, symbol by symbol, opens a block, paragraph or word when
 * the iterator stands at its start and adds the symbol to the newest word. Empty words and
 * paragraphs are dropped after the walk. The recogniser must still hold its result, as the
 * iterator reads from it.
 */
#include "ocr/TesseractResults.h"

#include <cmath>
#include <memory>
#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

namespace vardelto {

namespace {

OcrBlockType blockType(tesseract::PolyBlockType type) {
    switch (type) {
    case tesseract::PT_FLOWING_TEXT:
    case tesseract::PT_HEADING_TEXT:
    case tesseract::PT_PULLOUT_TEXT:
    case tesseract::PT_CAPTION_TEXT:
    case tesseract::PT_VERTICAL_TEXT:
    case tesseract::PT_EQUATION:
    case tesseract::PT_INLINE_EQUATION:
        return OcrBlockType::Text;
    case tesseract::PT_TABLE:
        return OcrBlockType::Table;
    default:
        return OcrBlockType::Other;
    }
}

// Rounds to the nearest pixel, halves away from zero: 301 at scale 2 is 150.5 and gives 151. The
// scale must not be 0.
int unscaled(int value, double scale) {
    return static_cast<int>(std::lround(value / scale));
}

// Tesseract keeps a table's text as one block; it becomes a table with a single cell.
QVector<OcrParagraph>& currentParagraphs(OcrBlock& block) {
    if (block.type == OcrBlockType::Table) {
        // Made on first use, so a table without symbols has no cell.
        if (block.cells.isEmpty())
            block.cells.append(QVector<OcrParagraph>());
        return block.cells.last();
    }
    return block.paragraphs;
}

} // namespace

QString takeTesseractText(char* utf8) {
    // A null pointer gives an empty string; delete[] matches the new[] Tesseract allocates with.
    const QString text = QString::fromUtf8(utf8);
    delete[] utf8;
    return text;
}

RecognisedText readRecognisedText(tesseract::TessBaseAPI& reader, double scale) {
    RecognisedText text;
    QVector<OcrBlock>& blocks = text.blocks;
    std::unique_ptr<tesseract::ResultIterator> it(reader.GetIterator());
    if (!it)
        return text;
    it->Begin();
    // Set at a block's start and kept for its remaining symbols; while true, blocks.last() is the
    // block being read.
    bool keepBlock = false;
    do {
        if (it->IsAtBeginningOf(tesseract::RIL_BLOCK)) {
            OcrBlock block;
            block.type = blockType(it->BlockType());
            keepBlock = block.type != OcrBlockType::Other;
            if (keepBlock)
                blocks.append(block);
        }
        // In a do-while, continue goes to the condition, so the iterator still moves on.
        if (!keepBlock || it->Empty(tesseract::RIL_SYMBOL))
            continue;
        if (it->IsAtBeginningOf(tesseract::RIL_TEXTLINE)) {
            int left = 0, top = 0, right = 0, bottom = 0;
            it->BoundingBox(tesseract::RIL_TEXTLINE, &left, &top, &right, &bottom);
            // The text stays untrimmed because putZoneLines searches for it in the page's plain
            // text.
            text.lines.append(
                EngineTextLine{takeTesseractText(it->GetUTF8Text(tesseract::RIL_TEXTLINE)),
                               QRect(QPoint(unscaled(left, scale), unscaled(top, scale)),
                                     QPoint(unscaled(right, scale), unscaled(bottom, scale)))});
        }
        QVector<OcrParagraph>& paragraphs = currentParagraphs(blocks.last());
        // The isEmpty test keeps last() valid even where no paragraph start was reported.
        if (it->IsAtBeginningOf(tesseract::RIL_PARA) || paragraphs.isEmpty())
            paragraphs.append(OcrParagraph());
        QVector<OcrWord>& words = paragraphs.last().words;
        if (it->IsAtBeginningOf(tesseract::RIL_WORD) || words.isEmpty())
            words.append(OcrWord());

        const QString symbol = takeTesseractText(it->GetUTF8Text(tesseract::RIL_SYMBOL));
        OcrCharBox box;
        int left = 0, top = 0, right = 0, bottom = 0;
        // A symbol without a box still gets an entry, marked unreadable, so later ones keep their
        // index.
        box.readable = it->BoundingBox(tesseract::RIL_SYMBOL, &left, &top, &right, &bottom);
        box.left = unscaled(left, scale);
        box.top = unscaled(top, scale);
        box.right = unscaled(right, scale);
        box.bottom = unscaled(bottom, scale);
        // A symbol may be more than one UTF-16 unit (ligatures, surrogates): each unit gets
        // the symbol's box so text and boxes stay in step.
        OcrWord& word = words.last();
        for (int i = 0; i < symbol.size(); ++i)
            word.chars.append(box);
        word.text += symbol;
    } while (it->Next(tesseract::RIL_SYMBOL));

    // Blocks, paragraphs and words that ended up empty carry nothing for the readers.
    for (OcrBlock& block : blocks) {
        // Words go first, since that can leave a paragraph empty for the second step.
        auto prune = [](QVector<OcrParagraph>& paragraphs) {
            for (OcrParagraph& paragraph : paragraphs)
                paragraph.words.removeIf([](const OcrWord& w) { return w.text.isEmpty(); });
            paragraphs.removeIf([](const OcrParagraph& p) { return p.words.isEmpty(); });
        };
        prune(block.paragraphs);
        for (auto& cell : block.cells)
            prune(cell);
    }
    return text;
}

} // namespace vardelto
