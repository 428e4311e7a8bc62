// Placement of taught definitions: the reference shift of both methods, region reading through
// the engine with the driving-licence splits, nearest-word placement, fixed values, the kind
// choice and the undefined kind.
#include "definitions/RegionPlacement.h"

#include "core/Errors.h"
#include "definitions/DefinitionStore.h"
#include "definitions/KindChoice.h"
#include "definitions/RegionShift.h"
#include "fields/ShownRecord.h"
#include "support/FakeOcrEngine.h"
#include "support/LoadedApp.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vardelto;
using namespace vardelto::fake;

namespace {

// A white scan with one black pixel.
QImage scanWithMark(QSize size, QPoint mark) {
    // The format stores exact colours, so pixels can be compared for equality. A new QImage has
    // undefined content, and so it is filled before the mark is set.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(mark, qRgb(0, 0, 0));
    return image;
}

// Scans row by row and returns the first dark pixel, or (-1, -1) if there is none. It is meant for
// images with a single mark; anything dark higher up would be found instead, and pure red counts
// as dark too, since its qGray value is 87.
QPoint markIn(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                return {x, y};
    return {-1, -1};
}

// Plays the part of the steps before placement: a scan in the record, a kind and a reference
// position on the page, and an engine that logs its requests and answers through regionText. Tests
// change these and then run a placement method.
class RegionPlacementTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_app.valid());
        m_record.IMAGE_TEMP = scanWithMark({1011, 638}, {400, 200});
    }
    // Sets what the placement methods take over from recognition: the kind and the top left corner
    // of the reference word in 150-dpi units. A coordinate of -1 means the word was not found, so
    // the placement is not shifted.
    void recognise(const QString& kind, qint32 x1, qint32 y1) {
        m_app.page.KimlikAdi = kind;
        m_app.page.RefAlanX1 = x1;
        m_app.page.RefAlanY1 = y1;
    }
    QString field(const char* name) const {
        return m_record.fields().text(QString::fromLatin1(name));
    }
    // An index past the end gives a default request and not a crash, so a missing request shows up
    // as a failed comparison.
    QRect requested(int i) const { return m_engine.requests.value(i).region; }

    LoadedApp m_app;
    ShownRecord m_record;
    FakeOcrEngine m_engine;
    DefinitionStore m_store{*m_app};
};

} // namespace

// The difference is turned into scan pixels: (66 - 56) * 300 / 150 = 20, and 7 units at 200 dpi
// give 9.33, cut to 9. Both signs are cut toward zero, so 7 units the other way give -9. A
// coordinate of -1 cancels the shift on its own axis alone.
TEST(RegionShift, RegionReadingMovesByTheFoundPositionMinusTheStoredOne) {
    const StandardRect reference{183, 56, 253, 72};
    EXPECT_EQ(regionReadingShift(183, 66, reference, 300), QPoint(0, 20));
    EXPECT_EQ(regionReadingShift(183, 46, reference, 300), QPoint(0, -20));
    EXPECT_EQ(regionReadingShift(190, 56, reference, 200), QPoint(9, 0)); // 9.33
    EXPECT_EQ(regionReadingShift(176, 56, reference, 200), QPoint(-9, 0));
    EXPECT_EQ(regionReadingShift(-1, -1, reference, 300), QPoint(0, 0));
    EXPECT_EQ(regionReadingShift(-1, 66, reference, 300), QPoint(0, 20)) << "axes are apart";
}

// The sign is the reverse of regionReadingShift, and the result stays in 150-dpi units. Here one
// missing coordinate cancels both axes, so the 3 units found horizontally are dropped as well.
TEST(RegionShift, NearestWordShiftIsTheStoredPositionMinusTheFoundOne) {
    const StandardRect reference{183, 56, 253, 72};
    EXPECT_EQ(nearestWordShift(180, 66, reference), QPoint(3, -10));
    EXPECT_EQ(nearestWordShift(180, -1, reference), QPoint(0, 0));
}

// A positive shift cuts columns at the left or rows at the top, a negative one adds white there;
// the right and bottom edges are left alone. Shift (10, -30) makes 300 x 200 into 290 x 230 and
// moves the mark from (100, 80) to (90, 110).
TEST(RegionShift, CutsOrGrowsTheScanSoTheContentMoves) {
    const QImage scan = scanWithMark({300, 200}, {100, 80});
    const struct {
        QPoint shift;
        QSize size;
        QPoint mark;
    } cases[] = {
        {{0, 20}, {300, 180}, {100, 60}},   {{0, -20}, {300, 220}, {100, 100}},
        {{15, 0}, {285, 200}, {85, 80}},    {{-15, 0}, {315, 200}, {115, 80}},
        {{10, -30}, {290, 230}, {90, 110}}, {{0, 0}, {300, 200}, {100, 80}},
    };
    for (const auto& c : cases) {
        const QImage aligned = alignedByShift(scan, c.shift);
        EXPECT_EQ(aligned.size(), c.size) << c.shift.x() << "," << c.shift.y();
        EXPECT_EQ(markIn(aligned), c.mark) << c.shift.x() << "," << c.shift.y();
        EXPECT_EQ(aligned.pixel(0, 0), qRgb(255, 255, 255)) << "a grown band is white";
    }
}

