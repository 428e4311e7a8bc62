/*
 * Writes each non-empty progress text to stderr as one UTF-8 line, flushed at once.
 */
#include "core/StatusSink.h"

#include <cstdio>

namespace vardelto {

void StderrStatusSink::Bilgiver(const QString& text) {
    if (m_quiet || text.isEmpty())
        return;
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
    std::fflush(stderr);
}

} // namespace vardelto
