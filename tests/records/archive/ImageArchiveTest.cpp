/*
 * Saves page images into an archive in a temporary data folder and reads them back under the
 * different save modes. ResmiKaydet and ImageSave work out the path themselves, writeArchivedImage
 * is given one, and LoadImage reads by the mode set at that moment, so saving and loading have to
 * agree on mode and pass phrase. The tests look at bytes and permissions as well as at the
 * picture, and bring about failures such as a wrong mode, a changed key, a link or a blocked
 * folder. Twenty savers at once and owner-only access come last.
 */
#include "records/archive/ImageArchive.h"
#include "core/Errors.h"
#include "core/SettingKeys.h"
#include "core/SettingReader.h"
#include "fields/ShownRecord.h"
#include "records/archive/ArchiveCipher.h"
#include "records/archive/ArchiveFileName.h"
#include "records/archive/ArchiveTestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <latch>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace vardelto {
namespace {

using ImageArchiveTest = ArchiveFixture;

// Packed as a DOS date and time this is (35 * 512 + 3 * 32 + 7) * 65536 + 10 * 2048 + 30 * 32 + 20
// / 2 = 1181176778, the number expected in the file name further down.
const QDateTime kMoment(QDate(2015, 3, 7), QTime(10, 30, 20));

// The start marker shows that the file is a plain JPEG, the end marker that it was not cut short.
bool isJpeg(const QByteArray& bytes) {
    return bytes.startsWith("\xFF\xD8\xFF") && bytes.endsWith("\xFF\xD9");
}

// The mean grey difference per pixel of two pictures of one size.
double meanDifference(const QImage& a, const QImage& b) {
    // Needs two pictures of the same size that are not empty: it walks the area of a in both and
    // divides by it. Grey values alone are compared, so two colours of equal brightness count as
    // alike.
    double total = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            total += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y)));
    return total / (a.width() * a.height());
}

// The text must match exactly: " 1" is not trimmed and "12" does not pass for its first digit.
// Both fall to the mode that keeps nothing, as does an empty setting.
TEST(SaveMode, OnlyOneAndTwoKeepImages) {
    const struct {
        const char* text;
        ResimKaydetmeSekli mode;
    } cases[] = {
        {"1", ResimKaydetmeSekli::Normal},    {"2", ResimKaydetmeSekli::Sifreli},
        {"3", ResimKaydetmeSekli::ResmiSil},  {"", ResimKaydetmeSekli::ResmiSil},
        {" 1", ResimKaydetmeSekli::ResmiSil}, {"Normal", ResimKaydetmeSekli::ResmiSil},
        {"12", ResimKaydetmeSekli::ResmiSil},
    };
    for (const auto& c : cases)
        EXPECT_EQ(saveModeOf(QString::fromUtf8(c.text)), c.mode) << c.text;
}

TEST_F(ImageArchiveTest, PlainModeWritesAJpegThatLoadsBack) {
    const QImage page = samplePage(640, 480);
    const QString path = ResmiKaydet(m_ctx, page, kMoment);
    ASSERT_TRUE(isJpeg(fileBytes(path)));
    const QImage loaded = LoadImage(m_ctx, path);
    ASSERT_EQ(loaded.size(), page.size());
    EXPECT_LT(meanDifference(loaded, page), 2.0);
}

TEST_F(ImageArchiveTest, EncryptedModeWritesTheJpegEncryptedToTheSameLength) {
    const QImage page = samplePage(640, 480);
    setMode("1");
    // The same page saved plainly serves as the reference. It encodes to the same JPEG bytes both
    // times, so encrypting them here must give the second file exactly. Equal length means that
    // neither padding nor a header is added.
    const QByteArray jpeg = fileBytes(ResmiKaydet(m_ctx, page, kMoment));
    setMode("2");
    const QString path = ResmiKaydet(m_ctx, page, kMoment.addSecs(2));
    const QByteArray stored = fileBytes(path);

    ASSERT_EQ(stored.size(), jpeg.size());
    EXPECT_FALSE(stored.startsWith("\xFF\xD8"));
    EXPECT_EQ(stored, encryptArchiveBytes(jpeg, QStringLiteral("bluefinchor_velk")));
    const QImage loaded = LoadImage(m_ctx, path);
    ASSERT_EQ(loaded.size(), page.size());
    EXPECT_LT(meanDifference(loaded, page), 2.0);
    EXPECT_EQ(DecryptAndLoadImage(m_ctx, path).size(), page.size());
}

