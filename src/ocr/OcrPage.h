#pragma once

#include "fields/FoundZone.h"

#include <QImage>
#include <QString>
#include <QVector>

namespace vardelto {

// What an OCR engine hands back for one page, in the engine's own order and the image's own
// pixels. The word list of the readers is built from it by code that knows no engine.

struct OcrCharBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool readable = true; // false: the engine could not tell where this character is
};

struct OcrWord {
    QString text;
    QVector<OcrCharBox> chars; // one per character of text, in order
};

struct OcrParagraph {
    QVector<OcrWord> words;
};

// The block types that carry text; everything else (pictures, barcodes, rules) is dropped.
enum class OcrBlockType { Text = 0, Table = 2, Other = -1 };

struct OcrBlock {
    OcrBlockType type = OcrBlockType::Text;
    QVector<OcrParagraph> paragraphs;     // a text block's paragraphs
    QVector<QVector<OcrParagraph>> cells; // a table block's cells in order, each its paragraphs
};

// Rotation codes: how the page lies on the glass. 1: turned clockwise (the image is turned a
// quarter counter-clockwise to stand upright), 2: turned counter-clockwise, 3: upside down.
enum RotationCode : int {
    RT_UnknownRotation = -1,
    RT_NoRotation = 0,
    RT_Clockwise = 1,
    RT_Counterclockwise = 2,
    RT_Upsidedown = 3,
};

struct OcrPage {
    QVector<OcrBlock> blocks; // boxes in pixels of the upright image
    QString plainText;
    int rotation = RT_NoRotation;
    FoundZone zone; // the machine-readable zone, when the engine found one
    // The page as the engine read it when it first brought it straight (a page lying askew, a
    // document photographed in perspective): the boxes are pixels of this image, turned upright
    // by `rotation`. Null when the image was read as given.
    QImage straightened;
};

} // namespace vardelto
