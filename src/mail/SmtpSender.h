#pragma once

#include "mail/OutgoingMail.h"

#include <QString>

#include <atomic>
#include <functional>

namespace vardelto {

// Progress texts of one sending, in the order they happen.
using SmtpStatus = std::function<void(const QString& text)>;

// Sends one message through libcurl: the connection must switch to TLS with STARTTLS before the
// login (a server without it is refused, the password never goes out in clear), the server's
// certificate is always verified. Informs "Mail sunucusuna bağlanıyor...", "Mail sunucusuna
// bağlandı.", "Mail gönderiliyor...", "Gönderildi." and every step of the client as "Durum : "
// and its text. Raises VardeltoError with a Turkish text and the client's own message when the
// connection, the login or the sending fails. A set cancel flag ends the sending as a failure.
// May run on any thread; status is called on that thread.
void sendMail(const SmtpAccount& account, const OutgoingMail& mail, const SmtpStatus& status,
              const std::atomic_bool* cancel = nullptr);

// The text without the password in any form a client could print it (plain, or inside base64
// of an AUTH exchange); used on every text the sending shows.
QString withoutSecret(QString text, const QString& secret);

} // namespace vardelto
