/*
 * Tests the register list on both SQLite and PostgreSQL: which rows it takes, which one is
 * current, how a row fills the screen, and how deleting, departures and colours work.
 * RecordKeeping sits in the middle. It reads the filters in its ListState, fills the module's
 * TKIMLIK table through KimlikCloseOpen, and exchanges values with the shared ShownRecord. Changes
 * to filters or inserted rows are seen only after the list is reopened, and the row actions work
 * on the current row, so most tests insert, reopen and then act. Images come from a fake archive,
 * and dates are relative to the test clock.
 */
#include "records/register/RegisterTestSupport.h"

#include "core/Clock.h"
#include "fields/ShownRecord.h"
#include "records/register/RecordKeeping.h"
#include "records/register/RegisterListModel.h"
#include "records/register/RegisterSchema.h"
#include "records/register/RegisterTable.h"
#include "records/register/RegisterValues.h"

namespace vardelto::test {

using namespace Qt::StringLiterals;

namespace {

// Asked when used: the test main sets the clock after the globals are made.
QDate today() {
    return Clock::today();
}
// day(-1) is yesterday at midnight; day(0, QTime(23, 59)) is the last minute of today.
QDateTime day(int offset, QTime time = QTime(0, 0)) {
    return QDateTime(today().addDays(offset), time);
}

// Images handed out by path; "bad" paths fail; stamps are counted.
class FakeArchive final : public ArchiveImages {
public:
    QImage loadImage(const QString& path) override {
        if (path.contains(u"bad"_s))
            throw VardeltoError(u"okunamadı"_s);
        // The width follows the path length, so "/arsiv/on.jpg" gives a valid 13 by 10 image.
        QImage image(path.size(), 10, QImage::Format_RGB32);
        image.fill(Qt::white);
        return image;
    }
    void Kopyadiryaz(QImage&) override { ++stamps; }
    int stamps = 0;
};

class RegisterListTest : public RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        // A skip in the base SetUp returns only from that function, so without this check the
        // lines below would run in a test that has been called off.
        if (IsSkipped())
            return;
        createKimlikTable(reg->db());
        addMissingColumns(reg->db(), reg->dialogs, kKimlikTable);
        // A fixed scanner name, because the status messages compared below contain it.
        reg->app->settings.SeciliTarayici = u"Default Scanner"_s;
        keeping = std::make_unique<RecordKeeping>(*reg->app, *reg->module, record, &archive);
    }
    void TearDown() override {
        // keeping was built on the register's app and module, so it goes before the base class
        // takes those down.
        keeping.reset();
        RegisterTest::TearDown();
    }

    // Reopens the list with the current filters and returns the keys in the order shown; the first
    // column of a row is its key.
    QList<int> listed() {
        keeping->KimlikCloseOpen();
        QList<int> ids;
        RegisterTable& t = reg->module->TKIMLIK();
        for (int i = 0; i < t.rowCount(); ++i)
            ids << t.row(i).first().toInt();
        return ids;
    }
    FieldSet& fields() { return record.fields(); }

    ShownRecord record;
    FakeArchive archive;
    std::unique_ptr<RecordKeeping> keeping;
};

// One setting of the filters and the rows it should leave. set changes a fresh ListState, while
// exitTracking goes into the application settings.
struct FilterCase {
    const char* name;
    std::function<void(ListState&)> set;
    bool exitTracking;
    QList<int> expected; // positions in the inserted rows, 1-based
};

