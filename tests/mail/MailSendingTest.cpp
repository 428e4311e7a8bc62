/*
 * Sends visitor mail over SMTP to the test servers, then reads the delivered .eml files from the
 * server's folder and checks their headers, parts and pictures. SetUp fills the settings from
 * environment variables and gives the test a sender address of its own, which messages() later
 * uses to pick its files out of the shared folder. A test writes the page template first, then
 * calls send(), then received(). Failed sends are checked through the error text, the saved visit
 * and the absence of any message.
 */
#include "MailTestSupport.h"

#include "ReceivedMail.h"
#include "core/SettingReader.h"
#include "mail/MailTemplate.h"
#include "support/Environment.h"
#include "support/WaitUntil.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QUuid>

namespace vardelto::test {

using namespace Qt::StringLiterals;

namespace {

// The test command's mail servers (scripts/test-mail.sh).
QString serverVariable(const char* name) {
    return qEnvironmentVariable(name);
}

class MailSendingTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (serverVariable("VARDELTO_TEST_SMTP").isEmpty())
            MISSING_ENVIRONMENT() << "VARDELTO_TEST_SMTP is not set: no mail server for this run";
        // The setup has to exist before useServer(), which writes into its settings.
        setup = std::make_unique<VisitorMailSetup>(Backend::SQLite);
        useServer(serverVariable("VARDELTO_TEST_SMTP"));
        Settings& s = setup->reg.app->settings;
        s.MailLogin = serverVariable("VARDELTO_TEST_SMTP_USER");
        s.MailPassword = serverVariable("VARDELTO_TEST_SMTP_PASSWORD");
        // Tests run side by side against one server: each knows its messages by its sender.
        sender = u"resepsiyon+%1@firma.com.tr"_s.arg(
            QUuid::createUuid().toString(QUuid::Id128).left(12));
        // The sender is "resepsiyon+" and the first 12 hex digits of a random id. It has to be set
        // before the first send, as messages() compares against it.
        s.MailFromMail = sender;
        s.MailFromName = u"Ön Büro"_s;
        s.MailSubject = u"Ziyaretçi geldi: Ayşe Çelik"_s;
        mailDir = QDir(serverVariable("VARDELTO_TEST_SMTP_MAILDIR"));
        // A red front and a blue back of known size: if the two were swapped on the way, the
        // colours in the received mail would show it.
        front = QImage(320, 200, QImage::Format_RGB32);
        front.fill(QColor(200, 30, 30));
        back = QImage(320, 200, QImage::Format_RGB32);
        back.fill(QColor(30, 30, 200));
    }
    void TearDown() override { setup.reset(); }

    void useServer(const QString& hostAndPort) {
        Settings& s = setup->reg.app->settings;
        s.MailSmtpHost = hostAndPort.section(u':', 0, 0);
        s.MailSmtpPort = hostAndPort.section(u':', 1, 1).toInt();
    }

    // Writes the bytes as they are, so a test can pass garbled text on purpose. The file is closed
    // when the function returns, before send() needs it. A failed open ends only this helper, not
    // the calling test.
    void writeTemplate(const QByteArray& html) {
        QFile file(mailTemplatePath(setup->reg.app->home));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(html);
    }

    // The messages in dir that this test sent.
    QList<QByteArray> messages(const QDir& dir) const {
        QList<QByteArray> mine;
        for (const QString& name : dir.entryList({u"*.eml"_s}, QDir::Files, QDir::Name)) {
            QFile file(dir.filePath(name));
            // A file that cannot be opened is passed over and counts as not received.
            if (file.open(QIODevice::ReadOnly)) {
                const QByteArray raw = file.readAll();
                // The sender must stand on the first line of the file. The line end is part of the
                // comparison, so a longer address with the same beginning does not match.
                if (raw.startsWith("X-Envelope-From: " + sender.toUtf8() + "\r\n"))
                    mine.append(raw);
            }
        }
        return mine;
    }

