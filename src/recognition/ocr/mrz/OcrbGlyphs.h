#pragma once

#include <QLatin1StringView>
#include <QString>
#include <memory>
#include <vector>

namespace vardelto::mrz {

// The characters of a zone, in the order of every per-character table here.
inline constexpr QLatin1StringView kZoneAlphabet("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ<");

// How the templates are drawn: the font size, a Gaussian blur (standard deviation, pixels)
// matching the page's sharpness, and the window each glyph's ink is centred in.
struct TemplateShape {
    double pixelSize = 0;
    double blur = 0;
    int width = 0;
    int height = 0;

    bool operator==(const TemplateShape&) const = default;
};

// The zone alphabet rendered from the OCR-B font in one shape; the values are ink (not paper),
// less their mean, scaled to unit length, ready for correlation.
struct GlyphTemplates {
    TemplateShape shape;
    std::vector<std::vector<float>> glyphs; // kZoneAlphabet order, width × height each
};

// Where the font is looked for (Debian fonts-ocr-b).
QString ocrbFontPath();

// The ink height of each character of the alphabet per pixel of font size; empty when the font
// file is missing or unreadable.
const std::vector<double>& ocrbInkHeights();

// Templates of one shape; kept for reuse, so every shape is rendered once. Null when the font
// is missing. Safe to call from any thread.
std::shared_ptr<const GlyphTemplates> ocrbTemplates(const TemplateShape& shape);

} // namespace vardelto::mrz
