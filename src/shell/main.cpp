/*
 * Starts the program: it settles which data folder is in use, then either passes its arguments to
 * a running instance and exits, or becomes that instance and opens the main window. The dialogs,
 * status and context are built first, because the login form, the register module and the window
 * all work on that one context. A refused login ends the run with code 0 before the window is
 * shown. Text handed over by later starts enters through the window, as this start's own arguments
 * do.
 */
#include "app/DataModuleCreate.h"
#include "core/AppContext.h"
#include "core/ProcessSetup.h"
#include "records/register/RegisterModule.h"
#include "shell/HandOverText.h"
#include "shell/LoginForm.h"
#include "shell/MainWindow.h"
#include "shell/QtDialogs.h"
#include "shell/SingleInstance.h"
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
    // Declared for the help text only: the parser does not check positional arguments, so whatever
    // is given reaches positionalArguments() as it stands.
    parser.addPositionalArgument(
        QStringLiteral("resim"),
        QStringLiteral("Okunacak resim; ONYUZ veya ARKAYUZ ile yüzü seçilir"),
        QStringLiteral("[ONYUZ|ARKAYUZ] [resim]"));
    parser.addHelpOption();
    // Handles --help and unknown options by ending the process here, so nothing below runs for
    // them.
    parser.process(app);

    const vardelto::DataFolder folder = vardelto::DataFolder::locate(parser.value(home));
    // A second start hands its image over to the program already running on this data folder.
    // Its exit code tells what came of it: 0 read, 2 nothing read, 1 no answer.
    vardelto::SingleInstance instance(vardelto::singleInstanceName(folder.root()));
    const QString handOver = vardelto::handOverText(parser.positionalArguments());
    switch (instance.start(handOver)) {
    // The only case that leaves the switch; the others return before any dialog, context or window
    // exists.
    case vardelto::SingleInstance::Start::Running:
        break;
    case vardelto::SingleInstance::Start::HandedOver:
        return 0;
    case vardelto::SingleInstance::Start::NotRead:
        qWarning("Çalışan Vardelto sayfa okumadı: %s", qPrintable(handOver));
        return 2;
    case vardelto::SingleInstance::Start::NotAnswered:
        qWarning("Çalışan Vardelto yanıt vermedi: %s", qPrintable(instance.name()));
        return 1;
    }

    // Locals are destroyed in reverse order, so the window goes before the module, context, status
    // and dialogs it was built on. Keep this order of declarations.
    vardelto::QtDialogs dialogs;
    vardelto::WindowStatus status;
    vardelto::AppContext context(folder, dialogs, status);
    vardelto::RegisterModule registerModule(context);
    vardelto::DataModuleCreate(context, &registerModule);
    // The hotel-user login comes before the window; cancelling it ends the program.
    if (context.settings.GiristeKullaniciSor && !vardelto::TFLoginForm::Show(context))
        return 0;
    vardelto::MainWindow window(context, registerModule, status);
    // The dialogs had to exist before the window, since the context takes them, so they learn
    // their parent only now.
    dialogs.setParentWindow(&window);
    if (!window.KullaniciGirisi())
        return 0;
    dialogs.setSettingsDialog([&window] { window.AyarlariGoster(); });
    window.show();

    window.readStartArguments(parser.positionalArguments());
    // The window is captured by reference, which holds because it lives until exec() has returned.
    // The answer is moved on, leaving the window to deal with it.
    instance.acceptHandOvers([&window](const QString& text, vardelto::HandOverAnswer answer) {
        window.KimlikTarandi(text, std::move(answer));
    });
    return app.exec();
}
