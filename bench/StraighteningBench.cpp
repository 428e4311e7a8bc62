// Pages lying at any angle, hand-held phone photos and zones marked over, read end to end (page
// image → engine, which straightens the page → zone → decision → reader): per condition, the
// zone record's fields read exactly, left empty or marked faulty, and wrong without a mark, and
// the time per page. Then what finding a page's angle and outline costs on an upright 300-dpi
// scan, beside the whole reading of it. Arguments: pages per kind and condition (default 2);
// --verbose: every wrong field; --condition TEXT: only the conditions whose name holds it;
// --short: one passport page per condition, one timing run.
#include "OffscreenBench.h"
#include "app/DataModuleCreate.h"
#include "app/ReadingPipeline.h"
#include "core/AppContext.h"
#include "core/ProcessSetup.h"
#include "ocr/DocumentOutline.h"
#include "ocr/LeptonicaPix.h"
#include "ocr/PageGeometry.h"
#include "ocr/PageStraightening.h"
#include "recognition/RecognitionPass.h"
#include "testkit/GeneratedPages.h"
#include "testkit/ZoneRecords.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace vardelto;
using namespace vardelto::bench;
using namespace vardelto::testkit;

namespace {

struct Condition {
    const char* name;
    docgen::Degradation degradation;
};

const QSize kPhone(2160, 3840);

const Condition kConditions[] = {
    {"upright (baseline)", {}},
    {"tilted 7 deg", {.tiltDegrees = 7}},
    {"tilted 18 deg", {.tiltDegrees = 18}},
    {"tilted -33 deg", {.tiltDegrees = -33}},
    {"turned 90 + 12 deg", {.rotationClockwise = 90, .tiltDegrees = 12}},
    {"tilted 140 deg", {.tiltDegrees = 140}},
    {"pen ring", {.zoneMarks = {.penRing = true}}},
    {"pen line", {.zoneMarks = {.penLine = true}}},
    {"tinted zone", {.zoneMarks = {.tint = true}}},
    {"hand-held photo",
     {.jpegQuality = 85, .perspective = 0.03, .tiltDegrees = 4, .handHeld = {kPhone, true}}},
    {"photo, stronger warp",
     {.jpegQuality = 80,
      .perspective = 0.06,
      .unevenLight = 0.3,
      .tiltDegrees = -8,
      .handHeld = {kPhone, true}}},
    {"photo, ring and tint",
     {.jpegQuality = 80,
      .perspective = 0.04,
      .tiltDegrees = 3,
      .zoneMarks = {.penRing = true, .tint = true},
      .handHeld = {kPhone, false}}},
};

// An A4 flatbed scan at 300 dpi with the page lying straight in its corner, as most pages come.
QImage onA4Glass(const QImage& page) {
    QImage glass(2480, 3508, QImage::Format_RGB888);
    glass.fill(Qt::white);
    QPainter painter(&glass);
    painter.drawImage(120, 120, page);
    return glass;
}

struct Cost {
    double grey = 0, geometry = 0, angle = 0, outline = 0, choice = 0, reading = 0;
};

// The parts of finding how a page lies, each the median of `runs` calls, and the whole reading.
Cost costOf(const QImage& page, RecognitionPass& pass, int runs) {
    Cost cost;
    cost.grey = medianMs(runs, [&] { greyPixFromImage(page); });
    const PixPtr grey = greyPixFromImage(page);
    cost.geometry = medianMs(runs, [&] { measurePageGeometry(grey.get()); });
    const PageGeometry geometry = measurePageGeometry(grey.get());
    cost.angle = medianMs(runs, [&] { measureTextAngle(geometry.glyphs); });
    cost.outline = medianMs(runs, [&] { findDocumentOutline(grey.get()); });
    cost.choice = medianMs(runs, [&] { chooseStraightening(grey.get(), geometry); });
    cost.reading = medianMs(runs, [&] { pass.readImage(page, OcrOptions{true}); });
    return cost;
}

// "--condition TEXT": only the conditions whose name holds TEXT; taken out of the arguments.
const char* takeConditionFilter(int& argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--condition") != 0)
            continue;
        const char* text = argv[i + 1];
        for (int j = i; j + 2 <= argc; ++j)
            argv[j] = argv[j + 2];
        argc -= 2;
        return text;
    }
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    const bench::OffscreenBench start(argc, argv);
    const bool shortRun = start.shortRun();
    const char* only = takeConditionFilter(argc, argv);
    const auto [pages, verbose] = bench::pageArguments(argc, argv, 2, shortRun);
    const QStringList kinds = shortRun ? QStringList{"PASAPORT"}
                                       : QStringList{"PASAPORT", "ALMAN KIMLIK2", "FRANSIZ KIMLIK",
                                                     "HOLLANDA", "BELCIKA KIMLIK"};

