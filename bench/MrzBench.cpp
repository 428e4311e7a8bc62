// Speed and accuracy of the machine-readable-zone reader alone on generated documents: per
// document kind and page condition, the reader's time per page (median, min–max) and the share
// of zone lines and fields read exactly. Fields are the spans of the zone's format, check
// digits included.
#include "core/OcrThreads.h"
#include "docgen/DocGen.h"
#include "recognition/ocr/LeptonicaPix.h"
#include "recognition/ocr/mrz/MachineReadableZoneReader.h"
#include "recognition/ocr/mrz/ZoneFormats.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace vardelto;

namespace {

struct Condition {
    const char* name;
    int dpi;
    double enlargement; // as the engine enlarges small pages before reading
    docgen::Degradation degradation;
};

const Condition kConditions[] = {
    {"300 dpi clean", 300, 1.0, {}},
    {"300 dpi JPEG 35", 300, 1.0, {.jpegQuality = 35}},
    {"noisy, blurred, skewed", 300, 1.0, {.noiseSigma = 14, .blurRadius = 1.0, .skewDegrees = 2}},
    {"100 dpi enlarged 3.5x", 100, 3.5, {}},
};

struct Tally {
    std::vector<double> milliseconds;
    int lines = 0;
    int exactLines = 0;
    int fields = 0;
    int exactFields = 0;
};

QString expectedFormat(const QStringList& truth) {
    if (truth.size() == 3)
        return QStringLiteral("TD1");
    if (truth.front().size() == 44)
        return QStringLiteral("TD3");
    return truth.front().startsWith(QLatin1String("IDFRA")) ? QStringLiteral("FRA")
                                                            : QStringLiteral("TD2");
}

void count(Tally& tally, const QStringList& truth, const std::optional<MrzZone>& zone, bool verbose,
           const QString& label) {
    const mrz::ZoneFormat* format =
        mrz::zoneFormat(QLatin1StringView(expectedFormat(truth) == QLatin1String("TD1")   ? "TD1"
                                          : expectedFormat(truth) == QLatin1String("TD2") ? "TD2"
                                          : expectedFormat(truth) == QLatin1String("TD3") ? "TD3"
                                                                                          : "FRA"));
    const bool formatRight = zone && zone->format == expectedFormat(truth);
    for (int l = 0; l < truth.size(); ++l) {
        const QString read = formatRight ? zone->lines[l].text : QString();
        tally.lines += 1;
        tally.exactLines += read == truth[l];
        for (const mrz::FieldSpan& span : format->spans) {
            if (span.line != l + 1)
                continue;
            const int width = span.last - span.first + 1;
            tally.fields += 1;
            tally.exactFields +=
                read.mid(span.first - 1, width) == truth[l].mid(span.first - 1, width);
        }
        if (verbose && read != truth[l])
            std::printf("  %s line %d\n    truth %s\n    read  %s (%s)\n", qPrintable(label), l + 1,
                        qPrintable(truth[l]), qPrintable(read),
                        zone ? qPrintable(zone->format) : "no zone");
    }
}

double percent(int part, int whole) {
    return whole > 0 ? 100.0 * part / whole : 0;
}

} // namespace

int main(int argc, char** argv) {
    restartWithOneOcrThread(argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    int pages = 4;
    bool verbose = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--verbose") == 0)
            verbose = true;
        else
            pages = std::max(1, std::atoi(argv[i]));
    }

    std::printf("Zone reader, %d pages per kind and condition\n\n", pages);
    std::printf("%-16s %-24s %-24s %8s %8s\n", "kind", "condition", "ms median [min–max]",
                "lines %", "fields %");
    Tally overall[std::size(kConditions)];
    for (const QString& kind : docgen::kindNames()) {
        for (size_t c = 0; c < std::size(kConditions); ++c) {
            const Condition& condition = kConditions[c];
            Tally tally;
            for (int p = 0; p < pages; ++p) {
                docgen::Degradation degradation = condition.degradation;
                degradation.seed = quint32(p + 1);
                if (p % 2 == 1)
                    degradation.skewDegrees = -degradation.skewDegrees;
                docgen::DocumentSpec spec;
                spec.kindName = kind;
                spec.dpi = condition.dpi;
                spec.person = docgen::samplePerson(quint32(1000 + p));
                const auto document = docgen::generate(spec, degradation);
                const PixPtr grey = greyPixFromImage(document.image);
                const PixPtr page = scaled(grey.get(), condition.enlargement);
                QElapsedTimer timer;
                timer.start();
                const std::optional<MrzZone> zone = readMachineReadableZone(page.get());
                tally.milliseconds.push_back(timer.nsecsElapsed() / 1e6);
                count(tally, document.mrzLines, zone, verbose,
                      QStringLiteral("%1 %2 #%3").arg(kind, condition.name).arg(p));
            }
            std::vector<double> ms = tally.milliseconds;
            std::sort(ms.begin(), ms.end());
            std::printf("%-16s %-24s %6.1f [%5.1f–%5.1f]   %8.1f %8.1f\n", qPrintable(kind),
                        condition.name, ms[ms.size() / 2], ms.front(), ms.back(),
                        percent(tally.exactLines, tally.lines),
                        percent(tally.exactFields, tally.fields));
            Tally& all = overall[c];
            all.milliseconds.insert(all.milliseconds.end(), ms.begin(), ms.end());
            all.lines += tally.lines;
            all.exactLines += tally.exactLines;
            all.fields += tally.fields;
            all.exactFields += tally.exactFields;
        }
    }
    std::printf("\n%-41s %-24s %8s %8s\n", "all kinds", "ms median [min–max]", "lines %",
                "fields %");
    for (size_t c = 0; c < std::size(kConditions); ++c) {
        std::vector<double> ms = overall[c].milliseconds;
        std::sort(ms.begin(), ms.end());
        std::printf("%-41s %6.1f [%5.1f–%5.1f]   %8.1f %8.1f\n", kConditions[c].name,
                    ms[ms.size() / 2], ms.front(), ms.back(),
                    percent(overall[c].exactLines, overall[c].lines),
                    percent(overall[c].exactFields, overall[c].fields));
    }
    return 0;
}