    // The one message the server received from this test.
    ReceivedPart received() {
        QList<QByteArray> mine;
        // The file may turn up a little after the client has finished, so the folder is read again
        // until a message is there. Each try refills mine, and the last one is what the lines
        // below use.
        EXPECT_TRUE(waitWithoutEvents([&] {
            mine = messages(mailDir);
            return !mine.isEmpty();
        }));
        // EXPECT_TRUE does not stop the function, and first() must not be called on an empty list.
        if (mine.isEmpty())
            return {};
        // The wait ends at the first message, so this catches one that was delivered twice.
        EXPECT_EQ(mine.size(), 1);
        return parseReceivedMail(mine.first());
    }

    // Sends to the staff row of this surname; the error text when it failed.
    QString send(const QString& surname) {
        DirectMailTransport transport(*setup->reg.app);
        try {
            // The click handler is called directly, without a window, with the front picture first
            // and the back second.
            setup->mail->btnMailGonderClick(setup->staffRow(surname), {front, back}, transport);
        } catch (const VardeltoError& error) {
            return error.text();
        }
        // An empty text means sent, which is why tests compare the result with QString().
        // Exceptions of other types pass through and fail the test.
        return {};
    }

    void expectNoPasswordShown() {
        const QString password = setup->reg.app->settings.MailPassword;
        // SMTP logins carry the password in Base64, so a protocol line copied to the status would
        // show it in this form.
        const QString base64 = QString::fromLatin1(password.toUtf8().toBase64());
        for (const QString& line : setup->reg.status.messages) {
            // The password must not be empty here: every text contains the empty string, so each
            // of these checks would fail.
            EXPECT_FALSE(line.contains(password)) << line.toStdString();
            EXPECT_FALSE(line.contains(base64)) << line.toStdString();
        }
        for (const QString& message : setup->reg.dialogs.messages())
            EXPECT_FALSE(message.contains(password)) << message.toStdString();
    }

    // Fits only sends to the surname Öztürk, whose full name it expects as the person visited. The
    // visitor's surname is the one the setup typed into the shown record.
    void expectVisitSaved() {
        const int id = setup->shownId();
        ASSERT_GT(id, 0);
        EXPECT_EQ(setup->reg.stored(id, "GELDIGI_DEPT").toString(), u"Gülşen Öztürk"_s);
        EXPECT_EQ(setup->reg.stored(id, "SOYADI").toString(), u"ÇELİK"_s);
    }

    std::unique_ptr<VisitorMailSetup> setup;
    QDir mailDir;
    QString sender;
    QImage front;
    QImage back;
};

