#pragma once

#include <QImage>
#include <QList>

namespace vardelto {

// Where the pages of a scan come from: the scanner, the camera or an image file the operator
// picks. The window and the command-line tool each give their own. Each appends the pages it
// delivered and answers false when it delivered nothing.
class PageSources {
public:
    virtual ~PageSources() = default;
    virtual bool fromScanner(QList<QImage>& pages) = 0;
    virtual bool fromCamera(QList<QImage>& pages) = 0;
    virtual bool fromPickedFile(QList<QImage>& pages) = 0;
};

} // namespace vardelto
