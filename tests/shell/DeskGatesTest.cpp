/*
 * Takes the desk window through its password gates: the definitions tab, the two printouts, the
 * change of a password and the login at the start. The fixtures write settings in beforeWindow, so
 * they are loaded before the window exists. The password dialogs are modal and block the call that
 * opens them, which is why a test queues its answers in a ModalAnswer first, then triggers the
 * command and checks how many were used. Refusals are read from the recording dialogs.
 */
#include "records/PasswordHash.h"
#include "records/SettingsLoad.h"
#include "records/UserPasswords.h"
#include "shell/DeskFixture.h"
#include "shell/KLogin.h"
#include "shell/RegisterListPanel.h"
#include "shell/SettingsDialog.h"
#include "shell/SifreBelirle.h"
#include "shell/SifreSor.h"
#include "support/ModalAnswer.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextDocument>

#include <optional>

namespace vardelto::test {
namespace {

using namespace Qt::StringLiterals;

// Index of the guarded tab. A refused switch to it ends on tab 0.
constexpr int kDefinitionsTab = 1;
const QString kRefused = u"Yetki Şifreniz Hatalı"_s;

// Typed key by key with the character itself: QTest's key clicks know ASCII only.
void typeText(QWidget* box, const QString& text) {
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// The person's answer to "Şifre Sor": the text typed and Enter ("Devam"), or "Vazgeç".
ModalAnswer<TFSifreSor>::Step sifreSor(std::optional<QString> typed) {
    // The text is captured by value, because the step runs later, when the dialog is open.
    return [typed](TFSifreSor& dialog) {
        // No value means cancelling. An empty string is something else: it is typed as nothing and
        // confirmed with Enter.
        if (!typed) {
            for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
                if (button->text() == u"Vazgeç"_s)
                    button->click();
            }
            return;
        }
        // The box must have the focus from the start, so that a person can type at once.
        EXPECT_EQ(dialog.focusWidget(), dialog.EditSifre);
        typeText(dialog.EditSifre, *typed);
        // Every typed character shows as "*".
        EXPECT_EQ(dialog.EditSifre->displayText(), QString(typed->size(), u'*'));
        QTest::keyClick(dialog.EditSifre, Qt::Key_Return);
    };
}

// The window over a data folder whose settings were written by hand before the start.
class GatedDesk : public DeskFixture {
public:
    // Called by the fixture's SetUp once the app context and the register module exist, but before
    // the window does. A derived fixture fills handWritten first and then calls this, since only
    // entries already in the list are written.
    void beforeWindow() override {
        for (const auto& [key, value] : handWritten)
            app->ini.WriteIniFile(u"Vardelto"_s, key.first, key.second, value);
        // Writing the file does not put a value in force; this call loads it into the running
        // settings.
        InidenAyarlariOku(*app, {});
    }
    // Reads the raw file, so a test sees what is really on disk. A file that cannot be opened
    // gives an empty text.
    QString iniText() {
        QFile file(app->ini.resolve(u"Vardelto"_s));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Section and key as the inner pair, then the value.
    QList<std::pair<std::pair<QString, QString>, QString>> handWritten;
};

struct GateCase {
    const char* name;
    const char* stored; // as written into the file; "#" before a password: its hashed form
    std::optional<const char*> typed; // nothing: "Vazgeç"
    // When false, the tests queue no answer and expect no dialog to appear.
    bool asked;
    bool opens;
};

// GoogleTest finds this by the type's namespace and prints the case name instead of the raw bytes
// of the struct.
void PrintTo(const GateCase& c, std::ostream* os) {
    *os << c.name;
}

// "#Kapı 7" becomes the hash of "Kapı 7"; a text without the mark is stored as it stands.
QString storedText(const char* stored) {
    const QString text = QString::fromUtf8(stored);
    return text.startsWith(u'#') ? hashPassword(text.mid(1)) : text;
}

std::optional<QString> typedText(const GateCase& c) {
    return c.typed ? std::optional(QString::fromUtf8(*c.typed)) : std::nullopt;
}

// Shared by the tab gate and the print gate. "Wrong" differs from the stored password only in the
// case of its first letter, and "HashedWrong" only in its last digit.
const auto kGateCases =
    ::testing::Values(GateCase{"NoPassword", "", std::nullopt, false, true},
                      GateCase{"Vazgec", "Yönetici1", std::nullopt, true, false},
                      GateCase{"Wrong", "Yönetici1", "yönetici1", true, false},
                      GateCase{"EmptyTyped", "Yönetici1", "", true, false},
                      GateCase{"PlainRight", "Yönetici1", "Yönetici1", true, true},
                      GateCase{"HashedRight", "#Kapı 7", "Kapı 7", true, true},
                      GateCase{"HashedWrong", "#Kapı 7", "Kapı 8", true, false});

class AdminGateTest : public GatedDesk, public ::testing::WithParamInterface<GateCase> {
public:
    void beforeWindow() override {
        handWritten = {{{u"Common"_s, u"Admin Sifre"_s}, storedText(GetParam().stored)}};
        GatedDesk::beforeWindow();
    }
};

TEST_P(AdminGateTest, DefinitionsTabOpensOnlyForTheAdministrator) {
    const GateCase& c = GetParam();
    ModalAnswer<TFSifreSor> answers;
    // Queued before the tab is changed, because setCurrentIndex does not return until the question
    // has been answered.
    if (c.asked)
        answers.add(sifreSor(typedText(c)));
    window->commands().setCurrentIndex(kDefinitionsTab);
    EXPECT_EQ(answers.answered(), c.asked ? 1 : 0);
    EXPECT_EQ(answers.unexpected(), 0);
    EXPECT_EQ(window->commands().currentIndex(), c.opens ? kDefinitionsTab : 0);
    // Cancelling is reported with the same refusal as a wrong password.
    EXPECT_EQ(dialogs.messages(), c.opens ? QStringList() : QStringList{kRefused});

    // Other tabs never ask; the guarded one asks again at every change to it.
    window->commands().setCurrentIndex(2);
    EXPECT_EQ(window->commands().currentIndex(), 2);
    // The second try gives the right password whatever the first one was. A hash cannot be turned
    // back into its text, so the hashed cases type "Kapı 7" literally; the plain ones type the
    // stored text.
    if (c.asked)
        answers.add(sifreSor(storedText(c.stored).startsWith(u"pbkdf2"_s)
                                 ? u"Kapı 7"_s
                                 : QString::fromUtf8(c.stored)));
    window->commands().setCurrentIndex(kDefinitionsTab);
    EXPECT_EQ(answers.answered(), c.asked ? 2 : 0);
    EXPECT_EQ(window->commands().currentIndex(), kDefinitionsTab);
    EXPECT_EQ(answers.unexpected(), 0);
}

// The case name becomes the end of the test's name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Answers, AdminGateTest, kGateCases,
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GatedDesk, GatePasswordsAreReadAgainWhenTheSettingsDialogCloses) {
    // Written by hand while the program runs: not in force yet.
    app->ini.WriteIniFile(u"Vardelto"_s, u"Common"_s, u"Admin Sifre"_s, u"Yeni Kapı"_s);
    // No password was in the file when the settings were loaded, so the tab opens without a
    // question.
    window->commands().setCurrentIndex(kDefinitionsTab);
    EXPECT_EQ(window->commands().currentIndex(), kDefinitionsTab);
    // Leaves the guarded tab, so that the next switch to it is a change and asks again.
    window->commands().setCurrentIndex(0);

    // The dialog searches when it opens; the step waits for the end of that before it closes the
    // window.
    ModalAnswer<TFImageAyar> settings({[](TFImageAyar& dialog) {
        EXPECT_TRUE(waitUntil([&] { return !dialog.isSearching(); }));
        dialog.findChild<QPushButton*>(u"btnCik"_s)->click();
    }});
    window->AyarlariGoster();
    EXPECT_EQ(settings.answered(), 1);

    // The answers are used in order: the first is refused and leaves tab 0, the second matches the
    // password read when the settings dialog closed.
    ModalAnswer<TFSifreSor> answers({sifreSor(u"Eski"_s), sifreSor(u"Yeni Kapı"_s)});
    window->commands().setCurrentIndex(kDefinitionsTab);
    EXPECT_EQ(window->commands().currentIndex(), 0);
    window->commands().setCurrentIndex(kDefinitionsTab);
    EXPECT_EQ(window->commands().currentIndex(), kDefinitionsTab);
    EXPECT_EQ(answers.answered(), 2);
}

class PrintGateTest : public GatedDesk, public ::testing::WithParamInterface<GateCase> {
public:
    void beforeWindow() override {
        handWritten = {{{u"Common"_s, u"Yazdir Sifre"_s}, storedText(GetParam().stored)}};
        GatedDesk::beforeWindow();
    }
};

TEST_P(PrintGateTest, BothPrintoutsAskForThePrintPassword) {
    const GateCase& c = GetParam();
    typeInto("EDIT_ADI", u"AHMET"_s);
    // Ctrl+F2 saves the typed guest, so there is one row to print.
    QTest::keyClick(window.get(), Qt::Key_F2, Qt::ControlModifier);
    ASSERT_EQ(rowCount(), 1);
    int printed = 0;
    // Both outlets are replaced by a counter, so no preview or designer opens and printed tells
    // how often a printout got through.
    window->listPanel().showPreview = [&printed](QTextDocument&) { ++printed; };
    window->listPanel().openInDesigner = [&printed](const QString&) { ++printed; };

    ModalAnswer<TFSifreSor> answers;
    // Two printouts follow and the password is not remembered between them, so the same answer is
    // queued twice.
    if (c.asked) {
        answers.add(sifreSor(typedText(c)));
        answers.add(sifreSor(typedText(c)));
    }
    command("SBAra")->trigger();
    window->listPanel().findChild<QPushButton*>(u"cxButton1"_s)->click();
    EXPECT_EQ(answers.answered(), c.asked ? 2 : 0);
    EXPECT_EQ(answers.unexpected(), 0);
    EXPECT_EQ(printed, c.opens ? 2 : 0);
    EXPECT_EQ(dialogs.messages(), c.opens ? QStringList() : QStringList({kRefused, kRefused}));
}

INSTANTIATE_TEST_SUITE_P(Answers, PrintGateTest, kGateCases,
                         [](const auto& info) { return std::string(info.param.name); });

// "Şifre Belirle" filled in and saved.
ModalAnswer<TFSifreBelirle>::Step sifreBelirle(TFSifreBelirle::Target target, QString code,
                                               QString password, QString again) {
    // Everything is captured by copy, since the step outlives this call. The target's enum value
    // doubles as the index in the combo box.
    return [=](TFSifreBelirle& dialog) {
        dialog.cbHedef->setCurrentIndex(target);
        typeText(dialog.EKod, code);
        typeText(dialog.EYeni, password);
        typeText(dialog.ETekrar, again);
        dialog.BKaydet->click();
    };
}

class AdminPasswordChange : public GatedDesk {
public:
    void beforeWindow() override {
        handWritten = {{{u"Common"_s, u"Admin Sifre"_s}, u"Eski Şifre"_s}};
        GatedDesk::beforeWindow();
    }
    // True only if the question came exactly once and the tab then opened. It goes to tab 0 first,
    // so a tab left open by an earlier call does not count as success. A refused try adds a
    // message to dialogs.
    bool tabOpensWith(const QString& typed) {
        window->commands().setCurrentIndex(0);
        ModalAnswer<TFSifreSor> answer({sifreSor(typed)});
        window->commands().setCurrentIndex(kDefinitionsTab);
        return answer.answered() == 1 && window->commands().currentIndex() == kDefinitionsTab;
    }
};

TEST_F(AdminPasswordChange, HandWrittenPlainPasswordWorksAndIsStoredHashedOnceChanged) {
    EXPECT_TRUE(iniText().contains(u"Admin Sifre=Eski Şifre"_s));
    EXPECT_TRUE(tabOpensWith(u"Eski Şifre"_s));

    // A repeat that differs keeps the dialog open and the file as it was.
    ModalAnswer<TFSifreBelirle> change(
        {sifreBelirle(TFSifreBelirle::Admin, {}, u"Yeni 1"_s, u"Yeni 2"_s),
         [](TFSifreBelirle& dialog) {
             // Only the repeat is typed again, so the first box must have kept "Yeni 1" after the
             // refusal.
             dialog.ETekrar->clear();
             typeText(dialog.ETekrar, u"Yeni 1"_s);
             dialog.BKaydet->click();
         }});
    command("sbSifreBelirle")->trigger();
    // One trigger, two answers: the failed save left the dialog open for the second step.
    EXPECT_EQ(change.answered(), 2);
    // Compared before the old password is tried below, because that refusal would add a message of
    // its own.
    EXPECT_EQ(dialogs.messages(), QStringList{u"Yeni şifre ile tekrarı aynı değil."_s});

    const QString text = iniText();
    EXPECT_TRUE(text.contains(u"Admin Sifre=pbkdf2-sha256$"_s)) << text.toStdString();
    EXPECT_FALSE(text.contains(u"Yeni 1"_s));
    EXPECT_FALSE(text.contains(u"Eski Şifre"_s));
    EXPECT_FALSE(tabOpensWith(u"Eski Şifre"_s));
    EXPECT_TRUE(tabOpensWith(u"Yeni 1"_s));
    // The next start reads the hashed value and still opens with the new password.
    InidenAyarlariOku(*app, {});
    EXPECT_TRUE(tabOpensWith(u"Yeni 1"_s));
}

TEST_F(AdminPasswordChange, UserPasswordSetThroughTheCommandIsHashed) {
    ModalAnswer<TFSifreBelirle> change(
        {sifreBelirle(TFSifreBelirle::User, u"Ayşe"_s, u"Gül'ün 2"_s, u"Gül'ün 2"_s)});
    command("sbSifreBelirle")->trigger();
    EXPECT_EQ(change.answered(), 1);
    const auto lines = app->ini.ReadSectionValues(app->settings.UserConfigIni, u"Users"_s);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].first, u"Ayşe"_s);
    EXPECT_TRUE(isHashedPassword(lines[0].second));
    // The password has a Turkish letter, an apostrophe and a space, and must still match its hash
    // after the trip through the file.
    EXPECT_TRUE(localUserPasses(*app, u"Ayşe"_s, u"Gül'ün 2"_s));
}

