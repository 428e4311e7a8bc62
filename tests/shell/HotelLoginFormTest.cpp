/*
 * Drives the login dialog against a real SQLite user table, from the typed keys to the user name
 * kept in the application. SetUp fills the table with two users and points the connection string
 * in the settings at it, so it has to run before a dialog checks a login. The parameterised cases
 * show the dialog without blocking and read its state afterwards. The other tests call the
 * blocking Show and give ModalAnswer the steps to carry out on the open dialog. Messages are
 * collected by the fixture, which lets a test tell a refused login from a database error.
 */
#include "shell/LoginForm.h"
#include "support/LoadedApp.h"
#include "support/ModalAnswer.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>

namespace vardelto {
namespace {

using namespace Qt::StringLiterals;

// A hotel system's database in a SQLite file with its user table, named by the settings.
class HotelLoginForm : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(app.valid());
        const QString file = app->home.path(u"otel.db"_s);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"hotel-users"_s);
            db.setDatabaseName(file);
            ASSERT_TRUE(db.open());
            QSqlQuery query(db);
            ASSERT_TRUE(
                query.exec(u"CREATE TABLE \"USER\" (KODU VARCHAR(30), SIFRESI VARCHAR(30))"_s));
            // Bound values store the apostrophes in O'Neil and Gizli'1 as they are; the one
            // prepared statement runs once per user.
            ASSERT_TRUE(query.prepare(u"INSERT INTO \"USER\" (KODU, SIFRESI) VALUES (?, ?)"_s));
            for (const auto& [code, password] :
                 {std::pair{u"O'Neil"_s, u"Gizli'1"_s}, std::pair{u"BOS"_s, u""_s}}) {
                query.addBindValue(code);
                query.addBindValue(password);
                ASSERT_TRUE(query.exec());
            }
            db.close();
        }
        // The inner scope has to end first: db and query must be destroyed before the connection
        // is removed, or Qt warns that it is still in use. The connection's own name keeps it
        // apart from the default one.
        QSqlDatabase::removeDatabase(u"hotel-users"_s);
        app.setSetting(u"Otel Veritabani"_s, u"ConnectionStr"_s,
                       u"Provider=SQLite;Data Source="_s + file);
    }

    // Types as the person does: the code, Enter, the password, Enter.
    void typeLogin(TFLoginForm& dialog, const QString& code, const QString& password) {
        QTest::keyClicks(dialog.txtUser, code);
        QTest::keyClick(dialog.txtUser, Qt::Key_Return);
        // Asks the dialog which child would have the focus, so it holds even when the window is
        // not the active one.
        EXPECT_EQ(dialog.focusWidget(), dialog.txtPass);
        QTest::keyClicks(dialog.txtPass, password);
        QTest::keyClick(dialog.txtPass, Qt::Key_Return);
    }

    LoadedApp app;
};

struct LoginCase {
    const char* name;
    const char* code;
    const char* password;
    bool passes;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const LoginCase& c, std::ostream* os) {
    *os << c.name;
}

class HotelLoginCases : public HotelLoginForm, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(HotelLoginCases, TypedCodeAndPasswordAgainstTheUserTable) {
    const LoginCase& c = GetParam();
    const QString code = QString::fromUtf8(c.code);
    const QString password = QString::fromUtf8(c.password);
    TFLoginForm dialog(*app);
    EXPECT_EQ(dialog.windowTitle(), u"Vardelto Kullanıcı Girişi"_s);
    // show() returns at once, unlike exec(), so the keys can be typed from here and the result
    // read afterwards.
    dialog.show();
    EXPECT_EQ(dialog.focusWidget(), dialog.txtUser);
    typeLogin(dialog, code, password);
    if (c.passes) {
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(app->UserName, code);
        EXPECT_TRUE(app.dialogs.messages().isEmpty())
            << app.dialogs.messages().join(u'|').toStdString();
        return;
    }
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(app.dialogs.messages(), QStringList{u"Kullanıcı adı veya parolası yanlış"_s});
    EXPECT_EQ(dialog.txtUser->text(), code);
    EXPECT_EQ(dialog.txtPass->text(), password);
    EXPECT_EQ(dialog.focusWidget(), dialog.txtPass);
    EXPECT_TRUE(app->UserName.isEmpty());
}

