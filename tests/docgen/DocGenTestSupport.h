#pragma once

#include "docgen/DocGen.h"

#include <QImage>
#include <QStringList>
#include <ostream>
#include <stdexcept>

// Readable names of parameterised cases.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << text.toStdString();
}

namespace vardelto::docgen::testing {

// The kinds with a machine-readable zone, in the order in which the reader tests their
// reference texts.
inline const QStringList kZoneKinds = {"PASAPORT",       "ALMAN KIMLIK2",  "ALMAN KIMLIK",
                                       "BELCIKA KIMLIK", "FRANSIZ KIMLIK", "BELCIKA2 KIMLIK",
                                       "HOLLANDA",       "ISVICRE KIMLIK"};
// The kinds laid out as printed forms: the driving licence and the identity card.
inline const QStringList kFormKinds = {"Ehliyet", "ehliyet Arka", "TC Nüfus Cüzdanı-Ön Yüz",
                                       "TC Nüfus Cüzdanı-Arka Yüz"};
// Every kind in the order in which the reader recognises them.
inline const QStringList kKindOrder = kZoneKinds + kFormKinds;

struct KindShape {
    const char* kind;
    const char* reference;
    double widthMm;
    double heightMm;
    int lines;
    int length;
};
inline constexpr KindShape kShapes[] = {
    {"PASAPORT", "P<", 125.0, 88.0, 2, 44},
    {"ALMAN KIMLIK2", "IDD<<L", 85.6, 54.0, 3, 30},
    {"ALMAN KIMLIK", "IDD<<", 105.0, 74.0, 2, 36},
    {"BELCIKA KIMLIK", "IDB<<", 85.6, 54.0, 3, 30},
    {"FRANSIZ KIMLIK", "IDFRA", 105.0, 74.0, 2, 36},
    {"BELCIKA2 KIMLIK", "IDBEL", 85.6, 54.0, 3, 30},
    {"HOLLANDA", "<NL", 85.6, 54.0, 3, 30},
    {"ISVICRE KIMLIK", "IDCHE", 85.6, 54.0, 3, 30},
};

inline const KindShape& shapeOf(const QString& kind) {
    for (const KindShape& shape : kShapes) {
        if (kind == QLatin1StringView(shape.kind))
            return shape;
    }
    throw std::logic_error("no shape for " + kind.toStdString());
}

inline GeneratedDocument make(const QString& kind, int dpi, quint32 seed, const Degradation& d = {},
                              const ZoneDrawing& drawing = {}) {
    DocumentSpec request{kind, dpi, samplePerson(seed)};
    request.zoneDrawing = drawing;
    return generate(request, d);
}

inline int darkness(const QImage& image, int x, int y) {
    return 255 - qGray(image.pixel(x, y));
}

} // namespace vardelto::docgen::testing
