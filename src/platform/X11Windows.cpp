#include "platform/X11Windows.h"

#include <QDeadlineTimer>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <deque>
#include <poll.h>

namespace vardelto {

namespace {

int lastXError = 0;

int recordXError(Display*, XErrorEvent* event) {
    lastXError = event->error_code;
    return 0;
}

// Other programs' windows vanish at any moment; Xlib's default handler would end our process
// on the BadWindow that follows. The guard catches errors until its requests are through.
class XErrorGuard {
public:
    explicit XErrorGuard(Display* display)
        : m_display(display) {
        XSync(m_display, False);
        lastXError = 0;
        m_previous = XSetErrorHandler(recordXError);
    }
    ~XErrorGuard() {
        XSync(m_display, False);
        XSetErrorHandler(m_previous);
    }
    XErrorGuard(const XErrorGuard&) = delete;
    XErrorGuard& operator=(const XErrorGuard&) = delete;

private:
    Display* m_display;
    int (*m_previous)(Display*, XErrorEvent*) = nullptr;
};

} // namespace

struct X11Windows::Private {
    Display* display = nullptr;
    Window root = 0;
    Atom netWmName = 0, utf8String = 0, netWmPid = 0, netActiveWindow = 0, wmState = 0;
    Atom wmProtocols = 0, netWmPing = 0;
    long pings = 0;

    // A 32-bit client message about `window`, sent to `to` for the listeners of `mask`.
    void sendMessage(Window to, long mask, Window window, Atom type, long l0, long l1,
                     long l2 = 0) {
        XErrorGuard guard(display);
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = type;
        event.xclient.format = 32;
        event.xclient.data.l[0] = l0;
        event.xclient.data.l[1] = l1;
        event.xclient.data.l[2] = l2;
        XSendEvent(display, to, False, mask, &event);
    }

    QByteArray property(Window window, Atom name, Atom* type = nullptr) {
        Atom actualType = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        QByteArray bytes;
        if (XGetWindowProperty(display, window, name, 0, 1 << 16, False, AnyPropertyType,
                               &actualType, &format, &count, &after, &data) == Success &&
            data) {
            // Xlib hands 32-bit items as longs.
            const int itemSize = format == 32 ? int(sizeof(long)) : format / 8;
            bytes = QByteArray(reinterpret_cast<const char*>(data), qsizetype(count) * itemSize);
        }
        if (data)
            XFree(data);
        if (type)
            *type = actualType;
        return bytes;
    }

    unsigned long cardinal(Window window, Atom name) {
        const QByteArray bytes = property(window, name);
        if (bytes.size() < qsizetype(sizeof(long)))
            return 0;
        return *reinterpret_cast<const unsigned long*>(bytes.constData());
    }

    bool hasProperty(Window window, Atom name) {
        Atom type = 0;
        property(window, name, &type);
        return type != None;
    }

    QList<Window> children(Window window) {
        Window rootReturn = 0, parent = 0;
        Window* list = nullptr;
        unsigned count = 0;
        QList<Window> result;
        if (XQueryTree(display, window, &rootReturn, &parent, &list, &count) && list) {
            for (unsigned i = 0; i < count; ++i)
                result << list[i];
        }
        if (list)
            XFree(list);
        return result;
    }

