#pragma once

#include <QImage>
#include <QList>
#include <QString>

namespace vardelto {

// Every frame of an image file in order (the pages of a multi-page TIFF; one frame for most
// files), at most limit frames when limit is positive, each as the person sees it (a photo's
// orientation tag applied). Throws VardeltoError with a Turkish text when the file is missing
// or its first frame is not a picture.
QList<QImage> loadImageFrames(const QString& fileName, int limit = 0);

} // namespace vardelto
