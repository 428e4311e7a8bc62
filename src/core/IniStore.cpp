#include "core/IniStore.h"

#include "core/AtomicFile.h"
#include "core/Dialogs.h"
#include "core/IniDocument.h"

#include <QFile>
#include <QLoggingCategory>
#include <QMutex>

namespace vardelto {

namespace {

Q_LOGGING_CATEGORY(lcIni, "vardelto.ini", QtWarningMsg)

// Tells a missing key from a present one, also across an empty value.
const QString missingKey = QStringLiteral("xyz123");

// One for the process: two stores may point at the same file.
QMutex& iniMutex() {
    static QMutex mutex;
    return mutex;
}

QString readFailure(const QString& path, const QString& reason) {
    return QStringLiteral("Ayar dosyası okunamadı: %1 (%2)").arg(path, reason);
}

QString writeFailure(const QString& path, const QString& reason) {
    return QStringLiteral("Ayar dosyası yazılamadı: %1 (%2)").arg(path, reason);
}

QString unstorableReason(const QString& section, const QString& key) {
    return QStringLiteral("[%1] %2 tek satır olarak yazılamaz").arg(section, key);
}

} // namespace

IniStore::IniStore(DataFolder folder, Dialogs& dialogs)
    : m_folder(std::move(folder))
    , m_dialogs(dialogs) {}

QString IniStore::resolve(const QString& FileName) const {
    if (FileName.contains(QLatin1Char('/')))
        return FileName;
    return m_folder.path(FileName + QStringLiteral(".Ini"));
}

bool IniStore::load(const QString& path, IniDocument& document, QString& reason) {
    QFile file(path);
    if (!file.exists()) {
        document = IniDocument();
        return true;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        reason = file.errorString();
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        reason = file.errorString();
        return false;
    }
    document = IniDocument::fromBytes(bytes);
    return true;
}

QString IniStore::ReadIniFile(const QString& FileName, const QString& Section, const QString& Key,
                              const QString& D) {
    QString message;
    {
        QMutexLocker lock(&iniMutex());
        const QString path = resolve(FileName);
        IniDocument document;
        QString reason;
        if (!load(path, document, reason)) {
            message = readFailure(path, reason);
        } else {
            const QString text = document.value(Section, Key).value_or(missingKey);
            if (text != missingKey)
                return text;
            if (!document.setValue(Section, Key, D))
                message = writeFailure(path, unstorableReason(Section, Key));
            else if (!writeFileAtomically(path, document.toBytes(), &reason))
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
    IniDocument document;
    QString reason;
    if (!load(path, document, reason))
        qCDebug(lcIni) << "not written:" << readFailure(path, reason);
    else if (!document.setValue(Section, Key, D))
        qCDebug(lcIni) << "not written:" << writeFailure(path, unstorableReason(Section, Key));
    else if (!writeFileAtomically(path, document.toBytes(), &reason))
        qCDebug(lcIni) << "not written:" << writeFailure(path, reason);
}

IniDocument IniStore::loadOrEmpty(const QString& FileName) const {
    QMutexLocker lock(&iniMutex());
    const QString path = resolve(FileName);
    IniDocument document;
    QString reason;
    if (!load(path, document, reason)) {
        qCDebug(lcIni) << readFailure(path, reason);
        return IniDocument();
    }
    return document;
}

QStringList IniStore::ReadSections(const QString& FileName) const {
    return loadOrEmpty(FileName).sections();
}

QList<QPair<QString, QString>> IniStore::ReadSectionValues(const QString& FileName,
                                                           const QString& Section) const {
    return loadOrEmpty(FileName).sectionLines(Section);
}

} // namespace vardelto