TEST_F(RegionPlacementTest, TheScanIsCutSoTheReferenceStandsWhereItWasTaught) {
    // The reference word's top is at 66, ten units below the stored 56: at 300 dpi the scan loses
    // 20 rows at the top, and every region is read from the aligned scan.
    recognise("Ehliyet", 183, 66);
    // Answering with the image height makes the field itself tell which image was read: 638 rows
    // before alignment, 618 after.
    m_engine.regionText = [](const QImage& image, const QRect&) {
        return QString::number(image.height());
    };
    KimlikAdinaGoreYerlestir2(*m_app, m_app.page, m_record, m_engine, {});
    ASSERT_EQ(m_engine.requests.size(), 3);
    // The regions keep their taught coordinates, doubled for 300 dpi, because the scan is moved
    // and not the rectangles. Shifting both would apply the correction twice.
    EXPECT_EQ(requested(0), QRect(366, 112, 140, 32)); // ERef
    EXPECT_EQ(requested(1), QRect(398, 182, 524, 46)); // EDIT_ADI
    EXPECT_EQ(requested(2), QRect(392, 252, 536, 42)); // EDIT_SOYADI
    EXPECT_EQ(field("EDIT_ADI"), "618");
    EXPECT_EQ(m_record.IMAGE_ON().height(), 618) << "the aligned scan stays on screen";
    EXPECT_EQ(markIn(m_record.IMAGE_ON()), QPoint(400, 180));

    // Ten units above: 20 white rows come in at the top.
    recognise("Ehliyet", 183, 46);
    // Without this, first() below would still return a request from the first run.
    m_engine.requests.clear();
    // The second run has to start again from the untouched scan: 638 + 20 = 658. Starting from the
    // image aligned before, it would come to 618 + 20 = 638.
    KimlikAdinaGoreYerlestir2(*m_app, m_app.page, m_record, m_engine, {});
    EXPECT_EQ(m_engine.requests.first().image.height(), 658);
    EXPECT_EQ(markIn(m_record.IMAGE_ON()), QPoint(400, 220));
}

TEST_F(RegionPlacementTest, TheDiagnosticViewOutlinesTheRegionsButTheEngineReadsTheScan) {
    m_app.setSetting("Gorunum", "Debug Aktif", "1");
    // No shift, so a requested region has the same coordinates on the scan and on the image shown.
    recognise("Ehliyet", -1, -1);
    KimlikAdinaGoreYerlestir2(*m_app, m_app.page, m_record, m_engine, {});
    ASSERT_EQ(m_engine.requests.size(), 3);
    // An outline would be noticed: the first region starts at row 112, above the mark at row 200,
    // and red counts as dark in markIn.
    for (const auto& request : m_engine.requests)
        EXPECT_EQ(markIn(request.image), QPoint(400, 200)) << "no outline in what is read";
    const QImage shown = m_record.IMAGE_ON();
    EXPECT_EQ(shown.pixel(requested(1).topLeft()), qRgb(255, 0, 0)) << "EDIT_ADI outlined";
}

