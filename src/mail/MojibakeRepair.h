#pragma once

#include <QString>

namespace vardelto {

// Turkish letters whose UTF-8 bytes were read as Windows-1252/1254 arrive as two characters
// ("Ã¼" for "ü"); an exported page may carry them. Replaces them by the letters, in the order of
// one table, so that the longer sequences go before the lone lead characters.
QString repairTurkishLetters(QString text);

} // namespace vardelto
