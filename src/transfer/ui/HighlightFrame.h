#pragma once

#include <QRect>
#include <QWidget>

namespace vardelto {

// The frame around the control under the pointer during a drag. X11 cannot invert-draw on
// another program's window, so it is a window of its own: frameless, above everything, shaped
// to the frame alone and transparent for input, so the pointer still finds the control.
class HighlightFrame final : public QWidget {
public:
    HighlightFrame();

    // Frames `target` from outside: 3 pixels, 1 when the target is narrower or lower than two
    // thick edges.
    void frame(const QRect& target);
    static int thickness(const QRect& target);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace vardelto
