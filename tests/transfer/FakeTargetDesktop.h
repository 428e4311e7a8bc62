#pragma once

#include "transfer/KeyInjector.h"
#include "transfer/TargetDesktop.h"

#include <QHash>
#include <QSet>
#include <QStringList>

namespace vardelto {

// A desktop of named windows and controls that writes down, in order, what a transfer did to
// it: activation steps, focus, set texts and what was typed into the focused control.
class FakeTargetDesktop final : public TargetDesktop, public KeyInjector {
public:
    struct Window {
        TargetWindow id = 0;
        QString windowClass;
        QString title;
        TargetWindow owner = 0;
        // The activation step after which the window is active ("foreground", "restore",
        // "owner", "top", "active"); empty: it never becomes active.
        QString activeAfter = QStringLiteral("foreground");
    };

    QList<Window> windows;
    TargetWindow active = 0;
    QStringList log;
    QSet<QString> refusingSetText;      // control paths whose set-text fails, as Chromium's entries
    QSet<QString> missingControls;      // paths that lead nowhere
    QSet<QString> refusingFocus;        // control paths that do not take the focus
    QString focused;                    // the path of the focused control
    QList<TargetWindow> keysTakenWaits; // windows waited on until they took the keys

    TargetWindow findWindow(const QString& windowClass, const QString& title) override {
        for (const Window& w : windows) {
            if (w.windowClass == windowClass && (title.isEmpty() || w.title == title))
                return w.id;
        }
        return 0;
    }
    TargetWindow activeWindow() override { return active; }
    void setForeground(TargetWindow window) override { step(window, "foreground"); }
    void restore(TargetWindow window) override {
        for (const Window& w : windows) {
            if (w.owner == window && w.activeAfter == QLatin1String("owner")) {
                log << QStringLiteral("restore owner %1").arg(window);
                active = w.id;
                return;
            }
        }
        step(window, "restore");
    }
    TargetWindow owner(TargetWindow window) override {
        for (const Window& w : windows) {
            if (w.id == window)
                return w.owner;
        }
        return 0;
    }
    void bringToTop(TargetWindow window) override { step(window, "top"); }
    void setActive(TargetWindow window) override { step(window, "active"); }

    std::unique_ptr<TargetControl> control(TargetWindow window, const QList<int>& path) override {
        QStringList parts;
        for (int p : path)
            parts << QString::number(p);
        const QString key = QStringLiteral("%1/%2").arg(window).arg(parts.join(u';'));
        if (missingControls.contains(key))
            return nullptr;
        return std::make_unique<Control>(*this, key);
    }
    std::unique_ptr<TargetControl> addressBar(TargetWindow window) override {
        return std::make_unique<Control>(*this, QStringLiteral("%1/address").arg(window));
    }
    TargetAtPoint at(QPoint) override { return {}; }
    bool waitUntilKeysTaken(TargetWindow window) override {
        keysTakenWaits << window;
        return true;
    }

    // The keyboard: every character has a key of its own; what is typed is written down
    // against the focused control, named keys in braces.
    std::uint16_t keyScan(char32_t) const override { return 0x41; }
    std::uint8_t scanCode(std::uint8_t vkey) const override { return vkey; }
    void sendKeyEvent(const SKeyEvent& event) override {
        if (event.VKey == 0x11) {
            m_ctrl = !event.keyUp();
            return;
        }
        if (event.keyUp() || event.VKey == 0x10)
            return;
        QString key;
        if (event.Char != 0)
            key = m_ctrl ? QStringLiteral("{CTRL+%1}").arg(QChar(event.Char))
                         : QString(QChar(event.Char));
        else
            key = QStringLiteral("{%1}").arg(keyName(event.VKey));
        const QString prefix = QStringLiteral("type ") + focused + QLatin1Char(' ');
        if (!log.isEmpty() && log.last().startsWith(prefix))
            log.last() += key;
        else
            log << prefix + key;
    }
    void flipNumLock() override {}
    bool numLockFlipped() const override { return false; }
    LockKeyState capsLockState() const override { return {}; }

private:
    class Control final : public TargetControl {
    public:
        Control(FakeTargetDesktop& desk, QString path)
            : m_desk(desk)
            , m_path(std::move(path)) {}
        QString className() const override { return QStringLiteral("text"); }
        bool setText(const QString& text) override {
            if (m_desk.refusingSetText.contains(m_path)) {
                m_desk.log << QStringLiteral("refused ") + m_path;
                return false;
            }
            m_desk.log << QStringLiteral("set %1=%2").arg(m_path, text);
            return true;
        }
        bool focus() override {
            if (m_desk.refusingFocus.contains(m_path)) {
                m_desk.log << QStringLiteral("no focus ") + m_path;
                return false;
            }
            m_desk.log << QStringLiteral("focus ") + m_path;
            m_desk.focused = m_path;
            return true;
        }

    private:
        FakeTargetDesktop& m_desk;
        QString m_path;
    };

    static QString keyName(std::uint8_t vkey) {
        switch (vkey) {
        case 0x09:
            return QStringLiteral("TAB");
        case 0x0D:
            return QStringLiteral("ENTER");
        case 0x28:
            return QStringLiteral("DOWN");
        case 0x2E:
            return QStringLiteral("DEL");
        default:
            return QString::number(vkey, 16);
        }
    }

    void step(TargetWindow window, const char* name) {
        log << QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(window);
        for (const Window& w : windows) {
            if (w.id == window && w.activeAfter == QLatin1String(name))
                active = window;
        }
    }

    bool m_ctrl = false;
};

} // namespace vardelto