// The local login of the window's creation step.
class LocalLoginDesk : public GatedDesk {
public:
    // Writes the user file and turns the local login on. The assignment replaces the whole
    // handWritten list, so a derived fixture cannot add entries to it before calling this.
    void beforeWindow() override {
        handWritten = {{{u"Sistem"_s, u"Acilista Sifre Sor"_s}, u"1"_s}};
        QFile users(app->settings.UserConfigIni);
        ASSERT_TRUE(users.open(QIODevice::WriteOnly | QIODevice::Truncate));
        users.write(usersText);
        users.close();
        GatedDesk::beforeWindow();
    }
    QString shownUser() { return window->findChild<QLabel*>(u"StatusUser"_s)->text(); }

    // Content of the user file, one code and password per line. It is written during SetUp, so a
    // derived fixture can change it in its constructor.
    QByteArray usersText = "[Users]\nAli=Sifre1\n";
};

TEST_F(LocalLoginDesk, EnterFillsTheBoxesInTurnAndAWrongPasswordIsAskedAgain) {
    // A name from before, which the successful login must replace.
    app->UserName = u"önceki"_s;
    // Sends Enter to the focused box, or to the dialog itself when nothing has the focus.
    const auto enter = [](TFKLogin& dialog) {
        QTest::keyClick(dialog.focusWidget() ? dialog.focusWidget() : &dialog, Qt::Key_Return);
    };
    ModalAnswer<TFKLogin> answers({
        [&](TFKLogin& dialog) {
            dialog.EPass->setFocus();
            enter(dialog); // both empty: the code box first
            EXPECT_EQ(dialog.focusWidget(), dialog.EUser);
            typeText(dialog.EUser, u"Ali"_s);
            enter(dialog);
            EXPECT_EQ(dialog.focusWidget(), dialog.EPass);
            // Wrong only in the case of the first letter. The refusal empties the password box and
            // keeps the code, so the next step types the password alone.
            typeText(dialog.EPass, u"sifre1"_s);
            enter(dialog);
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(dialog.EPass->text(), QString());
            EXPECT_EQ(dialog.EUser->text(), u"Ali"_s);
        },
        [&](TFKLogin& dialog) {
            typeText(dialog.EPass, u"Sifre1"_s);
            enter(dialog);
        },
    });
    EXPECT_TRUE(window->KullaniciGirisi());
    EXPECT_EQ(answers.answered(), 2);
    EXPECT_EQ(dialogs.messages(), QStringList{u"Yanlış Kod veya Sifre"_s});
    EXPECT_EQ(app->UserName, u"Ali"_s);
    EXPECT_EQ(shownUser(), u"Ali"_s);
}

