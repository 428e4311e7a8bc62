/*
 * Starts real processes that share one socket name and checks what a later one does while an
 * earlier one runs. Each process of a test gets the same name and log path, so results are read
 * from the log, the printed line and the exit code. startRunning() comes before the later starts,
 * because it waits until the first process reports that it runs. The last test needs no process
 * and checks the name alone.
 */
#include "shell/SingleInstance.h"

#include "support/TestPaths.h"
#include "support/WaitUntil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

#include <unistd.h>

namespace vardelto {
namespace {

// Real processes of the probe program, each a start of the program as a person makes it.
class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_name = m_dir.filePath(QStringLiteral("vardelto-test"));
        m_log = m_dir.filePath(QStringLiteral("handled.log"));
        m_release = m_dir.filePath(QStringLiteral("release"));
    }

    void TearDown() override {
        for (const auto& process : m_processes) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(kTestWaitMs);
            }
        }
    }

    // A start of the probe in the test's folder, or in startedIn.
    QProcess& start(const QStringList& options, const QStringList& programArguments,
                    const QString& startedIn = {}) {
        auto process = std::make_unique<QProcess>();
        if (!startedIn.isEmpty())
            process->setWorkingDirectory(startedIn);
        QStringList arguments{m_name, m_log};
        // The separator keeps options for the probe itself apart from the arguments under test.
        // With neither, the command line is the name, the log and a bare --.
        arguments << options << QStringLiteral("--") << programArguments;
        process->start(test::handOverProbeProgram(), arguments);
        EXPECT_TRUE(process->waitForStarted(kTestWaitMs));
        m_processes.push_back(std::move(process));
        return *m_processes.back();
    }

    // The first line the process prints, or empty when it printed none before the deadline.
    static QByteArray firstLine(QProcess& process) {
        // The end of the process also stops the wait, so one that exits without printing does not
        // use up the whole deadline.
        waitUntil([&] { return process.canReadLine() || process.state() == QProcess::NotRunning; });
        if (!process.canReadLine())
            return {};
        return process.readLine().trimmed();
    }

    QString logText() const {
        QFile file(m_log);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QProcess& startRunning(const QStringList& options = {}) {
        QProcess& first = start(options, {});
        EXPECT_EQ(firstLine(first), QByteArray("RUNNING"));
        return first;
    }

    QTemporaryDir m_dir;
    QString m_name;
    QString m_log;
    QString m_release;
    // Declared after m_dir and so destroyed before it. The pointers keep the references start()
    // returned valid when the vector grows.
    std::vector<std::unique_ptr<QProcess>> m_processes;
};

TEST_F(SingleInstanceTest, TheSecondStartWaitsUntilTheFirstHandledItsText) {
    startRunning({QStringLiteral("--release"), m_release});
    const QStringList second{QStringLiteral("ARKAYUZ"), QStringLiteral("/scan/b.jpg")};
    QProcess& handing = start({}, second);

    // The first has the text and is still handling it: the second must not have ended.
    ASSERT_TRUE(waitUntil([&] { return logText().contains(QStringLiteral("received:")); }));
    // ARKAYUZ and the path travel as one text, :ARKA:/scan/b.jpg, so the second colon in a row is
    // the text's own. No handled line may follow yet, as the release file does not exist.
    EXPECT_EQ(logText(), QStringLiteral("received::ARKA:/scan/b.jpg\n"));
    // Given time to end, it does not: it waits for the answer. (A sender answered too early
    // ends within milliseconds of the text arriving.)
    EXPECT_FALSE(handing.waitForFinished(1000));
    // waitForFinished() also returns false for a process that had already ended, so the state is
    // checked as well.
    EXPECT_EQ(handing.state(), QProcess::Running);

    QFile release(m_release);
    ASSERT_TRUE(release.open(QIODevice::WriteOnly));
    release.close();
    ASSERT_TRUE(handing.waitForFinished(kTestWaitMs));
    EXPECT_EQ(handing.exitCode(), 0);
    EXPECT_EQ(handing.readAllStandardOutput().trimmed(), QByteArray("HANDED_OVER"));
    // It ended after the handling was over.
    EXPECT_EQ(logText(), QStringLiteral("received::ARKA:/scan/b.jpg\nhandled::ARKA:/scan/b.jpg\n"));
}

