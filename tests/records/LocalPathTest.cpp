/*
 * Checks how folder settings, many of them Windows paths, turn into paths on this computer. A
 * table tests the path function alone; the fixture tests then store settings, load them and look
 * at the paths, messages and folders that result. Those tests run from an empty working folder, so
 * anything created relative to it by mistake is seen. The stored text is compared as well, since
 * translating a path must not rewrite the setting.
 */
#include "core/LocalPath.h"

#include "core/DataFolder.h"
#include "core/SettingReader.h"
#include "records/ArchiveFolder.h"
#include "records/SettingsTestSupport.h"
#include "records/archive/ImageArchive.h"

#include <QDir>
#include <QFileInfo>

namespace vardelto {
namespace {

TEST(LocalPath, SettingsPathsBecomePathsOfThisComputer) {
    const DataFolder home(QStringLiteral("/srv/vardelto"));
    const std::vector<std::pair<const char*, std::optional<QString>>> cases = {
        {"Archive/", u("/srv/vardelto/Archive/")},
        {"DB/KIMLIK.db", u("/srv/vardelto/DB/KIMLIK.db")},
        {"", u("/srv/vardelto/")},
        {"Arsiv/./2015/../", u("/srv/vardelto/Arsiv/")},
        {"/mnt/arsiv/", u("/mnt/arsiv/")},
        {"/mnt/arsiv", u("/mnt/arsiv")},
        // Windows paths that name the program's own folders beside it.
        {"C:\\Program Files\\Vardelto\\Archive\\", u("/srv/vardelto/Archive/")},
        {"c:\\vardelto\\ARCHIVE", u("/srv/vardelto/Archive")},
        {"C:\\Yedek\\", u("/srv/vardelto/Yedek/")},
        {"C:\\Program Files\\Vardelto\\EkKart\\", u("/srv/vardelto/EkKart/")},
        {"C:\\Program Files\\Vardelto\\DB\\KIMLIK.mdb", u("/srv/vardelto/DB/KIMLIK.mdb")},
        {"C:\\Vardelto\\db\\MORVAKIMLIK.MDB", u("/srv/vardelto/DB/MORVAKIMLIK.MDB")},
        {"C:\\Vardelto\\Button_Data\\JPEG", u("/srv/vardelto/Button_Data/JPEG")},
        {"\\\\SUNUCU\\Paylasim\\Vardelto\\Archive\\", u("/srv/vardelto/Archive/")},
        {"C:/Program Files/Vardelto/Archive/", u("/srv/vardelto/Archive/")},
        // Any other Windows path has no place here.
        {"D:\\Arsiv\\", std::nullopt},
        {"C:\\Temp\\Arsiv\\", std::nullopt},
        {"C:\\Archive\\Eski\\", std::nullopt},
        {"C:\\Vardelto\\Button_Data\\PNG", std::nullopt},
        {"D:", std::nullopt},
        {"Arsiv\\2015\\", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(localPath(u(text), home), expected) << text;
}

using FolderSettingsTest = SettingsFixture;

// The working folder of the test run; put back after each case.
class WorkingFolder {
public:
    // The old folder is read before the change, in the initializer, so the destructor has the
    // right one to return to.
    explicit WorkingFolder(const QString& path)
        : m_old(QDir::currentPath()) {
        QDir::setCurrent(path);
    }
    ~WorkingFolder() { QDir::setCurrent(m_old); }

private:
    QString m_old;
};

TEST_F(FolderSettingsTest, AWindowsArchivePathOfTheProgramIsTheDataFoldersArchive) {
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    // Needs a name to last until the end of the test. Declared after the temporary folder, it is
    // destroyed first, so the process has left that folder before it is deleted.
    const WorkingFolder working(elsewhere.path());
    store("Common", "ArchivePath", "C:\\Program Files\\Vardelto\\Archive\\");
    store("Yedekleme", "Otomatik Yedekleme Dizini", "C:\\Yedek\\");
    // Settings are stored first and loaded after; loading is also what the folder check below
    // relies on.
    load();

    EXPECT_EQ(archivePath(m_ctx), home() + "Archive/");
    EXPECT_TRUE(QFileInfo(home() + "Archive").isDir());
    EXPECT_EQ(readSettingText(m_ctx, SettingId::OtomatikYedeklemeDizini), home() + "Yedek/");
    QImage page(32, 32, QImage::Format_RGB888);
    page.fill(Qt::white);
    // Saving a real page shows that the translated folder is used for writing, not just reported.
    const QString image = ResmiKaydet(m_ctx, page);
    EXPECT_TRUE(image.startsWith(home() + "Archive/"));
    EXPECT_TRUE(QFileInfo::exists(image));
    EXPECT_TRUE(m_dialogs.messages().isEmpty()) << m_dialogs.messages().join('\n').toStdString();

    // Nothing was made in the working folder; the file keeps what the person wrote.
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList());
    EXPECT_EQ(stored("Common", "ArchivePath"), u("C:\\Program Files\\Vardelto\\Archive\\"));
}

TEST_F(FolderSettingsTest, AnyOtherWindowsFolderIsRefusedWithAMessageAndTheDefaultUsed) {
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const WorkingFolder working(elsewhere.path());
    store("Common", "ArchivePath", "D:\\Arsiv\\");
    store("ButtonData", "ButtonData Path", "E:\\Tarayici\\Resimler");

    // Asked before load(), so the message list checked next holds the archive refusal alone and
    // not the one for the ButtonData path.
    EXPECT_EQ(archivePath(m_ctx), home() + "Archive/");
    EXPECT_EQ(m_dialogs.messages(),
              QStringList{u("Ayardaki Windows yolu bu bilgisayarda kullanılamaz: [Common] "
                            "ArchivePath = D:\\Arsiv\\. Yerine ") +
                          home() +
                          u("Archive/ kullanılıyor; ayarı bu bilgisayardaki bir klasörle "
                            "değiştirin.")});
    load();
    // The refused path on E: falls back to its own default, again inside the data folder.
    EXPECT_EQ(settings().ButtonDataPath, home() + "Button_Data/JPEG");
    EXPECT_TRUE(QFileInfo(home() + "Archive").isDir());
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList());
    EXPECT_EQ(stored("Common", "ArchivePath"), u("D:\\Arsiv\\"));
}

TEST_F(FolderSettingsTest, DefaultsAreStoredRelativeAndReadInTheDataFolder) {
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const WorkingFolder working(elsewhere.path());
    load();
    EXPECT_EQ(stored("Common", "ArchivePath"), u("Archive/"));
    // Still absent after load(). The read further down writes the default, and the next check
    // finds it.
    EXPECT_EQ(stored("Yedekleme", "Otomatik Yedekleme Dizini"), std::nullopt); // read on demand
    EXPECT_EQ(stored("Kimlik Veritabani", "Connection String"),
              u("Provider=SQLite;Data Source=DB/KIMLIK.db"));
    // The caller gets a full path, although the defaults in the file stay relative.
    EXPECT_EQ(settings().EkKartPath, home() + "EkKart/");
    EXPECT_EQ(archivePath(m_ctx), home() + "Archive/");
    EXPECT_EQ(readSettingText(m_ctx, SettingId::OtomatikYedeklemeDizini), home() + "Yedek/");
    EXPECT_EQ(stored("Yedekleme", "Otomatik Yedekleme Dizini"), u("Yedek/"));
    // An absolute folder of an older file keeps working.
    store("Common", "ArchivePath", (elsewhere.path() + "/Arsiv/").toUtf8().constData());
    // The new folder counts without another load(), so archivePath looks the setting up at the
    // time of the call.
    EXPECT_EQ(archivePath(m_ctx), elsewhere.path() + "/Arsiv/");
    EXPECT_TRUE(m_dialogs.messages().isEmpty());
}

} // namespace
} // namespace vardelto
