#pragma once

#include "ocr/LeptonicaPix.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QVector>
#include <functional>
#include <optional>

struct Pix;

namespace vardelto {

struct MrzLine {
    QString text;          // the zone characters; empty when the page does not show the line
    QVector<QRect> cells;  // one per character, in the page's pixels
    double confidence = 0; // 0–1: the characters' match, halved for each failing check digit
    // Characters (1-based) read in doubt that no holding check digit vouches for.
    QList<int> unsureCells;
};

struct MrzZone {
    // "TD1" (3×30), "TD2" (2×36), "TD3" (2×44), "MRVA" (visa 2×44), "MRVB" (visa 2×36),
    // "FRA" (French card 2×36)
    QString format;
    QVector<MrzLine> lines; // every line of the format, top to bottom
    QRect bounds;           // the found characters
    // Quarter turns clockwise that bring the page upright (its zone lines across, characters
    // upright). Cells and bounds are pixels of the page so turned.
    int quarterTurns = 0;
};

// Makes a page on demand (it costs, and is seldom needed).
using PageMaker = std::function<PixPtr()>;

// Finds and reads the machine-readable zone of an 8-bit grey page of any resolution, lying in
// any of the four ways. A page whose zone reads upright is never taken as turned. Nothing when
// the page shows no zone, when what looks like one fails its check digits and is not read
// beyond doubt, or when the OCR-B font is not installed.
// `colourless`, when given, makes the same page with coloured marks taken out
// (uncolouredPixFromImage): it is read as well when the grey page shows lines of zone characters
// but no whole zone (a line missing, a check digit failing), as a pen's stroke or a highlighter
// over the zone leaves it, and the reading that finds more of the zone is kept.
std::optional<MrzZone> readMachineReadableZone(Pix* greyPage, const PageMaker& colourless = {});

} // namespace vardelto
