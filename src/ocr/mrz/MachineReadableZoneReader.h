#pragma once

#include <QRect>
#include <QString>
#include <QVector>
#include <optional>

struct Pix;

namespace vardelto {

struct MrzLine {
    QString text;          // the zone characters; empty when the page does not show the line
    QVector<QRect> cells;  // one per character, in the page's pixels
    double confidence = 0; // 0–1: the characters' match, halved for each failing check digit
};

struct MrzZone {
    QString format;         // "TD1" (3×30), "TD2" (2×36), "TD3" (2×44), visas "MRVA" (2×44) and
                            // "MRVB" (2×36), "FRA" (French card 2×36)
    QVector<MrzLine> lines; // every line of the format, top to bottom
    QRect bounds;           // the found characters, in the page's pixels
};

// Finds and reads the machine-readable zone of an upright 8-bit grey page of any resolution
// (characters at least some 10 pixels tall). Nothing when the page shows no zone, when what
// looks like one fails every check digit, or when the OCR-B font is not installed.
std::optional<MrzZone> readMachineReadableZone(Pix* greyUprightPage);

} // namespace vardelto
