#include "ocr/ZoneLinesInText.h"

#include <algorithm>

namespace vardelto {

namespace {

QRect boundsOf(const QVector<QRect>& cells) {
    QRect bounds;
    for (const QRect& cell : cells)
        bounds |= cell;
    return bounds;
}

// A zone stands clear of other print: what the engine makes of the specks, pattern or card edge
// within a few characters of a zone line's ends on its row is no text of the page.
constexpr int kClearHeights = 5;

// The band a zone line fills, a little taller so that the engine's slightly larger boxes of the
// same line fall in it too, and longer by the clear space at its ends.
QRect bandOf(const ZoneLineReading& line) {
    const QRect bounds = boundsOf(line.cells);
    const int margin = bounds.height() / 3;
    const int clear = kClearHeights * bounds.height();
    return bounds.adjusted(-clear, -margin, clear, margin);
}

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

// The zone line whose band holds the box's centre and whose middle is nearest to it; -1 when
// the box lies on no zone line.
int nearestZoneLine(const QRect& box, const QVector<ZoneLineReading>& zoneLines,
                    const QVector<QRect>& bands) {
    int nearest = -1;
    int distance = 0;
    for (qsizetype z = 0; z < zoneLines.size(); ++z) {
        if (!centreIn(box, bands[z]))
            continue;
        const int d = std::abs(boundsOf(zoneLines[z].cells).center().y() - box.center().y());
        if (nearest < 0 || d < distance) {
            nearest = int(z);
            distance = d;
        }
    }
    return nearest;
}

OcrWord wordOf(const ZoneLineReading& line) {
    OcrWord word{line.text, {}};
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
    page.blocks.removeIf(
        [](const OcrBlock& b) { return b.paragraphs.isEmpty() && b.cells.isEmpty(); });
    OcrBlock zone;
    for (const ZoneLineReading& line : zoneLines)
        zone.paragraphs.append(OcrParagraph{{wordOf(line)}});
    page.blocks.append(zone);

    // Each engine line goes to the zone line nearest to it whose band holds it. Skewed zone lines
    // have tall, overlapping bands, and a line the engine read right looks just like the zone
    // line, so lines are matched by place, once each, and the text is rebuilt in one sweep.
    QString text;
    qsizetype cursor = 0;
    QVector<bool> placed(zoneLines.size(), false);
    for (const EngineTextLine& engineLine : engineLines) {
        const int zone = nearestZoneLine(engineLine.box, zoneLines, bands);
        const qsizetype at = page.plainText.indexOf(engineLine.text, cursor);
        if (at < 0)
            continue;
        if (zone < 0) {
            text += page.plainText.mid(cursor, at + engineLine.text.size() - cursor);
        } else {
            text += page.plainText.mid(cursor, at - cursor);
            if (!placed[zone])
                text += zoneLines[zone].text + QLatin1Char('\n');
            placed[zone] = true;
        }
        cursor = at + engineLine.text.size();
    }
    text += page.plainText.mid(cursor);
    for (qsizetype z = 0; z < zoneLines.size(); ++z) {
        if (placed[z])
            continue;
        if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
            text += QLatin1Char('\n');
        text += zoneLines[z].text + QLatin1Char('\n');
    }
    page.plainText = text;
}

} // namespace vardelto
