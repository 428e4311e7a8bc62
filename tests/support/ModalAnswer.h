#pragma once

#include "support/WaitUntil.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QList>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace vardelto {

// Answers the modal dialogs of type D that open while the test's events run: each time one is
// shown, the next scripted step acts on it (a step that leaves it open is followed by the next
// step). A dialog with no step left is closed at once and counted as unexpected, and a dialog
// still open at the deadline is closed, so a question nobody scripted fails the test instead
// of hanging it.
template <typename D> class ModalAnswer {
public:
    using Step = std::function<void(D&)>;

    explicit ModalAnswer(QList<Step> steps = {})
        : m_steps(std::move(steps))
        , m_deadline(kTestWaitMs) {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
        m_timer.start(10);
    }

    void add(Step step) { m_steps.append(std::move(step)); }
    int answered() const { return m_answered; }
    int unexpected() const { return m_unexpected; }
    bool allAnswered() const { return m_steps.isEmpty(); }

private:
    void tick() {
        QWidget* modal = QApplication::activeModalWidget();
        auto* shown = qobject_cast<D*>(modal);
        if (m_acting || !modal)
            return;
        if (shown && !m_steps.isEmpty()) {
            m_acting = true;
            ++m_answered;
            m_steps.takeFirst()(*shown);
            m_acting = false;
        } else if (shown) {
            ++m_unexpected;
            shown->close();
        } else if (m_deadline.hasExpired()) {
            modal->close();
        }
    }

    QList<Step> m_steps;
    QDeadlineTimer m_deadline;
    QTimer m_timer;
    int m_answered = 0;
    int m_unexpected = 0;
    bool m_acting = false;
};

} // namespace vardelto
