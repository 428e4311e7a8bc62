// Reading speed of the OCR engine on generated documents: engine load, OCR and whole-page time
// per page kind, with a plain Tesseract reading of the same pages as the baseline measured in
// the same run, and the process's peak memory. Arguments: repeats per page (default 3); --short:
// one engine load, one page of a passport and one of a card, read once.
#include "OffscreenBench.h"
#include "app/ReadingPipeline.h"
#include "core/AppContext.h"
#include "core/ProcessSetup.h"
#include "docgen/DocGen.h"
#include "ocr/LeptonicaPix.h"
#include "ocr/OcrLanguages.h"
#include "ocr/TessdataLocator.h"
#include "ocr/TesseractEngine.h"
#include "recognition/RecognitionPass.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <tesseract/baseapi.h>
#include <vector>

using namespace vardelto;
using namespace vardelto::bench;

namespace {

// One row of the result table. Rows leave inShortRun out unless the short run should read them, so
// a new row joins only the full run.
struct PageGroup {
    const char* name;
    const char* kind;
    int dpi;
    docgen::Degradation degradation;
    int pages;
    bool inShortRun = false;
};

// The degradations are given by position, so a change to the order of that struct's fields changes
// these rows without a compile error. A full run draws 4 + 6 * 2 = 16 pages, 48 readings at the
// default three repeats; the short run draws one page for each of the two marked rows.
const PageGroup kGroups[] = {
    {"passport 300 dpi", "PASAPORT", 300, {}, 4, true},
    {"passport 300 dpi upside down", "PASAPORT", 300, {0, 0, 0, 0, 180}, 2},
    {"passport 100 dpi", "PASAPORT", 100, {}, 2},
    {"passport JPEG 35", "PASAPORT", 300, {35}, 2},
    {"TD1 card 300 dpi", "HOLLANDA", 300, {}, 2, true},
    {"TD2 card 300 dpi", "ALMAN KIMLIK", 300, {}, 2},
    {"card noisy, skewed", "BELCIKA KIMLIK", 300, {0, 12, 0.8, 1.5}, 2},
};

// The baseline: the page handed to Tesseract as it is, read once, nothing more.
double plainTesseractMilliseconds(tesseract::TessBaseAPI& plain, const QImage& image) {
    // The conversion to grey happens before the timer starts and is not part of the baseline time.
    const PixPtr pix = greyPixFromImage(image);
    QElapsedTimer timer;
    timer.start();
    plain.SetPageSegMode(tesseract::PSM_AUTO);
    plain.SetImage(pix.get());
    // Has to follow SetImage, as it applies to the image already set. The value is the same for
    // every group, the 100-dpi pages included.
    plain.SetSourceResolution(300);
    plain.Recognize(nullptr);
    const double ms = millisecondsSince(timer);
    // Drops the image and the results but keeps the models loaded, so the next page does not pay
    // for loading them; the time is already taken.
    plain.Clear();
    return ms;
}

// Linux reports ru_maxrss in kilobytes, so 1,048,576 becomes 1024 MB. It is the highest value of
// the whole process, the baseline's engine and the load runs included.
long peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

} // namespace

int main(int argc, char** argv) {
    const bench::OffscreenBench start(argc, argv);
    const bool shortRun = start.shortRun();
    // "--short" is already out of argv here, so argv[1] is the repeat count. Text that is no
    // number, or 0, gives one repeat.
    const int repeat = shortRun ? 1 : argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    const QString tessdata = findTessdataFolder({});
    const QStringList models = tesseractModelsForLanguage("Turkish");

    std::vector<double> loads;
    for (int i = 0; i < (shortRun ? 1 : 3); ++i) {
        // A new engine for each run, since loading one that is already loaded would not measure a
        // load; its construction is outside the timer.
        TesseractEngine fresh(tessdata, models);
        QElapsedTimer timer;
        timer.start();
        fresh.load();
        loads.push_back(millisecondsSince(timer));
    }
    const Spread load = spreadOf(loads);
    std::printf("Engine load (%s, %d runs): median %.0f ms [%.0f–%.0f]\n\n",
                qPrintable(models.join('+')), int(loads.size()), load.median, load.low, load.high);

    // Loaded once before the pages, so no page time contains the model load. It is declared before
    // the pipelines that get its address and must outlive them.
    TesseractEngine engine(tessdata, models);
    engine.load();
    tesseract::TessBaseAPI plain;
    // The baseline gets the same folder and models as the engine, joined with '+' as Tesseract
    // expects several languages, so the ratio compares the processing and not the models.
    plain.Init(tessdata.toLocal8Bit().constData(), models.join('+').toUtf8().constData(),
               tesseract::OEM_LSTM_ONLY);
    QTemporaryDir folder;
    NonInteractiveDialogs dialogs;
    NullStatusSink status;
    AppContext context(DataFolder(folder.filePath("home")), dialogs, status);

    std::printf("%-30s %5s  %-22s %-22s %-10s %s\n", "pages", "runs", "OCR ms median [min–max]",
                "total ms median [range]", "plain ms", "OCR/plain");
    for (const PageGroup& group : kGroups) {
        if (shortRun && !group.inShortRun)
            continue;
        std::vector<double> ocr, total, baseline;
        for (int p = 0; p < (shortRun ? 1 : group.pages); ++p) {
            docgen::DocumentSpec request;
            request.kindName = group.kind;
            request.dpi = group.dpi;
            // Numbering starts at 100 in every group, so groups of one kind show the same people
            // and differ only in resolution and degradation.
            request.person = docgen::samplePerson(100 + p);
            const auto document = docgen::generate(request, group.degradation);
            const QString file =
                folder.filePath(QStringLiteral("%1-%2.%3")
                                    .arg(docgen::kindSlug(QString::fromLatin1(group.kind)))
                                    .arg(p)
                                    .arg(docgen::imageSuffix(document)));
            // The pipeline reads from a path, so the page is saved first, outside the timed
            // readings. Groups of one kind can produce the same file name; a later group may then
            // overwrite a page that has already been read.
            docgen::saveDocument(document, file, file + ".json");
            for (int r = 0; r < repeat; ++r) {
                // Record and pipeline are new for each repeat, so no reading starts from the
                // result of the one before; only the loaded engine is shared.
                ShownRecord record;
                ReadingPipeline pipeline(context, record,
                                         PipelineParts{nullptr, nullptr, &engine, true});
                RecognitionPass& pass = pipeline.pass();
                const PageReading reading = pass.readFile(file, OcrOptions{true});
                ocr.push_back(reading.timings.ocrMs);
                total.push_back(reading.timings.totalMs);
                // Taken right after each reading, so both times come from similar machine
                // conditions and the three lists stay equally long.
                baseline.push_back(plainTesseractMilliseconds(plain, document.image));
            }
        }
        const Spread o = spreadOf(ocr), t = spreadOf(total), b = spreadOf(baseline);
        // The run count is pages times repeats, 4 * 3 = 12 for the first group. The ratio divides
        // the two medians: 1200 ms against 800 ms prints 1.50.
        std::printf(
            "%-30s %5d  %5.0f [%4.0f–%4.0f]       %5.0f [%4.0f–%4.0f]       %5.0f      %.2f\n",
            group.name, int(ocr.size()), o.median, o.low, o.high, t.median, t.low, t.high, b.median,
            o.median / b.median);
    }
    std::printf("\nPeak memory: %ld MB\n", peakMegabytes());
    return 0;
}
