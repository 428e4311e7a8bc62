#pragma once

#include "transfer/KeyInjector.h"

#include <functional>

namespace vardelto {

struct SendKeysOptions {
    // Pause after every key event: SendKeysBeklemeSuresi when TusDizinindeBekle is on, else 0.
    int pauseMs = 0;
    // The "SendKeys" message boxes.
    std::function<void(const QString& text)> message;
    // Lets the program's own pending input run (Wait); the Qt event loop when not given.
    std::function<void()> drain;
    // The clock; QThread::msleep when not given.
    std::function<void(int ms)> sleep;
};

// Types one key-sequence text into the focused window. Wait drains the program's own input
// after every event. False when the text stopped at a "{" without "}".
bool SendKeys(KeyInjector& injector, const QString& SendKeysString, bool Wait,
              const SendKeysOptions& options = {});

// Caps Lock switched on / off through "{CAPSLOCK}" unless it already is (and is not held).
void CapsLockAc(KeyInjector& injector, const SendKeysOptions& options = {});
void CapsLockKapat(KeyInjector& injector, const SendKeysOptions& options = {});

} // namespace vardelto
