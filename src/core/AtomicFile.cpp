/*
 * Replaces files so that a reader finds the old content or the new, not a half-written mix. The
 * bytes go to a temporary file in the target's folder, which is synced and then renamed over the
 * target. For several files, all temporaries are written and the old contents read before the
 * first rename, so that files already replaced can be put back when a later rename fails. The
 * helpers pass errno up, and the public functions turn it into text.
 */
#include "core/AtomicFile.h"

#include "core/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace vardelto {

namespace {

QString temporarySuffix() {
    return QStringLiteral(".tmp");
}

// write may take only part of the bytes, so the loop moves on by what was taken: of 10 bytes with
// 4 written, 6 are left. A call interrupted by a signal is repeated.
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
        // For the target "a.ini" the entry "a.ini.123.tmp" gives the middle "123".
        const QString middle =
            entry.sliced(prefix.size(), entry.size() - prefix.size() - temporarySuffix().size());
        bool isNumber = false;
        const qint64 pid = middle.toLongLong(&isNumber);
        // Zero and negative numbers are skipped because kill would take them for process groups.
        if (!isNumber || pid <= 0 || pid == ::getpid())
            continue;
        // Signal 0 sends nothing and only tests for the process. ESRCH alone shows that it is
        // gone; EPERM means that it runs under another user, so its file stays.
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            QFile::remove(folder.filePath(entry));
    }
}

// A rename is sure to survive a crash only once the folder is synced too. A failure here is not
// reported, since the new content is already in place.
void syncFolder(const QString& folder) {
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// A file's new content written beside it, ready to be renamed over it.
struct Sibling {
    QString folder;
    // Both names are absolute and already encoded for the system calls.
    QByteArray temporaryName;
    QByteArray targetName;
};

// Writes and syncs the sibling; on failure nothing is left behind and error holds errno.
bool writeSibling(const QString& path, const QByteArray& bytes, Sibling& sibling, int& error) {
    // A link is resolved first, so that the rename replaces the file it points to and the link
    // stays.
    const QFileInfo link(path);
    const QFileInfo target(link.isSymLink() ? link.symLinkTarget() : link.absoluteFilePath());
    sibling.folder = target.absolutePath();
    const QDir folder(sibling.folder);
    // When this fails, opening the temporary file below reports the precise reason.
    makePrivateFolder(sibling.folder);
    removeDeadWritersTemporaries(folder, target.fileName());

    const QString temporary = folder.filePath(target.fileName() + QLatin1Char('.') +
                                              QString::number(::getpid()) + temporarySuffix());
    sibling.temporaryName = QFile::encodeName(temporary);
    sibling.targetName = QFile::encodeName(target.absoluteFilePath());

    struct stat old {};
    const bool keepMode = ::stat(sibling.targetName.constData(), &old) == 0 && S_ISREG(old.st_mode);

    // The file starts readable by its owner alone and keeps 0600 when there is no regular file
    // whose mode it could take over.
    const int fd = ::open(sibling.temporaryName.constData(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    bool ok = fd >= 0;
    // fchmod is not cut by the umask as the mode given to open is. The mask drops the file type
    // bits: 0100644 becomes 0644.
    if (ok && keepMode)
        ok = ::fchmod(fd, old.st_mode & 07777) == 0;
    // Synced before the rename, or a crash could leave the target's name on data that never
    // reached the disk.
    ok = ok && writeAll(fd, bytes) && ::fsync(fd) == 0;
    // Taken at once, before close or unlink can change errno.
    error = ok ? 0 : errno;
    // close can report a late write error, so it counts as a failure too, but it does not replace
    // an earlier error.
    if (fd >= 0 && ::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok && fd >= 0)
        ::unlink(sibling.temporaryName.constData());
    return ok;
}

bool renameSibling(const Sibling& sibling, int& error) {
    if (::rename(sibling.temporaryName.constData(), sibling.targetName.constData()) != 0) {
        error = errno;
        return false;
    }
    syncFolder(sibling.folder);
    return true;
}

} // namespace

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* errorText) {
    Sibling sibling;
    int error = 0;
    if (writeSibling(path, bytes, sibling, error) && renameSibling(sibling, error))
        return true;
    ::unlink(sibling.temporaryName.constData());
    if (errorText)
        *errorText = qt_error_string(error);
    return false;
}

// Each rename is atomic, the set is not: between two renames a reader can see the first file new
// and the second still old.
bool writeFilesAtomically(const QList<FileContent>& files, QString* errorText) {
    QList<Sibling> siblings;
    int error = 0;
    const auto fail = [&](const QString& path) {
        if (errorText)
            *errorText = path + QStringLiteral(": ") + qt_error_string(error);
        return false;
    };
    for (const FileContent& file : files) {
        Sibling sibling;
        if (!writeSibling(file.path, file.bytes, sibling, error)) {
            for (const Sibling& written : siblings)
                ::unlink(written.temporaryName.constData());
            return fail(file.path);
        }
        siblings.append(sibling);
    }
    // What the files held, to put back should a rename fail after others succeeded.
    // What is there but cannot be read (or is no plain file) could not be put back: nothing is
    // replaced then.
    QList<std::optional<QByteArray>> before;
    // Entry i of before belongs to siblings[i] and files[i]; nullopt marks a target that did not
    // exist.
    for (qsizetype i = 0; i < siblings.size(); ++i) {
        const QFileInfo info(QFile::decodeName(siblings[i].targetName));
        QFile old(info.absoluteFilePath());
        if (!info.exists()) {
            before.append(std::nullopt);
            continue;
        }
        if (!info.isFile() || !old.open(QIODevice::ReadOnly)) {
            // No system call here leaves an errno to rely on, so a fitting one is chosen for the
            // message.
            error = info.isDir() ? EISDIR : EACCES;
            for (const Sibling& written : siblings)
                ::unlink(written.temporaryName.constData());
            return fail(files[i].path);
        }
        before.append(old.readAll());
    }
    for (qsizetype i = 0; i < siblings.size(); ++i) {
        if (renameSibling(siblings[i], error))
            continue;
        // With three files and a failure at i = 1, temporaries 1 and 2 are deleted and target 0 is
        // put back: rewritten if it existed before, removed if it was new. The result of putting
        // back is not checked, and the error reported stays that of the rename.
        for (qsizetype j = i; j < siblings.size(); ++j)
            ::unlink(siblings[j].temporaryName.constData());
        for (qsizetype j = 0; j < i; ++j) {
            const QString target = QFile::decodeName(siblings[j].targetName);
            if (before[j])
                writeFileAtomically(target, *before[j], nullptr);
            else
                QFile::remove(target);
        }
        return fail(files[i].path);
    }
    return true;
}

} // namespace vardelto
