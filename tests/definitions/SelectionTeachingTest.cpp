// Teaching by selection: a rectangle drawn on the shown scan, dropped on a field, is read into it
// and, with "Form Tanıt" down, stored on the 150-dpi grid as that field's region of the
// definition being taught; dropped on the reference box it also gives the reference text.
#include "definitions/SelectionTeaching.h"

#include "core/Errors.h"
#include "core/IniDocument.h"
#include "definitions/DefinitionStore.h"
#include "definitions/StandardRect.h"
#include "support/FakeOcrEngine.h"
#include "support/LoadedApp.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace vardelto;
using namespace vardelto::fake;

namespace {

// Returns an empty array when the file cannot be opened, so in the before/after comparisons a file
// that does not exist looks the same as an empty one.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class SelectionTeachingTest : public ::testing::Test {
protected:
    // Both sides get the same blank 1000 x 700 page. Its content never matters, because the
    // engine's answer comes from m_read; only the size limits where a test may draw. A failed
    // ASSERT here keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(m_app.valid());
        QImage scan(1000, 700, QImage::Format_RGB32);
        scan.fill(Qt::white);
        m_record.setImage(RecordSide::Front, scan);
        m_record.setImage(RecordSide::Back, scan);
        // The lambda reads m_read when the engine is called, not now, so a test can change the
        // next reading by assigning m_read just before a drop.
        m_engine.regionText = [this](const QImage&, const QRect&) { return m_read; };
    }
    QString definitionFile() { return m_app->settings.KimlikTanimIni; }
    // The definition file as it is on disk, parsed anew.
    std::optional<QString> stored(const QString& section, const QString& key) {
        // An empty optional means the key is not in the file, which is different from a key with
        // an empty value.
        return IniDocument::fromBytes(fileBytes(definitionFile())).value(section, key);
    }
    // The answer has to be set before the toggle goes down, because bbTanitClick(true) asks for
    // the kind during the call.
    void startTeaching(const QString& kind) {
        m_app.dialogs.answerKindChoice(kind);
        m_teaching.bbTanitClick(true);
    }

    LoadedApp m_app;
    ShownRecord m_record;
    FakeOcrEngine m_engine;
    QString m_read = QStringLiteral("AHMET");
    // Declared last because it is built from m_app, its page and m_record; members are constructed
    // in this order and destroyed in reverse.
    SelectionTeaching m_teaching{*m_app, m_app.page, m_record};
};

} // namespace

TEST(SelectionUnits, PixelsBecomeTheGridTruncatingTowardZero) {
    const struct {
        QRect pixels;
        double dpi;
        StandardRect rect;
    } cases[] = {
        {QRect(QPoint(300, 200), QPoint(499, 259)), 300, {150, 100, 250, 130}},
        {QRect(QPoint(301, 201), QPoint(500, 260)), 300, {150, 100, 250, 130}},
        {QRect(100, 50, 33, 10), 200, {75, 37, 99, 45}},
        {QRect(300, 200, 200, 60), 150, {300, 200, 500, 260}},
        {QRect(600, 400, 400, 120), 600, {150, 100, 250, 130}},
    };
    for (const auto& c : cases) {
        const StandardRect got = standardRectFromPixels(c.pixels, c.dpi);
        EXPECT_EQ(standardRectText(got), standardRectText(c.rect)) << c.dpi;
    }
}

TEST_F(SelectionTeachingTest, ASelectionAt300DpiIsStoredAsTheFieldsRegion) {
    // The expected regions below are the pixel values halved, which holds only at 300 dpi.
    ASSERT_EQ(m_app->settings.dpi, 300);
    startTeaching(QStringLiteral("Otel Kartı"));
    EXPECT_EQ(m_app.page.KimlikAdi, "Otel Kartı");
    ASSERT_EQ(m_app.dialogs.kindQuestions().size(), 1);
    EXPECT_TRUE(m_app.dialogs.kindQuestions()[0].freeText);
    EXPECT_TRUE(m_app.dialogs.kindQuestions()[0].page.isNull());

    // From pixel (300,200) to (500,260).
    m_teaching.selectionChanged(RecordSide::Front, QRect(300, 200, 200, 60));
    // 300/2, 200/2, 500/2 and 260/2: left, top, right, bottom, not a width and a height.
    EXPECT_EQ(m_teaching.SelCor(), "150,100,250,130");
    EXPECT_EQ(m_teaching.selectionImage().size(), QSize(200, 60));
    EXPECT_TRUE(QFile::exists(m_app->settings.tempFolder + "selection.tiff"));

    EXPECT_EQ(m_teaching.dropOnField("EDIT_ADI", m_engine, {}), "AHMET");
    EXPECT_EQ(m_record.fields().text(u"EDIT_ADI"), "AHMET");
    ASSERT_EQ(m_engine.requests.size(), 1);
    EXPECT_EQ(m_engine.requests[0].image.size(), QSize(200, 60));
    EXPECT_EQ(stored("Otel Kartı", "EDIT_ADI"), "150,100,250,130");
    // Checked on the raw bytes as well, so that the section name's Turkish letter, the bare line
    // feed and the "=" without spaces are part of what is tested.
    EXPECT_TRUE(fileBytes(definitionFile()).contains("[Otel Kartı]\nEDIT_ADI=150,100,250,130"));
    EXPECT_TRUE(m_teaching.SelCor().isEmpty()) << "a taught selection is not taught twice";

    // The next field of the same definition goes below the first, in teaching order.
    m_teaching.selectionChanged(RecordSide::Front, QRect(300, 300, 400, 50));
    m_read = QStringLiteral("YILMAZ");
    m_teaching.dropOnField("EDIT_SOYADI", m_engine, {});
    const DefinitionStore store(*m_app);
    // The second selection runs from (300,300) to (700,350), which halves to 150,150,350,175.
    // Comparing the whole list also proves that the second drop left the first entry alone.
    const QList<QPair<QString, QString>> expected = {{"EDIT_ADI", "150,100,250,130"},
                                                     {"EDIT_SOYADI", "150,150,350,175"}};
    EXPECT_EQ(store.entries("Otel Kartı"), expected);
}

