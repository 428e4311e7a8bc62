// The machine-readable-zone reader alone on the public specimen images of real documents: per
// image, the zone lines it reads (the page as the person sees it, photo orientation tag applied,
// in whatever way it lies) against the lines read by eye, the format, the quarter turns it found,
// and its time. Figures only: nothing passes or fails.
// Arguments: the fixture folder (default: the shared real-documents fixtures), runs per image
// (default 1); --verbose prints every line read under its truth, differing characters marked;
// --lines prints the fixed-pitch lines found on the page as it lies; --short: the first four
// images.
#include "OffscreenBench.h"
#include "core/ProcessSetup.h"
#include "ocr/LeptonicaPix.h"
#include "ocr/mrz/InkComponents.h"
#include "ocr/mrz/MachineReadableZoneReader.h"
#include "ocr/mrz/ZoneAssembly.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace vardelto;
using namespace vardelto::bench;

namespace {

QString marks(const QString& read, const QString& truth) {
    QString out;
    for (qsizetype i = 0; i < std::max(read.size(), truth.size()); ++i)
        out += i < read.size() && i < truth.size() && read[i] == truth[i] ? u' ' : u'^';
    return out;
}

// The fixed-pitch lines the zone finder sees on the page as it lies, enlarged as the reader
// enlarges it, under either way of telling ink from paper.
void printGridLines(Pix* grey) {
    mrz::InkComponents ink = mrz::findInkComponents(grey);
    const double enlargement = mrz::enlargementForMarks(ink.boxes);
    PixPtr page = scaled(grey, enlargement);
    for (const mrz::Lighting lighting : {mrz::Lighting::Even, mrz::Lighting::Uneven}) {
        ink = mrz::findInkComponents(page.get(), lighting);
        std::printf("    %s light: enlarged %.2f, threshold %d, %zu boxes\n",
                    lighting == mrz::Lighting::Even ? "even" : "uneven", enlargement, ink.threshold,
                    ink.boxes.size());
        for (const mrz::GridLine& line : mrz::findGridLines(ink.boxes, 10))
            std::printf(
                "    line: %d cells, pitch %.2f, first x %.1f, y %.1f, slope %.3f, height %.1f\n",
                line.cellCount, line.pitch, line.firstCentreX, line.centreYAt(line.firstCentreX),
                line.slope, line.markHeight);
    }
}

} // namespace

int main(int argc, char** argv) {
    const bench::OffscreenBench start(argc, argv, bench::OffscreenBench::OcrThreads::AsTheyAre);
    const bool shortRun = start.shortRun();
    bool verbose = false;
    bool gridLines = false;
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--verbose") == 0)
            verbose = true;
        else if (std::strcmp(argv[i], "--lines") == 0)
            gridLines = true;
        else
            arguments << QString::fromLocal8Bit(argv[i]);
    }
    const QDir fixtures(
        !arguments.isEmpty()
            ? arguments[0]
            : QStringLiteral(VARDELTO_SOURCE_DIR "/../shared/fixtures/real-documents"));
    const int runs = arguments.size() > 1 ? std::max(1, arguments[1].toInt()) : 1;

    QFile truthFile(fixtures.filePath(QStringLiteral("truth.json")));
    if (!truthFile.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(truthFile.fileName()));
        return 1;
    }
    QJsonArray entries = QJsonDocument::fromJson(truthFile.readAll()).array();
    while (shortRun && entries.size() > 4)
        entries.removeLast();
    // The glyphs are drawn at the first reading; that is no image's time.
    {
        const PixPtr blank = greyPixFromImage(QImage(64, 64, QImage::Format_Grayscale8));
        readMachineReadableZone(blank.get());
    }

    std::printf("%-20s %-6s %-6s %-8s %-6s %9s\n", "file", "format", "read", "lines", "turns",
                "ms");
    int zoneImages = 0, allExact = 0, lines = 0, exactLines = 0, noZone = 0, nothingRead = 0;
    std::vector<double> times;
    for (const QJsonValue& value : entries) {
        const QJsonObject entry = value.toObject();
        const QString file = entry.value("file").toString();
        const QString format = entry.value("format").toString();
        QStringList truth;
        for (const QJsonValue& line : entry.value("lines").toArray())
            truth << line.toString();
        QImageReader imageReader(fixtures.filePath(file));
        imageReader.setAutoTransform(true);
        const PixPtr grey = greyPixFromImage(imageReader.read());

        std::optional<MrzZone> zone;
        std::vector<double> runTimes;
        for (int r = 0; r < runs; ++r) {
            QElapsedTimer timer;
            timer.start();
            zone = readMachineReadableZone(grey.get());
            runTimes.push_back(millisecondsSince(timer));
        }
        const double ms = spreadOf(runTimes).median;
        times.push_back(ms);

        QStringList read;
        if (zone)
            for (const MrzLine& line : zone->lines)
                read << line.text;
        QString linesColumn = QStringLiteral("-");
        if (format == QLatin1String("none")) {
            ++noZone;
            nothingRead += zone ? 0 : 1;
        } else {
            int exact = 0;
            for (const QString& line : truth)
                exact += read.contains(line) ? 1 : 0;
            ++zoneImages;
            allExact += exact == truth.size() ? 1 : 0;
            lines += int(truth.size());
            exactLines += exact;
            linesColumn = QStringLiteral("%1 of %2").arg(exact).arg(truth.size());
        }
        std::printf("%-20s %-6s %-6s %-8s %-6d %9.1f\n", qPrintable(file), qPrintable(format),
                    zone ? qPrintable(zone->format) : "-", qPrintable(linesColumn),
                    zone ? zone->quarterTurns : 0, ms);
        if (gridLines)
            printGridLines(grey.get());
        if (verbose && zone) {
            for (qsizetype i = 0; i < read.size(); ++i) {
                const QString expected = i < truth.size() ? truth[i] : QString();
                std::printf("    read  %s\n    truth %s\n          %s\n", qPrintable(read[i]),
                            qPrintable(expected), qPrintable(marks(read[i], expected)));
            }
        }
    }
    std::printf("\nimages with every zone line exact: %d of %d\n", allExact, zoneImages);
    std::printf("zone lines exact: %d of %d\n", exactLines, lines);
    std::printf("no-zone images with nothing read: %d of %d\n", nothingRead, noZone);
    const Spread spread = spreadOf(times);
    std::printf("reader time per image: median %.1f ms, %.1f–%.1f ms\n", spread.median, spread.low,
                spread.high);
    return 0;
}
