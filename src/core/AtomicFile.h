#pragma once

#include <QByteArray>
#include <QString>

namespace vardelto {

// Replaces the file at path with bytes so that at every moment the path holds either the
// complete old or the complete new content, also when the process dies half way: the bytes go
// to a sibling "<name>.<pid>.tmp", are synced to disk and then renamed over the file. Missing
// parent folders are created; a symbolic link is followed, not replaced; an existing file keeps
// its permissions. Siblings left behind by writers that died are removed. On failure the file
// is untouched and errorText (when given) holds the system's reason.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* errorText);

} // namespace vardelto
