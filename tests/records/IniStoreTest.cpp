/*
 * Checks the ini file store by comparing exact bytes on disk with what its calls return. Each
 * fixture test starts with an empty temporary folder, writes or edits one file there, then reads
 * through the store. A lookup of a missing key also writes, so many tests check both the returned
 * text and the file left behind. The later tests share one file between two stores on two threads,
 * and repeat a write and read of Turkish names with a fresh store for the reading.
 */
#include "core/IniStore.h"
#include "support/QtPrinters.h"
#include "support/RecordingDialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <thread>

#include <fcntl.h>
#include <sys/stat.h>

namespace vardelto {
namespace {

// Decodes a literal as UTF-8, so Turkish letters in the expected texts compare letter by letter
// with what the store returns.
QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// A file that cannot be opened gives the same empty array as an empty file, so a comparison proves
// something only when the expected bytes are not empty.
QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The ASSERT macros need a void function and return from this helper only; the calling test goes
// on after a failure here. The file closes when the helper returns, so the bytes are on disk for
// the next read.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

class IniStoreTest : public ::testing::Test {
protected:
    QString iniPath() const { return m_dir.filePath(QStringLiteral("Vardelto.Ini")); }
    QString read(const char* section, const char* key, const char* fallback) {
        return m_store.ReadIniFile(QStringLiteral("Vardelto"), u(section), u(key), u(fallback));
    }
    void write(const char* section, const char* key, const char* value) {
        m_store.WriteIniFile(QStringLiteral("Vardelto"), u(section), u(key), u(value));
    }