TEST_F(MailSendingTest, TheHtmlMessageArrivesWithItsHeadersTurkishTextAndInlinePictures) {
    // The page as an export garbled it ("Ã¼" for "ü"), with both pictures.
    writeTemplate("<html><body><p>Say\xc4\xb1n {{MAILLIST_ISIM}} {{MAILLIST_SOYISIM}},</p>"
                  "<p>{{ADI}} {{SOYADI}} isimli misafiriniz geldi. "
                  "G\xc3\x83\xc2\xbc"
                  "nayd\xc4\xb1n!</p>"
                  "<img src=\"image:ONYUZ\"><img src=\"image:ARKAYUZ\"></body></html>");
    EXPECT_EQ(send(u"Öztürk"_s), QString());
    const ReceivedPart mail = received();

    EXPECT_EQ(mail.header("x-envelope-from"), sender.toUtf8());
    EXPECT_EQ(mail.header("x-envelope-to"), "gulsen@firma.com.tr,asistan@firma.com.tr");
    // In this mode the name shown is the login, in quotes, and not MailFromName. The attachment
    // mode below expects MailFromName instead.
    EXPECT_EQ(decodedHeader(mail.header("from")),
              u"\"%1\" <%2>"_s.arg(serverVariable("VARDELTO_TEST_SMTP_USER"), sender));
    EXPECT_EQ(mail.header("to"), "gulsen@firma.com.tr, asistan@firma.com.tr");
    // The raw header is checked before decoding, because Turkish letters must not travel unencoded
    // in it.
    EXPECT_TRUE(mail.header("subject").startsWith("=?UTF-8?B?"));
    EXPECT_EQ(decodedHeader(mail.header("subject")), u"Ziyaretçi geldi: Ayşe Çelik"_s);
    EXPECT_FALSE(mail.header("date").isEmpty());

    // The order of the two parts matters: mail readers show the last alternative they can handle,
    // so the plain text comes first and the page with its pictures last.
    EXPECT_EQ(mail.mediaType(), "multipart/alternative");
    ASSERT_EQ(mail.parts.size(), 2);
    EXPECT_EQ(mail.parts[0].mediaType(), "text/plain");
    EXPECT_EQ(mail.parts[0].parameter("content-type", "charset"), "UTF-8");
    EXPECT_EQ(mail.parts[0].header("content-transfer-encoding"), "quoted-printable");
    const ReceivedPart& related = mail.parts[1];
    EXPECT_EQ(related.mediaType(), "multipart/related");
    // The page itself and the two pictures it shows.
    ASSERT_EQ(related.parts.size(), 3);

    const ReceivedPart& page = related.parts[0];
    EXPECT_EQ(page.mediaType(), "text/html");
    EXPECT_EQ(page.header("content-transfer-encoding"), "quoted-printable");
    const QString html = QString::fromUtf8(page.body);
    EXPECT_TRUE(html.contains(u"Sayın Gülşen Öztürk,"_s)) << html.toStdString();
    // The template bytes c3 83 c2 bc read as "Ã¼" and must come out as "ü", while the "ı" in the
    // same word was encoded correctly and must stay. Together they give "Günaydın".
    EXPECT_TRUE(html.contains(u"AYŞE ÇELİK isimli misafiriniz geldi. Günaydın!"_s));
    // "image:ONYUZ" in the template turns into "cid:ONYUZ.jpg". It has to match the part's
    // Content-ID, checked below as "<ONYUZ.jpg>", or the reader finds no picture for it.
    EXPECT_TRUE(html.contains(u"src=\"cid:ONYUZ.jpg\""_s));
    EXPECT_TRUE(html.contains(u"src=\"cid:ARKAYUZ.jpg\""_s));

    const struct {
        QByteArray name;
        QColor colour;
    } pictures[] = {{"ONYUZ.jpg", QColor(200, 30, 30)}, {"ARKAYUZ.jpg", QColor(30, 30, 200)}};
    for (int i = 0; i < 2; ++i) {
        // Part 0 is the page, so picture i is part i + 1.
        const ReceivedPart& picture = related.parts[i + 1];
        EXPECT_EQ(picture.mediaType(), "image/jpeg");
        EXPECT_EQ(picture.mediaType("content-disposition"), "inline");
        EXPECT_EQ(picture.parameter("content-disposition", "filename"), pictures[i].name);
        EXPECT_EQ(picture.header("content-id"), "<" + pictures[i].name + ">");
        const QImage image = QImage::fromData(picture.body, "JPEG");
        // Stops here on a wrong size or a picture that did not decode, since the pixel read next
        // needs a point inside the image.
        ASSERT_EQ(image.size(), QSize(320, 200));
        const QColor centre = image.pixelColor(160, 100);
        // JPEG does not keep colours exactly, so a red of 200 passes from 192 to 208. Red and blue
        // are enough to tell the two pictures apart.
        EXPECT_NEAR(centre.red(), pictures[i].colour.red(), 8);
        EXPECT_NEAR(centre.blue(), pictures[i].colour.blue(), 8);
    }

    expectVisitSaved();
    const QStringList& status = setup->reg.status.messages;
    const QStringList expectedOrder = {u"Mail oluşturuluyor. Lütfen bekleyiniz..."_s,
                                       u"Rapor hazırlandı. Mail sunucusuna yönelendiriliyor..."_s,
                                       u"Mail sunucusuna bağlanıyor..."_s,
                                       u"Mail sunucusuna bağlandı."_s,
                                       u"Mail gönderiliyor..."_s,
                                       u"Gönderildi."_s};
    qsizetype at = 0;
    for (const QString& expected : expectedOrder) {
        // Each text is searched from the place of the one before, so the order is checked while
        // other status lines may stand in between. The expected texts all differ, so starting at
        // the previous hit cannot find the same line twice.
        at = status.indexOf(expected, at);
        EXPECT_GE(at, 0) << expected.toStdString() << " in " << status.join(u" | "_s).toStdString();
        // After a miss at is -1, which is no position to search on from.
        if (at < 0)
            break;
    }
    // Only its presence is checked, not its place among the steps above.
    EXPECT_TRUE(status.contains(u"Durum : Oturum açıldı"_s)) << status.join(u" | "_s).toStdString();
    expectNoPasswordShown();
}

