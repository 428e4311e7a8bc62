// Passports and zone cards read end to end (page image → engine → zone lines → decision →
// reader): per kind and page condition, the time per page and the share of record fields that
// equal what a perfect reading of the page's zone gives. Both ways of drawing the zone are read:
// OCR-B at 10 characters to the inch on a plain band, and OCR-B at its natural advance with what
// real documents and phone photos add (patterns, uneven light, perspective). Arguments: pages
// per kind and condition (default 3); --verbose; --short: one passport page drawn each way.
#include "BenchFigures.h"
#include "app/DataModuleCreate.h"
#include "app/ReadingPipeline.h"
#include "core/AppContext.h"
#include "core/ProcessSetup.h"
#include "recognition/RecognitionPass.h"
#include "testkit/GeneratedPages.h"
#include "testkit/ZoneRecords.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <span>
#include <vector>

using namespace vardelto;
using namespace vardelto::bench;
using namespace vardelto::testkit;

namespace {

struct Condition {
    const char* name;
    int dpi;
    docgen::Degradation degradation;
    docgen::ZoneDrawing drawing = {};
};

const Condition kConditions[] = {
    {"clean", 300, {}},
    {"JPEG 35", 300, {35}},
    {"noisy+blurred+skewed", 300, {0, 14, 1.0, 2.0, 0}},
    {"upside down", 300, {0, 0, 0, 0, 180}},
    {"100 dpi", 100, {}},
};

constexpr docgen::ZoneDrawing kNatural{docgen::ZoneAdvance::Natural, false};
constexpr docgen::ZoneDrawing kNaturalOnPattern{docgen::ZoneAdvance::Natural, true};

// The second way; the warp and the light follow each page's seed, so every page gets its own.
const Condition kNaturalConditions[] = {
    {"natural advance", 300, {}, kNatural},
    {"natural+pattern", 300, {}, kNaturalOnPattern},
    {"natural+uneven light", 300, {.unevenLight = 0.35}, kNatural},
    {"natural+pattern+light", 300, {.unevenLight = 0.35}, kNaturalOnPattern},
    {"natural+perspective", 300, {.perspective = 0.04}, kNatural},
    {"natural, 150 dpi", 150, {}, kNatural},
    {"natural, phone photo",
     300,
     {.jpegQuality = 60,
      .noiseSigma = 6,
      .blurRadius = 0.8,
      .skewDegrees = 1.0,
      .perspective = 0.03,
      .unevenLight = 0.3},
     kNaturalOnPattern},
};

struct Tally {
    int fields = 0;
    int right = 0;
    int wrongUnmarked = 0; // wrong and not marked faulty, which must never be
    double share() const { return fields > 0 ? 100.0 * right / fields : 0; }
    void add(const Tally& other) {
        fields += other.fields;
        right += other.right;
        wrongUnmarked += other.wrongUnmarked;
    }
};

} // namespace

int main(int argc, char** argv) {
    restartWithOneOcrThread(argv);
    const bool shortRun = takeShortFlag(argc, argv);
    ensureRuntimeDirectory();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    int pages = 3;
    bool verbose = false; // --verbose: every field read wrong, page by page
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--verbose") == 0)
            verbose = true;
        else
            pages = std::max(1, std::atoi(argv[i]));
    }
    if (shortRun)
        pages = 1;
    // The short run: the first kind, the first condition of each way of drawing the zone.
    const QStringList kinds = shortRun ? docgen::zoneKindNames().first(1) : docgen::zoneKindNames();
    const auto pitchConditions =
        std::span(kConditions).first(shortRun ? 1 : std::size(kConditions));
    const auto naturalConditions =
        std::span(kNaturalConditions).first(shortRun ? 1 : std::size(kNaturalConditions));

    QTemporaryDir folder;
    NonInteractiveDialogs dialogs;
    NullStatusSink status;
    AppContext context(DataFolder(folder.path()), dialogs, status);
    DataModuleCreate(context, nullptr);
    ShownRecord record;
    ReadingPipeline pipeline(context, record, PipelineParts{nullptr, nullptr, &sharedEngine()});
    RecognitionPass& pass = pipeline.pass();

    // Reads every page of one condition and prints its row.
    const auto run = [&](const QString& kind, const Condition& condition, bool seedPerPage) {
        std::vector<double> times;
        Tally tally;
        for (int p = 0; p < pages; ++p) {
            docgen::Degradation degradation = condition.degradation;
            if (seedPerPage)
                degradation.seed = 700 + p;
            const auto page =
                generatedPage(kind, 700 + p, condition.dpi, degradation, condition.drawing);
            const ZoneRecord expected = expectedZoneRecord(page).value_or(truthZoneRecord(page));
            context.settings.dpi = condition.dpi;
            record.showSide(RecordSide::Front);
            QElapsedTimer timer;
            timer.start();
            const FieldTally read = readAndTally(pass, page, expected);
            times.push_back(timer.nsecsElapsed() / 1e6);
            tally.fields += read.fields();
            tally.right += read.exact;
            tally.wrongUnmarked += read.wrongUnmarked;
            if (verbose && read.exact < read.fields())
                std::printf("  %s, %s, page %d: %d empty or marked; wrong and unmarked: %s\n",
                            qPrintable(kind), condition.name, 700 + p, read.emptyOrMarked,
                            qPrintable(read.wrong.join(QLatin1StringView("; "))));
        }
        std::printf("%-16s %-22s %6d %12.0f %9.1f%%\n", qPrintable(kind), condition.name, pages,
                    spreadOf(times).median, tally.share());
        return tally;
    };

    std::printf("%-16s %-22s %6s %12s %10s\n", "kind", "condition", "pages", "ms/page", "fields");
    Tally all, allNatural;
    std::vector<std::pair<Tally, Tally>> byKind;
    for (const QString& kind : kinds) {
        Tally pitch, natural;
        for (const Condition& condition : pitchConditions)
            pitch.add(run(kind, condition, false));
        for (const Condition& condition : naturalConditions)
            natural.add(run(kind, condition, true));
        all.add(pitch);
        allNatural.add(natural);
        byKind.emplace_back(pitch, natural);
    }
    std::printf("\nAll pages: %.2f%% of %d fields right\n", all.share(), all.fields);
    std::printf("Natural advance pages: %.2f%% of %d fields right\n", allNatural.share(),
                allNatural.fields);
    std::printf("Wrong and not marked faulty: %d\n", all.wrongUnmarked + allNatural.wrongUnmarked);

    std::printf("\n%-16s %14s %14s\n", "fields by kind", "10 per inch", "natural");
    for (qsizetype i = 0; i < kinds.size(); ++i)
        std::printf("%-16s %13.1f%% %13.1f%%\n", qPrintable(kinds[i]), byKind[i].first.share(),
                    byKind[i].second.share());
    return 0;
}