// Two regions of a driving licence hold two values each. "ANKARA/POLATLI" gives province and
// district; "KONYA-O1.O1.198O" gives the birthplace and a birth date, whose look-alikes are then
// mended to 01.01.1980. Other regions may contain a slash or a dash that belongs to the text.
TEST_F(RegionPlacementTest, DrivingLicenceRegionsAreSplitAtTheFirstSlashOrDash) {
    const QMap<QString, QString> read = {
        {"EDIT_NKO_IL", "ANKARA/POLATLI"},
        {"EDIT_DOGUMYERI", "KONYA-O1.O1.198O"},
        {"EDIT_NKO_MAHALLEKOY", "YENİ/MAHALLE"},
        {"EDIT_BABAADI", "ALİ-RIZA"},
        {"EDIT_ANAADI", "AYŞE"},
    };
    const QList<QPair<QString, QString>> regions = m_store.entries("Ehliyet Arka");
    // The fake gets no key, just a rectangle, so it converts the stored regions in the same way
    // and looks for the equal one. This works while the scan is 300 dpi. The lambda refers to
    // locals of this test and must not be called after it ends.
    m_engine.regionText = [&](const QImage&, const QRect& region) {
        for (const auto& [key, value] : regions) {
            if (scanPixelRect(parseStandardRect(value), 300) == region)
                return read.value(key);
        }
        return QString();
    };
    recognise("ehliyet Arka", -1, -1);
    KimlikAdinaGoreYerlestir2(*m_app, m_app.page, m_record, m_engine, {});
    EXPECT_EQ(m_record.activeSide(), RecordSide::Back) << "the name holds ARKA";
    EXPECT_EQ(field("EDIT_NKO_IL"), "ANKARA");
    EXPECT_EQ(field("EDIT_NKO_ILCE"), "POLATLI");
    EXPECT_EQ(field("EDIT_DOGUMYERI"), "KONYA");
    EXPECT_EQ(field("EDIT_DOGUMTARIHI"), "01.01.1980");
    EXPECT_EQ(field("EDIT_NKO_MAHALLEKOY"), "YENİ/MAHALLE") << "other regions are not split";
    EXPECT_EQ(field("EDIT_BABAADI"), "ALİ-RIZA");
    EXPECT_EQ(field("EDIT_PASS_UYRUK"), "TUR");
    EXPECT_EQ(field("EDIT_BELGETIPI"), "");

    // A definition not named like a driving licence keeps the whole text.
    m_store.writeRegion("Otel Arka", "EDIT_NKO_IL", {188, 95, 436, 116});
    m_store.writeRegion("Otel Arka", "EDIT_DOGUMYERI", {154, 194, 327, 220});
    recognise("Otel Arka", -1, -1);
    KimlikAdinaGoreYerlestir2(*m_app, m_app.page, m_record, m_engine, {});
    EXPECT_EQ(field("EDIT_NKO_IL"), "ANKARA/POLATLI");
    EXPECT_EQ(field("EDIT_DOGUMYERI"), "KONYA-O1.O1.198O");
}

// Field names match without regard to case, so "edit_adi" fills EDIT_ADI. The document type is the
// name up to the dash, and the fixed nationality is also written to the ini, as the last setting
// read shows.
TEST_F(RegionPlacementTest, UnknownKeysAreSkippedAndFixedValuesFillWhatStayedEmpty) {
    m_store.writeRegion("Otel Kartı-Yeni", "EDIT_YOK", {10, 10, 50, 30});
    m_store.writeRegion("Otel Kartı-Yeni", "edit_adi", {10, 40, 200, 60});
    m_engine.regionText = [](const QImage&, const QRect&) { return QStringLiteral("CAN"); };
    recognise("Otel Kartı-Yeni", -1, -1);
    KimlikAdinaGoreYerlestir2(*m_app, m_app.page, m_record, m_engine, {});
    EXPECT_EQ(m_engine.requests.size(), 2) << "every region is read, unknown ones dropped";
    EXPECT_EQ(field("EDIT_ADI"), "CAN");
    EXPECT_EQ(field("EDIT_BELGETIPI"), "Otel Kartı");
    EXPECT_EQ(field("EDIT_PASS_UYRUK"), "TUR");
    EXPECT_EQ(m_app->ini.ReadIniFile("Vardelto", "Otel Kartı-Yeni KIMLIK DEFAULTS", "UYRUK", "-"),
              "TUR");
    EXPECT_EQ(m_record.activeSide(), RecordSide::Front);
}

// Both methods must throw before touching the record. The old name would be gone if the fields had
// been emptied first, and the image would be set if it had been placed first.
TEST_F(RegionPlacementTest, NoKindStopsBothMethodsBeforeAnythingChanges) {
    recognise("", -1, -1);
    m_record.fields().setText(u"EDIT_ADI", "ÖNCEKİ");
    for (int method = 0; method < 2; ++method) {
        try {
            if (method == 0)
                KimlikAdinaGoreYerlestir2(*m_app, m_app.page, m_record, m_engine, {});
            else
                KimlikAdinaGoreYerlestir(*m_app, m_app.page, m_record);
            ADD_FAILURE() << "method " << method << " went on without a kind";
        } catch (const VardeltoError& error) {
            EXPECT_EQ(error.text(), "Kimlik Adı Belirlenmemiş !");
        }
    }
    EXPECT_EQ(field("EDIT_ADI"), "ÖNCEKİ");
    EXPECT_TRUE(m_record.IMAGE_ON().isNull());
}

