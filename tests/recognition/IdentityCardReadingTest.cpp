// Generated Turkish identity cards and driving licences read end to end through the real engine:
// image, words, decision, reader, clean-ups, against the record the ground truth gives.
#include "app/ReadingPipeline.h"
#include "recognition/RecognitionPass.h"
#include "support/LoadedApp.h"
#include "support/QtPrinters.h"
#include "testkit/GeneratedPages.h"
#include "testkit/PageRecords.h"

#include <QJsonObject>
#include <gtest/gtest.h>

using namespace vardelto;
using namespace vardelto::testkit;

namespace {

const docgen::Degradation kClean{};
// The 35 is given by position and lands in the first member, the jpegQuality that the driving
// licence test reads for its trace.
const docgen::Degradation kJpeg35{35};
const quint32 kHolders[] = {1, 2, 3};

class IdentityCardReading : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed assertion leaves SetUp before the app is dereferenced, and googletest then
        // skips the test body.
        ASSERT_TRUE(m_app.valid());
        m_pipeline = std::make_unique<ReadingPipeline>(
            *m_app, m_record, PipelineParts{nullptr, nullptr, &sharedEngine(), true});
    }

    // Sums over all holders of one readAll call. Wrong fields and wrong kinds are counted apart,
    // as kindsWrong counts pages; faults holds one line for each holder with differing fields.
    struct Tally {
        int fields = 0;
        int wrong = 0;
        int kindsWrong = 0;
        QStringList faults;
        // With 2 wrong of 40 fields the share is 0.95. Without fields it is 0, which avoids the
        // division and fails the tests that ask for 0.9.
        double share() const { return fields ? 1.0 - double(wrong) / fields : 0; }
    };

    // Every holder's page of the kind read under one condition.
    Tally readAll(const QString& kind, const docgen::Degradation& how) {
        Tally tally;
        for (quint32 holder : kHolders) {
            const auto page = generatedPage(kind, holder, 300, how);
            const PageRecord expected = expectedPageRecord(page);
            const PageRecord read = readPageRecord(m_pipeline->pass(), page, expected);
            const QStringList wrong = differingFields(expected, read);
            tally.fields += int(expected.size());
            tally.wrong += int(wrong.size());
            // The comparison adds 1 for each page taken for another kind.
            tally.kindsWrong += read.value("KimlikAdi") != kind;
            if (!wrong.isEmpty())
                tally.faults << QString("%1: %2").arg(holder).arg(wrong.join("; "));
        }
        return tally;
    }

    // The pipeline works on the app and the record, so it is declared after them and destroyed
    // before them.
    LoadedApp m_app;
    ShownRecord m_record;
    std::unique_ptr<ReadingPipeline> m_pipeline;
};

// The parameter is the kind's name in UTF-8; the tests must convert it as such, or its Turkish
// letters would not match.
class IdentityCardSides : public IdentityCardReading,
                          public ::testing::WithParamInterface<const char*> {};

} // namespace

TEST_P(IdentityCardSides, EveryFieldIsExactOnCleanCards) {
    const Tally tally = readAll(QString::fromUtf8(GetParam()), kClean);
    EXPECT_EQ(tally.wrong, 0) << tally.faults.join("\n").toStdString();
}

// The share is taken over the three holders together, so a weaker page can be made up for by the
// others, but no page may be taken for another kind.
TEST_P(IdentityCardSides, NineInTenFieldsAreExactOnJpeg35) {
    const Tally tally = readAll(QString::fromUtf8(GetParam()), kJpeg35);
    EXPECT_EQ(tally.kindsWrong, 0);
    EXPECT_GE(tally.share(), 0.9) << tally.faults.join("\n").toStdString();
}

// Each name serves twice: the generator draws the card by it, and readAll compares the KimlikAdi
// that was read with it.
INSTANTIATE_TEST_SUITE_P(Generated, IdentityCardSides,
                         ::testing::Values("TC Nüfus Cüzdanı-Ön Yüz", "TC Nüfus Cüzdanı-Arka Yüz"));

TEST_F(IdentityCardReading, DrivingLicencesAreRecognisedByTheirReferenceAndReadByRegion) {
    for (const char* kind : {"Ehliyet", "ehliyet Arka"}) {
        for (const docgen::Degradation& how : {kClean, kJpeg35}) {
            // Four combinations run through the same checks, so the trace tells which one failed.
            SCOPED_TRACE(std::string(kind) + (how.jpegQuality ? " JPEG 35" : " clean"));
            const Tally tally = readAll(QString::fromUtf8(kind), how);
            EXPECT_EQ(tally.kindsWrong, 0);
            EXPECT_GE(tally.share(), 0.9) << tally.faults.join("\n").toStdString();
        }
    }
}

TEST_F(IdentityCardReading, FrontAndBackOfOneCardMakeOneRecord) {
    // Both sides are generated with the same number, 4, to belong to one card.
    const auto front = generatedPage("TC Nüfus Cüzdanı-Ön Yüz", 4);
    const auto back = generatedPage("TC Nüfus Cüzdanı-Arka Yüz", 4);
    // The record is emptied once, before the front and not between the sides, since the back has
    // to add to what the front left.
    m_record.EkraniBosalt();
    const PageReading first = m_pipeline->pass().readImage(front.image, OcrOptions{true});
    const PageReading second = m_pipeline->pass().readImage(back.image, OcrOptions{true});
    EXPECT_GT(first.score, m_app->settings.MinScore);
    EXPECT_GT(second.score, m_app->settings.MinScore);
    const QJsonObject frontRecord = front.truth.value("record").toObject();
    const QJsonObject backRecord = back.truth.value("record").toObject();
    const FieldSet& fields = m_record.fields();
    EXPECT_EQ(fields.text(u"EDIT_TCNO"), frontRecord.value("EDIT_TCNO").toString());
    EXPECT_EQ(fields.text(u"EDIT_SOYADI"), frontRecord.value("EDIT_SOYADI").toString());
    EXPECT_EQ(fields.text(u"EDIT_NKO_IL"), backRecord.value("EDIT_NKO_IL").toString());
    EXPECT_EQ(m_record.activeSide(), RecordSide::Back);
    // Both pictures must be there at the end: reading the back may not push out the front's
    // picture.
    EXPECT_FALSE(m_record.IMAGE_ON().isNull());
    EXPECT_FALSE(m_record.IMAGE_ARKA().isNull());
}
