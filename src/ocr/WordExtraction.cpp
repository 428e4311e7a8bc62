/*
 * Flattens a recognised page into words on the 150-dpi grid, then orders them and joins neighbours
 * into phrases. A word's box is built from its readable characters before scaling; the order and
 * join tests work on grid pixels. Joining looks just at the phrase added last, so its result
 * depends on the ordering before it.
 */
#include "ocr/WordExtraction.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vardelto {

namespace {

// Thresholds on the 150-dpi grid (15 pixels are about 2.5 mm).
constexpr qint32 kSameLine = 15;
constexpr qint32 kLeftSlack = 5;
constexpr qint32 kJoinHeight = 10;
constexpr qint32 kJoinGap = 30;

// A box of no readable character: it keeps this starting box.
constexpr int kNoLeft = 5000;
constexpr int kNoTop = 5000;

double effectiveDpi(double dpi) {
    return dpi == 0 ? 150.0 : dpi;
}

void appendParagraphWords(const QVector<OcrParagraph>& paragraphs, double dpi, WordList& out) {
    for (const OcrParagraph& paragraph : paragraphs) {
        for (const OcrWord& word : paragraph.words) {
            // Without a readable character the box stays inverted: at 300 dpi it comes out as
            // 2500, 2500, 0, 0.
            int x1 = kNoLeft, y1 = kNoTop, x2 = 0, y2 = 0;
            for (int i = 0; i < word.text.size(); ++i) {
                if (i >= word.chars.size() || !word.chars[i].readable)
                    continue;
                const OcrCharBox& c = word.chars[i];
                x1 = std::min(x1, c.left);
                x2 = std::max(x2, c.right);
                y1 = std::min(y1, c.top);
                y2 = std::max(y2, c.bottom);
            }
            out.append(SWord{word.text, to150Dpi(x1, dpi), to150Dpi(y1, dpi), to150Dpi(x2, dpi),
                             to150Dpi(y2, dpi)});
        }
    }
}

// On one row a word goes first even if it starts up to 4 pixels further right: lefts 100 and 104
// give 104 < 105. Two words at the same place each come before the other, so this is no strict
// ordering and must not be given to std::sort.
bool comesBefore(const SWord& later, const SWord& earlier) {
    return later.y1 < earlier.y1 - kSameLine ||
           (std::abs(later.y1 - earlier.y1) < kSameLine && later.x1 < earlier.x1 + kLeftSlack);
}

// The absolute gap also admits a word that overlaps the phrase's right edge by less than 30
// pixels.
bool joinsPhrase(const SWord& word, const SWord& phrase) {
    return std::abs(word.y1 - phrase.y1) < kJoinHeight &&
           std::abs(word.y2 - phrase.y2) < kJoinHeight && std::abs(word.x1 - phrase.x2) < kJoinGap;
}

} // namespace

// In the default rounding mode 5 at 300 dpi is 2.5 and gives 2, while 7 is 3.5 and gives 4.
qint32 to150Dpi(double value, double dpi) {
    return static_cast<qint32>(std::nearbyint(value * 150.0 / effectiveDpi(dpi)));
}

qint32 StdDpi(double x, double dpi) {
    return static_cast<qint32>(std::trunc(x * 150.0 / effectiveDpi(dpi)));
}

WordList GetWordsFromFRDocument(const OcrPage& page, double dpi) {
    WordList single;
    for (const OcrBlock& block : page.blocks) {
        if (block.type == OcrBlockType::Text)
            appendParagraphWords(block.paragraphs, dpi, single);
        else if (block.type == OcrBlockType::Table)
            for (const auto& cell : block.cells)
                appendParagraphWords(cell, dpi, single);
    }
    return single;
}

void KelimeleriCek_FR(const OcrPage& page, WordList& words, double dpi) {
    WordList c = GetWordsFromFRDocument(page, dpi);
    // This exchange procedure, not a stable sort, defines the reading order the readers know.
    for (qsizetype i = 0; i < c.size(); ++i) {
        // After a swap the next comparison uses the word now at i, so the outcome depends on the
        // engine's order.
        for (qsizetype j = i + 1; j < c.size(); ++j) {
            if (comesBefore(c[j], c[i]))
                std::swap(c[i], c[j]);
        }
    }
    if (c.isEmpty())
        return;
    // Appended without a join test, so no word merges into a phrase the caller already had.
    words.append(c[0]);
    for (qsizetype j = 1; j < c.size(); ++j) {
        SWord& last = words.last();
        if (joinsPhrase(c[j], last)) {
            last.text += QLatin1Char(' ') + c[j].text;
            // The next gap is measured from the newest word's right edge, while top and bottom
            // only widen.
            last.x2 = c[j].x2;
            last.y1 = std::min(last.y1, c[j].y1);
            last.y2 = std::max(last.y2, c[j].y2);
        } else {
            words.append(c[j]);
        }
    }
}

QString wordListDiagnostic(const WordList& words) {
    QString out;
    for (qsizetype k = 0; k < words.size(); ++k) {
        const SWord& w = words[k];
        // One arg() call: a "%1" inside a word must stay as read.
        out += QStringLiteral("%1. %2\n[%3 %4 %5 %6]\n\n")
                   .arg(QString::number(k + 1), w.text, QString::number(w.x1),
                        QString::number(w.y1), QString::number(w.x2), QString::number(w.y2));
    }
    out += QStringLiteral("###############\n");
    return out;
}

} // namespace vardelto
