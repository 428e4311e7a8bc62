// Reading of the public specimen images of real documents: per image, the zone lines the whole
// pass puts in the page's word list (nothing kept, the kind choice off) against the lines read by
// eye, whether a record kind was decided, how the zone's fields came out (exact / empty or
// marked faulty / wrong and unmarked), the process's peak memory while it is read, and the
// pass's time beside that of the plain
// `tesseract IMAGE - -l tur+eng` on the same image. Figures only: nothing passes or fails.
// Arguments: the fixture folder (default: the shared real-documents fixtures), runs per image
// (default 3); --short: the first two images, one run each.
#include "OffscreenBench.h"
#include "ZoneTruthFields.h"
#include "app/DataModuleCreate.h"
#include "app/ReadingPipeline.h"
#include "core/AppContext.h"
#include "core/ProcessSetup.h"
#include "fields/FieldChecks.h"
#include "fields/FieldRulesWiring.h"
#include "recognition/RecognitionPass.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace vardelto;
using namespace vardelto::bench;

namespace {

// A plain command that hangs must not hold the run for ever.
constexpr int kCommandDeadlineMs = 120000;

struct Totals {
    int zoneImages = 0, allExact = 0;
    int certainZoneImages = 0, certainAllExact = 0;
    int lines = 0, exactLines = 0;
    int noZoneImages = 0, nothingInvented = 0;
    int fields[3] = {0, 0, 0}; // by FieldOutcome
    std::vector<double> ratios;
};

bool hasWord(const WordList& words, const QString& text) {
    return std::any_of(words.begin(), words.end(), [&](const SWord& w) { return w.text == text; });
}

// The zone readers take the words holding "<<" for zone lines.
bool hasZoneLikeWord(const WordList& words) {
    return std::any_of(words.begin(), words.end(),
                       [](const SWord& w) { return w.text.contains(QLatin1String("<<")); });
}

// The plain engine command on one image, one OpenMP thread as the pass has; a negative time
// when it failed.
double tesseractMs(const QString& tesseract, const QString& image) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("OMP_THREAD_LIMIT"), QStringLiteral("1"));
    process.setProcessEnvironment(environment);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(tesseract,
                  {image, QStringLiteral("-"), QStringLiteral("-l"), QStringLiteral("tur+eng")});
    if (!process.waitForFinished(kCommandDeadlineMs)) {
        process.kill();
        process.waitForFinished(kCommandDeadlineMs);
        return -1;
    }
    const double ms = millisecondsSince(timer);
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 ? ms : -1;
}

double medianOf(std::vector<double> values) {
    return spreadOf(std::move(values)).median;
}

} // namespace

