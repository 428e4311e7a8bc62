/*
 * Tests how picture files become frames: page order, decoding one page at a time, scaling down,
 * JPEGs cut short and the Turkish error texts. Files are read by two routes: loadImageFrames,
 * which gives the frames as a list, and ImageFrameReader, which is opened, then asked for a frame
 * with next() and for what was done to that frame with lastScaling(). A test writes its files into
 * the fixture's temporary directory, reads them back and compares the result with the pictures it
 * wrote. Damaged input is made from good files, by cutting bytes off or by patching the sizes in a
 * TIFF directory.
 */
#include "image/ImageFrames.h"
#include "core/Errors.h"
#include "recognition/Ocr.h"
#include "support/MultiPageTiff.h"
#include "testkit/GeneratedPages.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace vardelto {
namespace {

// Three pages of different sizes and colours, the middle one grey.
QList<QImage> threePages() {
    QList<QImage> pages;
    const QColor colours[] = {QColor(200, 30, 30), QColor(128, 128, 128), QColor(20, 40, 220)};
    for (int i = 0; i < 3; ++i) {
        // The sizes are 60×40, 70×45 and 80×50, so a page that is lost or out of order shows in
        // its size as well as in its colour. The grey page has a pixel format of its own, which
        // makes the file mix formats.
        QImage page(60 + 10 * i, 40 + 5 * i,
                    i == 1 ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
        page.fill(colours[i]);
        pages.append(page);
    }
    return pages;
}

// One colour, 300 dpi, as a scan would be.
QImage plainPage(QSize size, QColor colour, QImage::Format format = QImage::Format_RGB32) {
    QImage page(size, format);
    page.fill(colour);
    // Qt counts dots per metre: 300 dpi / 0.0254 m = 11811.
    page.setDotsPerMeterX(11811);
    page.setDotsPerMeterY(11811);
    return page;
}

// Makes page `index` of a TIFF written by writeMultiPageTiff claim width × height pixels; its
// pixels are not there, and a picture refused for its size is refused before they are read.
bool claimTiffPageSize(const QString& path, int index, quint32 width, quint32 height) {
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = file.readAll();
    // A TIFF header is two bytes of byte order, two of magic number and, from byte 4, the offset
    // of the first directory. The byte order is taken as little-endian without a look at the mark,
    // so this works only on files written that way.
    quint32 directory = qFromLittleEndian<quint32>(bytes.constData() + 4);
    for (int i = 0; i < index && directory; ++i) {
        // A directory is a 2-byte entry count, 12 bytes for each entry and the 4-byte offset of
        // the next directory. With 10 entries that link lies 2 + 120 = 122 bytes in. A link of
        // zero ends the chain, so an index past the last page stops the loop and gives false
        // below.
        const quint16 entries = qFromLittleEndian<quint16>(bytes.constData() + directory);
        directory = qFromLittleEndian<quint32>(bytes.constData() + directory + 2 + 12 * entries);
    }
    if (!directory)
        return false;
    const quint16 entries = qFromLittleEndian<quint16>(bytes.constData() + directory);
    for (quint16 e = 0; e < entries; ++e) {
        // Within an entry the tag takes 2 bytes, the type 2 and the count 4, so the value starts
        // at byte 8. Only that value is overwritten; type and count stay, and the new number must
        // fit the type already there.
        char* entry = bytes.data() + directory + 2 + 12 * e;
        const quint16 tag = qFromLittleEndian<quint16>(entry);
        if (tag == 256 || tag == 257) // width, height: one LONG each
            qToLittleEndian<quint32>(tag == 256 ? width : height, entry + 8);
    }
    // Reading left the position at the end, so without the seek the patched copy would be
    // appended. The length is unchanged, so writing over the old bytes leaves nothing behind.
    return file.seek(0) && file.write(bytes) == bytes.size();
}

// GoogleTest builds a new fixture for each test, so each has a directory of its own and several
// can use a name such as pages.tif. The directory and its files go when the fixture is destroyed.
class ImageFramesTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test works with paths in a
    // directory that was not made.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const char* name) const { return m_dir.filePath(QString::fromUtf8(name)); }

    // The error text loading a file gives; empty when it loads.
    static QString loadError(const QString& file) {
        try {
            // Only VardeltoError becomes text; any other exception passes through and fails the
            // calling test.
            loadImageFrames(file);
        } catch (const VardeltoError& error) {
            return error.text();
        }
        return {};
    }

    QTemporaryDir m_dir;
};

TEST_F(ImageFramesTest, EveryPageOfAMultiPageTiffInOrder) {
    const QList<QImage> pages = threePages();
    ASSERT_TRUE(testing::writeMultiPageTiff(path("pages.tif"), pages));
    const QList<QImage> frames = loadImageFrames(path("pages.tif"));
    ASSERT_EQ(frames.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(frames[i].size(), pages[i].size()) << i;
        // pixel() gives an RGB value whatever the format, so the grey page can be compared even if
        // it comes back in another one.
        EXPECT_EQ(frames[i].pixel(5, 5), pages[i].pixel(5, 5)) << i;
    }
    // A second argument below the page count cuts the list short and is no error.
    EXPECT_EQ(loadImageFrames(path("pages.tif"), 2).size(), 2);
    // The reading pass takes the first page of such a file.
    EXPECT_EQ(loadImageFile(path("pages.tif")).size(), pages[0].size());
}

TEST_F(ImageFramesTest, AnOrdinaryPictureIsOneFrame) {
    for (const char* name : {"page.png", "page.jpg", "page.bmp", "page.tif"}) {
        ASSERT_TRUE(threePages()[0].save(path(name))) << name;
        const QList<QImage> frames = loadImageFrames(path(name));
        ASSERT_EQ(frames.size(), 1) << name;
        // Only sizes are compared, since JPEG does not keep colours exactly.
        EXPECT_EQ(frames[0].size(), QSize(60, 40)) << name;
    }
}

TEST_F(ImageFramesTest, AMissingFileOrOneThatIsNoPictureStops) {
    QFile text(path("notes.png"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    // The object lives until the test ends, so the text must be flushed by closing it before the
    // loader opens the same file.
    text.close();
    const struct {
        const char* name;
        const char* start;
    } cases[] = {
        {"missing.png", "Resim dosyası bulunamadı: "},
        {"notes.png", "Resim dosyası okunamadı: "},
    };
    for (const auto& c : cases) {
        try {
            loadImageFrames(path(c.name));
            ADD_FAILURE() << c.name << ": no error";
        } catch (const VardeltoError& error) {
            // Only the opening words are checked here; the path and the reason in brackets are
            // compared in full in PicturesThatCannotBeReadSayWhyInTurkish.
            EXPECT_TRUE(error.text().startsWith(QString::fromUtf8(c.start))) << c.name;
        }
    }
}

// A JPEG cut short decodes as far as it goes: it loads, and says it was cut; a whole one, also
// with a camera's trailer after its end, does not.
TEST_F(ImageFramesTest, AJpegCutShortLoadsAndSaysSo) {
    // A picture full of detail compresses badly, so the cut at six tenths falls in the pixel data
    // and not in the header. The trailer's length, 14 letters and 3 bytes, is given as 17 because
    // it holds a zero byte, where a plain C string would end. A JPEG closes with a 2-byte end
    // marker, so the last case lacks that marker alone.
    QImage picture(400, 300, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb((x * 7) % 256, (y * 5) % 256, (x * y) % 256));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ASSERT_TRUE(picture.save(&buffer, "JPEG", 90));
    const struct {
        const char* name;
        QByteArray bytes;
        bool cutShort;
    } cases[] = {
        {"whole.jpg", jpeg, false},
        {"trailer.jpg", jpeg + QByteArray("CAMERA-TRAILER\xFF\x00\x01", 17), false},
        {"cut.jpg", jpeg.left(jpeg.size() * 6 / 10), true},
        {"cut-before-end.jpg", jpeg.left(jpeg.size() - 2), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile file(path(c.name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        ImageFrameReader frames;
        frames.open(path(c.name));
        const QImage frame = frames.next();
        EXPECT_EQ(frame.size(), picture.size());
        EXPECT_EQ(frames.lastScaling().cutShort, c.cutShort);
    }
}

TEST_F(ImageFramesTest, FramesAreDecodedOneAtATimeAsTheyAreTaken) {
    const QSize size(300, 200); // large enough that no read buffer holds two pages
    const QColor first(200, 30, 30), second(20, 40, 220), third(128, 128, 128);
    const QColor changed(30, 180, 60);
    const QString file = path("pages.tif");
    ASSERT_TRUE(testing::writeMultiPageTiff(
        file, {plainPage(size, first), plainPage(size, second), plainPage(size, third)}));
    ImageFrameReader frames;
    frames.open(file);
    // The count is known once the file is open, before a frame is taken.
    EXPECT_EQ(frames.frameCount(), 3);
    EXPECT_EQ(frames.next().pixelColor(5, 5), first);
    // The second page changes in the file after the first was taken; the reader sees it.
    ASSERT_TRUE(testing::writeMultiPageTiff(
        file, {plainPage(size, first), plainPage(size, changed), plainPage(size, third)}));
    // Had open() or the first next() decoded ahead, the old second colour would come out here. The
    // rewritten file keeps the page sizes and format, so only the colour differs.
    EXPECT_EQ(frames.next().pixelColor(5, 5), changed);
    EXPECT_EQ(frames.next().pixelColor(5, 5), third);
    // Past the last page next() gives a null image without throwing, and goes on doing so when
    // asked again.
    EXPECT_TRUE(frames.next().isNull());
    EXPECT_TRUE(frames.next().isNull());
}

TEST_F(ImageFramesTest, AFileWithMorePagesThanTheLimitIsRefusedBeforeItsFirstPage) {
    // The limit itself is still accepted; one page more is refused.
    const struct {
        int pages;
        bool refused;
    } cases[] = {{kImageFilePageLimit, false}, {kImageFilePageLimit + 1, true}};
    for (const auto& c : cases) {
        const QList<QImage> pages(c.pages, plainPage(QSize(4, 3), Qt::white));
        const QString file = path("many.tif");
        ASSERT_TRUE(testing::writeMultiPageTiff(file, pages));
        // The path is filled in last, so a percent sign in it cannot be taken for a placeholder.
        const QString expected =
            QStringLiteral(
                "Resim dosyasında %1 sayfa var, bir seferde en çok %2 sayfa okunabilir: %3")
                .arg(c.pages)
                .arg(kImageFilePageLimit)
                .arg(file);
        EXPECT_EQ(loadError(file), c.refused ? expected : QString()) << c.pages;
        ImageFrameReader frames;
        if (c.refused) {
            // A refused file leaves the reader closed, so no frame can be taken from it by
            // mistake.
            EXPECT_THROW(frames.open(file), VardeltoError);
            EXPECT_FALSE(frames.isOpen());
        }
        // The first page alone may always be had, as the reading of a single file takes it.
        EXPECT_EQ(loadImageFrames(file, 1).size(), 1);
    }
}

TEST_F(ImageFramesTest, LargePicturesLoadAndThoseLargerThanA4At600DpiAreMadeSmaller) {
    const qint64 largest = qint64(kLargestPage.width()) * kLargestPage.height();
    const struct {
        const char* name;
        QSize size;
        QImage::Format format;
    } cases[] = {
        {"a4-600dpi.png", kLargestPage, QImage::Format_RGB32},
        {"photo.jpg", QSize(8000, 6000), QImage::Format_RGB32},
        {"poster.png", QSize(5200, 7000), QImage::Format_RGB32},
    };
    for (const auto& c : cases) {
        const QString file = path(c.name);
        ASSERT_TRUE(plainPage(c.size, QColor(200, 200, 200), c.format).save(file)) << c.name;
        ImageFrameReader frames;
        ASSERT_NO_THROW(frames.open(file)) << c.name;
        const QImage frame = frames.next();
        // Read after next(), because it describes the frame just taken.
        const FrameScaling& scaling = frames.lastScaling();
        EXPECT_EQ(scaling.original, c.size) << c.name;
        EXPECT_EQ(scaling.loaded, frame.size()) << c.name;
        const qint64 pixels = qint64(frame.width()) * frame.height();
        // The limit is inclusive: the first picture is exactly kLargestPage and must keep its
        // pixels and its 300 dpi.
        if (qint64(c.size.width()) * c.size.height() <= largest) {
            EXPECT_FALSE(scaling.scaledDown()) << c.name;
            EXPECT_EQ(frame.size(), c.size) << c.name;
            EXPECT_EQ(scaling.effectiveDpi, 300) << c.name;
            continue;
        }
        EXPECT_TRUE(scaling.scaledDown()) << c.name;
        EXPECT_LE(pixels, largest) << c.name;
        // A scaled picture must also stay within one percent of the limit, so that no more detail
        // is given up than needed.
        EXPECT_GT(pixels, largest * 99 / 100) << c.name;
        const double aspect = double(c.size.width()) / c.size.height();
        EXPECT_NEAR(double(frame.width()) / frame.height(), aspect, 0.001) << c.name;
        // The same paper in fewer pixels: fewer dots per inch, in the picture and the figure.
        const int dpi = qRound(300.0 * frame.width() / c.size.width());
        // A frame 6800 wide from a picture 8000 wide would give 300 × 6800 / 8000 = 255 dpi. The
        // margin of 1 leaves room for rounding.
        EXPECT_NEAR(scaling.effectiveDpi, dpi, 1) << c.name;
        EXPECT_NEAR(frame.dotsPerMeterX() * 0.0254, dpi, 1) << c.name;
        EXPECT_EQ(frame.pixelColor(frame.width() / 2, frame.height() / 2), QColor(200, 200, 200))
            << c.name;
    }
}

TEST_F(ImageFramesTest, APhotoTurnedByItsOrientationTagKeepsItsAspectWhenMadeSmaller) {
    const QString file = path("turned.jpg");
    QImageWriter writer(file, "jpeg");
    // The JPEG writer stores this as an orientation tag and leaves the pixels lying at 8000×6000;
    // the reader has to apply it.
    writer.setTransformation(QImageIOHandler::TransformationRotate90);
    ASSERT_TRUE(writer.write(plainPage(QSize(8000, 6000), QColor(90, 90, 90))));
    ImageFrameReader frames;
    frames.open(file);
    const QImage frame = frames.next();
    EXPECT_EQ(frames.lastScaling().original, QSize(6000, 8000)); // as the person sees it
    EXPECT_TRUE(frames.lastScaling().scaledDown());
    // 6000 / 8000 = 0.75. A target size worked out for the upright picture but applied to the
    // lying pixels would squash it.
    EXPECT_NEAR(double(frame.width()) / frame.height(), 0.75, 0.001);
}

// A large JPEG whose print is far larger than reading needs (a passport photographed close)
// decodes straight to a smaller size; one whose print is already small (the same passport lying
// on a large picture), one with no print and a smaller one keep their pixels.
TEST_F(ImageFramesTest, APhotoOfLargePrintDecodesSmallerAndSmallPrintKeepsItsPixels) {
    const QImage close = testkit::generatedPage(QStringLiteral("PASAPORT"), 3, 800).image;
    QImage far(4000, 3000, QImage::Format_RGB32);
    far.fill(QColor(120, 110, 100));
    // The painter is a temporary that ends with this statement, so painting is over before the
    // picture is copied into the table below.
    QPainter(&far).drawImage(QPoint(300, 400),
                             testkit::generatedPage(QStringLiteral("PASAPORT"), 3, 300).image);
    const struct {
        const char* name;
        QImage picture;
        bool smaller;
    } cases[] = {
        {"close.jpg", close, true},
        {"far.jpg", far, false},
        {"blank.jpg", plainPage(QSize(4000, 3000), QColor(220, 220, 220)), false},
        {"small-close.jpg", close.scaled(close.size() / 2), false},
    };
    for (const auto& c : cases) {
        const QString file = path(c.name);
        ASSERT_TRUE(c.picture.save(file, "JPEG", 90)) << c.name;
        ImageFrameReader frames;
        frames.open(file);
        const QImage frame = frames.next();
        const FrameScaling& scaling = frames.lastScaling();
        EXPECT_EQ(scaling.original, c.picture.size()) << c.name;
        EXPECT_EQ(scaling.scaledDown(), c.smaller) << c.name;
        if (!c.smaller) {
            EXPECT_EQ(frame.size(), c.picture.size()) << c.name;
            continue;
        }
        // Brought down towards reading size, never below half, its aspect kept.
        EXPECT_LT(frame.width(), c.picture.width() * 9 / 10) << c.name;
        // From a width of 4000, frames of 2000 to 3599 pass.
        EXPECT_GE(frame.width(), c.picture.width() / 2) << c.name;
        EXPECT_NEAR(double(frame.width()) / frame.height(),
                    double(c.picture.width()) / c.picture.height(), 0.002)
            << c.name;
    }
}

TEST_F(ImageFramesTest, PicturesThatCannotBeReadSayWhyInTurkish) {
    const auto write = [this](const char* name, const QByteArray& bytes) {
        QFile out(path(name));
        return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
    };
    ASSERT_TRUE(testing::writeMultiPageTiff(path("huge.tif"), {plainPage(QSize(8, 8), Qt::white)}));
    // The file still holds 8×8 pixels but claims 600 million, so the refusal has to come from the
    // stated size.
    ASSERT_TRUE(claimTiffPageSize(path("huge.tif"), 0, 30000, 20000));
    QByteArray cut;
    {
        QImage picture = plainPage(QSize(400, 300), Qt::white);
        ASSERT_TRUE(picture.save(path("whole.png")));
        QFile whole(path("whole.png"));
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
        cut = whole.readAll().left(120); // the header and the start of the pixels
    }
    ASSERT_TRUE(write("cut.png", cut));
    // The name says PNG but the content decides, hence an unknown format and not damaged data.
    ASSERT_TRUE(write("notes.png", "not a picture"));
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {
        {"huge.tif", "resim çok büyük: 30000×20000 piksel"},
        {"cut.png", "resim verisi bozuk"},
        {"notes.png", "resim biçimi tanınmıyor"},
    };
    for (const auto& c : cases) {
        // Compared as std::string so that a failure prints readable text.
        EXPECT_EQ(loadError(path(c.name)).toStdString(),
                  QStringLiteral("Resim dosyası okunamadı: %1 (%2)")
                      .arg(path(c.name), QString::fromUtf8(c.reason))
                      .toStdString());
    }
}

TEST_F(ImageFramesTest, ALaterPageThatCannotBeReadIsNamed) {
    const QSize size(30, 20);
    const QString file = path("pages.tif");
    ASSERT_TRUE(testing::writeMultiPageTiff(
        file, {plainPage(size, Qt::red), plainPage(size, Qt::blue), plainPage(size, Qt::green)}));
    // Index 1 counts from zero and is the page the message calls the second.
    ASSERT_TRUE(claimTiffPageSize(file, 1, 30000, 20000));
    ImageFrameReader frames;
    frames.open(file);
    // The bad page stops neither open() nor the page before it; the error comes only when its turn
    // does.
    EXPECT_EQ(frames.next().size(), size);
    try {
        frames.next();
        ADD_FAILURE() << "no error";
    } catch (const VardeltoError& error) {
        EXPECT_EQ(error.text().toStdString(),
                  QStringLiteral("Resim dosyasının 2. sayfası okunamadı: %1 (resim çok büyük: "
                                 "30000×20000 piksel)")
                      .arg(file)
                      .toStdString());
    }
}

} // namespace
} // namespace vardelto
