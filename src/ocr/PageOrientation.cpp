#include "ocr/PageOrientation.h"

#include "ocr/LeptonicaPix.h"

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
    double aspect() const { return double(width()) / std::max(1, height()); }
};

constexpr int kSampleLines = 3;
// Reading costs by a line's length in characters, about its width over its height: the sample
// stops at this much text.
constexpr double kSampleAspectBudget = 24.0;
// Machine-readable lines and other very long lines are slow to read and, made of fillers,
// read almost as well upside down; ordinary labels and values tell the two ways apart.
constexpr double kLongestOrdinaryAspect = 18.0;
// Lines read this well the way they lie are taken as upright without reading them turned.
constexpr int kSureConfidence = 80;
// Below this neither way reads: the sample tells nothing.
constexpr int kTellingConfidence = 50;
// One way must read this much better, per line, to win.
constexpr int kClearMargin = 10;
// A text line is at most this many characters tall (a photo's outline is not a line).
constexpr double kTallestLineInGlyphs = 3.0;

std::vector<LineBox> analysedLines(tesseract::TessBaseAPI& reader, double glyphHeight) {
    std::vector<LineBox> lines;
    std::unique_ptr<tesseract::PageIterator> it(reader.AnalyseLayout());
    if (!it)
        return lines;
    do {
        LineBox box{};
        if (it->BoundingBox(tesseract::RIL_TEXTLINE, &box.x1, &box.y1, &box.x2, &box.y2) &&
            box.height() >= 8 && box.width() >= 2 * box.height() &&
            box.height() <= kTallestLineInGlyphs * glyphHeight)
            lines.push_back(box);
    } while (it->Next(tesseract::RIL_TEXTLINE));
    return lines;
}

std::vector<LineBox> sampleLines(std::vector<LineBox> lines) {
    std::vector<LineBox> ordinary;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(ordinary),
                 [](const LineBox& l) { return l.aspect() <= kLongestOrdinaryAspect; });
    if (ordinary.empty()) {
        // Only long lines on the page: the shortest of them still tells.
        if (lines.empty())
            return {};
        return {*std::min_element(lines.begin(), lines.end(), [](const auto& a, const auto& b) {
            return a.aspect() < b.aspect();
        })};
    }
    // The tallest lines are the document's values and titles, printed clearest.
    std::stable_sort(ordinary.begin(), ordinary.end(),
                     [](const LineBox& a, const LineBox& b) { return a.height() > b.height(); });
    std::vector<LineBox> sample;
    double aspects = 0;
    for (const LineBox& line : ordinary) {
        if (sample.size() == kSampleLines)
            break;
        if (!sample.empty() && aspects + line.aspect() > kSampleAspectBudget)
            continue;
        sample.push_back(line);
        aspects += line.aspect();
    }
    return sample;
}

PixPtr paddedCrop(Pix* page, const LineBox& line) {
    const int pad = line.height() / 3;
    Box* box =
        boxCreate(line.x1 - pad, line.y1 - pad, line.width() + 2 * pad, line.height() + 2 * pad);
    PixPtr crop(pixClipRectangle(page, box, nullptr));
    boxDestroy(&box);
    return crop;
}

int lineConfidence(tesseract::TessBaseAPI& reader, Pix* line) {
    reader.SetPageSegMode(tesseract::PSM_SINGLE_LINE);
    reader.SetImage(line);
    if (reader.Recognize(nullptr) != 0)
        return 0;
    return std::max(0, reader.MeanTextConf());
}

} // namespace

Uprightness judgeUprightness(tesseract::TessBaseAPI& layoutReader,
                             tesseract::TessBaseAPI& lineReader, Pix* page, double glyphHeight) {
    std::vector<PixPtr> crops;
    for (const LineBox& line : sampleLines(analysedLines(layoutReader, glyphHeight))) {
        if (PixPtr crop = paddedCrop(page, line))
            crops.push_back(std::move(crop));
    }
    if (crops.empty())
        return Uprightness::Unsure;
    const int lines = static_cast<int>(crops.size());
    int upright = 0;
    for (const PixPtr& crop : crops)
        upright += lineConfidence(lineReader, crop.get());
    if (upright >= kSureConfidence * lines)
        return Uprightness::Upright;
    int flipped = 0;
    for (const PixPtr& crop : crops)
        flipped += lineConfidence(lineReader, rotateQuarterTurns(crop.get(), 2).get());
    if (std::max(upright, flipped) < kTellingConfidence * lines)
        return Uprightness::Unsure;
    if (flipped > upright + kClearMargin * lines)
        return Uprightness::UpsideDown;
    if (upright > flipped + kClearMargin * lines)
        return Uprightness::Upright;
    return Uprightness::Unsure;
}

} // namespace vardelto
