/*
 * Changes the archive folder and checks the outcome in three steps: the separator that closes a
 * folder name, the rewriting of picture paths stored in KIMLIK, and the menu command that asks for
 * a folder, warns and then changes both paths and setting. The database tests run on SQLite and
 * PostgreSQL; they make the table and its columns before inserting rows. Dialog answers are queued
 * before the command runs, in the order in which it takes them.
 */
#include "records/register/RegisterTestSupport.h"

#include "records/register/ArchiveMove.h"
#include "records/register/RegisterSchema.h"

#include <QDir>

namespace vardelto::test {

using namespace Qt::StringLiterals;

namespace {

TEST(ArchiveFolders, TheClosingSeparatorFollowsTheFolder) {
    // The folder's own text decides the separator, not the platform: backslashes bring a
    // backslash, slashes or no separator at all bring a slash, and a folder that is already closed
    // comes back unchanged.
    const QList<QPair<QString, QString>> cases = {
        {u"C:\\Arsiv"_s, u"C:\\Arsiv\\"_s},  {u"C:\\Arsiv\\"_s, u"C:\\Arsiv\\"_s},
        {u"/srv/arsiv"_s, u"/srv/arsiv/"_s}, {u"/srv/arsiv/"_s, u"/srv/arsiv/"_s},
        {u"arsiv"_s, u"arsiv/"_s},
    };
    for (const auto& [folder, expected] : cases)
        EXPECT_EQ(withClosingSeparator(folder), expected) << folder.toStdString();
}

using ArchiveMoveTest = RegisterTest;

TEST_P(ArchiveMoveTest, StoredPathsUnderTheOldFolderMoveAndTheOthersStay) {
    createKimlikTable(reg->db());
    addMissingColumns(reg->db(), reg->dialogs, kKimlikTable);
    const int moved = reg->insert({{"ONYUZ", u"C:\\Arsiv\\2015\\3\\7\\PC1_KIMLIK1181176778.jpg"_s},
                                   {"ARKAYUZ", u"C:\\Arsiv\\O'Brien\\b.jpg"_s}});
    // Two near misses: Arsiv2 lacks the separator after the shared letters, and the other path
    // holds the old folder in its middle. Only a match at the very start may count.
    const int other =
        reg->insert({{"ONYUZ", u"C:\\Arsiv2\\x.jpg"_s}, {"ARKAYUZ", u"D:\\C:\\Arsiv\\y.jpg"_s}});
    const int empty = reg->insert({{"ADI", u"A"_s}});
    const int changed =
        moveArchivePaths(reg->db(), u"C:\\Arsiv\\"_s, u"D:\\Yedek Arsiv\\O'Brien\\"_s);
    // The count is of paths, not rows: ONYUZ and ARKAYUZ of the one moved row make 2.
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(reg->stored(moved, "ONYUZ").toString(),
              u"D:\\Yedek Arsiv\\O'Brien\\2015\\3\\7\\PC1_KIMLIK1181176778.jpg"_s);
    EXPECT_EQ(reg->stored(moved, "ARKAYUZ").toString(),
              u"D:\\Yedek Arsiv\\O'Brien\\O'Brien\\b.jpg"_s);
    EXPECT_EQ(reg->stored(other, "ONYUZ").toString(), u"C:\\Arsiv2\\x.jpg"_s);
    EXPECT_EQ(reg->stored(other, "ARKAYUZ").toString(), u"D:\\C:\\Arsiv\\y.jpg"_s);
    // A missing path has to stay null and not turn into the bare new folder.
    EXPECT_TRUE(reg->stored(empty, "ONYUZ").isNull());
}

TEST_P(ArchiveMoveTest, TheCommandAsksAgainForAMissingFolderThenMovesAndKeepsTheNewFolder) {
    createKimlikTable(reg->db());
    addMissingColumns(reg->db(), reg->dialogs, kKimlikTable);
    const QString oldFolder = reg->folder.filePath(u"Eski Arşiv"_s);
    const QString newFolder = reg->folder.filePath(u"Yeni Arşiv 'B'"_s);
    ASSERT_TRUE(QDir().mkpath(newFolder));
    reg->setSetting(u"Common"_s, u"ArchivePath"_s, oldFolder); // written without a separator
    const int row = reg->insert({{"ONYUZ", oldFolder + u"/2015/3/7/a.jpg"_s}});

    QString yeniPath;
    // The folder "yok" does not exist, so the command reports it and asks a second time.
    reg->dialogs.answerInput(reg->folder.filePath(u"yok"_s));
    reg->dialogs.answerInput(newFolder);
    reg->dialogs.answerConfirm(true);
    EXPECT_TRUE(mnuChangeArvClick(*reg->module, yeniPath));
    EXPECT_EQ(reg->dialogs.messages(),
              QStringList{u"Klasöre ulaşılamadı. Lütfen doğru yazdığınızdan emin olun."_s});
    // The last part is the text offered for editing: the refused path, so that a slip can be
    // corrected.
    EXPECT_EQ(reg->dialogs.prompts().last(),
              u"Yol Değiştir|Lütfen yeni yolu yazin.|"_s + reg->folder.filePath(u"yok"_s));
    EXPECT_EQ(reg->dialogs.questions().first(),
              u"Bu işlem kayılı olan resimlerin yol tanımının kalıcı olarak değişmesine neden "
              "olacak. Emin misin ?\nEski Yol : "_s +
                  oldFolder + u"/\nYeni Yol : "_s + newFolder + u"/"_s);
    EXPECT_EQ(reg->stored(row, "ONYUZ").toString(), newFolder + u"/2015/3/7/a.jpg"_s);
    EXPECT_EQ(reg->setting(u"Common"_s, u"ArchivePath"_s), newFolder + u"/"_s);

    // Saying no at the warning changes nothing.
    reg->dialogs.answerInput(oldFolder + u"x"_s);
    // The path queued before this one does not exist either, so it is used up first.
    reg->dialogs.answerInput(newFolder);
    reg->dialogs.answerConfirm(false);
    EXPECT_FALSE(mnuChangeArvClick(*reg->module, yeniPath));
    EXPECT_EQ(reg->setting(u"Common"_s, u"ArchivePath"_s), newFolder + u"/"_s);
    reg->dialogs.answerInput(std::nullopt);
    EXPECT_FALSE(mnuChangeArvClick(*reg->module, yeniPath));
}

INSTANTIATE_TEST_SUITE_P(Engines, ArchiveMoveTest,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL), backendName);

} // namespace

} // namespace vardelto::test
