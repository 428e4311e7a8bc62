/*
 * Generates sample identity documents and checks that the page image, the JSON truth and the saved
 * files agree with one another and with the sizes in kShapes. Many tests go through make(), which
 * turns a seed into a holder and calls generate(); the others build a DocumentSpec, or a
 * DocumentKind for renderPage(), themselves. Because a seed fixes the page, a test can change one
 * setting and compare the result with an otherwise equal page. Pixel checks read the image, while
 * the places to look come from the truth's zone boxes or from millimetres converted at the page's
 * dpi. The tests keep no state between them, so their order does not matter.
 */
#include "DocGenTestSupport.h"
#include "docgen/DocumentKinds.h"
#include "docgen/DocumentRenderer.h"
#include "docgen/GroundTruth.h"

#include <QFile>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

using namespace vardelto::docgen;
using namespace vardelto::docgen::testing;

// The parameter is a kind name, which must have an entry in kShapes because shapeOf() throws
// otherwise, and the dpi to draw it at.
class PageSize : public ::testing::TestWithParam<std::tuple<QString, int>> {};

TEST_P(PageSize, FollowsTheDpiWithTheSameLayout) {
    const auto [kind, dpi] = GetParam();
    const KindShape& shape = shapeOf(kind);
    const GeneratedDocument doc = make(kind, dpi, 11);
    // Millimetres become pixels by rounding to the nearest. A PASAPORT at 100 dpi is 125 * 100 /
    // 25.4 = 492.1, so 492 pixels wide, and 88 mm gives 346.5, so 346 high.
    EXPECT_EQ(doc.image.width(), std::lround(shape.widthMm * dpi / 25.4));
    EXPECT_EQ(doc.image.height(), std::lround(shape.heightMm * dpi / 25.4));
    // The image carries its resolution in dots per metre, a whole number: 100 dpi is stored as
    // 3937.
    EXPECT_EQ(doc.image.dotsPerMeterX(), std::lround(dpi / 0.0254));
    EXPECT_EQ(doc.truth["dpi"].toInt(), dpi);
    // The truth gives the nominal size, not one computed back from rounded pixels, so it must
    // match at each dpi without a tolerance.
    EXPECT_DOUBLE_EQ(doc.truth["width_mm"].toDouble(), shape.widthMm);
    EXPECT_DOUBLE_EQ(doc.truth["height_mm"].toDouble(), shape.heightMm);
    // The zone sits at the same millimetres at every dpi: centred, 2.54 mm a character.
    const QJsonArray boxes = doc.truth["mrzBoxes"].toArray();
    // The checks below index the first and the last box, so a wrong number of lines has to end the
    // test here.
    ASSERT_EQ(boxes.size(), shape.lines);
    const double mmPerPixel = 25.4 / dpi;
    const QJsonArray first = boxes[0].toArray();
    // A box holds x, y, width and height in pixels. For 44 characters the width is 111.76 mm; the
    // tolerance of two pixels is 0.51 mm at 100 dpi and shrinks as the dpi grows.
    EXPECT_NEAR(first[2].toInt() * mmPerPixel, shape.length * 2.54, 2 * mmPerPixel);
    // Half of what the zone leaves free is the left margin: (125 - 111.76) / 2 = 6.62 mm on a
    // PASAPORT.
    EXPECT_NEAR(first[0].toInt() * mmPerPixel, (shape.widthMm - shape.length * 2.54) / 2,
                1.5 * mmPerPixel);
    const QJsonArray last = boxes[shape.lines - 1].toArray();
    // The lower edge of the last line must lie in the bottom 8 mm of the page, which means below
    // 80 mm on a page 88 mm high.
    EXPECT_GT((last[1].toInt() + last[3].toInt()) * mmPerPixel, shape.heightMm - 8.0);
}