    // The order matters: m_store is built from the folder and the dialogs, so both must be
    // declared before it. They are also destroyed after it.
    QTemporaryDir m_dir;
    RecordingDialogs m_dialogs;
    IniStore m_store{DataFolder(m_dir.path()), m_dialogs};
};

TEST_F(IniStoreTest, MissingKeyGetsItsDefaultWrittenBack) {
    EXPECT_EQ(read("Genel", "Sube Adi", "Merkez"), u("Merkez"));
    EXPECT_EQ(readBytes(iniPath()), QByteArray("[Genel]\nSube Adi=Merkez\n"));
    // The names in other capitals find the line just written, so the stored Merkez comes back and
    // the new default is ignored.
    EXPECT_EQ(read("GENEL", "sube adi", "Başka"), u("Merkez"));
    // A section that does not exist yet goes to the end of the file, set off by one empty line.
    EXPECT_EQ(read("Kamera", "Kamera Zoom", "100"), u("100"));
    EXPECT_EQ(readBytes(iniPath()),
              QByteArray("[Genel]\nSube Adi=Merkez\n\n[Kamera]\nKamera Zoom=100\n"));
    EXPECT_TRUE(m_dialogs.messages().isEmpty());
}

TEST_F(IniStoreTest, SentinelTextCountsAsMissing) {
    // Each pair is the file before and after a read with the default "yeni". In the second pair
    // the blanks before the old value stay, the blank after it goes, and the line m=1 is
    // untouched.
    const QList<std::pair<QByteArray, QByteArray>> cases = {
        {"[G]\nk=xyz123\n", "[G]\nk=yeni\n"},
        {"[G]\nk =  xyz123 \nm=1\n", "[G]\nk =  yeni\nm=1\n"},
    };
    for (const auto& [before, after] : cases) {
        writeBytes(iniPath(), before);
        EXPECT_EQ(read("G", "k", "yeni"), u("yeni"));
        EXPECT_EQ(readBytes(iniPath()), after);
        // A different default now has no effect, which shows that the first read stored its own.
        EXPECT_EQ(read("G", "k", "başka"), u("yeni"));
    }
    // The whole value must equal the sentinel. One more character makes it an ordinary value.
    writeBytes(iniPath(), "[G]\nk=xyz1234\n");
    EXPECT_EQ(read("G", "k", "yeni"), u("xyz1234"));
}

// A key with nothing after the equals sign counts as present: the read gives an empty text, not
// "1", and does not touch the file.
TEST_F(IniStoreTest, EmptyValueIsKeptAndNotReplacedByTheDefault) {
    const QByteArray before("[Genel]\nAcilista Hizli ModAktif=\n");
    writeBytes(iniPath(), before);
    EXPECT_EQ(read("Genel", "Acilista Hizli ModAktif", "1"), QString());
    EXPECT_EQ(readBytes(iniPath()), before);
}

TEST_F(IniStoreTest, EditByHandIsSeenByTheNextRead) {
    EXPECT_EQ(read("Gorunum", "Tema", "Koyu"), u("Koyu"));
    writeBytes(iniPath(), "[Gorunum]\nTema=Açık\n");
    EXPECT_EQ(read("Gorunum", "Tema", "Koyu"), u("Açık"));
}

// The file is kept parsed between reads; these edits must still be seen at once: the same size
// in place with the old modification time put back, a file replaced by another, a file removed.
TEST_F(IniStoreTest, EveryKindOfEditByHandIsSeenByTheNextRead) {
    write("Genel", "Sube Adi", "Merkez");
    EXPECT_EQ(read("Genel", "Sube Adi", "x"), u("Merkez"));

    // Keeps the times of the file as the store last saw it, to be put back after the edit below.
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(iniPath()).constData(), &before), 0);
    {
        // The inner block closes the file before the times are put back. A flush after that would
        // move the modification time again and spoil the case.
        QFile file(iniPath());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // The offset is 17 bytes, 8 for the section line and 9 for the key with its equals sign.
        // "Kuzey!" then covers the six bytes of "Merkez" exactly, so the size stays the same.
        ASSERT_TRUE(file.seek(QByteArray("[Genel]\nSube Adi=").size()));
        ASSERT_EQ(file.write("Kuzey!"), 6);
    }
    const timespec times[2] = {before.st_atim, before.st_mtim};
    // Access and modification time can be set back this way, but the inode change time cannot.
    // Size, inode and modification time now all look unedited.
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(iniPath()).constData(), times, 0), 0);
    EXPECT_EQ(read("Genel", "Sube Adi", "x"), u("Kuzey!"));

    const QString other = m_dir.filePath(QStringLiteral("yeni.ini"));
    // Again six letters, so the replacement has the same size as the file it replaces.
    writeBytes(other, "[Genel]\nSube Adi=Guney!\n");
    // QFile::rename does not overwrite an existing file, so the old one has to go first.
    ASSERT_TRUE(QFile::remove(iniPath()) && QFile::rename(other, iniPath()));
    EXPECT_EQ(read("Genel", "Sube Adi", "x"), u("Guney!"));

    ASSERT_TRUE(QFile::remove(iniPath()));
    // With the file gone, the kept copy must not answer. The key counts as missing, and its
    // default starts a new file.
    EXPECT_EQ(read("Genel", "Sube Adi", "Yeni"), u("Yeni"));
    EXPECT_EQ(readBytes(iniPath()), QByteArray("[Genel]\nSube Adi=Yeni\n"));

    // A write builds on the file as it is now, not on the copy kept before the edit.
    writeBytes(iniPath(), "[Genel]\nSube Adi=Elle\n");
    write("Kamera", "Kamera Zoom", "80");
    EXPECT_EQ(readBytes(iniPath()),
              QByteArray("[Genel]\nSube Adi=Elle\n\n[Kamera]\nKamera Zoom=80\n"));
    EXPECT_TRUE(m_dialogs.messages().isEmpty());
}

TEST_F(IniStoreTest, WriteKeepsCommentsAndUnknownLines) {
    writeBytes(iniPath(), "; elle yazıldı\nserbest satır\n[Genel]\n  Sube Adi = Eski ; not\n"
                          "bozuk satir\n\n# son\n[Diger]\nx=1\n");
    // The line keeps its indent, its own spelling of the key and the blanks around the equals
    // sign. Everything after them is the value, so "; not" is replaced together with "Eski".
    write("genel", "SUBE ADI", "Yeni Şube");
    // A new key goes right after the last key line of its section, before the unreadable line, the
    // blank line and the comment that follow.
    write("Genel", "Ziyaretçi Sistemi Modu", "1");
    EXPECT_EQ(readBytes(iniPath()),
              u("; elle yazıldı\nserbest satır\n[Genel]\n  Sube Adi = Yeni Şube\n"
                "Ziyaretçi Sistemi Modu=1\nbozuk satir\n\n# son\n[Diger]\nx=1\n")
                  .toUtf8());
}

