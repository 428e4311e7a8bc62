#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace vardelto {

// One run of the command-line tool the test binary was built with (VARDELTO_CLI_PATH).
struct CliRun {
    int exitCode = -1; // -1: it crashed or did not end
    QByteArray out;
    QString err;
};

inline CliRun runCli(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(VARDELTO_CLI_PATH), arguments);
    process.waitForFinished(120000);
    return CliRun{process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                  process.readAllStandardOutput(),
                  QString::fromUtf8(process.readAllStandardError())};
}

} // namespace vardelto
