#pragma once

#include <QString>

namespace vardelto {

// Turkish letters whose UTF-8 bytes were read as Windows-1252/1254 arrive as two characters
// ("Ã¼" for "ü"); an exported page may carry them. Replaces them by the letters, in the order of
// one table, so that the longer sequences go before the lone lead characters. Only a text that
// holds at least one whole garbled sequence is touched: a clean name with its own "Å" or "Ä"
// (Åsa, Ärnström) stays as it is.
QString repairTurkishLetters(QString text);

} // namespace vardelto
