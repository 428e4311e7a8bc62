/*
 * Sets one password from standard input. The line is read and, on a terminal, confirmed before the
 * application context is built; then it is stored for a local user or for one of the two gates. A
 * VardeltoError on the way ends in a single catch that prints the reason and returns 1.
 */
#include "cli/PasswordCommand.h"

#include "app/DataModuleCreate.h"
#include "cli/ConsoleText.h"
#include "core/AppContext.h"
#include "core/Errors.h"
#include "records/UserPasswords.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace vardelto::cli {

namespace {

// One line of standard input without its line end; on a terminal typed without echo.
std::optional<QString> readLine(const QString& prompt) {
    // The prompt and the echo control are for a terminal only; piped input is read as it comes.
    const bool terminal = ::isatty(STDIN_FILENO) == 1;
    termios saved{};
    if (terminal) {
        print(stderr, prompt);
        ::tcgetattr(STDIN_FILENO, &saved);
        // Only ECHO is cleared in the copy, so input still arrives line by line, and the saved
        // settings can be put back unchanged.
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::string line;
    const bool read = static_cast<bool>(std::getline(std::cin, line));
    if (terminal) {
        ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        // The Enter key was not echoed either, so the cursor is moved to a new line here.
        print(stderr, QStringLiteral("\n"));
    }
    // End of input without a character gives nullopt, while an empty line gives an empty string,
    // which is a valid answer.
    if (!read)
        return std::nullopt;
    // getline drops only the newline, so a line ended by CR LF would otherwise carry the CR into
    // the password.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromStdString(line);
}

QString readPassword() {
    const std::optional<QString> password = readLine(QStringLiteral("Yeni şifre: "));
    if (!password)
        Durdur(QStringLiteral("Şifre okunamadı: standart giriş boş."));
    // The second readLine runs only on a terminal. End of input there gives nullopt, which equals
    // no password and so counts as a mismatch.
    if (::isatty(STDIN_FILENO) == 1 &&
        readLine(QStringLiteral("Yeni şifre (tekrar): ")) != password)
        Durdur(QStringLiteral("Yeni şifre ile tekrarı aynı değil."));
    return *password;
}

} // namespace

int runSifreAtaCommand(const CliArguments& arguments) {
    NonInteractiveDialogs dialogs;
    StderrStatusSink status(true);
    try {
        // Read first: without a password nothing in the data folder is touched.
        const QString password = readPassword();
        AppContext app(DataFolder::locate(arguments.home), dialogs, status);
        DataModuleCreate(app, nullptr);
        if (!arguments.userCode.isEmpty()) {
            setLocalUserPassword(app, arguments.userCode, password);
            print(
                stdout,
                QStringLiteral("%1 kullanıcısının şifresi kaydedildi.\n").arg(arguments.userCode));
        } else {
            // Without a user code adminGate alone decides: when it is false the print gate is set,
            // and printGate is not consulted.
            const PasswordGate gate =
                arguments.adminGate ? PasswordGate::Admin : PasswordGate::Print;
            setGatePassword(app, gate, password);
            const QString which =
                arguments.adminGate ? QStringLiteral("Yönetici") : QStringLiteral("Yazdırma");
            print(stdout, password.isEmpty()
                              ? QStringLiteral("%1 şifresi kaldırıldı.\n").arg(which)
                              : QStringLiteral("%1 şifresi kaydedildi.\n").arg(which));
        }
        return 0;
    } catch (const VardeltoError& error) {
        print(stderr, error.text() + QLatin1Char('\n'));
        return 1;
    }
}

} // namespace vardelto::cli