// Each of the eight kinds in kShapes occurs at least once. PASAPORT runs through the whole range
// from 100 to 600 dpi, and the other kinds take samples of it.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PageSize,
    ::testing::Values(
        std::tuple{QString("PASAPORT"), 100}, std::tuple{QString("PASAPORT"), 150},
        std::tuple{QString("PASAPORT"), 200}, std::tuple{QString("PASAPORT"), 300},
        std::tuple{QString("PASAPORT"), 600}, std::tuple{QString("ALMAN KIMLIK2"), 100},
        std::tuple{QString("ALMAN KIMLIK2"), 600}, std::tuple{QString("ALMAN KIMLIK"), 200},
        std::tuple{QString("BELCIKA KIMLIK"), 150}, std::tuple{QString("FRANSIZ KIMLIK"), 300},
        std::tuple{QString("BELCIKA2 KIMLIK"), 100}, std::tuple{QString("HOLLANDA"), 200},
        std::tuple{QString("ISVICRE KIMLIK"), 300}));

// Consecutive fillers are the same glyph, so their ink centres lie exactly one pitch apart.
// OCR-B capitals stand about 2.2 mm tall, its digits a little taller.
TEST(ZoneRendering, CharactersSitAtTenPerInchInOcrB) {
    // The pitch is a whole number of pixels at both resolutions, 15 and 30, while the zone's left
    // edge is not: it falls at 39.09 and 78.19.
    for (const int dpi : {150, 300}) {
        const GeneratedDocument doc = make("PASAPORT", dpi, 3);
        const double pitch = dpi / 10.0;
        const double left = (125.0 - 44 * 2.54) / 2 / 25.4 * dpi;
        int fillerPairs = 0;
        for (int lineIndex = 0; lineIndex < 2; ++lineIndex) {
            const QJsonArray box = doc.truth["mrzBoxes"].toArray()[lineIndex].toArray();
            // Four spare rows above and below let glyphs that reach past the box still be measured
            // in full.
            const int top = box[1].toInt() - 4;
            const int bottom = box[1].toInt() + box[3].toInt() + 4;
            const QString line = doc.mrzLines[lineIndex];
            std::vector<double> centres;
            // Each range starts inside out, so the first inked row sets both ends.
            int heights[2][2] = {{bottom, top}, {bottom, top}}; // letters, digits: ink top, bottom
            for (int i = 0; i < line.size(); ++i) {
                double sum = 0;
                double weight = 0;
                int* extent = line[i].isDigit() ? heights[1] : heights[0];
                // The end column is excluded, so neighbouring cells share none. At 150 dpi cell 0
                // covers columns 39 to 53 and cell 1 starts at 54.
                for (int x = int(left + i * pitch); x < int(left + (i + 1) * pitch); ++x) {
                    for (int y = top; y <= bottom; ++y) {
                        // Darkness up to 60 counts as background, so a light tint cannot pull the
                        // centre of the ink towards the middle of the cell.
                        const int ink = std::max(0, darkness(doc.image, x, y) - 60);
                        sum += ink * x;
                        weight += ink;
                        // Only strong ink, darker than 160, sets the height, which leaves out the
                        // soft edges of a glyph. The filler is skipped because it is neither a
                        // letter nor a digit and would distort the letters' range.
                        if (ink > 100 && line[i] != u'<') {
                            extent[0] = std::min(extent[0], y);
                            extent[1] = std::max(extent[1], y);
                        }
                    }
                }
                // The division below needs some ink, and an empty cell would also mean that a
                // character is missing or misplaced.
                ASSERT_GT(weight, 0) << "no ink in cell " << i << " at " << dpi << " dpi";
                centres.push_back(sum / weight);
            }
            for (int i = 0; i + 1 < line.size(); ++i) {
                if (line[i] == u'<' && line[i + 1] == u'<') {
                    // Weighting columns by their ink places the centre to a fraction of a pixel,
                    // which is what makes a tolerance of 0.35 workable.
                    EXPECT_NEAR(centres[i + 1] - centres[i], pitch, 0.35) << i << " at " << dpi;
                    ++fillerPairs;
                }
            }
            const auto heightMm = [&](const int* extent) {
                // Both end rows belong to the glyph, hence the one added. At 300 dpi, 26 rows are
                // 2.2 mm.
                return (extent[1] - extent[0] + 1) * 25.4 / dpi;
            };
            if (lineIndex == 0) { // letters only
                EXPECT_NEAR(heightMm(heights[0]), 2.2, 0.2) << dpi;
            } else { // mostly digits
                EXPECT_NEAR(heightMm(heights[1]), 2.4, 0.2) << dpi;
            }
        }
        // Without enough neighbouring fillers the pitch check above would pass without having
        // compared anything.
        EXPECT_GT(fillerPairs, 10);
    }
}