// WrongPassword differs from the stored password only in the last digit and PasswordInOtherCase
// only in the first letter's case, so the comparison must be exact. The code in QuoteInjection has
// to be compared as one text, quotes included, and then matches no user.
INSTANTIATE_TEST_SUITE_P(
    Users, HotelLoginCases,
    ::testing::Values(LoginCase{"ApostropheInCode", "O'Neil", "Gizli'1", true},
                      LoginCase{"WrongPassword", "O'Neil", "Gizli'2", false},
                      LoginCase{"PasswordInOtherCase", "O'Neil", "gizli'1", false},
                      LoginCase{"QuoteInjection", "O'Neil' OR '1'='1", "Gizli'1", false},
                      LoginCase{"EmptyStoredPassword", "BOS", "", true}),
    [](const auto& info) { return std::string(info.param.name); });

// The code typed in the first step stays in its box, so the second step replaces only the
// password. Show must not return after the refused login, which is why two answered steps are
// expected.
TEST_F(HotelLoginForm, WrongThenRightInTheSameDialog) {
    ModalAnswer<TFLoginForm> answers({
        [this](TFLoginForm& dialog) { typeLogin(dialog, u"O'Neil"_s, u"yanlis"_s); },
        [](TFLoginForm& dialog) {
            dialog.txtPass->clear();
            QTest::keyClicks(dialog.txtPass, u"Gizli'1"_s);
            dialog.btnOK->click();
        },
    });
    EXPECT_TRUE(TFLoginForm::Show(*app));
    EXPECT_EQ(answers.answered(), 2);
    EXPECT_EQ(app->UserName, u"O'Neil"_s);
}

TEST_F(HotelLoginForm, UnreachableDatabaseShowsItsErrorAndTheDialogStays) {
    // A database file below a plain file can never be opened.
    app.setSetting(u"Otel Veritabani"_s, u"ConnectionStr"_s,
                   u"Provider=SQLite;Data Source="_s + app->home.path(u"Vardelto.Ini/otel.db"_s));
    ModalAnswer<TFLoginForm> answers({
        [this](TFLoginForm& dialog) {
            typeLogin(dialog, u"O'Neil"_s, u"Gizli'1"_s);
            EXPECT_TRUE(dialog.isVisible());
        },
        [](TFLoginForm& dialog) { dialog.btnCancel->click(); },
    });
    EXPECT_FALSE(TFLoginForm::Show(*app));
    EXPECT_EQ(answers.answered(), 2);
    ASSERT_EQ(app.dialogs.messages().size(), 1);
    // The exact error text is left open; it only must not tell the person that the password was
    // wrong when the table could not be read.
    EXPECT_NE(app.dialogs.messages().first(), u"Kullanıcı adı veya parolası yanlış"_s);
    EXPECT_TRUE(app->UserName.isEmpty());
}

// No Enter is sent, so nothing starts a check; Escape rejects the dialog and Show returns false.
TEST_F(HotelLoginForm, EscapeCancelsWithoutACheck) {
    ModalAnswer<TFLoginForm> answers({[](TFLoginForm& dialog) {
        QTest::keyClicks(dialog.txtUser, u"O'Neil"_s);
        QTest::keyClick(&dialog, Qt::Key_Escape);
    }});
    EXPECT_FALSE(TFLoginForm::Show(*app));
    EXPECT_TRUE(app.dialogs.messages().isEmpty());
    EXPECT_TRUE(app->UserName.isEmpty());
}

} // namespace
} // namespace vardelto