int main(int argc, char** argv) {
    const bench::OffscreenBench start(argc, argv);
    const bool shortRun = start.shortRun();
    const QDir fixtures(
        argc > 1 ? QString::fromLocal8Bit(argv[1])
                 : QStringLiteral(VARDELTO_SOURCE_DIR "/../shared/fixtures/real-documents"));
    const int runs = shortRun ? 1 : argc > 2 ? std::max(1, atoi(argv[2])) : 3;

    QFile truthFile(fixtures.filePath(QStringLiteral("truth.json")));
    if (!truthFile.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(truthFile.fileName()));
        return 1;
    }
    QJsonParseError error;
    const QJsonDocument truth = QJsonDocument::fromJson(truthFile.readAll(), &error);
    if (!truth.isArray()) {
        std::fprintf(stderr, "cannot read %s: %s\n", qPrintable(truthFile.fileName()),
                     qPrintable(error.errorString()));
        return 1;
    }

    QTemporaryDir folder;
    NonInteractiveDialogs dialogs;
    NullStatusSink status;
    AppContext app(DataFolder(folder.path()), dialogs, status);
    DataModuleCreate(app, nullptr);
    ShownRecord record;
    // The program's own engine, made from the settings as the desk makes it.
    ReadingPipeline pipeline(app, record, PipelineParts{nullptr, nullptr, nullptr, true});
    RecognitionPass& pass = pipeline.pass();
    const OcrOptions options{true}; // the desk starts in fast mode

    const QString tesseract = QStandardPaths::findExecutable(QStringLiteral("tesseract"));
    if (tesseract.isEmpty())
        std::printf("note: no tesseract command on the PATH; its column is left out\n");

    // The models load at the first reading; that is not the time of a page.
    QJsonArray entries = truth.array();
    while (shortRun && entries.size() > 2)
        entries.removeLast();
    if (!entries.isEmpty())
        pass.readFile(fixtures.filePath(entries.first().toObject().value("file").toString()),
                      options);

    std::printf("%-20s %-6s %-7s %-7s %-24s %-8s %7s %9s %9s %7s\n", "file", "format", "certain",
                "lines", "kind/invented", "e/m/w", "peak MB", "pass ms", "tess ms", "ratio");
    Totals totals;
    for (const QJsonValue& value : entries) {
        const QJsonObject entry = value.toObject();
        const QString file = entry.value("file").toString();
        const QString format = entry.value("format").toString();
        const bool certain = entry.value("certain").toBool();
        QStringList lines;
        for (const QJsonValue& line : entry.value("lines").toArray())
            lines << line.toString();
        const QString image = fixtures.filePath(file);

        PageReading reading;
        std::vector<double> passTimes;
        // The whole process's peak while the page is read: the engine's models included.
        const double peakMb = resetPeakMemory() ? 1 : -1;
        for (int r = 0; r < runs; ++r) {
            record.EkraniBosalt();
            record.showSide(RecordSide::Front);
            QElapsedTimer timer;
            timer.start();
            PageReading run = pass.readFile(image, options);
            passTimes.push_back(millisecondsSince(timer));
            if (r == 0)
                reading = std::move(run);
        }
        const double processPeakMb = peakMb < 0 ? -1 : statusMegabytes("VmHWM:");
        const double passMs = medianOf(passTimes);

        double commandMs = -1;
        if (!tesseract.isEmpty()) {
            std::vector<double> commandTimes;
            for (int r = 0; r < runs; ++r)
                commandTimes.push_back(tesseractMs(tesseract, image));
            if (std::none_of(commandTimes.begin(), commandTimes.end(),
                             [](double t) { return t < 0; }))
                commandMs = medianOf(commandTimes);
        }

        // Fields: exact, empty or marked faulty, wrong and unmarked.
        int outcomes[3] = {0, 0, 0};
        const QStringList faulty = faultyFields(record.fields(), fieldRuleSettings(app.settings));
        for (const ExpectedField& expected : expectedZoneFields(format, lines)) {
            const FieldOutcome outcome = fieldOutcome(record.fields(), faulty, expected);
            ++outcomes[int(outcome)];
            ++totals.fields[int(outcome)];
            if (outcome == FieldOutcome::WrongUnmarked)
                std::printf("  %s: %s is \"%s\", should be \"%s\"\n", qPrintable(file),
                            qPrintable(expected.field),
                            qPrintable(record.fields().text(expected.field)),
                            qPrintable(expected.text));
        }
        const QString fieldsColumn =
            QStringLiteral("%1/%2/%3").arg(outcomes[0]).arg(outcomes[1]).arg(outcomes[2]);

        QString linesColumn, kindColumn;
        if (format == QLatin1String("none")) {
            ++totals.noZoneImages;
            const bool invented = !reading.KimlikAdi.isEmpty() || hasZoneLikeWord(reading.words);
            if (!invented)
                ++totals.nothingInvented;
            linesColumn = QStringLiteral("-");
            kindColumn = invented ? QStringLiteral("invented") : QStringLiteral("nothing");
        } else {
            int exact = 0;
            for (const QString& line : lines)
                exact += hasWord(reading.words, line) ? 1 : 0;
            totals.lines += int(lines.size());
            totals.exactLines += exact;
            ++totals.zoneImages;
            const bool all = exact == lines.size();
            totals.allExact += all ? 1 : 0;
            if (certain) {
                ++totals.certainZoneImages;
                totals.certainAllExact += all ? 1 : 0;
            }
            linesColumn = QStringLiteral("%1 of %2").arg(exact).arg(lines.size());
            kindColumn = reading.KimlikAdi.isEmpty() ? QStringLiteral("-") : reading.KimlikAdi;
        }

        if (commandMs > 0) {
            totals.ratios.push_back(passMs / commandMs);
            std::printf("%-20s %-6s %-7s %-7s %-24s %-8s %7.0f %9.0f %9.0f %7.2f\n",
                        qPrintable(file), qPrintable(format), certain ? "yes" : "no",
                        qPrintable(linesColumn), qPrintable(kindColumn), qPrintable(fieldsColumn),
                        processPeakMb, passMs, commandMs, passMs / commandMs);
        } else {
            std::printf("%-20s %-6s %-7s %-7s %-24s %-8s %7.0f %9.0f %9s %7s\n", qPrintable(file),
                        qPrintable(format), certain ? "yes" : "no", qPrintable(linesColumn),
                        qPrintable(kindColumn), qPrintable(fieldsColumn), processPeakMb, passMs,
                        "-", "-");
        }
    }

    std::printf("\nimages with every zone line exact: %d of %d (certain: %d of %d)\n",
                totals.allExact, totals.zoneImages, totals.certainAllExact,
                totals.certainZoneImages);
    std::printf("zone lines exact: %d of %d\n", totals.exactLines, totals.lines);
    std::printf("zone fields: %d exact, %d empty or marked, %d wrong and unmarked\n",
                totals.fields[0], totals.fields[1], totals.fields[2]);
    std::printf("no-zone images with nothing invented: %d of %d\n", totals.nothingInvented,
                totals.noZoneImages);
    if (totals.ratios.empty())
        std::printf("median pass/tesseract ratio: - (no command times)\n");
    else
        std::printf("median pass/tesseract ratio: %.2f over %zu images (runs per image: %d)\n",
                    medianOf(totals.ratios), totals.ratios.size(), runs);
    return 0;
}
