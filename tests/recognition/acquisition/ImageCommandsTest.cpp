/*
 * Checks the commands a person applies to the page on show: turning, cropping and clearing. The
 * fixture puts a page on a side of the record, writes its archive file and stores that file's path
 * in the side's field. The tests then compare the picture in the record with the bytes on disk,
 * because turning and clearing must leave the file alone while cropping may rewrite it.
 */
#include "recognition/acquisition/ImageCommands.h"

#include "fields/ShownRecord.h"
#include "records/archive/ImageArchive.h"
#include "support/AcquisitionFixture.h"
#include "support/QtPrinters.h"

#include <QFile>

namespace vardelto {
namespace {

// Gives empty bytes when the file cannot be opened, so a before and after comparison needs a file
// that was really written.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ImageCommandsTest : public testing::AcquisitionFixture {
protected:
    void SetUp() override {
        AcquisitionFixture::SetUp();
        // The mode decides how a page is archived: "1" as a plain image, "2" encrypted, "3" not at
        // all.
        m_app.settings.ResimKaydetmeMetodu = QStringLiteral("1");
        m_page = QImage(200, 100, QImage::Format_RGB888);
        m_page.fill(Qt::white);
        // One red corner pixel on a white page makes the direction of a turn visible.
        m_page.setPixel(0, 0, qRgb(255, 0, 0));
    }
    // Shows the page on a side with its archive file written.
    QString showWithArchive(RecordSide side, const char* name) {
        const QString path = folder() + QString::fromUtf8(name);
        writeArchivedImage(m_app, m_page, path);
        m_record.showSide(side);
        m_record.setImage(side, m_page);
        // Cropping finds the file to rewrite through this field.
        m_record.fields().setText(side == RecordSide::Front ? u"EDIT_ONYUZ" : u"EDIT_ARKAYUZ",
                                  path);
        return path;
    }

    ShownRecord m_record;
    QImage m_page;
};

TEST_F(ImageCommandsTest, TurningChangesTheViewOnly) {
    const QString path = showWithArchive(RecordSide::Back, "arka.jpg");
    const QByteArray before = bytesOf(path);
    ResmiDondur(m_record);
    EXPECT_EQ(m_record.IMAGE_ARKA().size(), QSize(100, 200));
    // The top left corner of the 200 x 100 page lands at the bottom left of the 100 x 200 one; a
    // clockwise turn would put it at the top right, (99, 0).
    EXPECT_EQ(m_record.IMAGE_ARKA().pixel(0, 199), qRgb(255, 0, 0)); // counter-clockwise
    EXPECT_EQ(bytesOf(path), before);
    EXPECT_TRUE(m_record.IMAGE_ON().isNull());
}

TEST_F(ImageCommandsTest, CroppingRewritesTheArchiveFileOfTheSideShown) {
    const QString front = showWithArchive(RecordSide::Front, "on.jpg");
    ASSERT_TRUE(ResmiKirp(m_app, m_record, QRect(0, 0, 120, 60)));
    EXPECT_EQ(m_record.IMAGE_ON().size(), QSize(120, 60));
    EXPECT_EQ(LoadImage(m_app, front).size(), QSize(120, 60));

    // Encrypted archives stay encrypted; a mode that keeps nothing writes nothing.
    m_app.settings.ResimKaydetmeMetodu = QStringLiteral("2");
    // Each crop works on the result of the one before, so this selection is measured within the
    // 120 x 60 picture.
    ASSERT_TRUE(ResmiKirp(m_app, m_record, QRect(10, 10, 50, 40)));
    EXPECT_EQ(DecryptAndLoadImage(m_app, front).size(), QSize(50, 40));
    m_app.settings.ResimKaydetmeMetodu = QStringLiteral("3");
    const QByteArray kept = bytesOf(front);
    ASSERT_TRUE(ResmiKirp(m_app, m_record, QRect(0, 0, 20, 20)));
    EXPECT_EQ(bytesOf(front), kept);
    EXPECT_EQ(m_record.IMAGE_ON().size(), QSize(20, 20));
}

TEST_F(ImageCommandsTest, ASelectionThatCutsNothingChangesNothing) {
    const QString path = showWithArchive(RecordSide::Front, "on.jpg");
    const QByteArray before = bytesOf(path);
    // An empty selection, one covering the whole page and one wholly outside it.
    for (const QRect& selection : {QRect(), QRect(0, 0, 500, 500), QRect(300, 300, 5, 5)})
        EXPECT_FALSE(ResmiKirp(m_app, m_record, selection));
    EXPECT_EQ(m_record.IMAGE_ON(), m_page);
    EXPECT_EQ(bytesOf(path), before);
    m_record.setImage(RecordSide::Front, {});
    EXPECT_FALSE(ResmiKirp(m_app, m_record, QRect(0, 0, 10, 10)));
}

TEST_F(ImageCommandsTest, ClearingEmptiesTheSideShownOnly) {
    // The side shown last is the current one, so the back must come second for the clearing to hit
    // it.
    const QString front = showWithArchive(RecordSide::Front, "on.jpg");
    const QString back = showWithArchive(RecordSide::Back, "arka.jpg");
    ResmiTemizle(m_record);
    EXPECT_TRUE(m_record.IMAGE_ARKA().isNull());
    EXPECT_TRUE(m_record.fields().text(u"EDIT_ARKAYUZ").isEmpty());
    EXPECT_EQ(m_record.IMAGE_ON(), m_page);
    EXPECT_EQ(m_record.fields().text(u"EDIT_ONYUZ"), front);
    EXPECT_TRUE(QFile::exists(back)); // the archive keeps its file
}

} // namespace
} // namespace vardelto