TEST_P(RegisterListTest, TheListTakesTheRangeAndTheToggles) {
    // A braced list is evaluated from left to right, so ids follows the order A to F. B is deleted
    // and dated in the last minute of today, C is transferred with two faults, D is from
    // yesterday, E has left and has no value in its flags, and F is from tomorrow.
    const QList<int> ids = {
        reg->insert({{"ADI", u"A"_s},
                     {"TARIH", day(0)},
                     {"SILINDI", false},
                     {"AKTARILDI", 0},
                     {"HATASAYI", 0}}),
        reg->insert({{"ADI", u"B"_s},
                     {"TARIH", day(0, QTime(23, 59))},
                     {"SILINDI", true},
                     {"AKTARILDI", 1}}),
        reg->insert({{"ADI", u"C"_s},
                     {"TARIH", day(0)},
                     {"SILINDI", false},
                     {"AKTARILDI", 1},
                     {"HATASAYI", 2}}),
        reg->insert({{"ADI", u"D"_s}, {"TARIH", day(-1)}, {"SILINDI", false}, {"AKTARILDI", 1}}),
        reg->insert({{"ADI", u"E"_s}, {"TARIH", day(0)}, {"COUTTARIHI", day(0, QTime(11, 0))}}),
        reg->insert({{"ADI", u"F"_s}, {"TARIH", day(1)}, {"SILINDI", false}}),
    };
    // Untouched filters give 1, 3 and 5: B is deleted, D and F fall outside today. E stays
    // although its SILINDI is null, and its null AKTARILDI counts as untransferred. With deleted
    // rows shown, B appears, so the range reaches to the end of the day. The exit tabs matter only
    // while exit tracking is on.
    const QList<FilterCase> cases = {
        {"today", [](ListState&) {}, false, {1, 3, 5}},
        {"deleted shown", [](ListState& s) { s.bbSilinenler = true; }, false, {1, 2, 3, 5}},
        {"untransferred", [](ListState& s) { s.bbSadeceAktarilacaklar = true; }, false, {1, 5}},
        {"faulty", [](ListState& s) { s.bbSadeceEksikler = true; }, false, {3}},
        {"since yesterday",
         [](ListState& s) { s.dtp1 = today().addDays(-1); },
         false,
         {1, 3, 4, 5}},
        {"until tomorrow", [](ListState& s) { s.dtp2 = today().addDays(1); }, false, {1, 3, 5, 6}},
        {"inside", [](ListState& s) { s.tabcikis = ExitTab::Iceridekiler; }, true, {1, 3}},
        {"left", [](ListState& s) { s.tabcikis = ExitTab::Ayrilanlar; }, true, {5}},
        {"tab without tracking",
         [](ListState& s) { s.tabcikis = ExitTab::Ayrilanlar; },
         false,
         {1, 3, 5}},
    };
    for (const FilterCase& c : cases) {
        // Starts each case from default filters, so that no toggle carries over from the case
        // before.
        keeping->list() = ListState{};
        c.set(keeping->list());
        reg->app->settings.CikisSistemiAktif = c.exitTracking;
        QList<int> expected;
        // Positions count from 1, so position 3 is ids[2], the key of C.
        for (int position : c.expected)
            expected << ids[position - 1];
        EXPECT_EQ(listed(), expected) << c.name;
    }
}

TEST_P(RegisterListTest, TheShownRecordStaysInTheListAndBecomesCurrent) {
    // Thirty days old, so the date range alone would leave it out.
    const int old = reg->insert({{"ADI", u"OLD"_s}, {"TARIH", day(-30)}});
    const int a = reg->insert({{"ADI", u"A"_s}, {"TARIH", day(0)}});
    const int b = reg->insert({{"ADI", u"B"_s}, {"TARIH", day(0)}});
    // The key on screen is what brings the old row into the list and makes it current.
    fields().setText(u"EDIT_KIMLIKID", QString::number(old));
    EXPECT_EQ(listed(), (QList<int>{old, a, b}));
    EXPECT_EQ(reg->module->TKIMLIK().currentKimlikId(), QString::number(old));
    EXPECT_EQ(reg->status.messages.last(),
              u"Seçili Tarayıcı : Default Scanner Çözünürlük : 300 Kayıt Sayısı:3"_s);

    // Text that is no number must not become part of the condition. If the first one did, its
    // '1'='1' would let OLD in as well; instead only today's rows are listed and the last one is
    // current.
    for (const QString& notANumber : {u"1' OR '1'='1"_s, QString()}) {
        fields().setText(u"EDIT_KIMLIKID", notANumber);
        EXPECT_EQ(listed(), (QList<int>{a, b}));
        EXPECT_EQ(reg->module->TKIMLIK().currentKimlikId(), QString::number(b));
    }
    EXPECT_EQ(keeping->filterItems().size(), 1);
    EXPECT_EQ(keeping->filterItems().first().displayText, u"Silinmemiş"_s);
}

