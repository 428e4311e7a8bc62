#pragma once

struct Pix;

namespace tesseract {
class TessBaseAPI;
}

namespace vardelto {

// Whether a page whose text lines run across the image is upside down. The line layout of the
// page must already be analysed on layoutReader; a few ordinary lines are then read both ways up
// with lineReader, and the way that reads with more confidence wins. Reading a handful of short
// lines costs far less than reading the page twice, so an upright page is still read once.
bool looksUpsideDown(tesseract::TessBaseAPI& layoutReader, tesseract::TessBaseAPI& lineReader,
                     Pix* page);

} // namespace vardelto
