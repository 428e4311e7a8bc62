/*
 * Prepares environment variables, and a runtime folder where the session has none, and leaves
 * variables that are already set alone.
 */
#include "core/ProcessSetup.h"

#include <QByteArray>
#include <QDir>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace vardelto {

void restartWithOneOcrThread(char** argv) {
    // Also ends the restart: the new run inherits the variable and returns here.
    if (std::getenv("OMP_THREAD_LIMIT") != nullptr)
        return;
    ::setenv("OMP_THREAD_LIMIT", "1", 1);
    ::execv("/proc/self/exe", argv);
    // exec failed: go on, only slower.
}

void ensureRuntimeDirectory() {
    if (std::getenv("XDG_RUNTIME_DIR") != nullptr)
        return;
    const QByteArray folder =
        QDir::tempPath().toLocal8Bit() + "/vardelto-runtime-" + QByteArray::number(::getuid());
    ::mkdir(folder.constData(), 0700);
    ::chmod(folder.constData(), 0700);
    ::setenv("XDG_RUNTIME_DIR", folder.constData(), 1);
}

} // namespace vardelto
