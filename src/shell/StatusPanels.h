#pragma once

#include <QObject>
#include <QTimer>

class QLabel;
class QProgressBar;
class QStatusBar;

namespace vardelto {

// The status bar's panels, left to right: the status message, two empty panels, the logged-in
// user and the keyboard's state; a busy bar appears while a page is read.
class StatusPanels final : public QObject {
    Q_OBJECT

public:
    explicit StatusPanels(QStatusBar* bar);

    void setMessage(const QString& text);
    QString message() const;
    void setUser(const QString& name);
    void setBusy(bool busy);

private:
    void showKeyboardState();

    QLabel* m_message;
    QLabel* m_user;
    QLabel* m_keyboard;
    QProgressBar* m_busy;
    QTimer m_keyboardTimer;
};

} // namespace vardelto
