#pragma once

#include "cli/CliArguments.h"

namespace vardelto::cli {

// vardelto-cli read: reads one page, or a front and a back, through the program's scan command
// and prints what was read; with --save the pages are archived and the record saved.
int runReadCommand(const CliArguments& arguments);

// vardelto-cli scan: the same from the configured scanner. No page acquired (no scanner set, an
// unknown scanner, a device error) prints the program's message and fails.
int runScanCommand(const CliArguments& arguments);

} // namespace vardelto::cli
