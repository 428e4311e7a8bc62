/*
 * Sends mouse, key, wheel and menu events to a shown image view and checks its selection, zoom,
 * scroll position and painted pixels. ShownView gives every test the same bare 400 by 300
 * viewport, so expected values can be worked out by hand. Tests that use viewport points on a
 * zoomed page set the zoom first and then both scroll bars to 0, which puts the image's corner at
 * the viewport's corner.
 */
#include "shell/ZoomImageView.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace vardelto {

namespace {

QImage page(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage holds undefined pixels until it is filled.
    image.fill(Qt::white);
    return image;
}

// A view of a fixed size whose viewport starts at the widget's corner.
struct ShownView {
    explicit ShownView(const QImage& image) {
        // A frame or a visible scroll bar would take space from the 400 by 300 viewport and upset
        // the points and fits the tests compute.
        view.setFrameShape(QFrame::NoFrame);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.resize(400, 300);
        view.show();
        // Comes after resize(), because the image is fitted to the viewport: a page 1600 pixels
        // wide starts at zoom 0.25.
        view.setImage(image);
    }
    QWidget* viewport() { return view.viewport(); }
    ZoomImageView view;
};

TEST(ZoomImageView, ADragGivesTheSelectionInImagePixels) {
    struct Case {
        double zoom;
        QPoint from, to;
        QRect expected;
    };
    // Image pixels are viewport pixels divided by the zoom: at 2.0 a drag from x 10 to 110 gives x
    // 5 and width 50. At 0.5 the page fills only part of the viewport and has to start at its
    // corner, not centred, for 10 to become 20.
    const QList<Case> cases = {
        {2.0, {10, 10}, {110, 60}, {5, 5, 50, 25}},
        {2.0, {110, 60}, {10, 10}, {5, 5, 50, 25}}, // drawn backwards
        {0.5, {10, 10}, {110, 60}, {20, 20, 200, 100}},
        {1.0, {350, 250}, {420, 320}, {350, 250, 50, 50}}, // cut at the image's edge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom);
        ShownView shown(page(400, 300));
        shown.view.setZoom(c.zoom);
        shown.view.horizontalScrollBar()->setValue(0);
        shown.view.verticalScrollBar()->setValue(0);
        QSignalSpy changed(&shown.view, &ZoomImageView::selectionChanged);
        QTest::mousePress(shown.viewport(), Qt::LeftButton, {}, c.from);
        QTest::mouseMove(shown.viewport(), (c.from + c.to) / 2);
        QTest::mouseMove(shown.viewport(), c.to);
        QTest::mouseRelease(shown.viewport(), Qt::LeftButton, {}, c.to);
        EXPECT_EQ(shown.view.selection(), c.expected);
        // The press, two moves and release together make a single signal. A fatal check, because
        // first() needs an entry.
        ASSERT_EQ(changed.count(), 1);
        EXPECT_EQ(changed.first().first().toRect(), c.expected);
    }
}

TEST(ZoomImageView, AClickWithoutADragAndTheRightButtonRemoveTheSelection) {
    ShownView shown(page(400, 300));
    shown.view.setZoom(2.0);
    shown.view.horizontalScrollBar()->setValue(0);
    shown.view.verticalScrollBar()->setValue(0);
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        QTest::mousePress(shown.viewport(), Qt::LeftButton, {}, {10, 10});
        QTest::mouseMove(shown.viewport(), {110, 60});
        QTest::mouseRelease(shown.viewport(), Qt::LeftButton, {}, {110, 60});
        ASSERT_FALSE(shown.view.selection().isNull());
        // Created after the drag, so it records only the removal. The click at 30, 30 lands inside
        // the drawn selection and must still remove it.
        QSignalSpy changed(&shown.view, &ZoomImageView::selectionChanged);
        QTest::mousePress(shown.viewport(), button, {}, {30, 30});
        QTest::mouseRelease(shown.viewport(), button, {}, {30, 30});
        EXPECT_TRUE(shown.view.selection().isNull()) << int(button);
        ASSERT_GE(changed.count(), 1);
        EXPECT_TRUE(changed.last().first().toRect().isNull());
    }
}