TEST_F(SelectionTeachingTest, WithoutTheToggleADropOnlyFillsTheField) {
    const QByteArray before = fileBytes(definitionFile());
    m_teaching.selectionChanged(RecordSide::Back, QRect(300, 200, 200, 60));
    m_teaching.dropOnField("EDIT_ADI", m_engine, {});
    EXPECT_EQ(m_record.fields().text(u"EDIT_ADI"), "AHMET");
    EXPECT_EQ(fileBytes(definitionFile()), before);
    EXPECT_TRUE(m_app.dialogs.kindQuestions().isEmpty());
}

TEST_F(SelectionTeachingTest, ADropWithNoDefinitionNamedAsksForTheNameFirst) {
    // Cancelling the question leaves no name but does not end teaching; the drop below still
    // stores a region.
    m_app.dialogs.answerKindChoice(std::nullopt); // "Vazgeç" when the toggle goes down
    m_teaching.bbTanitClick(true);
    EXPECT_TRUE(m_app.page.KimlikAdi.isEmpty());
    m_teaching.selectionChanged(RecordSide::Front, QRect(300, 200, 200, 60));

    m_app.dialogs.answerKindChoice(QStringLiteral("Yeni Kart"));
    m_teaching.dropOnField("EDIT_ADI", m_engine, {});
    // One question came from the toggle and one from the drop.
    EXPECT_EQ(m_app.dialogs.kindQuestions().size(), 2);
    EXPECT_EQ(stored("Yeni Kart", "EDIT_ADI"), "150,100,250,130");
}

TEST_F(SelectionTeachingTest, ADropOnTheReferenceBoxAsksBeforeStoringTheReferenceText) {
    // Each pass uses its own kind, so the "yes" pass cannot find anything the "no" pass stored.
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        const QString kind = yes ? QStringLiteral("Kart Evet") : QStringLiteral("Kart Hayir");
        startTeaching(kind);
        m_read = QStringLiteral("OTELKART");
        m_teaching.selectionChanged(RecordSide::Front, QRect(100, 60, 140, 32));
        m_app.dialogs.answerConfirm(yes);
        m_teaching.dropOnField("ERef", m_engine, {});
        EXPECT_EQ(m_app.dialogs.questions().last(),
                  kind + " Kimligi Ref Alani OTELKART Olarak Tanımlandı");
        // The region is stored whichever answer is given; only the reference text depends on it.
        // The right edge is (100 + 140) / 2 = 120 and the bottom (60 + 32) / 2 = 46.
        EXPECT_EQ(stored(kind, "ERef"), "50,30,120,46");
        // The default "<yok>" tells a key that was never written from one written with an empty
        // value.
        const QString reference =
            m_app->ini.ReadIniFile("Vardelto", "Kimlik Ref Alanlari", kind, "<yok>");
        EXPECT_EQ(reference, yes ? "OTELKART" : "<yok>");
    }
}

TEST_F(SelectionTeachingTest, NoWordInTheSelectionStopsAndStoresNothing) {
    startTeaching(QStringLiteral("Otel Kartı"));
    const QByteArray before = fileBytes(definitionFile());
    // A reading of nothing but white space counts as no word.
    m_read = QStringLiteral(" \n");
    m_teaching.selectionChanged(RecordSide::Front, QRect(300, 200, 200, 60));
    try {
        m_teaching.dropOnField("EDIT_ADI", m_engine, {});
        ADD_FAILURE() << "no error";
    } catch (const VardeltoError& error) {
        EXPECT_EQ(error.text(), "Kelime Algılanamadı");
    }
    EXPECT_EQ(fileBytes(definitionFile()), before);
    // The failed drop keeps the selection, unlike a successful one, which clears it.
    EXPECT_EQ(m_teaching.SelCor(), "150,100,250,130");
}

TEST_F(SelectionTeachingTest,
       TheToggleGoingUpForgetsTheDefinitionAndNamesTheFilesCannotHoldAreRefused) {
    startTeaching(QStringLiteral("Otel Kartı"));
    m_teaching.bbTanitClick(false);
    EXPECT_TRUE(m_app.page.KimlikAdi.isEmpty());
    EXPECT_FALSE(m_teaching.isTeaching());

    // One name with "=", one in brackets and one of blanks only; each is refused with one message,
    // hence the three counted below.
    for (const char* bad : {"A=B", "[Kart]", "  "}) {
        startTeaching(QString::fromUtf8(bad));
        EXPECT_TRUE(m_app.page.KimlikAdi.isEmpty()) << bad;
    }
    EXPECT_EQ(m_app.dialogs.messages().size(), 3);
}

TEST_F(SelectionTeachingTest, ADropOnAnEditBoxThatIsNoFieldStoresNothing) {
    startTeaching(QStringLiteral("Otel Kartı"));
    const QByteArray before = fileBytes(definitionFile());
    m_teaching.selectionChanged(RecordSide::Front, QRect(300, 200, 200, 60));
    // A null field name stands for an edit box that is no field: the text is still read and
    // returned, but neither the record's field nor the definition file changes.
    EXPECT_EQ(m_teaching.dropOnField(QString(), m_engine, {}), "AHMET");
    EXPECT_EQ(fileBytes(definitionFile()), before);
    EXPECT_TRUE(m_record.fields().text(u"EDIT_ADI").isEmpty());
}
