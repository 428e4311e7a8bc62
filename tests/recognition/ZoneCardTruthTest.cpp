// Every built-in zone kind read from the zone the generator drew, as a flawless engine gives
// it, through the whole pass, against the record the generator makes from its own holder: a
// field position of a kind's definition that misses the zone shows here.
#include "app/DataModuleCreate.h"
#include "app/ReadingPipeline.h"
#include "core/AppContext.h"
#include "recognition/RecognitionPass.h"
#include "support/FakeOcrEngine.h"
#include "support/QtPrinters.h"
#include "support/RecordingDialogs.h"
#include "testkit/ZoneRecords.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

using namespace vardelto;
using namespace vardelto::testkit;

namespace {

// Each zone line as one engine word, one under another.
OcrPage perfectReading(const QStringList& lines) {
    OcrBlock block;
    int top = 900;
    for (const QString& line : lines) {
        OcrWord word{line, {}};
        for (int i = 0; i < line.size(); ++i)
            word.chars.append(OcrCharBox{60 + 24 * i, top, 80 + 24 * i, top + 30, true});
        block.paragraphs.append(OcrParagraph{{word}});
        top += 45;
    }
    OcrPage page;
    page.blocks = {block};
    page.plainText = lines.join(QLatin1Char('\n'));
    return page;
}

// Sample holders, and holders whose names fill or overflow the zones' name fields.
QList<docgen::Person> holders() {
    QList<docgen::Person> people;
    for (quint32 seed = 1; seed <= 24; ++seed)
        people << docgen::samplePerson(seed);
    const struct {
        const char16_t* surname;
        const char16_t* givenNames;
    } names[] = {
        {u"KARAMUSTAFAPAŞAOĞULLARI", u"AYŞE"},          // a surname of 23 letters
        {u"ÖZ", u"MEHMET ALİ"},                         // a short surname, two given names
        {u"DE BRUIJN", u"WILLEKE LISELOTTE MARIA"},     // a surname in two words
        {u"VAN DER BERGHE-SCHÖNFELDT", u"JEAN-PIERRE"}, // a surname too long for any zone
        {u"YILDIZ", u"ABDURRAHMAN KEMALETTİN SELAHATTİN"},
    };
    quint32 seed = 900;
    for (const auto& name : names) {
        docgen::Person person = docgen::samplePerson(seed++);
        person.surname = QString::fromUtf16(name.surname);
        person.givenNames = QString::fromUtf16(name.givenNames);
        people << person;
    }
    // Born on either side of the year the two-digit zone year turns over.
    docgen::Person young = docgen::samplePerson(seed++);
    young.birthDate = QDate(2020, 12, 31);
    people << young;
    young.birthDate = QDate(2021, 1, 1);
    people << young;
    return people;
}

class ZoneCardTruth : public ::testing::TestWithParam<QString> {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_folder.isValid());
        m_app = std::make_unique<AppContext>(DataFolder(m_folder.path()), m_dialogs, m_status);
        DataModuleCreate(*m_app, nullptr); // seeds the built-in kinds as a first start does
        m_pipeline = std::make_unique<ReadingPipeline>(*m_app, m_record,
                                                       PipelineParts{nullptr, nullptr, &m_engine});
    }

    ZoneRecord readTrueZone(const docgen::GeneratedDocument& page) {
        m_engine.page = perfectReading(page.mrzLines);
        m_record.EkraniBosalt();
        m_record.showSide(RecordSide::Front);
        return readZoneRecord(m_pipeline->pass(), page);
    }

    QTemporaryDir m_folder;
    RecordingDialogs m_dialogs;
    NullStatusSink m_status;
    std::unique_ptr<AppContext> m_app;
    ShownRecord m_record;
    fake::FakeOcrEngine m_engine;
    std::unique_ptr<ReadingPipeline> m_pipeline;
};

} // namespace

TEST_P(ZoneCardTruth, EveryFieldIsReadWhereTheZoneHoldsIt) {
    const QString kind = GetParam();
    int pages = 0;
    for (const docgen::Person& holder : holders()) {
        docgen::DocumentSpec request;
        request.kindName = kind;
        request.dpi = 50; // the image is not read; only its zone and truth count
        request.person = holder;
        const docgen::GeneratedDocument page = docgen::generate(request);
        const ZoneRecord truth = truthZoneRecord(page);
        ASSERT_EQ(truth.value("KimlikAdi"), kind);
        ASSERT_FALSE(truth.value("EDIT_PASS_NO").isEmpty());
        const std::optional<ZoneRecord> expected = expectedZoneRecord(page);
        if (!expected)
            continue; // the card reader does not take it, by its own rule
        const QStringList wrong = differingKeys(*expected, readTrueZone(page));
        EXPECT_TRUE(wrong.isEmpty())
            << holder.surname.toStdString() << " / " << page.mrzLines.join(" / ").toStdString()
            << "\n  " << wrong.join("\n  ").toStdString();
        ++pages;
    }
    EXPECT_GE(pages, 24);
}

INSTANTIATE_TEST_SUITE_P(BuiltInKinds, ZoneCardTruth, ::testing::ValuesIn(docgen::zoneKindNames()),
                         [](const ::testing::TestParamInfo<QString>& info) {
                             return docgen::kindSlug(info.param).replace('-', '_').toStdString();
                         });
