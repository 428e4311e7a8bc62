// Pages lying at any angle, hand-held phone photos of a page on a desk, and marks a person drew
// over the zone: what the generator draws and what its truth says about it.
#include "DocGenTestSupport.h"

#include <QJsonArray>
#include <QLineF>
#include <QPolygonF>
#include <cmath>
#include <gtest/gtest.h>

using namespace vardelto::docgen;
using namespace vardelto::docgen::testing;

namespace {

QPolygonF cornersOf(const GeneratedDocument& doc) {
    QPolygonF corners;
    for (const QJsonValue& corner : doc.truth["pageCorners"].toArray())
        corners << QPointF(corner[0].toDouble(), corner[1].toDouble());
    return corners;
}

QRect zoneBoxOf(const GeneratedDocument& doc) {
    QRect zone;
    for (const QJsonValue& line : doc.truth["mrzBoxes"].toArray()) {
        const QJsonArray box = line.toArray();
        zone |= QRect(box[0].toInt(), box[1].toInt(), box[2].toInt(), box[3].toInt());
    }
    return zone;
}

int spreadOf(QRgb c) {
    return std::max({qRed(c), qGreen(c), qBlue(c)}) - std::min({qRed(c), qGreen(c), qBlue(c)});
}

// Pixels of a box: dark ones (print), and saturated light-enough ones (a pen, a tint).
struct BoxCount {
    int dark = 0;
    int coloured = 0;
};

BoxCount countIn(const QImage& image, const QRect& box) {
    BoxCount count;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            count.dark += qGray(c) < 80 && spreadOf(c) < 40;
            count.coloured += spreadOf(c) > 60;
        }
    }
    return count;
}

// The direction of the page's top edge in the image, clockwise degrees.
double topEdgeDegrees(const QPolygonF& corners) {
    const QLineF top(corners[0], corners[1]);
    return std::atan2(top.dy(), top.dx()) * 180 / M_PI;
}

TEST(Tilt, TurnsThePageByAnyAngleWithTheTruthFollowing) {
    for (const double tilt : {7.0, -18.0, 33.0, 135.0, -180.0}) {
        Degradation d;
        d.tiltDegrees = tilt;
        const GeneratedDocument upright = make("PASAPORT", 100, 12);
        const GeneratedDocument doc = make("PASAPORT", 100, 12, d);
        const QPolygonF corners = cornersOf(doc);
        ASSERT_EQ(corners.size(), 4);
        const double turned = std::remainder(topEdgeDegrees(corners) - tilt, 360.0);
        EXPECT_NEAR(turned, 0.0, 0.01) << tilt;
        // The page keeps its size and stays whole in the grown canvas.
        EXPECT_NEAR(QLineF(corners[0], corners[1]).length(), upright.image.width(), 1.0) << tilt;
        for (const QPointF& c : corners)
            EXPECT_TRUE(QRectF(doc.image.rect()).adjusted(-1, -1, 1, 1).contains(c)) << tilt;
        EXPECT_GT(countIn(doc.image, zoneBoxOf(doc)).dark, 400) << tilt;
        EXPECT_EQ(doc.truth["degradations"]["applied"].toArray(), QJsonArray({"tilt"})) << tilt;
    }
}

// A tilt after a quarter turn is the angle a tester sees as 90° + 12°.
TEST(Tilt, ComesBeforeTheQuarterTurn) {
    Degradation d;
    d.tiltDegrees = 12;
    d.rotationClockwise = 90;
    const GeneratedDocument doc = make("ALMAN KIMLIK2", 100, 13, d);
    EXPECT_NEAR(std::remainder(topEdgeDegrees(cornersOf(doc)) - 102.0, 360.0), 0.0, 0.01);
    EXPECT_EQ(doc.truth["degradations"]["applied"].toArray(), QJsonArray({"tilt", "rotation"}));
}

struct PhotoCase {
    const char* kind;
    QSize frame;
    bool finger;
    quint32 seed;
};

