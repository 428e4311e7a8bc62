#pragma once

#include <QAbstractNativeEventFilter>
#include <QList>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace vardelto {

// One system-wide key: which hotkey it is (1 scan, 2 first target, 3 second target), its key
// symbol and modifiers as X names them.
struct HotkeyKey {
    int hotkey = 0;
    std::uint32_t keysym = 0;
    std::uint16_t modifiers = 0;
    QString name; // as the person knows the key
    bool repeats = true;
};

// The scan hotkey chosen by "Global Key (PrntScr:0 CtrALtT:1 CtrW:2 CtrlS:3)"; nothing for any
// other value.
std::optional<HotkeyKey> scanHotkey(int setting);
// The three hotkeys for that setting: the scan key (when there is one), Scroll Lock and
// Shift+Scroll Lock.
QList<HotkeyKey> hotkeyKeys(int setting);

// The hotkeys grabbed on the X server's root window, so they work while another program has
// the focus; released again on destruction. Without X11 nothing is grabbed.
class GlobalHotkeys final : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    // report gets one Turkish text for each key another program already holds; that key is
    // left out and the others work.
    GlobalHotkeys(int scanKeySetting, std::function<void(const QString&)> report,
                  QObject* parent = nullptr);
    ~GlobalHotkeys() override;

    // The hotkeys that are grabbed now.
    QList<int> registeredHotkeys() const;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    // Emitted from the event loop, after the key's event has been handled.
    void hotkeyPressed(int hotkey);

private:
    struct Grab {
        HotkeyKey key;
        std::uint8_t keycode = 0;
        bool held = false;
        std::uint32_t releasedAt = 0;
    };

    bool grab(Grab& grab);
    void ungrab(const Grab& grab);
    QList<std::uint16_t> lockVariants(std::uint16_t modifiers) const;
    std::uint16_t relevantState(std::uint16_t state) const;

    void* m_connection = nullptr; // xcb_connection_t of the application
    std::uint32_t m_root = 0;
    std::uint16_t m_numLockMask = 0;
    QList<Grab> m_grabs;
};

// The text reported for a key another program holds.
QString hotkeyTakenMessage(const QString& keyName);

} // namespace vardelto
