#pragma once

namespace vardelto {

// Tesseract's OpenMP threads make it about three times slower on a two-core desk computer.
// The OpenMP runtime reads its thread limit once, when the program is loaded, so when the limit
// is not set yet this sets it and starts the same program again in place. Call first in main().
void restartWithOneOcrThread(char** argv);

// Qt wants a private runtime folder for a GUI application and complains on stderr when the
// session has none (a service, a terminal over ssh): a private one under the temporary folder
// is made then.
void ensureRuntimeDirectory();

} // namespace vardelto
