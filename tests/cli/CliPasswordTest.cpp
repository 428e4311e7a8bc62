/*
 * Runs the password command against a temporary data folder and checks its exit code, its output
 * and the files it leaves. The command gets the password through standard input. Where a stored
 * password must work, a new AppContext is started on the same folder, so the check goes through
 * the files and not through memory. The tests cover file permissions, user passwords, gate
 * passwords and refused calls.
 */
#include "app/DataModuleCreate.h"
#include "core/AppContext.h"
#include "records/PasswordHash.h"
#include "records/UserPasswords.h"
#include "support/CliRun.h"
#include "support/RecordingDialogs.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vardelto {
namespace {

using namespace Qt::StringLiterals;

class CliPassword : public ::testing::Test {
protected:
    // Stops a test before its body when the folder could not be made, as its path would then be
    // unusable.
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    // The target holds the options after the command name; input is what the command finds on
    // standard input.
    CliRun sifreAta(const QStringList& target, const QByteArray& input) {
        return runCli(QStringList{u"--home"_s, folder.path(), u"sifre-ata"_s} + target, input);
    }
    // A file that cannot be opened reads as empty, so a check that some text is absent goes
    // together with one for text that must be present.
    QByteArray fileText(const QString& relative) {
        QFile file(QDir(folder.path()).filePath(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The data folder as the program reads it at its next start.
    std::unique_ptr<AppContext> started() {
        // A new context at each call, so a password changed by a command in between is seen.
        auto app = std::make_unique<AppContext>(DataFolder(folder.path()), dialogs, status);
        DataModuleCreate(*app, nullptr);
        return app;
    }

    QTemporaryDir folder;
    RecordingDialogs dialogs;
    NullStatusSink status;
};

// A data folder the program makes holds guests' data and secrets: every folder it makes is the
// owner's only, and so is every file it writes; a folder that was there keeps its mode.
TEST_F(CliPassword, WhatTheProgramMakesInTheDataFolderIsTheOwnersOnly) {
    const QString existing = folder.filePath(u"paylasilan"_s);
    ASSERT_TRUE(QDir().mkpath(existing));
    // The User flags are listed beside the Owner ones because on Unix permissions() reports both
    // to the owner; without them the exact comparison at the end would fail.
    const QFileDevice::Permissions shared = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ExeOwner | QFileDevice::ReadUser |
                                            QFileDevice::WriteUser | QFileDevice::ExeUser |
                                            QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                            QFileDevice::ReadOther | QFileDevice::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(existing, shared));
    // Two levels are missing below the existing folder, so the program has to make both, and both
    // are checked after the loop.
    const QString home = existing + u"/yeni/Vardelto"_s;
    const CliRun run =
        runCli({u"--home"_s, home, u"sifre-ata"_s, u"--kullanici"_s, u"Ali"_s}, "Gizli-1\n");
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Covers hidden entries and subfolders, but not home itself, which is checked separately
    // below.
    QDirIterator it(home, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    int files = 0;
    while (it.hasNext()) {
        it.next();
        const QFileDevice::Permissions mode = it.fileInfo().permissions();
        // The User flags are left out: for the owner they repeat the owner's rights and say
        // nothing about others.
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                QFileDevice::WriteOther | QFileDevice::ExeOther;
        EXPECT_FALSE(mode & others) << it.filePath().toStdString();
        files += it.fileInfo().isFile() ? 1 : 0;
    }
    // Without a minimum count the loop would also pass on an empty folder.
    EXPECT_GE(files, 3) << "the settings, the definitions and the users list";
    EXPECT_FALSE(QFileInfo(home).permissions() & QFileDevice::ReadOther);
    EXPECT_FALSE(QFileInfo(existing + u"/yeni"_s).permissions() & QFileDevice::ReadOther);
    EXPECT_EQ(QFileInfo(existing).permissions(), shared) << "a folder that was there is left alone";
}

TEST_F(CliPassword, UserPasswordFromStandardInputIsStoredHashed) {
    QDir(folder.path()).mkpath(u"Config"_s);
    QFile users(QDir(folder.path()).filePath(u"Config/UserConfig.Ini"_s));
    ASSERT_TRUE(users.open(QIODevice::WriteOnly));
    // Both passwords start as plain text: Ali's is replaced, while Veli's shows that another
    // user's line survives the rewrite.
    users.write("[Users]\nAli=eski\nVeli=elle yazilmis\n");
    users.close();

    // A space, a letter outside ASCII and a quote must all survive input and storage. The final
    // newline only ends the input: the login below passes without it.
    const CliRun run = sifreAta({u"--kullanici"_s, u"Ali"_s}, "Yeni Şifre'1\n");
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    for (const QByteArray& text : {run.out, run.err.toUtf8(), fileText(u"Config/UserConfig.Ini"_s)})
        EXPECT_FALSE(text.contains("Yeni")) << text.toStdString();
    EXPECT_TRUE(fileText(u"Config/UserConfig.Ini"_s).contains("Ali=pbkdf2-sha256$"));
    EXPECT_TRUE(fileText(u"Config/UserConfig.Ini"_s).contains("Veli=elle yazilmis"));

    auto app = started();
    EXPECT_TRUE(localUserPasses(*app, u"Ali"_s, u"Yeni Şifre'1"_s));
    EXPECT_FALSE(localUserPasses(*app, u"Ali"_s, u"eski"_s));
    // An entry that is still plain text goes on working beside a hashed one.
    EXPECT_TRUE(localUserPasses(*app, u"Veli"_s, u"elle yazilmis"_s));
}

TEST_F(CliPassword, GatePasswordsAreStoredHashedAndAnEmptyOneOpensTheGate) {
    // Each gate pairs its command option with the key it is stored under and the gate that must
    // then accept the password.
    for (const auto& [option, key, gate] :
         {std::tuple{u"--yonetici"_s, QByteArray("Admin Sifre="), PasswordGate::Admin},
          std::tuple{u"--yazdir"_s, QByteArray("Yazdir Sifre="), PasswordGate::Print}}) {
        SCOPED_TRACE(option.toStdString());
        // Ends in a Windows line break: both characters must go, so the password passes without
        // the \r and fails with it.
        CliRun run = sifreAta({option}, "Kapı 7\r\n");
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(fileText(u"Vardelto.Ini"_s).contains(key + "pbkdf2-sha256$"));
        EXPECT_FALSE(fileText(u"Vardelto.Ini"_s).contains("Kapı"));
        EXPECT_TRUE(gatePasses(*started(), gate, u"Kapı 7"_s));
        EXPECT_FALSE(gatePasses(*started(), gate, u"Kapı 7\r"_s));

        // An empty line is a valid answer and leaves the gate without a password. No input at all
        // is different: RefusedCallsTouchNothing expects exit code 1 for it.
        run = sifreAta({option}, "\n");
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(gatePassword(*started(), gate).isEmpty());
    }
}

TEST_F(CliPassword, RefusedCallsTouchNothing) {
    struct Case {
        QStringList target;
        QByteArray input;
        int exitCode;
    };
    // Wrong arguments give 2: a password as an extra argument, two targets at once, or no target.
    // A correct call with nothing on standard input gives 1.
    const QList<Case> cases = {
        // The password never comes from the command line.
        {{u"--kullanici"_s, u"Ali"_s, u"Gizli"_s}, "Gizli\n", 2},
        {{u"--yonetici"_s, u"--yazdir"_s}, "Gizli\n", 2},
        {{}, "Gizli\n", 2},
        {{u"--kullanici"_s, u"Ali"_s}, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target.join(u' ').toStdString());
        const CliRun run = sifreAta(c.target, c.input);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        // A refusal has to come before the folder is set up, so not even a settings file may
        // appear.
        EXPECT_TRUE(QDir(folder.path()).isEmpty())
            << QDir(folder.path()).entryList().join(u' ').toStdString();
    }
}

} // namespace
} // namespace vardelto
