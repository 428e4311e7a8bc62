// The pages of an image file in the scan command: decoded one at a time while the pass reads
// them, a page limit, and large photos made smaller. The engine is a fake that only looks at the
// pages; register and archive are real.
#include "image/ImageFrames.h"
#include "recognition/DriverFixture.h"
#include "support/FakeOcrEngine.h"
#include "support/MultiPageTiff.h"

using namespace vardelto;
using namespace vardelto::test;

namespace {

QImage plainPage(QColor colour) {
    QImage page(300, 200, QImage::Format_RGB888); // no read buffer holds two of these
    page.fill(colour);
    return page;
}

class FilePagesTest : public DriverFixture {
protected:
    void SetUp() override {
        DriverFixture::SetUp();
        useEngine(m_engine);
        m_engine.pageRead = [this](const QImage& page) {
            m_seen << page.pixelColor(page.width() / 2, page.height() / 2);
            m_sizes << page.size();
            if (whileReading)
                whileReading(int(m_seen.size()));
        };
    }

    QString file(const char* name) const { return reg->folder.filePath(QString::fromUtf8(name)); }

    fake::FakeOcrEngine m_engine;
    QList<QColor> m_seen;
    QList<QSize> m_sizes;
    std::function<void(int page)> whileReading;
};

} // namespace

TEST_F(FilePagesTest, ThePagesOfAMultiPageTiffAreDecodedOnlyWhenTheirTurnComes) {
    const QColor red(200, 30, 30), blue(20, 40, 220), green(30, 180, 60), grey(128, 128, 128);
    const QString tiff = file("pages.tif");
    ASSERT_TRUE(vardelto::testing::writeMultiPageTiff(
        tiff, {plainPage(red), plainPage(blue), plainPage(grey)}));
    // While the first page is read, the file's second page changes: a pass that decoded the
    // whole file first would still read the old one.
    whileReading = [&](int page) {
        if (page == 1) {
            ASSERT_TRUE(vardelto::testing::writeMultiPageTiff(
                tiff, {plainPage(red), plainPage(green), plainPage(grey)}));
        }
    };
    ASSERT_TRUE(driver->TaraAlgila(tiff));
    EXPECT_EQ(m_seen, (QList<QColor>{red, green, grey}));
    EXPECT_EQ(driver->lastPages().size(), 3);
}

TEST_F(FilePagesTest, AFileWithTooManyPagesIsRefusedBeforeItsFirstPage) {
    const QString tiff = file("many.tif");
    ASSERT_TRUE(vardelto::testing::writeMultiPageTiff(
        tiff, QList<QImage>(kImageFilePageLimit + 1, QImage(4, 3, QImage::Format_Grayscale8))));
    try {
        driver->TaraAlgila(tiff);
        ADD_FAILURE() << "a file beyond the limit must be refused";
    } catch (const VardeltoError& error) {
        EXPECT_EQ(error.text(), QStringLiteral("Resim dosyasında %1 sayfa var, bir seferde en çok "
                                               "%2 sayfa okunabilir: %3")
                                    .arg(kImageFilePageLimit + 1)
                                    .arg(kImageFilePageLimit)
                                    .arg(tiff));
    }
    EXPECT_TRUE(m_seen.isEmpty());
    EXPECT_EQ(reg->count(), 0);
    EXPECT_FALSE(driver->TaramaYapiliyor());
}

TEST_F(FilePagesTest, ALargePhotoIsReadSmallerAndTheStatusLineSaysSo) {
    const QString photo = file("photo.jpg");
    {
        QImage picture(8000, 6000, QImage::Format_RGB32);
        picture.fill(QColor(230, 230, 230));
        picture.setDotsPerMeterX(11811); // 300 dpi
        picture.setDotsPerMeterY(11811);
        ASSERT_TRUE(picture.save(photo));
    }
    ASSERT_TRUE(driver->TaraAlgila(photo));
    ASSERT_EQ(m_sizes.size(), 1);
    const QSize read = m_sizes[0];
    EXPECT_LE(qint64(read.width()) * read.height(),
              qint64(kLargestPage.width()) * kLargestPage.height());
    EXPECT_NEAR(double(read.width()) / read.height(), 8000.0 / 6000.0, 0.001);
    const QString note = QStringLiteral("Resim küçültülerek yüklendi: 8000×6000 yerine %1×%2 "
                                        "piksel, %3 dpi")
                             .arg(read.width())
                             .arg(read.height())
                             .arg(qRound(300.0 * read.width() / 8000));
    EXPECT_TRUE(reg->status.messages.contains(note)) << note.toStdString();
}
