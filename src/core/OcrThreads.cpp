#include "core/OcrThreads.h"

#include <cstdlib>
#include <unistd.h>

namespace vardelto {

void restartWithOneOcrThread(char** argv) {
    if (std::getenv("OMP_THREAD_LIMIT") != nullptr)
        return;
    ::setenv("OMP_THREAD_LIMIT", "1", 1);
    ::execv("/proc/self/exe", argv);
    // exec failed: go on, only slower.
}

} // namespace vardelto