// The parameter is the clockwise turn in degrees.
class Rotation : public ::testing::TestWithParam<int> {};

TEST_P(Rotation, TurnsThePageClockwiseByExactQuarters) {
    const int degrees = GetParam();
    // Both pages come from the same seed, so the turn is the only difference between them.
    const GeneratedDocument upright = make("PASAPORT", 100, 5);
    Degradation turn;
    turn.rotationClockwise = degrees;
    const GeneratedDocument turned = make("PASAPORT", 100, 5, turn);
    const int w = upright.image.width();
    const int h = upright.image.height();
    EXPECT_EQ(turned.image.size(), degrees == 180 ? QSize(w, h) : QSize(h, w));
    EXPECT_EQ(turned.truth["rotation"].toInt(), degrees);

    // Where an upright pixel (x, y) must land after a clockwise quarter turn.
    const auto target = [&](int x, int y) {
        // On the upright page of 492 by 346 pixels the corner (0, 0) goes to (345, 0) at 90
        // degrees, to (491, 345) at 180 and to (0, 491) at 270, which is the default branch.
        switch (degrees) {
        case 90:
            return QPoint(h - 1 - y, x);
        case 180:
            return QPoint(w - 1 - x, h - 1 - y);
        default:
            return QPoint(y, w - 1 - x);
        }
    };
    for (int y = 0; y < h; y += 7) {
        // Colours must match exactly: a quarter turn only moves pixels, so any resampling would
        // show up here. The grid of 5 by 7 keeps the loop short.
        for (int x = 0; x < w; x += 5)
            ASSERT_EQ(turned.image.pixel(target(x, y)), upright.image.pixel(x, y)) << x << "," << y;
    }

    // A marker near the top-left corner: the photo's grey. After 90° it lies near the top-right,
    // after 180° near the bottom-right, after 270° near the bottom-left.
    const QPoint marker(std::lround(7.0 / 25.4 * 100), std::lround(16.0 / 25.4 * 100));
    // The marker is at pixel (28, 63). Its grey is confirmed on the upright page first, since
    // otherwise finding it on the turned page would prove nothing.
    ASSERT_EQ(qGray(upright.image.pixel(marker)), 0xCC);
    const QPoint moved = target(marker.x(), marker.y());
    EXPECT_EQ(qGray(turned.image.pixel(moved)), 0xCC);
    const bool right = moved.x() > turned.image.width() / 2;
    const bool low = moved.y() > turned.image.height() / 2;
    // At 90 degrees the marker moves to (282, 28) on a page 346 wide and 492 high, so it is right
    // of the middle but not low.
    EXPECT_EQ(right, degrees == 90 || degrees == 180);
    EXPECT_EQ(low, degrees == 180 || degrees == 270);

    // The truth's zone boxes follow the turn: the zone's ink is inside them.
    const QJsonArray box = turned.truth["mrzBoxes"].toArray()[1].toArray();
    // The second zone line is used. After 90 or 270 degrees its box stands upright, and the count
    // works the same way because it reads only the box's own position and size.
    int darkPixels = 0;
    for (int y = box[1].toInt(); y < box[1].toInt() + box[3].toInt(); ++y) {
        for (int x = box[0].toInt(); x < box[0].toInt() + box[2].toInt(); ++x)
            darkPixels += darkness(turned.image, x, y) > 128;
    }
    EXPECT_GT(darkPixels, 200);
}

// These are the turns that change the page. Generate.RejectsWhatItCannotProduce covers 45 and 360,
// which are refused.
INSTANTIATE_TEST_SUITE_P(Quarters, Rotation, ::testing::Values(90, 180, 270));

