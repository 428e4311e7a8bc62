// One full scan command per document kind, as the desk runs it: an image file → OCR, decision,
// reader → the image archived → the record saved in a SQLite register. Prints the time per page
// (median, min–max) per kind; the plain reading of the same page (RecognitionPass without
// archive and register) is the baseline of the same run. Arguments: pages per kind (default 3);
// --short: one page of a passport and one of an identity card front.
#include "OffscreenBench.h"
#include "app/DataModuleCreate.h"
#include "app/PassRecordsInRegister.h"
#include "app/ReadingPipeline.h"
#include "core/AppContext.h"
#include "core/ProcessSetup.h"
#include "fields/FieldRulesWiring.h"
#include "recognition/PageSources.h"
#include "recognition/RecognitionDriver.h"
#include "recognition/ScreenSettings.h"
#include "records/archive/ArchiveImagesOnDisk.h"
#include "records/register/RecordKeeping.h"
#include "records/register/RegisterModule.h"
#include "testkit/GeneratedPages.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace vardelto;
using namespace vardelto::bench;

namespace {

class NoSources final : public PageSources {
public:
    bool fromScanner(QList<QImage>&) override { return false; }
    bool fromCamera(QList<QImage>&) override { return false; }
    bool fromPickedFile(ImageFrameReader&) override { return false; }
};

} // namespace

int main(int argc, char** argv) {
    const bench::OffscreenBench start(argc, argv);
    const bool shortRun = start.shortRun();
    const int pages = shortRun ? 1 : argc > 1 ? std::max(1, atoi(argv[1])) : 3;

    QTemporaryDir folder;
    NonInteractiveDialogs dialogs;
    NullStatusSink status;
    AppContext app(DataFolder(folder.filePath("home")), dialogs, status);
    RegisterModule module(app);
    DataModuleCreate(app, &module);
    ShownRecord record;
    installFieldRules(record.fields(), app);
    OcrEngine& engine = testkit::sharedEngine();
    NoSources sources;
    ReadingPipeline pipeline(app, record, PipelineParts{&module, &sources, &engine, true});
    RecognitionDriver& driver = pipeline.driver();
    // The same reading with nothing kept, to tell the keeping's share.
    ShownRecord plainRecord;
    ReadingPipeline plainPipeline(app, plainRecord, PipelineParts{nullptr, nullptr, &engine, true});
    RecognitionPass& plain = plainPipeline.pass();

    std::printf("%-28s %5s  %-24s %-10s %s\n", "kind (300 dpi file)", "pages",
                "full pass ms median [range]", "read ms", "full/read");
    for (const QString& kind : docgen::kindNames()) {
        if (shortRun && kind != docgen::kindNames().first() &&
            !kind.contains(QStringLiteral("Ön Yüz")))
            continue;
        std::vector<double> full, reading;
        for (int p = 0; p < pages; ++p) {
            const auto page = testkit::generatedPage(kind, 500 + p);
            const QString file =
                folder.filePath(QStringLiteral("%1-%2.png").arg(docgen::kindSlug(kind)).arg(p));
            docgen::saveDocument(page, file, file + ".json");
            record.showSide(RecordSide::Front);
            QElapsedTimer timer;
            timer.start();
            driver.TaraAlgila(file);
            full.push_back(millisecondsSince(timer));
            timer.restart();
            plain.readImage(page.image, OcrOptions{true});
            reading.push_back(millisecondsSince(timer));
        }
        const Spread f = spreadOf(full), r = spreadOf(reading);
        std::printf("%-28s %5d  %6.0f [%5.0f–%5.0f]      %6.0f     %.2f\n", qPrintable(kind), pages,
                    f.median, f.low, f.high, r.median, f.median / r.median);
    }
    return 0;
}
