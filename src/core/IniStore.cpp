/*
 * Reads and writes single settings in INI files through a cache of parsed documents keyed by path.
 * Each public read or write takes the one process-wide lock, resolves the name and calls load,
 * which compares the file's stamp with the kept one and parses again only after a change. Writers
 * then change a copy of the document and hand it to save, which replaces the file and brings the
 * cache in line. The pointer from load leads into the store's own documents, so it is good only
 * under the lock and until the cache next changes.
 */
#include "core/IniStore.h"

#include "core/AtomicFile.h"
#include "core/Dialogs.h"
#include "core/IniDocument.h"

#include <QFile>
#include <QLoggingCategory>
#include <QMutex>

#include <cerrno>
#include <sys/stat.h>

namespace vardelto {

namespace {

// Debug lines are off at this level; a logging rule for vardelto.ini makes the reasons for skipped
// writes visible.
Q_LOGGING_CATEGORY(lcIni, "vardelto.ini", QtWarningMsg)

// Tells a missing key from a present one, also across an empty value.
const QString missingKey = QStringLiteral("xyz123");

// One for the process: two stores may point at the same file.
QMutex& iniMutex() {
    // Not recursive: a thread that holds it and calls the store again waits for itself.
    static QMutex mutex;
    return mutex;
}

QString readFailure(const QString& path, const QString& reason) {
    // One call fills both markers, so a "%2" inside the path is not taken for the second.
    return QStringLiteral("Ayar dosyası okunamadı: %1 (%2)").arg(path, reason);
}

QString writeFailure(const QString& path, const QString& reason) {
    return QStringLiteral("Ayar dosyası yazılamadı: %1 (%2)").arg(path, reason);
}

QString unstorableReason(const QString& section, const QString& key) {
    return QStringLiteral("[%1] %2 tek satır olarak yazılamaz").arg(section, key);
}

} // namespace

// dialogs is kept by reference and must outlive the store.
IniStore::IniStore(DataFolder folder, Dialogs& dialogs)
    : m_folder(std::move(folder))
    , m_dialogs(dialogs) {}

QString IniStore::resolve(const QString& FileName) const {
    if (FileName.contains(QLatin1Char('/')))
        return FileName;
    return m_folder.path(FileName + QStringLiteral(".Ini"));
}

// Size, modification and change times to the nanosecond, and the file's identity: an edit by
// hand changes at least one of them, an atomic replacement the identity. None for a file that
// cannot be looked at.
std::optional<IniStore::FileStamp> IniStore::stampOf(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    FileStamp stamp;
    stamp.size = info.st_size;
    // 2 s and 5 ns give 2000000005; the cast to 64 bits comes before the product, which a 32-bit
    // value could not hold.
    stamp.modifiedNs = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    stamp.changedNs = qint64(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec;
    stamp.device = info.st_dev;
    stamp.inode = info.st_ino;
    return stamp;
}

const IniDocument* IniStore::load(const QString& path, QString& reason) const {
    const std::optional<FileStamp> stamp = stampOf(path);
    if (!stamp) {
        // Taken before the cache call, which could overwrite errno.
        const int error = errno;
        m_cache.remove(path);
        // Missing counts as empty, so a first write creates the file; another error gives null,
        // and the writers then leave the unread file alone.
        if (error == ENOENT || error == ENOTDIR)
            return &m_missingFile;
        reason = qt_error_string(error);
        return nullptr;
    }
    const auto kept = m_cache.constFind(path);
    if (kept != m_cache.constEnd() && kept->stamp == *stamp)
        return &kept->document;

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_cache.remove(path);
        reason = file.errorString();
        return nullptr;
    }
    const QByteArray bytes = file.readAll();
    // readAll returns what it got even after an error; if kept, that part would replace the whole
    // file at the next write.
    if (file.error() != QFileDevice::NoError) {
        m_cache.remove(path);
        reason = file.errorString();
        return nullptr;
    }
    // The stamp taken before reading: a change made while reading is read again next time.
    return &m_cache.insert(path, {*stamp, IniDocument::fromBytes(bytes)})->document;
}

bool IniStore::save(const QString& path, const IniDocument& document, QString& reason) {
    if (!writeFileAtomically(path, document.toBytes(), &reason)) {
        m_cache.remove(path);
        return false;
    }
    // Stamped after the write, so the next load recognises the file and does not parse it again.
    if (const std::optional<FileStamp> stamp = stampOf(path))
        m_cache.insert(path, {*stamp, document});
    else
        m_cache.remove(path);
    return true;
}

QString IniStore::ReadIniFile(const QString& FileName, const QString& Section, const QString& Key,
                              const QString& D) {
    QString message;
    {
        QMutexLocker lock(&iniMutex());
        const QString path = resolve(FileName);
        QString reason;
        const IniDocument* kept = load(path, reason);
        if (!kept) {
            message = readFailure(path, reason);
        } else {
            const QString text = kept->value(Section, Key).value_or(missingKey);
            if (text != missingKey)
                return text;
            // A copy, since kept is const and save changes the cache it points into.
            IniDocument document = *kept;
            if (!document.setValue(Section, Key, D))
                message = writeFailure(path, unstorableReason(Section, Key));
            else if (!save(path, document, reason))
                message = writeFailure(path, reason);
        }
    }
    // Outside the lock: a message box runs events that may read settings themselves.
    if (!message.isEmpty())
        m_dialogs.ShowMessage(message);
    return D;
}

void IniStore::WriteIniFile(const QString& FileName, const QString& Section, const QString& Key,
                            const QString& D) {
    QMutexLocker lock(&iniMutex());
    const QString path = resolve(FileName);
    QString reason;
    const IniDocument* kept = load(path, reason);
    if (!kept) {
        qCDebug(lcIni) << "not written:" << readFailure(path, reason);
        return;
    }
    IniDocument document = *kept;
    if (!document.setValue(Section, Key, D))
        qCDebug(lcIni) << "not written:" << writeFailure(path, unstorableReason(Section, Key));
    else if (!save(path, document, reason))
        qCDebug(lcIni) << "not written:" << writeFailure(path, reason);
}

bool IniStore::UpdateIniFile(const QString& FileName,
                             const std::function<bool(IniDocument&)>& edit) {
    QMutexLocker lock(&iniMutex());
    const QString path = resolve(FileName);
    QString reason;
    const IniDocument* kept = load(path, reason);
    if (!kept) {
        qCDebug(lcIni) << "not written:" << readFailure(path, reason);
        return false;
    }
    IniDocument document = *kept;
    // edit worked on the copy, so declining leaves both the file and the kept document as they
    // were.
    if (!edit(document))
        return false;
    if (!save(path, document, reason)) {
        qCDebug(lcIni) << "not written:" << writeFailure(path, reason);
        return false;
    }
    return true;
}

IniDocument IniStore::loadOrEmpty(const QString& FileName) const {
    QMutexLocker lock(&iniMutex());
    const QString path = resolve(FileName);
    QString reason;
    const IniDocument* kept = load(path, reason);
    if (!kept) {
        qCDebug(lcIni) << readFailure(path, reason);
        return IniDocument();
    }
    // Returned by value: callers go on using it after the lock is gone.
    return *kept;
}

QStringList IniStore::ReadSections(const QString& FileName) const {
    return loadOrEmpty(FileName).sections();
}

QList<QPair<QString, QString>> IniStore::ReadSectionValues(const QString& FileName,
                                                           const QString& Section) const {
    return loadOrEmpty(FileName).sectionLines(Section);
}

} // namespace vardelto
