/*
 * Tests OtomatikYedekAl, which copies the SQLite register into a folder chosen by weekday, and
 * checks its outcome, its question and its status messages. The fixture keeps the register and its
 * backup root in one test folder, and each copy is judged by opening it as a database and counting
 * rows. The cases cover a copy taken while another connection writes, the once-a-day rule with
 * consent, and the two sources that cannot be copied. Answers for the confirm dialog have to be
 * queued before the call that asks.
 */
#include "records/register/RegisterTestSupport.h"

#include "core/Clock.h"
#include "records/register/RegisterBackup.h"
#include "records/register/RegisterSchema.h"
#include "support/WaitUntil.h"

#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <thread>

namespace vardelto::test {

using namespace Qt::StringLiterals;

namespace {

// Rows of a SQLite file, read on a connection of its own; -1 when it is no database.
int rowsIn(const QString& file) {
    DatabaseConnection own(u"test-backup-read"_s);
    ConnectionSpec parameters;
    parameters.file = file;
    // tryOpen gives a true value on failure, so this branch is the one where the file could not be
    // opened.
    if (own.tryOpen(parameters))
        return -1;
    // SQLite answers a sound file with the single row "ok" and a damaged one with descriptions of
    // the damage, so a torn copy is rejected before its rows are counted.
    QSqlQuery check = own.exec(u"PRAGMA integrity_check"_s);
    if (!check.next() || check.value(0).toString() != u"ok"_s)
        return -1;
    QSqlQuery count = own.exec(u"SELECT COUNT(*) FROM KIMLIK"_s);
    return count.next() ? count.value(0).toInt() : -1;
}

class RegisterBackupTest : public ::testing::Test {
protected:
    void SetUp() override {
        reg = std::make_unique<TestRegister>(Backend::SQLite);
        reg->setSetting(u"Yedekleme"_s, u"Otomatik Yedekleme Dizini"_s, backupRoot());
        createKimlikTable(reg->db());
    }
    QString backupRoot() const { return reg->folder.filePath(u"Yedek Klasörü"_s); }
    // A backup made on a Monday is expected at <root>/Pzt/KIMLIK.db.
    QString backupFile(const QDate& day) const {
        return backupRoot() + u"/"_s + backupWeekdayFolder(day) + u"/KIMLIK.db"_s;
    }
    std::unique_ptr<TestRegister> reg;
};

TEST(BackupWeekdays, EachDayHasItsFolder) {
    // 9 to 15 March 2015, Monday to Sunday.
    const QStringList names = {u"Pzt"_s,  u"Sali"_s, u"Cars"_s, u"Pers"_s,
                               u"Cuma"_s, u"Cmts"_s, u"Pazar"_s};
    // i = 0 is Monday 9 March and gives Pzt; i = 6 is Sunday 15 March and gives Pazar.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(backupWeekdayFolder(QDate(2015, 3, 9 + i)), names[i]);
}

TEST_F(RegisterBackupTest, AnOpenRegisterBeingWrittenKeepsEveryRow) {
    // Rows that sit in the write-ahead log only: a copy of the file alone would miss them.
    for (int i = 0; i < 200; ++i)
        reg->insert({{"ADI", u"ÖNCE %1"_s.arg(i)}, {"SOYADI", u"O'NEIL"_s}});
    reg->module->KimlikTableAcDuzelt();
    // QFileInfo reports size 0 for a missing file too, so this also stops the test when the log
    // has been folded back into the main file and the copy would prove nothing.
    ASSERT_TRUE(QFileInfo(reg->folder.filePath(u"DB/KIMLIK.db-wal"_s)).size() > 0);

    std::atomic<bool> stop = false;
    std::atomic<int> written = 0;
    // Taken before the thread starts, so the writer never touches the register's own connection; a
    // Qt SQL connection belongs to the thread that made it.
    const ConnectionSpec parameters = reg->db().parameters();
    std::thread writer([&] {
        DatabaseConnection own(u"test-writer"_s);
        own.open(parameters);
        while (!stop) {
            own.exec(u"INSERT INTO KIMLIK (ADI) VALUES (?)"_s, {u"SIRADA"_s});
            ++written;
        }
    });
    // Twenty finished inserts show that the writer is really running before the backup starts.
    const bool writing = waitWithoutEvents([&written] { return written >= 20; });
    // FAIL returns from the test, and destroying a thread that is still joinable ends the whole
    // process, so the writer is joined first.
    if (!writing) {
        stop = true;
        writer.join();
        FAIL() << "the second writer wrote nothing";
    }
    // The copy is taken at an unknown moment between the two counts. With 230 rows before and 260
    // after, any whole number from 230 to 260 is right.
    const int before = reg->count();
    reg->dialogs.answerConfirm(true);
    const BackupOutcome outcome = OtomatikYedekAl(*reg->app);
    const int after = reg->count();
    // The writer is joined before the first ASSERT, which could leave the test early.
    stop = true;
    writer.join();

    ASSERT_EQ(outcome, BackupOutcome::Done) << reg->dialogs.messages().join(u'\n').toStdString();
    const int copied = rowsIn(backupFile(Clock::today()));
    EXPECT_GE(copied, before);
    EXPECT_LE(copied, after);
    EXPECT_EQ(reg->dialogs.questions(),
              QStringList{u"Bu Gün Yedek Alınması Gerekiyor; Onaylıyor musunuz ?"_s});
    const QString arrow = reg->db().parameters().file + u" --> "_s + backupFile(Clock::today());
    EXPECT_TRUE(reg->status.messages.contains(u"Yedekleniyor : "_s + arrow));
    EXPECT_TRUE(reg->status.messages.contains(u"Yedeklendi : "_s + arrow));
}

TEST_F(RegisterBackupTest, OnceADayAndOnlyWithConsent) {
    reg->insert({{"ADI", u"A"_s}});
    const QDate today = Clock::today();
    reg->dialogs.answerConfirm(false);
    EXPECT_EQ(OtomatikYedekAl(*reg->app), BackupOutcome::Declined);
    EXPECT_FALSE(QFile::exists(backupFile(today)));

    reg->dialogs.answerConfirm(true);
    EXPECT_EQ(OtomatikYedekAl(*reg->app), BackupOutcome::Done);
    EXPECT_EQ(OtomatikYedekAl(*reg->app), BackupOutcome::NotDue) << "today's backup is there";

    // Last week's copy in the same weekday's folder is replaced, after asking.
    reg->insert({{"ADI", u"B"_s}});
    // The modification time decides whether a copy is from today. Seven days back is the same
    // weekday, so the old file sits exactly where the new one goes.
    QFile old(backupFile(today));
    // setFileTime needs an open file, and ReadWrite opens it without emptying it.
    ASSERT_TRUE(old.open(QIODevice::ReadWrite));
    ASSERT_TRUE(old.setFileTime(Clock::now().addDays(-7), QFileDevice::FileModificationTime));
    old.close();
    reg->dialogs.answerConfirm(true);
    EXPECT_EQ(OtomatikYedekAl(*reg->app), BackupOutcome::Done);
    // The old copy held only A; two rows prove that the file was replaced.
    EXPECT_EQ(rowsIn(backupFile(today)), 2);
    EXPECT_TRUE(reg->dialogs.allAnswersUsed());
}

TEST_F(RegisterBackupTest, AMissingFileOrAServerRegisterIsNotBackedUp) {
    // The register itself stays open on its existing file, so the outcome shows that the source is
    // taken from the connection string in the settings.
    reg->setSetting(u"Kimlik Veritabani"_s, u"Connection String"_s,
                    u"Provider=SQLite;Data Source="_s + reg->folder.filePath(u"DB/YOK.db"_s));
    EXPECT_EQ(OtomatikYedekAl(*reg->app), BackupOutcome::SourceMissing);
    EXPECT_EQ(reg->status.messages.last(),
              u"Yedeklenecek Dosya Bulunamadı : "_s + reg->folder.filePath(u"DB/YOK.db"_s));

    reg->setSetting(u"Kimlik Veritabani"_s, u"Connection String"_s,
                    u"Provider=PostgreSQL;Host=127.0.0.1;Database=kimlik"_s);
    EXPECT_EQ(OtomatikYedekAl(*reg->app), BackupOutcome::ServerRegister);
    EXPECT_EQ(reg->status.messages.last(), u"SQL Serverda Otomatk Yedekleme Yapılamaz"_s);
    // Both cases end before the user is asked, which is why no answer was queued.
    EXPECT_TRUE(reg->dialogs.questions().isEmpty());
}

} // namespace

} // namespace vardelto::test
