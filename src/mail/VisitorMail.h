#pragma once

#include "core/Clock.h"
#include "mail/MailTemplate.h"
#include "mail/OutgoingMail.h"
#include "mail/StaffList.h"

#include <QDateTime>
#include <QImage>
#include <QString>

#include <functional>

namespace vardelto {

struct AppContext;
class FieldSet;

// How a prepared message reaches the server: at once on this thread, or on a worker while the
// window goes on (the dialog's). Raises VardeltoError when the sending fails.
class MailTransport {
public:
    virtual ~MailTransport() = default;
    virtual void send(const SmtpAccount& account, const OutgoingMail& mail) = 0;
};

// sendMail on the calling thread, its progress through Bilgiver.
class DirectMailTransport final : public MailTransport {
public:
    explicit DirectMailTransport(AppContext& app)
        : m_app(app) {}
    void send(const SmtpAccount& account, const OutgoingMail& mail) override;

private:
    AppContext& m_app;
};

// The account of the "Mail" settings; the CA file comes from VARDELTO_SMTP_CA_FILE when set
// (the tests' own server; a company's private certificate authority), else the system's list.
SmtpAccount smtpAccount(AppContext& app);

// The visitor-mail commands on the shown record, without a window: the dialog's buttons call
// them. save is the window's "Kaydet" (RecordKeeping::SBKaydetClick).
class VisitorMail {
public:
    struct Pictures {
        QImage front; // the record's front page: <img src="image:ONYUZ">
        QImage back;  // its back page: <img src="image:ARKAYUZ">
    };

    VisitorMail(AppContext& app, FieldSet& record, std::function<void()> save);

    // "Gönder" is offered only with a mail server set.
    bool canSend() const;

    // Opens the template file for the person to redesign (the window opens an editor).
    std::function<void(const QString& path)> openTemplate;

    enum class Outcome { Sent, TemplateWritten };

    // "Gönder": without a template, writes the built-in one and opens it; nothing is sent or
    // saved. Otherwise builds the message from the template, sends it to the row's EMAIL and
    // notes the visited person in the record and saves it. The visit is saved also when the
    // sending failed (the visitor is in the building all the same); the failure is then
    // raised, saying so.
    Outcome btnMailGonderClick(const StaffRow& row, const Pictures& pictures,
                               MailTransport& transport);

    // "Kaydet ve Kapat": entry date and time now and the visited person, then saves; no mail.
    void saveAndClose(const StaffRow& row, const QDateTime& now = Clock::now());

    // The message btnMailGonderClick sends (the template must exist).
    OutgoingMail buildMail(const StaffRow& row, const Pictures& pictures);

private:
    QString recordValue(const QString& column) const;
    // What the template is filled with: the record, the staff row, the pictures.
    ReportValues templateValues(const StaffRow& row, const Pictures& pictures) const;

    AppContext& m_app;
    FieldSet& m_record;
    std::function<void()> m_save;
};

} // namespace vardelto
