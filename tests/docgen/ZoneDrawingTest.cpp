// The second way of drawing a zone: OCR-B at its natural advance, patterns under the zone, and a
// phone photo's perspective and uneven light.
#include "DocGenTestSupport.h"

#include <QJsonArray>
#include <QPolygonF>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace vardelto::docgen;
using namespace vardelto::docgen::testing;

namespace {

constexpr int kInk = 128; // darkness above which a pixel counts as the zone's ink

const ZoneDrawing kPitch{};
const ZoneDrawing kNatural{ZoneAdvance::Natural, false};
const ZoneDrawing kNaturalOnPattern{ZoneAdvance::Natural, true};
const ZoneDrawing kPitchOnPattern{ZoneAdvance::Pitch, true};

QRect boxOf(const GeneratedDocument& doc, int line) {
    const QJsonArray box = doc.truth["mrzBoxes"].toArray()[line].toArray();
    return QRect(box[0].toInt(), box[1].toInt(), box[2].toInt(), box[3].toInt());
}

// The rows of a zone line with room for digits, which stand a little taller than capitals.
QRect lineBand(const GeneratedDocument& doc, int line) {
    const int room = std::max(3, doc.truth["dpi"].toInt() / 75);
    return boxOf(doc, line).adjusted(-room, -room, room, room);
}

// Ink blobs along a zone line: runs of columns holding ink, each with its ink-weighted centre.
struct Blob {
    int left = 0;
    int right = 0;
    double centre = 0;
    int ink = 0;     // ink pixels
    double mass = 0; // darkness summed over the blob and its antialiased rim: moving a glyph by
                     // a fraction of a pixel hardly changes it
};

double massOf(const QImage& image, const QRect& band, const Blob& blob) {
    double mass = 0;
    for (int x = std::max(0, blob.left - 1); x <= std::min(image.width() - 1, blob.right + 1); ++x)
        for (int y = band.top(); y <= band.bottom(); ++y)
            mass += std::max(0, darkness(image, x, y) - 40);
    return mass;
}

std::vector<Blob> blobsOf(const GeneratedDocument& doc, int line) {
    const QRect band = lineBand(doc, line);
    std::vector<Blob> blobs;
    bool inBlob = false;
    double weighted = 0;
    double weight = 0;
    for (int x = std::max(0, band.left() - 10); x < std::min(doc.image.width(), band.right() + 10);
         ++x) {
        int columnInk = 0;
        double columnWeight = 0;
        for (int y = band.top(); y <= band.bottom(); ++y) {
            const int dark = darkness(doc.image, x, y);
            if (dark > kInk) {
                ++columnInk;
                columnWeight += dark - kInk;
            }
        }
        if (columnInk > 0) {
            if (!inBlob)
                blobs.push_back(Blob{x, x, 0, 0});
            inBlob = true;
            blobs.back().right = x;
            blobs.back().ink += columnInk;
            weighted += columnWeight * x;
            weight += columnWeight;
        } else if (inBlob) {
            blobs.back().centre = weighted / weight;
            weighted = weight = 0;
            inBlob = false;
        }
    }
    if (inBlob)
        blobs.back().centre = weighted / weight;
    for (Blob& blob : blobs)
        blob.mass = massOf(doc.image, band, blob);
    return blobs;
}

// The pitch in pixels measured over the longest run of fillers in a line: the same glyph again
// and again, so their ink centres lie exactly one advance apart. NaN when no run has four. The
// blobs are the line's characters, one each.
double fillerPitch(const QString& line, const std::vector<Blob>& blobs) {
    qsizetype bestStart = 0;
    qsizetype bestLength = 0;
    for (qsizetype i = 0; i < line.size();) {
        qsizetype end = i;
        while (end < line.size() && line[end] == u'<')
            ++end;
        if (end - i > bestLength) {
            bestStart = i;
            bestLength = end - i;
        }
        i = end + 1;
    }
    if (bestLength < 4 || blobs.size() != size_t(line.size()))
        return std::nan("");
    std::vector<double> steps;
    for (qsizetype i = bestStart + 1; i < bestStart + bestLength; ++i)
        steps.push_back(blobs[i].centre - blobs[i - 1].centre);
    std::sort(steps.begin(), steps.end());
    return steps[steps.size() / 2];
}

struct Statistics {
    double mean = 0;
    double deviation = 0;
    int lightest = 0;
    int darkest = 255;
    int count = 0;
};

template <typename Pixels> Statistics greyStatistics(const QImage& image, Pixels&& pixels) {
    Statistics s;
    double sum = 0;
    double squares = 0;
    pixels([&](int x, int y) {
        const int grey = qGray(image.pixel(x, y));
        sum += grey;
        squares += double(grey) * grey;
        s.lightest = std::max(s.lightest, grey);
        s.darkest = std::min(s.darkest, grey);
        ++s.count;
    });
    if (s.count > 0) {
        s.mean = sum / s.count;
        s.deviation = std::sqrt(std::max(0.0, squares / s.count - s.mean * s.mean));
    }
    return s;
}

// The rows between the zone's lines and below its last one, where no character reaches.
Statistics betweenLines(const GeneratedDocument& doc) {
    return greyStatistics(doc.image, [&](auto&& visit) {
        const int lines = int(doc.mrzLines.size());
        for (int i = 0; i < lines; ++i) {
            const QRect band = lineBand(doc, i);
            const int bottom =
                i + 1 < lines ? lineBand(doc, i + 1).top() - 1
                              : std::min(doc.image.height() - 1, band.bottom() + band.height());
            for (int y = band.bottom() + 1; y <= bottom; ++y)
                for (int x = band.left(); x <= band.right(); ++x)
                    visit(x, y);
        }
    });
}

// Inside the lines: the columns between two characters.
Statistics betweenCharacters(const GeneratedDocument& doc) {
    return greyStatistics(doc.image, [&](auto&& visit) {
        for (int i = 0; i < doc.mrzLines.size(); ++i) {
            const QRect band = lineBand(doc, i);
            const std::vector<Blob> blobs = blobsOf(doc, i);
            for (size_t b = 1; b < blobs.size(); ++b) {
                // a column clear of the antialiased edges on both sides
                for (int x = blobs[b - 1].right + 2; x <= blobs[b].left - 2; ++x)
                    for (int y = band.top(); y <= band.bottom(); ++y)
                        visit(x, y);
            }
        }
    });
}

QTransform pageToImageOf(const GeneratedDocument& doc, const GeneratedDocument& flat) {
    QPolygonF corners;
    for (const QJsonValue& corner : doc.truth["pageCorners"].toArray())
        corners << QPointF(corner[0].toDouble(), corner[1].toDouble());
    const double w = flat.image.width();
    const double h = flat.image.height();
    const QPolygonF page({QPointF(0, 0), QPointF(w, 0), QPointF(w, h), QPointF(0, h)});
    QTransform transform;
    EXPECT_TRUE(QTransform::quadToQuad(page, corners, transform));
    return transform;
}

} // namespace

