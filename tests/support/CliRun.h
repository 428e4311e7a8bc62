#pragma once

#include "support/TestPaths.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace vardelto {

// One run of the command-line tool the test binary was built with.
struct CliRun {
    int exitCode = -1; // -1: it crashed or did not end
    QByteArray out;
    QString err;
};

// input is what the tool reads on its standard input, which is closed after it.
inline CliRun
runCli(const QStringList& arguments, const QByteArray& input = {},
       const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(test::cliProgram(), arguments);
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(120000);
    return CliRun{process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                  process.readAllStandardOutput(),
                  QString::fromUtf8(process.readAllStandardError())};
}

} // namespace vardelto
