/*
 * Shows a red outline around a screen rectangle as a window cut down to its border by a mask. The
 * window grows outward by the edge thickness, so the target itself stays uncovered.
 */
#include "transfer/ui/HighlightFrame.h"

#include <QPainter>
#include <QRegion>

namespace vardelto {

HighlightFrame::HighlightFrame()
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool |
                           Qt::X11BypassWindowManagerHint | Qt::WindowTransparentForInput |
                           Qt::WindowDoesNotAcceptFocus) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setObjectName(QStringLiteral("HighlightFrame"));
}

// Both sides must be at least 6 for the thick edge: a 6x20 target gets 3, a 5x20 one gets 1.
int HighlightFrame::thickness(const QRect& target) {
    constexpr int kThick = 3;
    return target.width() - 2 * kThick < 0 || target.height() - 2 * kThick < 0 ? 1 : kThick;
}

void HighlightFrame::frame(const QRect& target) {
    const int t = thickness(target);
    const QRect outer = target.adjusted(-t, -t, t, t);
    setGeometry(outer);
    // In the window's own coordinates: a 100x20 target with t = 3 gives a 106x26 window with a
    // 100x20 hole at (3, 3).
    const QRect inside(t, t, target.width(), target.height());
    setMask(QRegion(rect()).subtracted(QRegion(inside)));
    show();
    raise();
    update();
}

void HighlightFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(Qt::red));
}

} // namespace vardelto