// "ali" does not match the stored "Ali" although the password is right. Closing with BKapat then
// makes KullaniciGirisi return false and leaves the user name empty.
TEST_F(LocalLoginDesk, CodeInOtherLetterCaseFailsAndKapatEndsTheProgram) {
    ModalAnswer<TFKLogin> answers({
        [](TFKLogin& dialog) {
            typeText(dialog.EUser, u"ali"_s);
            typeText(dialog.EPass, u"Sifre1"_s);
            dialog.BGiris->click();
        },
        [](TFKLogin& dialog) { dialog.BKapat->click(); },
    });
    EXPECT_FALSE(window->KullaniciGirisi());
    EXPECT_EQ(answers.answered(), 2);
    EXPECT_EQ(dialogs.messages(), QStringList{u"Yanlış Kod veya Sifre"_s});
    EXPECT_TRUE(app->UserName.isEmpty());
}

class EmptyUsersDesk : public LocalLoginDesk {
public:
    EmptyUsersDesk() { usersText = "[Users]\n"; }
};

// The first attempt seeds the example line, which stays locked: the password once built in does
// not open the program, and the person can only close.
TEST_F(EmptyUsersDesk, FirstAttemptFailsAndSeedsALockedExampleLine) {
    ModalAnswer<TFKLogin> answers({
        [](TFKLogin& dialog) {
            typeText(dialog.EUser, u"UserName"_s);
            typeText(dialog.EPass, u"degistirin"_s);
            dialog.BGiris->click();
        },
        [](TFKLogin& dialog) {
            // The code box still holds "UserName" after the refusal. By now the first attempt has
            // written the example line, so this try is made against that line and must fail as
            // well.
            typeText(dialog.EPass, u"degistirin"_s);
            dialog.BGiris->click();
        },
        [](TFKLogin& dialog) { dialog.BKapat->click(); },
    });
    EXPECT_FALSE(window->KullaniciGirisi());
    EXPECT_EQ(dialogs.messages(),
              (QStringList{u"Yanlış Kod veya Sifre"_s, u"Yanlış Kod veya Sifre"_s}));
    const auto lines = app->ini.ReadSectionValues(app->settings.UserConfigIni, u"Users"_s);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].first, u"UserName"_s);
    EXPECT_TRUE(app->UserName.isEmpty());
}

