#include "core/PrivateSettingsFile.h"

#include "core/PrivateFiles.h"

#include "core/DataFolder.h"
#include "core/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vardelto {

namespace {

constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;

void makeOwnerOnly(const QString& path) {
    // O_NOFOLLOW: a link put in place after the check below is still not followed.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, kOwnerOnly);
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
    makePrivateFolder(home.path(QStringLiteral("Config")));
    // Through a link the pass phrase would land in a file someone else chose, and its mode
    // would be changed there.
    if (QFileInfo(path).isSymLink())
        Durdur(QStringLiteral("Gizli ayar dosyası sembolik bağlantı olamaz: %1. Bağlantıyı "
                              "kaldırıp yerine dosyanın kendisini koyun.")
                   .arg(path));
    makeOwnerOnly(path);
    return path;
}

} // namespace vardelto
