// Generated passports and zone cards read end to end: image, engine, zone lines, decision and
// reader, against the record of the page's ground truth, which the generator makes from the
// holder (ZoneCardTruthTest reads the true zones without the engine).
#include "app/DataModuleCreate.h"
#include "app/ReadingPipeline.h"
#include "core/AppContext.h"
#include "recognition/RecognitionPass.h"
#include "support/QtPrinters.h"
#include "support/RecordingDialogs.h"
#include "testkit/GeneratedPages.h"
#include "testkit/ZoneRecords.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>

using namespace vardelto;
using namespace vardelto::testkit;

namespace {

struct Degraded {
    const char* name;
    int dpi;
    docgen::Degradation degradation;
};

const Degraded kClean{"clean", 300, {}};
const Degraded kJpeg{"jpeg35", 300, {35}};
const Degraded kHarder[] = {
    {"noisy+blurred", 300, {0, 14, 1.0, 0, 0}},
    {"skewed", 300, {0, 0, 0, 2.0, 0}},
    {"skewed back", 300, {0, 0, 0, -1.5, 0}},
    {"turned 90", 300, {0, 0, 0, 0, 90}},
    {"turned 180", 300, {0, 0, 0, 0, 180}},
    {"turned 270", 300, {0, 0, 0, 0, 270}},
    {"100 dpi", 100, {}},
};

class ZoneReading : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_folder.isValid());
        m_app = std::make_unique<AppContext>(DataFolder(m_folder.path()), m_dialogs, m_status);
        DataModuleCreate(*m_app, nullptr);
        m_pipeline = std::make_unique<ReadingPipeline>(
            *m_app, m_record, PipelineParts{nullptr, nullptr, &sharedEngine()});
    }

    // The fields that differ on one page, empty when all are right; nothing for a page the
    // card reader does not take by its own rules.
    std::optional<QStringList> misreadFields(const QString& kind, quint32 seed,
                                             const Degraded& how) {
        const auto page = generatedPage(kind, seed, how.dpi, how.degradation);
        const std::optional<ZoneRecord> expected = expectedZoneRecord(page);
        if (!expected)
            return std::nullopt;
        m_app->settings.dpi = how.dpi;
        m_record.showSide(RecordSide::Front);
        return differingKeys(*expected, readZoneRecord(m_pipeline->pass(), page));
    }

    QTemporaryDir m_folder;
    RecordingDialogs m_dialogs;
    NullStatusSink m_status;
    std::unique_ptr<AppContext> m_app;
    ShownRecord m_record;
    std::unique_ptr<ReadingPipeline> m_pipeline;
};

} // namespace

TEST_F(ZoneReading, CleanAndJpegPagesOfEveryKindReadWithoutAFault) {
    for (const QString& kind : docgen::zoneKindNames()) {
        for (const Degraded& how : {kClean, kJpeg}) {
            const std::optional<QStringList> wrong = misreadFields(kind, 41, how);
            ASSERT_TRUE(wrong) << kind.toStdString() << ": a page the card reader does not take";
            EXPECT_TRUE(wrong->isEmpty())
                << kind.toStdString() << " " << how.name << ": " << wrong->join("; ").toStdString();
        }
    }
}

TEST_F(ZoneReading, HarderPagesReadAtLeast97PercentOfFields) {
    int pages = 0;
    int fields = 0;
    int wrongFields = 0;
    QStringList faults;
    quint32 seed = 50;
    for (const QString& kind : docgen::zoneKindNames()) {
        for (const Degraded& how : kHarder) {
            const std::optional<QStringList> wrong = misreadFields(kind, ++seed, how);
            if (!wrong)
                continue; // a card whose names fill their fields: no "<<<", not read by rule
            ++pages;
            fields += zoneRecordKeys().size();
            wrongFields += wrong->size();
            if (!wrong->isEmpty())
                faults << QStringLiteral("%1 %2: %3").arg(kind, how.name, wrong->join("; "));
        }
    }
    EXPECT_GE(pages, 50); // of 56
    const double share = 1.0 - double(wrongFields) / fields;
    EXPECT_GE(share, 0.97) << faults.join("\n").toStdString();
    std::printf("harder pages: %d of %d fields right (%.1f%%)\n", fields - wrongFields, fields,
                100 * share);
}

// Pages lying at any angle, hand-held phone photos and zones a person drew over.
struct AskewOrMarked {
    const char* name;
    const char* kind;
    quint32 seed;
    docgen::Degradation degradation;
    int leastExact; // of the record's 12 names
};

void PrintTo(const AskewOrMarked& c, std::ostream* out) {
    *out << c.kind << ", " << c.name;
}

