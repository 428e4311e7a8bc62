/*
 * Watches key presses across the application and feeds those of one window to the card capture
 * with their time, emitting a signal when a card is read or fails.
 */
#include "shell/CardReaderKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <utility>

namespace vardelto {

CardReaderKeys::CardReaderKeys(QWidget* window, std::function<CardPositionTexts()> positions)
    : QObject(window)
    , m_window(window)
    , m_capture(std::move(positions)) {
    m_clock.start();
    // On the application, so the keys come here before any control of the window has them.
    qApp->installEventFilter(this);
}

CardReaderKeys::~CardReaderKeys() {
    // The application object may already be gone when the window is destroyed.
    if (qApp)
        qApp->removeEventFilter(this);
}

bool CardReaderKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    // Qt also sends keys to window objects that are not widgets; these and other windows' widgets
    // pass untouched.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != m_window)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->text().size() != 1)
        return false;
    const CardKeyStep step = m_capture.feed(key->text().at(0), m_clock.elapsed());
    if (step.card)
        emit cardRead(step.card->number, step.card->expiry);
    if (!step.error.isEmpty())
        emit cardFailed(step.error);
    return step.swallowed;
}

} // namespace vardelto
