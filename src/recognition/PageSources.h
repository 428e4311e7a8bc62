#pragma once

#include <QImage>
#include <QList>

namespace vardelto {

class ImageFrameReader;

// Where the pages of a scan come from: the scanner, the camera or an image file the operator
// picks. The window and the command-line tool each give their own. Each answers false when it
// delivered nothing. Scanner and camera append their pages; a picked file is opened in frames
// and its pages are decoded one at a time as the pass reads them.
class PageSources {
public:
    virtual ~PageSources() = default;
    virtual bool fromScanner(QList<QImage>& pages) = 0;
    virtual bool fromCamera(QList<QImage>& pages) = 0;
    virtual bool fromPickedFile(ImageFrameReader& frames) = 0;
};

} // namespace vardelto
