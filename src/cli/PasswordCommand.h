#pragma once

#include "cli/CliArguments.h"

namespace vardelto::cli {

// vardelto-cli sifre-ata: sets a local user's password (--kullanici KOD) or the administrator
// (--yonetici) or print (--yazdir) password, stored hashed. The password is read from standard
// input, one line, never from the command line and never echoed; on a terminal it is asked
// twice. Returns 0, or 1 with the reason on stderr and the files as they were.
int runSifreAtaCommand(const CliArguments& arguments);

} // namespace vardelto::cli