struct DrawingCase {
    const char* kind;
    int dpi;
    ZoneDrawing drawing;
    quint32 seed;
};

void PrintTo(const DrawingCase& c, std::ostream* out) {
    *out << c.kind << " at " << c.dpi << " dpi, "
         << zoneAdvanceName(c.drawing.advance).toStdString()
         << (c.drawing.backgroundPattern ? " on a pattern" : "") << ", seed " << c.seed;
}

class ZoneDrawingWay : public ::testing::TestWithParam<DrawingCase> {};

// Every character of the truth's lines stands in a cell of its own, and the pitch measured from
// the ink is the one the truth states: 10 per inch for the first way, the font's own advance,
// clearly narrower, for the second. A pattern under the zone never passes for ink.
TEST_P(ZoneDrawingWay, DrawsEveryCharacterAtTheStatedPitch) {
    const DrawingCase& c = GetParam();
    const GeneratedDocument doc = make(c.kind, c.dpi, c.seed, {}, c.drawing);
    const QJsonObject drawing = doc.truth["zoneDrawing"].toObject();
    EXPECT_EQ(drawing["advance"].toString(), zoneAdvanceName(c.drawing.advance));
    EXPECT_EQ(drawing["backgroundPattern"].toBool(), c.drawing.backgroundPattern);
    const double pitchMm = drawing["pitchMm"].toDouble();
    if (c.drawing.advance == ZoneAdvance::Pitch)
        EXPECT_DOUBLE_EQ(pitchMm, 2.54);
    else
        EXPECT_NEAR(pitchMm, 2.2, 0.05) << "OCR-B advances by its capitals' height";

    const double pitch = pitchMm * c.dpi / 25.4;
    int measured = 0;
    for (int line = 0; line < doc.mrzLines.size(); ++line) {
        const std::vector<Blob> blobs = blobsOf(doc, line);
        ASSERT_EQ(blobs.size(), size_t(doc.mrzLines[line].size()))
            << "line " << line << ": " << doc.mrzLines[line].toStdString();
        // The line is centred on the page and as long as its characters' cells.
        const QRect box = boxOf(doc, line);
        EXPECT_NEAR(box.width(), doc.mrzLines[line].size() * pitch, 2.0) << line;
        EXPECT_NEAR(box.center().x(), doc.image.width() / 2.0, 2.0) << line;
        EXPECT_GE(blobs.front().left, box.left() - 1) << line;
        EXPECT_LE(blobs.back().right, box.right() + 1) << line;
        const double fillers = fillerPitch(doc.mrzLines[line], blobs);
        if (std::isnan(fillers))
            continue;
        ++measured;
        EXPECT_NEAR(fillers, pitch, 0.35) << "line " << line;
        const double fillersMm = fillers * 25.4 / c.dpi;
        if (c.drawing.advance == ZoneAdvance::Natural) {
            EXPECT_GT(2.54 - fillersMm, 0.15) << "not stretched to 10 per inch, line " << line;
        }
    }
    EXPECT_GT(measured, 0) << "no line has four fillers in a row";
}

