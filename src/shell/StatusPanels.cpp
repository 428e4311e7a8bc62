/*
 * Lays out a row of sunken labels and a busy bar on a status bar, and keeps pointers to those
 * whose content changes later. The labels, the busy bar and this object are all children of the
 * bar, which deletes them. The setters write straight to their widget, while the keyboard panel is
 * refreshed by polling on a timer.
 */
#include "shell/StatusPanels.h"

#include "shell/KeyboardLocks.h"

#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>

namespace vardelto {

namespace {

QLabel* panel(QStatusBar* bar, const QString& name, int width) {
    auto* label = new QLabel(bar);
    label->setObjectName(name);
    label->setMinimumWidth(width);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    // The width also decides the stretch: the 500 wide message panel takes the spare room, the
    // narrower ones keep to their size.
    bar->addWidget(label, width >= 500 ? 1 : 0);
    return label;
}

} // namespace

StatusPanels::StatusPanels(QStatusBar* bar)
    : QObject(bar) {
    bar->setObjectName(QStringLiteral("RStatusBar"));
    m_message = panel(bar, QStringLiteral("StatusMessage"), 500);
    m_message->setText(QStringLiteral("Mesaj"));
    panel(bar, QStringLiteral("StatusPanel1"), 100);
    panel(bar, QStringLiteral("StatusPanel2"), 100);
    m_user = panel(bar, QStringLiteral("StatusUser"), 100);
    m_keyboard = panel(bar, QStringLiteral("StatusKeyboard"), 160);
    m_busy = new QProgressBar(bar);
    m_busy->setObjectName(QStringLiteral("ReadingProgress"));
    // An empty range makes Qt show a moving bar without a percentage.
    m_busy->setRange(0, 0);
    m_busy->setMaximumWidth(120);
    m_busy->setVisible(false);
    bar->addPermanentWidget(m_busy);
    connect(&m_keyboardTimer, &QTimer::timeout, this, &StatusPanels::showKeyboardState);
    m_keyboardTimer.start(300);
    // Fills the panel at once instead of after the first 300 ms.
    showKeyboardState();
}

void StatusPanels::setMessage(const QString& text) {
    m_message->setText(text);
}

QString StatusPanels::message() const {
    return m_message->text();
}

void StatusPanels::setUser(const QString& name) {
    m_user->setText(name);
}

void StatusPanels::setBusy(bool busy) {
    m_busy->setVisible(busy);
}

// With Caps Lock and Num Lock on, the panel reads "CAPS NUM INS".
void StatusPanels::showKeyboardState() {
    const KeyboardLocks locks = keyboardLocks();
    QStringList shown;
    if (locks.caps)
        shown << QStringLiteral("CAPS");
    if (locks.num)
        shown << QStringLiteral("NUM");
    if (locks.scroll)
        shown << QStringLiteral("SCRL");
    // Edit boxes insert; there is no overwrite mode.
    shown << QStringLiteral("INS");
    m_keyboard->setText(shown.join(u' '));
}

} // namespace vardelto