void PrintTo(const PhotoCase& c, std::ostream* out) {
    *out << c.kind << " " << c.frame.width() << "x" << c.frame.height()
         << (c.finger ? " finger" : "") << " seed " << c.seed;
}

class HandHeld : public ::testing::TestWithParam<PhotoCase> {};

// The photo is the phone's frame, the page lies whole in it off its middle, on a desk that is
// neither paper-white nor plain; the finger lies over a side edge of the page, clear of the zone.
TEST_P(HandHeld, PutsThePageOnADeskInThePhonesFrame) {
    const PhotoCase& c = GetParam();
    Degradation d;
    d.seed = c.seed;
    d.tiltDegrees = 4;
    d.perspective = 0.03;
    d.handHeld = {c.frame, c.finger};
    const GeneratedDocument doc = make(c.kind, 200, c.seed, d);
    ASSERT_EQ(doc.image.size(), c.frame);
    EXPECT_EQ(doc.truth["degradations"]["applied"].toArray(),
              QJsonArray({"perspective", "tilt", "handHeld"}));

    const QPolygonF corners = cornersOf(doc);
    const QRectF frame(doc.image.rect());
    for (const QPointF& corner : corners)
        EXPECT_TRUE(frame.contains(corner)) << corner.x() << "," << corner.y();
    // Off the middle, and filling much of the frame across.
    const QRectF page = corners.boundingRect();
    EXPECT_GT(std::abs(page.center().x() - frame.center().x()) +
                  std::abs(page.center().y() - frame.center().y()),
              0.01 * frame.width());
    EXPECT_GT(std::max(page.width() / frame.width(), page.height() / frame.height()), 0.6);

    // The desk: the frame's rim, hardly ever paper-white, and of many shades.
    int white = 0;
    int samples = 0;
    int lowest = 255;
    int highest = 0;
    for (int x = 0; x < doc.image.width(); x += 3) {
        const int g = qGray(doc.image.pixel(x, 2));
        white += g > 235;
        ++samples;
        lowest = std::min(lowest, g);
        highest = std::max(highest, g);
    }
    EXPECT_LT(white, samples / 20);
    EXPECT_GT(highest - lowest, 15);

    // The zone is printed as ever, without colour over it.
    const QRect zone = zoneBoxOf(doc);
    ASSERT_TRUE(doc.image.rect().contains(zone));
    EXPECT_GT(countIn(doc.image, zone).dark, 500);
    EXPECT_EQ(countIn(doc.image, zone).coloured, 0);

    // The finger is all that differs from the same photo without it: over the page and off it,
    // never over the zone.
    Degradation without = d;
    without.handHeld.finger = false;
    const GeneratedDocument bare = make(c.kind, 200, c.seed, without);
    EXPECT_EQ(bare.truth["pageCorners"], doc.truth["pageCorners"]);
    int overPage = 0;
    int offPage = 0;
    int overZone = 0;
    for (int y = 0; y < doc.image.height(); y += 2) {
        for (int x = 0; x < doc.image.width(); x += 2) {
            if (doc.image.pixel(x, y) == bare.image.pixel(x, y))
                continue;
            const bool onPage = corners.containsPoint(QPointF(x, y), Qt::OddEvenFill);
            overPage += onPage;
            offPage += !onPage;
            overZone += zone.contains(x, y);
        }
    }
    if (c.finger) {
        EXPECT_GT(overPage, 200);
        EXPECT_GT(offPage, 200);
    } else {
        EXPECT_EQ(overPage + offPage, 0);
    }
    EXPECT_EQ(overZone, 0);
}

INSTANTIATE_TEST_SUITE_P(Photos, HandHeld,
                         ::testing::Values(PhotoCase{"PASAPORT", QSize(1080, 1920), true, 3},
                                           PhotoCase{"PASAPORT", QSize(1920, 1080), false, 4},
                                           PhotoCase{"ALMAN KIMLIK2", QSize(1080, 1920), true, 5},
                                           PhotoCase{"HOLLANDA", QSize(1200, 1600), true, 6}));