TEST_F(ImageArchiveTest, ModesThatKeepNothingWriteNothingButNameThePath) {
    for (const char* mode : {"3", "", "0", "x"}) {
        SCOPED_TRACE(mode);
        setMode(mode);
        ShownRecord record;
        record.IMAGE_ORJINAL = samplePage(64, 48);
        const QString path = ImageSave(m_ctx, record, kMoment);
        EXPECT_TRUE(path.startsWith(archiveRoot()));
        EXPECT_TRUE(path.endsWith(QStringLiteral("_KIMLIK1181176778.jpg")));
        EXPECT_FALSE(QFileInfo::exists(archiveRoot())); // not even the folder is made
    }
    // Nothing is loaded in these modes, not even a file someone put there.
    const QString path = archiveRoot() + QStringLiteral("placed.jpg");
    ASSERT_TRUE(QDir().mkpath(archiveRoot()));
    ASSERT_TRUE(writeBytes(path, jpegBytes(samplePage(64, 48))));
    setMode("3");
    EXPECT_TRUE(LoadImage(m_ctx, path).isNull());
    // The same file loads in mode 1, so the null image before came from the mode and not from the
    // file.
    setMode("1");
    EXPECT_EQ(LoadImage(m_ctx, path).size(), QSize(64, 48));
}

// A file that is not there gives a null image and no exception; content that cannot be shown is
// what raises VardeltoError.
TEST_F(ImageArchiveTest, AMissingFileLoadsNothingInEveryMode) {
    for (const char* mode : {"1", "2", "3"}) {
        setMode(mode);
        EXPECT_TRUE(LoadImage(m_ctx, archiveRoot() + QStringLiteral("missing.jpg")).isNull());
    }
    EXPECT_TRUE(DecryptAndLoadImage(m_ctx, archiveRoot() + QStringLiteral("missing.jpg")).isNull());
}

TEST_F(ImageArchiveTest, ImagesOfTheOtherModeCannotBeShownAndTheErrorSaysWhy) {
    setMode("1");
    const QString plain = ResmiKaydet(m_ctx, samplePage(320, 240), kMoment);
    setMode("2");
    const QString encrypted = ResmiKaydet(m_ctx, samplePage(320, 240), kMoment.addSecs(2));

    try {
        // Decrypting a file that was not encrypted yields bytes that are no image. This must come
        // out as an error, because a null image stands for a missing file.
        LoadImage(m_ctx, plain);
        FAIL() << "a plain image loaded under the encrypted mode";
    } catch (const VardeltoError& error) {
        EXPECT_TRUE(error.text().startsWith(QStringLiteral("Şifreli arşiv resmi çözülemedi: ")))
            << error.text().toStdString();
        EXPECT_TRUE(error.text().contains(plain));
    }
    setMode("1");
    try {
        LoadImage(m_ctx, encrypted);
        FAIL() << "an encrypted image loaded under the plain mode";
    } catch (const VardeltoError& error) {
        EXPECT_TRUE(error.text().startsWith(QStringLiteral("Arşiv resmi açılamadı: ")))
            << error.text().toStdString();
    }
    EXPECT_FALSE(LoadImage(m_ctx, plain).isNull());
}

