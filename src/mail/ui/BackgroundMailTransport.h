#pragma once

#include "mail/VisitorMail.h"

#include <QObject>

#include <atomic>
#include <functional>

namespace vardelto {

// Sends on a worker thread while the window's events go on: the call returns when the sending
// has ended, and the progress texts arrive on the window's thread through Bilgiver and
// progress. cancel() ends a sending under way as a failure.
class BackgroundMailTransport final : public QObject, public MailTransport {
    Q_OBJECT

public:
    explicit BackgroundMailTransport(AppContext& app, QObject* parent = nullptr);

    void send(const SmtpAccount& account, const OutgoingMail& mail) override;
    void cancel() { m_cancel = true; }
    bool busy() const { return m_busy; }

    // Each progress text also goes here (the dialog's own line).
    std::function<void(const QString& text)> progress;

private:
    AppContext& m_app;
    std::atomic_bool m_cancel = false;
    bool m_busy = false;
};

} // namespace vardelto
