/*
 * Checks IniStore when a settings file cannot be used and when the process writing it is killed.
 * In the first part a case prepares an unusable path, one read reports it and gives the default,
 * and snapshots show that the folder did not change. In the second, forked children rewrite a
 * large file until they are killed, and the parent then reads it through its own store. The test
 * relies on POSIX calls such as fork, pipe and waitpid.
 */
#include "core/IniStore.h"
#include "support/QtPrinters.h"
#include "support/RecordingDialogs.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace vardelto {
namespace {

QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Every entry under the folder with its content, to see that a failed call changed nothing.
QMap<QString, QByteArray> snapshot(const QString& folder) {
    QMap<QString, QByteArray> entries;
    // Hidden entries are included so that a leftover file with a leading dot would show up as
    // well.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // Folders and unreadable files get a marker in place of content, so an entry that changes
        // its type also changes the snapshot.
        entries[path] = it.fileInfo().isDir()            ? QByteArray("<klasör>")
                        : file.open(QIODevice::ReadOnly) ? file.readAll()
                                                         : QByteArray("<okunamadı>");
    }
    return entries;
}

// The prepare step is a plain function pointer, so the lambdas given for it cannot capture
// anything; they get the folder as an argument.
struct FailureCase {
    const char* name;
    // Prepares the folder and gives the FileName to pass.
    QString (*prepare)(const QDir& folder);
    const char* messageStart;
};

class IniStoreFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(IniStoreFailure, ReadShowsOneMessageAndGivesTheDefaultWhileWriteStaysSilent) {
    const FailureCase& c = GetParam();
    QTemporaryDir dir;
    RecordingDialogs dialogs;
    IniStore store(DataFolder(dir.path()), dialogs);
    const QString fileName = c.prepare(QDir(dir.path()));
    const QString path = store.resolve(fileName);
    // Taken after the case has set up its obstacle, so that later differences come from the
    // store's calls alone.
    const QMap<QString, QByteArray> before = snapshot(dir.path());

    EXPECT_EQ(store.ReadIniFile(fileName, u("Genel"), u("Sube Adi"), u("Merkez")), u("Merkez"));
    const QStringList messages = dialogs.messages();
    ASSERT_EQ(messages.size(), 1);
    // The message must name the resolved path. What follows the opening bracket is not compared.
    EXPECT_TRUE(messages.first().startsWith(u(c.messageStart) + path + u(" (")))
        << messages.first().toStdString();
    EXPECT_EQ(snapshot(dir.path()), before);

    // The write and both listings meet the same obstacle, yet the message count must stay at one.
    store.WriteIniFile(fileName, u("Genel"), u("Sube Adi"), u("Yeni"));
    EXPECT_TRUE(store.ReadSections(fileName).isEmpty());
    EXPECT_TRUE(store.ReadSectionValues(fileName, u("Genel")).isEmpty());
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(snapshot(dir.path()), before);
}

// In the second case Config is a regular file, so nothing can exist or be created below it. The
// message expected from the read there is the one about writing.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniStoreFailure,
    ::testing::Values(FailureCase{"targetIsAFolder",
                                  [](const QDir& folder) {
                                      folder.mkpath(QStringLiteral("Vardelto.Ini/icerik"));
                                      return QStringLiteral("Vardelto");
                                  },
                                  "Ayar dosyası okunamadı: "},
                      FailureCase{"parentIsARegularFile",
                                  [](const QDir& folder) {
                                      QFile file(folder.filePath(QStringLiteral("Config")));
                                      if (file.open(QIODevice::WriteOnly))
                                          file.write("dosya");
                                      return folder.filePath(
                                          QStringLiteral("Config/UserConfig.Ini"));
                                  },
                                  "Ayar dosyası yazılamadı: "}),
    [](const auto& info) { return std::string(info.param.name); });

