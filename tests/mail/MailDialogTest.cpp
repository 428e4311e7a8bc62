/*
 * Drives the staff-picking mail dialog through its own widgets, found by object name, over a
 * SQLite register. A test changes settings first and then calls dialog(), so the window opens with
 * them. Results are read back from three places: the rows the dialog lists, its result code and
 * the record stored in the register. The form is a local of the test body, so it is gone before
 * TearDown destroys the setup it was built from.
 */
#include "MailTestSupport.h"

#include "core/Clock.h"
#include "mail/MailTemplate.h"
#include "mail/ui/TFMailGonder.h"
#include "support/Environment.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace vardelto::test {

using namespace Qt::StringLiterals;

namespace {

class MailDialogTest : public ::testing::Test {
protected:
    void SetUp() override { setup = std::make_unique<VisitorMailSetup>(Backend::SQLite); }
    void TearDown() override { setup.reset(); }

    std::unique_ptr<TFMailGonder> dialog() {
        return std::make_unique<TFMailGonder>(*setup->reg.app, *setup->mail,
                                              VisitorMail::Pictures{});
    }
    static QStringList surnames(const TFMailGonder& form) {
        QStringList found;
        for (const StaffRow& row : form.listed().rows)
            found.append(row.text(u"SOYISIM"_s));
        return found;
    }

    std::unique_ptr<VisitorMailSetup> setup;
};

TEST_F(MailDialogTest, TypingInTheSearchBoxNarrowsTheListApostrophesIncluded) {
    const auto form = dialog();
    auto* search = form->findChild<QLineEdit*>(u"txtAra"_s);
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->placeholderText(), u"Arama yapmak için tıklayınız..."_s);
    // The three staff rows that VisitorMailSetup inserts.
    EXPECT_EQ(surnames(*form).size(), 3);
    // keyClicks sends one key at a time, so the list also has to cope with the half-typed text
    // "O'".
    QTest::keyClicks(search, u"O'B"_s);
    EXPECT_EQ(surnames(*form), QStringList{u"O'Brien"_s});
    search->clear();
    EXPECT_EQ(surnames(*form).size(), 3);
    EXPECT_EQ(form->windowTitle(), u"Mail Gönder"_s);
}

TEST_F(MailDialogTest, SendIsOfferedOnlyWithAMailServer) {
    // isHidden() tells whether the button itself was hidden. isVisible() would be false for any
    // child of a window not yet shown and would prove nothing.
    EXPECT_TRUE(dialog()->findChild<QPushButton*>(u"btnMailGonder"_s)->isHidden());
    setup->reg.app->settings.MailSmtpHost = u"mail.firma.com.tr"_s;
    const auto form = dialog();
    form->show();
    EXPECT_TRUE(form->findChild<QPushButton*>(u"btnMailGonder"_s)->isVisible());
}

TEST_F(MailDialogTest, SaveAndCloseNotesTheChosenPersonAndSavesTheRecord) {
    const auto form = dialog();
    // The search leaves one row, Ali Veli, and the click below acts on that row without the test
    // selecting it.
    QTest::keyClicks(form->findChild<QLineEdit*>(u"txtAra"_s), u"Veli"_s);
    auto* saveAndClose = form->findChild<QPushButton*>(u"cxButton3"_s);
    ASSERT_NE(saveAndClose, nullptr);
    EXPECT_EQ(saveAndClose->text(), u"Kaydet ve Kapat"_s);
    saveAndClose->click();
    // Closing with a save only gives 2, which keeps it apart from the Accepted (1) that a sent
    // mail gives.
    EXPECT_EQ(form->result(), QDialog::Accepted + 1);
    const int id = setup->shownId();
    ASSERT_GT(id, 0);
    EXPECT_EQ(setup->reg.stored(id, "GELDIGI_DEPT").toString(), u"Ali Veli"_s);
    EXPECT_EQ(setup->reg.stored(id, "GIRISTARIHI").toDateTime().date(), Clock::today());
    EXPECT_FALSE(setup->reg.stored(id, "GIRISSAATI").toString().isEmpty());
}

TEST_F(MailDialogTest, AStaffListThatCannotBeReadFailsWhenTheDialogOpens) {
    setup->reg.app->settings.MailCStr = u"Provider=SQLite;Data Source=DB/Bos.db"_s;
    try {
        // The list is read while the dialog is being built, so the error leaves the constructor
        // and the next line runs only if none was thrown.
        dialog();
        ADD_FAILURE() << "the dialog opened";
    } catch (const VardeltoError& error) {
        EXPECT_TRUE(error.text().contains(u"EMAIL_LIST"_s)) << error.text().toStdString();
    }
}

// Sending to the test command's server from the dialog: the window's events go on meanwhile.
TEST_F(MailDialogTest, SendingRunsBesideTheWindowAndClosesTheDialogWhenDone) {
    const QString server = qEnvironmentVariable("VARDELTO_TEST_SMTP");
    if (server.isEmpty())
        MISSING_ENVIRONMENT() << "VARDELTO_TEST_SMTP is not set: no mail server for this run";
    Settings& s = setup->reg.app->settings;
    // A value such as "localhost:2525" splits at the colon into host "localhost" and port 2525.
    s.MailSmtpHost = server.section(u':', 0, 0);
    s.MailSmtpPort = server.section(u':', 1, 1).toInt();
    s.MailLogin = qEnvironmentVariable("VARDELTO_TEST_SMTP_USER");
    s.MailPassword = qEnvironmentVariable("VARDELTO_TEST_SMTP_PASSWORD");
    s.MailFromMail = u"dialog-test@firma.com.tr"_s;
    // Without a template the send button's action writes one and stops there, so it has to exist
    // before the click. True also shows that none was there.
    ASSERT_TRUE(writeMailTemplateIfMissing(setup->reg.app->home));

    const auto form = dialog();
    auto* send = form->findChild<QPushButton*>(u"btnMailGonder"_s);
    bool ranWhileSending = false;
    QTimer ticker;
    // A zero interval fires on each pass of the event loop, so the ticker shows whether events are
    // handled.
    ticker.setInterval(0);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        // A disabled button marks the time of sending; a tick seen then proves that events ran
        // inside click().
        if (!send->isEnabled())
            ranWhileSending = true;
    });
    ticker.start();
    send->click();
    ticker.stop();
    EXPECT_TRUE(ranWhileSending);
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_TRUE(setup->reg.dialogs.messages().isEmpty())
        << setup->reg.dialogs.messages().join(u" | "_s).toStdString();
    EXPECT_TRUE(setup->reg.status.messages.contains(u"Gönderildi."_s));
    const int id = setup->shownId();
    ASSERT_GT(id, 0);
    // No search was typed, so the visit goes to the first staff row inserted.
    EXPECT_EQ(setup->reg.stored(id, "GELDIGI_DEPT").toString(), u"Seán O'Brien"_s);
}

} // namespace

} // namespace vardelto::test
