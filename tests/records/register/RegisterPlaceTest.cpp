// Where the register, the archive and the backup live: in the data folder, also when the data
// folder was copied or moved; a register named in the settings is never made up when missing.
#include "records/register/RegisterTestSupport.h"

#include "core/SettingReader.h"
#include "records/ArchiveFolder.h"
#include "records/SettingsLoad.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace vardelto::test {

using namespace Qt::StringLiterals;

namespace {

// A data folder with its own context and register module.
struct Desk {
    explicit Desk(const QString& root)
        : app(DataFolder(root), dialogs, status)
        , module(app) {}

    // The order of these members matters: app is built from dialogs and status, and module from
    // app. Destruction runs backwards, so the module goes before the context it works with.
    RecordingDialogs dialogs;
    RecordingStatus status;
    AppContext app;
    RegisterModule module;
};

// Copies the tree under from to the same relative places under to, hidden entries included, and
// stops with false at the first entry that fails, leaving what was copied so far. Neither path may
// end in a slash: with from "/a", the source "/a/DB/KIMLIK.db" leaves "/DB/KIMLIK.db", which is
// put straight after to.
bool copyFolder(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + source.mid(from.size());
        // mkpath also succeeds for a folder that is already there, while QFile::copy refuses to
        // overwrite an existing file, so the target should hold no files of the same names.
        if (it.fileInfo().isDir() ? !QDir().mkpath(target) : !QFile::copy(source, target))
            return false;
    }
    return true;
}

TEST(RegisterPlace, ACopiedDataFolderUsesItsOwnRegisterArchiveAndBackupFolder) {
    QTemporaryDir first;
    QTemporaryDir second;
    ASSERT_TRUE(first.isValid() && second.isValid());
    {
        Desk desk(first.path());
        InidenAyarlariOku(desk.app, {});
        desk.module.connect();
        desk.module.DB().exec(u"INSERT INTO KIMLIK (ADI) VALUES ('ILK')"_s);
        // Closed before the folder is copied, so that the copied file holds the finished row and
        // no open connection is still working on it.
        desk.module.disconnect();
    }
    ASSERT_TRUE(QFileInfo::exists(first.filePath(u"DB/KIMLIK.db"_s)));
    ASSERT_TRUE(copyFolder(first.path(), second.path()));

    Desk copy(second.path());
    InidenAyarlariOku(copy.app, {});
    // Both folders must follow the second root. An absolute path of the first folder carried along
    // in the copied settings would show here.
    EXPECT_EQ(archivePath(copy.app), second.path() + u"/Archive/"_s);
    EXPECT_EQ(readSettingText(copy.app, SettingId::OtomatikYedeklemeDizini),
              second.path() + u"/Yedek/"_s);
    copy.module.connect();
    EXPECT_EQ(copy.module.DB().parameters().file, second.path() + u"/DB/KIMLIK.db"_s);
    copy.module.DB().exec(u"INSERT INTO KIMLIK (ADI) VALUES ('IKINCI')"_s);
    QSqlQuery rows = copy.module.DB().exec(u"SELECT COUNT(*) FROM KIMLIK"_s);
    ASSERT_TRUE(rows.next());
    // Two rows prove that the copied file was opened: ILK came with the copy and IKINCI was just
    // added. A newly made register would give 1.
    EXPECT_EQ(rows.value(0).toInt(), 2);
    copy.module.disconnect();

    // The first folder's register did not get the copy's row.
    Desk original(first.path());
    original.module.connect();
    QSqlQuery firstRows = original.module.DB().exec(u"SELECT COUNT(*) FROM KIMLIK"_s);
    ASSERT_TRUE(firstRows.next());
    EXPECT_EQ(firstRows.value(0).toInt(), 1);
    EXPECT_TRUE(copy.dialogs.messages().isEmpty());
}

// Covers both sides of the rule: a named register outside the default place raises an error and
// leaves nothing on the disk, while the default one is created, however its path is written.
TEST(RegisterPlace, AMissingRegisterIsReportedNotMadeUnlessItIsTheDefaultOne) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    Desk desk(home.path());
    const QString missing = home.filePath(u"Yedek Disk/KIMLIK.db"_s);
    desk.app.ini.WriteIniFile(kSettingsFile, u"Kimlik Veritabani"_s, u"Connection String"_s,
                              u"Provider=SQLite;Data Source="_s + missing);
    try {
        desk.module.connect();
        FAIL() << "a missing register was opened";
    } catch (const VardeltoError& error) {
        EXPECT_EQ(error.text(), u"Kayıt veritabanı bulunamadı: "_s + missing +
                                    u". Dosyayı yerine koyun ya da \"Kimlik Veritabani\" "
                                    "bölümündeki \"Connection String\" ayarını düzeltin."_s);
    }
    EXPECT_FALSE(QFileInfo::exists(missing));
    // The folder is checked as well as the file, since making the parent folder before noticing
    // the missing register would already leave a trace on the disk.
    EXPECT_FALSE(QFileInfo::exists(home.filePath(u"Yedek Disk"_s)));

    // The default register is made on first use, given relative or absolute.
    for (const QString& text :
         {u"Provider=SQLite;Data Source=DB/KIMLIK.db"_s,
          u"Provider=SQLite;Data Source="_s + home.filePath(u"DB/KIMLIK.db"_s)}) {
        SCOPED_TRACE(text.toStdString());
        // The connection has to be closed before the file is removed and the setting changed, so
        // that the next connect starts from the new text. In the first round this follows a
        // connect that threw.
        desk.module.disconnect();
        // Without this the second round would find the file made by the first, and the check below
        // would pass without anything having been created.
        QFile::remove(home.filePath(u"DB/KIMLIK.db"_s));
        desk.app.ini.WriteIniFile(kSettingsFile, u"Kimlik Veritabani"_s, u"Connection String"_s,
                                  text);
        desk.module.connect();
        EXPECT_TRUE(QFileInfo::exists(home.filePath(u"DB/KIMLIK.db"_s)));
    }
}

