#pragma once

#include "core/DataFolder.h"
#include "core/IniDocument.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

#include <optional>

namespace vardelto {

class Dialogs;

// The only way to read and write single settings. A file is parsed once and kept; every call
// looks at the file's size, modification time and identity first and reads it again when any
// of them changed, so a change made by hand is seen by the next read. Every write reaches the
// disk at once and atomically, and the kept copy follows it. Calls from any thread are
// serialised, also across stores.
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

    // Several changes of one file as one write: edit gets the file's document and returns whether
    // it is to be written. False when the file cannot be read, edit declines or the write fails;
    // the file then stays as it was. Nothing is shown. edit must not call the store.
    bool UpdateIniFile(const QString& FileName, const std::function<bool(IniDocument&)>& edit);

    // In file order; empty when the file is missing or unreadable.
    QStringList ReadSections(const QString& FileName) const;
    QList<QPair<QString, QString>> ReadSectionValues(const QString& FileName,
                                                     const QString& Section) const;

    // A bare name means "<data folder><FileName>.Ini"; a name with a folder is used as it stands.
    QString resolve(const QString& FileName) const;

private:
    // What tells one state of a file from another without reading it.
    struct FileStamp {
        qint64 size = 0;
        qint64 modifiedNs = 0;
        qint64 changedNs = 0;
        quint64 device = 0;
        quint64 inode = 0;
        bool operator==(const FileStamp&) const = default;
    };
    struct CachedFile {
        FileStamp stamp;
        IniDocument document;
    };

    static std::optional<FileStamp> stampOf(const QString& path);
    // The file's document, from the kept copy while the file is unchanged. Missing file: an
    // empty document. Null with a reason when the file cannot be read. Call with the lock held.
    const IniDocument* load(const QString& path, QString& reason) const;
    // Writes the document and keeps it as the file's copy. Call with the lock held.
    bool save(const QString& path, const IniDocument& document, QString& reason);
    // The file's document, or an empty one when it is missing or unreadable.
    IniDocument loadOrEmpty(const QString& FileName) const;

    DataFolder m_folder;
    Dialogs& m_dialogs;
    mutable QHash<QString, CachedFile> m_cache; // by resolved path
    IniDocument m_missingFile;                  // what a missing file reads as
};

} // namespace vardelto
