/*
 * Writes text to a C stream as UTF-8, by byte length, flushing each time.
 */
#include "cli/ConsoleText.h"

#include <QByteArray>

namespace vardelto::cli {

void print(FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, bytes.size(), stream);
    std::fflush(stream);
}

} // namespace vardelto::cli