TEST(RegisterPlace, AWindowsRegisterOutsideTheProgramsFoldersIsShownAndTheDefaultUsed) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QTemporaryDir working;
    ASSERT_TRUE(working.isValid());
    const QString before = QDir::currentPath();
    // The working folder is an empty one for this test. Where a backslash is an ordinary character
    // in file names, "D:\Otel\KIMLIK.mdb" is a relative path, and opening it would create a file
    // of that name right here.
    QDir::setCurrent(working.path());
    {
        Desk desk(home.path());
        desk.app.ini.WriteIniFile(
            kSettingsFile, u"Kimlik Veritabani"_s, u"Connection String"_s,
            u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=D:\\Otel\\KIMLIK.mdb;"_s);
        desk.module.connect();
        EXPECT_EQ(desk.module.DB().parameters().file, home.filePath(u"DB/KIMLIK.db"_s));
        ASSERT_EQ(desk.dialogs.messages().size(), 1);
        // The single message has to name the path from the setting, so that the user learns which
        // register was not opened.
        EXPECT_TRUE(desk.dialogs.messages().first().contains(u"D:\\Otel\\KIMLIK.mdb"_s));
    }
    // Set back before the temporary folder is removed at the end of the test, so that later tests
    // do not run in a deleted folder.
    QDir::setCurrent(before);
    EXPECT_EQ(QDir(working.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList());
}

// A register file that is empty or no SQLite database may be the register itself, cut or
// damaged: it is refused with what to do, and never replaced by an empty register.
TEST(RegisterPlace, AnEmptyOrForeignRegisterFileIsRefusedAndLeftAsItIs) {
    // SQLite takes a file of zero bytes for a new database, so the empty case passes only if the
    // file is examined before use. The other two lie on either side of SQLite's 100-byte header:
    // 18 bytes repeated 50 times make 900, and the text has 20.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"random bytes",
         (QByteArray("\x13\x37\xFF", 3) + QByteArray(1, '\0') + "not a database").repeated(50)},
        {"a text file", QByteArray("KIMLIKID;ADI\n1;AYSE\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        const QString file = home.filePath(u"DB/KIMLIK.db"_s); // the default register too
        ASSERT_TRUE(QDir().mkpath(home.filePath(u"DB"_s)));
        {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.bytes);
        }
        Desk desk(home.path());
        InidenAyarlariOku(desk.app, {});
        try {
            desk.module.connect();
            // ADD_FAILURE does not leave the test, unlike FAIL, so the file's content is still
            // compared and the remaining cases still run.
            ADD_FAILURE() << "the file was opened as a register";
        } catch (const VardeltoError& error) {
            EXPECT_EQ(error.text(),
                      u"Kayıt veritabanı açılamadı: "_s + file +
                          u" boş ya da bir SQLite veritabanı değil. Program bu dosyayı "
                          "değiştirmez; yedekten geri yükleyin ya da \"Kimlik Veritabani\" "
                          "bölümündeki \"Connection String\" ayarını düzeltin."_s);
        }
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), c.bytes);
        // Nothing may appear beside the register either, such as a journal or a renamed copy.
        EXPECT_EQ(QDir(home.filePath(u"DB"_s)).entryList(QDir::Files), QStringList{u"KIMLIK.db"_s});
    }
}

// A register another connection holds locked says so in Turkish, the engine's text after it.
TEST(RegisterPlace, ALockedRegisterSaysSoInTurkish) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    Desk desk(home.path());
    InidenAyarlariOku(desk.app, {});
    desk.module.connect();
    DatabaseConnection other(u"kilitleyen"_s);
    other.open(desk.module.DB().parameters());
    // EXCLUSIVE takes the lock at once instead of at the first write, so the insert below meets a
    // locked file although this connection changes nothing.
    other.exec(u"BEGIN EXCLUSIVE"_s);
    try {
        desk.module.DB().exec(u"INSERT INTO KIMLIK (ADI) VALUES ('AYSE')"_s);
        ADD_FAILURE() << "a locked register was written";
    } catch (const VardeltoError& error) {
        // Only the start is compared, because the engine's own words follow the opening bracket.
        EXPECT_TRUE(error.text().startsWith(
            u"Kayıt veritabanını başka bir bağlantı kullanıyor (kilitli); biraz sonra yeniden "
            "deneyin. ("_s))
            << error.text().toStdString();
    }
    other.exec(u"ROLLBACK"_s);
}

} // namespace
} // namespace vardelto::test
