// Speed and accuracy of the machine-readable-zone reader alone on generated documents: per
// document kind and page condition, the reader's time per page (thread CPU time, so that other
// work on the machine does not count: median, min–max) and the share of zone lines and fields
// read exactly. Fields are the spans of the zone's format, check digits included. The lowest
// confidence of an exact line and the highest of a wrong one show where a threshold can lie.
// Arguments: pages per kind and condition (default 4); --verbose lists every wrong line; --short:
// one page per kind, clean and noisy only.
#include "OffscreenBench.h"
#include "core/ProcessSetup.h"
#include "docgen/DocGen.h"
#include "ocr/LeptonicaPix.h"
#include "ocr/mrz/MachineReadableZoneReader.h"
#include "ocr/mrz/ZoneFormats.h"

#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

using namespace vardelto;

namespace {

struct Condition {
    const char* name;
    int dpi;
    double enlargement; // as the engine enlarges pages of small print before reading
    docgen::Degradation degradation;
    bool inShortRun = false;
};

// Skews alternate in sign from page to page.
const Condition kConditions[] = {
    {"300 dpi clean", 300, 1.0, {}, true},
    {"300 dpi JPEG 35", 300, 1.0, {.jpegQuality = 35}},
    {"noise 14, blur 1, skew 2",
     300,
     1.0,
     {.noiseSigma = 14, .blurRadius = 1.0, .skewDegrees = 2},
     true},
    {"100 dpi enlarged 3.5x", 100, 3.5, {}},
    {"noise 16, blur 1.3, skew 3",
     300,
     1.0,
     {.noiseSigma = 16, .blurRadius = 1.3, .skewDegrees = 3}},
    {"100 dpi JPEG 50, 3.5x", 100, 3.5, {.jpegQuality = 50}},
    {"150 dpi as scanned", 150, 1.0, {}},
    {"600 dpi", 600, 1.0, {}},
};

struct Tally {
    std::vector<double> milliseconds;
    int lines = 0;
    int exactLines = 0;
    int fields = 0;
    int exactFields = 0;
    double lowestExact = 1;
    double highestWrong = 0;
    int wrongLines = 0;

    void add(const Tally& other) {
        milliseconds.insert(milliseconds.end(), other.milliseconds.begin(),
                            other.milliseconds.end());
        lines += other.lines;
        exactLines += other.exactLines;
        fields += other.fields;
        exactFields += other.exactFields;
        lowestExact = std::min(lowestExact, other.lowestExact);
        highestWrong = std::max(highestWrong, other.highestWrong);
        wrongLines += other.wrongLines;
    }
};

const char* expectedFormat(const QStringList& truth) {
    if (truth.size() == 3)
        return "TD1";
    if (truth.front().size() == 44)
        return "TD3";
    return truth.front().startsWith(QLatin1String("IDFRA")) ? "FRA" : "TD2";
}

void count(Tally& tally, const QStringList& truth, const std::optional<MrzZone>& zone, bool verbose,
           const QString& label) {
    const char* formatName = expectedFormat(truth);
    const mrz::ZoneFormat* format = mrz::zoneFormat(QLatin1StringView(formatName));
    const bool formatRight = zone && zone->format == QLatin1String(formatName);
    for (int l = 0; l < truth.size(); ++l) {
        const QString read = formatRight ? zone->lines[l].text : QString();
        const double confidence = formatRight ? zone->lines[l].confidence : 0;
        tally.lines += 1;
        if (read == truth[l]) {
            tally.exactLines += 1;
            tally.lowestExact = std::min(tally.lowestExact, confidence);
        } else {
            tally.wrongLines += 1;
            tally.highestWrong = std::max(tally.highestWrong, confidence);
        }
        for (const mrz::FieldSpan& span : format->spans) {
            if (span.line != l + 1)
                continue;
            const int width = span.last - span.first + 1;
            tally.fields += 1;
            tally.exactFields +=
                read.mid(span.first - 1, width) == truth[l].mid(span.first - 1, width);
        }
        if (verbose && read != truth[l])
            std::printf("  %s line %d\n    truth %s\n    read  %s (%s, %.2f)\n", qPrintable(label),
                        l + 1, qPrintable(truth[l]), qPrintable(read),
                        zone ? qPrintable(zone->format) : "no zone", confidence);
    }
}

// Time this thread ran, so that other processes on the machine do not count.
double threadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

double percent(int part, int whole) {
    return whole > 0 ? 100.0 * part / whole : 0;
}

void print(const char* kind, const char* condition, const Tally& tally) {
    std::vector<double> ms = tally.milliseconds;
    std::sort(ms.begin(), ms.end());
    const QByteArray wrong =
        tally.wrongLines > 0 ? QByteArray::number(tally.highestWrong, 'f', 2) : QByteArray("-");
    std::printf("%-16s %-27s %6.1f [%5.1f–%5.1f]  %7.1f %8.1f   %5.2f  %5s\n", kind, condition,
                ms[ms.size() / 2], ms.front(), ms.back(), percent(tally.exactLines, tally.lines),
                percent(tally.exactFields, tally.fields), tally.lowestExact, wrong.constData());
}

} // namespace

