#pragma once

#include "ocr/OcrPage.h"

#include <QRect>
#include <QString>
#include <QVector>

namespace vardelto {

// One line of the page as the engine's text holds it (with its line break), and where it lies.
struct EngineTextLine {
    QString text;
    QRect box;
};

// A machine-readable line as the zone reader read it: one box per character.
struct ZoneLineReading {
    QString text;
    QVector<QRect> cells;
};

// Puts the zone reader's lines in place of what the engine made of them: the engine's words on
// each zone line give way to one word holding the whole line (one box per character), and in
// the page's text the engine's line becomes the zone line. A zone line the engine missed is
// added at the end of the text.
void putZoneLines(OcrPage& page, const QVector<EngineTextLine>& engineLines,
                  const QVector<ZoneLineReading>& zoneLines);

} // namespace vardelto
