/*
 * Names a camera's formats as texts for a list and finds a format again from such a text. Both
 * directions build the text with the same function, so changing its pattern would also orphan the
 * choices the camera dialog has stored.
 */
#include "recognition/ui/VideoModes.h"

#include <QVideoFrameFormat>

namespace vardelto {

QString videoModeText(const QString& formatName, QSize size) {
    return QStringLiteral("%1 %2x%3").arg(formatName).arg(size.width()).arg(size.height());
}

QString videoModeText(const QCameraFormat& format) {
    return videoModeText(QVideoFrameFormat::pixelFormatToString(format.pixelFormat()),
                         format.resolution());
}

QStringList videoModeTexts(const QCameraDevice& camera) {
    QStringList texts;
    for (const QCameraFormat& format : camera.videoFormats()) {
        const QString text = videoModeText(format);
        if (!texts.contains(text))
            texts.append(text);
    }
    return texts;
}

std::optional<QCameraFormat> videoModeOf(const QCameraDevice& camera, const QString& text) {
    std::optional<QCameraFormat> chosen;
    for (const QCameraFormat& format : camera.videoFormats()) {
        // For one text offered at 15 and 30 frames the 30 wins; on a tie the earlier format stays.
        if (videoModeText(format) == text &&
            (!chosen || format.maxFrameRate() > chosen->maxFrameRate()))
            chosen = format;
    }
    return chosen;
}

} // namespace vardelto
