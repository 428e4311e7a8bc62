/*
 * Grabs a few keys on the X root window and turns their presses into hotkeyPressed signals. The
 * constructor translates each key symbol to a keycode, grabs it once per lock state and keeps the
 * entries that succeeded in m_grabs. From then on nativeEventFilter compares raw key events with
 * those entries, using held and releasedAt to tell a new press from a repeat. The destructor
 * removes the filter and then releases the grabs. Outside an X11 session m_connection stays null
 * and none of this takes place.
 */
#include "shell/GlobalHotkeys.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLoggingCategory>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <utility>

namespace vardelto {

namespace {

Q_LOGGING_CATEGORY(lcHotkeys, "vardelto.hotkeys")

constexpr std::uint16_t kShift = XCB_MOD_MASK_SHIFT;
constexpr std::uint16_t kControl = XCB_MOD_MASK_CONTROL;
constexpr std::uint16_t kAlt = XCB_MOD_MASK_1;
constexpr std::uint8_t kBadAccess = 10;

// The header stores the connection as void* and so needs no xcb include; the type is restored
// here.
xcb_connection_t* connectionOf(void* connection) {
    return static_cast<xcb_connection_t*>(connection);
}

} // namespace

QString hotkeyTakenMessage(const QString& keyName) {
    return QStringLiteral("Kısayol tuşu başka bir program tarafından kullanılıyor: %1")
        .arg(keyName);
}

std::optional<HotkeyKey> scanHotkey(int setting) {
    switch (setting) {
    case 0:
        return HotkeyKey{1, XK_Print, 0, QStringLiteral("Print Screen"), true};
    case 1:
        // The only key here that does not repeat: holding it down gives one signal, while the
        // others signal again with each repeat.
        return HotkeyKey{1, XK_t, kControl | kAlt, QStringLiteral("Ctrl+Alt+T"), false};
    case 2:
        return HotkeyKey{1, XK_w, kControl, QStringLiteral("Ctrl+W"), true};
    case 3:
        return HotkeyKey{1, XK_s, kControl, QStringLiteral("Ctrl+S"), true};
    default:
        return std::nullopt;
    }
}

QList<HotkeyKey> hotkeyKeys(int setting) {
    QList<HotkeyKey> keys;
    if (const std::optional<HotkeyKey> scan = scanHotkey(setting))
        keys.append(*scan);
    keys.append(HotkeyKey{2, XK_Scroll_Lock, 0, QStringLiteral("Scroll Lock"), true});
    // Shares its keycode with the entry before it; only the modifiers tell the two apart.
    keys.append(HotkeyKey{3, XK_Scroll_Lock, kShift, QStringLiteral("Shift+Scroll Lock"), true});
    return keys;
}

GlobalHotkeys::GlobalHotkeys(int scanKeySetting, std::function<void(const QString&)> report,
                             QObject* parent)
    : QObject(parent) {
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    // Returning here leaves m_connection null, which the destructor takes as the sign that there
    // is nothing to undo.
    if (!x11 || !x11->display() || !x11->connection()) {
        qCInfo(lcHotkeys,
               "Genel kısayol tuşları yalnızca X11 oturumunda çalışır; bu oturumda "
               "kısayol tuşu yok (platform: %s).",
               qPrintable(QGuiApplication::platformName()));
        return;
    }
    Display* display = x11->display();
    m_connection = x11->connection();
    m_root = std::uint32_t(DefaultRootWindow(display));
    // Num Lock sits on a different modifier in some layouts.
    m_numLockMask = std::uint16_t(XkbKeysymToModifiers(display, XK_Num_Lock));

    for (const HotkeyKey& key : hotkeyKeys(scanKeySetting)) {
        Grab entry{key, std::uint8_t(XKeysymToKeycode(display, key.keysym))};
        // X gives 0 for a symbol the layout lacks. It must not go on to the grab, where keycode 0
        // stands for any key.
        if (entry.keycode == 0) {
            qCWarning(lcHotkeys, "Klavye düzeninde %s tuşu yok.", qPrintable(key.name));
            continue;
        }
        if (grab(entry))
            m_grabs.append(entry);
        else if (report)
            report(hotkeyTakenMessage(key.name));
    }
    qApp->installNativeEventFilter(this);
}

GlobalHotkeys::~GlobalHotkeys() {
    // The X connection belongs to the application, so it must not be used once that object is
    // gone.
    if (!m_connection || !QCoreApplication::instance())
        return;
    QCoreApplication::instance()->removeNativeEventFilter(this);
    for (const Grab& entry : std::as_const(m_grabs))
        ungrab(entry);
    // xcb only buffers the ungrab requests; the flush sends them to the server now.
    xcb_flush(connectionOf(m_connection));
}

QList<int> GlobalHotkeys::registeredHotkeys() const {
    QList<int> hotkeys;
    for (const Grab& entry : m_grabs)
        hotkeys.append(entry.key.hotkey);
    return hotkeys;
}

QList<std::uint16_t> GlobalHotkeys::lockVariants(std::uint16_t modifiers) const {
    // A grab matches its modifiers exactly, so Caps Lock and Num Lock each need one of their own.
    QList<std::uint16_t> variants{modifiers, std::uint16_t(modifiers | XCB_MOD_MASK_LOCK)};
    // For Ctrl+W with Num Lock on Mod2, the modifiers are 4 (Control), 6 (with Caps Lock), 20
    // (with Num Lock) and 22 (with both). Without a Num Lock modifier the first two suffice.
    if (m_numLockMask != 0) {
        variants.append(modifiers | m_numLockMask);
        variants.append(modifiers | m_numLockMask | XCB_MOD_MASK_LOCK);
    }
    return variants;
}

bool GlobalHotkeys::grab(Grab& entry) {
    xcb_connection_t* connection = connectionOf(m_connection);
    QList<std::uint16_t> grabbed;
    bool taken = false;
    for (std::uint16_t modifiers : lockVariants(entry.key.modifiers)) {
        // A checked request: the answer, BadAccess when another client holds the key, comes
        // back here instead of into the application's event queue.
        const xcb_void_cookie_t cookie =
            xcb_grab_key_checked(connection, 0, m_root, modifiers, entry.keycode,
                                 XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        // Waits for the server's answer. Null means this combination is now held; an error belongs
        // to the caller, who has to free it.
        if (xcb_generic_error_t* error = xcb_request_check(connection, cookie)) {
            // BadAccess gives up the whole key, whereas any other error is logged and costs only
            // this lock combination.
            if (error->error_code == kBadAccess)
                taken = true;
            else
                qCWarning(lcHotkeys, "%s tutulamadı: X hatası %d", qPrintable(entry.key.name),
                          int(error->error_code));
            std::free(error);
            if (taken)
                break;
            continue;
        }
        grabbed.append(modifiers);
    }
    if (taken || grabbed.isEmpty()) {
        // A key that works only with some lock states would puzzle the person: leave it out.
        for (std::uint16_t modifiers : grabbed)
            xcb_ungrab_key(connection, entry.keycode, m_root, modifiers);
        xcb_flush(connection);
        return false;
    }
    return true;
}

// X ignores the release of a combination that is not grabbed, so the variants are gone through
// without recording which ones succeeded.
void GlobalHotkeys::ungrab(const Grab& entry) {
    for (std::uint16_t modifiers : lockVariants(entry.key.modifiers))
        xcb_ungrab_key(connectionOf(m_connection), entry.keycode, m_root, modifiers);
}

// For example, Control (0x04) with Num Lock on Mod2 (0x10) and the left mouse button (0x100)
// arrives as 0x114; the 0xff mask leaves 0x14 and clearing the lock bits leaves 0x04, which equals
// kControl.
std::uint16_t GlobalHotkeys::relevantState(std::uint16_t state) const {
    // Only the modifier keys count; lock states and mouse buttons do not.
    return state & 0xff & ~(XCB_MOD_MASK_LOCK | m_numLockMask);
}

// Returning true keeps the event from Qt; false lets it go on as usual.
bool GlobalHotkeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t" || m_grabs.isEmpty())
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks an event sent with SendEvent; it is cleared so that the rest compares with
    // the event types.
    const std::uint8_t type = event->response_type & ~0x80;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
        return false;
    // xcb uses one structure for press and release, so this cast serves both.
    const auto* key = static_cast<const xcb_key_press_event_t*>(message);
    // Grabbed keys are reported on the root window; typing in the program's own windows carries
    // another window and passes through.
    if (key->event != m_root)
        return false;
    if (type == XCB_KEY_RELEASE) {
        bool ours = false;
        for (Grab& entry : m_grabs) {
            // Only the keycode is compared, because Shift may be let go before Scroll Lock and the
            // state then no longer matches. Both Scroll Lock entries are updated this way.
            if (key->detail == entry.keycode) {
                entry.held = false;
                entry.releasedAt = key->time;
                ours = true;
            }
        }
        return ours;
    }
    for (Grab& entry : m_grabs) {
        if (key->detail != entry.keycode)
            continue;
        // With Shift down, the plain Scroll Lock entry has the right keycode but fails here, and
        // the loop goes on to the shifted one.
        if (relevantState(key->state) != entry.key.modifiers)
            continue;
        // The server repeats a held key as press after press, or as release and press with
        // the same time stamp.
        const bool repeated =
            entry.held || (entry.releasedAt != 0 && entry.releasedAt == key->time);
        // Set for repeats too, since the release half of a repeat has just cleared it. After a
        // release stamped 5000, a press stamped 5000 is a repeat, and one stamped 5040 is a new
        // press.
        entry.held = true;
        if (repeated && !entry.key.repeats)
            return true;
        // Out of the event filter first: the scan behind it runs the event loop for a while.
        QMetaObject::invokeMethod(
            this, [this, hotkey = entry.key.hotkey] { emit hotkeyPressed(hotkey); },
            Qt::QueuedConnection);
        return true;
    }
    return false;
}

} // namespace vardelto