TEST_F(MailSendingTest, TheAttachmentModeSendsTheLettersTextAndThePageAsAPicture) {
    // The setting has to be stored before send(), as it decides how the mail is put together.
    setup->reg.setSetting(u"Mail"_s, u"Resimleri dosya eki olarak gonder"_s, u"1"_s);
    writeTemplate("<p>{{ADI}} geldi</p><img src=\"image:ONYUZ\">");
    EXPECT_EQ(send(u"O'Brien"_s), QString());
    const ReceivedPart mail = received();

    EXPECT_EQ(decodedHeader(mail.header("from")), u"Ön Büro <"_s + sender + u">"_s);
    EXPECT_EQ(mail.header("to"), "sean.obrien@firma.com.tr");
    EXPECT_EQ(mail.mediaType(), "multipart/mixed");
    ASSERT_EQ(mail.parts.size(), 2);
    // The text part is the fixed letter, not the words of the template: "AYŞE geldi" belongs to
    // the page, which travels as a picture.
    EXPECT_EQ(mail.parts[0].mediaType(), "text/plain");
    // Line ends as the reader gives them: "\n".
    EXPECT_EQ(QString::fromUtf8(mail.parts[0].body).trimmed(),
              u"Sayın Seán O'Brien\n\nAYŞE ÇELİK isimli misafiriniz sizi ziyarete "
              u"gelmiştir.\n\nİyi Günler"_s);
    const ReceivedPart& page = mail.parts[1];
    EXPECT_EQ(page.mediaType(), "image/jpeg");
    EXPECT_EQ(page.mediaType("content-disposition"), "attachment");
    EXPECT_EQ(page.parameter("content-disposition", "filename"), "Mail_1.jpg");
    const QImage image = QImage::fromData(page.body, "JPEG");
    ASSERT_EQ(image.size(), QSize(794, 1123));
    // The document's picture is drawn on the page: some of it is the front's red.
    bool red = false;
    // Looks at every fourth pixel in both directions, at most 281 x 199 points, and stops at the
    // first red one.
    for (int y = 0; y < image.height() && !red; y += 4) {
        for (int x = 0; x < image.width() && !red; x += 4) {
            const QColor c = image.pixelColor(x, y);
            // The front was filled with 200, 30, 30, and the limits leave room for JPEG loss.
            // White paper fails on green and blue, black letters fail on red.
            red = c.red() > 170 && c.green() < 70 && c.blue() < 70;
        }
    }
    EXPECT_TRUE(red);
    const int id = setup->shownId();
    ASSERT_GT(id, 0);
    EXPECT_EQ(setup->reg.stored(id, "GELDIGI_DEPT").toString(), u"Seán O'Brien"_s);
    expectNoPasswordShown();
}