// Two seeds are at work: the argument of make() chooses the holder, and Degradation::seed drives
// the random part of the damage. Each is changed alone to show that it matters.
TEST(Degradations, AreDeterministicForASeed) {
    Degradation d;
    d.jpegQuality = 70;
    d.noiseSigma = 6;
    d.blurRadius = 0.8;
    d.skewDegrees = -1.5;
    d.rotationClockwise = 270;
    d.seed = 9;
    const GeneratedDocument a = make("HOLLANDA", 150, 21, d);
    const GeneratedDocument b = make("HOLLANDA", 150, 21, d);
    EXPECT_EQ(a.image, b.image);
    EXPECT_EQ(a.jpegBytes, b.jpegBytes);
    EXPECT_EQ(a.truth, b.truth);
    // The holder stays that of seed 21, so a different image can only come from the degradation's
    // seed.
    d.seed = 10;
    EXPECT_NE(make("HOLLANDA", 150, 21, d).image, a.image);
    // Without degradations the holder's seed alone decides the page.
    EXPECT_EQ(make("ISVICRE KIMLIK", 200, 4).image, make("ISVICRE KIMLIK", 200, 4).image);
    EXPECT_NE(make("ISVICRE KIMLIK", 200, 4).image, make("ISVICRE KIMLIK", 200, 5).image);
}

TEST(Degradations, ChangeThePageAsStated) {
    const QImage page = make("ALMAN KIMLIK", 150, 8).image;
    // noise: the spread of the difference is the sigma
    const QImage noisy = withGaussianNoise(page, 10, 1);
    double sum = 0;
    double squares = 0;
    int count = 0;
    for (int y = 0; y < page.height(); y += 2) {
        for (int x = 0; x < page.width(); x += 2) {
            const int g = qGray(page.pixel(x, y));
            // The limits stay 40 levels, four sigmas, away from 0 and 255. Nearer to the ends
            // noisy values would be cut off and the measured spread would come out too small.
            if (g < 40 || g > 215)
                continue; // away from clipping
            const double diff = qGray(noisy.pixel(x, y)) - g;
            sum += diff;
            squares += diff * diff;
            ++count;
        }
    }
    // Guards the division below and makes sure the sample is large enough for the spread to be
    // meaningful.
    ASSERT_GT(count, 1000);
    // The standard deviation is the root of the mean square less the squared mean, so an even
    // shift in brightness would not count as noise. With a mean of 0 and a mean square of 100 it
    // is 10.
    EXPECT_NEAR(std::sqrt(squares / count - (sum / count) * (sum / count)), 10.0, 1.5);

    // blur: edges get softer
    const auto edgeEnergy = [](const QImage& image) {
        // Adds up the grey steps between horizontal neighbours. A single edge from 255 to 0 totals
        // 255 however soft it is, so the drop comes from thin strokes: 255, 0, 255 totals 510, but
        // 255, 128, 255 only 254.
        double energy = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 1; x < image.width(); ++x)
                energy += std::abs(qGray(image.pixel(x, y)) - qGray(image.pixel(x - 1, y)));
        return energy;
    };
    EXPECT_LT(edgeEnergy(gaussianBlurred(page, 1.5)), 0.7 * edgeEnergy(page));

    // skew: the canvas grows to hold the turned page, its corners white
    QTransform map;
    const QImage tilted = skewed(page, 3.0, &map);
    // The box around a turned rectangle has width w cos r + h sin r. For this page of 620 by 437
    // pixels that is about 642, and the height grows to about 469.
    const double r = 3.0 * M_PI / 180;
    EXPECT_NEAR(tilted.width(), page.width() * std::cos(r) + page.height() * std::sin(r), 1.5);
    EXPECT_NEAR(tilted.height(), page.width() * std::sin(r) + page.height() * std::cos(r), 1.5);
    // The turned page touches the canvas edges only at its own corners, so the canvas corners lie
    // outside it and show the fill.
    EXPECT_EQ(tilted.pixel(1, 1), qRgb(255, 255, 255));
    EXPECT_EQ(tilted.pixel(tilted.width() - 2, tilted.height() - 2), qRgb(255, 255, 255));
    // clockwise: the page's top-left corner moves right, its top-right corner moves down
    EXPECT_GT(map.map(QPointF(0, 0)).x(), 1.0);
    // With y pointing down, the top-right corner drops by 620 * sin 3°, about 32 pixels, and the
    // top-left one moves right by about 23. A turn the other way would give negative values.
    EXPECT_GT(map.map(QPointF(page.width(), 0)).y(), 1.0);

    // JPEG: the bytes are a JPEG file, lower quality gives a smaller one
    Degradation low;
    low.jpegQuality = 20;
    Degradation high;
    high.jpegQuality = 90;
    const GeneratedDocument coarse = make("ALMAN KIMLIK", 150, 8, low);
    const GeneratedDocument fine = make("ALMAN KIMLIK", 150, 8, high);
    ASSERT_TRUE(coarse.jpegBytes.startsWith("\xFF\xD8\xFF"));
    EXPECT_LT(coarse.jpegBytes.size(), fine.jpegBytes.size());
    EXPECT_EQ(coarse.image.size(), page.size());
    // The document's image must show the compression loss as well, so that image and jpegBytes
    // describe the same page.
    EXPECT_NE(coarse.image, page);
    // The suffix follows from whether the page was encoded as JPEG, and saveDocument() depends on
    // the same distinction.
    EXPECT_EQ(imageSuffix(coarse), "jpg");
    EXPECT_EQ(imageSuffix(make("ALMAN KIMLIK", 100, 8)), "png");
}

