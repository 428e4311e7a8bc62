#pragma once

#include "core/Clock.h"

#include <QDateTime>
#include <QProcessEnvironment>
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

// The environment for an outside program a test starts (a browser, node, a form of another
// toolkit): the test command may run the tests on a faked system clock (libfaketime), which is
// not theirs to run on.
inline QProcessEnvironment withRealSystemClock(QProcessEnvironment environment) {
    for (const QString& name : environment.keys())
        if (name == u"LD_PRELOAD" || name.startsWith(u"FAKETIME"))
            environment.remove(name);
    return environment;
}

} // namespace vardelto::test
