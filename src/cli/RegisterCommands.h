#pragma once

#include "cli/CliArguments.h"

namespace vardelto::cli {

// vardelto-cli list, show and import-mdb: the register as scripts see it. Each returns the
// process exit code (0; 1 when the register or the row cannot be read).
int runListCommand(const CliArguments& arguments);
int runShowCommand(const CliArguments& arguments);
int runImportMdbCommand(const CliArguments& arguments);

} // namespace vardelto::cli
