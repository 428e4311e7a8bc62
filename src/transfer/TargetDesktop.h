#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>
#include <memory>

namespace vardelto {

// A top-level window of the desktop (an X11 window id); 0 is none.
using TargetWindow = std::uint64_t;

// One control inside another program's window (on X11 an accessible object of AT-SPI).
class TargetControl {
public:
    virtual ~TargetControl() = default;
    // The control's class as the mapping files hold it (its role name, e.g. "text").
    virtual QString className() const = 0;
    // Replaces the control's text at once; false when the control does not take it.
    virtual bool setText(const QString& text) = 0;
    // Gives the control the keyboard focus; false when it cannot take it.
    virtual bool focus() = 0;
};

// What was under the pointer: the top-level window, the control and its path of 1-based
// positions from the window down to it.
struct TargetAtPoint {
    TargetWindow window = 0;
    QString windowTitle;
    QString windowClass;
    QString controlClass;
    QList<int> path;
    // The control's outline on the screen (the window's when no control is there), for the
    // highlight during a drag.
    QRect extents;
};

// The desktop as the transfer and the target-window dialog see it: other programs' top-level
// windows by class and title, their activation, and their controls by path.
class TargetDesktop {
public:
    virtual ~TargetDesktop() = default;

    // A viewable top-level window of this class whose title is `title` (any title when empty).
    virtual TargetWindow findWindow(const QString& windowClass, const QString& title) = 0;
    virtual TargetWindow activeWindow() = 0;

    // The activation steps of a transfer, each a request the window manager may ignore.
    virtual void setForeground(TargetWindow window) = 0;
    virtual void restore(TargetWindow window) = 0;
    virtual TargetWindow owner(TargetWindow window) = 0;
    virtual void bringToTop(TargetWindow window) = 0;
    virtual void setActive(TargetWindow window) = 0;

    // The control at `path` under the window (an element of 0 or less takes the first child);
    // none when the path leads nowhere.
    virtual std::unique_ptr<TargetControl> control(TargetWindow window, const QList<int>& path) = 0;

    // Waits until the window's program has taken every key typed so far; false when it gives no
    // sign of it within a few seconds.
    virtual bool waitUntilKeysTaken(TargetWindow window) = 0;

    // A browser window's address entry; none when the window has none.
    virtual std::unique_ptr<TargetControl> addressBar(TargetWindow window) = 0;

    // The window and control at a screen point; an empty window when none is there.
    virtual TargetAtPoint at(QPoint screenPoint) = 0;
};

} // namespace vardelto