    Window parentOf(Window window) {
        Window rootReturn = 0, parent = 0;
        Window* list = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, window, &rootReturn, &parent, &list, &count))
            parent = 0;
        if (list)
            XFree(list);
        return parent;
    }

    // The child of the root that holds the window: openbox's frame, or the window itself.
    Window rootChildOf(Window window) {
        while (window) {
            const Window parent = parentOf(window);
            if (parent == root || parent == 0)
                return parent == root ? window : 0;
            window = parent;
        }
        return 0;
    }

    // The program's window inside a root child: the one the window manager gave WM_STATE, or,
    // with no window manager, the first one that names its class.
    Window clientIn(Window rootChild) {
        Window withClass = 0;
        std::deque<Window> queue{rootChild};
        while (!queue.empty()) {
            const Window window = queue.front();
            queue.pop_front();
            if (hasProperty(window, wmState))
                return window;
            if (!withClass && hasProperty(window, XA_WM_CLASS))
                withClass = window;
            for (Window child : children(window))
                queue.push_back(child);
        }
        return withClass;
    }

    bool viewable(Window window) {
        XWindowAttributes attributes;
        return XGetWindowAttributes(display, window, &attributes) &&
               attributes.map_state == IsViewable;
    }

    QString title(Window window) {
        Atom type = 0;
        const QByteArray name = property(window, netWmName, &type);
        if (type == utf8String)
            return QString::fromUtf8(name);
        const QByteArray old = property(window, XA_WM_NAME, &type);
        if (type == utf8String)
            return QString::fromUtf8(old);
        if (type == XA_STRING)
            return QString::fromLatin1(old);
        if (type == None)
            return {};
        // COMPOUND_TEXT and the like through the locale's converter.
        XTextProperty text;
        if (!XGetWMName(display, window, &text))
            return {};
        char** list = nullptr;
        int count = 0;
        QString result;
        if (Xutf8TextPropertyToTextList(display, &text, &list, &count) >= Success && count > 0)
            result = QString::fromUtf8(list[0]);
        if (list)
            XFreeStringList(list);
        XFree(text.value);
        return result;
    }

    QString windowClass(Window window) {
        XClassHint hint{nullptr, nullptr};
        if (!XGetClassHint(display, window, &hint))
            return {};
        const QString result = QString::fromUtf8(hint.res_class ? hint.res_class : "");
        XFree(hint.res_name);
        XFree(hint.res_class);
        return result;
    }

    Atom atom(const char* name) { return XInternAtom(display, name, False); }
};

X11Windows::X11Windows()
    : d(std::make_unique<Private>()) {
    d->display = XOpenDisplay(nullptr);
    if (!d->display)
        return;
    d->root = DefaultRootWindow(d->display);
    d->netWmName = d->atom("_NET_WM_NAME");
    d->utf8String = d->atom("UTF8_STRING");
    d->netWmPid = d->atom("_NET_WM_PID");
    d->netActiveWindow = d->atom("_NET_ACTIVE_WINDOW");
    d->wmState = d->atom("WM_STATE");
    d->wmProtocols = d->atom("WM_PROTOCOLS");
    d->netWmPing = d->atom("_NET_WM_PING");
}

X11Windows::~X11Windows() {
    if (d->display)
        XCloseDisplay(d->display);
}

bool X11Windows::isOpen() const {
    return d->display != nullptr;
}

QList<X11TopLevel> X11Windows::topLevels() {
    QList<X11TopLevel> result;
    if (!d->display)
        return result;
    XErrorGuard guard(d->display);
    for (Window child : d->children(d->root)) {
        if (!d->viewable(child))
            continue;
        const Window client = d->clientIn(child);
        if (client && d->viewable(client))
            result << describe(client);
    }
    return result;
}

X11TopLevel X11Windows::describe(std::uint64_t window) {
    X11TopLevel top;
    if (!d->display || !window)
        return top;
    XErrorGuard guard(d->display);
    top.id = window;
    top.title = d->title(window);
    top.windowClass = d->windowClass(window);
    top.pid = qint64(d->cardinal(window, d->netWmPid));
    return top;
}

bool X11Windows::isViewable(std::uint64_t window) {
    if (!d->display || !window)
        return false;
    XErrorGuard guard(d->display);
    return d->viewable(window);
}

std::uint64_t X11Windows::topLevelAt(QPoint screenPoint) {
    if (!d->display)
        return 0;
    XErrorGuard guard(d->display);
    int x = 0, y = 0;
    Window child = 0;
    if (!XTranslateCoordinates(d->display, d->root, d->root, screenPoint.x(), screenPoint.y(), &x,
                               &y, &child) ||
        !child)
        return 0;
    return d->clientIn(child);
}

