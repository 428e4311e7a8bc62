/*
 * Checks the red copy stamp, from its arithmetic up to the archived files that receive it. Two
 * tests feed tables of numbers to the functions for text size and position. The tests on
 * CopyStampTest let Kopyadiryaz draw and then look for red pixels, while StampArchivedImagesTest
 * runs KopyadirDamgasiVur over a record whose shown pages and stored files differ in colour. The
 * fixture's settings steer each run, so the save mode and the stamp switch have to be set before
 * the call that depends on them.
 */
#include "records/archive/CopyStamp.h"
#include "fields/ShownRecord.h"
#include "records/archive/ArchiveTestSupport.h"
#include "records/archive/ImageArchive.h"

#include <QFontMetrics>

#include <optional>

namespace vardelto {
namespace {

// The limits are wide so that the soft edges of drawn text and the losses of JPEG still count as
// red, while white paper, dark bars and green pages do not.
bool isRed(QRgb pixel) {
    return qRed(pixel) > 200 && qGreen(pixel) < 150 && qBlue(pixel) < 150;
}

// The bounds of the red pixels; none when there are none.
std::optional<QRect> redExtent(const QImage& image) {
    // Joining a null QRect with a one-pixel rectangle gives just that rectangle, so the first red
    // pixel needs no special case. Without red pixels it stays null.
    QRect extent;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isRed(image.pixel(x, y)))
                extent |= QRect(x, y, 1, 1);
    return extent.isNull() ? std::nullopt : std::optional<QRect>(extent);
}

// 200 dpi gives 200 * 50 / 150 = 66.67 and so 66, where rounding to the nearest would give 67. 0
// dpi gives 0, not some smallest size.
TEST(CopyStampRules, PointSizeIsTheWholePartOfDpiTimesFiftyOverHundredFifty) {
    const std::pair<double, int> cases[] = {{300, 100}, {150, 50}, {200, 66},  {96, 32},
                                            {72, 24},   {0, 0},    {301, 100}, {600, 200}};
    for (const auto& [dpi, points] : cases)
        EXPECT_EQ(copyStampPointSize(dpi), points) << dpi;
}

// Each half is cut to a whole number before the subtraction: 1200 and 701 give 600 - 350 = 250,
// while halving the difference of 499 would give 249. Text wider than the image starts left of it,
// as in 50 - 150 = -100. A whole number in the setting is taken as it is, even -5; "", "abc" and
// "1.5" fall back to a third of the height.
TEST(CopyStampRules, PositionHalvesEachTermAndTakesTheSetHeightOrAThird) {
    const struct {
        QSize image;
        int textWidth;
        const char* setting;
        QPoint expected;
    } cases[] = {
        {{1200, 900}, 700, "", {250, 300}},    {{1201, 901}, 701, "", {250, 300}},
        {{1200, 900}, 701, "", {250, 300}},    {{1203, 900}, 700, "", {251, 300}},
        {{100, 100}, 300, "", {-100, 33}},     {{1200, 900}, 700, "120", {250, 120}},
        {{1200, 900}, 700, "-5", {250, -5}},   {{1200, 900}, 700, "abc", {250, 300}},
        {{1200, 900}, 700, "1.5", {250, 300}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        EXPECT_EQ(copyStampPosition(c.image, c.textWidth, QString::fromUtf8(c.setting)),
                  c.expected);
    }
}

using CopyStampTest = ArchiveFixture;

TEST_F(CopyStampTest, HundredPointRedTextCentredAtAThirdOfA300DpiPage) {
    ASSERT_EQ(m_ctx.settings.dpi, 300);
    ASSERT_EQ(m_ctx.settings.KOPYADIRStr, QStringLiteral("KOPYADIR"));
    QImage image(1200, 900, QImage::Format_RGB888);
    image.fill(Qt::white);
    Kopyadiryaz(m_ctx, image);

    // 100 points at the screen's 96 per inch.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(133);
    const QFontMetrics metrics(font);
    const int w = metrics.horizontalAdvance(QStringLiteral("KOPYADIR"));
    const QPoint topLeft(600 - w / 2, 300);
    // The tight rectangle is measured from the baseline, but the stamp position is the top left of
    // the text box; adding the ascent brings the two together.
    const QRect ink = metrics.tightBoundingRect(QStringLiteral("KOPYADIR"))
                          .translated(topLeft.x(), topLeft.y() + metrics.ascent());

    const std::optional<QRect> red = redExtent(image);
    ASSERT_TRUE(red.has_value());
    EXPECT_NEAR(red->left(), ink.left(), 2);
    EXPECT_NEAR(red->right(), ink.right(), 2);
    EXPECT_NEAR(red->top(), ink.top(), 2);
    EXPECT_NEAR(red->bottom(), ink.bottom(), 2);
    // The text box starts at (600 - w/2, 300) and the capitals fill most of 133 pixels.
    EXPECT_GE(red->left(), topLeft.x());
    EXPECT_LE(red->right(), topLeft.x() + w);
    EXPECT_GE(red->top(), 300);
    EXPECT_NEAR((red->left() + red->right()) / 2.0, 600, 8);
    EXPECT_GT(red->height(), 85);
    EXPECT_LT(red->height(), 110);
}

TEST_F(CopyStampTest, SetPositionMovesTheTextDown) {
    m_ctx.settings.KopyadirYukseklik = QStringLiteral("500");
    QImage image = samplePage(1200, 900);
    Kopyadiryaz(m_ctx, image);
    const std::optional<QRect> red = redExtent(image);
    ASSERT_TRUE(red.has_value());
    EXPECT_GE(red->top(), 500);
    EXPECT_LT(red->top(), 540);
    EXPECT_TRUE(m_dialogs.messages().isEmpty());
}

// A bad setting does not stop the stamp: the text goes to 900 / 3 = 300 and a single message names
// the setting and the bad text.
TEST_F(CopyStampTest, APositionThatIsNoNumberIsReportedAndAThirdIsUsed) {
    m_ctx.settings.KopyadirYukseklik = QStringLiteral("yarim");
    QImage image = samplePage(1200, 900);
    Kopyadiryaz(m_ctx, image);
    const std::optional<QRect> red = redExtent(image);
    ASSERT_TRUE(red.has_value());
    EXPECT_GE(red->top(), 300);
    EXPECT_LT(red->top(), 340);
    ASSERT_EQ(m_dialogs.messages().size(), 1);
    EXPECT_TRUE(m_dialogs.messages()[0].contains(QStringLiteral("Y Koordinati")));
    EXPECT_TRUE(m_dialogs.messages()[0].contains(QStringLiteral("yarim")));
}

TEST_F(CopyStampTest, NothingIsDrawnWithTheSwitchOffOrWithoutAnImage) {
    m_ctx.settings.KopyadirEtiketiGoster = false;
    const QImage page = samplePage(600, 450);
    QImage image = page;
    Kopyadiryaz(m_ctx, image);
    EXPECT_EQ(image, page);

    m_ctx.settings.KopyadirEtiketiGoster = true;
    QImage none;
    Kopyadiryaz(m_ctx, none);
    EXPECT_TRUE(none.isNull());
}

// A grey image cannot hold a red pixel, so the stamp has to leave a colour image in the caller's
// own variable, at the same size.
TEST_F(CopyStampTest, GreyAndBlackAndWhiteScansGetARedStamp) {
    for (const QImage::Format format :
         {QImage::Format_Grayscale8, QImage::Format_Mono, QImage::Format_Indexed8}) {
        SCOPED_TRACE(int(format));
        QImage image = samplePage(600, 450).convertToFormat(format);
        Kopyadiryaz(m_ctx, image);
        EXPECT_EQ(image.size(), QSize(600, 450));
        EXPECT_TRUE(redExtent(image).has_value());
    }
}

TEST_F(CopyStampTest, OneSideOfTheShownRecordIsStampedAndRedrawn) {
    ShownRecord record;
    record.setImage(RecordSide::Front, samplePage(600, 450));
    record.setImage(RecordSide::Back, samplePage(600, 450));
    int redrawn = 0;
    // Connected after both setImage calls, so the counter holds only the signals that Kopyadiryaz
    // sets off.
    QObject::connect(&record, &ShownRecord::imageChanged, [&](RecordSide side) {
        EXPECT_EQ(side, RecordSide::Back);
        ++redrawn;
    });
    m_ctx.settings.KopyadirEtiketiGoster = false;
    Kopyadiryaz(m_ctx, record, RecordSide::Back);
    EXPECT_EQ(redrawn, 0);
    m_ctx.settings.KopyadirEtiketiGoster = true;
    Kopyadiryaz(m_ctx, record, RecordSide::Back);
    EXPECT_EQ(redrawn, 1);
    EXPECT_TRUE(redExtent(record.IMAGE_ARKA()).has_value());
    EXPECT_FALSE(redExtent(record.IMAGE_ON()).has_value());
}

// Front and back shown with white pages whose archived files still hold green ones.
class StampArchivedImagesTest : public ArchiveFixture {
protected:
    // Saves under the mode set at that time, so a test needs a mode that writes files when it
    // calls this. The fields EDIT_ONYUZ and EDIT_ARKAYUZ tell KopyadirDamgasiVur where each side
    // is stored.
    void prepare() {
        const QImage green = samplePage(400, 300, Qt::green);
        m_frontPath = ResmiKaydet(m_ctx, green, QDateTime(QDate(2015, 3, 7), QTime(10, 0, 0)));
        m_backPath = ResmiKaydet(m_ctx, green, QDateTime(QDate(2015, 3, 7), QTime(10, 0, 2)));
        m_record.setImage(RecordSide::Front, samplePage(400, 300));
        m_record.setImage(RecordSide::Back, samplePage(400, 300));
        m_record.fields().setText(QStringLiteral("EDIT_ONYUZ"), m_frontPath);
        m_record.fields().setText(QStringLiteral("EDIT_ARKAYUZ"), m_backPath);
    }
    static bool isWhitePage(const QImage& image) {
        // The bars of a 400 by 300 page begin at x 40 and y 30, so pixel (2, 2) is background. A
        // file still green fails on red and blue, which shows that it was not rewritten.
        const QRgb corner = image.pixel(2, 2);
        return qRed(corner) > 240 && qGreen(corner) > 240 && qBlue(corner) > 240;
    }

    ShownRecord m_record;
    QString m_frontPath;
    QString m_backPath;
};

TEST_F(StampArchivedImagesTest, SwitchOffStampsBothSidesOnceAndWritesThemByTheMode) {
    setMode("2");
    prepare();
    m_ctx.settings.KopyadirEtiketiGoster = false;
    KopyadirDamgasiVur(m_ctx, m_record);

    // The stamp is drawn although the switch is off, and the switch must be off again afterwards.
    EXPECT_FALSE(m_ctx.settings.KopyadirEtiketiGoster);
    EXPECT_TRUE(redExtent(m_record.IMAGE_ON()).has_value());
    EXPECT_TRUE(redExtent(m_record.IMAGE_ARKA()).has_value());
    for (const QString& path : {m_frontPath, m_backPath}) {
        const QImage stored = LoadImage(m_ctx, path);
        ASSERT_FALSE(stored.isNull());
        EXPECT_TRUE(isWhitePage(stored));
        EXPECT_TRUE(redExtent(stored).has_value());
    }
}

TEST_F(StampArchivedImagesTest, SwitchOnWritesTheImagesAsTheyAlreadyAre) {
    prepare();
    ASSERT_TRUE(m_ctx.settings.KopyadirEtiketiGoster);
    KopyadirDamgasiVur(m_ctx, m_record);

    // The views carry the stamp from the read already; it is not drawn a second time.
    EXPECT_FALSE(redExtent(m_record.IMAGE_ON()).has_value());
    for (const QString& path : {m_frontPath, m_backPath}) {
        const QImage stored = LoadImage(m_ctx, path);
        EXPECT_TRUE(isWhitePage(stored));
        EXPECT_FALSE(redExtent(stored).has_value());
    }
}

// The front loses its path and the back its image, so each side has a different reason to be
// skipped.
TEST_F(StampArchivedImagesTest, ASideWithoutPathOrImageIsLeftAlone) {
    prepare();
    const QByteArray backBefore = fileBytes(m_backPath);
    m_record.fields().setText(QStringLiteral("EDIT_ONYUZ"), QString());
    m_record.setImage(RecordSide::Back, QImage());
    const QByteArray frontBefore = fileBytes(m_frontPath);
    KopyadirDamgasiVur(m_ctx, m_record);
    EXPECT_EQ(fileBytes(m_frontPath), frontBefore);
    EXPECT_EQ(fileBytes(m_backPath), backBefore);
}

TEST_F(StampArchivedImagesTest, ModeThreeRewritesNothing) {
    prepare();
    // Set after prepare, because ResmiKaydet writes no file in mode 3 and there would be nothing
    // to compare. The shown image still gets its stamp.
    setMode("3");
    const QByteArray frontBefore = fileBytes(m_frontPath);
    m_ctx.settings.KopyadirEtiketiGoster = false;
    KopyadirDamgasiVur(m_ctx, m_record);
    EXPECT_TRUE(redExtent(m_record.IMAGE_ON()).has_value());
    EXPECT_EQ(fileBytes(m_frontPath), frontBefore);
}

} // namespace
} // namespace vardelto
