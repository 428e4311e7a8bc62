#pragma once

#include "records/register/RecordKeeping.h"

namespace vardelto {

struct AppContext;

// The register's view of the image archive: archived images loaded by the save mode in force
// and stamped as copies when the stamp is on.
class ArchiveImagesOnDisk final : public ArchiveImages {
public:
    explicit ArchiveImagesOnDisk(AppContext& app)
        : m_app(app) {}

    QImage loadImage(const QString& path) override;
    void Kopyadiryaz(QImage& image) override;

private:
    AppContext& m_app;
};

} // namespace vardelto
