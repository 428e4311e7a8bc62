#include "app/DataModuleCreate.h"
#include "core/AppContext.h"
#include "core/ProcessSetup.h"
#include "records/register/RegisterModule.h"
#include "shell/MainWindow.h"
#include "shell/QtDialogs.h"
#include "shell/WindowStatus.h"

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
    parser.addPositionalArgument(
        QStringLiteral("resim"),
        QStringLiteral("Okunacak resim; ONYUZ veya ARKAYUZ ile yüzü seçilir"),
        QStringLiteral("[ONYUZ|ARKAYUZ] [resim]"));
    parser.addHelpOption();
    parser.process(app);

    vardelto::QtDialogs dialogs;
    vardelto::WindowStatus status;
    vardelto::AppContext context(vardelto::DataFolder::locate(parser.value(home)), dialogs, status);
    vardelto::RegisterModule registerModule(context);
    vardelto::DataModuleCreate(context, &registerModule);
    vardelto::MainWindow window(context, registerModule, status);
    dialogs.setParentWindow(&window);
    dialogs.setSettingsDialog([&window] { window.AyarlariGoster(); });
    window.show();
    window.readStartArguments(parser.positionalArguments());
    return app.exec();
}
