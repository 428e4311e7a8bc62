/*
 * Runs whole scan jobs against a fake scanner and checks both what they deliver and what they
 * asked of the device. A FakeScannerSetup describes the device, a ScanPlan says what is wanted,
 * and the fake writes the calls it receives to a log shared with the test. The order in that log
 * matters: source, colour mode and resolution come before the area, and "end" closes the batch.
 */
#include "platform/ScanJob.h"
#include "support/FakeScanner.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace vardelto {
namespace {

using testing::FakeScannerBackend;
using testing::FakeScannerLog;
using testing::FakeScannerSetup;
using testing::pageShade;

const QString kFlatbed = QStringLiteral("Flatbed");

// The shade of the block of a delivered page, which tells the page it was.
int shadeOf(const QImage& page) {
    // The point has to lie inside the block; the tests compare its brightness with pageShade for
    // the expected page number.
    return qGray(page.pixel(40, 35));
}

class ScanJobTest : public ::testing::Test {
protected:
    // Each scan gets a new backend but writes to the same m_log, so calls add up over several
    // scans. A test that needs the calls of one scan alone replaces the log first.
    ScanOutcome scan(const FakeScannerSetup& setup, ScanPlan plan) {
        FakeScannerBackend backend(setup, m_log);
        return runScan(backend, plan, {}, {});
    }
    // Sets no resolution and no colour mode; the tests below then see 300 dpi applied and no mode
    // call.
    ScanPlan plan(bool allPages = true) const {
        ScanPlan plan;
        plan.deviceName = QStringLiteral("fake:0");
        plan.allPages = allPages;
        return plan;
    }
    // The log without its entries for opening the device and for options: what remains is what the
    // job set, in order, and the end of the batch.
    QStringList settings() const {
        QStringList calls = m_log->all();
        calls.removeIf([](const QString& call) {
            return call.startsWith(u"open") || call.startsWith(u"option");
        });
        return calls;
    }