TEST_F(ImageArchiveTest, TheOwnerOnlyPassPhraseFileDecidesTheKey) {
    setMode("2");
    const QString path = ResmiKaydet(m_ctx, samplePage(320, 240), kMoment);
    const QString secrets = home() + QStringLiteral("Config/Gizli.Ini");

    // The default went to the private file, owner-only, and never to Vardelto.Ini.
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(secrets).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_TRUE(fileBytes(secrets).contains("bluefinchor_velk"));
    EXPECT_FALSE(fileBytes(home() + QStringLiteral("Vardelto.Ini")).contains("bluefinchor"));

    // A widened file is narrowed again at the next use.
    ASSERT_EQ(::chmod(QFile::encodeName(secrets).constData(), 0644), 0);
    const SettingKey& key = settingKey(SettingId::ResimSifrelemeAnahtari);
    // Changes the phrase straight in the file, as an edit by hand would. The same context has to
    // pick it up at its next read.
    m_ctx.ini.WriteIniFile(secrets, key.sectionName(), key.keyName(),
                           QStringLiteral("yeni anahtar"));
    EXPECT_EQ(readSettingText(m_ctx, SettingId::ResimSifrelemeAnahtari),
              QStringLiteral("yeni anahtar"));
    ASSERT_EQ(::stat(QFile::encodeName(secrets).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // Images encrypted before the change can no longer be shown.
    EXPECT_THROW(LoadImage(m_ctx, path), VardeltoError);
    const QString newer = ResmiKaydet(m_ctx, samplePage(320, 240), kMoment.addSecs(2));
    EXPECT_EQ(LoadImage(m_ctx, newer).size(), QSize(320, 240));
    EXPECT_TRUE(m_dialogs.messages().isEmpty());
}

TEST_F(ImageArchiveTest, APassPhraseFileThatIsALinkIsRefusedAndItsTargetLeftAlone) {
    const QString target = home() + QStringLiteral("elsewhere.txt");
    const QByteArray targetBytes("[Notlar]\nbir=iki\n");
    ASSERT_TRUE(writeBytes(target, targetBytes));
    // The mode is set explicitly because that of a new file depends on the umask. As 0644 differs
    // from 0600, a chmod that followed the link would show in the last checks.
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0644), 0);
    ASSERT_TRUE(QDir().mkpath(home() + QStringLiteral("Config")));
    const QString secrets = home() + QStringLiteral("Config/Gizli.Ini");
    ASSERT_TRUE(QFile::link(target, secrets));

    setMode("2");
    try {
        readSettingText(m_ctx, SettingId::ResimSifrelemeAnahtari);
        FAIL() << "the pass phrase was read through a link";
    } catch (const VardeltoError& error) {
        EXPECT_EQ(error.text(),
                  QStringLiteral("Gizli ayar dosyası sembolik bağlantı olamaz: ") + secrets +
                      QStringLiteral(". Bağlantıyı kaldırıp yerine dosyanın kendisini "
                                     "koyun."));
    }
    // Saving an encrypted image needs the pass phrase too, so the link has to stop it just as it
    // stops reading and writing the setting.
    EXPECT_THROW(ResmiKaydet(m_ctx, samplePage(32, 32), kMoment), VardeltoError);
    EXPECT_THROW(writeSettingText(m_ctx, SettingId::ResimSifrelemeAnahtari, QStringLiteral("x")),
                 VardeltoError);

    EXPECT_EQ(fileBytes(target), targetBytes);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
    EXPECT_TRUE(QFileInfo(secrets).isSymLink());
}

TEST_F(ImageArchiveTest, AFolderThatCannotBeMadeStopsTheWrite) {
    // A file where the archive folder should be.
    ASSERT_TRUE(writeBytes(home() + QStringLiteral("blocked"), "x"));
    // As blocked is a file, no folder can be made below it. The write must stop there in both
    // modes, with the message about the folder and not the one about the image.
    const QString path = home() + QStringLiteral("blocked/2015/3/7/image.jpg");
    for (const char* mode : {"1", "2"}) {
        setMode(mode);
        try {
            writeArchivedImage(m_ctx, samplePage(32, 32), path);
            FAIL() << "written under a file";
        } catch (const VardeltoError& error) {
            EXPECT_TRUE(error.text().startsWith(QStringLiteral("Arşiv klasörü oluşturulamadı: ")))
                << error.text().toStdString();
        }
    }
    // Where the file itself cannot be written, the reason is given.
    setMode("1");
    // A folder with the image's own name lets the folder step succeed and the file step fail.
    ASSERT_TRUE(QDir().mkpath(archiveRoot() + QStringLiteral("taken.jpg")));
    try {
        writeArchivedImage(m_ctx, samplePage(32, 32), archiveRoot() + QStringLiteral("taken.jpg"));
        FAIL() << "written over a folder";
    } catch (const VardeltoError& error) {
        EXPECT_TRUE(error.text().startsWith(QStringLiteral("Resim arşive kaydedilemedi: ")))
            << error.text().toStdString();
    }
}

// Mode 1 reads the text as it is, mode 2 decrypts it first; neither gives an image.
TEST_F(ImageArchiveTest, AFileThatIsNoImageFailsToLoadInBothModes) {
    const QString path = archiveRoot() + QStringLiteral("notes.jpg");
    ASSERT_TRUE(QDir().mkpath(archiveRoot()));
    ASSERT_TRUE(writeBytes(path, "not an image at all"));
    for (const char* mode : {"1", "2"}) {
        setMode(mode);
        EXPECT_THROW(LoadImage(m_ctx, path), VardeltoError) << mode;
    }
}

