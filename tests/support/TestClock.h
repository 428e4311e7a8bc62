#pragma once

#include "core/Clock.h"

#include <QDateTime>
#include <QtGlobal>

namespace vardelto::test {

// The moment every test process runs at, whatever the system's date: a Wednesday morning in
// June, far from midnight and from a month's or a year's end.
inline QDateTime referenceMoment() {
    return QDateTime(QDate(2026, 6, 17), QTime(10, 0));
}

// Fixes the program's clock for this process and, through the environment, for the programs it
// starts. A moment already in the environment is kept, so a whole run can be moved to another.
inline void fixClockForTests() {
    if (qEnvironmentVariableIsEmpty(Clock::kEnvironmentVariable))
        qputenv(Clock::kEnvironmentVariable, referenceMoment().toString(Qt::ISODate).toLatin1());
    Clock::setNowForTesting(
        QDateTime::fromString(qEnvironmentVariable(Clock::kEnvironmentVariable), Qt::ISODate));
}

} // namespace vardelto::test
