/*
 * Checks loading a page from a file the person picks. The fake dialog supplies the path, the
 * loader opens the frame reader on it and posts a status text, and the caller then pulls frames
 * until a null image marks the end.
 */
#include "recognition/acquisition/ImageFileSource.h"
#include "image/ImageFrames.h"

#include "support/AcquisitionFixture.h"
#include "support/MultiPageTiff.h"
#include "support/QtPrinters.h"

namespace vardelto {
namespace {

using ImageFileSourceTest = testing::AcquisitionFixture;

// The width tells the frames apart when their order is checked.
QImage page(int width, QColor colour) {
    QImage image(width, 50, QImage::Format_RGB888);
    image.fill(colour);
    return image;
}

TEST_F(ImageFileSourceTest, EveryFrameOfTheChosenFileIsOfferedInOrder) {
    const QString file = folder() + QStringLiteral("kimlik.tif");
    ASSERT_TRUE(testing::writeMultiPageTiff(file, {page(80, Qt::red), page(90, Qt::blue)}));
    m_dialogs.answerImageFile(file);
    ImageFrameReader frames;
    m_app.settings.dpi = 200; // the last scan's
    ASSERT_TRUE(ResmiDosyadanYukle(m_app, frames));
    EXPECT_EQ(frames.fileName(), file);
    EXPECT_EQ(frames.frameCount(), 2);
    EXPECT_EQ(frames.next().width(), 80);
    EXPECT_EQ(frames.next().width(), 90);
    EXPECT_TRUE(frames.next().isNull());
    EXPECT_EQ(m_status.texts(), QStringList{"Resim Yüklendi..."});
    // Loading a file must not touch the resolution.
    EXPECT_EQ(m_app.settings.dpi, 200);
}

TEST_F(ImageFileSourceTest, AMissingFileOrACancelledDialogAnswersNo) {
    const struct {
        std::optional<QString> answer;
        QStringList status;
    } cases[] = {
        {folder() + QStringLiteral("yok.jpg"), {"Resim Bulunamadı..."}},
        {std::nullopt, {}},
    };
    // A new status sink for each case keeps the first text out of the second, while the shared
    // dialogs go on counting up to two picks.
    for (const auto& c : cases) {
        testing::RecordingStatus status;
        AppContext app(DataFolder(m_dir.path()), m_dialogs, status);
        m_dialogs.answerImageFile(c.answer);
        ImageFrameReader frames;
        EXPECT_FALSE(ResmiDosyadanYukle(app, frames));
        EXPECT_FALSE(frames.isOpen());
        EXPECT_EQ(status.texts(), c.status);
    }
    EXPECT_EQ(m_dialogs.imageFilePicks(), 2);
}

} // namespace
} // namespace vardelto
