#pragma once

#include "transfer/SendKeys.h"
#include "transfer/TargetDesktop.h"

#include <QString>

namespace vardelto {

// What the per-control senders need: the method in force, its settings and the keyboard. A
// control is focused the one way the desktop has, whichever focus message SetFocusKullan chose.
struct ControlSender {
    TargetDesktop& desktop;
    KeyInjector& injector;
    SendKeysOptions sendKeys; // messages, drain and clock; the pause is set per method
    QString AktarimMetodu;    // "2" set text, "3" key sequences, "4" keystrokes
    QString SendKeysOnEk = QStringLiteral("^A{DEL}");
    QString SendKeysSonEk = QStringLiteral("~");
    int SendKeysBeklemeSuresi = 20;
    bool TusDizinindeBekle = true;
    bool BuyukHarfeDonustur = true;
    bool IlkHarfBuyukDigerleriKucukDegistir = false;
};

// Asks the window to come forward and restore itself; false for no window.
bool ActivateWindow(TargetDesktop& desktop, TargetWindow H);

// Puts text into the control sub of window by the method in force. A control that refuses a
// set-text (a browser's entries do) gets the text typed after focusing it. With no control
// (its path leads nowhere) the key-sequence method types into whatever has the focus. False
// when the set-text and keystroke methods could not reach the control: there is none, or it
// did not take the focus (its keys would land in another control, so none are typed).
bool SendTextToComboBox(ControlSender& sender, TargetWindow window, TargetControl* sub,
                        const QString& text);

// Focuses sub (when there is one), types the key sequence clearing, then text as it is.
void typeIntoControl(ControlSender& sender, TargetControl* sub, const QString& clearing,
                     const QString& text);

} // namespace vardelto
