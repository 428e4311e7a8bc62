#pragma once

#include "BenchFigures.h"
#include "core/ProcessSetup.h"

#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace vardelto::bench {

// The start the benchmarks that draw or read pages share: one OCR thread as the program has (the
// process starts again when it had more), "--short" taken out of the arguments, a runtime folder
// and a GUI application that draws offscreen. Lives as long as main.
class OffscreenBench {
public:
    enum class OcrThreads { One, AsTheyAre };

    OffscreenBench(int& argc, char** argv, OcrThreads threads = OcrThreads::One) {
        if (threads == OcrThreads::One)
            restartWithOneOcrThread(argv);
        m_shortRun = takeShortFlag(argc, argv);
        ensureRuntimeDirectory();
        qputenv("QT_QPA_PLATFORM", "offscreen");
        m_application.emplace(argc, argv);
    }

    bool shortRun() const { return m_shortRun; }

private:
    bool m_shortRun = false;
    std::optional<QGuiApplication> m_application;
};

// "[pages] [--verbose]" of the benchmarks that draw their pages; one page in the short run.
struct PageArguments {
    int pages = 1;
    bool verbose = false;
};

inline PageArguments pageArguments(int argc, char** argv, int defaultPages, bool shortRun) {
    PageArguments arguments{defaultPages, false};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--verbose") == 0)
            arguments.verbose = true;
        else
            arguments.pages = std::max(1, std::atoi(argv[i]));
    }
    if (shortRun)
        arguments.pages = 1;
    return arguments;
}

} // namespace vardelto::bench
