/*
 * Shows one image in a scrollable view with zoom, and lets the person draw a rectangle on it and,
 * if allowed, drag that rectangle out. The selection is held in image pixels, so it keeps its
 * place at any zoom; toImage converts pointer positions and painting converts back. Mouse presses
 * choose between drawing and dragging, and moves and the release follow that choice. Painting uses
 * a kept scaled pixmap up to a size limit and scales just the visible part beyond it.
 */
#include "shell/ZoomImageView.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace vardelto {

namespace {

// Zooming multiplies, so one step in and one step out cancel each other unless a limit cuts in.
constexpr double kZoomStep = 1.25;
constexpr double kSmallestZoom = 0.05;
constexpr double kLargestZoom = 16.0;
constexpr int kArrowStep = 40; // pixels of the view per arrow key
// A whole page enlarged many times would take gigabytes: past this many pixels only the part in
// view is scaled, at each paint.
constexpr double kLargestKeptPixels = 24e6;

} // namespace

ZoomImageView::ZoomImageView(QWidget* parent)
    : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // Move events then come only while a button is held, which mouseMoveEvent builds on.
    viewport()->setMouseTracking(false);
    setContextMenuPolicy(Qt::DefaultContextMenu);
}

void ZoomImageView::setImage(const QImage& image) {
    m_image = image;
    m_scaled = QPixmap();
    // The kept pixmap is checked by zoom alone, so a new image at the same zoom would show the old
    // picture. Zero cannot match, as setZoom goes no lower than 0.05.
    m_scaledZoom = 0;
    // Ends a drawing in progress, whose start point belonged to the old image.
    m_dragStart.reset();
    if (!m_selection.isNull()) {
        m_selection = QRect();
        Q_EMIT selectionChanged(m_selection);
    }
    fitToView();
}

void ZoomImageView::setZoom(double zoom) {
    zoom = std::clamp(zoom, kSmallestZoom, kLargestZoom);
    if (zoom == m_zoom)
        return;
    // The point in the middle of the view stays there.
    const QPointF centre = toImage(viewport()->rect().center());
    // The centre above had to be taken with the old zoom. In a view 800 wide, unscrolled at zoom
    // 1, it is image point 399; at 1.25 that lies at 498.75, and less half the width the bar goes
    // to 98.
    m_zoom = zoom;
    // Comes before setValue, which cuts values to the range: the old, smaller range would stop the
    // scroll short when zooming in.
    updateScrollBars();
    horizontalScrollBar()->setValue(int(centre.x() * m_zoom - viewport()->width() / 2.0));
    verticalScrollBar()->setValue(int(centre.y() * m_zoom - viewport()->height() / 2.0));
    viewport()->update();
}

void ZoomImageView::zoomIn() {
    setZoom(m_zoom * kZoomStep);
}

void ZoomImageView::zoomOut() {
    setZoom(m_zoom / kZoomStep);
}

void ZoomImageView::fitToView() {
    if (m_image.isNull()) {
        updateScrollBars();
        viewport()->update();
        return;
    }
    // The size the view would have without scroll bars, so bars needed at the present zoom do not
    // make the fit smaller.
    const QSize room = maximumViewportSize();
    const double fit =
        std::min(double(room.width()) / m_image.width(), double(room.height()) / m_image.height());
    // An image of 2000 by 3000 in a room of 800 by 600 gives 0.4 and 0.2; the smaller shows it
    // whole. A room without width or height gives 0, and 1.0 is used.
    setZoom(fit > 0 ? fit : 1.0);
    // setZoom returns early when the zoom is unchanged, yet a new image may need other ranges.
    updateScrollBars();
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
}

void ZoomImageView::clearSelection() {
    setSelection(QRect());
}

// With the bar at 50 and zoom 0.5, view point 100 is image point 300. The result is not cut to the
// image; selectionFrom does that.
QPointF ZoomImageView::toImage(const QPoint& viewportPoint) const {
    return QPointF((viewportPoint.x() + horizontalScrollBar()->value()) / m_zoom,
                   (viewportPoint.y() + verticalScrollBar()->value()) / m_zoom);
}

void ZoomImageView::updateScrollBars() {
    const QSize shown = (QSizeF(m_image.size()) * m_zoom).toSize();
    const QSize room = viewport()->size();
    // An image smaller than the view gets the range 0 to 0, so it cannot be scrolled.
    horizontalScrollBar()->setRange(0, std::max(0, shown.width() - room.width()));
    verticalScrollBar()->setRange(0, std::max(0, shown.height() - room.height()));
    horizontalScrollBar()->setPageStep(room.width());
    verticalScrollBar()->setPageStep(room.height());
    horizontalScrollBar()->setSingleStep(kArrowStep);
    verticalScrollBar()->setSingleStep(kArrowStep);
}

