#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>
#include <memory>

namespace vardelto {

// A program's top-level window as the window manager's clients see it (not openbox's frame).
struct X11TopLevel {
    std::uint64_t id = 0;
    QString title;       // _NET_WM_NAME, else WM_NAME
    QString windowClass; // the class part of WM_CLASS
    qint64 pid = 0;      // _NET_WM_PID, 0 when the program does not say
};

// The X server's top-level windows over Xlib, on a connection of its own. A window that went
// away between two calls only makes a call answer "none": X errors are caught, never fatal.
class X11Windows {
public:
    X11Windows();
    ~X11Windows();
    X11Windows(const X11Windows&) = delete;
    X11Windows& operator=(const X11Windows&) = delete;

    bool isOpen() const;

    // The viewable top-level windows, bottom first in stacking order; unmapped ones (a
    // browser's hidden helper window) are left out.
    QList<X11TopLevel> topLevels();
    X11TopLevel describe(std::uint64_t window);
    bool isViewable(std::uint64_t window);

    // The top-level window at a screen point, 0 when only the root is there.
    std::uint64_t topLevelAt(QPoint screenPoint);
    // The window manager's active window, else the window holding the input focus.
    std::uint64_t activeWindow();
    // WM_TRANSIENT_FOR, 0 when none.
    std::uint64_t owner(std::uint64_t window);
    // The window's outer rectangle on the screen, 0-sized when it is gone.
    QRect frameRect(std::uint64_t window);

    // Asks the window manager to activate it (_NET_ACTIVE_WINDOW), raises it and gives it the
    // input focus, so it works with and without a window manager.
    void activate(std::uint64_t window);
    void raise(std::uint64_t window);
    // Maps an iconified or withdrawn window again.
    void restore(std::uint64_t window);

    // Waits until the window's program has read every event the server queued for it so far
    // (the keys typed into it included): a _NET_WM_PING comes back only after them. False when
    // the window does not take pings or gives no answer within timeoutMs.
    bool waitUntilEventsRead(std::uint64_t window, int timeoutMs);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace vardelto