int main(int argc, char** argv) {
    const bench::OffscreenBench start(argc, argv);
    const bool shortRun = start.shortRun();
    const auto [pages, verbose] = bench::pageArguments(argc, argv, 4, shortRun);

    std::printf("Zone reader alone, %d pages per kind and condition\n", pages);
    {
        // The first reading of a process also loads the font and draws the templates.
        docgen::DocumentSpec request;
        request.kindName = QStringLiteral("PASAPORT");
        request.person = docgen::samplePerson(999);
        const PixPtr grey = greyPixFromImage(docgen::generate(request).image);
        const double start = threadMilliseconds();
        readMachineReadableZone(grey.get());
        std::printf(
            "First reading (300-dpi passport page, font and templates included): %.1f ms\n\n",
            threadMilliseconds() - start);
    }
    const char* header = "%-16s %-27s %-22s %7s %8s  %6s %6s\n";
    std::printf(header, "kind", "condition", "ms median [min–max]", "lines %", "fields %", "conf≥",
                "wrong≤");
    Tally overall[std::size(kConditions)];
    for (const QString& kind : docgen::zoneKindNames()) {
        for (size_t c = 0; c < std::size(kConditions); ++c) {
            const Condition& condition = kConditions[c];
            if (shortRun && !condition.inShortRun)
                continue;
            Tally tally;
            for (int p = 0; p < pages; ++p) {
                docgen::Degradation degradation = condition.degradation;
                degradation.seed = quint32(p + 1);
                if (p % 2 == 1)
                    degradation.skewDegrees = -degradation.skewDegrees;
                docgen::DocumentSpec request;
                request.kindName = kind;
                request.dpi = condition.dpi;
                request.person = docgen::samplePerson(quint32(1000 + p));
                const auto document = docgen::generate(request, degradation);
                const PixPtr grey = greyPixFromImage(document.image);
                const PixPtr page = scaled(grey.get(), condition.enlargement);
                const double start = threadMilliseconds();
                const std::optional<MrzZone> zone = readMachineReadableZone(page.get());
                tally.milliseconds.push_back(threadMilliseconds() - start);
                count(tally, document.mrzLines, zone, verbose,
                      QStringLiteral("%1, %2, page %3").arg(kind, condition.name).arg(p + 1));
            }
            print(qPrintable(kind), condition.name, tally);
            overall[c].add(tally);
        }
    }
    std::printf("\n");
    for (size_t c = 0; c < std::size(kConditions); ++c) {
        if (!overall[c].milliseconds.empty())
            print("all kinds", kConditions[c].name, overall[c]);
    }
    return 0;
}
