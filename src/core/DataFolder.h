#pragma once

#include <QString>

namespace vardelto {

// The folder "beside the program": Vardelto.Ini, Config/, temp/, DB/, Archive/ and the rest.
// Chosen by --home, then VARDELTO_HOME, then the executable's folder when it is writable (a
// portable install), then $XDG_DATA_HOME/Vardelto.
class DataFolder {
public:
    explicit DataFolder(const QString& root);

    // explicitHome is the --home argument (may be empty). Creates the folder when missing.
    static DataFolder locate(const QString& explicitHome);

    // Absolute, with a trailing "/", as the program folder was written with a trailing "\".
    const QString& root() const { return m_root; }
    QString path(const QString& relative) const { return m_root + relative; }

private:
    QString m_root;
};

} // namespace vardelto