TEST_P(RegisterListTest, ShowingARowFillsTheFieldsAndItsYoungImages) {
    reg->insert({{"ADI", u"ANNA"_s},
                 {"SOYADI", u"O'NEIL"_s},
                 {"DOGUMTARIHI", QDateTime(QDate(1981, 9, 5), QTime(0, 0))},
                 {"CITARIHI", QDateTime(QDate(2015, 3, 7), QTime(0, 0))},
                 {"KAYITZAMANI", QDateTime(QDate(2015, 3, 7), QTime(10, 30, 20))},
                 {"TARIH", day(-1)},
                 {"ONYUZ", u"/arsiv/on.jpg"_s},
                 {"ARKAYUZ", u"/arsiv/bad.jpg"_s}});
    // The row is dated yesterday, so the range has to start there for it to be listed.
    keeping->list().dtp1 = today().addDays(-1);
    // TEL has no value in the row, so showing it must clear what an earlier record left. ERef is a
    // field that showing a row does not touch.
    fields().setText(u"EDIT_TEL", u"to be emptied"_s);
    fields().setText(u"ERef", u"kept"_s);
    struct ImageCase {
        int minutes;
        bool front;
    };
    // TARIH is yesterday's midnight, at least 1440 minutes back, so a limit of 1439 shows no
    // image. The second limit is about 1,900 years and lets the front image in. The back image
    // stays empty in both rounds because its path makes the archive throw.
    for (const ImageCase c : {ImageCase{1439, false}, ImageCase{999999999, true}}) {
        reg->app->settings.EskiResimleriGostermeSuresi = c.minutes;
        keeping->KimlikCloseOpen();
        keeping->KaydiGoster();
        EXPECT_EQ(!record.IMAGE_ON().isNull(), c.front) << c.minutes;
        EXPECT_TRUE(record.IMAGE_ARKA().isNull()) << "a failed load leaves the view empty";
    }
    // Only the front image of the second round was stamped: the first round showed none, and the
    // failed load has nothing to stamp.
    EXPECT_EQ(archive.stamps, 1);
    EXPECT_EQ(fields().text(u"EDIT_SOYADI"), u"O'NEIL"_s);
    EXPECT_EQ(fields().text(u"EDIT_DOGUMTARIHI"), u"05.09.1981"_s);
    // CITARIHI is shown in a field with a different name, E_CIN.
    EXPECT_EQ(fields().text(u"E_CIN"), u"07.03.2015"_s);
    EXPECT_EQ(fields().text(u"EDIT_TEL"), QString());
    EXPECT_EQ(fields().text(u"ERef"), u"kept"_s);
    EXPECT_EQ(fields().text(u"EDIT_KIMLIKID"), reg->module->TKIMLIK().currentKimlikId());
}

TEST_P(RegisterListTest, DeletingAndRestoringAsk) {
    const int id = reg->insert(
        {{"ADI", u"ANNA"_s}, {"SOYADI", u"O'NEIL"_s}, {"TARIH", day(0)}, {"SILINDI", false}});
    // The only row becomes the current one, which is the row the next call asks about.
    keeping->KimlikCloseOpen();
    reg->dialogs.answerConfirm(false);
    keeping->KayitSilveyaGeriAl();
    EXPECT_EQ(reg->dialogs.questions().last(),
              u"ANNA O'NEIL Ait %1ID Nolu Kimlik Kaydını  Silmek  İstiyor musunuz ? "_s.arg(id));
    EXPECT_FALSE(reg->stored(id, "SILINDI").toBool());

    reg->dialogs.answerConfirm(true);
    // The same method deletes and restores; the SILINDI flag of the current row decides which
    // question is asked.
    keeping->KayitSilveyaGeriAl();
    EXPECT_TRUE(reg->stored(id, "SILINDI").toBool());
    EXPECT_TRUE(reg->module->TKIMLIK().isEmpty()) << "deleted rows leave the list";

    // A deleted row has to be listed again before it can be current and restored.
    keeping->list().bbSilinenler = true;
    keeping->KimlikCloseOpen();
    reg->dialogs.answerConfirm(true);
    keeping->KayitSilveyaGeriAl();
    EXPECT_TRUE(reg->dialogs.questions().last().contains(u" Geri Almak "_s));
    EXPECT_FALSE(reg->stored(id, "SILINDI").toBool());
    // Deleting only sets a flag, so the row is still in the table after both steps.
    EXPECT_EQ(reg->count(), 1);
}