TEST(GroundTruth, DescribesTheDocument) {
    // Names with Turkish letters replace the sample's, so that the printed spelling and the zone's
    // spelling differ and cannot be mixed up unnoticed.
    Person holder = samplePerson(1);
    holder.surname = u"ŞAHİN"_qs;
    holder.givenNames = u"AYŞE GÜL"_qs;
    holder.nationality = holder.issuingState = "TUR";
    holder.personalNumber = sampleTurkishIdentityNumber(77);
    Degradation d;
    d.rotationClockwise = 180;
    d.noiseSigma = 3;
    const GeneratedDocument doc = generate(DocumentSpec{"PASAPORT", 150, holder}, d);
    const QJsonObject& t = doc.truth;
    EXPECT_EQ(t["kind"].toString(), "PASAPORT");
    EXPECT_EQ(t["rotation"].toInt(), 180);
    EXPECT_EQ(t["degradations"]["noiseSigma"].toDouble(), 3.0);
    // Only the degradations in use are listed, and the array comparison fixes their order too.
    EXPECT_EQ(t["degradations"]["applied"].toArray(), QJsonArray({"rotation", "noise"}));
    EXPECT_EQ(t["imageWidth"].toInt(), doc.image.width());
    QStringList mrz;
    for (const QJsonValue& line : t["mrz"].toArray())
        mrz << line.toString();
    EXPECT_EQ(mrz, doc.mrzLines);
    EXPECT_TRUE(doc.mrzLines[0].startsWith("P<TURSAHIN<<AYSE<GUL<<<"));

    const QJsonObject person = t["person"].toObject();
    EXPECT_EQ(person["surname"].toString(), u"ŞAHİN"_qs);
    EXPECT_EQ(person["givenNames"].toString(), u"AYŞE GÜL"_qs);
    EXPECT_EQ(person["surnameZone"].toString(), "SAHIN");
    EXPECT_EQ(person["givenNamesZone"].toString(), "AYSE GUL");
    EXPECT_EQ(person["birthDate"].toString(), holder.birthDate.toString(Qt::ISODate));
    EXPECT_EQ(person["expiryDate"].toString(), holder.expiryDate.toString(Qt::ISODate));
    EXPECT_EQ(person["documentNumber"].toString(), holder.documentNumber);
    EXPECT_EQ(person["personalNumber"].toString(), holder.personalNumber);
    EXPECT_EQ(person["issuingState"].toString(), "TUR");
    EXPECT_EQ(person["sex"].toString(), QString(holder.sex));

    QStringList words;
    for (const QJsonValue& word : t["visibleText"].toArray())
        words << word.toString();
    // Entries are single words, so AYŞE is found without GÜL. Labels count as visible text as well
    // as values.
    for (const QString& expected :
         {u"ŞAHİN"_qs, u"AYŞE"_qs, u"Soyadı"_qs, u"Surname"_qs, u"Uyruğu"_qs,
          holder.birthDate.toString("dd.MM.yyyy"), holder.documentNumber})
        EXPECT_TRUE(words.contains(expected)) << expected.toStdString();
    for (const QJsonValue& item : t["visibleItems"].toArray()) {
        const QJsonArray box = item["box"].toArray();
        EXPECT_GE(box[0].toInt(), 0);
        // The page was turned by 180 degrees, so boxes left in upright coordinates could be wrong
        // here; each must fit the final image.
        EXPECT_LE(box[0].toInt() + box[2].toInt(), doc.image.width());
        EXPECT_LE(box[1].toInt() + box[3].toInt(), doc.image.height());
    }
}

