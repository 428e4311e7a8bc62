/*
 * Sends a mail on a worker thread while the caller waits in a local event loop, so the window
 * keeps painting and reacting. To the caller, send still looks synchronous: it returns or raises
 * after the worker has ended. Status texts come back as queued calls.
 */
#include "mail/ui/BackgroundMailTransport.h"

#include "core/AppContext.h"
#include "core/Errors.h"
#include "mail/SmtpSender.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QThread>

#include <memory>
#include <optional>

namespace vardelto {

BackgroundMailTransport::BackgroundMailTransport(AppContext& app, QObject* parent)
    : QObject(parent)
    , m_app(app) {}

void BackgroundMailTransport::send(const SmtpAccount& account, const OutgoingMail& mail) {
    // A cancel left from an earlier sending must not stop this one.
    m_cancel = false;
    m_busy = true;
    std::optional<QString> failure;
    QEventLoop loop;
    QPointer<BackgroundMailTransport> self(this);
    const QString password = account.password;
    // Texts cross to this thread as queued calls; the worker never touches a widget.
    const auto report = [self, password](const QString& text) {
        QMetaObject::invokeMethod(
            self.data(),
            [self, text = withoutSecret(text, password)] {
                if (!self)
                    return;
                self->m_app.status.Bilgiver(text);
                if (self->progress)
                    self->progress(text);
            },
            Qt::QueuedConnection);
    };
    // Captures locals by reference, which holds because send waits for the worker before leaving.
    std::unique_ptr<QThread> worker(QThread::create([&, report] {
        try {
            sendMail(account, mail, report, &m_cancel);
        } catch (const VardeltoError& error) {
            failure = error.text();
        }
    }));
    // Delivered through this thread's queue, so a worker that ends before exec() still ends the
    // loop.
    connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec();
    // After this, failure can be read without a lock.
    worker->wait();
    // The texts queued before the end are shown before the outcome.
    QCoreApplication::sendPostedEvents(this);
    m_busy = false;
    if (failure)
        Durdur(*failure);
}

} // namespace vardelto
