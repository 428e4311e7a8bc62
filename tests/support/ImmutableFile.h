/*
 * Sets a file's immutable flag through ioctl for the lifetime of a scoped object; the destructor
 * clears it only if setting it worked, which isSet() reports.
 */
#pragma once

#include <QFile>
#include <QString>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace vardelto {

// A file nobody may replace, not even root, while the object lives: its rename fails.
class ImmutableFile {
public:
    explicit ImmutableFile(const QString& path)
        : m_path(path) {
        m_set = setFlag(true);
    }
    ~ImmutableFile() {
        if (m_set)
            setFlag(false);
    }
    bool isSet() const { return m_set; }

private:
    bool setFlag(bool on) {
        const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        int flags = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        // FS_IOC_SETFLAGS writes the whole set, so the flags read above go back with one bit
        // changed; otherwise the file's other attributes would be lost.
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return ok;
    }
    QString m_path;
    bool m_set = false;
};

} // namespace vardelto
