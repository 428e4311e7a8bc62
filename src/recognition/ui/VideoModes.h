#pragma once

#include <QCameraDevice>
#include <QCameraFormat>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

namespace vardelto {

// A video mode as the camera dialog lists it: the format's name, a blank, width "x" height
// ("YUYV 1280x720").
QString videoModeText(const QString& formatName, QSize size);
QString videoModeText(const QCameraFormat& format);

// The camera's modes in the device's order, each text once (a mode offered at several frame
// rates is one entry).
QStringList videoModeTexts(const QCameraDevice& camera);

// The camera's format for a listed text, at the highest frame rate offered for it; none when
// the camera has no such mode.
std::optional<QCameraFormat> videoModeOf(const QCameraDevice& camera, const QString& text);

} // namespace vardelto