// Distance is measured between vertical centres. EDIT_ADI at 110 lies 10 from both ÜST and ALT, so
// the earlier word in the list wins. EDIT_TEL at 1510 is exactly 1000 from DİP at 510, which is
// already too far.
TEST_F(RegionPlacementTest, TheNearestWordByVerticalCentreWinsTheEarlierOnATie) {
    // The front is not emptied first, so that what the placement keeps can be seen.
    m_app.setSetting("Otomatik", "Onyuz ise Once Temizle", "0");
    m_store.writeRegion("Fatura", "EDIT_ADI", {0, 100, 400, 120});    // centre 110
    m_store.writeRegion("Fatura", "EDIT_SOYADI", {0, 100, 100, 120}); // the same line
    m_store.writeRegion("Fatura", "EDIT_TEL", {0, 1500, 100, 1520});  // 1000 from every word
    m_app.page.words = {SWord{"ÜST", 0, 96, 50, 104},                 // centre 100
                        SWord{"ALT", 300, 116, 350, 124},             // centre 120
                        SWord{"DİP", 0, 500, 50, 520}};
    // A text is put in first to show that a region without a near enough word empties its field
    // and does not leave the old value.
    m_record.fields().setText(u"EDIT_TEL", "555");
    recognise("Fatura", -1, -1);
    KimlikAdinaGoreYerlestir(*m_app, m_app.page, m_record);
    EXPECT_EQ(field("EDIT_ADI"), "ÜST");
    EXPECT_EQ(field("EDIT_SOYADI"), "ÜST") << "only the vertical position counts";
    EXPECT_EQ(field("EDIT_TEL"), "") << "no word closer than 1000 units";

    // The reference found 10 units below its stored place moves every region down by 10.
    m_store.writeRegion("Fatura", "ERef", {0, 40, 50, 60});
    m_app.page.words.append(SWord{"FATURA", 5, 50, 60, 66});
    recognise("Fatura", 5, 50);
    KimlikAdinaGoreYerlestir(*m_app, m_app.page, m_record);
    EXPECT_EQ(field("EDIT_ADI"), "ALT");

    // Without words the fields keep their texts.
    m_app.page.words.clear();
    KimlikAdinaGoreYerlestir(*m_app, m_app.page, m_record);
    EXPECT_EQ(field("EDIT_ADI"), "ALT");
}

// Unlike region reading, this method compares the spelling with case. The order of the two names
// matters: the first leaves the record on the back, so the second also shows that the method
// returns to the front.
TEST_F(RegionPlacementTest, TheNearestWordMethodGoesToTheBackOnlyForArkaSpeltSo) {
    m_app.page.words = {SWord{"X", 0, 0, 10, 10}};
    for (const auto& [name, back] : {std::pair{"Kart Arka", true}, std::pair{"Kart ARKA", false}}) {
        recognise(name, -1, -1);
        KimlikAdinaGoreYerlestir(*m_app, m_app.page, m_record);
        EXPECT_EQ(m_record.activeSide() == RecordSide::Back, back) << name;
    }
}

TEST_F(RegionPlacementTest, TheKindChoiceListsTheProgramsKindsThenTheDefinitions) {
    // An empty answer stands for a cancelled choice. The result is then false and the previous
    // kind is cleared, so that no later step works with an old one.
    m_app.dialogs.answerKindChoice(std::nullopt);
    m_app.page.KimlikAdi = "ESKİ";
    EXPECT_FALSE(KimlikAdiSorOgren(*m_app, m_app.page, m_record));
    EXPECT_TRUE(m_app.page.KimlikAdi.isEmpty());

    m_app.dialogs.answerKindChoice(QString("Ehliyet Arka"));
    EXPECT_TRUE(KimlikAdiSorOgren(*m_app, m_app.page, m_record));
    EXPECT_EQ(m_app.page.KimlikAdi, "Ehliyet Arka");

    const auto questions = m_app.dialogs.kindQuestions();
    ASSERT_EQ(questions.size(), 2);
    const DocumentKindQuestion& asked = questions.last();
    // The four built-in kinds come first and the names from the definition file follow in the
    // store's order, so a newly taught definition would be offered at the end.
    EXPECT_EQ(asked.kinds, QStringList({"TC Nüfus Cüzdanı-Ön Yüz", "TC Nüfus Cüzdanı-Arka Yüz",
                                        "PASAPORT", "TANIMSIZ", "Ehliyet", "Ehliyet Arka"}));
    EXPECT_EQ(asked.preselected, "TANIMSIZ");
    EXPECT_FALSE(asked.freeText);
    EXPECT_EQ(asked.page.size(), m_record.IMAGE_TEMP.size());
}

// The image and its file name go to the side that is showing, here the back, hence IMAGE_ARKA and
// EDIT_ARKAYUZ. The result is false even though the image was placed and the kind was set.
TEST_F(RegionPlacementTest, AnUndefinedKindOnlyPlacesTheImage) {
    m_record.showSide(RecordSide::Back);
    m_app.page.SavedImageFileName = "/arsiv/kimlik.jpg";
    EXPECT_FALSE(TanimsizYerlestir(*m_app, m_app.page, m_record));
    EXPECT_EQ(m_app.page.KimlikAdi, "TANIMSIZ");
    EXPECT_EQ(m_record.IMAGE_ARKA().size(), m_record.IMAGE_TEMP.size());
    EXPECT_EQ(field("EDIT_ARKAYUZ"), "/arsiv/kimlik.jpg");
}