TEST_F(SingleInstanceTest, EveryLaterStartHandsItsTextOver) {
    startRunning();
    // Started in a folder of their own: their images are named from there.
    const QString elsewhere = m_dir.filePath(QStringLiteral("başka klasör"));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    // ONYUZ at the start becomes the mark :ON: before the full path, and no argument gives an
    // empty text. In /scan/ONYUZ/f.jpg the word is only a folder and stays, while a:ON:b.jpg is a
    // relative name that just gets the folder put before it.
    const QStringList starts[] = {
        {QStringLiteral("ONYUZ/ön yüz.jpg")},
        {},
        {QStringLiteral("/scan/ONYUZ/f.jpg")},
        {QStringLiteral("a:ON:b.jpg")},
    };
    for (const QStringList& arguments : starts) {
        QProcess& later = start({}, arguments, elsewhere);
        // Each start ends before the next begins, which fixes the order of the lines in the shared
        // log.
        ASSERT_TRUE(later.waitForFinished(kTestWaitMs));
        EXPECT_EQ(later.exitCode(), 0);
    }
    const QString folder = elsewhere + QLatin1Char('/');
    EXPECT_EQ(logText(),
              QStringLiteral("received::ON:") + folder + QStringLiteral("ön yüz.jpg\n") +
                  QStringLiteral("handled::ON:") + folder +
                  QStringLiteral("ön yüz.jpg\n"
                                 "received:\nhandled:\n"
                                 "received:/scan/ONYUZ/f.jpg\nhandled:/scan/ONYUZ/f.jpg\n"
                                 "received:") +
                  folder + QStringLiteral("a:ON:b.jpg\nhandled:") + folder +
                  QStringLiteral("a:ON:b.jpg\n"));
}

// The text still arrives and is handled, as both log lines show. Code 2 reports the outcome of the
// handling, not a failed delivery.
TEST_F(SingleInstanceTest, ASecondStartEndsWithAnotherCodeWhenNothingWasRead) {
    startRunning({QStringLiteral("--read-nothing")});
    QProcess& later = start({}, {QStringLiteral("/scan/yok.jpg")});
    ASSERT_TRUE(later.waitForFinished(kTestWaitMs));
    EXPECT_EQ(later.readAllStandardOutput().trimmed(), QByteArray("NOT_READ"));
    EXPECT_EQ(later.exitCode(), 2);
    EXPECT_EQ(logText(), QStringLiteral("received:/scan/yok.jpg\nhandled:/scan/yok.jpg\n"));
}

TEST_F(SingleInstanceTest, ASocketLeftByACrashDoesNotBlockTheNextStart) {
    QProcess& crashed = startRunning();
    crashed.kill();
    ASSERT_TRUE(crashed.waitForFinished(kTestWaitMs));
    // A killed process has no chance to remove its socket. Were none left, the rest would pass
    // without showing that a new start can take over the name.
    ASSERT_TRUE(QFileInfo::exists(m_name)) << "the killed program left no socket behind";

    startRunning();
    QProcess& later = start({}, {QStringLiteral("f.jpg")}, m_dir.path());
    ASSERT_TRUE(later.waitForFinished(kTestWaitMs));
    EXPECT_EQ(later.readAllStandardOutput().trimmed(), QByteArray("HANDED_OVER"));
    const QString image = m_dir.filePath(QStringLiteral("f.jpg"));
    EXPECT_EQ(logText(), QStringLiteral("received:%1\nhandled:%1\n").arg(image));
}

TEST_F(SingleInstanceTest, ARunningProgramThatDoesNotAnswerEndsTheSecondStartAtItsDeadline) {
    startRunning({QStringLiteral("--release"), m_release});
    // The release file is never created here, so only the 300 ms limit can end the second process.
    // Code 3 keeps this apart from code 2, where an answer came.
    QProcess& waiting = start({QStringLiteral("--answer-wait-ms"), QStringLiteral("300")},
                              {QStringLiteral("f.jpg")});
    ASSERT_TRUE(waiting.waitForFinished(kTestWaitMs));
    EXPECT_EQ(waiting.exitCode(), 3);
    EXPECT_EQ(waiting.readAllStandardOutput().trimmed(), QByteArray("NOT_ANSWERED"));
}

// Spellings of one folder must give one name: a trailing slash or a link changes nothing, while
// Vardelto2 differs although it begins with the same path. The limit of 108 is the size of a
// socket address's path on Linux, counted in bytes with the closing zero, hence toUtf8() and the
// strict comparison.
TEST(SingleInstanceNameTest, OneNamePerUserAndDataFolder) {
    const QString a = singleInstanceName(QStringLiteral("/home/desk/Vardelto/"));
    EXPECT_EQ(a, singleInstanceName(QStringLiteral("/home/desk/Vardelto")));
    EXPECT_NE(a, singleInstanceName(QStringLiteral("/home/desk/Vardelto2/")));
    EXPECT_TRUE(QFileInfo(a).fileName().contains(QString::number(::getuid())));
    // A folder and a link to it are one data folder.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString real = dir.filePath(QStringLiteral("Vardelto"));
    const QString link = dir.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QDir().mkpath(real));
    ASSERT_TRUE(QFile::link(real, link));
    EXPECT_EQ(singleInstanceName(link + QLatin1Char('/')), singleInstanceName(real));
    // Socket paths must stay short, whatever the folder.
    EXPECT_LT(singleInstanceName(QString(300, QLatin1Char('x'))).toUtf8().size(), 108);
}

} // namespace
} // namespace vardelto