// The surname takes 17 characters and the two fillers 2. A field of 30 leaves 11, exactly
// ABDURRAHMAN; a field of 31 leaves 12, which become ABDURRAHMA, a filler and S.
TEST(GroundTruth, ZoneNamesShowTruncation) {
    Person holder = samplePerson(2);
    holder.surname = u"KARAHASANOĞULLARI"_qs;
    holder.givenNames = u"ABDURRAHMAN ŞEREFETTİN"_qs;
    const auto zoneNames = [&](const char* kind) {
        const QJsonObject person =
            generate(DocumentSpec{kind, 100, holder}).truth["person"].toObject();
        // Truncation concerns the zone only; the person's full name must survive in the truth.
        EXPECT_EQ(person["givenNames"].toString(), u"ABDURRAHMAN ŞEREFETTİN"_qs);
        return person["surnameZone"].toString() + u'/' + person["givenNamesZone"].toString();
    };
    // 30 characters: the second given name is dropped, the field ends with a letter
    EXPECT_EQ(zoneNames("ALMAN KIMLIK2"), "KARAHASANOGULLARI/ABDURRAHMAN");
    // 31 characters: the cut falls on the filler, so the second name keeps its initial
    EXPECT_EQ(zoneNames("ALMAN KIMLIK"), "KARAHASANOGULLARI/ABDURRAHMA S");
}

TEST(SaveDocument, WritesTheImageAndTheTruth) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const GeneratedDocument plain = make("BELCIKA KIMLIK", 120, 6);
    // The temporary folder is new and has no "sub" yet, so saving has to create it.
    const QString png = dir.filePath("sub/card.png");
    const QString json = dir.filePath("sub/card.json");
    ASSERT_TRUE(saveDocument(plain, png, json));
    QImage read(png);
    // QImage treats images of different formats as unequal, and the format the PNG reader picks
    // need not be the one the page was drawn in.
    EXPECT_EQ(read.convertToFormat(QImage::Format_RGB888), plain.image);
    // Stored as whole dots per metre, 120 dpi becomes 4724, which converts back to 119.99, hence
    // the rounding.
    EXPECT_EQ(std::lround(read.dotsPerMeterX() * 0.0254), 120);
    QFile truthFile(json);
    ASSERT_TRUE(truthFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(QJsonDocument::fromJson(truthFile.readAll()).object(), plain.truth);
    EXPECT_FALSE(saveDocument(plain, dir.filePath("card.jpg"), dir.filePath("card2.json")))
        << "a page that was not re-encoded has no JPEG file";

    Degradation d;
    d.jpegQuality = 55;
    const GeneratedDocument jpeg = make("BELCIKA KIMLIK", 120, 6, d);
    const QString jpg = dir.filePath("card-q55.jpg");
    ASSERT_TRUE(saveDocument(jpeg, jpg, dir.filePath("card-q55.json")));
    QFile jpgFile(jpg);
    ASSERT_TRUE(jpgFile.open(QIODevice::ReadOnly));
    // The file must hold the very bytes of the document. Encoding the image again would add a
    // second loss and no longer match the truth.
    EXPECT_EQ(jpgFile.readAll(), jpeg.jpegBytes);
    EXPECT_EQ(QImageReader(jpg).format(), "jpeg");
    // a folder that cannot exist: its parent is a file
    EXPECT_FALSE(saveDocument(plain, dir.filePath("sub/card.png/inner.png"), json));
}

