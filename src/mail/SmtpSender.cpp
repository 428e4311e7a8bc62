/*
 * Sends one message over SMTP with libcurl and reports its course as short texts. sendMail first
 * checks the addresses, then builds the envelope, the headers and the MIME tree, sets them on one
 * easy handle and blocks in curl_easy_perform. During that call libcurl calls back: onDebug passes
 * protocol lines to Progress, which turns some of them into status texts, and onProgress polls the
 * cancel flag. A failure code is worded by failureText and raised after withoutSecret has masked
 * the password. Lists and the MIME tree are handed over as raw pointers, so their owners here must
 * outlive the transfer.
 */
#include "mail/SmtpSender.h"

#include "core/Clock.h"
#include "core/Errors.h"

#include <QDateTime>

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace vardelto {

namespace {

void initialiseCurl() {
    // The global setup belongs to the process, not to one sending; call_once lets sendings on
    // several threads start together, the later ones waiting until the first has finished it.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MimeDeleter {
    void operator()(curl_mime* mime) const { curl_mime_free(mime); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using ListPtr = std::unique_ptr<curl_slist, ListDeleter>;

void append(ListPtr& list, const QByteArray& line) {
    // For an empty list libcurl creates the head, otherwise it returns the head it was given. On
    // failure it returns null and leaves the old list alone, which the unique_ptr then still
    // frees.
    curl_slist* grown = curl_slist_append(list.get(), line.constData());
    if (!grown)
        Durdur(QStringLiteral("Mail hazırlanırken bellek yetmedi."));
    // Ownership is given up before the reset: grown is usually the very pointer held, and a plain
    // reset would free the list it has just taken.
    list.release();
    list.reset(grown);
}

// What the client is doing, told from the protocol as it goes by; the texts of the client's
// own steps, never what is sent (the login exchange carries the password).
class Progress {
public:
    // Both arguments are kept by reference, so the account and the callback must live as long as
    // this object.
    Progress(const SmtpAccount& account, const SmtpStatus& status)
        : m_account(account)
        , m_status(status) {}

    void text(const QByteArray& line) {
        // The text names the configured host and port, not the address being tried, so a host with
        // several addresses can give the same text more than once.
        if (line.startsWith("Trying "))
            durum(QStringLiteral("%1:%2 adresine bağlanıyor")
                      .arg(m_account.host)
                      .arg(m_account.port));
    }

    void reply(const QByteArray& line) {
        // In a reply of several lines "250-SIZE" announces more and "250 HELP" is the last, so the
        // fourth character decides; without this a long reply would be judged once per line.
        if (line.size() < 4 || line[3] == '-')
            return; // only a reply's last line
        const QByteArray code = line.left(3);
        // Code 220 comes twice: first as the server's greeting, later as the answer to STARTTLS.
        // m_connected tells the first from the second, and m_startTlsSent is cleared so that one
        // command is reported once.
        if (code == "220" && !m_connected) {
            m_connected = true;
            durum(QStringLiteral("Bağlandı"));
            m_status(QStringLiteral("Mail sunucusuna bağlandı."));
        } else if (code == "220" && m_startTlsSent) {
            m_startTlsSent = false;
            durum(QStringLiteral("Şifreli bağlantıya geçiliyor (STARTTLS)"));
        } else if (code == "235") {
            durum(QStringLiteral("Oturum açıldı"));
        } else if (code == "354") {
            durum(QStringLiteral("İleti gönderiliyor"));
        } else if (code == "221") {
            durum(QStringLiteral("Bağlantı kapatıldı"));
        }
    }

    void sent(const QByteArray& line) {
        // Runs before the server's answer arrives, so reply() already knows which command a
        // following 220 belongs to.
        if (line.startsWith("STARTTLS")) {
            m_startTlsSent = true;
        } else if (line.startsWith("MAIL FROM")) {
            m_status(QStringLiteral("Mail gönderiliyor..."));
        }
    }

private:
    void durum(const QString& text) { m_status(QStringLiteral("Durum : ") + text); }

    const SmtpAccount& m_account;
    const SmtpStatus& m_status;
    // Set by the first 220 and never cleared; one Progress therefore serves one sending.
    bool m_connected = false;
    bool m_startTlsSent = false;
};

int onDebug(CURL*, curl_infotype type, char* data, size_t size, void* user) {
    auto* progress = static_cast<Progress*>(user);
    // The data comes with a length and without a closing zero, so the size must be passed. The
    // line end is cut off to leave the bare line.
    QByteArray line(data, static_cast<qsizetype>(size));
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    switch (type) {
    case CURLINFO_TEXT:
        progress->text(line);
        break;
    case CURLINFO_HEADER_IN:
        progress->reply(line);
        break;
    case CURLINFO_HEADER_OUT:
        progress->sent(line);
        break;
    // Message data and the TLS bytes are left out; they say nothing about the steps.
    default:
        break;
    }
    return 0;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* cancel = static_cast<const std::atomic_bool*>(user);
    // A value other than 0 makes libcurl end the transfer with CURLE_ABORTED_BY_CALLBACK, which
    // failureText words as a stopped sending. The flag is atomic because another thread may set it
    // while this one is sending; without a flag the sending runs to its end.
    return cancel && cancel->load() ? 1 : 0;
}

curl_mimepart* addPart(curl_mime* mime, const char* type, const char* encoder,
                       const QByteArray& bytes) {
    curl_mimepart* part = curl_mime_addpart(mime);
    curl_mime_type(part, type);
    curl_mime_encoder(part, encoder);
    // libcurl copies the bytes here, so callers may pass temporaries such as the result of
    // toUtf8().
    curl_mime_data(part, bytes.constData(), static_cast<size_t>(bytes.size()));
    return part;
}

// The header lists go into keep, because the parts only point to them: keep must live until the
// MIME tree has been freed.
void addFiles(curl_mime* mime, const QList<MailFile>& files, bool inlined,
              std::vector<ListPtr>& keep) {
    for (const MailFile& file : files) {
        curl_mimepart* part = addPart(mime, file.contentType.constData(), "base64", file.bytes);
        const QByteArray name = file.fileName.toUtf8();
        curl_mime_filename(part, name.constData());
        ListPtr headers;
        if (inlined) {
            append(headers, "Content-Disposition: inline; filename=\"" + name + '"');
            // The content id is the bare file name in angle brackets, so a picture "a.jpg" is
            // reached from the page as "cid:a.jpg". Renaming a file here would cut that tie.
            append(headers, "Content-ID: <" + name + '>');
        } else {
            append(headers, "Content-Disposition: attachment; filename=\"" + name + '"');
        }
        // The 0 leaves the ownership with us. Moving the ListPtr into keep afterwards does not
        // move the list itself, so the pointer stays valid.
        curl_mime_headers(part, headers.get(), 0);
        keep.push_back(std::move(headers));
    }
}

// Html: an empty plain alternative, then the page with its pictures as one related whole, so
// that a reader shows the page and finds its pictures by their content ids. Attachments: the
// plain body, then the files.
curl_mime* buildBody(CURL* easy, const OutgoingMail& mail, std::vector<ListPtr>& keep) {
    curl_mime* root = curl_mime_init(easy);
    if (mail.mode == OutgoingMail::Mode::Html) {
        // The order counts: in multipart/alternative the last part is the preferred one, so the
        // plain part must come before the page.
        addPart(root, "text/plain; charset=UTF-8", "quoted-printable", QByteArray());
        curl_mime* related = curl_mime_init(easy);
        addPart(related, "text/html; charset=UTF-8", "quoted-printable", mail.html.toUtf8());
        addFiles(related, mail.files, true, keep);
        curl_mimepart* page = curl_mime_addpart(root);
        // The root takes over the related tree with this call; the caller frees the root alone,
        // and both go.
        curl_mime_subparts(page, related);
        // Set by hand, since the pictures belong to the page and are not separate items as in
        // multipart/mixed.
        curl_mime_type(page, "multipart/related; type=\"text/html\"");
    } else {
        addPart(root, "text/plain; charset=UTF-8", "quoted-printable", mail.plainText.toUtf8());
        addFiles(root, mail.files, false, keep);
    }
    return root;
}

// The client's message is appended as it came; the caller must put the result through
// withoutSecret before showing it.
QString failureText(CURLcode code, const SmtpAccount& account, const QString& clientMessage) {
    QString text;
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
        text = QStringLiteral("Mail sunucusuna bağlanılamadı (%1:%2).")
                   .arg(account.host)
                   .arg(account.port);
        break;
    case CURLE_USE_SSL_FAILED:
        text = QStringLiteral("Mail sunucusu şifreli bağlantı (STARTTLS) sunmuyor; hesap parolası "
                              "şifresiz gönderilmeyeceği için mail gönderilmedi.");
        break;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CONNECT_ERROR:
        text = QStringLiteral("Mail sunucusuyla güvenli bağlantı kurulamadı; sunucunun "
                              "sertifikası doğrulanamadı.");
        break;
    case CURLE_LOGIN_DENIED:
        text = QStringLiteral("Mail sunucusu hesap adını veya parolayı kabul etmedi.");
        break;
    case CURLE_ABORTED_BY_CALLBACK:
        text = QStringLiteral("Mail gönderimi durduruldu.");
        break;
    default:
        text = QStringLiteral("Mail gönderilemedi.");
        break;
    }
    return text + QStringLiteral(" Mail istemcisinin iletisi: ") + clientMessage;
}

// An address as a person can read it in a message: control characters shown as "?".
QString printable(QString text) {
    for (QChar& c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.category() == QChar::Other_Control)
            c = QLatin1Char('?');
    }
    return text;
}

} // namespace

QString withoutSecret(QString text, const QString& secret) {
    // Replacing an empty text would put the stars between all the letters.
    if (secret.isEmpty())
        return text;
    const QString hidden = QStringLiteral("****");
    text.replace(secret, hidden);
    // Base64 is masked as well, since a login exchange can carry the password in that form: for
    // "abc" both "abc" and "YWJj" become "****".
    text.replace(QString::fromLatin1(secret.toUtf8().toBase64()), hidden);
    return text;
}

void sendMail(const SmtpAccount& account, const OutgoingMail& mail, const SmtpStatus& status,
              const std::atomic_bool* cancel) {
    initialiseCurl();
    std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    if (!easy)
        Durdur(QStringLiteral("Mail istemcisi başlatılamadı."));
    CURL* e = easy.get();

    const QList<QString> addresses = recipientAddresses(mail.recipients);
    if (addresses.isEmpty())
        Durdur(QStringLiteral("Seçilen kişinin mail adresi yok."));
    // An address goes into the envelope and the headers as it is: a line break or a bracket in
    // it could add recipients or forge the message.
    QList<QString> checked = addresses;
    if (!mail.fromAddress.isEmpty())
        checked.append(mail.fromAddress);
    for (const QString& address : checked) {
        if (!isMailAddress(address))
            Durdur(QStringLiteral("Mail adresi geçersiz: \"%1\"; mail gönderilmedi.")
                       .arg(printable(address)));
    }

    const QByteArray url =
        QStringLiteral("smtp://%1:%2").arg(account.host).arg(account.port).toUtf8();
    const QByteArray login = account.login.toUtf8();
    const QByteArray password = account.password.toUtf8();
    const QByteArray from = '<' + mail.fromAddress.toUtf8() + '>';
    const QByteArray caFile = account.caFile.toLocal8Bit();

    ListPtr recipients;
    // The envelope decides who receives the message; the "To" header below only shows the same
    // addresses. Names from the list appear in neither.
    for (const QString& address : addresses)
        append(recipients, '<' + address.toUtf8() + '>');

    // In Html mode the sender is shown under the login name and mail.fromName is not used; an
    // empty login leaves the bare address.
    const QString fromName = mail.mode == OutgoingMail::Mode::Html ? account.login : mail.fromName;
    ListPtr headers;
    append(headers, "Date: " + Clock::now().toString(Qt::RFC2822Date).toLatin1());
    append(headers, "From: " + mailbox(fromName, mail.fromAddress));
    append(headers, "To: " + addresses.join(QStringLiteral(", ")).toUtf8());
    append(headers, "Subject: " + encodedHeaderText(mail.subject));
    // The top-level type must match what buildBody makes: two versions of one content, or a text
    // followed by separate files.
    append(headers, mail.mode == OutgoingMail::Mode::Html
                        ? QByteArray("Content-Type: multipart/alternative")
                        : QByteArray("Content-Type: multipart/mixed"));

    // Declared before body so that it is destroyed after it; the MIME parts still point to these
    // lists.
    std::vector<ListPtr> partHeaders;
    std::unique_ptr<curl_mime, MimeDeleter> body(buildBody(e, mail, partHeaders));

    char errorBuffer[CURL_ERROR_SIZE] = {};
    Progress progress(account, status);
    curl_easy_setopt(e, CURLOPT_URL, url.constData());
    curl_easy_setopt(e, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    // The check above covers who issued the certificate; the 2 also demands that it is made out to
    // the host we connect to.
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.isEmpty())
        curl_easy_setopt(e, CURLOPT_CAINFO, caFile.constData());
    // Without a login no credentials are set, and the password is not handed to libcurl at all.
    if (!login.isEmpty()) {
        curl_easy_setopt(e, CURLOPT_USERNAME, login.constData());
        curl_easy_setopt(e, CURLOPT_PASSWORD, password.constData());
    }
    curl_easy_setopt(e, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(e, CURLOPT_MAIL_RCPT, recipients.get());
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(e, CURLOPT_MIMEPOST, body.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, 20L);
    curl_easy_setopt(e, CURLOPT_SERVER_RESPONSE_TIMEOUT, 60L);
    // Keeps libcurl from using signals for its timeouts; they act on the whole process and do not
    // suit a worker thread.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_VERBOSE, 1L); // feeds the progress texts, printed nowhere
    curl_easy_setopt(e, CURLOPT_DEBUGFUNCTION, onDebug);
    curl_easy_setopt(e, CURLOPT_DEBUGDATA, &progress);
    // The progress callback, and with it the cancel flag, is asked only when progress is switched
    // on.
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, onProgress);
    // The option takes a plain void pointer; onProgress turns it back into a const one and only
    // reads it.
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, const_cast<std::atomic_bool*>(cancel));

    status(QStringLiteral("Mail sunucusuna bağlanıyor..."));
    const CURLcode code = curl_easy_perform(e);
    if (code != CURLE_OK) {
        // The buffer starts zeroed, so an empty first byte means libcurl left no detail, and the
        // general text for the code is used.
        const QString clientMessage =
            QString::fromUtf8(errorBuffer[0] ? errorBuffer : curl_easy_strerror(code));
        Durdur(withoutSecret(failureText(code, account, clientMessage), account.password));
    }
    status(QStringLiteral("Gönderildi."));
}

} // namespace vardelto
