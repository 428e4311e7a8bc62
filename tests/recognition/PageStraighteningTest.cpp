// How a page is brought straight before it is read, on generated pages against the angles and
// corners the generator drew them with (no recogniser involved).
#include "ocr/PageStraightening.h"
#include "ocr/LeptonicaPix.h"
#include "ocr/PageGeometry.h"
#include "support/QtPrinters.h"
#include "testkit/GeneratedPages.h"

#include <QJsonArray>
#include <QLineF>
#include <cmath>
#include <gtest/gtest.h>

using namespace vardelto;
using namespace vardelto::testkit;

namespace {

struct Measured {
    PixPtr grey;
    PageGeometry geometry;
    StraighteningChoice choice;
};

Measured measured(const QImage& image) {
    Measured m;
    m.grey = greyPixFromImage(image);
    m.geometry = measurePageGeometry(m.grey.get());
    m.choice = chooseStraightening(m.grey.get(), m.geometry);
    return m;
}

// The turn of a page, as the straightening sees it: modulo a quarter turn, −45…45°.
double foldedToQuarter(double degrees) {
    return degrees - 90.0 * std::round(degrees / 90.0);
}

QPolygonF pageCorners(const docgen::GeneratedDocument& page) {
    QPolygonF corners;
    for (const QJsonValue& corner : page.truth.value("pageCorners").toArray())
        corners << QPointF(corner[0].toDouble(), corner[1].toDouble());
    return corners;
}

// How far the found corners lie from the true ones, in the order that fits them best (which
// corner comes first is the straightening's own choice).
double cornerError(const QPolygonF& found, const QPolygonF& truth) {
    double best = 1e9;
    for (int shift = 0; shift < 4; ++shift) {
        double worst = 0;
        for (int i = 0; i < 4; ++i)
            worst = std::max(worst, QLineF(found[(i + shift) % 4], truth[i]).length());
        best = std::min(best, worst);
    }
    return best;
}

struct TiltCase {
    const char* kind;
    double tilt;   // clockwise, any angle
    int clockwise; // quarter turns after the tilt, in degrees
};

void PrintTo(const TiltCase& c, std::ostream* out) {
    *out << c.kind << " tilted " << c.tilt << "° then turned " << c.clockwise << "°";
}

class TiltedPage : public ::testing::TestWithParam<TiltCase> {};

// A page lying at any angle is turned back by that angle, modulo the quarter turns the
// recogniser settles, and stands straight afterwards.
TEST_P(TiltedPage, IsTurnedBackByItsAngle) {
    const TiltCase& c = GetParam();
    docgen::Degradation d;
    d.tiltDegrees = c.tilt;
    d.rotationClockwise = c.clockwise;
    const auto page = generatedPage(c.kind, 31, 300, d);
    const Measured m = measured(page.image);
    ASSERT_TRUE(m.choice.first.needed());
    EXPECT_TRUE(m.choice.first.outline.isEmpty()) << "a scan on white has no outline";
    EXPECT_NEAR(m.choice.first.degrees, foldedToQuarter(c.tilt), 0.5);
    // Before such a page is given up, it is read once more as it lay.
    ASSERT_TRUE(m.choice.second.has_value());
    EXPECT_FALSE(m.choice.second->needed());

    const QImage straight = straightenedImage(page.image, m.choice.first);
    const Measured after = measured(straight);
    EXPECT_NEAR(after.geometry.angle.degrees, 0.0, 0.5);
    EXPECT_FALSE(after.choice.first.needed());
    // The whole page is still there: the canvas grew to hold it.
    EXPECT_GE(straight.width() * straight.height(), page.image.width() * page.image.height() / 2);
}

INSTANTIATE_TEST_SUITE_P(Angles, TiltedPage,
                         ::testing::Values(TiltCase{"PASAPORT", 7, 0}, TiltCase{"PASAPORT", -18, 0},
                                           TiltCase{"ALMAN KIMLIK2", 33, 0},
                                           TiltCase{"PASAPORT", 12, 90},
                                           TiltCase{"HOLLANDA", -41, 180},
                                           TiltCase{"TC Nüfus Cüzdanı-Ön Yüz", 25, 0}));

// Pages the recogniser reads as they lie are left as they are: upright, a degree or so askew,
// turned by quarters, or without text.
TEST(PageStraightening, LeavesPagesThatReadAsTheyLie) {
    const struct {
        const char* kind;
        docgen::Degradation degradation;
    } cases[] = {
        {"PASAPORT", {}},
        {"PASAPORT", {.skewDegrees = 1.5}},
        {"ALMAN KIMLIK", {.skewDegrees = -1.0, .rotationClockwise = 90}},
        {"BELCIKA KIMLIK", {.rotationClockwise = 180}},
        {"TC Nüfus Cüzdanı-Arka Yüz", {.jpegQuality = 40}},
        {"Ehliyet", {.noiseSigma = 12, .blurRadius = 1.0}},
    };
    for (const auto& c : cases) {
        const auto page = generatedPage(c.kind, 32, 300, c.degradation);
        const Measured m = measured(page.image);
        EXPECT_FALSE(m.choice.first.needed()) << c.kind;
    }
    QImage blank(900, 600, QImage::Format_RGB32);
    blank.fill(Qt::white);
    EXPECT_FALSE(measured(blank).choice.first.needed());
    EXPECT_FALSE(measured(blank).choice.second.has_value());
}

// Whatever outline is taken holds the whole zone: on a pale card photographed on white, the
// portrait's edge makes a stronger side than the card's own, and an outline along it would cut
// off the zone's first characters.
TEST(PageStraightening, NeverCutsAZoneShort) {
    const docgen::ZoneDrawing natural{docgen::ZoneAdvance::Natural, true};
    const docgen::Degradation phone{.jpegQuality = 60,
                                    .noiseSigma = 6,
                                    .blurRadius = 0.8,
                                    .skewDegrees = 1.0,
                                    .perspective = 0.03,
                                    .unevenLight = 0.3};
    for (const char* kind : {"ALMAN KIMLIK2", "BELCIKA KIMLIK", "BELCIKA2 KIMLIK", "PASAPORT"}) {
        for (const quint32 seed : {700u, 701u}) {
            docgen::Degradation d = phone;
            d.seed = seed;
            const auto page = generatedPage(kind, seed, 300, d, natural);
            const Measured m = measured(page.image);
            const QPolygonF& outline = m.choice.first.outline;
            if (outline.isEmpty())
                continue;
            for (const QJsonValue& line : page.truth.value("mrzBoxes").toArray()) {
                const QRectF box(line[0].toDouble(), line[1].toDouble(), line[2].toDouble(),
                                 line[3].toDouble());
                for (const QPointF& corner :
                     {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()})
                    EXPECT_TRUE(outline.containsPoint(corner, Qt::OddEvenFill))
                        << kind << " seed " << seed;
            }
        }
    }
}

struct PhotoCase {
    const char* kind;
    quint32 seed;
    double tilt;
    double perspective;
    QSize frame;
    bool finger;
};

void PrintTo(const PhotoCase& c, std::ostream* out) {
    *out << c.kind << " seed " << c.seed << ", tilt " << c.tilt << ", perspective " << c.perspective
         << (c.finger ? ", finger" : "");
}

class PhotographedPage : public ::testing::TestWithParam<PhotoCase> {};

// A document photographed on a desk is cut out along its edges, wherever it lies in the frame
// and whatever covers part of an edge, and comes out as an upright rectangle of its own shape.
TEST_P(PhotographedPage, IsCutOutAlongItsOutline) {
    const PhotoCase& c = GetParam();
    docgen::Degradation d;
    d.seed = c.seed;
    d.tiltDegrees = c.tilt;
    d.perspective = c.perspective;
    d.handHeld = {c.frame, c.finger};
    d.jpegQuality = 85;
    const auto page = generatedPage(c.kind, c.seed, 300, d);
    const Measured m = measured(page.image);
    ASSERT_EQ(m.choice.first.outline.size(), 4);
    const double longSide = std::max(c.frame.width(), c.frame.height());
    EXPECT_LT(cornerError(m.choice.first.outline, pageCorners(page)), 0.006 * longSide);

    const QImage straight = straightenedImage(page.image, m.choice.first);
    const double truthAspect =
        page.truth.value("width_mm").toDouble() / page.truth.value("height_mm").toDouble();
    const double aspect = double(straight.width()) / straight.height();
    EXPECT_NEAR(std::max(aspect, 1 / aspect), truthAspect, 0.04 * truthAspect);
    const Measured after = measured(straight);
    EXPECT_NEAR(after.geometry.angle.degrees, 0.0, 0.6);
    EXPECT_FALSE(after.choice.first.needed());
}

INSTANTIATE_TEST_SUITE_P(
    Photos, PhotographedPage,
    ::testing::Values(PhotoCase{"PASAPORT", 41, 4, 0.03, QSize(2160, 3840), true},
                      PhotoCase{"PASAPORT", 42, -6, 0.05, QSize(1920, 1080), false},
                      PhotoCase{"ALMAN KIMLIK2", 43, 3, 0.04, QSize(1080, 1920), true},
                      PhotoCase{"FRANSIZ KIMLIK", 44, -2, 0.06, QSize(1500, 2000), true},
                      PhotoCase{"HOLLANDA", 45, 0, 0.02, QSize(1080, 1920), false}));

} // namespace
