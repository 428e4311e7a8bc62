/*
 * Builds the visitor mail from the template, the shown record and a staff row, hands it to a
 * transport and then saves the visit. buildMail collects the values under the names the template
 * uses, then makes either a page with inline pictures or a plain text with the rendered pages as
 * files. btnMailGonderClick controls the order: template, message, sending, record, save, and only
 * then a sending failure is raised. The transport decides on which thread the sending runs; its
 * send returns when the outcome is known.
 */
#include "mail/VisitorMail.h"

#include "core/AppContext.h"
#include "core/Errors.h"
#include "core/SettingReader.h"
#include "fields/ColumnRule.h"
#include "fields/FieldSet.h"
#include "mail/MojibakeRepair.h"
#include "mail/SmtpSender.h"

#include <QBuffer>
#include <QFile>

#include <optional>

namespace vardelto {

namespace {

QByteArray jpegBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // JPEG at quality 90, matching the "image/jpeg" the callers write beside these bytes.
    image.save(&buffer, "JPEG", 90);
    return bytes;
}

QString readTemplate(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        Durdur(QStringLiteral("Mail şablonu okunamadı: %1 (%2)").arg(path, file.errorString()));
    return QString::fromUtf8(file.readAll());
}

} // namespace

void DirectMailTransport::send(const SmtpAccount& account, const OutgoingMail& mail) {
    sendMail(account, mail, [&](const QString& text) {
        // The texts are masked here too, so the password cannot reach the status line through the
        // client's words.
        m_app.status.Bilgiver(withoutSecret(text, account.password));
    });
}

SmtpAccount smtpAccount(AppContext& app) {
    const Settings& s = app.settings;
    return {s.MailSmtpHost, s.MailSmtpPort, s.MailLogin, s.MailPassword,
            qEnvironmentVariable("VARDELTO_SMTP_CA_FILE")};
}

VisitorMail::VisitorMail(AppContext& app, FieldSet& record, std::function<void()> save)
    : m_app(app)
    , m_record(record)
    , m_save(std::move(save)) {}

bool VisitorMail::canSend() const {
    return !m_app.settings.MailSmtpHost.isEmpty();
}

QString VisitorMail::recordValue(const QString& column) const {
    // The register's column of a field is its name without "EDIT_"; names compare without
    // regard to case, so this finds the Edit_ fields too.
    return m_record.text(QStringLiteral("EDIT_") + column);
}

ReportValues VisitorMail::templateValues(const StaffRow& row, const Pictures& pictures) const {
    ReportValues values;
    // A field's register column is its name without its prefix ("EDIT_ADI", "Edit_GELDIGI_DEPT").
    for (const QString& name : m_record.allFields()) {
        // Fields that ColumnRule does not count as stored are left out, so the template cannot
        // show them.
        if (ColumnRule::isStoredName(name))
            values.fields.insert(name.section(QLatin1Char('_'), 1).toUpper(), m_record.text(name));
    }
    // The prefix keeps staff columns apart from record fields of the same name: EMAIL of the row
    // is filled in as MAILLIST_EMAIL. Upper case makes the key independent of how the database
    // writes the column.
    for (qsizetype i = 0; i < row.columns.size(); ++i)
        values.fields.insert(QStringLiteral("MAILLIST_") + row.columns[i].toUpper(),
                             row.values.value(i).toString());
    values.images.insert(QStringLiteral("ONYUZ"), pictures.front);
    values.images.insert(QStringLiteral("ARKAYUZ"), pictures.back);
    return values;
}

OutgoingMail VisitorMail::buildMail(const StaffRow& row, const Pictures& pictures) {
    const Settings& s = m_app.settings;
    OutgoingMail mail;
    mail.fromAddress = s.MailFromMail;
    mail.fromName = s.MailFromName;
    mail.recipients = row.text(QStringLiteral("EMAIL"));
    mail.subject = s.MailSubject;
    // Read anew for each message, so an edited template counts from the next mail on. An
    // unreadable file raises here.
    const QString page = readTemplate(mailTemplatePath(m_app.home));
    const ReportValues values = templateValues(row, pictures);

    // The setting picks the mode. With it the template is rendered to pictures, Mail_1.jpg
    // onwards, and the greeting is plain text; otherwise the filled page itself is the message.
    if (readSettingFlag(m_app, SettingId::ResimleriEkOlarakGonder)) {
        mail.mode = OutgoingMail::Mode::Attachments;
        const QString newline = QStringLiteral("\r\n");
        mail.plainText = QStringLiteral("Sayın ") + row.visitedName() + newline + newline +
                         recordValue(QStringLiteral("ADI")) + QLatin1Char(' ') +
                         recordValue(QStringLiteral("SOYADI")) +
                         QStringLiteral(" isimli misafiriniz sizi ziyarete gelmiştir.") + newline +
                         newline + QStringLiteral("İyi Günler");
        const QList<QImage> pages = renderMailPages(page, values);
        for (qsizetype i = 0; i < pages.size(); ++i)
            mail.files.append(
                {QStringLiteral("Mail_%1.jpg").arg(i + 1), "image/jpeg", jpegBytes(pages[i])});
        return mail;
    }
    mail.mode = OutgoingMail::Mode::Html;
    const MailPage filled = mailPage(page, values);
    // Repaired after the filling, so garbled letters from the template and from the inserted
    // values are both caught.
    mail.html = repairTurkishLetters(filled.html);
    // The names are kept as mailPage gives them, because the sender also makes them the content
    // ids.
    for (const auto& [fileName, image] : filled.pictures)
        mail.files.append({fileName, "image/jpeg", jpegBytes(image)});
    return mail;
}

VisitorMail::Outcome VisitorMail::btnMailGonderClick(const StaffRow& row, const Pictures& pictures,
                                                     MailTransport& transport) {
    if (writeMailTemplateIfMissing(m_app.home)) {
        // The callback is optional; calling an empty std::function would throw.
        if (openTemplate)
            openTemplate(mailTemplatePath(m_app.home));
        return Outcome::TemplateWritten;
    }
    m_app.status.Bilgiver(QStringLiteral("Mail oluşturuluyor. Lütfen bekleyiniz..."));
    // An error while building leaves from here, before the record is changed or saved.
    const OutgoingMail mail = buildMail(row, pictures);
    m_app.status.Bilgiver(QStringLiteral("Rapor hazırlandı. Mail sunucusuna yönelendiriliyor..."));

    // The failure is held back until the record is saved; raising it at once would lose the visit.
    // Only VardeltoError is held, other exceptions pass straight through.
    std::optional<QString> failure;
    try {
        transport.send(smtpAccount(m_app), mail);
    } catch (const VardeltoError& error) {
        failure = error.text();
    }
    m_record.setText(u"Edit_GELDIGI_DEPT", row.visitedName());
    m_save();
    // The added sentence tells the person that the visit is stored, so it need not be entered
    // again.
    if (failure)
        Durdur(*failure + QStringLiteral("\nZiyaretçi kaydı mail gönderilmeden kaydedildi."));
    return Outcome::Sent;
}

// Sets the entry date and time as well, which btnMailGonderClick leaves alone. Hours have two
// digits and run to 23, as in "09:05:07".
void VisitorMail::saveAndClose(const StaffRow& row, const QDateTime& now) {
    m_record.setText(u"Edit_GIRISTARIHI", now.date().toString(QStringLiteral("dd.MM.yyyy")));
    m_record.setText(u"Edit_GIRISSAATI", now.time().toString(QStringLiteral("HH:mm:ss")));
    m_record.setText(u"Edit_GELDIGI_DEPT", row.visitedName());
    m_save();
}

} // namespace vardelto
