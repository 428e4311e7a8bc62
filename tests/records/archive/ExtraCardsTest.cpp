// The extra cards of a record: their file names, and storing and loading them against a real
// register and a real card folder.
#include "records/register/RegisterTestSupport.h"

#include "records/archive/ArchiveTestSupport.h"
#include "records/archive/ExtraCards.h"
#include "records/register/RegisterSchema.h"

#include <QDir>

namespace vardelto::test {

using namespace Qt::StringLiterals;

namespace {

// The two moments pack to different numbers, so a name that still carries 1152334378 after the
// second store was kept from the first.
const QDateTime kFirstStore(QDate(2014, 5, 15), QTime(7, 17, 20));
const QDateTime kSecondStore(QDate(2014, 5, 16), QTime(9, 0, 4));

// 15 May 2014 gives (2014 - 1980) * 512 + 5 * 32 + 15 = 17583 for the upper 16 bits, and 7:17:20
// gives 7 * 2048 + 17 * 32 + 20 / 2 = 14890 for the lower; 17583 * 65536 + 14890 = 1152334378. For
// 2050 the sum is 2350972928, which as a signed 32-bit number is 2350972928 - 4294967296 =
// -1943994368.
TEST(ExtraCardNames, TheMomentPackedAsADosDateTimeAndTheCardNumber) {
    struct Case {
        QDateTime moment;
        int card;
        QString name;
    };
    const QList<Case> cases = {
        {kFirstStore, 1, u"/k/1152334378-1.jpg"_s},
        {kFirstStore, 5, u"/k/1152334378-5.jpg"_s},
        // Seconds count in two-second steps.
        {QDateTime(QDate(2014, 5, 15), QTime(7, 17, 21)), 2, u"/k/1152334378-2.jpg"_s},
        // From 2044 on the top bit is set: the number is written signed.
        {QDateTime(QDate(2050, 1, 1), QTime(0, 0)), 3, u"/k/-1943994368-3.jpg"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(extraCardFileName(u"/k/"_s, c.card, c.moment), c.name) << c.name.toStdString();
}

TEST(ExtraCardNames, EachCardHasItsColumn) {
    EXPECT_EQ(extraCardColumn(1), u"EKKART1IMG"_s);
    EXPECT_EQ(extraCardColumn(5), u"EKKART5IMG"_s);
}

QImage card(QColor colour) {
    QImage image(160, 100, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// JPEG keeps a plain colour within a few steps.
bool looksLike(const QImage& image, QColor colour) {
    // The size is checked before a pixel is read, so a missing picture answers false. The
    // tolerance of 12 cannot mix up two of the test colours, which differ by 255 in at least one
    // channel.
    if (image.isNull() || image.size() != QSize(160, 100))
        return false;
    const QColor seen = image.pixelColor(80, 50);
    return qAbs(seen.red() - colour.red()) < 12 && qAbs(seen.green() - colour.green()) < 12 &&
           qAbs(seen.blue() - colour.blue()) < 12;
}

// allFive rotates this list; as the five colours differ, a shift of 1 or 2 changes all five cards.
const QList<QColor> kColours = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::magenta};

// Runs once per database backend on a KIMLIK table with two rows. The tests store cards for guest,
// and other shows whether a neighbouring row is touched.
class ExtraCardsTest : public RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        // A skip in the base SetUp returns from that function alone, so this one has to stop by
        // itself before it uses the register.
        if (IsSkipped())
            return;
        createKimlikTable(reg->db());
        addMissingColumns(reg->db(), reg->dialogs, kKimlikTable);
        cardFolder = reg->folder.filePath(u"Kartlar/"_s);
        reg->setSetting(u"Common"_s, u"EkKartPath"_s, cardFolder);
        other = reg->insert({{"ADI", u"BAŞKA"_s}});
        guest = reg->insert({{"ADI", u"O'NEIL"_s}});
        reg->module->KimlikTableAcDuzelt();
    }

    RegisterTable& table() { return reg->module->TKIMLIK(); }
    QString id() const { return QString::number(guest); }
    // Card numbers count from 1, while ExtraCardPaths and ExtraCardImages are indexed from 0.
    QString column(int card) {
        return reg->stored(guest, qPrintable(extraCardColumn(card))).toString();
    }
    QStringList filesInFolder() { return QDir(cardFolder).entryList(QDir::Files); }
    ExtraCardImages allFive(int shift = 0) {
        ExtraCardImages cards;
        for (int i = 0; i < kExtraCardCount; ++i)
            cards[i] = card(kColours[(i + shift) % kColours.size()]);
        return cards;
    }
    // The cards as a new list (after a restart) shows them.
    ExtraCardImages reloaded() {
        // Closing and opening makes the table read its rows afresh, so the paths come from the
        // database and not from values held since the last store.
        table().close();
        table().open();
        const ExtraCardPaths paths = storedExtraCards(table(), id());
        ExtraCardImages images;
        for (int i = 0; i < kExtraCardCount; ++i)
            images[i] = loadExtraCard(paths[i]);
        return images;
    }

    // Ends with a slash because file names are appended to it directly.
    QString cardFolder;
    int other = 0;
    int guest = 0;
};

// A card's name is decided once. The second call passes a later moment, yet the paths already in
// the row win, so the folder still holds five files. The colours show that the contents did
// change: after a shift of 1, card 1 is green instead of red.
TEST_P(ExtraCardsTest, FiveCardsAreStoredReloadedAndAStoreAgainReusesTheirNames) {
    const ExtraCardPaths first = storeExtraCards(*reg->app, table(), id(), allFive(), kFirstStore);
    for (int card = 1; card <= kExtraCardCount; ++card) {
        const QString name = cardFolder + u"1152334378-%1.jpg"_s.arg(card);
        EXPECT_EQ(first[card - 1], name);
        EXPECT_EQ(column(card), name);
    }
    EXPECT_EQ(filesInFolder().size(), 5);
    for (const QString& path : first) {
        const QFileDevice::Permissions mode = QFile::permissions(path);
        EXPECT_TRUE(mode.testFlag(QFileDevice::ReadOwner)) << path.toStdString();
        EXPECT_FALSE(mode & (QFileDevice::ReadGroup | QFileDevice::ReadOther))
            << path.toStdString();
    }
    // The other guest's row is not touched.
    EXPECT_TRUE(reg->stored(other, "EKKART1IMG").toString().isEmpty());

    ExtraCardImages shown = reloaded();
    for (int i = 0; i < kExtraCardCount; ++i)
        EXPECT_TRUE(looksLike(shown[i], kColours[i])) << i + 1;

    // A later store of other pictures writes over the same files.
    const ExtraCardPaths second =
        storeExtraCards(*reg->app, table(), id(), allFive(1), kSecondStore);
    EXPECT_EQ(second, first);
    for (int card = 1; card <= kExtraCardCount; ++card)
        EXPECT_EQ(column(card), first[card - 1]);
    EXPECT_EQ(filesInFolder().size(), 5);
    shown = reloaded();
    for (int i = 0; i < kExtraCardCount; ++i)
        EXPECT_TRUE(looksLike(shown[i], kColours[(i + 1) % kColours.size()])) << i + 1;
}

TEST_P(ExtraCardsTest, OnlyTheCardsWithAPictureAreStored) {
    // Names a file that does not exist. The listing at the end shows that card 2, having no
    // picture, is not written, while its column keeps the old text.
    const QString kept = cardFolder + u"eski-2.jpg"_s;
    reg->db().exec(u"UPDATE KIMLIK SET EKKART2IMG = ? WHERE KIMLIKID = ?"_s, {kept, guest});
    // The UPDATE went past the open table, which has to be reopened to see it.
    table().close();
    table().open();
    ExtraCardImages cards;
    cards[0] = card(Qt::red);
    cards[2] = card(Qt::blue);
    storeExtraCards(*reg->app, table(), id(), cards, kFirstStore);
    EXPECT_EQ(column(1), cardFolder + u"1152334378-1.jpg"_s);
    EXPECT_EQ(column(2), kept);
    EXPECT_EQ(column(3), cardFolder + u"1152334378-3.jpg"_s);
    EXPECT_TRUE(column(4).isEmpty());
    EXPECT_TRUE(column(5).isEmpty());
    EXPECT_EQ(filesInFolder(), (QStringList{u"1152334378-1.jpg"_s, u"1152334378-3.jpg"_s}));
}

// A null image means that the card is left as it is, not that it is deleted. The look at card 2
// shows that the rest of the same store went through.
TEST_P(ExtraCardsTest, AClearedCardKeepsItsColumnAndItsFile) {
    const ExtraCardPaths first = storeExtraCards(*reg->app, table(), id(), allFive(), kFirstStore);
    const QByteArray before = fileBytes(first[0]);
    ExtraCardImages cards = allFive(2);
    cards[0] = QImage(); // cleared with "Sil"
    storeExtraCards(*reg->app, table(), id(), cards, kSecondStore);
    EXPECT_EQ(column(1), first[0]);
    EXPECT_EQ(fileBytes(first[0]), before);
    EXPECT_TRUE(looksLike(reloaded()[1], kColours[3]));
}

// An empty id and an id without a row both have to fail and leave no file behind, since no row
// would point to it.
TEST_P(ExtraCardsTest, WithoutAStoredRecordNothingIsWritten) {
    const QList<QString> ids = {QString(), u"9999"_s};
    for (const QString& missing : ids) {
        EXPECT_THROW(storeExtraCards(*reg->app, table(), missing, allFive(), kFirstStore),
                     VardeltoError)
            << missing.toStdString();
        EXPECT_TRUE(filesInFolder().isEmpty());
        EXPECT_EQ(reg->count(u"EKKART1IMG IS NOT NULL AND EKKART1IMG <> ''"_s), 0);
    }
}

// Card 1 has a file to write over, card 2 fails, and card 3 has lost its name and would get a new
// one from kSecondStore. After the error card 1 must hold its old bytes, card 3 must have neither
// file nor path, and the table must be out of its edit state.
TEST_P(ExtraCardsTest, AFileThatCannotBeWrittenLeavesRegisterAndFilesAsTheyWere) {
    const ExtraCardPaths first = storeExtraCards(*reg->app, table(), id(), allFive(), kFirstStore);
    const QByteArray before = fileBytes(first[0]);
    // Card 2's stored name is taken by a folder now: it cannot be written.
    ASSERT_TRUE(QFile::remove(first[1]));
    ASSERT_TRUE(QDir().mkpath(first[1]));
    const QString third = cardFolder + u"1152334378-3.jpg"_s;
    reg->db().exec(u"UPDATE KIMLIK SET EKKART3IMG = NULL WHERE KIMLIKID = ?"_s, {guest});
    ASSERT_TRUE(QFile::remove(third));
    table().close();
    table().open();

    EXPECT_THROW(storeExtraCards(*reg->app, table(), id(), allFive(1), kSecondStore),
                 VardeltoError);
    EXPECT_EQ(fileBytes(first[0]), before);
    EXPECT_TRUE(column(3).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(extraCardFileName(cardFolder, 3, kSecondStore)));
    EXPECT_EQ(table().state(), DataSetState::Browse);
}

// The refusing trigger is written for SQLite.
using LocalExtraCardsTest = ExtraCardsTest;

// Here the files can be written but the row cannot. Card 1 was stored before, so its old bytes
// must be there afterwards; cards 2 to 5 would be new, so no file of theirs may remain. The table
// has to drop the pending values too, or it would show paths without files.
TEST_P(LocalExtraCardsTest, ARowThatCannotBeStoredPutsTheFilesBack) {
    ExtraCardImages cards;
    cards[0] = card(Qt::red);
    const ExtraCardPaths first = storeExtraCards(*reg->app, table(), id(), cards, kFirstStore);
    const QByteArray before = fileBytes(first[0]);
    // The database refuses every change of the row from now on.
    reg->db().exec(u"CREATE TRIGGER kilit BEFORE UPDATE ON KIMLIK BEGIN "
                   "SELECT RAISE(ABORT, 'kilitli'); END"_s);

    EXPECT_THROW(storeExtraCards(*reg->app, table(), id(), allFive(2), kSecondStore),
                 VardeltoError);
    EXPECT_EQ(fileBytes(first[0]), before);
    EXPECT_EQ(filesInFolder(), QStringList{u"1152334378-1.jpg"_s});
    EXPECT_EQ(column(1), first[0]);
    EXPECT_TRUE(column(2).isEmpty());
    EXPECT_EQ(table().state(), DataSetState::Browse);
    EXPECT_EQ(table().value(u"EKKART2IMG").toString(), QString());
}

// A name made from the moment may already exist as a file that the row does not own. A path from
// the row's own column is written over, but this one must not be. The count of 1 shows that cards
// 2 to 5 left nothing behind either.
TEST_P(ExtraCardsTest, ANewNameTakenByAnotherFileIsNotWrittenOver) {
    ASSERT_TRUE(QDir().mkpath(cardFolder));
    const QString taken = cardFolder + u"1152334378-1.jpg"_s;
    ASSERT_TRUE(writeBytes(taken, "another guest's card"));
    EXPECT_THROW(storeExtraCards(*reg->app, table(), id(), allFive(), kFirstStore), VardeltoError);
    EXPECT_EQ(fileBytes(taken), QByteArray("another guest's card"));
    EXPECT_EQ(filesInFolder().size(), 1);
    EXPECT_TRUE(column(1).isEmpty());
}

TEST_P(ExtraCardsTest, ANameThisComputerCannotUseIsNeitherReadNorWritten) {
    const QString windows = u"C:\\Program Files\\Vardelto\\EkKart\\1152334378-2.jpg"_s;
    reg->db().exec(u"UPDATE KIMLIK SET EKKART2IMG = ? WHERE KIMLIKID = ?"_s, {windows, guest});
    EXPECT_TRUE(reloaded()[1].isNull());
    // Where backslashes and colons are ordinary characters, such a path is one relative file name
    // and would land in the working folder. Listing that folder before and after would show it.
    const QStringList inWorkingFolder = QDir::current().entryList(QDir::Files);
    try {
        storeExtraCards(*reg->app, table(), id(), allFive(), kFirstStore);
        ADD_FAILURE() << "stored under " << windows.toStdString();
    } catch (const VardeltoError& error) {
        EXPECT_TRUE(error.text().contains(windows)) << error.text().toStdString();
    }
    EXPECT_EQ(QDir::current().entryList(QDir::Files), inWorkingFolder);
    EXPECT_TRUE(filesInFolder().isEmpty());
    EXPECT_EQ(column(2), windows);
    EXPECT_TRUE(column(1).isEmpty());
}

// One path leads nowhere and the other to text that is no picture; both give a null image and no
// exception. The other three cards have no path, so null is expected for all five.
TEST_P(ExtraCardsTest, AStoredPathWhoseFileIsGoneOrNoImageShowsNothing) {
    ASSERT_TRUE(QDir().mkpath(cardFolder));
    ASSERT_TRUE(writeBytes(cardFolder + u"bozuk-2.jpg"_s, "not a picture"));
    reg->db().exec(u"UPDATE KIMLIK SET EKKART1IMG = ?, EKKART2IMG = ? WHERE KIMLIKID = ?"_s,
                   {cardFolder + u"yok-1.jpg"_s, cardFolder + u"bozuk-2.jpg"_s, guest});
    const ExtraCardImages shown = reloaded();
    for (const QImage& image : shown)
        EXPECT_TRUE(image.isNull());
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Engines, ExtraCardsTest,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL), backendName);
// LocalExtraCardsTest is the same class under a second suite name, which lets its trigger test run
// on SQLite alone.
INSTANTIATE_TEST_SUITE_P(Engines, LocalExtraCardsTest, ::testing::Values(Backend::SQLite),
                         backendName);

} // namespace vardelto::test
