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

} // namespace

bool SendKeys(KeyInjector& injector, const QString& SendKeysString, bool Wait,
              const SendKeysOptions& options) {
    return interpretKeySequence(SendKeysString, injector, [&](const KeyStep& step) {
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
