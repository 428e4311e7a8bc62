// Teaching by selection end to end with the real engine: the regions of a kind are drawn on one
// generated page and dropped on their fields, the reference word on the reference box; the next
// page of that kind, drawn for someone else, is then recognised as the taught definition and
// read by those regions.
#include "app/ReadingPipeline.h"
#include "definitions/DefinitionStore.h"
#include "definitions/SelectionTeaching.h"
#include "recognition/RecognitionPass.h"
#include "support/LoadedApp.h"
#include "support/QtPrinters.h"
#include "testkit/GeneratedPages.h"

#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace vardelto;
using namespace vardelto::testkit;

namespace {

const QString kKind = QStringLiteral("TC Nüfus Cüzdanı-Ön Yüz");
const QString kTaught = QStringLiteral("Nufus Ogretilen");
// The photo's left edge on the 150-dpi grid: names may run up to it.
constexpr int kPhotoLeft = 445;

QString recordValue(const docgen::GeneratedDocument& page, const QString& field) {
    return page.truth.value("record").toObject().value(field).toString();
}

// Where the page prints a text, in pixels of the page.
QRect printedBox(const docgen::GeneratedDocument& page, const QString& text) {
    for (const QJsonValue& item : page.truth.value("visibleItems").toArray()) {
        const QJsonObject object = item.toObject();
        if (object.value("text").toString() != text)
            continue;
        const QJsonArray box = object.value("box").toArray();
        return QRectF(box[0].toDouble(), box[1].toDouble(), box[2].toDouble(), box[3].toDouble())
            .toAlignedRect();
    }
    return {};
}

// What a person draws around a value: some room on every side, and for a name the whole width
// a longer name could take.
QRect drawnAround(const QRect& box, bool name, int dpi) {
    const int margin = 10 * dpi / 150;
    QRect drawn = box.adjusted(-margin, -margin / 2, margin, margin / 2);
    if (name)
        drawn.setRight((kPhotoLeft - 4) * dpi / 150);
    return drawn;
}

class TeachingReading : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_app.valid());
        m_pipeline = std::make_unique<ReadingPipeline>(
            *m_app, m_record, PipelineParts{nullptr, nullptr, &sharedEngine(), true});
    }
    RecognitionPass& pass() { return m_pipeline->pass(); }

    LoadedApp m_app;
    ShownRecord m_record;
    std::unique_ptr<ReadingPipeline> m_pipeline;
};

} // namespace

TEST_F(TeachingReading, TheNextPageOfATaughtKindIsReadByTheTaughtRegions) {
    const auto first = generatedPage(kKind, 5);
    const auto next = generatedPage(kKind, 6);
    for (const char* field : {"EDIT_TCNO", "EDIT_SOYADI", "EDIT_ADI", "EDIT_DOGUMTARIHI"})
        ASSERT_NE(recordValue(first, field), recordValue(next, field)) << field;

    // The copy label drawn across the shown card would cover the values the person selects.
    m_app->settings.KopyadirEtiketiGoster = false;
    // The first page read as the program knows it, then shown for teaching.
    m_record.EkraniBosalt();
    pass().readImage(first.image, OcrOptions{true});
    ASSERT_EQ(m_record.IMAGE_ON().size(), first.image.size()) << "boxes of the truth apply as is";
    const int dpi = int(m_app->settings.dpi);
    ASSERT_EQ(dpi, first.truth.value("dpi").toInt());

    SelectionTeaching teaching(*m_app, pass().page(), m_record);
    m_app.dialogs.answerKindChoice(kTaught);
    teaching.bbTanitClick(true);
    ASSERT_EQ(pass().page().KimlikAdi, kTaught);

    // The reference: the card's second title, dropped on the reference box, its text accepted.
    const QString title = QStringLiteral("NÜFUS CÜZDANI");
    const QRect titleBox = printedBox(first, title);
    ASSERT_FALSE(titleBox.isNull());
    teaching.selectionChanged(RecordSide::Front, titleBox.adjusted(-4, -4, 4, 4));
    m_app.dialogs.answerConfirm(true);
    EXPECT_EQ(teaching.dropOnField("ERef", sharedEngine(), {}), title);

    const struct {
        const char* field;
        bool name;
    } taught[] = {{"EDIT_TCNO", false},   {"EDIT_SOYADI", true}, {"EDIT_ADI", true},
                  {"EDIT_BABAADI", true}, {"EDIT_ANAADI", true}, {"EDIT_DOGUMTARIHI", false}};
    for (const auto& t : taught) {
        const QString value = recordValue(first, t.field);
        const QRect box = printedBox(first, value);
        ASSERT_FALSE(box.isNull()) << t.field;
        teaching.selectionChanged(RecordSide::Front, drawnAround(box, t.name, dpi));
        teaching.dropOnField(t.field, sharedEngine(), {});
        EXPECT_EQ(m_record.fields().text(QString::fromLatin1(t.field)), value) << t.field;
    }
    const DefinitionStore store(*m_app);
    EXPECT_EQ(store.entries(kTaught).size(), 1 + qsizetype(std::size(taught)));
    EXPECT_EQ(m_app->ini.ReadIniFile("Vardelto", kReferenceSection, kTaught, {}), title);
    teaching.bbTanitClick(false);

    // The next page: someone else's card of the same kind.
    m_record.EkraniBosalt();
    const PageReading reading = pass().readImage(next.image, OcrOptions{true});
    EXPECT_EQ(reading.KimlikAdi, kTaught);
    for (const auto& t : taught) {
        EXPECT_EQ(m_record.fields().text(QString::fromLatin1(t.field)), recordValue(next, t.field))
            << t.field;
    }
    // A field nobody taught stays empty: the identity card's own reader did not run.
    EXPECT_TRUE(m_record.fields().text(u"EDIT_SERINO").isEmpty());
}
