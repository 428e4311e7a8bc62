#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QtGlobal>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

// The figures every benchmark prints: a run's spread and the median time of a call.
namespace vardelto::bench {

struct Spread {
    double median = 0, low = 0, high = 0;
};

inline Spread spreadOf(std::vector<double> values) {
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values.front(), values.back()};
}

inline double millisecondsSince(const QElapsedTimer& timer) {
    return timer.nsecsElapsed() / 1e6;
}

// The median milliseconds of one call over runs calls.
inline double medianMs(int runs, const std::function<void()>& call) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        call();
        times.push_back(millisecondsSince(timer));
    }
    return spreadOf(times).median;
}

// A figure of /proc/self/status in MB ("VmRSS", "VmHWM"); 0 where there is none.
inline double statusMegabytes(const char* key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qstrlen(key) + 1).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

// Resets the process's peak resident size to its present size; false where Linux does not let.
inline bool resetPeakMemory() {
    QFile reset(QStringLiteral("/proc/self/clear_refs"));
    return reset.open(QIODevice::WriteOnly) && reset.write("5") == 1;
}

// The peak resident size of a call above the size before it, in MB; -1 where it cannot tell.
inline double peakMegabytesOf(const std::function<void()>& call) {
    if (!resetPeakMemory())
        return -1;
    const double before = statusMegabytes("VmRSS:");
    call();
    return statusMegabytes("VmHWM:") - before;
}

// Whether the run is the short one (--short): the smallest run that still measures every path,
// a page or two and one repeat, as the test command runs each benchmark to see it still works.
// The flag is taken out of argv, so the other arguments keep their places.
inline bool takeShortFlag(int& argc, char** argv) {
    bool found = false;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--short") == 0)
            found = true;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
    return found;
}

// For a server, display or folder the benchmark cannot measure without: under the test command
// (VARDELTO_REQUIRE_ENV=1) its absence fails the run, run by hand that part is skipped.
// Returns the exit code.
inline int missingEnvironment(const char* what) {
    const bool required = qEnvironmentVariableIntValue("VARDELTO_REQUIRE_ENV") == 1;
    std::printf("%s: %s\n", what, required ? "missing from the test environment" : "skipped");
    std::fflush(stdout);
    return required ? 1 : 0;
}

} // namespace vardelto::bench
