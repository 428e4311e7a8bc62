/*
 * Converts stored texts to flags and numbers and tells a server database from a file one. Bad
 * input is not reported here: callers get an empty optional or their own fallback.
 */
#include "core/SettingValues.h"

#include <QLocale>
#include <QStringList>

namespace vardelto {

bool flagValue(const QString& text) {
    return text == QLatin1String("1");
}

std::optional<int> wholeNumber(const QString& text) {
    // toInt would also take surrounding blanks; a stored value with them is not a number.
    if (text.isEmpty() || text.front().isSpace() || text.back().isSpace())
        return std::nullopt;
    bool ok = false;
    // Base 10 reads "010" as ten and refuses "0x10"; a number too large for int fails as well.
    const int value = text.toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

int integerValue(const QString& text, int fallback) {
    return wholeNumber(text).value_or(fallback);
}

double realValue(const QString& text, double fallback) {
    bool ok = false;
    // The system's notation goes first, so "1,5" is 1.5 on a Turkish system.
    double value = QLocale::system().toDouble(text, &ok);
    if (!ok)
        value = QLocale::c().toDouble(text, &ok);
    return ok ? value : fallback;
}

bool namesServerBackEnd(const QString& connectionText) {
    if (connectionText.contains(QLatin1String(".Jet."), Qt::CaseInsensitive))
        return false;
    const QStringList parts = connectionText.split(QLatin1Char(';'));
    for (const QString& part : parts) {
        const qsizetype equals = part.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        // compare gives 0 for equal texts, so this skips names other than Provider.
        if (part.left(equals).trimmed().compare(QLatin1String("Provider"), Qt::CaseInsensitive))
            continue;
        const QString provider = part.mid(equals + 1).trimmed();
        return provider.compare(QLatin1String("SQLite"), Qt::CaseInsensitive) != 0;
    }
    // Reached without a Provider entry: "Server=db" counts as a server.
    return true;
}

} // namespace vardelto