TEST_P(RegisterListTest, DeparturesAreStampedOnce) {
    // Nothing is listed yet, so there is no current row to stamp. The inner catch checks the text
    // and throws again, because EXPECT_THROW has to see the exception itself.
    EXPECT_THROW(
        {
            try {
                keeping->btncikisClick();
            } catch (const VardeltoError& error) {
                EXPECT_EQ(error.text(), u"Önce Çıkış Yapan Kaydı Seçniz !"_s);
                throw;
            }
        },
        VardeltoError);
    const int id = reg->insert({{"ADI", u"A"_s}, {"TARIH", day(0)}});
    keeping->KimlikCloseOpen();
    reg->dialogs.answerConfirm(false);
    keeping->btncikisClick();
    EXPECT_TRUE(reg->stored(id, "COUTTARIHI").isNull());
    // Read before the click and compared exactly afterwards, which needs a test clock that does
    // not move on in between.
    const QDateTime now = Clock::now();
    reg->dialogs.answerConfirm(true);
    keeping->btncikisClick();
    const QString question = reg->dialogs.questions().last();
    EXPECT_TRUE(question.startsWith(u"Çıkış Tarih ve Saati "_s) &&
                question.endsWith(u" Yapılacak Emin misiniz ?"_s))
        << question.toStdString();
    const QDateTime out = reg->stored(id, "COUTTARIHI").toDateTime();
    // The milliseconds are taken off: 10:30:20.457 is stored as 10:30:20.
    EXPECT_EQ(out, now.addMSecs(-now.time().msec())) << "the clock's moment, to the second";

    reg->app->UserName = u"first"_s;
    keeping->Ayrld1Click();
    // This departure is kept in two columns: the day at midnight, and the time as text of five
    // characters, such as 14:05.
    EXPECT_EQ(reg->stored(id, "CIKISTARIHI").toDateTime(), day(0));
    EXPECT_EQ(reg->stored(id, "CIKISSAATI").toString().size(), 5);
    EXPECT_EQ(fields().text(u"Edit_CIKISSAATI"), reg->stored(id, "CIKISSAATI").toString());
    // The second click comes from another user. DEGISTIREN still names the first, so a departure
    // already stamped is not written again.
    reg->app->UserName = u"second"_s;
    keeping->Ayrld1Click();
    EXPECT_EQ(reg->stored(id, "DEGISTIREN").toString(), u"first"_s);
}

TEST_P(RegisterListTest, ClearingTheScreenOpensTheListAndListingClearsOnTheLocalRegister) {
    reg->insert({{"ADI", u"A"_s}, {"TARIH", day(0)}});
    fields().setText(u"EDIT_KIMLIKID", u"7"_s);
    record.showSide(RecordSide::Back);
    // No list has been opened in this test so far, so the open table checked below is the work of
    // this call.
    keeping->EkraniBosalt();
    EXPECT_EQ(fields().text(u"EDIT_KIMLIKID"), QString());
    EXPECT_EQ(record.activeSide(), RecordSide::Front);
    EXPECT_TRUE(reg->module->TKIMLIK().isOpen());
    EXPECT_TRUE(
        reg->status.messages.contains(u"Seçili Tarayıcı : Default Scanner Çözünürlük : 300"_s));
    keeping->EkraniBosalt(0);
    EXPECT_EQ(reg->status.messages.last(),
              u"Seçili Tarayıcı : Default Scanner Çözünürlük : 300 Kayıt Sayısı:1 Listelenen :0"_s);

    fields().setText(u"EDIT_ADI", u"ON SCREEN"_s);
    keeping->btnListeleClick();
    // Listing empties the screen on SQLite only; on PostgreSQL the text typed in EDIT_ADI stays.
    const bool local = GetParam() == Backend::SQLite;
    EXPECT_EQ(fields().text(u"EDIT_ADI").isEmpty(), local);
}

