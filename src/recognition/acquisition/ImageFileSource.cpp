/*
 * Lets the operator pick a picture and opens the frame reader on it. The success status follows
 * open, so an exception thrown there leaves that message unsaid.
 */
#include "recognition/acquisition/ImageFileSource.h"

#include "core/AppContext.h"
#include "image/ImageFrames.h"
#include "recognition/acquisition/AcquisitionTexts.h"

#include <QFileInfo>

namespace vardelto {

bool ResmiDosyadanYukle(AppContext& app, ImageFrameReader& frames) {
    const std::optional<QString> file = app.dialogs.pickImageFile();
    if (!file)
        return false;
    if (!QFileInfo(*file).isFile()) {
        app.status.Bilgiver(acquisitionTexts::imageNotFound());
        return false;
    }
    frames.open(*file);
    app.status.Bilgiver(acquisitionTexts::imageLoaded());
    return true;
}

} // namespace vardelto
