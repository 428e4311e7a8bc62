#include "cli/CliArguments.h"
#include "cli/ReadCommand.h"
#include "core/OcrThreads.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    vardelto::restartWithOneOcrThread(argv);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Vardelto"));

    QString error;
    const auto arguments = vardelto::cli::parseCliArguments(app.arguments(), error);
    if (!arguments) {
        std::fprintf(stderr, "%s\n%s", error.toUtf8().constData(),
                     vardelto::cli::usageText().toUtf8().constData());
        return 2;
    }
    return vardelto::cli::runReadCommand(*arguments);
}
