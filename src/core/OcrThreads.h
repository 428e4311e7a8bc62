#pragma once

namespace vardelto {

// Tesseract's OpenMP threads make it about three times slower on a two-core desk computer.
// The OpenMP runtime reads its thread limit once, when the program is loaded, so when the limit
// is not set yet this sets it and starts the same program again in place. Call first in main().
void restartWithOneOcrThread(char** argv);

} // namespace vardelto