    std::shared_ptr<FakeScannerLog> m_log = std::make_shared<FakeScannerLog>();
};

// Two sheets give four pages, and the shades 0 to 3 in order show that each back follows its own
// front. The job has to switch to the duplex source by itself, as the fake starts on "ADF Front".
TEST_F(ScanJobTest, ADuplexSourceDeliversFrontAndBackOfEverySheet) {
    FakeScannerSetup duplex;
    duplex.sheets = 2;
    const ScanOutcome outcome = scan(duplex, plan());
    ASSERT_EQ(outcome.status, ScanStatus::Completed);
    EXPECT_EQ(outcome.source, u"ADF Duplex");
    ASSERT_EQ(outcome.pages.size(), 4);
    for (int page = 0; page < 4; ++page)
        EXPECT_EQ(shadeOf(outcome.pages[page]), pageShade(page)) << page;
    // Source, then resolution; no area for a feeder; the batch ended once.
    EXPECT_EQ(settings(), (QStringList{"source=ADF Duplex", "resolution=300", "end"}));
}

TEST_F(ScanJobTest, ASimplexFeederDeliversItsSheetsAndAFlatbedOnePage) {
    FakeScannerSetup simplex;
    simplex.sources = {"ADF Front", "ADF Back"};
    simplex.sheets = 3;
    ScanOutcome outcome = scan(simplex, plan());
    ASSERT_EQ(outcome.status, ScanStatus::Completed);
    EXPECT_EQ(outcome.source, u"ADF Front");
    EXPECT_EQ(outcome.pages.size(), 3);

    FakeScannerSetup flatbed;
    flatbed.sources = {kFlatbed};
    flatbed.source = kFlatbed;
    flatbed.maximumArea = QRectF(0, 0, 216, 297);
    // A new log, or settings() would still hold the calls of the feeder scan above.
    m_log = std::make_shared<FakeScannerLog>();
    outcome = scan(flatbed, plan());
    ASSERT_EQ(outcome.status, ScanStatus::Completed);
    // One page although the plan asks for all: a glass never runs empty, so the job itself has to
    // stop.
    EXPECT_EQ(outcome.pages.size(), 1);
    // The whole glass after the resolution.
    EXPECT_EQ(settings(), (QStringList{"resolution=300", "area=216x297", "end"}));
}

// Both halves use the same device without paper and differ only in its current source. Where the
// job switched from the glass to the feeder, it may go back; where the device already stood on the
// feeder, the scan fails with the reason that there is no document.
TEST_F(ScanJobTest, AnEmptyFeederChosenByUsFallsBackToTheGlass) {
    FakeScannerSetup combined;
    combined.sources = {kFlatbed, "Automatic Document Feeder"};
    combined.source = kFlatbed;
    combined.sheets = 0;
    const ScanOutcome outcome = scan(combined, plan());
    ASSERT_EQ(outcome.status, ScanStatus::Completed);
    EXPECT_EQ(outcome.source, kFlatbed);
    EXPECT_EQ(outcome.pages.size(), 1);

    // The device's own feeder, empty: nothing to fall back on by our choice.
    combined.source = QStringLiteral("Automatic Document Feeder");
    const ScanOutcome empty = scan(combined, plan());
    EXPECT_EQ(empty.status, ScanStatus::Failed);
    EXPECT_EQ(empty.reason, u"Tarayıcıda belge yok");
    EXPECT_TRUE(empty.pages.isEmpty());
}

// Five sheets are waiting and one is taken. No "source=" entry appears, as a single page uses
// whatever source the device has selected.
TEST_F(ScanJobTest, OnePageLeavesTheSourceAndSetsTheColourMode) {
    FakeScannerSetup setup;
    setup.sheets = 5;
    ScanPlan single = plan(false);
    single.colourMode = ScanColourMode::Gray;
    // Zero means unset, so resolutionWhenUnset supplies the 150 that is applied.
    single.resolution = 0;
    single.resolutionWhenUnset = 150;
    const ScanOutcome outcome = scan(setup, single);
    ASSERT_EQ(outcome.status, ScanStatus::Completed);
    EXPECT_EQ(outcome.source, u"ADF Front");
    EXPECT_EQ(outcome.pages.size(), 1);
    EXPECT_EQ(outcome.resolution, 150);
    EXPECT_EQ(settings(), (QStringList{"mode=Gray", "resolution=150", "end"}));
}

// The choice goes to the first listed value that is not below the wish: 100 becomes 150 and 250
// becomes 300, while 1200 is past the list and becomes 600. The outcome and the page itself must
// both carry the applied value.
TEST_F(ScanJobTest, TheResolutionIsChosenFromTheDeviceListAndReadBack) {
    FakeScannerSetup setup;
    const struct {
        int configured;
        int applied;
    } cases[] = {{300, 300}, {250, 300}, {1200, 600}, {0, 300}, {100, 150}};
    for (const auto& c : cases) {
        ScanPlan wanted = plan();
        wanted.resolution = c.configured;
        const ScanOutcome outcome = scan(setup, wanted);
        EXPECT_EQ(outcome.resolution, c.applied) << c.configured;
        ASSERT_FALSE(outcome.pages.isEmpty());
        EXPECT_EQ(qRound(outcome.pages[0].dotsPerMeterX() * 0.0254), c.applied);
    }
}

// Pages already read are thrown away, so a caller never takes half a batch for a whole one. The
// device still has to be told that the batch is over, which the last log entry shows.
TEST_F(ScanJobTest, AFailureOrCancelDeliversNothing) {
    const struct {
        PageStatus failure;
        ScanStatus expected;
    } cases[] = {{PageStatus::Failed, ScanStatus::Failed},
                 {PageStatus::Cancelled, ScanStatus::Cancelled}};
    for (const auto& c : cases) {
        FakeScannerSetup jam;
        jam.sheets = 4;
        // Pages count from 0, so 2 is the third.
        jam.failOnPage = 2; // after two good pages
        jam.failure = c.failure;
        // Renewed for each case, so that the last entry comes from this scan.
        m_log = std::make_shared<FakeScannerLog>();
        const ScanOutcome outcome = scan(jam, plan());
        EXPECT_EQ(outcome.status, c.expected);
        EXPECT_TRUE(outcome.pages.isEmpty());
        EXPECT_EQ(m_log->all().last(), u"end");
    }
}

// The three refusals are told apart because the user is told something different for each. An
// unknown name is handed back in the outcome, where a message can repeat it.
TEST_F(ScanJobTest, NoDeviceUnknownNameAndNoNameAskNoDevice) {
    FakeScannerSetup none;
    none.devices.clear();
    EXPECT_EQ(scan(none, plan()).status, ScanStatus::NoScanner);

    ScanPlan unknown = plan();
    unknown.deviceName = QStringLiteral("Canon LiDE 300");
    const ScanOutcome notInstalled = scan(FakeScannerSetup(), unknown);
    EXPECT_EQ(notInstalled.status, ScanStatus::NotInstalled);
    EXPECT_EQ(notInstalled.device, u"Canon LiDE 300");

    ScanPlan unnamed = plan();
    unnamed.deviceName.clear();
    EXPECT_EQ(scan(FakeScannerSetup(), unnamed).status, ScanStatus::NotChosen);
    // Covers all three scans above, which share one log. It stands before the busy device, the one
    // case here where a device is really asked to open.
    EXPECT_EQ(m_log->opened, 0);

    FakeScannerSetup busy;
    busy.opens = false;
    const ScanOutcome failed = scan(busy, plan());
    EXPECT_EQ(failed.status, ScanStatus::Failed);
    EXPECT_EQ(failed.reason, u"Tarayıcı meşgul");
}

// The name may be the driver's or vendor and model, as for a scan. Unlike a scan, the check has no
// separate answer for a name that is not installed: it counts as not responding.
TEST_F(ScanJobTest, TheCheckAsksTheNamedDevice) {
    FakeScannerSetup setup;
    const struct {
        bool responding;
        const char* name;
        ScannerCheckResult expected;
    } cases[] = {
        {true, "fake:0", ScannerCheckResult::Responding},
        {true, "Acme CardScan 2", ScannerCheckResult::Responding},
        {false, "fake:0", ScannerCheckResult::NotResponding},
        {true, "Canon LiDE 300", ScannerCheckResult::NotResponding},
        {true, "", ScannerCheckResult::NotChosen},
    };
    for (const auto& c : cases) {
        setup.responding = c.responding;
        // Built inside the loop, after the setup has been changed for the case.
        FakeScannerBackend backend(setup, m_log);
        EXPECT_EQ(checkScanner(backend, QString::fromUtf8(c.name)), c.expected) << c.name;
    }
    setup.devices.clear();
    FakeScannerBackend empty(setup, m_log);
    EXPECT_EQ(checkScanner(empty, QStringLiteral("fake:0")), ScannerCheckResult::NoScanner);
}

} // namespace
} // namespace vardelto
