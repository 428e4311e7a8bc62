// Time per call of the layout search on a realistic identity card front: about 60 words in
// the nine-row front layout. The baseline, measured in the same run, is the same search with
// every word's correctness recomputed for every anchor, as the search is usually written.
// --short: three samples of one call each.
#include "BenchFigures.h"
#include "recognition/Score.h"
#include "recognition/TCLayouts.h"
#include "support/FakeCardPage.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace vardelto;

namespace {

// maxF indexes the layout's fields and maxW the page's words, so main can compare the two searches
// by position. recomputingSearch returns the zeros when there are no words or no fields.
struct Anchor {
    int maxF = 0;
    int maxW = 0;
    double score = 0;
};

struct Stats {
    double median, low, high;
};

// Takes a copy because it sorts. The median of 15 values is index 7; an even count gives the upper
// of the two middle ones. At least one value is needed.
Stats statsOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values.front(), values.back()};
}

// The search without the correctness table.
Anchor recomputingSearch(const ScanLayout& fields, const WordList& words) {
    Anchor found;
    // Below zero, so that a first total of 0 still counts as an anchor.
    double best = -1;
    for (qsizetype i = 0; i < words.size(); ++i) {
        for (qsizetype j = 0; j < fields.size(); ++j) {
            // The shift that lays field j on the centre of word i: a word from 100 to 140 and a
            // field at x 30 give 90, so a field at x 200 is looked for at 290.
            const qint32 pivotX = (words[i].x1 + words[i].x2) / 2 - fields[j].x;
            const qint32 pivotY = (words[i].y1 + words[i].y2) / 2 - fields[j].y;
            double total = 0;
            for (const SWord& w : words) {
                for (const SScanInfo& f : fields) {
                    const qint32 px = pivotX + f.x;
                    const qint32 py = pivotY + f.y;
                    // The word's box must overlap the square reaching 10 to each side of the
                    // expected point, edges excluded: at px 290 a word starting at 299 counts, one
                    // starting at 300 does not. A word may add to several fields.
                    if (w.x1 < px + 10 && w.x2 > px - 10 && w.y1 < py + 10 && w.y2 > py - 10)
                        total += Score::Correctness(*f.ptrn, w.text);
                }
            }
            // On a tie the earliest word, then the earliest field, stays. The anchors are compared
            // by index, so >= here could change the answer printed by main.
            if (total > best) {
                best = total;
                found = {int(j), int(i), total / double(fields.size())};
            }
        }
    }
    return found;
}

struct Sampling {
    int samples = 15;
    int callsPerSample = 20;
};

// Microseconds per call over several samples of many calls each.
Stats timePerCall(const std::function<Anchor()>& search, const Sampling& sampling, Anchor& result) {
    std::vector<double> perCall;
    for (int s = 0; s < sampling.samples; ++s) {
        QElapsedTimer timer;
        timer.start();
        for (int c = 0; c < sampling.callsPerSample; ++c)
            result = search();
        // 20 calls in 4,000,000 ns are 4000 us, which is 200 us per call.
        perCall.push_back(double(timer.nsecsElapsed()) / 1e3 / sampling.callsPerSample);
    }
    return statsOf(perCall);
}

void print(const char* name, const Stats& stats) {
    std::printf("%-34s median %9.1f us   range %9.1f .. %9.1f us\n", name, stats.median, stats.low,
                stats.high);
}

} // namespace

int main(int argc, char** argv) {
    const Sampling sampling = bench::takeShortFlag(argc, argv) ? Sampling{3, 1} : Sampling{};
    const ScanLayout layout = tcOnRows({});
    const fake::FakeCardPage page =
        fake::fakeCardPage(layout, fake::sampleFrontTexts(), fake::sampleFrontLabels(), 39, 2024);
    std::printf("front page: %lld words, %lld layout rows\n", qlonglong(page.words.size()),
                qlonglong(layout.size()));

    Anchor fast;
    const Stats searchStats = timePerCall(
        [&] {
            Anchor a;
            Score::GetBestMatch(layout, page.words, a.maxF, a.maxW, a.score);
            return a;
        },
        sampling, fast);
    Anchor slow;
    const Stats baselineStats =
        timePerCall([&] { return recomputingSearch(layout, page.words); }, sampling, slow);

    print("GetBestMatch", searchStats);
    print("baseline (recomputing search)", baselineStats);
    std::printf("ratio GetBestMatch / baseline (median): %.3f\n",
                searchStats.median / baselineStats.median);
    // The scores are compared without a tolerance. A NO is printed, but the exit code stays 0.
    std::printf("same anchor as the baseline: %s (word %d, field %d, score %.4f)\n",
                fast.maxW == slow.maxW && fast.maxF == slow.maxF && fast.score == slow.score ? "yes"
                                                                                             : "NO",
                fast.maxW, fast.maxF, fast.score);
    return 0;
}
