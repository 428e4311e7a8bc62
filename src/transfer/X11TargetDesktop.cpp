#include "transfer/X11TargetDesktop.h"

#include "transfer/WindowPath.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace vardelto {

namespace {

// The window manager acts on an activation request a little later.
constexpr int kActivationDeadlineMs = 2000;
// A browser digesting a long script typed into its address bar lags seconds behind.
constexpr int kKeysTakenDeadlineMs = 10'000;

// The top-level accessible holding a control: the one right below its program.
AtSpiNode frameOf(const AtSpiNode& node) {
    // Deeper than any real form: a program answering with a loop must not hang us.
    constexpr int kDeepest = 64;
    AtSpiNode current = node;
    for (int depth = 0; current && depth < kDeepest; ++depth) {
        const AtSpiNode up = current.parent();
        if (!up || up.roleName() == QStringLiteral("application"))
            return current;
        current = up;
    }
    return {};
}

class AtSpiTargetControl final : public TargetControl {
public:
    AtSpiTargetControl(AtSpiNode node, TargetWindow window, X11Windows& windows)
        : m_node(std::move(node))
        , m_window(window)
        , m_windows(windows) {}

    QString className() const override { return m_node.roleName(); }
    bool setText(const QString& text) override { return m_node.setText(text); }

    // Qt gives a control the focus only inside its active window.
    bool focus() override {
        // Keys still queued for the control left behind would follow the focus to this one.
        m_windows.waitUntilEventsRead(m_window, kKeysTakenDeadlineMs);
        if (m_windows.activeWindow() != m_window) {
            m_windows.activate(m_window);
            const QDeadlineTimer deadline(kActivationDeadlineMs);
            while (m_windows.activeWindow() != m_window && !deadline.hasExpired())
                QThread::msleep(10);
            // The window manager's word comes first; a toolkit that has not yet taken its window
            // for the active one drops the keys typed into it.
            const AtSpiNode frame = frameOf(m_node);
            while (frame && !frame.isActive() && !deadline.hasExpired())
                QThread::msleep(10);
        }
        if (!m_node.grabFocus())
            return false;
        // The request travels over the accessibility bus and keys over the X server: typing
        // before the toolkit moved its focus sends the first keys to the control left behind.
        const QDeadlineTimer deadline(kActivationDeadlineMs);
        while (!m_node.isFocused() && !deadline.hasExpired())
            QThread::msleep(5);
        return true;
    }

private:
    AtSpiNode m_node;
    TargetWindow m_window;
    X11Windows& m_windows;
};

} // namespace

TargetWindow X11TargetDesktop::findWindow(const QString& windowClass, const QString& title) {
    const QList<X11TopLevel> windows = m_windows.topLevels();
    // Topmost first, as the person sees them.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if (it->windowClass.compare(windowClass, Qt::CaseInsensitive) != 0)
            continue;
        if (title.isEmpty() || it->title.compare(title, Qt::CaseInsensitive) == 0)
            return it->id;
    }
    return 0;
}

TargetWindow X11TargetDesktop::activeWindow() {
    return m_windows.activeWindow();
}

void X11TargetDesktop::setForeground(TargetWindow window) {
    m_windows.activate(window);
}

void X11TargetDesktop::restore(TargetWindow window) {
    m_windows.restore(window);
}

bool X11TargetDesktop::waitUntilKeysTaken(TargetWindow window) {
    return m_windows.waitUntilEventsRead(window, kKeysTakenDeadlineMs);
}

TargetWindow X11TargetDesktop::owner(TargetWindow window) {
    return m_windows.owner(window);
}

void X11TargetDesktop::bringToTop(TargetWindow window) {
    m_windows.raise(window);
}

void X11TargetDesktop::setActive(TargetWindow window) {
    m_windows.activate(window);
}

AtSpiNode X11TargetDesktop::accessibleWindow(TargetWindow window) {
    if (!window)
        return {};
    const X11TopLevel top = m_windows.describe(window);
    return m_accessibility.windowOf(top.pid, top.title, m_windows.frameRect(window));
}

std::unique_ptr<TargetControl> X11TargetDesktop::wrap(const AtSpiNode& node, TargetWindow window) {
    if (!node)
        return nullptr;
    return std::make_unique<AtSpiTargetControl>(node, window, m_windows);
}

std::unique_ptr<TargetControl> X11TargetDesktop::control(TargetWindow window,
                                                         const QList<int>& path) {
    const AtSpiNode frame = accessibleWindow(window);
    if (!frame || path.isEmpty())
        return nullptr;
    return wrap(GetTargetWindow(frame, path), window);
}

std::unique_ptr<TargetControl> X11TargetDesktop::addressBar(TargetWindow window) {
    const AtSpiNode frame = accessibleWindow(window);
    if (!frame)
        return nullptr;
    return wrap(
        AtSpiDesktop::findByRoleAndName(frame, {}, QStringLiteral("Address and search bar")),
        window);
}

AtSpiNode X11TargetDesktop::deepestAt(const AtSpiNode& frame, QPoint screenPoint) {
    // Deeper than any real form: a program that answers with itself must not hang the drag.
    constexpr int kDeepest = 64;
    AtSpiNode node = frame;
    for (int depth = 0; node && depth < kDeepest; ++depth) {
        const AtSpiNode child = node.childAtPoint(screenPoint);
        if (!child || child == node)
            break;
        node = child;
    }
    return node;
}

TargetAtPoint X11TargetDesktop::at(QPoint screenPoint) {
    TargetAtPoint found;
    const TargetWindow window = m_windows.topLevelAt(screenPoint);
    if (!window)
        return found;
    const X11TopLevel top = m_windows.describe(window);
    found.window = window;
    found.windowTitle = top.title;
    found.windowClass = top.windowClass;
    // Our own windows (the dialog the drag starts from) are no target and cannot answer us.
    const AtSpiNode frame =
        top.pid == QCoreApplication::applicationPid() ? AtSpiNode() : accessibleWindow(window);
    const AtSpiNode control = deepestAt(frame, screenPoint);
    if (frame && control && !(control == frame)) {
        found.controlClass = control.roleName();
        found.path = windowPathTo(control, frame);
        found.extents = control.extents();
    }
    if (found.extents.isEmpty())
        found.extents = m_windows.frameRect(window);
    return found;
}

} // namespace vardelto
