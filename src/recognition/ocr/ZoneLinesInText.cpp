/*
 * Puts separately read zone lines in place of the engine's reading of the same lines, in the
 * page's blocks and in its plain text. The blocks lose the words lying in a zone line's band and
 * gain one last block with the zone lines; the plain text is edited where the engine's line
 * stands. Both steps use the same bands, so zone cells, word boxes and engine lines must share one
 * coordinate system.
 */
#include "recognition/ocr/ZoneLinesInText.h"

#include <algorithm>

namespace vardelto {

namespace {

QRect boundsOf(const QVector<QRect>& cells) {
    // Uniting with a null rectangle gives the other one, so the first cell sets the bounds;
    // without cells they stay null.
    QRect bounds;
    for (const QRect& cell : cells)
        bounds |= cell;
    return bounds;
}

// The band a zone line fills, a little taller so that the engine's slightly larger boxes of the
// same line fall in it too.
QRect bandOf(const ZoneLineReading& line) {
    const QRect bounds = boundsOf(line.cells);
    // Cells 30 pixels high give a band reaching 10 pixels further up and down and 30 further to
    // each side.
    const int margin = bounds.height() / 3;
    return bounds.adjusted(-bounds.height(), -margin, bounds.height(), margin);
}

// The centre decides, not an overlap, so a neighbouring line that merely touches the band is kept.
bool centreIn(const QRect& box, const QRect& band) {
    return band.contains(box.center());
}

QRect wordBox(const OcrWord& word) {
    QRect box;
    for (const OcrCharBox& c : word.chars) {
        if (c.readable)
            box |= QRect(QPoint(c.left, c.top), QPoint(c.right, c.bottom));
    }
    return box;
}

void dropWordsInBands(QVector<OcrParagraph>& paragraphs, const QVector<QRect>& bands) {
    for (OcrParagraph& paragraph : paragraphs) {
        paragraph.words.removeIf([&](const OcrWord& word) {
            const QRect box = wordBox(word);
            return std::any_of(bands.begin(), bands.end(),
                               [&](const QRect& band) { return centreIn(box, band); });
        });
    }
    paragraphs.removeIf([](const OcrParagraph& p) { return p.words.isEmpty(); });
}

OcrWord wordOf(const ZoneLineReading& line) {
    OcrWord word{line.text, {}};
    // The whole line becomes a single word, with one readable character box per cell.
    for (const QRect& cell : line.cells)
        word.chars.append(OcrCharBox{cell.left(), cell.top(), cell.right(), cell.bottom(), true});
    return word;
}

} // namespace

void putZoneLines(OcrPage& page, const QVector<EngineTextLine>& engineLines,
                  const QVector<ZoneLineReading>& zoneLines) {
    if (zoneLines.isEmpty())
        return;
    QVector<QRect> bands;
    for (const ZoneLineReading& line : zoneLines)
        bands << bandOf(line);

    for (OcrBlock& block : page.blocks) {
        dropWordsInBands(block.paragraphs, bands);
        for (auto& cell : block.cells)
            dropWordsInBands(cell, bands);
    }
    // A block with table cells stays even when its cells have lost all their paragraphs, because
    // only the number of cells is looked at.
    page.blocks.removeIf(
        [](const OcrBlock& b) { return b.paragraphs.isEmpty() && b.cells.isEmpty(); });
    // Added after the dropping, or the zone's own words would lie in the bands and be removed.
    OcrBlock zone;
    for (const ZoneLineReading& line : zoneLines)
        zone.paragraphs.append(OcrParagraph{{wordOf(line)}});
    page.blocks.append(zone);

    // bands was filled in the order of zoneLines, so one index serves both.
    for (qsizetype z = 0; z < zoneLines.size(); ++z) {
        bool placed = false;
        for (const EngineTextLine& engineLine : engineLines) {
            if (!centreIn(engineLine.box, bands[z]))
                continue;
            const qsizetype at = page.plainText.indexOf(engineLine.text);
            if (at < 0)
                continue;
            // The first engine line of the band becomes the zone line, any other goes.
            const QString replacement = placed ? QString() : zoneLines[z].text + QLatin1Char('\n');
            page.plainText.replace(at, engineLine.text.size(), replacement);
            placed = true;
        }
        // No engine line lay in the band, or its text was not found in plainText: the zone line
        // then goes at the end, on a line of its own.
        if (!placed) {
            if (!page.plainText.isEmpty() && !page.plainText.endsWith(QLatin1Char('\n')))
                page.plainText += QLatin1Char('\n');
            page.plainText += zoneLines[z].text + QLatin1Char('\n');
        }
    }
}

} // namespace vardelto
