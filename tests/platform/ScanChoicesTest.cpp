/*
 * Checks the decisions made before a scan, with plain data in place of a scanner: which resolution
 * to apply, which paper source and colour mode to select, and which device a stored name means.
 * Each test runs a table of cases through one or two functions. Where nothing suitable exists the
 * functions answer with an empty value, and the tables hold that as an empty string.
 */
#include "platform/ResolutionChoice.h"
#include "platform/ScanJob.h"
#include "platform/ScanSourceChoice.h"

#include <gtest/gtest.h>

namespace vardelto {
namespace {

const QString kFlatbed = QStringLiteral("Flatbed");
const QString kFeeder = QStringLiteral("Automatic Document Feeder");

TEST(ResolutionChoice, ListRangeAndNothingKnown) {
    const ResolutionSupport list{{75, 150, 300, 600}};
    // An empty list followed by lowest, highest and step describes a range; a filled list alone
    // describes single values.
    const ResolutionSupport range{{}, 50, 1200, 1};
    const ResolutionSupport steppedRange{{}, 50, 1200, 100}; // 50, 150, … 1150
    const ResolutionSupport nothing;
    const struct {
        int configured;
        const ResolutionSupport& support;
        int expected;
    } cases[] = {
        {300, list, 300},           // supported as it is
        {200, list, 300},           // the first value not below
        {1, list, 75},              //
        {1200, list, 600},          // beyond the list: the highest
        {0, list, 0},               // unset stays unset (the caller's default applies)
        {-5, list, -5},             //
        {300, range, 300},          //
        {20, range, 50},            // moved into the range
        {5000, range, 1200},        //
        {300, steppedRange, 350},   // up to the next step
        {150, steppedRange, 150},   //
        {1190, steppedRange, 1150}, // the highest step inside the range
        {1, steppedRange, 50},      //
        {300, nothing, 300},        // nothing known: as configured
    };
    // In the stepped range, 300 lies between 50 + 2 * 100 and 50 + 3 * 100 and moves up to 350.
    // For 1190 the next step up would be 1250, past the limit of 1200, so it falls back to 1150.
    for (const auto& c : cases) {
        EXPECT_EQ(chooseResolution(c.configured, c.support), c.expected)
            << "configured " << c.configured;
    }
}

// "Duplex" alone counts as a feeder too, although no word for a feeder is in it. An empty name is
// neither.
TEST(SourceChoice, DriverWordsForFeedersAndDuplex) {
    const struct {
        const char* source;
        bool feeder;
        bool duplex;
    } cases[] = {
        {"Flatbed", false, false},
        {"Automatic Document Feeder", true, false},
        {"ADF", true, false},
        {"ADF Front", true, false},
        {"ADF Duplex", true, true},
        {"Duplex", true, true},
        {"Transparency Adapter", false, false},
        {"", false, false},
    };
    for (const auto& c : cases) {
        const QString source = QString::fromUtf8(c.source);
        EXPECT_EQ(isFeederSource(source), c.feeder) << c.source;
        EXPECT_EQ(isDuplexSource(source), c.duplex) << c.source;
    }
}

// A duplex source wins wherever it stands in the list. Without one, a current source that is
// already a feeder stays, so "ADF Back" is not exchanged for the "ADF Front" listed before it.
// With no feeder at all, the current source remains.
TEST(SourceChoice, AllPagesPreferDuplexThenFeederThenTheCurrentSource) {
    const struct {
        QStringList sources;
        QString current;
        QString expected;
    } cases[] = {
        {{"ADF Front", "ADF Back", "ADF Duplex"}, "ADF Front", "ADF Duplex"},
        {{kFlatbed, "ADF", "ADF Duplex"}, kFlatbed, "ADF Duplex"},
        {{kFlatbed, kFeeder}, kFlatbed, kFeeder},
        {{kFlatbed, "ADF Front", "ADF Back"}, "ADF Back", "ADF Back"}, // the device's feeder side
        {{kFlatbed, "Transparency Adapter"}, kFlatbed, kFlatbed},
        {{}, QString(), QString()}, // one source, nothing to choose
    };
    for (const auto& c : cases) {
        ScannerOptions options;
        options.sources = c.sources;
        options.source = c.current;
        EXPECT_EQ(sourceForAllPages(options), c.expected) << c.sources.join(u',').toStdString();
    }
    // With feeders alone there is no glass to name, and the answer is empty until a flatbed joins
    // the list.
    ScannerOptions feederOnly;
    feederOnly.sources = {"ADF Front", "ADF Duplex"};
    EXPECT_TRUE(flatbedSource(feederOnly).isEmpty());
    feederOnly.sources.append(kFlatbed);
    EXPECT_EQ(flatbedSource(feederOnly), kFlatbed);
}

// Settings 0, 1 and 2 stand for line art, grey and colour, and each is found under the different
// words drivers use. A mode the device lacks gives an empty name, not the nearest mode: colour on
// a grey-only device selects nothing. The same goes for settings outside 0 to 2.
TEST(SourceChoice, ColourModesByTheDriversNames) {
    const QStringList sane{"Lineart", "Gray", "Color"};
    const QStringList other{"Black & White", "Grayscale", "24bit Color"};
    const QStringList greyOnly{"Gray"};
    const struct {
        int setting;
        const QStringList& modes;
        const char* expected;
    } cases[] = {
        {0, sane, "Lineart"},        {1, sane, "Gray"},       {2, sane, "Color"},
        {0, other, "Black & White"}, {1, other, "Grayscale"}, {2, other, "24bit Color"},
        {2, greyOnly, ""},           {-1, sane, ""},          {7, sane, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(deviceModeFor(scanColourModeOf(c.setting), c.modes),
                  QString::fromUtf8(c.expected))
            << "setting " << c.setting;
    }
}

// Two devices share vendor and model here, and the later one, "test:1", is found by that text.
// Only the driver name can tell them apart.
TEST(ScannerNames, TheLastDeviceOfTheNameByDriverNameOrVendorAndModel) {
    const QList<ScannerInfo> devices{
        {"test:0", "Noname", "frontend-tester", "virtual device"},
        {"test:1", "Noname", "frontend-tester", "virtual device"},
        {"fujitsu:fi-65F:1", "FUJITSU", "fi-65F", "card scanner"},
    };
    const struct {
        const char* name;
        const char* expected; // empty: none
    } cases[] = {
        {"test:0", "test:0"},
        {"Noname frontend-tester", "test:1"},
        {"FUJITSU fi-65F", "fujitsu:fi-65F:1"},
        {"fujitsu fi-65f", ""}, // names are compared exactly
        {"", ""},
    };
    for (const auto& c : cases) {
        const std::optional<ScannerInfo> found = findScanner(devices, QString::fromUtf8(c.name));
        // A null QString equals an empty one, so finding no device matches the empty expectation.
        EXPECT_EQ(found ? found->name : QString(), QString::fromUtf8(c.expected)) << c.name;
    }
}

} // namespace
} // namespace vardelto
