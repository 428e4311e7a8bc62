#pragma once

#include <QString>
#include <cstdio>

namespace vardelto::cli {

// Writes the text as UTF-8 and flushes at once, so messages and results keep their order.
void print(FILE* stream, const QString& text);

} // namespace vardelto::cli
