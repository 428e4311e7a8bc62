/*
 * Creates folders and files that only their owner can open, handing the mode to the creating
 * system call itself so that there is no moment of wider access.
 */
#include "core/PrivateFiles.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vardelto {

bool makePrivateFolder(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (QFileInfo(absolute).isDir())
        return true;
    const QString parent = QFileInfo(absolute).absolutePath();
    // Parents are made from the top down; the root is its own parent, which ends the climb.
    if (parent != absolute && !makePrivateFolder(parent))
        return false;
    // Another process may make the same folder at the same moment.
    return ::mkdir(QFile::encodeName(absolute).constData(), 0700) == 0 || errno == EEXIST;
}

int createPrivateFile(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return errno;
    ::close(fd);
    return 0;
}

} // namespace vardelto
