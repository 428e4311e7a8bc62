#include "records/archive/ArchiveFiles.h"

#include "core/Dialogs.h"
#include "core/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vardelto {

namespace {

constexpr qint64 kCopyChunk = qint64(1) << 20;

QString openFailure(const QFile& file) {
    return QStringLiteral("Dosya açılamadı: %1 (%2)").arg(file.fileName(), file.errorString());
}

QString copyFailure(const QString& Src, const QString& Dest, const QString& reason) {
    return QStringLiteral("Dosya kopyalanırken hata oluştu: %1 --> %2 (%3)").arg(Src, Dest, reason);
}

// The first error met, or an empty text when every byte arrived.
QString copyBytes(QFile& source, QFile& target) {
    QByteArray chunk;
    while (true) {
        chunk = source.read(kCopyChunk);
        if (source.error() != QFileDevice::NoError)
            return source.errorString();
        if (chunk.isEmpty())
            return {};
        if (target.write(chunk) != chunk.size())
            return target.errorString();
    }
}

} // namespace

void DeleteDir(const QString& DirName) {
    // Keeps going past what it cannot delete and removes links rather than following them.
    QDir(DirName).removeRecursively();
}

bool FileCopy(Dialogs& dialogs, const QString& Src, const QString& Dest) {
    // A plain read-only open shares the file: others may go on reading and writing it.
    QFile source(Src);
    if (!source.open(QIODevice::ReadOnly))
        Durdur(openFailure(source));
    QFile target(Dest);
    if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate))
        Durdur(openFailure(target));

    QString failure = copyBytes(source, target);
    if (failure.isEmpty() && !target.flush())
        failure = target.errorString();
    target.close();
    if (failure.isEmpty() && target.error() != QFileDevice::NoError)
        failure = target.errorString();
    if (failure.isEmpty())
        return true;
    if (QFileInfo(Dest).isFile())
        QFile::remove(Dest);
    dialogs.ShowMessage(copyFailure(Src, Dest, failure));
    return false;
}

} // namespace vardelto
