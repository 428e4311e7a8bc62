// A program that does what the desk program does with its single instance, for the tests that
// start it twice: probe <name> <log> [--release <file>] [--answer-wait-ms <n>] [--read-nothing]
// [-- <arguments>]
#include "shell/HandOverText.h"
#include "shell/SingleInstance.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QStringList>

#include <cstdio>

namespace {

// Each call opens, writes and closes the log, so a line is in the file once the call returns and a
// test can read it while the probe still runs. Append creates a missing file.
void appendLine(const QString& log, const QString& line) {
    QFile file(log);
    if (file.open(QIODevice::Append))
        file.write((line + QLatin1Char('\n')).toUtf8());
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    if (arguments.size() < 2)
        return 2;
    const QString name = arguments.takeFirst();
    const QString log = arguments.takeFirst();
    QString release;
    int answerWaitMs = vardelto::SingleInstance::kAnswerWaitMs;
    bool readNothing = false;
    // What follows "--" stays in the list and becomes the text handed over; without "--" the loop
    // empties the list.
    while (!arguments.isEmpty()) {
        const QString option = arguments.takeFirst();
        if (option == QLatin1String("--"))
            break;
        if (option == QLatin1String("--release"))
            release = arguments.takeFirst();
        else if (option == QLatin1String("--answer-wait-ms"))
            answerWaitMs = arguments.takeFirst().toInt();
        else if (option == QLatin1String("--read-nothing"))
            readNothing = true;
    }

    vardelto::SingleInstance instance(name);
    // The printed word tells the results apart, since exit code 2 also stands for missing
    // arguments. Running alone goes on to the event loop.
    switch (instance.start(vardelto::handOverText(arguments), answerWaitMs)) {
    case vardelto::SingleInstance::Start::HandedOver:
        std::puts("HANDED_OVER");
        return 0;
    case vardelto::SingleInstance::Start::NotRead:
        std::puts("NOT_READ");
        return 2;
    case vardelto::SingleInstance::Start::NotAnswered:
        std::puts("NOT_ANSWERED");
        return 3;
    case vardelto::SingleInstance::Start::Running:
        break;
    }
    instance.acceptHandOvers([&](const QString& text, const vardelto::HandOverAnswer& answer) {
        appendLine(log, QStringLiteral("received:") + text);
        // Handling takes until the test says so: the sender must still be waiting then.
        const QDeadlineTimer deadline(60'000);
        // processEvents keeps this process responsive while the handler is held. Without --release
        // the loop is never entered, and the deadline ends it even if the file never appears.
        while (!release.isEmpty() && !QFile::exists(release) && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        appendLine(log, QStringLiteral("handled:") + text);
        answer(!readNothing);
    });
    std::puts("RUNNING");
    // Output to a pipe is buffered and exec() does not return while the probe serves, so the word
    // is pushed out here; the branches above rely on the flush at exit.
    std::fflush(stdout);
    return app.exec();
}