TEST_F(IniStoreTest, CodePageFileIsReadAndRewrittenAsUtf8) {
    // The bytes are single-byte Turkish letters and not valid UTF-8; the texts expected below show
    // 0xFE as ş and 0xFD as ı. Line ends are CR LF.
    const QByteArray handWritten("; Ayarlar \xfe\xf0\r\n"
                                 "[Yedekleme]\r\n"
                                 "Ac\xfdl\xfdsta Otomatik Yedekleme Aktif=1\r\n"
                                 "Otomatik Yedekleme Dizini=/yedek/\xdd\xfe\r\n"
                                 "\r\n"
                                 "[Nufus Cuzdani]\r\n"
                                 "Dogum Yeri   X Koordinat\xfd =-75\r\n");
    writeBytes(iniPath(), handWritten);
    EXPECT_EQ(read("YEDEKLEME", "ACILISTA OTOMATİK YEDEKLEME AKTİF", "0"), u("1"));
    EXPECT_EQ(read("Yedekleme", "Otomatik Yedekleme Dizini", "/"), u("/yedek/İş"));
    EXPECT_EQ(read("Nufus Cuzdani", "Dogum Yeri   X Koordinatı ", "-80"), u("-75"));
    // Reading alone never converts the file; the bytes are still those written by hand.
    EXPECT_EQ(readBytes(iniPath()), handWritten);

    // Changing one value turns the whole file into UTF-8, comment and untouched lines included,
    // while the CR LF line ends stay.
    write("Yedekleme", "Acılısta Otomatik Yedekleme Aktif", "0");
    EXPECT_EQ(readBytes(iniPath()), u("; Ayarlar şğ\r\n"
                                      "[Yedekleme]\r\n"
                                      "Acılısta Otomatik Yedekleme Aktif=0\r\n"
                                      "Otomatik Yedekleme Dizini=/yedek/İş\r\n"
                                      "\r\n"
                                      "[Nufus Cuzdani]\r\n"
                                      "Dogum Yeri   X Koordinatı =-75\r\n")
                                        .toUtf8());
}

TEST_F(IniStoreTest, Utf8FileWithMarkKeepsItsMark) {
    const QByteArray mark("\xef\xbb\xbf");
    writeBytes(iniPath(), mark + u("[Genel]\r\nSube Adi=Şube\r\n").toUtf8());
    // The mark must not count as part of the first line, or the section header behind it would not
    // be found.
    EXPECT_EQ(read("genel", "sube adi", "x"), u("Şube"));
    // The added line takes the CR LF ending of the file, and the mark stays in front once.
    write("Genel", "Yeni", "ğ");
    EXPECT_EQ(readBytes(iniPath()), mark + u("[Genel]\r\nSube Adi=Şube\r\nYeni=ğ\r\n").toUtf8());
}

TEST_F(IniStoreTest, BareNamesLiveInTheDataFolderAndPathsStandAsGiven) {
    EXPECT_EQ(m_store.resolve(QStringLiteral("Vardelto")), iniPath());
    EXPECT_EQ(m_store.resolve(QStringLiteral("/etc/KimlikTanim.cfg")),
              QStringLiteral("/etc/KimlikTanim.cfg"));

    // Neither Config nor Alt exists yet. Writing the default back has to create both folders.
    const QString userConfig = m_dir.filePath(QStringLiteral("Config/Alt/UserConfig.Ini"));
    EXPECT_EQ(m_store.ReadIniFile(userConfig, u("Kullanıcılar"), u("admin"), u("1")), u("1"));
    EXPECT_EQ(readBytes(userConfig), u("[Kullanıcılar]\nadmin=1\n").toUtf8());

    const QString definitions = m_dir.filePath(QStringLiteral("KimlikTanim.cfg"));
    writeBytes(definitions, "[Ehliyet]\nA=1\n");
    EXPECT_EQ(m_store.ReadIniFile(definitions, u("ehliyet"), u("a"), u("2")), u("1"));
    // A full path keeps its own extension; nothing is added to it.
    EXPECT_FALSE(QFile::exists(definitions + QStringLiteral(".Ini")));
    EXPECT_FALSE(QFile::exists(iniPath()));
}

