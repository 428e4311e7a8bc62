#include "core/PrivateSettingsFile.h"

#include "core/DataFolder.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vardelto {

namespace {

constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;

void makeOwnerOnly(const QString& path) {
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, kOwnerOnly);
    if (fd < 0)
        return;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & 07777) != kOwnerOnly)
        ::fchmod(fd, kOwnerOnly);
    ::close(fd);
}

} // namespace

QString privateSettingsFile(const DataFolder& home) {
    const QString path = home.path(QStringLiteral("Config/Gizli.Ini"));
    QDir().mkpath(home.path(QStringLiteral("Config")));
    makeOwnerOnly(path);
    return path;
}

} // namespace vardelto
