#pragma once

struct Pix;

namespace tesseract {
class TessBaseAPI;
}

namespace vardelto {

enum class Uprightness { Upright, UpsideDown, Unsure };

// Whether a page whose text lines run across the image is upside down. The line layout of the
// page must already be analysed on layoutReader; a few ordinary lines are then read both ways up
// with lineReader, and the way that reads with more confidence wins. Reading a handful of short
// lines costs far less than reading the page twice, so an upright page is still read once.
// Unsure when the page offers no line that reads well either way (heavy noise, skew, no text).
Uprightness judgeUprightness(tesseract::TessBaseAPI& layoutReader,
                             tesseract::TessBaseAPI& lineReader, Pix* page, double glyphHeight);

} // namespace vardelto