// Marks over the zone: the pen and the tint lie over it in colour, and the print under them
// stays as dark as it was.
TEST(ZoneMarks, LieOverTheZoneInColourLeavingItsPrintDark) {
    const struct {
        ZoneMarks marks;
        int leastColoured; // share of the zone's box, per thousand
    } cases[] = {
        {{.penRing = true}, 5},
        {{.penLine = true}, 5},
        {{.tint = true}, 500},
    };
    const GeneratedDocument clean = make("PASAPORT", 150, 14);
    const QRect zone = zoneBoxOf(clean);
    for (const auto& c : cases) {
        Degradation d;
        d.zoneMarks = c.marks;
        const GeneratedDocument marked = make("PASAPORT", 150, 14, d);
        EXPECT_EQ(zoneBoxOf(marked), zone);
        int print = 0;
        int stillDark = 0;
        for (int y = zone.top(); y <= zone.bottom(); ++y) {
            for (int x = zone.left(); x <= zone.right(); ++x) {
                if (qGray(clean.image.pixel(x, y)) >= 80)
                    continue;
                ++print;
                stillDark += qGray(marked.image.pixel(x, y)) < 100;
            }
        }
        EXPECT_GT(print, 1000);
        EXPECT_GE(stillDark, print * 98 / 100);
        const BoxCount after = countIn(marked.image, zone);
        EXPECT_GT(after.coloured * 1000, c.leastColoured * zone.width() * zone.height());
        EXPECT_EQ(marked.truth["degradations"]["applied"].toArray(), QJsonArray({"zoneMarks"}));
        EXPECT_EQ(marked.mrzLines, clean.mrzLines);
    }
    // The ring goes round the zone: coloured ink above and below the lines, and at their ends.
    Degradation ring;
    ring.zoneMarks.penRing = true;
    const GeneratedDocument ringed = make("PASAPORT", 150, 14, ring);
    const int mm = 150 / 25.4;
    EXPECT_GT(countIn(ringed.image, QRect(zone.left(), zone.top() - 4 * mm, zone.width(), 3 * mm))
                  .coloured,
              0);
    EXPECT_GT(countIn(ringed.image, QRect(zone.left(), zone.bottom() + mm, zone.width(), 3 * mm))
                  .coloured,
              0);
}

TEST(Degradations, RejectWhatNoPhotoOrPageCanBe) {
    const auto rejects = [](const char* kind, const Degradation& d) {
        EXPECT_THROW(make(kind, 100, 15, d), std::invalid_argument) << kind;
    };
    Degradation tooFar;
    tooFar.tiltDegrees = 181;
    rejects("PASAPORT", tooFar);
    Degradation tinyPhoto;
    tinyPhoto.handHeld.frame = QSize(200, 300);
    rejects("PASAPORT", tinyPhoto);
    Degradation hugePhoto;
    hugePhoto.handHeld.frame = QSize(2160, 9000);
    rejects("PASAPORT", hugePhoto);
    Degradation fingerAlone;
    fingerAlone.handHeld.finger = true;
    rejects("PASAPORT", fingerAlone);
    // A page without a zone has nothing to mark.
    Degradation marks;
    marks.zoneMarks.tint = true;
    rejects("TC Nüfus Cüzdanı-Ön Yüz", marks);
}

TEST(Degradations, PhotosAndMarksAreTheSameForASeed) {
    Degradation d;
    d.seed = 21;
    d.tiltDegrees = -5;
    d.handHeld = {QSize(1080, 1920), true};
    d.zoneMarks = {.penRing = true, .tint = true};
    d.jpegQuality = 80;
    const GeneratedDocument a = make("BELCIKA KIMLIK", 150, 16, d);
    EXPECT_EQ(a.jpegBytes, make("BELCIKA KIMLIK", 150, 16, d).jpegBytes);
    EXPECT_EQ(a.truth, make("BELCIKA KIMLIK", 150, 16, d).truth);
    d.seed = 22;
    const GeneratedDocument b = make("BELCIKA KIMLIK", 150, 16, d);
    EXPECT_NE(a.truth["pageCorners"], b.truth["pageCorners"]);
    EXPECT_NE(a.image, b.image);
}

} // namespace