TEST(Generate, RejectsWhatItCannotProduce) {
    const Person holder = samplePerson(3);
    const auto rejects = [](const DocumentSpec& request, const Degradation& d = {}) {
        EXPECT_THROW(generate(request, d), std::invalid_argument) << request.kindName.toStdString();
    };
    rejects({"TURK KIMLIK", 300, holder});
    rejects({"PASAPORT", 20, holder});
    rejects({"PASAPORT", 5000, holder});
    // Each copy breaks one field of an otherwise valid holder, so the exception can be traced to
    // that field.
    Person noName = holder;
    noName.surname.clear();
    rejects({"PASAPORT", 100, noName});
    Person noBirth = holder;
    noBirth.birthDate = QDate();
    rejects({"PASAPORT", 100, noBirth});
    // Each row has one bad value and zeros elsewhere. Skew is refused in both directions, and a
    // full turn of 360 is refused rather than taken as 0.
    const struct {
        int jpeg;
        double noise;
        double blur;
        double skew;
        int rotation;
    } badDegradations[] = {{101, 0, 0, 0, 0}, {-1, 0, 0, 0, 0},  {0, -1, 0, 0, 0},
                           {0, 0, -2, 0, 0},  {0, 0, 0, 3.5, 0}, {0, 0, 0, -4, 0},
                           {0, 0, 0, 0, 45},  {0, 0, 0, 0, 360}};
    // The values fill Degradation by position, ending with the seed, so the order of its fields
    // matters here.
    for (const auto& b : badDegradations)
        rejects({"PASAPORT", 100, holder},
                Degradation{b.jpeg, b.noise, b.blur, b.skew, b.rotation, 1});
}

TEST(Generate, RefusesZonesTheReaderWouldTakeForAnotherKind) {
    // A zone is ambiguous when it contains the reference text of a kind that comes earlier in
    // kZoneKinds. LANGE after "IDD<<" gives "IDD<<L", which belongs to ALMAN KIMLIK2, and ZEYNEP
    // or KOP before a filler gives the "P<" of PASAPORT.
    const struct {
        const char16_t* kind;
        const char16_t* surname;
        const char16_t* given;
        const char* foreignReference;
    } cases[] = {
        {u"ALMAN KIMLIK", u"LANGE", u"ANNA", "IDD<<L"}, // the name zone follows "IDD<<"
        {u"HOLLANDA", u"YILMAZ", u"ZEYNEP", "P<"},      // a name ending in P before a filler
        {u"ISVICRE KIMLIK", u"KOP", u"ALİ", "P<"},
    };
    for (const auto& c : cases) {
        Person holder = samplePerson(4);
        holder.surname = QString::fromUtf16(c.surname);
        holder.givenNames = QString::fromUtf16(c.given);
        DocumentSpec request{QString::fromUtf16(c.kind), 100, holder};
        EXPECT_THROW(generate(request), std::invalid_argument) << request.kindName.toStdString();
        // With the refusal switched off the same request must succeed, which shows that the
        // ambiguity was the only reason for the exception.
        request.allowAmbiguousZone = true;
        const GeneratedDocument doc = generate(request);
        // Joining with a line break keeps a match from forming across the end of one line and the
        // start of the next.
        EXPECT_TRUE(doc.mrzLines.join(u'\n').contains(QLatin1StringView(c.foreignReference)));
    }
}

// Later rows (the Turkish identity card, the driving licence) have no zone; the page must
// render the same way, without a zone band.
TEST(DocumentKinds, WithoutAZoneRenderTheVisualZoneOnly) {
    // This is a copy, so the edits below leave the registered kind as it is.
    DocumentKind kind = *findDocumentKind(u"ALMAN KIMLIK");
    kind.name = u"ZONELESS";
    kind.referenceText = u"";
    kind.zone = nullptr;
    const Person holder = adaptPersonToKind(kind, samplePerson(14));
    const RenderedPage page = renderPage(kind, holder, {}, 100);
    // 105 by 74 mm at 100 dpi: the size comes from the kind's measurements and does not depend on
    // a zone.
    EXPECT_EQ(page.image.size(), QSize(413, 291));
    EXPECT_TRUE(page.zoneLineBoxes.isEmpty());
    EXPECT_TRUE(printedWords(page.printed).contains(holder.surname.split(u' ').first()));
    int ink = 0;
    // Forty rows are 10.2 mm at this dpi, enough to cover the place where the zone of ALMAN KIMLIK
    // would have its last line.
    for (int y = page.image.height() - 40; y < page.image.height(); ++y)
        for (int x = 0; x < page.image.width(); ++x)
            ink += darkness(page.image, x, y) > 128;
    EXPECT_EQ(ink, 0) << "no zone is drawn";
    const ZoneNames names = zoneNames(kind, holder, {});
    // With no zone lines to read from, the names are the full transliterated ones with fillers
    // turned back into spaces, and nothing is cut.
    EXPECT_EQ(names.surname, mrzTransliterate(holder.surname).replace(u'<', u' '));
}
