#include "core/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vardelto {

namespace {

QString temporarySuffix() {
    return QStringLiteral(".tmp");
}

bool writeAll(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

// "<name>.<pid>.tmp" of a process that no longer runs can only be the rest of a crash.
void removeDeadWritersTemporaries(const QDir& folder, const QString& fileName) {
    const QString prefix = fileName + QLatin1Char('.');
    const QStringList entries = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries) {
        if (!entry.startsWith(prefix) || !entry.endsWith(temporarySuffix()))
            continue;
        const QString middle =
            entry.sliced(prefix.size(), entry.size() - prefix.size() - temporarySuffix().size());
        bool isNumber = false;
        const qint64 pid = middle.toLongLong(&isNumber);
        if (!isNumber || pid <= 0 || pid == ::getpid())
            continue;
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            QFile::remove(folder.filePath(entry));
    }
}

void syncFolder(const QString& folder) {
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* errorText) {
    const QFileInfo link(path);
    const QFileInfo target(link.isSymLink() ? link.symLinkTarget() : link.absoluteFilePath());
    const QString folderPath = target.absolutePath();
    const QDir folder(folderPath);
    // When this fails, opening the temporary file below reports the precise reason.
    QDir().mkpath(folderPath);
    removeDeadWritersTemporaries(folder, target.fileName());

    const QString temporary = folder.filePath(target.fileName() + QLatin1Char('.') +
                                              QString::number(::getpid()) + temporarySuffix());
    const QByteArray temporaryName = QFile::encodeName(temporary);
    const QByteArray targetName = QFile::encodeName(target.absoluteFilePath());

    struct stat old {};
    const bool keepMode = ::stat(targetName.constData(), &old) == 0 && S_ISREG(old.st_mode);

    int fd = ::open(temporaryName.constData(),
                    O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
    bool ok = fd >= 0;
    if (ok && keepMode)
        ok = ::fchmod(fd, old.st_mode & 07777) == 0;
    ok = ok && writeAll(fd, bytes) && ::fsync(fd) == 0;
    int error = ok ? 0 : errno;
    if (fd >= 0 && ::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temporaryName.constData(), targetName.constData()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        if (fd >= 0)
            ::unlink(temporaryName.constData());
        if (errorText)
            *errorText = qt_error_string(error);
        return false;
    }
    syncFolder(folderPath);
    return true;
}

} // namespace vardelto
