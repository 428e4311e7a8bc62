/*
 * Prepares the process, creates the Qt application, parses the arguments and hands them to the
 * function of the chosen command, whose result becomes the exit code. The environment must be set
 * before QGuiApplication is constructed, because Qt picks its platform plugin there.
 */
#include "cli/CliArguments.h"
#include "cli/PassCommands.h"
#include "cli/PasswordCommand.h"
#include "cli/RegisterCommands.h"
#include "core/ProcessSetup.h"

#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv) {
    vardelto::restartWithOneOcrThread(argv);
    vardelto::ensureRuntimeDirectory();
    // Glyphs are drawn to compare with what was scanned: that needs a GUI application, which
    // here never opens a window.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Vardelto"));

    QString error;
    const auto arguments = vardelto::cli::parseCliArguments(app.arguments(), error);
    // Words that make no command end with 2, which a script can tell from the 1 of a command that
    // failed.
    if (!arguments) {
        std::fprintf(stderr, "%s\n%s", error.toUtf8().constData(),
                     vardelto::cli::usageText().toUtf8().constData());
        return 2;
    }
    if (arguments->command == QLatin1String("list"))
        return vardelto::cli::runListCommand(*arguments);
    if (arguments->command == QLatin1String("show"))
        return vardelto::cli::runShowCommand(*arguments);
    if (arguments->command == QLatin1String("import-mdb"))
        return vardelto::cli::runImportMdbCommand(*arguments);
    if (arguments->command == QLatin1String("sifre-ata"))
        return vardelto::cli::runSifreAtaCommand(*arguments);
    if (arguments->command == QLatin1String("scan"))
        return vardelto::cli::runScanCommand(*arguments);
    // Whatever was not matched above runs as read, so a new command needs its own test before this
    // line.
    return vardelto::cli::runReadCommand(*arguments);
}
