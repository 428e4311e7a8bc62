#pragma once

#include "cli/CliArguments.h"

namespace vardelto::cli {

// vardelto-cli read: reads one page, or a front and a back, and prints what was read.
// Returns the process exit code.
int runReadCommand(const CliArguments& arguments);

} // namespace vardelto::cli