std::uint64_t X11Windows::activeWindow() {
    if (!d->display)
        return 0;
    XErrorGuard guard(d->display);
    Atom type = 0;
    const QByteArray bytes = d->property(d->root, d->netActiveWindow, &type);
    Window window = 0;
    if (type == XA_WINDOW && bytes.size() >= qsizetype(sizeof(long)))
        window = *reinterpret_cast<const unsigned long*>(bytes.constData());
    if (!window) {
        int revert = 0;
        XGetInputFocus(d->display, &window, &revert);
        if (window == PointerRoot || window == None)
            return 0;
    }
    const Window top = d->rootChildOf(window);
    return top ? d->clientIn(top) : 0;
}

std::uint64_t X11Windows::owner(std::uint64_t window) {
    if (!d->display || !window)
        return 0;
    XErrorGuard guard(d->display);
    Window owner = 0;
    if (!XGetTransientForHint(d->display, window, &owner))
        return 0;
    return owner;
}

QRect X11Windows::frameRect(std::uint64_t window) {
    if (!d->display || !window)
        return {};
    XErrorGuard guard(d->display);
    const Window frame = d->rootChildOf(window);
    XWindowAttributes attributes;
    if (!frame || !XGetWindowAttributes(d->display, frame, &attributes))
        return {};
    const int border = attributes.border_width;
    return QRect(attributes.x, attributes.y, attributes.width + 2 * border,
                 attributes.height + 2 * border);
}

void X11Windows::activate(std::uint64_t window) {
    if (!d->display || !window)
        return;
    // Asked as a pager asks (source 2): window managers do not refuse it.
    d->sendMessage(d->root, SubstructureRedirectMask | SubstructureNotifyMask, window,
                   d->netActiveWindow, 2, CurrentTime);
    raise(window);
    XErrorGuard guard(d->display);
    if (d->viewable(window))
        XSetInputFocus(d->display, window, RevertToParent, CurrentTime);
}

void X11Windows::raise(std::uint64_t window) {
    if (!d->display || !window)
        return;
    XErrorGuard guard(d->display);
    const Window frame = d->rootChildOf(window);
    XRaiseWindow(d->display, frame ? frame : window);
}

void X11Windows::restore(std::uint64_t window) {
    if (!d->display || !window)
        return;
    XErrorGuard guard(d->display);
    XMapRaised(d->display, window);
}

bool X11Windows::waitUntilEventsRead(std::uint64_t window, int timeoutMs) {
    if (!d->display || !window)
        return false;
    {
        XErrorGuard guard(d->display);
        Atom* protocols = nullptr;
        int count = 0;
        bool pings = false;
        if (XGetWMProtocols(d->display, window, &protocols, &count)) {
            pings = std::find(protocols, protocols + count, d->netWmPing) != protocols + count;
            XFree(protocols);
        }
        if (!pings)
            return false;
    }
    // The answer goes to the root window, for substructure listeners (GTK) or structure ones
    // (Qt); only while we wait do we listen there.
    XSelectInput(d->display, d->root, StructureNotifyMask | SubstructureNotifyMask);
    const long stamp = ++d->pings;
    d->sendMessage(window, NoEventMask, window, d->wmProtocols, long(d->netWmPing), stamp,
                   long(window));
    const QDeadlineTimer deadline(timeoutMs);
    bool answered = false;
    while (!answered && !deadline.hasExpired()) {
        while (!answered && XPending(d->display)) {
            XEvent event;
            XNextEvent(d->display, &event);
            answered =
                event.type == ClientMessage && event.xclient.message_type == d->wmProtocols &&
                Atom(event.xclient.data.l[0]) == d->netWmPing && event.xclient.data.l[1] == stamp &&
                std::uint64_t(event.xclient.data.l[2]) == window;
        }
        if (!answered) {
            pollfd connection{ConnectionNumber(d->display), POLLIN, 0};
            poll(&connection, 1, int(std::clamp<qint64>(deadline.remainingTime(), 0, 50)));
        }
    }
    XSelectInput(d->display, d->root, NoEventMask);
    XSync(d->display, False);
    // What came meanwhile is of no use later.
    XEvent stale;
    while (XPending(d->display))
        XNextEvent(d->display, &stale);
    return answered;
}

} // namespace vardelto