const AskewOrMarked kAskewOrMarked[] = {
    {"tilted 7°", "PASAPORT", 71, {.tiltDegrees = 7}, 12},
    {"tilted 18°", "PASAPORT", 72, {.tiltDegrees = 18}, 12},
    {"tilted 33°", "PASAPORT", 73, {.tiltDegrees = -33}, 12},
    {"turned 90° and tilted 12°", "PASAPORT", 74, {.rotationClockwise = 90, .tiltDegrees = 12}, 12},
    {"tilted 25°", "ALMAN KIMLIK2", 75, {.tiltDegrees = 25}, 12},
    {"pen ring round the zone", "PASAPORT", 76, {.zoneMarks = {.penRing = true}}, 12},
    {"pen line through the zone", "BELCIKA KIMLIK", 77, {.zoneMarks = {.penLine = true}}, 12},
    {"tinted zone", "PASAPORT", 78, {.zoneMarks = {.tint = true}}, 12},
    {"hand-held photo",
     "PASAPORT",
     79,
     {.jpegQuality = 85,
      .perspective = 0.03,
      .tiltDegrees = 4,
      .handHeld = {QSize(2160, 3840), true}},
     12},
    {"photo of a tinted zone",
     "HOLLANDA",
     80,
     {.jpegQuality = 80,
      .perspective = 0.04,
      .unevenLight = 0.3,
      .tiltDegrees = -3,
      .zoneMarks = {.tint = true},
      .handHeld = {QSize(2160, 3840), false}},
     12},
    // The ring crosses the name line's first and last characters, dark over the tint: the
    // letters under it match no glyph well, and the names holding them are marked.
    {"photo of a ringed and tinted zone",
     "HOLLANDA",
     961,
     {.jpegQuality = 80,
      .perspective = 0.04,
      .tiltDegrees = 3,
      .zoneMarks = {.penRing = true, .tint = true},
      .handHeld = {QSize(2160, 3840), false}},
     10},
};

class AskewOrMarkedZone : public ZoneReading,
                          public ::testing::WithParamInterface<AskewOrMarked> {};

// Every field of the zone read right, or left empty or marked faulty: never wrong unmarked.
TEST_P(AskewOrMarkedZone, ReadsRightOrMarksWhatItMisses) {
    const AskewOrMarked& c = GetParam();
    docgen::Degradation degradation = c.degradation;
    degradation.seed = c.seed; // the holder's seed draws the inks, the desk and the warp too
    const auto page = generatedPage(c.kind, c.seed, 300, degradation);
    const std::optional<ZoneRecord> expected = expectedZoneRecord(page);
    ASSERT_TRUE(expected) << "a card the reader does not take by its own rules";
    m_app->settings.dpi = 300;
    m_record.showSide(RecordSide::Front);
    const FieldTally tally = readAndTally(m_pipeline->pass(), page, *expected);
    EXPECT_EQ(tally.wrongUnmarked, 0) << tally.wrong.join("; ").toStdString();
    EXPECT_GE(tally.exact, c.leastExact)
        << tally.exact << " exact, " << tally.emptyOrMarked << " empty or marked";
}

INSTANTIATE_TEST_SUITE_P(Pages, AskewOrMarkedZone, ::testing::ValuesIn(kAskewOrMarked));

// A card whose printed check digits fail is read by its zone's own layout, the "P<" of "ESP<"
// notwithstanding, and the fields the failing checks cover are marked faulty.
TEST_F(ZoneReading, ACardPrintedWithWrongCheckDigitsReadsByItsLayoutWithThoseFieldsFaulty) {
    // The number's, the birth date's and the composite check digits fail.
    const QStringList printed = {"I<ESPAAA1000014<00000023T<<<<<", "7212018F1101236ESP<<<<<<<<<<<8",
                                 "ESPANOLA<<CARMEN<<<<<<<<<<<<<<"};
    m_app->settings.dpi = 300;
    m_record.showSide(RecordSide::Front);
    const PageReading reading = m_pipeline->pass().readImage(
        pageWithZone(QStringLiteral("HOLLANDA"), printed).image, OcrOptions{true});
    EXPECT_EQ(reading.KimlikAdi, "MRZ KIMLIK");
    const struct {
        const char* field;
        const char* text;
        bool faulty;
    } expected[] = {
        {"EDIT_SOYADI", "ESPANOLA", false},        {"EDIT_ADI", "CARMEN", false},
        {"EDIT_PASS_NO", "AAA100001", true},       {"EDIT_PASS_UYRUK", "ESP", false},
        {"EDIT_DOGUMTARIHI", "01.12.1972", true},  {"EDIT_PASS_CINSIYET", "F", false},
        {"EDIT_PASS_EXPIRE", "23.01.2011", false},
    };
    const FieldSet& fields = m_record.fields();
    for (const auto& e : expected) {
        const QString field = QString::fromLatin1(e.field);
        EXPECT_EQ(fields.text(field), QString::fromLatin1(e.text)) << e.field;
        EXPECT_EQ(fields.hasReadFault(field), e.faulty) << e.field;
    }
}
