#pragma once

#include <QString>
#include <QStringList>

namespace vardelto {

// Where the language models live. Looked for in the program's data folder first, then where
// TESSDATA_PREFIX points, then where Debian and source installs put them.
QStringList tessdataCandidates(const QString& dataFolder);

// The first candidate holding at least one model, or empty.
QString findTessdataFolder(const QString& dataFolder);

// The models of the list that the folder lacks.
QStringList missingModels(const QString& folder, const QStringList& models);

} // namespace vardelto
