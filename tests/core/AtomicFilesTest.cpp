/*
 * Checks that writeFilesAtomically replaces a group of files as a whole or not at all. The failing
 * cases put a target that cannot be replaced last, after an existing file and a new one, so both
 * kinds of undoing are seen: old content comes back and a new file disappears. Folder listings
 * then show whether temporary siblings were left.
 */
#include "core/AtomicFile.h"
#include "support/ImmutableFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vardelto {

namespace {

// The marker tells a file that cannot be opened from an empty one.
QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A failed ASSERT leaves only this helper; the calling test runs on, marked as failed.
void put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Hidden files are listed so that a leftover with a dot name is noticed. Folders are not listed.
QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

TEST(AtomicFiles, AllFilesAreReplacedTogether) {
    QTemporaryDir dir;
    const QString a = dir.filePath("a.ini");
    // Config does not exist yet, so the write has to create it.
    const QString b = dir.filePath("Config/b.cfg");
    put(a, "eski");
    QString error;
    ASSERT_TRUE(writeFilesAtomically({{a, "yeni a"}, {b, "yeni b"}}, &error))
        << error.toStdString();
    EXPECT_EQ(contentOf(a), "yeni a");
    EXPECT_EQ(contentOf(b), "yeni b");
    EXPECT_EQ(entries(dir.path()), QStringList{"a.ini"}) << "no sibling is left";
}

// Failures that also happen to root: a folder that is a file (no sibling can be written) and a
// target that is a folder (its rename fails after the files before it were replaced).
TEST(AtomicFiles, AFailureLeavesEveryFileAsItWasAndNoSiblingBehind) {
    struct Case {
        const char* name;
        bool targetIsFolder; // else the second file's folder is a plain file
    };
    for (const Case& c : {Case{"folder is a file", false}, Case{"target is a folder", true}}) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString a = dir.filePath("a.ini");
        const QString b = dir.filePath("Config/b.cfg");
        const QString blocked = c.targetIsFolder ? dir.filePath("c.cfg") : dir.filePath("x/c.cfg");
        ASSERT_TRUE(QDir().mkpath(dir.filePath("Config")));
        put(a, "eski a");
        if (c.targetIsFolder) {
            // Makes c.cfg itself a folder and puts another inside, so it is not even an empty one.
            ASSERT_TRUE(QDir().mkpath(blocked + "/dolu"));
        } else {
            put(dir.filePath("x"), "dosya");
        }
        QString error;
        EXPECT_FALSE(
            writeFilesAtomically({{a, "yeni a"}, {b, "yeni b"}, {blocked, "yeni c"}}, &error));
        // The message begins with the path that failed, not with the first of the group.
        EXPECT_TRUE(error.startsWith(blocked)) << error.toStdString();
        EXPECT_EQ(contentOf(a), "eski a");
        EXPECT_FALSE(QFile::exists(b)) << "a file that was new is gone again";
        // In the folder case c.cfg is absent from the list because only files are listed.
        EXPECT_EQ(entries(dir.path()),
                  c.targetIsFolder ? QStringList{"a.ini"} : (QStringList{"a.ini", "x"}));
        EXPECT_TRUE(entries(dir.filePath("Config")).isEmpty());
    }
}

TEST(AtomicFiles, ARenameFailingHalfWayPutsTheReplacedFilesBack) {
    QTemporaryDir dir;
    const QString a = dir.filePath("a.ini");
    const QString b = dir.filePath("Config/b.cfg");
    const QString locked = dir.filePath("Config/c.cfg");
    ASSERT_TRUE(QDir().mkpath(dir.filePath("Config")));
    put(a, "eski a");
    put(locked, "eski c");
    // Only the file is locked, not Config, so a sibling can still be written there and the failure
    // comes at the rename.
    ImmutableFile immutable(locked);
    if (!immutable.isSet())
        GTEST_SKIP() << "this file system or user cannot mark a file immutable";
    QString error;
    EXPECT_FALSE(writeFilesAtomically({{a, "yeni a"}, {b, "yeni b"}, {locked, "yeni c"}}, &error));
    EXPECT_TRUE(error.startsWith(locked)) << error.toStdString();
    EXPECT_EQ(contentOf(a), "eski a");
    EXPECT_FALSE(QFile::exists(b));
    EXPECT_EQ(contentOf(locked), "eski c");
    EXPECT_EQ(entries(dir.path()), QStringList{"a.ini"});
    EXPECT_EQ(entries(dir.filePath("Config")), QStringList{"c.cfg"});
}

} // namespace

} // namespace vardelto
