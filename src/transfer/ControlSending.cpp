#include "transfer/ControlSending.h"

#include "transfer/GetCharCode.h"
#include "transfer/KeySequenceEscape.h"

#include <QThread>

namespace vardelto {

namespace {

void focusControl(TargetControl* sub) {
    if (sub != nullptr)
        sub->focus();
}

void pause(const ControlSender& sender, int ms) {
    if (ms <= 0)
        return;
    if (sender.sendKeys.sleep)
        sender.sendKeys.sleep(ms);
    else
        QThread::msleep(ms);
}

// Keys reach another program through the X server and are read there later: without a pause
// after each event a toolkit that moves its focus meanwhile puts the last keys elsewhere.
SendKeysOptions keyOptions(const ControlSender& sender) {
    SendKeysOptions options = sender.sendKeys;
    options.pauseMs = sender.TusDizinindeBekle ? sender.SendKeysBeklemeSuresi : 0;
    return options;
}

QString keystrokeText(const ControlSender& sender, const QString& text) {
    QString typed;
    typed.reserve(text.size());
    for (const QChar c : text)
        typed +=
            GetCharCode(c, sender.BuyukHarfeDonustur, sender.IlkHarfBuyukDigerleriKucukDegistir);
    return typed;
}

void sendKeysMethod(ControlSender& sender, TargetWindow window, TargetControl* sub,
                    const QString& text) {
    ActivateWindow(sender.desktop, window);
    focusControl(sub);
    SendKeysOptions options = keyOptions(sender);
    SendKeys(sender.injector, sender.SendKeysOnEk, true, options);
    SendKeys(sender.injector, escapeKeySequenceText(text), true, options);
    SendKeys(sender.injector, sender.SendKeysSonEk, true, options);
    pause(sender, sender.SendKeysBeklemeSuresi);
}

} // namespace

bool ActivateWindow(TargetDesktop& desktop, TargetWindow H) {
    if (H == 0)
        return false;
    desktop.setForeground(H);
    desktop.restore(H);
    return true;
}

void typeIntoControl(ControlSender& sender, TargetControl* sub, const QString& clearing,
                     const QString& text) {
    focusControl(sub);
    const SendKeysOptions options = keyOptions(sender);
    SendKeys(sender.injector, clearing, true, options);
    SendKeys(sender.injector, escapeKeySequenceText(text), true, options);
}

bool SendTextToComboBox(ControlSender& sender, TargetWindow window, TargetControl* sub,
                        const QString& text) {
    const QString& method = sender.AktarimMetodu;
    if (method == QLatin1String("3")) {
        sendKeysMethod(sender, window, sub, text);
        return true;
    }
    const bool keystrokes = method == QLatin1String("4");
    if (!keystrokes && method != QLatin1String("2"))
        return true; // a method that sends nothing
    if (sub == nullptr)
        return false;
    if (!keystrokes && sub->setText(text))
        return true;
    // Keystrokes, and a refused set-text typed over whatever the entry held (the text as it is),
    // go only into the control itself. Method 4 focuses twice, as the dialog-control switch
    // went twice.
    for (int focusings = keystrokes ? 2 : 1; focusings > 0; --focusings) {
        if (!sub->focus())
            return false;
    }
    if (keystrokes)
        typeIntoControl(sender, nullptr, QStringLiteral("{DEL}"), keystrokeText(sender, text));
    else
        typeIntoControl(sender, nullptr, QStringLiteral("^a{DEL}"), text);
    return true;
}

} // namespace vardelto
