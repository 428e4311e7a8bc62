/*
 * Checks stored passwords from the hash function up to the user list and the two password gates.
 * The hash tests work on text alone. The user and gate tests start a loaded application, write its
 * ini files, and try codes and passwords through the same calls that change them. Stored values
 * may be plain or hashed, and both must open with the right text. After each change the tests read
 * the file again, since the stored form matters as much as the answer.
 */
#include "core/Errors.h"
#include "core/SettingKeys.h"
#include "records/PasswordHash.h"
#include "records/SettingsLoad.h"
#include "records/UserPasswords.h"
#include "support/ImmutableFile.h"
#include "support/LoadedApp.h"

#include <QFile>
#include <gtest/gtest.h>

namespace vardelto {
namespace {

// Starts each hashed value. The iteration count, the salt and the derived key follow, separated by
// dollar signs, the last two in Base64.
const QString kMark = QStringLiteral("pbkdf2-sha256$");

TEST(PasswordHash, RoundTripWithAFreshSaltEachTime) {
    const QString password = QStringLiteral("Gizli'Şifre 1");
    const QString first = hashPassword(password);
    const QString second = hashPassword(password);
    EXPECT_TRUE(first.startsWith(kMark)) << first.toStdString();
    EXPECT_TRUE(isHashedPassword(first));
    EXPECT_FALSE(first.contains(password));
    // The same password gives two different texts because of the salt, so stored values can be
    // checked only through passwordMatches and never compared with each other.
    EXPECT_NE(first, second);
    for (const QString& stored : {first, second}) {
        EXPECT_TRUE(passwordMatches(stored, password));
        EXPECT_FALSE(passwordMatches(stored, QStringLiteral("gizli'Şifre 1")));
        EXPECT_FALSE(passwordMatches(stored, QString()));
    }
    // An empty password can be hashed too, and it then matches only as a typed empty text.
    EXPECT_TRUE(passwordMatches(hashPassword(QString()), QString()));
}

// The stored form is standard PBKDF2-HMAC-SHA256: the published test vector (password "passwd",
// salt "salt", one iteration, 64 bytes) written in the marked form opens with "passwd".
TEST(PasswordHash, MarkedFormIsStandardPbkdf2Sha256) {
    // 64 bytes are two SHA-256 blocks, so the vector also checks how the blocks of a longer key
    // are numbered and joined.
    const QByteArray vector =
        QByteArray::fromHex("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
                            "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783");
    // Builds the marked form by hand with one iteration. The check must therefore take count, salt
    // and key length from the stored text, not from the values used for new hashes.
    const QString stored = kMark + QStringLiteral("1$") +
                           QString::fromLatin1(QByteArray("salt").toBase64()) + QLatin1Char('$') +
                           QString::fromLatin1(vector.toBase64());
    EXPECT_TRUE(passwordMatches(stored, QStringLiteral("passwd")));
    EXPECT_FALSE(passwordMatches(stored, QStringLiteral("Passwd")));
}

struct MatchCase {
    const char* name;
    const char* stored;
    const char* typed;
    bool matches;
};

// GoogleTest uses this to show a parameter; the name says more than the struct's raw bytes.
void PrintTo(const MatchCase& c, std::ostream* os) {
    *os << c.name;
}

class PasswordMatchTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(PasswordMatchTest, StoredTextAgainstTyped) {
    const MatchCase& c = GetParam();
    EXPECT_EQ(passwordMatches(QString::fromUtf8(c.stored), QString::fromUtf8(c.typed)), c.matches);
}

// Text without the mark is compared as it stands, letter case included, and empty matches empty.
// Text with the mark is never treated as plain: a part that is missing, not a number, zero, far
// too large or not Base64 makes the check false without an exception.
INSTANTIATE_TEST_SUITE_P(
    Texts, PasswordMatchTest,
    ::testing::Values(
        MatchCase{"PlainExact", "Şifre1", "Şifre1", true},
        MatchCase{"PlainOtherCase", "Şifre1", "şifre1", false},
        MatchCase{"PlainWrong", "Şifre1", "Şifre2", false}, MatchCase{"PlainEmpty", "", "", true},
        // A damaged marked value opens nothing, not even its own text typed in.
        MatchCase{"MarkWithoutParts", "pbkdf2-sha256$", "pbkdf2-sha256$", false},
        MatchCase{"IterationsNotANumber", "pbkdf2-sha256$x$c2FsdA==$c2FsdA==", "", false},
        MatchCase{"IterationsZero", "pbkdf2-sha256$0$c2FsdA==$c2FsdA==", "", false},
        MatchCase{"IterationsHuge", "pbkdf2-sha256$99999999$c2FsdA==$c2FsdA==", "", false},
        MatchCase{"SaltNotBase64", "pbkdf2-sha256$1$***$c2FsdA==", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

// A data folder as the start leaves it, with the users list written by hand.
class LocalUsersTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, which would otherwise use an
    // application that did not start.
    void SetUp() override { ASSERT_TRUE(app.valid()); }

    QString usersFile() { return app->settings.UserConfigIni; }
    // The text replaces the whole file and is flushed when the function returns, before the
    // application reads it.
    void writeUsers(const QByteArray& text) {
        QFile file(usersFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    QByteArray usersText() {
        QFile file(usersFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Reads through the application's own store, so the tests see the lines as the login does, in
    // file order.
    QList<QPair<QString, QString>> users() {
        return app->ini.ReadSectionValues(usersFile(), QStringLiteral("Users"));
    }

    LoadedApp app;
};

struct LoginCase {
    const char* name;
    const char* code;
    const char* password;
    bool passes;
};

void PrintTo(const LoginCase& c, std::ostream* os) {
    *os << c.name;
}

// LocalUsersTest is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class LocalLoginTest : public LocalUsersTest, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(LocalLoginTest, CodeAndPasswordExactly) {
    writeUsers("[Users]\nAli=Sifre1\nAyşe=Gül'ün 2\nBos=\n");
    const LoginCase& c = GetParam();
    // A name left from an earlier login. A refused attempt must clear it, not just leave it unset.
    app->UserName = QStringLiteral("önceki");
    EXPECT_EQ(localUserPasses(*app, QString::fromUtf8(c.code), QString::fromUtf8(c.password)),
              c.passes);
    EXPECT_EQ(app->UserName, c.passes ? QString::fromUtf8(c.code) : QString());
    // A failed attempt never writes into a list that has lines.
    EXPECT_EQ(users().size(), 3);
}

// "ali" is refused although the ini store itself ignores case in key names, so the login has to
// compare the code exactly. A user with an empty stored password gets in with an empty one, but an
// empty code never passes.
INSTANTIATE_TEST_SUITE_P(Users, LocalLoginTest,
                         ::testing::Values(LoginCase{"Plain", "Ali", "Sifre1", true},
                                           LoginCase{"TurkishAndApostrophe", "Ayşe", "Gül'ün 2",
                                                     true},
                                           LoginCase{"CodeInOtherCase", "ali", "Sifre1", false},
                                           LoginCase{"PasswordInOtherCase", "Ali", "sifre1", false},
                                           LoginCase{"UnknownCode", "Veli", "Sifre1", false},
                                           LoginCase{"EmptyPassword", "Bos", "", true},
                                           LoginCase{"EmptyCode", "", "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalUsersTest, EmptyListGetsTheExampleLineAndTheAttemptFails) {
    // A missing file and a section without lines must lead to the same result.
    for (const QByteArray& start : {QByteArray(), QByteArray("[Users]\n")}) {
        SCOPED_TRACE(start.isEmpty() ? "missing file" : "empty section");
        QFile::remove(usersFile());
        if (!start.isEmpty())
            writeUsers(start);
        // Has to be set before the first attempt, because that attempt creates the example line
        // from it.
        app.setSetting(QStringLiteral("Sistem"), QStringLiteral("Ornek Kullanici Sifresi"),
                       QStringLiteral("Örnek-9"));
        // The right password still fails here: the list was empty when the attempt began. The line
        // it leaves behind works from the next attempt on.
        EXPECT_FALSE(localUserPasses(*app, QStringLiteral("UserName"), QStringLiteral("Örnek-9")));
        const auto lines = users();
        ASSERT_EQ(lines.size(), 1);
        EXPECT_EQ(lines[0].first, QStringLiteral("UserName"));
        EXPECT_TRUE(isHashedPassword(lines[0].second));
        // The example line is a working line with the installation's example password.
        EXPECT_TRUE(localUserPasses(*app, QStringLiteral("UserName"), QStringLiteral("Örnek-9")));
        // With an installation password set, the former built-in one opens nothing.
        EXPECT_FALSE(
            localUserPasses(*app, QStringLiteral("UserName"), QStringLiteral("degistirin")));
    }
}

// Without a password the installation set, the example line opens nothing: neither the
// former built-in password nor an empty one, until a person sets its password.
TEST_F(LocalUsersTest, WithoutAnInstallationPasswordTheExampleLineIsLocked) {
    QFile::remove(usersFile());
    // This first attempt fails and creates the locked line that the rest of the test looks at.
    EXPECT_FALSE(localUserPasses(*app, QStringLiteral("UserName"), QString()));
    const auto lines = users();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(isHashedPassword(lines[0].second));
    // The last guess is the stored text itself, which must not work as a password.
    for (const QString& guess :
         {QString(), QStringLiteral("degistirin"), QStringLiteral("UserName"), lines[0].second})
        EXPECT_FALSE(localUserPasses(*app, QStringLiteral("UserName"), guess))
            << guess.toStdString();
    // Setting a password replaces the locked value, and the same code can then log in.
    setLocalUserPassword(*app, QStringLiteral("UserName"), QStringLiteral("Yeni-7"));
    EXPECT_TRUE(localUserPasses(*app, QStringLiteral("UserName"), QStringLiteral("Yeni-7")));
}

TEST_F(LocalUsersTest, ChangedPasswordIsStoredHashedAndOnlyItsLineChanges) {
    // Both passwords start as plain text, so the test can tell which lines a change converts.
    writeUsers("[Users]\nAli=eski\nVeli=plain2\n");
    ASSERT_TRUE(localUserPasses(*app, QStringLiteral("Ali"), QStringLiteral("eski")));
    setLocalUserPassword(*app, QStringLiteral("Ali"), QStringLiteral("Yeni Şifre"));
    const auto lines = users();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].first, QStringLiteral("Ali"));
    EXPECT_TRUE(isHashedPassword(lines[0].second)) << lines[0].second.toStdString();
    // Veli's line is still plain: changing one user does not hash the others.
    EXPECT_EQ(lines[1], qMakePair(QStringLiteral("Veli"), QStringLiteral("plain2")));
    // Searches the raw file for the ASCII part of the new password, so a plain copy anywhere in it
    // would be found.
    EXPECT_FALSE(usersText().contains("Yeni"));
    EXPECT_FALSE(localUserPasses(*app, QStringLiteral("Ali"), QStringLiteral("eski")));
    EXPECT_TRUE(localUserPasses(*app, QStringLiteral("Ali"), QStringLiteral("Yeni Şifre")));
    // A new code is added as a line of its own.
    setLocalUserPassword(*app, QStringLiteral("Zeynep"), QStringLiteral("z1"));
    EXPECT_EQ(users().size(), 3);
    EXPECT_TRUE(localUserPasses(*app, QStringLiteral("Zeynep"), QStringLiteral("z1")));
}

TEST_F(LocalUsersTest, RefusedCodesLeaveTheFileAsItWas) {
    writeUsers("[Users]\nAli=eski\n");
    const QByteArray before = usersText();
    // Each code would not survive as a key of its own: "ali" meets the line of Ali because key
    // lookup ignores case, outer blanks are cut, an equals sign ends the key early, and a bracket
    // or semicolon in front makes the line a header or a comment.
    for (const char* code : {"ali", "", " Ali", "a=b", "[x]", ";x"}) {
        SCOPED_TRACE(code);
        EXPECT_THROW(setLocalUserPassword(*app, QString::fromUtf8(code), QStringLiteral("p")),
                     VardeltoError);
        EXPECT_EQ(usersText(), before);
    }
}

TEST_F(LocalUsersTest, AFileThatCannotBeWrittenStopsTheChange) {
    writeUsers("[Users]\nAli=eski\n");
    const QByteArray before = usersText();
    // Set only after the list is written, since nothing can change the file from here on.
    ImmutableFile locked(usersFile());
    // Not every file system or account allows the mark. Without it the write would succeed and the
    // test would prove nothing, so it is skipped.
    if (!locked.isSet())
        GTEST_SKIP() << "this file system or user cannot mark a file immutable";
    EXPECT_THROW(setLocalUserPassword(*app, QStringLiteral("Ali"), QStringLiteral("yeni")),
                 VardeltoError);
    EXPECT_EQ(usersText(), before);
    // The failed change must leave the old password working, both in the file and for the next
    // login.
    EXPECT_TRUE(localUserPasses(*app, QStringLiteral("Ali"), QStringLiteral("eski")));
}

struct GateCase {
    const char* name;
    const char* stored;
    const char* typed;
    bool passes;
};

void PrintTo(const GateCase& c, std::ostream* os) {
    *os << c.name;
}

class GateTest : public LocalUsersTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(GateTest, BothGatesCompareThroughTheStoredForm) {
    const GateCase& c = GetParam();
    // Both gates get the same stored text, so one table covers the two of them.
    app.setSetting(QStringLiteral("Common"), QStringLiteral("Admin Sifre"),
                   QString::fromUtf8(c.stored));
    app.setSetting(QStringLiteral("Common"), QStringLiteral("Yazdir Sifre"),
                   QString::fromUtf8(c.stored));
    // Gates compare with the loaded settings, so the values just stored count only after this
    // load.
    InidenAyarlariOku(*app, {});
    for (const PasswordGate gate : {PasswordGate::Admin, PasswordGate::Print})
        EXPECT_EQ(gatePasses(*app, gate, QString::fromUtf8(c.typed)), c.passes);
}

// An empty stored password means an open gate that accepts any text. As soon as one is stored, an
// empty typed text is refused. The hashed rows use the marked form with one iteration.
INSTANTIATE_TEST_SUITE_P(
    Stored, GateTest,
    ::testing::Values(
        GateCase{"OpenGate", "", "herhangi", true},
        GateCase{"PlainRight", "Yönetici1", "Yönetici1", true},
        GateCase{"PlainWrong", "Yönetici1", "yönetici1", false},
        GateCase{"PlainEmptyTyped", "Yönetici1", "", false},
        GateCase{"HashedRight",
                 "pbkdf2-sha256$1$c2FsdA==$"
                 "VawEblbjCJ/sFpHCJUS2BflBhSFt3gRl5oudV8INrLxJypzM8Xm2RZkWZLOdd+8xfHG4"
                 "RbHjC9UJESBB06GXgw==",
                 "passwd", true},
        GateCase{"HashedWrong",
                 "pbkdf2-sha256$1$c2FsdA==$"
                 "VawEblbjCJ/sFpHCJUS2BflBhSFt3gRl5oudV8INrLxJypzM8Xm2RZkWZLOdd+8xfHG4"
                 "RbHjC9UJESBB06GXgw==",
                 "pbkdf2-sha256", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalUsersTest, GatePasswordIsWrittenHashedAndReadBackAtTheNextLoad) {
    for (const PasswordGate gate : {PasswordGate::Admin, PasswordGate::Print}) {
        const char* key = gate == PasswordGate::Admin ? "Admin Sifre" : "Yazdir Sifre";
        SCOPED_TRACE(key);
        setGatePassword(*app, gate, QStringLiteral("Kapı 7"));
        // The fallback "?" is not a hashed value, so a key that was never written fails the next
        // check.
        const QString stored =
            app->ini.ReadIniFile(QStringLiteral("Vardelto"), QStringLiteral("Common"),
                                 QString::fromLatin1(key), QStringLiteral("?"));
        EXPECT_TRUE(isHashedPassword(stored)) << stored.toStdString();
        // The value in memory changes together with the file, without a new load.
        EXPECT_EQ(gatePassword(*app, gate), stored);
        // Empties the copies in memory, so the password that matches after the load can only have
        // come from the file.
        app->settings.AdminSifre.clear();
        app->settings.YazdirSifre.clear();
        InidenAyarlariOku(*app, {});
        EXPECT_TRUE(gatePasses(*app, gate, QStringLiteral("Kapı 7")));
        EXPECT_FALSE(gatePasses(*app, gate, QStringLiteral("kapı 7")));
        // An empty password opens the gate again.
        setGatePassword(*app, gate, QString());
        // Loading again shows that the empty password reached the file and not just the settings
        // in memory.
        InidenAyarlariOku(*app, {});
        EXPECT_TRUE(gatePassword(*app, gate).isEmpty());
        EXPECT_TRUE(gatePasses(*app, gate, QStringLiteral("herhangi")));
    }
}

} // namespace
} // namespace vardelto
