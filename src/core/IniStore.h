#pragma once

#include "core/DataFolder.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace vardelto {

class Dialogs;
class IniDocument;

// The only way to read and write single settings. Every call opens, reads (writes) and closes
// the file, so a change made by hand is seen by the next read; every write reaches the disk at
// once and atomically. Calls from any thread are serialised, also across stores.
class IniStore {
public:
    IniStore(DataFolder folder, Dialogs& dialogs);

    // The key's text; a missing key (or one holding the sentinel text) gets D, which is also
    // written under the key so that the file documents every key in use. When the file cannot
    // be read or written, the reason is shown and D is returned.
    QString ReadIniFile(const QString& FileName, const QString& Section, const QString& Key,
                        const QString& D);
    // Writes D under the key at once; a failure changes nothing and shows nothing.
    void WriteIniFile(const QString& FileName, const QString& Section, const QString& Key,
                      const QString& D);

    // In file order; empty when the file is missing or unreadable.
    QStringList ReadSections(const QString& FileName) const;
    QList<QPair<QString, QString>> ReadSectionValues(const QString& FileName,
                                                     const QString& Section) const;

    // A bare name means "<data folder><FileName>.Ini"; a name with a folder is used as it stands.
    QString resolve(const QString& FileName) const;

private:
    // Missing file: an empty document. False with a reason when the file cannot be read.
    static bool load(const QString& path, IniDocument& document, QString& reason);
    // The file's document, or an empty one when it is missing or unreadable.
    IniDocument loadOrEmpty(const QString& FileName) const;

    DataFolder m_folder;
    Dialogs& m_dialogs;
};

} // namespace vardelto
