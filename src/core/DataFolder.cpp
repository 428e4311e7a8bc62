/*
 * Takes the first candidate folder that is not empty, has it created when missing, and keeps it as
 * a clean absolute path. The closing slash added here is what lets path() join names by plain
 * concatenation.
 */
#include "core/DataFolder.h"

#include "core/PrivateFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace vardelto {

namespace {

QString withTrailingSlash(QString path) {
    // cleanPath drops a closing slash except on a root such as "/", hence the check before one is
    // added.
    path = QDir::cleanPath(QDir(path).absolutePath());
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

bool isWritableFolder(const QString& path) {
    const QFileInfo info(path);
    return !path.isEmpty() && info.isDir() && info.isWritable();
}

} // namespace

DataFolder::DataFolder(const QString& root)
    : m_root(withTrailingSlash(root)) {}

DataFolder DataFolder::locate(const QString& explicitHome) {
    QString chosen = explicitHome;
    if (chosen.isEmpty())
        chosen = qEnvironmentVariable("VARDELTO_HOME");
    // applicationDirPath() needs a living application object; without one this candidate is
    // skipped.
    if (chosen.isEmpty() && QCoreApplication::instance()) {
        const QString exeDir = QCoreApplication::applicationDirPath();
        if (isWritableFolder(exeDir))
            chosen = exeDir;
    }
    if (chosen.isEmpty()) {
        chosen = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                 QStringLiteral("/Vardelto");
    }
    makePrivateFolder(chosen); // guests' data: a folder the program makes is the owner's only
    return DataFolder(chosen);
}

} // namespace vardelto