TEST_F(IniStoreTest, WriteKeepsPermissionsAndFollowsALink) {
    // The real file lies in another folder, so replacing the link itself instead of its target
    // would show.
    const QString real = m_dir.filePath(QStringLiteral("gercek/Vardelto.Ini"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(real).absolutePath()));
    writeBytes(real, "[Genel]\nk=1\n");
    const QFileDevice::Permissions private_ = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    ASSERT_TRUE(QFile::setPermissions(real, private_));
    ASSERT_TRUE(QFile::link(real, iniPath()));

    write("Genel", "k", "2");
    EXPECT_TRUE(QFileInfo(iniPath()).isSymLink());
    EXPECT_EQ(readBytes(real), QByteArray("[Genel]\nk=2\n"));
    // Owner, group and others; the "user" bits repeat the owner's for the current user.
    EXPECT_EQ(QFile::permissions(real) & 0x7077, private_);
    // Hidden files are listed too, so a helper file left beside the target by the write would fail
    // here.
    EXPECT_EQ(QDir(QFileInfo(real).absolutePath()).entryList(QDir::Files | QDir::Hidden),
              QStringList({QStringLiteral("Vardelto.Ini")}));
}

TEST_F(IniStoreTest, SectionsAndTheirValuesInFileOrder) {
    // Unlike ReadIniFile, the two listing calls create nothing when the file is missing.
    EXPECT_TRUE(m_store.ReadSections(QStringLiteral("Vardelto")).isEmpty());
    EXPECT_TRUE(m_store.ReadSectionValues(QStringLiteral("Vardelto"), u("Genel")).isEmpty());
    EXPECT_FALSE(QFile::exists(iniPath()));

    // The two spellings of Şube are one section: it is listed once, as first written, and its
    // values are z from the first block and y from the second. The line ;a=0 is a comment, while
    // A= is a key with an empty value.
    writeBytes(iniPath(), u("[Şube]\nz=1\n[Genel]\nB = 2\n;a=0\nA=\n[şube]\ny=3\n").toUtf8());
    EXPECT_EQ(m_store.ReadSections(QStringLiteral("Vardelto")),
              QStringList({u("Şube"), u("Genel")}));
    const QList<QPair<QString, QString>> general = {{u("B"), u("2")}, {u("A"), QString()}};
    EXPECT_EQ(m_store.ReadSectionValues(QStringLiteral("Vardelto"), u("GENEL")), general);
    const QList<QPair<QString, QString>> branch = {{u("z"), u("1")}, {u("y"), u("3")}};
    EXPECT_EQ(m_store.ReadSectionValues(QStringLiteral("Vardelto"), u("ŞUBE")), branch);
}

