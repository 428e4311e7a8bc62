#include "core/LocalPath.h"

#include "core/DataFolder.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringList>

namespace vardelto {

namespace {

// The folders beside the program that folder settings name, as the program spells them, with
// what the program itself puts below them: nothing, one file (the register), or one folder.
struct OwnFolder {
    QLatin1StringView name;
    QLatin1StringView below; // empty: nothing; "*": any one name
};

constexpr OwnFolder kOwnFolders[] = {
    {QLatin1StringView("Archive"), {}},
    {QLatin1StringView("Yedek"), {}},
    {QLatin1StringView("EkKart"), {}},
    {QLatin1StringView("DB"), QLatin1StringView("*")},
    {QLatin1StringView("Button_Data"), QLatin1StringView("JPEG")},
};

bool endsInSeparator(const QString& text) {
    return text.endsWith(QLatin1Char('/')) || text.endsWith(QLatin1Char('\\'));
}

// home + relative, cleaned, with the closing separator the text had.
QString inDataFolder(const DataFolder& home, const QString& relative, bool closingSeparator) {
    QString path = QDir::cleanPath(home.root() + relative);
    if (closingSeparator && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

// Only the end of the path counts: "C:\Temp\Arsiv\" is a folder of its own, not ours.
std::optional<QString> fromWindowsPath(const QString& text, const DataFolder& home) {
    const QStringList parts =
        text.split(QRegularExpression(QStringLiteral("[\\\\/]")), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return std::nullopt;
    const bool closing = endsInSeparator(text);
    const QString& last = parts.last();
    for (const OwnFolder& own : kOwnFolders) {
        if (last.compare(own.name, Qt::CaseInsensitive) == 0)
            return inDataFolder(home, QString(own.name), closing);
        if (own.below.isEmpty() || parts.size() < 2 ||
            parts[parts.size() - 2].compare(own.name, Qt::CaseInsensitive) != 0)
            continue;
        if (own.below == QLatin1StringView("*"))
            return inDataFolder(home, QString(own.name) + QLatin1Char('/') + last, closing);
        if (last.compare(own.below, Qt::CaseInsensitive) == 0)
            return inDataFolder(home, QString(own.name) + QLatin1Char('/') + own.below, closing);
    }
    return std::nullopt;
}

} // namespace

bool isWindowsPath(const QString& text) {
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    return text.contains(QLatin1Char('\\')) || drive.match(text).hasMatch();
}

std::optional<QString> localPath(const QString& text, const DataFolder& home) {
    if (isWindowsPath(text))
        return fromWindowsPath(text, home);
    if (QDir::isAbsolutePath(text)) {
        QString path = QDir::cleanPath(text);
        if (endsInSeparator(text) && !path.endsWith(QLatin1Char('/')))
            path += QLatin1Char('/');
        return path;
    }
    return inDataFolder(home, text, text.isEmpty() || endsInSeparator(text));
}

QString foreignPathMessage(const QString& where, const QString& text, const QString& used) {
    return QStringLiteral("Ayardaki Windows yolu bu bilgisayarda kullanılamaz: %1 = %2. Yerine "
                          "%3 kullanılıyor; ayarı bu bilgisayardaki bir klasörle değiştirin.")
        .arg(where, text, used);
}

} // namespace vardelto
