/*
 * Serves the register's image interface by passing calls to free functions with the stored
 * context.
 */
#include "records/archive/ArchiveImagesOnDisk.h"

#include "records/archive/CopyStamp.h"
#include "records/archive/ImageArchive.h"

namespace vardelto {

QImage ArchiveImagesOnDisk::loadImage(const QString& path) {
    return LoadImage(m_app, path);
}

void ArchiveImagesOnDisk::Kopyadiryaz(QImage& image) {
    // Qualified because the member hides the free function of the same name.
    vardelto::Kopyadiryaz(m_app, image);
}

} // namespace vardelto
