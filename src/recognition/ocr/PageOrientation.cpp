/*
 * Decides whether a page is upside down by reading a few of its lines both ways up and comparing
 * the summed confidences. The layout reader supplies the line boxes, sampleLines picks which to
 * read, and lineConfidence scores each crop and its half-turned copy. The line reader is left in
 * single-line mode with the last crop as its image, so a caller must set both before other use.
 */
#include "recognition/ocr/PageOrientation.h"

#include "recognition/ocr/LeptonicaPix.h"

#include <algorithm>
#include <leptonica/allheaders.h>
#include <memory>
#include <tesseract/baseapi.h>
#include <vector>

namespace vardelto {

namespace {

struct LineBox {
    int x1, y1, x2, y2;
    int width() const { return x2 - x1; }
    int height() const { return y2 - y1; }
    // 360 by 20 gives 18, still ordinary; a height of 0 is taken as 1 to avoid dividing by zero.
    double aspect() const { return double(width()) / std::max(1, height()); }
};

constexpr int kSampleLines = 3;
// Machine-readable lines and other very long lines are slow to read and, made of fillers,
// read almost as well upside down; ordinary labels and values tell the two ways apart.
constexpr double kLongestOrdinaryAspect = 18.0;

std::vector<LineBox> analysedLines(tesseract::TessBaseAPI& reader)
{
    std::vector<LineBox> lines;
    // The iterator belongs to the caller, hence the unique_ptr; it is null when the layout yields
    // nothing.
    std::unique_ptr<tesseract::PageIterator> it(reader.AnalyseLayout());
    if (!it)
        return lines;
    do {
        LineBox box{};
        // Specks and near-square boxes are passed over: 30 by 16 goes, 32 by 16 stays.
        if (it->BoundingBox(tesseract::RIL_TEXTLINE, &box.x1, &box.y1, &box.x2, &box.y2) &&
            box.height() >= 8 && box.width() >= 2 * box.height())
            lines.push_back(box);
    } while (it->Next(tesseract::RIL_TEXTLINE));
    return lines;
}

std::vector<LineBox> sampleLines(std::vector<LineBox> lines)
{
    std::vector<LineBox> ordinary;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(ordinary),
                 [](const LineBox& l) { return l.aspect() <= kLongestOrdinaryAspect; });
    if (ordinary.empty()) {
        // Only long lines on the page: the shortest of them still tell.
        std::sort(lines.begin(), lines.end(),
                  [](const LineBox& a, const LineBox& b) { return a.aspect() < b.aspect(); });
        // min keeps resize from adding zero-sized boxes when there are fewer than two lines.
        lines.resize(std::min<size_t>(lines.size(), 2));
        return lines;
    }
    // The tallest lines are the document's values and titles, printed clearest.
    std::stable_sort(ordinary.begin(), ordinary.end(),
                     [](const LineBox& a, const LineBox& b) { return a.height() > b.height(); });
    ordinary.resize(std::min<size_t>(ordinary.size(), kSampleLines));
    return ordinary;
}

int lineConfidence(tesseract::TessBaseAPI& reader, Pix* line)
{
    reader.SetPageSegMode(tesseract::PSM_SINGLE_LINE);
    reader.SetImage(line);
    // A failed reading scores 0, so it lends no weight to its direction.
    if (reader.Recognize(nullptr) != 0)
        return 0;
    return std::max(0, reader.MeanTextConf());
}

} // namespace

bool looksUpsideDown(tesseract::TessBaseAPI& layoutReader, tesseract::TessBaseAPI& lineReader,
                     Pix* page)
{
    const std::vector<LineBox> samples = sampleLines(analysedLines(layoutReader));
    int upright = 0;
    int flipped = 0;
    for (const LineBox& line : samples) {
        // The margin is a third of the line height: a line of 300 by 30 is cut out as 320 by 50,
        // or less at the page edge.
        const int pad = line.height() / 3;
        Box* box = boxCreate(line.x1 - pad, line.y1 - pad, line.width() + 2 * pad,
                             line.height() + 2 * pad);
        const PixPtr crop(pixClipRectangle(page, box, nullptr));
        boxDestroy(&box);
        // Skipping the line for both directions keeps the totals comparable.
        if (!crop)
            continue;
        const PixPtr turned = rotateQuarterTurns(crop.get(), 2);
        upright += lineConfidence(lineReader, crop.get());
        flipped += lineConfidence(lineReader, turned.get());
    }
    // A tie counts as upright, including 0 to 0 when there were no lines to read.
    return flipped > upright;
}

} // namespace vardelto
