#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace vardelto {

// Replaces the file at path with bytes so that at every moment the path holds either the
// complete old or the complete new content, also when the process dies half way: the bytes go
// to a sibling "<name>.<pid>.tmp", are synced to disk and then renamed over the file. Missing
// parent folders are created owner-only; a symbolic link is followed, not replaced; an existing
// file keeps its permissions, a new one is the owner's only (guest data and settings live here).
// Siblings left behind by writers that died are removed. On failure the file is untouched and
// errorText (when given) holds the system's reason.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* errorText);

struct FileContent {
    QString path;
    QByteArray bytes;
};

// The same for several files that belong together: every sibling is written and synced first,
// and only when all of them are on disk are they renamed over their files. When a sibling cannot
// be written, every sibling is removed and no file changes; when a rename fails half way, the
// files already replaced get their old content back (or are removed when they were new).
bool writeFilesAtomically(const QList<FileContent>& files, QString* errorText);

} // namespace vardelto