// A writer killed at any moment leaves the settings file complete: the old or the new content.
TEST(IniStoreCrash, KilledWriterLeavesTheOldOrTheNewFile) {
    QTemporaryDir dir;
    RecordingDialogs dialogs;
    IniStore store(DataFolder(dir.path()), dialogs);
    const QString file = QStringLiteral("Vardelto");
    const QString path = store.resolve(file);
    // About eight million characters make a write last long enough to be interrupted. The two
    // values differ in all but their length, so a cut or mixed value equals neither.
    constexpr qsizetype valueSize = 8 * 1024 * 1024;
    const QString oldValue = QString(valueSize, QLatin1Char('a')) + u("ş");
    const QString newValue = QString(valueSize, QLatin1Char('b')) + u("ğ");
    store.WriteIniFile(file, u("Genel"), u("Sube Adi"), u("Merkez Şube"));
    store.WriteIniFile(file, u("Büyük"), u("Değer"), oldValue);
    // Small keys stand before and after the large one, so a file that lost its beginning or its
    // end is noticed too.
    store.WriteIniFile(file, u("Son"), u("Anahtar"), u("ı"));

    int caughtMidWrite = 0;
    // Extra wait after the temporary file is seen, varied so that the kills land at different
    // stages of a write.
    for (const int delayMicroseconds : {0, 0, 500, 2000, 10000}) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Writes until killed; never returns into the test.
            ::close(ready[0]);
            IniStore writer(DataFolder(dir.path()), dialogs);
            // The byte tells the parent that the child has its store and is about to write.
            // _exit() leaves without running the exit handlers inherited from the test program.
            if (::write(ready[1], "r", 1) != 1)
                ::_exit(1);
            // Round 0 writes the new value, round 1 the old one and so on, so the content keeps
            // changing.
            for (unsigned round = 0;; ++round)
                writer.WriteIniFile(file, u("Büyük"), u("Değer"), round % 2 ? oldValue : newValue);
        }
        ::close(ready[1]);
        char byte = 0;
        // Blocks until the child has written its byte. If the child ends first, read() returns 0,
        // because the parent has closed its own copy of the write end.
        const bool started = ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        // Must match the name the store gives its temporary file: for child 4242 the settings path
        // followed by ".4242.tmp".
        const QString temporary = path + QLatin1Char('.') + QString::number(child) + u(".tmp");
        // Polls up to 20000 times, 100 microseconds apart, so it gives up after about two seconds.
        for (int wait = 0; started && wait < 20000 && !QFile::exists(temporary); ++wait)
            ::usleep(100);
        ::usleep(delayMicroseconds);
        ::kill(child, SIGKILL);
        // The child is reaped before anything is asserted, so a failure leaves no writer running
        // and the file no longer changes while it is read.
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(started);
        // Ended by a signal, which shows that the child was still in its loop and had not left
        // through _exit().
        ASSERT_TRUE(WIFSIGNALED(status));
        // A temporary file that outlived its writer means the kill came before that write was
        // finished.
        if (QFile::exists(temporary))
            ++caughtMidWrite;

        EXPECT_EQ(store.ReadSections(file), QStringList({u("Genel"), u("Büyük"), u("Son")}));
        const QString value = store.ReadIniFile(file, u("Büyük"), u("Değer"), u("yok"));
        // Compared inside EXPECT_TRUE so that a failure prints the length and not megabytes of
        // text.
        EXPECT_TRUE(value == oldValue || value == newValue) << "length " << value.size();
        EXPECT_EQ(store.ReadIniFile(file, u("Genel"), u("Sube Adi"), u("yok")), u("Merkez Şube"));
        EXPECT_EQ(store.ReadIniFile(file, u("Son"), u("Anahtar"), u("yok")), u("ı"));
    }
    // At least one kill must have hit a write in progress, or nothing was tested.
    EXPECT_GE(caughtMidWrite, 1);
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // What the killed writers left is not the settings file, and the next write clears it.
    store.WriteIniFile(file, u("Genel"), u("Sube Adi"), u("Yeni Şube"));
    // The temporary files carry the process numbers of the dead children, so the parent's write
    // has to clear files other than its own.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList({u("Vardelto.Ini")}));
    EXPECT_EQ(store.ReadIniFile(file, u("Genel"), u("Sube Adi"), u("yok")), u("Yeni Şube"));
}

} // namespace
} // namespace vardelto