// Each failure names its cause in Turkish with the client's message, sends nothing, and still
// saves the visit.
TEST_F(MailSendingTest, FailuresAreClearAndTheVisitIsSavedAllTheSame) {
    writeTemplate("<p>{{ADI}}</p>");
    // Kept aside because the first case changes the setting, and the later ones need the right
    // password back.
    const QString password = setup->reg.app->settings.MailPassword;
    const struct {
        const char* name;
        // Runs inside the loop after the settings were put back, so each case differs from a
        // working setup in one thing only.
        std::function<void()> arrange;
        QString expected;
    } cases[] = {
        {"wrong password", [&] { setup->reg.app->settings.MailPassword = password + u"-yanlis"_s; },
         u"Mail sunucusu hesap adını veya parolayı kabul etmedi."_s},
        {"no STARTTLS", [&] { useServer(serverVariable("VARDELTO_TEST_SMTP_PLAIN")); },
         u"Mail sunucusu şifreli bağlantı (STARTTLS) sunmuyor"_s},
        {"unreachable", [&] { useServer(u"127.0.0.1:1"_s); },
         u"Mail sunucusuna bağlanılamadı (127.0.0.1:1)."_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setup->reg.app->settings.MailPassword = password;
        useServer(serverVariable("VARDELTO_TEST_SMTP"));
        // Empties the person visited. Otherwise the name left by the previous case would satisfy
        // expectVisitSaved() even if this case noted nobody.
        setup->record.fields().setText(u"Edit_GELDIGI_DEPT", QString());
        c.arrange();
        const QString error = send(u"Öztürk"_s);
        // The message is checked in three pieces: the cause at the start, the client's own words
        // somewhere within, and the note that the visit was saved at the end.
        EXPECT_TRUE(error.startsWith(c.expected)) << error.toStdString();
        EXPECT_TRUE(error.contains(u"Mail istemcisinin iletisi: "_s)) << error.toStdString();
        EXPECT_TRUE(error.endsWith(u"Ziyaretçi kaydı mail gönderilmeden kaydedildi."_s));
        // Reads the setting again, so in the first case it looks for the wrong password that was
        // really used.
        EXPECT_FALSE(error.contains(setup->reg.app->settings.MailPassword));
        expectVisitSaved();
        expectNoPasswordShown();
    }
    EXPECT_TRUE(messages(mailDir).isEmpty());
    // The server without STARTTLS never got the message either.
    QDir plainDir(mailDir);
    plainDir.cd(u"../plain-mail"_s);
    EXPECT_TRUE(messages(plainDir).isEmpty());
}

// A staff member's address that could add recipients or forge the message is refused before
// anything reaches the server, and the visit is saved all the same.
TEST_F(MailSendingTest, AnAddressThatCouldForgeTheMessageSendsNothing) {
    writeTemplate("<p>{{ADI}}</p>");
    // The first closes the address bracket and goes on with protocol lines of its own, the second
    // adds another recipient, and the third adds a header line.
    const QString cases[] = {
        u"a@b.test>\r\nDATA\r\nSubject: forged\r\n\r\nforged\r\n.\r\n"_s,
        u"ali.veli@firma.com.tr>, <x@evil.test"_s,
        u"ali.veli@firma.com.tr\r\nBcc: x@evil.test"_s,
    };
    for (const QString& address : cases) {
        SCOPED_TRACE(address.toStdString());
        // The address is a bound value, so its line breaks reach the table unchanged. Each pass
        // overwrites the address of the same staff row.
        setup->reg.db().exec(u"UPDATE EMAIL_LIST SET EMAIL = ? WHERE SOYISIM = 'Veli'"_s,
                             {address});
        const QString error = send(u"Veli"_s);
        // The message quotes the refused address, which is why the check for a line break before
        // DATA follows.
        EXPECT_TRUE(error.startsWith(u"Mail adresi geçersiz: \""_s)) << error.toStdString();
        EXPECT_TRUE(error.endsWith(u"Ziyaretçi kaydı mail gönderilmeden kaydedildi."_s));
        EXPECT_FALSE(error.contains(u'\n' + u"DATA"_s));
        // An id above zero shows that the record was stored although no mail went out.
        EXPECT_GT(setup->shownId(), 0);
    }
    EXPECT_TRUE(messages(mailDir).isEmpty());
}

} // namespace

} // namespace vardelto::test
