#include "core/AppContext.h"
#include "core/ProcessSetup.h"
#include "records/register/DataModuleCreate.h"
#include "records/register/RegisterModule.h"
#include "shell/MainWindow.h"
#include "shell/QtDialogs.h"

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char** argv) {
    vardelto::restartWithOneOcrThread(argv);
    vardelto::ensureRuntimeDirectory();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vardelto"));
    QApplication::setDesktopFileName(QStringLiteral("org.vardelto.Vardelto"));

    QCommandLineParser parser;
    const QCommandLineOption home(QStringLiteral("home"),
                                  QStringLiteral("Ayarların ve kayıtların klasörü"),
                                  QStringLiteral("KLASÖR"));
    parser.addOption(home);
    parser.addHelpOption();
    parser.process(app);

    vardelto::QtDialogs dialogs;
    vardelto::NullStatusSink status;
    vardelto::AppContext context(vardelto::DataFolder::locate(parser.value(home)), dialogs, status);
    vardelto::RegisterModule registerModule(context);
    vardelto::DataModuleCreate(context, registerModule);
    vardelto::MainWindow window(context);
    dialogs.setParentWindow(&window);
    window.show();
    return app.exec();
}