INSTANTIATE_TEST_SUITE_P(Cases, ZoneDrawingWay,
                         ::testing::Values(DrawingCase{"PASAPORT", 300, kPitch, 3},
                                           DrawingCase{"PASAPORT", 300, kNatural, 3},
                                           DrawingCase{"PASAPORT", 150, kNatural, 8},
                                           DrawingCase{"PASAPORT", 300, kNaturalOnPattern, 12},
                                           DrawingCase{"ALMAN KIMLIK", 300, kNaturalOnPattern, 5},
                                           DrawingCase{"FRANSIZ KIMLIK", 200, kNatural, 6},
                                           DrawingCase{"HOLLANDA", 300, kNatural, 9},
                                           DrawingCase{"BELCIKA KIMLIK", 300, kPitchOnPattern, 4},
                                           DrawingCase{"ISVICRE KIMLIK", 200, kNaturalOnPattern,
                                                       2}));

// The same zone text either way: the truth's lines and record are the same, and cell by cell the
// natural drawing holds the same glyph as the 10-per-inch one (the same ink, only moved).
TEST(ZoneDrawing, NaturalAdvanceDrawsTheSameTextAsThePitch) {
    for (const char* kind : {"PASAPORT", "ALMAN KIMLIK2", "FRANSIZ KIMLIK"}) {
        const GeneratedDocument pitch = make(kind, 300, 14);
        const GeneratedDocument natural = make(kind, 300, 14, {}, kNatural);
        EXPECT_EQ(natural.mrzLines, pitch.mrzLines) << kind;
        EXPECT_EQ(natural.truth["mrz"], pitch.truth["mrz"]) << kind;
        EXPECT_EQ(natural.truth["record"], pitch.truth["record"]) << kind;
        EXPECT_EQ(natural.truth["person"], pitch.truth["person"]) << kind;
        for (int line = 0; line < pitch.mrzLines.size(); ++line) {
            const std::vector<Blob> a = blobsOf(pitch, line);
            const std::vector<Blob> b = blobsOf(natural, line);
            ASSERT_EQ(a.size(), b.size()) << kind << " line " << line;
            for (size_t i = 0; i < a.size(); ++i) {
                EXPECT_NEAR(b[i].mass, a[i].mass, 0.04 * a[i].mass)
                    << kind << " line " << line << " character " << i << " '"
                    << QString(pitch.mrzLines[line][i]).toStdString() << "'";
            }
        }
    }
    // and the comparison does tell glyphs apart: another holder's zone differs somewhere
    const GeneratedDocument other = make("PASAPORT", 300, 15, {}, kNatural);
    const std::vector<Blob> mine = blobsOf(make("PASAPORT", 300, 14), 1);
    const std::vector<Blob> theirs = blobsOf(other, 1);
    ASSERT_EQ(mine.size(), theirs.size());
    int differing = 0;
    for (size_t i = 0; i < mine.size(); ++i)
        differing += std::abs(mine[i].mass - theirs[i].mass) > 0.04 * mine[i].mass;
    EXPECT_GT(differing, 5);
}