    QTemporaryDir folder;
    NonInteractiveDialogs dialogs;
    NullStatusSink status;
    AppContext context(DataFolder(folder.path()), dialogs, status);
    DataModuleCreate(context, nullptr);
    context.settings.dpi = 300;
    ShownRecord record;
    ReadingPipeline pipeline(context, record, PipelineParts{nullptr, nullptr, &sharedEngine()});
    RecognitionPass& pass = pipeline.pass();
    // Nobody to ask for the kind of a page no reader took.
    DecisionOptions decision = pass.decisionOptions();
    decision.OtomatikTaniFormu = false;
    pass.setDecisionOptions(decision);

    std::printf("%-22s %6s %7s %7s %14s %14s %9s\n", "condition", "pages", "fields", "exact",
                "empty/marked", "wrong+unmarked", "ms/page");
    FieldTally all;
    for (const Condition& condition : kConditions) {
        if (only && !std::strstr(condition.name, only))
            continue;
        FieldTally tally;
        std::vector<double> times;
        int read = 0;
        for (qsizetype k = 0; k < kinds.size(); ++k) {
            const QString& kind = kinds[k];
            for (int p = 0; p < pages; ++p) {
                const quint32 seed = 900 + 20 * quint32(k) + quint32(p);
                docgen::Degradation degradation = condition.degradation;
                degradation.seed = seed;
                const auto page = generatedPage(kind, seed, 300, degradation);
                const std::optional<ZoneRecord> expected = expectedZoneRecord(page);
                if (!expected)
                    continue; // a card whose names fill their fields: not read by rule
                ++read;
                record.showSide(RecordSide::Front);
                QElapsedTimer timer;
                timer.start();
                const FieldTally one = readAndTally(pass, page, *expected);
                times.push_back(millisecondsSince(timer));
                tally.add(one);
                if (verbose && !one.wrong.isEmpty())
                    std::printf("  %s, %s, seed %u: %s\n", qPrintable(kind), condition.name, seed,
                                qPrintable(one.wrong.join(QLatin1StringView("; "))));
            }
        }
        all.add(tally);
        std::printf("%-22s %6d %7d %7d %14d %14d %9.0f\n", condition.name, read, tally.fields(),
                    tally.exact, tally.emptyOrMarked, tally.wrongUnmarked, spreadOf(times).median);
    }
    std::printf("\nall: %d fields, %d exact (%.1f%%), %d empty or marked, %d wrong and unmarked\n",
                all.fields(), all.exact, all.fields() ? 100.0 * all.exact / all.fields() : 0.0,
                all.emptyOrMarked, all.wrongUnmarked);

    // The cost of looking for an angle and an outline where there is none to find.
    const int runs = shortRun ? 1 : 5;
    const QImage passport = generatedPage("PASAPORT", 950, 300).image;
    const QImage card = generatedPage("TC Nüfus Cüzdanı-Ön Yüz", 951, 300).image;
    std::printf("\nupright 300-dpi pages, ms, median of %d runs\n%-22s %9s %6s %9s %6s %8s %7s "
                "%6s %8s %7s\n",
                runs, "page", "size", "grey", "geometry", "angle", "outline", "choice", "added",
                "reading", "share");
    const struct {
        const char* name;
        QImage page;
    } upright[] = {
        {"passport page", passport},
        {"identity card front", card},
        {"passport on A4 glass", onA4Glass(passport)},
    };
    for (const auto& u : upright) {
        const Cost c = costOf(u.page, pass, runs);
        const double added = c.angle + c.choice;
        std::printf("%-22s %4dx%-4d %6.1f %9.1f %6.1f %8.1f %7.1f %6.1f %8.0f %6.1f%%\n", u.name,
                    u.page.width(), u.page.height(), c.grey, c.geometry, c.angle, c.outline,
                    c.choice, added, c.reading, 100 * added / c.reading);
    }
    std::printf("(geometry: the ink measure the reading always made, now with the angle; choice: "
                "the outline search and the checks of what it found; added: angle + choice)\n");
    return 0;
}