TEST_P(RegisterListTest, TheModelShowsTheRowsWithTheirColours) {
    RowColourSwitches switches;
    // The model asks for the switches through this function, so the changes made to them further
    // down show up without building a new model.
    RegisterListModel model(reg->module->TKIMLIK(), [&switches] { return switches; });
    reg->insert({{"ADI", u"A"_s},
                 {"TARIH", day(0)},
                 {"SAAT", QDateTime(QDate(1899, 12, 30), QTime(10, 30, 20))},
                 {"AKTARILDI", 0},
                 {"HATASAYI", 0}});
    reg->insert({{"ADI", u"B"_s}, {"TARIH", day(0)}, {"AKTARILDI", 0}, {"HATASAYI", 3}});
    reg->insert({{"ADI", u"C"_s}, {"TARIH", day(0)}, {"AKTARILDI", 1}, {"SILINDI", true}});
    keeping->list().bbSilinenler = true;
    keeping->KimlikCloseOpen();
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.columnCount(), 79);
    const int soyadi = registerColumnIndex(u"SOYADI");
    // NKO_IL has no caption of its own, so its header falls back to the column name, while SOYADI
    // gets a readable one.
    const int nkoIl = registerColumnIndex(u"NKO_IL");
    const int saat = registerColumnIndex(u"SAAT");
    EXPECT_EQ(model.headerData(soyadi, Qt::Horizontal).toString(), u"Soyadı"_s);
    EXPECT_EQ(model.headerData(nkoIl, Qt::Horizontal).toString(), u"NKO_IL"_s);
    // Stored as 10:30:20 and shown without the seconds.
    EXPECT_EQ(model.data(model.index(0, saat)).toString(), u"10:30"_s);
    EXPECT_EQ(model.currentRow(), 2);
    EXPECT_TRUE(model.data(model.index(2, 0), RegisterListModel::CurrentRowRole).toBool());

    auto colours = [&model] {
        QList<RowColour> result;
        for (int row = 0; row < model.rowCount(); ++row)
            result << RowColour(
                model.data(model.index(row, 0), RegisterListModel::RowColourRole).toInt());
        return result;
    };
    using C = RowColour;
    // A row with faults stands out even with every switch off.
    EXPECT_EQ(colours(), (QList<C>{C::Normal, C::Faulty, C::Deleted}));
    // The number comes from HATASAYI; a row without faults gives no tooltip at all.
    EXPECT_EQ(model.data(model.index(1, 0), Qt::ToolTipRole).toString(), u"3 alan hatalı"_s);
    EXPECT_FALSE(model.data(model.index(0, 0), Qt::ToolTipRole).isValid());
    // Colours the untransferred rows. B turns yellow as well, so this switch wins over the plain
    // fault colour, while the deleted row keeps its own.
    switches.bbAktarRenkli = true;
    EXPECT_EQ(colours(), (QList<C>{C::Yellow, C::Yellow, C::Deleted}));
    // With this switch on too, faults win over the transfer colour: B has three and turns red, A
    // has none and stays yellow.
    switches.cbEksik = true;
    EXPECT_EQ(colours(), (QList<C>{C::Yellow, C::Red, C::Deleted}));
    // This one takes the red away again, and B goes back to yellow although cbEksik is still on.
    switches.AktardaMailGonder = true;
    EXPECT_EQ(colours(), (QList<C>{C::Yellow, C::Yellow, C::Deleted}));
    EXPECT_TRUE(model.data(model.index(0, 0), Qt::BackgroundRole).isValid());

    int inserted = 0;
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&inserted] { ++inserted; });
    // Empties the screen so that the save makes a new row instead of changing the one shown.
    record.EkraniBosalt();
    fields().setText(u"EDIT_ADI", u"D"_s);
    keeping->SBKaydetClick();
    // The new row is announced as one insertion, and it is added at the end and becomes current.
    EXPECT_EQ(inserted, 1);
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.currentRow(), 3);
}

// A row read by its key alone, as the template transfer takes it, holds what the list holds.
TEST_P(RegisterListTest, AStoredRowIsReadByItsKeyAsTheListHoldsIt) {
    const int id = reg->insert({{"ADI", u"ŞÜKRÜ"_s},
                                {"CEP", u"0532 111 22 33"_s},
                                {"TARIH", day(0)},
                                {"SAAT", timeOfDayValue(QTime(14, 5, 9))},
                                {"AKTARILDI", 2}});
    // Listed after the first row, so that the wanted row has to be found by its key and is not
    // simply the last one.
    reg->insert({{"ADI", u"BAŞKA"_s}, {"TARIH", day(0)}});
    const std::optional<RegisterRow> stored = readStoredRow(reg->db(), id);
    ASSERT_TRUE(stored.has_value());
    ASSERT_TRUE(listed().contains(id));
    RegisterTable& t = reg->module->TKIMLIK();
    ASSERT_TRUE(t.locate(id));
    // Compares every column at once, so both ways of reading have to give the same values in the
    // same order.
    EXPECT_EQ(*stored, t.row(t.currentIndex()));
    EXPECT_EQ(stored->at(registerColumnIndex(u"CEP")).toString(), u"0532 111 22 33"_s);
    // The row keeps the seconds that the list leaves out when it shows the time.
    EXPECT_EQ(stored->at(registerColumnIndex(u"SAAT")).toDateTime().time(), QTime(14, 5, 9));
    // A key that no row has gives an empty optional, not a row of empty values.
    EXPECT_FALSE(readStoredRow(reg->db(), id + 100).has_value());
}

// Runs every TEST_P above once per engine; backendName supplies the suffix that tells the two runs
// apart.
INSTANTIATE_TEST_SUITE_P(Engines, RegisterListTest,
                         ::testing::Values(Backend::SQLite, Backend::PostgreSQL), backendName);

} // namespace

} // namespace vardelto::test