TEST_F(IniStoreTest, CallsFromSeveralThreadsAndStoresLoseNothing) {
    constexpr int keysPerThread = 40;
    // A second store on the same file, so a lock held inside one store object would not be enough
    // to pass.
    IniStore second(DataFolder(m_dir.path()), m_dialogs);
    // Each write changes the whole file. If two of them overlapped, one thread's key would vanish;
    // the read right after each write would then return "yok".
    auto work = [](IniStore& store, const QString& prefix) {
        for (int i = 0; i < keysPerThread; ++i) {
            const QString key = prefix + QString::number(i);
            store.WriteIniFile(QStringLiteral("Vardelto"), u("Ortak"), key, u("değer ") + key);
            EXPECT_EQ(store.ReadIniFile(QStringLiteral("Vardelto"), u("Ortak"), key, u("yok")),
                      u("değer ") + key);
        }
    };
    std::thread worker([&] { work(second, u("işçi")); });
    work(m_store, u("arayüz"));
    // Both threads must be done before the final listing is compared.
    worker.join();

    const auto lines = m_store.ReadSectionValues(QStringLiteral("Vardelto"), u("Ortak"));
    // 40 keys from each thread, with different prefixes, make 80 lines. Fewer means a lost write,
    // more a doubled key.
    EXPECT_EQ(lines.size(), 2 * keysPerThread);
    for (const auto& [key, value] : lines)
        EXPECT_EQ(value, u("değer ") + key);
    EXPECT_TRUE(m_dialogs.messages().isEmpty());
}

struct RoundTripCase {
    // Becomes the end of the test's name, where GoogleTest takes ASCII letters and digits.
    const char* name;
    const char* section;
    const char* key;
    const char* value;
    const char* sectionAsTyped;
    const char* keyAsTyped;
    // Kept apart from value because blanks around a value are written but cut off when it is read.
    const char* valueRead;
};

class IniStoreRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(IniStoreRoundTrip, TurkishNamesAndValuesSurviveTheFile) {
    const RoundTripCase& c = GetParam();
    QTemporaryDir dir;
    RecordingDialogs dialogs;
    const QString file = QStringLiteral("Vardelto");
    IniStore(DataFolder(dir.path()), dialogs)
        .WriteIniFile(file, u(c.section), u(c.key), u(c.value));

    const QString path = dir.filePath(QStringLiteral("Vardelto.Ini"));
    const QByteArray written = readBytes(path);
    // The file holds the names and the value exactly as given, outer blanks included.
    EXPECT_EQ(
        written,
        (u("[") + u(c.section) + u("]\n") + u(c.key) + u("=") + u(c.value) + u("\n")).toUtf8());

    // A fresh store: nothing but the file carries the value.
    IniStore reader(DataFolder(dir.path()), dialogs);
    EXPECT_EQ(reader.ReadIniFile(file, u(c.sectionAsTyped), u(c.keyAsTyped), u("yok")),
              u(c.valueRead));
    EXPECT_EQ(reader.ReadIniFile(file, u(c.section), u(c.key), u("yok")), u(c.valueRead));
    // Had either lookup missed, "yok" would have been written back as a default. Unchanged bytes
    // show that both found the line.
    EXPECT_EQ(readBytes(path), written);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// In the blanks case the key is typed with blanks in front and none behind, yet it matches; the
// three blanks inside it must agree.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniStoreRoundTrip,
    ::testing::Values(
        RoundTripCase{"dotlessI", "Yedekleme", "Acılısta Otomatik Yedekleme Aktif", "1",
                      "YEDEKLEME", "ACILISTA OTOMATİK YEDEKLEME AKTİF", "1"},
        RoundTripCase{"dottedCapitalI", "EDIT_PASS_UYRUK Aktariminda Degistir", "Uyruk İçin",
                      "TÜRKİYE CUMHURİYETİ", "edit_pass_uyruk aktariminda degistir", "uyruk için",
                      "TÜRKİYE CUMHURİYETİ"},
        RoundTripCase{"innerAndTrailingBlanks", "Nufus Cuzdani", "Dogum Yeri   X Koordinatı ",
                      "-80", "NUFUS CUZDANI", "  dogum yeri   x koordinatı", "-80"},
        RoundTripCase{"everyTurkishLetter", "Şube Ğüzel", "Çıkış Öncesi Üye", "ıİşŞçğöüÜÇÖĞ",
                      "şube ğüzel", "ÇIKIŞ ÖNCESİ ÜYE", "ıİşŞçğöüÜÇÖĞ"},
        RoundTripCase{"valueBlanks", "Mail", "Konu", "  Ziyaret   Sistemi ", "mail", "KONU",
                      "Ziyaret   Sistemi"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vardelto
