#include "image/ImageFrames.h"
#include "core/Errors.h"
#include "recognition/Ocr.h"
#include "support/MultiPageTiff.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vardelto {
namespace {

// Three pages of different sizes and colours, the middle one grey.
QList<QImage> threePages() {
    QList<QImage> pages;
    const QColor colours[] = {QColor(200, 30, 30), QColor(128, 128, 128), QColor(20, 40, 220)};
    for (int i = 0; i < 3; ++i) {
        QImage page(60 + 10 * i, 40 + 5 * i,
                    i == 1 ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
        page.fill(colours[i]);
        pages.append(page);
    }
    return pages;
}

class ImageFramesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const char* name) const { return m_dir.filePath(QString::fromUtf8(name)); }

    QTemporaryDir m_dir;
};

TEST_F(ImageFramesTest, EveryPageOfAMultiPageTiffInOrder) {
    const QList<QImage> pages = threePages();
    ASSERT_TRUE(testing::writeMultiPageTiff(path("pages.tif"), pages));
    const QList<QImage> frames = loadImageFrames(path("pages.tif"));
    ASSERT_EQ(frames.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(frames[i].size(), pages[i].size()) << i;
        EXPECT_EQ(frames[i].pixel(5, 5), pages[i].pixel(5, 5)) << i;
    }
    EXPECT_EQ(loadImageFrames(path("pages.tif"), 2).size(), 2);
    // The reading pass takes the first page of such a file.
    EXPECT_EQ(loadImageFile(path("pages.tif")).size(), pages[0].size());
}

TEST_F(ImageFramesTest, AnOrdinaryPictureIsOneFrame) {
    for (const char* name : {"page.png", "page.jpg", "page.bmp", "page.tif"}) {
        ASSERT_TRUE(threePages()[0].save(path(name))) << name;
        const QList<QImage> frames = loadImageFrames(path(name));
        ASSERT_EQ(frames.size(), 1) << name;
        EXPECT_EQ(frames[0].size(), QSize(60, 40)) << name;
    }
}

TEST_F(ImageFramesTest, AMissingFileOrOneThatIsNoPictureStops) {
    QFile text(path("notes.png"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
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
            EXPECT_TRUE(error.text().startsWith(QString::fromUtf8(c.start))) << c.name;
        }
    }
}

} // namespace
} // namespace vardelto
