#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <sane/sane.h>

namespace vardelto {

// Builds one page from the frames SANE delivers: a grey or interleaved colour frame, or the
// red, green and blue frames of a three-pass device. Line art (depth 1, a set bit is black)
// becomes grey; 16-bit samples (host byte order) keep their high byte.
class SaneImageBuilder {
public:
    // Adds a frame's bytes read under parameters; false (with error) for a format not handled.
    bool addFrame(const SANE_Parameters& parameters, const QByteArray& data, QString& error);

    // The page: Grayscale8 or RGB888; null before a complete page.
    QImage image() const { return m_image; }

private:
    QImage m_image;
};

} // namespace vardelto
