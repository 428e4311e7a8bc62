// Reading time and accuracy per generated document kind: every kind read through the whole
// pass (OCR, decision, reader, clean-ups), clean and as a JPEG of quality 35, against the record
// its ground truth gives. Prints figures; nothing passes or fails. --short: one clean page of a
// passport and one of an identity card front.
#include "OffscreenBench.h"
#include "app/DataModuleCreate.h"
#include "app/ReadingPipeline.h"
#include "core/AppContext.h"
#include "core/ProcessSetup.h"
#include "recognition/RecognitionPass.h"
#include "recognition/ScreenSettings.h"
#include "testkit/GeneratedPages.h"
#include "testkit/PageRecords.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonObject>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <span>
#include <vector>

using namespace vardelto;
using namespace vardelto::bench;
using namespace vardelto::testkit;

namespace {

// The name labels the printed row. The degradation is handed to the page generator, and an empty
// one leaves its members at their defaults.
struct Condition {
    const char* name;
    docgen::Degradation degradation;
};

// The clean entry must stay first, because a short run takes just the first element of this array.
const Condition kConditions[] = {
    {"clean", {}},
    {"JPEG 35", {35}},
};

// The sums behind one printed row, started from zero for each pair of kind and condition. The page
// counts are divided by pages, the field count by fields.
struct Tally {
    std::vector<double> milliseconds;
    int pages = 0;
    int kindsRight = 0;
    int fields = 0;
    int fieldsRight = 0;
    int pagesAllRight = 0;
    int sexRight = 0; // identity card fronts whose sex read is the holder's
};

} // namespace

int main(int argc, char** argv) {
    const bench::OffscreenBench start(argc, argv);
    const bool shortRun = start.shortRun();
    // reading_bench [holders] [-v] [kind]: -v prints every misread field; a kind (or part of
    // its name) limits the run to the kinds it names.
    const int seeds = shortRun ? 1 : argc > 1 ? std::max(1, atoi(argv[1])) : 6;
    // Arguments go by position: -v counts only in second place and the kind only in third, so
    // limiting the kind without the misreads needs some other word second.
    const bool verbose = argc > 2 && QByteArray(argv[2]) == "-v";
    const QString only = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();

    // Declared before the context that works in it, so the folder is removed only after the
    // context is destroyed.
    QTemporaryDir folder;
    NonInteractiveDialogs dialogs;
    NullStatusSink status;
    AppContext app(DataFolder(folder.path()), dialogs, status);
    DataModuleCreate(app, nullptr);
    ShownRecord record;
    ReadingPipeline pipeline(app, record, PipelineParts{nullptr, nullptr, &sharedEngine(), true});
    RecognitionPass& pass = pipeline.pass();

    std::printf("%d holders per kind and condition, 300 dpi\n\n", seeds);
    std::printf("%-28s %-8s %9s %7s %9s %9s %s\n", "kind", "pages", "ms/page", "kind %", "fields %",
                "pages ok", "sex read = holder's");
    for (const QString& kind : docgen::kindNames()) {
        // Without a kind argument the text is empty, and every string contains the empty string,
        // so no kind is skipped.
        if (!kind.contains(only))
            continue;
        // This comes on top of the name filter: a short run with a kind argument reads only the
        // kinds that pass both.
        if (shortRun && kind != docgen::kindNames().first() &&
            !kind.contains(QStringLiteral("Ön Yüz")))
            continue;
        for (const Condition& condition :
             std::span(kConditions).first(shortRun ? 1 : std::size(kConditions))) {
            Tally tally;
            for (int s = 0; s < seeds; ++s) {
                // The seed depends on the holder number alone, so each condition reads the same
                // seeds: six holders give 700 to 705 for clean and for JPEG 35.
                const auto page = generatedPage(kind, 700 + quint32(s), 300, condition.degradation);
                const PageRecord expected = expectedPageRecord(page);
                QElapsedTimer timer;
                // Started after the page and its expected record are made, and read before the
                // comparison, so the time covers readPageRecord alone.
                timer.start();
                const PageRecord read = readPageRecord(pass, page, expected);
                tally.milliseconds.push_back(timer.nsecsElapsed() / 1e6);
                const QStringList differing = differingFields(expected, read);
                const int wrong = int(differing.size());
                // The number printed is the page's seed, with which the same page can be generated
                // again.
                if (verbose && wrong > 0) {
                    std::printf("  %s %s %d: %s\n", kind.toUtf8().constData(), condition.name,
                                700 + s, differing.join("; ").toUtf8().constData());
                }
                ++tally.pages;
                tally.kindsRight += read.value("KimlikAdi") == expected.value("KimlikAdi");
                tally.fields += int(expected.size());
                // A page with 20 expected fields and 2 differing ones adds 20 to the total and 18
                // to the right ones.
                tally.fieldsRight += int(expected.size()) - wrong;
                tally.pagesAllRight += wrong == 0;
                const QString holder =
                    page.truth.value("person").toObject().value("sex").toString();
                // Counted for every kind, but printed further down for the fronts alone.
                tally.sexRight += read.value("EDIT_PASS_CINSIYET") == holder;
            }
            const bool front = kind.contains(QStringLiteral("Ön Yüz"));
            // The 100.0 keeps the division out of whole numbers: 5 right of 6 gives 83%, where 5 /
            // 6 in integers would be 0. The padding of %-28s counts bytes, so a Turkish letter of
            // two UTF-8 bytes narrows the column by one.
            std::printf("%-28s %-8s %9.0f %6.0f%% %8.1f%% %5d/%-3d %s\n",
                        (kind + " " + condition.name).toUtf8().constData(),
                        QString::number(tally.pages).toUtf8().constData(),
                        spreadOf(tally.milliseconds).median, 100.0 * tally.kindsRight / tally.pages,
                        100.0 * tally.fieldsRight / tally.fields, tally.pagesAllRight, tally.pages,
                        front ? QStringLiteral("%1/%2")
                                    .arg(tally.sexRight)
                                    .arg(tally.pages)
                                    .toUtf8()
                                    .constData()
                              : "");
        }
    }
    return 0;
}
