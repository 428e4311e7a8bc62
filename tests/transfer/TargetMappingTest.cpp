/*
 * Covers the mapping files, which pair a field name with a control on a form as NAME=value lines,
 * and the helpers around them. The file tests work on raw bytes in a temporary folder, so encoding
 * and line ends are checked apart from the reader. The rest covers filling up missing fields,
 * shortening field names, splitting a value into class and path, and choosing the file by form
 * number.
 */
#include "transfer/TargetMapping.h"
#include "core/Settings.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vardelto {
namespace {

class TargetMappingFile : public ::testing::Test {
protected:
    QString path() const { return m_folder.filePath(QStringLiteral("KimlikAktar1.cfg")); }

    void writeBytes(const QByteArray& bytes) {
        QFile file(path());
        // A failed assertion leaves only this helper, not the test that called it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray readBytes() {
        QFile file(path());
        // A file that cannot be opened reads the same as an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_folder;
};

TEST_F(TargetMappingFile, WritesCrLfLinesInTheTurkishCodePageWithoutAMark) {
    const MappingList lines{{"ADI", "text 1;3"}, {"SOYADI", ""}, {"NOT", "Çağrı Şişli İğde"}};
    QString error;
    ASSERT_TRUE(writeMappingFile(path(), lines, &error)) << error.toStdString();
    // The literal is cut after some escapes because a hex escape takes in all hex digits that
    // follow: "\xC7" directly before "a" would be read as one number.
    EXPECT_EQ(readBytes(), QByteArray("ADI=text 1;3\r\nSOYADI=\r\nNOT=\xC7"
                                      "a\xF0r\xFD \xDEi\xFEli \xDD\xF0"
                                      "de\r\n"));
    EXPECT_EQ(readMappingFile(path()), lines);
}

TEST_F(TargetMappingFile, ReadsMarksAndBareLineFeedsAndKeepsUnknownNames) {
    writeBytes(QByteArray("\xEF\xBB\xBF"
                          "ADI=text 2;1\nESKI_ALAN=text 4\r\nbozuk satir\r\nBOS=\r\n"));
    // The byte order mark is not part of the first name, and a line without "=" becomes a name
    // with an empty value.
    const MappingList expected{
        {"ADI", "text 2;1"}, {"ESKI_ALAN", "text 4"}, {"bozuk satir", ""}, {"BOS", ""}};
    EXPECT_EQ(readMappingFile(path()), expected);
}

TEST_F(TargetMappingFile, MissingFileIsAnEmptyList) {
    EXPECT_TRUE(readMappingFile(path()).isEmpty());
}

TEST_F(TargetMappingFile, FailedWriteLeavesTheFileAsItWas) {
    writeBytes("ADI=text 1\r\n");
    QString error;
    // A folder where the file's folder should be: nothing can be written there.
    const QString blocked = m_folder.filePath(QStringLiteral("dosya"));
    // Opening for writing creates "dosya" as a plain file.
    QFile(blocked).open(QIODevice::WriteOnly);
    EXPECT_FALSE(writeMappingFile(blocked + QStringLiteral("/KimlikAktar1.cfg"),
                                  {{"ADI", "text 2"}}, &error));
    EXPECT_EQ(readBytes(), QByteArray("ADI=text 1\r\n"));
}

TEST(TargetMapping, MissingFieldsAreAppendedInOrderAndListedOnesKept) {
    MappingList lines{{"soyadi", "text 1"}, {"ESKI", "text 2"}};
    // Names are compared without regard to case, so "soyadi" counts as SOYADI and keeps its value
    // and spelling. Only ADI and TCNO are added, each with an empty value.
    appendMissingFields(lines, {"ADI", "SOYADI", "TCNO"});
    const MappingList expected{{"soyadi", "text 1"}, {"ESKI", "text 2"}, {"ADI", ""}, {"TCNO", ""}};
    EXPECT_EQ(lines, expected);
}

TEST(TargetMapping, ShortNamesDropEverythingUpToTheFirstUnderscore) {
    EXPECT_EQ(fieldShortName("EDIT_ADI"), QStringLiteral("ADI"));
    EXPECT_EQ(fieldShortName("EDIT_PASS_UYRUK"), QStringLiteral("PASS_UYRUK"));
    EXPECT_EQ(fieldShortName("Edit_NKO_IL"), QStringLiteral("NKO_IL"));
    EXPECT_EQ(fieldShortName("ERef"), QStringLiteral("ERef"));
    const QStringList names = fieldShortNames();
    EXPECT_TRUE(names.contains(QStringLiteral("ADI")));
    EXPECT_TRUE(names.contains(QStringLiteral("PASS_UYRUK")));
    EXPECT_FALSE(names.contains(QStringLiteral("EDIT_ADI")));
}

TEST(TargetMapping, ValuesSplitTheClassFromThePathAtTheLastBlank) {
    // "push button 1;3" splits at its last blank, so the class may hold blanks itself. An empty
    // path element becomes 0, as in "Edit 2;", and a value without a blank is a class with the
    // path {0}.
    struct Case {
        const char* value;
        const char* className;
        QList<int> path;
    } cases[] = {
        {"text 2;1;4", "text", {2, 1, 4}},
        {"push button 1;3", "push button", {1, 3}},
        {"Edit 1", "Edit", {1}},
        {"Edit 2;", "Edit", {2, 0}},
        {"Edit", "Edit", {0}},
    };
    for (const Case& c : cases) {
        const std::optional<MappedControl> control = parseMappingValue(c.value);
        // The lines below dereference the result, so a value that does not parse has to stop the
        // test here.
        ASSERT_TRUE(control.has_value()) << c.value;
        EXPECT_EQ(control->className, QString::fromLatin1(c.className)) << c.value;
        EXPECT_EQ(control->path, c.path) << c.value;
    }
    EXPECT_FALSE(parseMappingValue(QString()).has_value());
    EXPECT_EQ(mappingValue("push button", {1, 3}), QStringLiteral("push button 1;3"));
}

TEST(TargetMapping, EachFormNumberHasItsOwnFile) {
    Settings settings;
    settings.KimlikAktarIni = QStringLiteral("/c/Config/KimlikAktar1.cfg");
    settings.KimlikAktar2Ini = QStringLiteral("/c/Config/KimlikAktar2.cfg");
    EXPECT_EQ(mappingFilePath(settings, 1), settings.KimlikAktarIni);
    EXPECT_EQ(mappingFilePath(settings, 2), settings.KimlikAktar2Ini);
}

} // namespace
} // namespace vardelto
