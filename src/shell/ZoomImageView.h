#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QRect>

#include <optional>

namespace vardelto {

// A document image that can be zoomed (Ctrl+wheel, + and -, "Ekrana Sığdır"), scrolled (wheel,
// arrow keys) and marked with a selection rectangle drawn with the left button. The selection is
// reported in pixels of the image; a click without a drag removes it. The right button removes
// it as well and offers "Temizle". The image scaled to the zoom is kept, so scrolling and drawing
// the selection never scale it again.
class ZoomImageView final : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit ZoomImageView(QWidget* parent = nullptr);

    // Shows the image fitted to the view; the selection is removed.
    void setImage(const QImage& image);
    const QImage& image() const { return m_image; }

    double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    void zoomIn();
    void zoomOut();
    // The whole image in the view, as large as it fits.
    void fitToView();

    // In image pixels; empty when there is none.
    QRect selection() const { return m_selection; }
    void clearSelection();

    // When set, the left button pressed inside the selection drags the selection instead of
    // drawing a new one: selectionDragged follows the pointer, selectionDropped tells where the
    // button came up.
    void setSelectionDraggable(bool draggable) { m_selectionDraggable = draggable; }

    // The widget point over which the image pixel lies (viewport coordinates), and back.
    QPointF toImage(const QPoint& viewportPoint) const;

Q_SIGNALS:
    // The selection was drawn (in image pixels) or removed (empty).
    void selectionChanged(const QRect& selection);
    // "Temizle" of the pop-up menu.
    void clearRequested();
    // A dragged selection is over this point of the screen.
    void selectionDragged(const QPoint& globalPosition);
    // A dragged selection was let go at this point of the screen.
    void selectionDropped(const QPoint& globalPosition);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void updateScrollBars();
    const QPixmap& scaled();
    QRect selectionFrom(const QPoint& a, const QPoint& b) const;
    void setSelection(const QRect& selection);

    QImage m_image;
    double m_zoom = 1.0;
    QPixmap m_scaled;
    double m_scaledZoom = 0; // the zoom m_scaled was made for; 0: none yet
    QRect m_selection;
    std::optional<QPoint> m_dragStart; // viewport point where the left button went down
    bool m_dragged = false;
    bool m_selectionDraggable = false;
    bool m_draggingSelection = false;
};

} // namespace vardelto