// Under the zone: a pattern whose grey varies between the lines and between the characters, and
// stays lighter than ink; without it the band is one plain tint.
TEST(ZoneDrawing, ThePatternLiesUnderTheZone) {
    for (const char* kind : {"PASAPORT", "ALMAN KIMLIK", "BELCIKA KIMLIK", "HOLLANDA"}) {
        const GeneratedDocument plain = make(kind, 300, 21, {}, kNatural);
        const GeneratedDocument patterned = make(kind, 300, 21, {}, kNaturalOnPattern);
        const Statistics plainLines = betweenLines(plain);
        const Statistics plainCells = betweenCharacters(plain);
        ASSERT_GT(plainLines.count, 1000) << kind;
        ASSERT_GT(plainCells.count, 1000) << kind;
        EXPECT_LT(plainLines.deviation, 0.5) << kind;
        EXPECT_LT(plainCells.deviation, 0.5) << kind;

        const Statistics lines = betweenLines(patterned);
        const Statistics cells = betweenCharacters(patterned);
        EXPECT_GT(lines.deviation, 4.0) << kind;
        EXPECT_GT(cells.deviation, 4.0) << kind;
        EXPECT_GT(lines.lightest - lines.darkest, 25) << kind;
        EXPECT_GE(lines.darkest, 255 - kInk + 10) << kind << ": the pattern must not pass for ink";
        EXPECT_GE(cells.darkest, 255 - kInk + 10) << kind;
        // the visual zone above keeps its own look: the title is drawn the same way
        EXPECT_EQ(patterned.image.copy(0, 0, patterned.image.width(), 40),
                  plain.image.copy(0, 0, plain.image.width(), 40))
            << kind;
    }
}

struct WarpCase {
    const char* kind;
    double perspective;
    quint32 seed;
};

void PrintTo(const WarpCase& c, std::ostream* out) {
    *out << c.kind << ", perspective " << c.perspective << ", seed " << c.seed;
}

class PerspectiveWarp : public ::testing::TestWithParam<WarpCase> {};

