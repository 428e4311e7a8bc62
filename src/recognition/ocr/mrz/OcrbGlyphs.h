#pragma once

#include <QLatin1StringView>
#include <QString>
#include <memory>
#include <vector>

namespace vardelto::mrz {

// The characters of a zone, in the order of every per-character table here.
inline constexpr QLatin1StringView kZoneAlphabet("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ<");

// The zone alphabet rendered from the OCR-B font at one size, each glyph's ink centred in a
// window of one size; the values are ink (not paper), less their mean, scaled to unit length,
// ready for correlation.
struct GlyphTemplates {
    double pixelSize = 0;
    int width = 0;
    int height = 0;
    std::vector<std::vector<float>> glyphs; // kZoneAlphabet order, width × height each
};

// Where the font is looked for (Debian fonts-ocr-b).
QString ocrbFontPath();

// The ink height of each character of the alphabet per pixel of font size; empty when the font
// file is missing or unreadable.
const std::vector<double>& ocrbInkHeights();

// Templates at a font size in a window; kept for reuse, so every size is rendered once. Null
// when the font is missing. Safe to call from any thread.
std::shared_ptr<const GlyphTemplates> ocrbTemplates(double pixelSize, int width, int height);

} // namespace vardelto::mrz
