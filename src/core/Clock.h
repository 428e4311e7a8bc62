#pragma once

#include <QDate>
#include <QDateTime>

#include <optional>

// The program's one idea of "now": every date and time of day it records, shows or decides by
// comes from here, so tests (and the programs they start) can fix the moment for a whole
// process instead of depending on the day they happen to run.
namespace vardelto::Clock {

// Names a fixed moment (ISO 8601, local time unless it carries an offset, e.g.
// "2026-06-17T10:00:00") for every process that inherits it. Read once, at the first use.
inline constexpr char kEnvironmentVariable[] = "VARDELTO_NOW";

// The fixed moment when one is set, else the system's local date and time.
QDateTime now();
QDate today();

// Fixes the moment for the whole process (any thread); nullopt gives the system clock back.
// Wins over the environment variable.
void setNowForTesting(std::optional<QDateTime> moment);

} // namespace vardelto::Clock
