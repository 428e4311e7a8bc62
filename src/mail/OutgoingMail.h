#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace vardelto {

// Where and as whom a message is sent. The password is a secret: it never goes into a status
// line, an error text or a log.
struct SmtpAccount {
    QString host;
    int port = 25;
    QString login;
    QString password;
    // A CA file trusted for the server's certificate instead of the system's list; empty: the
    // system's list.
    QString caFile;
};

// A file the message carries: a picture of the HTML page (inline, its name also its content
// id) or a page of the attachment mode.
struct MailFile {
    QString fileName;
    QByteArray contentType; // "image/jpeg"
    QByteArray bytes;
};

// One message, as it is handed to the mail client.
struct OutgoingMail {
    enum class Mode {
        Html,       // multipart/alternative: an empty plain part and the HTML with its pictures
        Attachments // a plain-text body with the files as attachments
    };
    Mode mode = Mode::Html;
    QString fromAddress;
    QString fromName;
    QString recipients; // an address list: "a@x, B <b@y>; c@z"
    QString subject;
    QString html;      // Html mode
    QString plainText; // Attachments mode
    QList<MailFile> files;
};

// The bare addresses of an address list ("," or ";" between them, "Name <address>" allowed).
QList<QString> recipientAddresses(const QString& recipients);

// Whether a text is one mailbox address that may go into the SMTP envelope and a header as it
// is: one "@" between a local part and a domain, neither empty, no blank, no control character
// and none of the header syntax ("<", ">", "(", ")", "[", "]", "\\", ",", ";", ":", quotes).
// Letters beyond ASCII are allowed.
bool isMailAddress(const QString& address);

// A header value in RFC 2047 encoded words when it is not plain ASCII.
QByteArray encodedHeaderText(const QString& text);

// "Name <address>", the name encoded when needed; the bare address without a name.
QByteArray mailbox(const QString& name, const QString& address);

} // namespace vardelto
