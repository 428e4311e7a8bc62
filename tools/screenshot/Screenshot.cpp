// Takes a picture of the main window after it read a page: the program as a receptionist sees
// it, over a data folder of its own that is removed afterwards.
#include "app/DataModuleCreate.h"
#include "core/AppContext.h"
#include "core/Dialogs.h"
#include "core/ProcessSetup.h"
#include "records/register/RegisterModule.h"
#include "shell/MainWindow.h"
#include "shell/WindowStatus.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>

int main(int argc, char** argv) {
    vardelto::restartWithOneOcrThread(argv);
    vardelto::ensureRuntimeDirectory();
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("PNG file to write"),
                                 QStringLiteral("FILE"));
    parser.addOption(out);
    const QCommandLineOption size(QStringLiteral("size"), QStringLiteral("window size, WxH"),
                                  QStringLiteral("SIZE"), QStringLiteral("1360x860"));
    parser.addOption(size);
    parser.addPositionalArgument(QStringLiteral("image"), QStringLiteral("page to read"));
    parser.process(app);
    QTextStream err(stderr);
    const QStringList sides = parser.value(size).split(u'x');
    const QSize windowSize(sides.value(0).toInt(), sides.value(1).toInt());
    if (parser.positionalArguments().size() != 1 || parser.value(out).isEmpty() ||
        windowSize.isEmpty()) {
        err << "usage: vardelto-screenshot --out FILE.png [--size WxH] IMAGE\n";
        return 2;
    }

    QTemporaryDir home;
    vardelto::NonInteractiveDialogs dialogs;
    vardelto::WindowStatus status;
    vardelto::AppContext context(vardelto::DataFolder(home.path()), dialogs, status);
    vardelto::RegisterModule registerModule(context);
    vardelto::DataModuleCreate(context, &registerModule);
    vardelto::MainWindow window(context, registerModule, status);
    // Nothing of the person's own settings (list layout, the list's share) comes in.
    window.userSettings = [&home] {
        return std::make_unique<QSettings>(home.filePath(QStringLiteral("user.ini")),
                                           QSettings::IniFormat);
    };
    window.show();
    // After the show, which fits the window to the platform's screen, whatever its size.
    window.resize(windowSize);
    window.TaraAlgila(parser.positionalArguments().first());
    QApplication::processEvents();
    if (!window.grab().save(parser.value(out))) {
        err << "cannot write " << parser.value(out) << "\n";
        return 1;
    }
    return 0;
}