// Gives the nine permission bits, or -1 when stat fails, which equals no expected mode and so
// fails the check.
int modeOf(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}

// Desks sharing one data folder save at the same moment: every image gets a file of its own.
TEST_F(ImageArchiveTest, ImagesSavedAtOnceInOneFolderNeverShareAFile) {
    constexpr int kWriters = 20;
    for (const char* mode : {"1", "2"}) {
        SCOPED_TRACE(mode);
        setMode(mode);
        // Clears what the mode before left, so the file count at the end covers this round alone.
        QDir(archiveRoot()).removeRecursively();
        (void)archiveImageFileName(m_ctx, kMoment); // the keys are written before the race
        // Each desk has its own AppContext on the same data folder, as separate programs would, so
        // its settings have to be filled in again. All of them save at kMoment and would therefore
        // want the same file name.
        std::vector<std::unique_ptr<AppContext>> desks;
        for (int i = 0; i < kWriters; ++i) {
            desks.push_back(
                std::make_unique<AppContext>(DataFolder(m_dir.path()), m_dialogs, m_status));
            applyDefaults(*desks.back());
            desks.back()->settings.ResimKaydetmeMetodu = QString::fromUtf8(mode);
        }
        // Sized before the threads start, so that each thread writes to its own element and needs
        // no lock.
        std::vector<QString> paths(kWriters);
        std::vector<QString> errors(kWriters);
        std::latch start(kWriters);
        std::vector<std::thread> threads;
        for (int i = 0; i < kWriters; ++i)
            threads.emplace_back([&, i] {
                // Drawn before the latch, so that the saves fall together and not the drawing. The
                // hue i * 17 reaches 323 at most, below the limit of 359.
                const QImage page = samplePage(400, 300, QColor::fromHsv(i * 17, 200, 230));
                start.arrive_and_wait();
                // An exception that leaves a thread's function ends the whole program, so its text
                // is kept and checked after the join.
                try {
                    paths[i] = ResmiKaydet(*desks[i], page, kMoment);
                } catch (const VardeltoError& error) {
                    errors[i] = error.text();
                }
            });
        for (std::thread& thread : threads)
            thread.join();
        QSet<QString> distinct;
        for (int i = 0; i < kWriters; ++i) {
            EXPECT_TRUE(errors[i].isEmpty()) << errors[i].toStdString();
            distinct.insert(paths[i]);
            // Each file holds the image of the desk that got its name.
            const QImage stored = LoadImage(m_ctx, paths[i]);
            ASSERT_FALSE(stored.isNull()) << paths[i].toStdString();
            EXPECT_LT(
                meanDifference(stored, samplePage(400, 300, QColor::fromHsv(i * 17, 200, 230))),
                3.0)
                << paths[i].toStdString();
        }
        EXPECT_EQ(distinct.size(), kWriters);
        EXPECT_EQ(QDir(archiveRoot()).entryList(QDir::Files).size(), kWriters);
    }
}

// The archive, its folders and its files are the owner's only.
TEST_F(ImageArchiveTest, ArchivedFilesAndTheFoldersMadeForThemAreOwnerOnly) {
    // Dated folders are switched on so that a save makes three levels, 2015/3/7, below the
    // archive.
    const SettingKey& dated = settingKey(SettingId::TarihliArsivKlasoru);
    m_ctx.ini.WriteIniFile(home() + QStringLiteral("Vardelto.Ini"), dated.sectionName(),
                           dated.keyName(), QStringLiteral("1"));
    for (const char* mode : {"1", "2"}) {
        setMode(mode);
        const QString path = ResmiKaydet(m_ctx, samplePage(64, 64), kMoment);
        EXPECT_EQ(modeOf(path), 0600) << mode;
        // Rewritten with the copy stamp, it stays so.
        writeArchivedImage(m_ctx, samplePage(64, 64), path);
        EXPECT_EQ(modeOf(path), 0600) << mode;
    }
    // Each level is checked, because folders made on the way to the deepest one could otherwise
    // keep the wider mode that the umask allows.
    for (const char* folder : {"Archive", "Archive/2015", "Archive/2015/3", "Archive/2015/3/7"})
        EXPECT_EQ(modeOf(home() + QString::fromLatin1(folder)), 0700) << folder;
}

} // namespace
} // namespace vardelto
