/*
 * Checks how an archive image gets its name: the archive root, an optional dated folder, the
 * computer name, _KIMLIK and a packed date-time stamp. Pure packing is tested first, then names
 * from archiveImageFileName, then files really saved through ResmiKaydet and ImageSave. The stamp
 * counts in two-second steps, so saving also has to keep images with equal stamps apart. Moments
 * are passed in explicitly, which makes the expected names literal values.
 */
#include "records/archive/ArchiveFileName.h"
#include "core/ComputerName.h"
#include "core/SettingKeys.h"
#include "fields/ShownRecord.h"
#include "records/SettingsLoad.h"
#include "records/archive/ArchiveTestSupport.h"
#include "records/archive/ImageArchive.h"

#include <QDir>
#include <QSysInfo>

namespace vardelto {
namespace {

QDateTime at(int year, int month, int day, int hour, int minute, int second) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

// The name archive files carry, worked out here rather than by the program's ComputerName().
QString hostNameInCapitals() {
    return QSysInfo::machineHostName().section(QLatin1Char('.'), 0, 0).toUpper();
}

struct StampCase {
    QDateTime moment;
    qint32 stamp;
};

// The year minus 1980 starts at bit 25, the month at 21, the day at 16, the hour at 11 and the
// minute at 5, with half the seconds lowest. 2015-03-07 10:30:20 is (35 << 25) | (3 << 21) | (7 <<
// 16) | (10 << 11) | (30 << 5) | 10 = 1181176778.
TEST(DosDateTime, PacksTheMomentIntoTheFileDateTimeBits) {
    const StampCase cases[] = {
        {at(2015, 3, 7, 10, 30, 20), 1181176778},
        {at(2015, 3, 7, 10, 30, 21), 1181176778}, // seconds halved, rounded down
        {at(1980, 1, 1, 0, 0, 0), (1 << 21) | (1 << 16)},
        {at(2043, 12, 31, 23, 59, 59),
         (63 << 25) | (12 << 21) | (31 << 16) | (23 << 11) | (59 << 5) | 29},
        // From 2044 on the top bit is set: the stamp is written as a negative number.
        {at(2044, 1, 1, 0, 0, 0), qint32((64u << 25) | (1u << 21) | (1u << 16))},
    };
    for (const StampCase& c : cases) {
        SCOPED_TRACE(c.moment.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(dosDateTime(c.moment), c.stamp);
    }
    // The year 2043 gives 63, which still leaves bit 31 clear; 2044 gives 64 and reaches the sign
    // bit, so stamps no longer sort by time across that border.
    EXPECT_LT(dosDateTime(at(2044, 1, 1, 0, 0, 0)), 0);
}

TEST(ComputerNameTest, IsTheHostNameInCapitalsWithoutItsDomain) {
    const QString name = ComputerName();
    EXPECT_FALSE(name.isEmpty());
    EXPECT_EQ(name, name.toUpper());
    EXPECT_FALSE(name.contains(QLatin1Char('.')));
    EXPECT_EQ(name, hostNameInCapitals());
}

using ArchiveFileNameTest = ArchiveFixture;

TEST_F(ArchiveFileNameTest, TheLoadStepGivesTheSettingsTheFixtureAssumes) {
    RecordingDialogs dialogs;
    // One context goes through the real load and the other only through applyDefaults. If the two
    // drift apart, tests that rely on the defaults no longer describe a freshly started program.
    AppContext loaded(m_ctx.home, dialogs, m_status);
    InidenAyarlariOku(loaded, {});
    AppContext expected(m_ctx.home, dialogs, m_status);
    applyDefaults(expected);
    EXPECT_EQ(loaded.settings.ResimKaydetmeMetodu, expected.settings.ResimKaydetmeMetodu);
    EXPECT_EQ(loaded.settings.KopyadirEtiketiGoster, expected.settings.KopyadirEtiketiGoster);
    EXPECT_EQ(loaded.settings.KOPYADIRStr, expected.settings.KOPYADIRStr);
    EXPECT_EQ(loaded.settings.KopyadirYukseklik, expected.settings.KopyadirYukseklik);
    EXPECT_EQ(loaded.settings.dpi, expected.settings.dpi);
    EXPECT_TRUE(QFileInfo(archiveRoot()).isDir()); // made by the load
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(ArchiveFileNameTest, IsFolderComputerNameKimlikStampJpg) {
    EXPECT_EQ(archiveImageFileName(m_ctx, at(2015, 3, 7, 10, 30, 20)),
              archiveRoot() + hostNameInCapitals() + QStringLiteral("_KIMLIK1181176778.jpg"));
}

TEST_F(ArchiveFileNameTest, OneTwoSecondStepGivesOneName) {
    // Half the seconds is 10 for both 20 and 21, but 11 for 22 and 9 for 19.
    const QString even = archiveImageFileName(m_ctx, at(2015, 3, 7, 10, 30, 20));
    EXPECT_EQ(archiveImageFileName(m_ctx, at(2015, 3, 7, 10, 30, 21)), even);
    EXPECT_NE(archiveImageFileName(m_ctx, at(2015, 3, 7, 10, 30, 22)), even);
    EXPECT_NE(archiveImageFileName(m_ctx, at(2015, 3, 7, 10, 30, 19)), even);
}

TEST_F(ArchiveFileNameTest, TwoImagesOfOneStepKeepTwoFiles) {
    // A duplex scan reads front and back within one two-second step: the back must not take
    // the front's file.
    const QImage first = samplePage(120, 90, Qt::white);
    const QImage second = samplePage(120, 90, Qt::black);
    const QImage third = samplePage(120, 90, Qt::gray);
    // All three moments pack to one stamp. The first save takes the plain name, and the later ones
    // find it in use and count on from _2, so the order of these calls decides the suffixes.
    const QString a = ResmiKaydet(m_ctx, first, at(2015, 3, 7, 10, 30, 20));
    const QString b = ResmiKaydet(m_ctx, second, at(2015, 3, 7, 10, 30, 21));
    const QString c = ResmiKaydet(m_ctx, third, at(2015, 3, 7, 10, 30, 21));
    EXPECT_EQ(a, archiveImageFileName(m_ctx, at(2015, 3, 7, 10, 30, 20)));
    EXPECT_EQ(b, a.chopped(4) + QStringLiteral("_2.jpg"));
    EXPECT_EQ(c, a.chopped(4) + QStringLiteral("_3.jpg"));
    // White and black pages are told apart by wide limits, not exact values, because JPEG does not
    // keep pixels exactly. Reading the first file after the later saves shows it was not
    // overwritten.
    EXPECT_GT(qGray(LoadImage(m_ctx, a).pixel(5, 5)), 215);
    EXPECT_LT(qGray(LoadImage(m_ctx, b).pixel(5, 5)), 40);
}

TEST_F(ArchiveFileNameTest, DatedFolderSwitchAddsYearMonthDayWithoutLeadingZeros) {
    m_ctx.ini.WriteIniFile(kSettingsFile, settingKey(SettingId::TarihliArsivKlasoru).sectionName(),
                           settingKey(SettingId::TarihliArsivKlasoru).keyName(),
                           QStringLiteral("1"));
    // No load runs after the switch is written, so the name has to follow the ini value directly.
    // Month and day are single digits here to show that no zero is put in front.
    const QDateTime moment = at(2015, 5, 9, 8, 1, 2);
    // 2015-05-09 08:01:02 packed as (35 << 25) | (5 << 21) | (9 << 16) | (8 << 11) | (1 << 5) | 1.
    const QString expected = archiveRoot() + QStringLiteral("2015/5/9/") + hostNameInCapitals() +
                             QStringLiteral("_KIMLIK1185497121.jpg");
    EXPECT_EQ(archiveImageFileName(m_ctx, moment), expected);

    // The folder of that day did not exist at the load: the read pass creates it.
    ASSERT_FALSE(QDir(archiveRoot() + QStringLiteral("2015/5/9")).exists());
    ShownRecord record;
    // ImageSave takes the picture from the record and, as no file has this name yet, returns it
    // without a suffix.
    record.IMAGE_ORJINAL = samplePage(200, 150);
    EXPECT_EQ(ImageSave(m_ctx, record, moment), expected);
    EXPECT_TRUE(QFileInfo(expected).isFile());
}

TEST_F(ArchiveFileNameTest, SaveOnlyPathReturnsTheName) {
    const QString path = ResmiKaydet(m_ctx, samplePage(80, 60), at(2015, 3, 7, 10, 30, 20));
    EXPECT_EQ(path, archiveRoot() + hostNameInCapitals() + QStringLiteral("_KIMLIK1181176778.jpg"));
}

} // namespace
} // namespace vardelto