class HotelLoginInForce : public LocalLoginDesk {
public:
    // These keys go straight to the file because the base step overwrites handWritten. They must
    // come before the base call, which ends by loading the settings.
    void beforeWindow() override {
        app->ini.WriteIniFile(u"Vardelto"_s, u"Otel Veritabani"_s, u"ConnectionStr"_s,
                              u"Provider=SQLite;Data Source=otel.db"_s);
        app->ini.WriteIniFile(u"Vardelto"_s, u"Sistem"_s, u"Acilista Sifre Sor (V4 Icin)"_s,
                              u"1"_s);
        LocalLoginDesk::beforeWindow();
    }
};

TEST_F(HotelLoginInForce, OnlyTheHotelLoginIsShown) {
    ASSERT_TRUE(app->settings.GiristeKullaniciSor);
    app->UserName = u"O'Neil"_s;
    // Left empty on purpose: the local login is switched on too, and showing it would count as
    // unexpected.
    ModalAnswer<TFKLogin> answers;
    EXPECT_TRUE(window->KullaniciGirisi());
    EXPECT_EQ(answers.unexpected(), 0);
    // The name already set is kept, quote included, and appears in the status label.
    EXPECT_EQ(app->UserName, u"O'Neil"_s);
    EXPECT_EQ(shownUser(), u"O'Neil"_s);
}

class NoLoginAsked : public LocalLoginDesk {
public:
    void beforeWindow() override {
        // The hotel login's flag without a hotel connection is not in force.
        app->ini.WriteIniFile(u"Vardelto"_s, u"Sistem"_s, u"Acilista Sifre Sor (V4 Icin)"_s,
                              u"1"_s);
        LocalLoginDesk::beforeWindow();
        // The base step writes this key as 1, so the 0 has to come after it.
        app->ini.WriteIniFile(u"Vardelto"_s, u"Sistem"_s, u"Acilista Sifre Sor"_s, u"0"_s);
    }
};

TEST_F(NoLoginAsked, LocalLoginOffLeavesNoUser) {
    ASSERT_FALSE(app->settings.GiristeKullaniciSor);
    app->UserName = u"önceki"_s;
    ModalAnswer<TFKLogin> answers;
    EXPECT_TRUE(window->KullaniciGirisi());
    EXPECT_EQ(answers.unexpected(), 0);
    // Unlike with the hotel login, a name left from before is cleared here, though the start still
    // goes ahead.
    EXPECT_TRUE(app->UserName.isEmpty());
}

} // namespace
} // namespace vardelto::test