// Scaling smoothly is slow, so the result is kept until the zoom or the image changes; scrolling
// and selecting reuse it.
const QPixmap& ZoomImageView::scaled() {
    if (m_scaledZoom != m_zoom) {
        const QSize size = (QSizeF(m_image.size()) * m_zoom).toSize();
        m_scaled = QPixmap::fromImage(
            m_image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        m_scaledZoom = m_zoom;
    }
    return m_scaled;
}

void ZoomImageView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(viewport());
    if (m_image.isNull())
        return;
    const QPoint offset(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    const QSizeF shownSize = QSizeF(m_image.size()) * m_zoom;
    // A 3000 by 4000 page has 12 million pixels at zoom 1 and is kept; at zoom 2 it has 48 million
    // and is drawn in part.
    if (shownSize.width() * shownSize.height() <= kLargestKeptPixels) {
        painter.drawPixmap(offset, scaled());
    } else {
        // Frees the large pixmap of an earlier zoom and marks it as gone, so scaled() makes a new
        // one when next used.
        m_scaled = QPixmap();
        m_scaledZoom = 0;
        // offset is the negative scroll position, so this is the view's rectangle on the enlarged
        // image; dividing by the zoom gives the image pixels to draw.
        const QRectF visible = QRectF(viewport()->rect()).translated(-offset);
        const QRectF source(visible.topLeft() / m_zoom, visible.size() / m_zoom);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(viewport()->rect()), m_image, source);
    }
    if (m_selection.isNull())
        return;
    const QRectF shown(QPointF(m_selection.topLeft()) * m_zoom + offset,
                       QSizeF(m_selection.size()) * m_zoom);
    painter.setPen(QPen(palette().highlight(), 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(shown);
}

void ZoomImageView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The zoom stays as it was; only the scroll ranges follow the new size.
    updateScrollBars();
}

void ZoomImageView::wheelEvent(QWheelEvent* event) {
    if (event->modifiers() & Qt::ControlModifier) {
        if (event->angleDelta().y() > 0)
            zoomIn();
        else if (event->angleDelta().y() < 0)
            zoomOut();
        // Taken even when the vertical delta is 0, so a wheel turn with Ctrl held does not scroll.
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

void ZoomImageView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Plus:
    // The equals key counts as plus, as many keyboards have both signs on one key.
    case Qt::Key_Equal:
        zoomIn();
        return;
    case Qt::Key_Minus:
        zoomOut();
        return;
    case Qt::Key_Left:
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        return;
    case Qt::Key_Right:
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        return;
    case Qt::Key_Up:
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        return;
    case Qt::Key_Down:
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        return;
    default:
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void ZoomImageView::mousePressEvent(QMouseEvent* event) {
    const bool onSelection =
        !m_selection.isNull() && QRectF(m_selection).contains(toImage(event->position().toPoint()));
    // Tested before the drawing branch: a left press inside a draggable selection picks it up, and
    // elsewhere on the view it begins a new one.
    if (event->button() == Qt::LeftButton && m_selectionDraggable && onSelection) {
        m_draggingSelection = true;
        viewport()->setCursor(Qt::DragCopyCursor);
    } else if (event->button() == Qt::LeftButton && !m_image.isNull()) {
        m_dragStart = event->position().toPoint();
        m_dragged = false;
    } else if (event->button() == Qt::RightButton) {
        clearSelection();
    }
    event->accept();
}

void ZoomImageView::mouseMoveEvent(QMouseEvent* event) {
    if (m_draggingSelection) {
        // Global coordinates, because the pointer may be over a widget outside this view.
        Q_EMIT selectionDragged(event->globalPosition().toPoint());
        return;
    }
    if (!m_dragStart)
        return;
    const QPoint here = event->position().toPoint();
    // Small jitters of a click draw nothing. Once past the distance m_dragged stays set, so coming
    // back near the start is still a drag.
    if (!m_dragged && (here - *m_dragStart).manhattanLength() < QApplication::startDragDistance())
        return;
    m_dragged = true;
    // Drawn while the button is down; reported when it comes up.
    m_selection = selectionFrom(*m_dragStart, here);
    viewport()->update();
}

void ZoomImageView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && m_draggingSelection) {
        m_draggingSelection = false;
        viewport()->unsetCursor();
        // The selection is left standing; the receiver decides whether to clear it.
        Q_EMIT selectionDropped(event->globalPosition().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton || !m_dragStart)
        return;
    const QPoint start = *m_dragStart;
    m_dragStart.reset();
    const QPoint end = event->position().toPoint();
    // Measured again, since the release may be far from the start without a move event having come
    // before. A plain click counts as no drag and clears the selection.
    const bool dragged =
        m_dragged || (end - start).manhattanLength() >= QApplication::startDragDistance();
    m_selection = QRect(); // so that the new one is always reported
    setSelection(dragged ? selectionFrom(start, end) : QRect());
}

// Nothing is emptied here: the signal leaves that to whoever is connected, as TFEkKart does.
void ZoomImageView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* clear = menu.addAction(QStringLiteral("Temizle"));
    clear->setObjectName(QStringLiteral("emizle1"));
    connect(clear, &QAction::triggered, this, &ZoomImageView::clearRequested);
    menu.exec(event->globalPos());
}

// Rounds outwards, so pixels touched in part are included; QRect's right and bottom edges are
// inclusive, hence the minus one. From x 10.4 to 20.2 the left is 10 and the right 20, 11 pixels
// wide. The drag may run in either direction.
QRect ZoomImageView::selectionFrom(const QPoint& a, const QPoint& b) const {
    const QPointF p = toImage(a);
    const QPointF q = toImage(b);
    const QRect picked(
        QPoint(int(std::floor(std::min(p.x(), q.x()))), int(std::floor(std::min(p.y(), q.y())))),
        QPoint(int(std::ceil(std::max(p.x(), q.x()))) - 1,
               int(std::ceil(std::max(p.y(), q.y()))) - 1));
    return picked.intersected(m_image.rect());
}

void ZoomImageView::setSelection(const QRect& selection) {
    const bool changed = selection != m_selection;
    m_selection = selection;
    viewport()->update();
    // A null selection is reported even when there was none before, so a receiver that clears
    // views in answer must stop at null.
    if (changed || selection.isNull())
        Q_EMIT selectionChanged(m_selection);
}

} // namespace vardelto
