#include "transfer/SendKeys.h"

#include "transfer/KeySequence.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QThread>

namespace vardelto {

namespace {

Q_LOGGING_CATEGORY(lcSendKeys, "vardelto.sendkeys")

void sleepFor(const SendKeysOptions& options, int ms) {
    if (ms <= 0)
        return;
    if (options.sleep)
        options.sleep(ms);
    else
        QThread::msleep(ms);
}

void drainInput(const SendKeysOptions& options) {
    if (options.drain)
        options.drain();
    else if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

// The layout as the typing sees it. A Caps Lock that is on when the typing starts raises small
// letters, as it does for a person, but would lower the text's capitals, which the layout gives
// with Shift: where Caps Lock alone gives them, they go without Shift. A "{CAPSLOCK}" in the text
// (the first-letter trick of the template) still turns the capitals after it small.
class CapitalsUnderCapsLock final : public KeyLayout {
public:
    CapitalsUnderCapsLock(const KeyLayout& layout, bool capsLockOn)
        : m_layout(layout)
        , m_capsLockOn(capsLockOn) {}

    std::uint16_t keyScan(char32_t c) const override {
        const std::uint16_t key = m_layout.keyScan(c);
        if (!m_capsLockOn || key == NoKeyForCharacter || !(key & ShiftBit) ||
            !m_layout.capsLockGives(c))
            return key;
        return key & ~ShiftBit;
    }
    std::uint8_t scanCode(std::uint8_t vkey) const override { return m_layout.scanCode(vkey); }

private:
    static constexpr std::uint16_t ShiftBit = 0x100;

    const KeyLayout& m_layout;
    bool m_capsLockOn;
};

} // namespace

bool SendKeys(KeyInjector& injector, const QString& SendKeysString, bool Wait,
              const SendKeysOptions& options) {
    const CapitalsUnderCapsLock layout(injector, injector.capsLockState().toggled);
    return interpretKeySequence(SendKeysString, layout, [&](const KeyStep& step) {
        switch (step.kind) {
        case KeyStep::Kind::Event:
            injector.sendKeyEvent(step.event);
            if (Wait)
                drainInput(options);
            sleepFor(options, options.pauseMs);
            break;
        case KeyStep::Kind::Pause:
            sleepFor(options, step.pauseMs);
            break;
        case KeyStep::Kind::FlipNumLock:
            injector.flipNumLock();
            break;
        case KeyStep::Kind::Message:
            if (options.message)
                options.message(step.message);
            else
                qCWarning(lcSendKeys) << step.message;
            break;
        }
    });
}

void CapsLockAc(KeyInjector& injector, const SendKeysOptions& options) {
    const LockKeyState state = injector.capsLockState();
    if (!state.toggled || state.pressed)
        SendKeys(injector, QStringLiteral("{CAPSLOCK}"), false, options);
}

void CapsLockKapat(KeyInjector& injector, const SendKeysOptions& options) {
    const LockKeyState state = injector.capsLockState();
    if (state.toggled || state.pressed)
        SendKeys(injector, QStringLiteral("{CAPSLOCK}"), false, options);
}

} // namespace vardelto
