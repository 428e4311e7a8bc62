// Passports and zone cards read end to end (page image → engine → zone lines → decision →
// reader): per kind and page condition, the time per page and the share of record fields that
// equal what a perfect reading of the page's zone gives.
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
#include <vector>

using namespace vardelto;
using namespace vardelto::bench;
using namespace vardelto::testkit;

namespace {

struct Condition {
    const char* name;
    int dpi;
    docgen::Degradation degradation;
};

const Condition kConditions[] = {
    {"clean", 300, {}},
    {"JPEG 35", 300, {35}},
    {"noisy+blurred+skewed", 300, {0, 14, 1.0, 2.0, 0}},
    {"upside down", 300, {0, 0, 0, 0, 180}},
    {"100 dpi", 100, {}},
};

} // namespace

int main(int argc, char** argv) {
    restartWithOneOcrThread(argv);
    ensureRuntimeDirectory();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int pages = argc > 1 ? std::max(1, atoi(argv[1])) : 3;

    QTemporaryDir folder;
    NonInteractiveDialogs dialogs;
    NullStatusSink status;
    AppContext context(DataFolder(folder.path()), dialogs, status);
    DataModuleCreate(context, nullptr);
    ShownRecord record;
    ReadingPipeline pipeline(context, record, PipelineParts{nullptr, nullptr, &sharedEngine()});
    RecognitionPass& pass = pipeline.pass();

    std::printf("%-16s %-22s %6s %12s %10s\n", "kind", "condition", "pages", "ms/page", "fields");
    int allFields = 0, allRight = 0;
    for (const QString& kind : docgen::zoneKindNames()) {
        for (const Condition& condition : kConditions) {
            std::vector<double> times;
            int fields = 0, right = 0;
            for (int p = 0; p < pages; ++p) {
                const auto page =
                    generatedPage(kind, 700 + p, condition.dpi, condition.degradation);
                const ZoneRecord expected =
                    expectedZoneRecord(page).value_or(truthZoneRecord(page));
                context.settings.dpi = condition.dpi;
                record.showSide(RecordSide::Front);
                QElapsedTimer timer;
                timer.start();
                const ZoneRecord read = readZoneRecord(pass, page);
                times.push_back(timer.nsecsElapsed() / 1e6);
                fields += zoneRecordKeys().size();
                right += zoneRecordKeys().size() - differingKeys(expected, read).size();
            }
            allFields += fields;
            allRight += right;
            std::printf("%-16s %-22s %6d %12.0f %9.1f%%\n", qPrintable(kind), condition.name, pages,
                        spreadOf(times).median, 100.0 * right / fields);
        }
    }
    std::printf("\nAll pages: %.2f%% of %d fields right\n", 100.0 * allRight / allFields,
                allFields);
    return 0;
}