TEST(ZoomImageView, FitShowsTheWholeImageAndTheKeysZoomAndScroll) {
    ShownView shown(page(1600, 600));
    EXPECT_DOUBLE_EQ(shown.view.zoom(), 0.25) << "400 / 1600 is the narrower fit";
    shown.view.setZoom(2.0);
    shown.view.setFocus();
    // One step is a factor of 1.25: 2.0 becomes 2.5, and two steps back give 2.0 and then 1.6.
    QTest::keyClick(&shown.view, Qt::Key_Plus);
    EXPECT_DOUBLE_EQ(shown.view.zoom(), 2.5);
    QTest::keyClick(&shown.view, Qt::Key_Minus);
    QTest::keyClick(&shown.view, Qt::Key_Minus);
    EXPECT_DOUBLE_EQ(shown.view.zoom(), 1.6);
    shown.view.horizontalScrollBar()->setValue(0);
    QTest::keyClick(&shown.view, Qt::Key_Right);
    EXPECT_GT(shown.view.horizontalScrollBar()->value(), 0);
    shown.view.fitToView();
    EXPECT_DOUBLE_EQ(shown.view.zoom(), 0.25);
    EXPECT_EQ(shown.view.horizontalScrollBar()->maximum(), 0) << "nothing left to scroll";
    EXPECT_TRUE(shown.view.focusPolicy() & Qt::TabFocus);
}

TEST(ZoomImageView, CtrlWheelZoomsAndTheMenuOffersTemizle) {
    ShownView shown(page(400, 300));
    const double fitted = shown.view.zoom();
    QWheelEvent up(QPointF(50, 50), shown.view.mapToGlobal(QPointF(50, 50)), QPoint(),
                   QPoint(0, 120), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(shown.viewport(), &up);
    EXPECT_DOUBLE_EQ(shown.view.zoom(), fitted * 1.25);

    QSignalSpy cleared(&shown.view, &ZoomImageView::clearRequested);
    bool offered = false;
    // The open menu holds up sendEvent() below until it closes, so this is queued beforehand and
    // runs while the menu is shown. If no menu appears, offered stays false and the test fails.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* action : menu->actions()) {
            if (action->text() == QStringLiteral("Temizle")) {
                offered = true;
                action->trigger();
            }
        }
        menu->close();
    });
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(50, 50),
                                shown.view.mapToGlobal(QPoint(50, 50)));
    QApplication::sendEvent(shown.viewport(), &menuEvent);
    EXPECT_TRUE(offered);
    EXPECT_EQ(cleared.count(), 1);
}

// The scaled page is kept at small zooms; a page enlarged past any reasonable size is scaled
// only where it is seen. Both show the same pixels.
TEST(ZoomImageView, ThePagePaintsWhereItsPixelsFallAtEveryZoom) {
    QImage image = page(2000, 2000);
    for (int y = 10; y < 20; ++y)
        for (int x = 10; x < 20; ++x)
            image.setPixelColor(x, y, Qt::red);
    ShownView shown(image);
    for (double zoom : {2.0, 16.0}) {
        SCOPED_TRACE(zoom);
        shown.view.setZoom(zoom);
        shown.view.horizontalScrollBar()->setValue(0);
        shown.view.verticalScrollBar()->setValue(0);
        const QImage painted = shown.viewport()->grab().toImage();
        // The red block covers 10 to 19 in the image. At zoom 16 that is 160 to 319 in the
        // viewport, so x 240 is inside it and x 352 is outside, both still within the 400 visible
        // pixels.
        const QPoint inside(int(15 * zoom), int(15 * zoom));
        const QPoint outside(int(22 * zoom), int(15 * zoom));
        EXPECT_EQ(painted.pixelColor(inside), QColor(Qt::red));
        EXPECT_EQ(painted.pixelColor(outside), QColor(Qt::white));
    }
}

} // namespace

} // namespace vardelto
