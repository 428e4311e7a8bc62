#pragma once

#include <QImage>
#include <memory>

struct Pix;

namespace vardelto {

struct PixDeleter {
    void operator()(Pix* pix) const;
};
using PixPtr = std::unique_ptr<Pix, PixDeleter>;

// An 8-bit grey copy of the image; transparent parts count as white paper.
PixPtr greyPixFromImage(const QImage& image);

// An 8-bit copy without colour: every pixel's grey lightened by twice the spread of its colour
// channels, so black and grey print stay as they are while saturated colour (a ballpoint's line,
// a highlighter's tint, coloured security print) comes out light. Transparent parts count as
// white paper.
PixPtr uncolouredPixFromImage(const QImage& image);

// Turns a page by quarter turns clockwise (0..3).
PixPtr rotateQuarterTurns(Pix* pix, int quartersClockwise);

// Scales by a factor, smoothing when it enlarges and averaging when it reduces.
PixPtr scaled(Pix* pix, double factor);

} // namespace vardelto
