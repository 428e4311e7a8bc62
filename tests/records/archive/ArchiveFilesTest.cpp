/*
 * Runs DeleteDir and FileCopy against real files in a temporary folder. The tests hold FileCopy to
 * two ways of failing: a file that cannot be opened throws VardeltoError and shows nothing, while
 * a failure during the copy shows one message and returns false. Callers therefore have to handle
 * both the exception and the result.
 */
#include "records/archive/ArchiveFiles.h"
#include "core/Errors.h"
#include "records/archive/ArchiveTestSupport.h"

#include <QDir>
#include <QFileInfo>

namespace vardelto {
namespace {

class ArchiveFilesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const char* relative) const { return m_dir.filePath(QString::fromUtf8(relative)); }
    // Creates missing parent folders first, since opening a file for writing does not. A failed
    // ASSERT leaves only this helper, so the calling test goes on, already marked as failed.
    void make(const char* relative, const QByteArray& bytes = "x") {
        const QString file = path(relative);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
        ASSERT_TRUE(writeBytes(file, bytes));
    }

    QTemporaryDir m_dir;
    RecordingDialogs m_dialogs;
};

TEST_F(ArchiveFilesTest, DeleteDirRemovesEverythingButWhatLinksPointAt) {
    make("outside/keep.txt");
    make("tree/a.jpg");
    make("tree/.hidden");
    make("tree/2015/3/7/PC1_KIMLIK1181176778.jpg");
    make("tree/2015/3/.hidden dir/b");
    // A delete that followed this link would empty the outside folder; the link itself has to go,
    // or the tree could not be removed.
    ASSERT_TRUE(QFile::link(path("outside"), path("tree/2015/link-to-outside")));
    ASSERT_TRUE(QFile::link(path("outside/keep.txt"), path("tree/link-to-file")));

    DeleteDir(path("tree"));
    EXPECT_FALSE(QFileInfo::exists(path("tree")));
    EXPECT_TRUE(QFileInfo(path("outside/keep.txt")).isFile());

    DeleteDir(path("never-there")); // no error for a missing folder
    EXPECT_TRUE(QFileInfo(path("outside")).isDir());
}

TEST_F(ArchiveFilesTest, FileCopyCreatesOrReplacesDestByteForByte) {
    // The odd 5 bytes leave a partly filled last block for a copy that works in power-of-two
    // blocks. The i / 257 term shifts the repeating pattern, so swapped or repeated blocks would
    // show.
    QByteArray content(3 * 1024 * 1024 + 5, Qt::Uninitialized);
    for (qsizetype i = 0; i < content.size(); ++i)
        content[i] = char(i * 31 + i / 257);
    make("KIMLIK.db", content);
    make("Yedek/Sali/KIMLIK.db", QByteArray(5 * 1024 * 1024, 'o')); // an older, longer copy

    // The second destination already holds 5 MiB, more than the source; without truncation its old
    // tail would remain after the copied bytes.
    for (const char* dest : {"copy.db", "Yedek/Sali/KIMLIK.db"}) {
        SCOPED_TRACE(dest);
        EXPECT_TRUE(FileCopy(m_dialogs, path("KIMLIK.db"), path(dest)));
        EXPECT_EQ(fileBytes(path(dest)), content);
    }
    make("empty");
    ASSERT_TRUE(writeBytes(path("empty"), {}));
    EXPECT_TRUE(FileCopy(m_dialogs, path("empty"), path("empty-copy")));
    EXPECT_TRUE(QFileInfo(path("empty-copy")).isFile());
    EXPECT_EQ(QFileInfo(path("empty-copy")).size(), 0);
    EXPECT_TRUE(m_dialogs.messages().isEmpty());
}

TEST_F(ArchiveFilesTest, FileCopyLetsOpeningErrorsReachTheCaller) {
    make("KIMLIK.db");
    const std::pair<const char*, const char*> cases[] = {
        {"missing.db", "copy.db"},
        {"KIMLIK.db", "no/such/folder/copy.db"},
        {"", "copy.db"},
    };
    for (const auto& [source, dest] : cases) {
        SCOPED_TRACE(std::string(source) + " -> " + dest);
        try {
            // An empty source is passed on as an empty name, because path("") would give the
            // temporary folder itself. Returning at all counts as a failure here.
            FileCopy(m_dialogs, *source ? path(source) : QString(), path(dest));
            ADD_FAILURE() << "copied";
        } catch (const VardeltoError& error) {
            EXPECT_TRUE(error.text().startsWith(QStringLiteral("Dosya açılamadı: ")))
                << error.text().toStdString();
        }
    }
    // Two of the cases name copy.db as destination, so a source that cannot be opened must not
    // leave an empty file behind.
    EXPECT_FALSE(QFileInfo::exists(path("copy.db")));
    EXPECT_TRUE(m_dialogs.messages().isEmpty());
}

TEST_F(ArchiveFilesTest, AnErrorWhileCopyingIsShownAndAnswersNo) {
    make("KIMLIK.db", QByteArray(1024 * 1024, 'k'));
    // A device that opens for writing but takes no byte: the disk is full.
    ASSERT_TRUE(QFileInfo::exists(QStringLiteral("/dev/full")));
    EXPECT_FALSE(FileCopy(m_dialogs, path("KIMLIK.db"), QStringLiteral("/dev/full")));
    // Fatal, because the next check reads the first message and must not index an empty list.
    ASSERT_EQ(m_dialogs.messages().size(), 1);
    EXPECT_TRUE(
        m_dialogs.messages()[0].startsWith(QStringLiteral("Dosya kopyalanırken hata oluştu: ")))
        << m_dialogs.messages()[0].toStdString();
    // The failed copy must leave the destination entry in place.
    EXPECT_TRUE(QFileInfo::exists(QStringLiteral("/dev/full")));
}

} // namespace
} // namespace vardelto