// The warped page stays whole inside the image, its corners where the truth says, and its zone
// inside the truth's boxes.
TEST_P(PerspectiveWarp, KeepsThePageInFrame) {
    const WarpCase& c = GetParam();
    Degradation d;
    d.perspective = c.perspective;
    d.seed = c.seed;
    const GeneratedDocument flat = make(c.kind, 150, 30, {}, kNatural);
    const GeneratedDocument doc = make(c.kind, 150, 30, d, kNatural);
    const QImage& image = doc.image;
    EXPECT_EQ(doc.truth["imageWidth"].toInt(), image.width());
    EXPECT_EQ(doc.truth["degradations"]["applied"].toArray(), QJsonArray({"perspective"}));

    QPolygonF corners;
    for (const QJsonValue& corner : doc.truth["pageCorners"].toArray())
        corners << QPointF(corner[0].toDouble(), corner[1].toDouble());
    ASSERT_EQ(corners.size(), 4);
    for (const QPointF& corner : corners) {
        EXPECT_GE(corner.x(), 1.0);
        EXPECT_GE(corner.y(), 1.0);
        EXPECT_LE(corner.x(), image.width() - 1.0);
        EXPECT_LE(corner.y(), image.height() - 1.0);
    }
    // The image's rim is the white around the page: nothing of the page is cut off.
    for (int x = 0; x < image.width(); ++x) {
        ASSERT_EQ(image.pixel(x, 0), qRgb(255, 255, 255)) << x;
        ASSERT_EQ(image.pixel(x, image.height() - 1), qRgb(255, 255, 255)) << x;
    }
    for (int y = 0; y < image.height(); ++y) {
        ASSERT_EQ(image.pixel(0, y), qRgb(255, 255, 255)) << y;
        ASSERT_EQ(image.pixel(image.width() - 1, y), qRgb(255, 255, 255)) << y;
    }
    // A perspective, not a mere scaling: opposite edges differ in length.
    const auto length = [&](int a, int b) { return QLineF(corners[a], corners[b]).length(); };
    const double unevenness = std::max(std::abs(length(0, 1) - length(3, 2)) / flat.image.width(),
                                       std::abs(length(0, 3) - length(1, 2)) / flat.image.height());
    EXPECT_GT(unevenness, 0.2 * c.perspective);
    EXPECT_LT(unevenness, 4.0 * c.perspective);

    // The corners tell where every page point went: sampled page pixels are found there.
    const QTransform toImage = pageToImageOf(doc, flat);
    int compared = 0;
    int near = 0;
    for (int y = 4; y < flat.image.height() - 4; y += 9) {
        for (int x = 4; x < flat.image.width() - 4; x += 9) {
            const QPointF at = toImage.map(QPointF(x + 0.5, y + 0.5));
            const int want = qGray(flat.image.pixel(x, y));
            const int got = qGray(image.pixel(int(at.x()), int(at.y())));
            ++compared;
            near += std::abs(want - got) <= 24;
        }
    }
    EXPECT_GT(near, 0.9 * compared);
    // and the zone's ink lies in the truth's boxes
    for (int line = 0; line < doc.mrzLines.size(); ++line) {
        const QRect box = boxOf(doc, line);
        EXPECT_TRUE(image.rect().contains(box)) << line;
        int ink = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                ink += darkness(image, x, y) > kInk;
        EXPECT_GT(ink, 4 * doc.mrzLines[line].size()) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PerspectiveWarp,
                         ::testing::Values(WarpCase{"PASAPORT", 0.02, 1},
                                           WarpCase{"PASAPORT", 0.08, 2},
                                           WarpCase{"ALMAN KIMLIK2", 0.05, 3},
                                           WarpCase{"FRANSIZ KIMLIK", 0.08, 4},
                                           WarpCase{"HOLLANDA", 0.04, 5}));

// Uneven light darkens the page smoothly, down to exactly 1 − strength of its light.
TEST(UnevenLight, DimsThePageSmoothlyDownToTheStatedShare) {
    for (const double strength : {0.2, 0.45, 0.6}) {
        Degradation d;
        d.unevenLight = strength;
        d.seed = 17;
        const GeneratedDocument lit = make("ALMAN KIMLIK", 100, 8, {}, kNatural);
        const GeneratedDocument dim = make("ALMAN KIMLIK", 100, 8, d, kNatural);
        ASSERT_EQ(dim.image.size(), lit.image.size());
        double lowest = 1;
        double highest = 0;
        for (int y = 0; y < lit.image.height(); y += 3) {
            for (int x = 0; x < lit.image.width(); x += 3) {
                const QRgb before = lit.image.pixel(x, y);
                if (qRed(before) < 200)
                    continue; // away from rounding
                const double share = double(qRed(dim.image.pixel(x, y))) / qRed(before);
                lowest = std::min(lowest, share);
                highest = std::max(highest, share);
            }
        }
        EXPECT_NEAR(lowest, 1 - strength, 0.03) << strength;
        EXPECT_GT(highest, 0.98) << strength << ": somewhere the light is full";
        EXPECT_LE(highest, 1.0) << strength;
        EXPECT_EQ(dim.truth["degradations"]["applied"].toArray(), QJsonArray({"unevenLight"}));
    }
}

// A phone photo of a patterned natural zone, on top of the scanner's faults: the same seed gives
// the same bytes, another seed another warp and light, another holder another pattern.
TEST(ZoneDrawing, IsDeterministicFromTheSeed) {
    Degradation d;
    d.jpegQuality = 70;
    d.noiseSigma = 4;
    d.blurRadius = 0.6;
    d.skewDegrees = 1.0;
    d.perspective = 0.04;
    d.unevenLight = 0.3;
    d.seed = 31;
    const GeneratedDocument a = make("PASAPORT", 150, 40, d, kNaturalOnPattern);
    const GeneratedDocument b = make("PASAPORT", 150, 40, d, kNaturalOnPattern);
    EXPECT_EQ(a.image, b.image);
    EXPECT_EQ(a.jpegBytes, b.jpegBytes);
    EXPECT_EQ(a.truth, b.truth);
    EXPECT_EQ(a.truth["degradations"]["applied"].toArray(),
              QJsonArray({"perspective", "unevenLight", "skew", "blur", "noise", "jpeg"}));

    Degradation other = d;
    other.seed = 32;
    const GeneratedDocument c = make("PASAPORT", 150, 40, other, kNaturalOnPattern);
    EXPECT_NE(c.truth["pageCorners"], a.truth["pageCorners"]);
    EXPECT_EQ(c.truth["mrz"], a.truth["mrz"]);

    // The pattern follows the holder: the zone band of another holder's page differs even
    // between the lines, where no character reaches.
    const GeneratedDocument mine = make("PASAPORT", 150, 40, {}, kNaturalOnPattern);
    const GeneratedDocument theirs = make("PASAPORT", 150, 41, {}, kNaturalOnPattern);
    EXPECT_NE(betweenLines(mine).mean, betweenLines(theirs).mean);
    EXPECT_EQ(make("PASAPORT", 150, 40, {}, kNaturalOnPattern).image, mine.image);
}

TEST(ZoneDrawing, RejectsAPhotoBeyondItsRange) {
    const Person holder = samplePerson(3);
    const struct {
        double perspective;
        double light;
    } bad[] = {{-0.01, 0}, {0.09, 0}, {0, -0.1}, {0, 0.7}};
    for (const auto& b : bad) {
        Degradation d;
        d.perspective = b.perspective;
        d.unevenLight = b.light;
        EXPECT_THROW(generate(DocumentSpec{"PASAPORT", 100, holder}, d), std::invalid_argument)
            << b.perspective << " " << b.light;
    }
    EXPECT_EQ(zoneAdvanceFromName(u"natural"), ZoneAdvance::Natural);
    EXPECT_EQ(zoneAdvanceFromName(u"pitch"), ZoneAdvance::Pitch);
    EXPECT_FALSE(zoneAdvanceFromName(u"stretched").has_value());
}
