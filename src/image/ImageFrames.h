#pragma once

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <memory>

class QImageReader;

namespace vardelto {

// The most pages one image file may bring into a pass. Every page becomes a record, so a longer
// file is refused before its first page is read.
inline constexpr int kImageFilePageLimit = 100;

// The largest page loaded as it is: an A4 page at 600 dpi. Larger pictures (a phone's photo, a
// poster scanned at 1200 dpi) are made smaller on load; reading needs no more.
inline constexpr QSize kLargestPage(4961, 7016);

// How a frame was loaded: its size in the file and in memory, and the resolution left.
struct FrameScaling {
    QSize original;
    QSize loaded;
    int effectiveDpi = 0;  // the file's resolution times the scale
    bool cutShort = false; // a JPEG whose data ends before its last scan does: decoded in part

    bool scaledDown() const { return loaded != original; }
};

// The frames of an image file in order (the pages of a multi-page TIFF, one frame for most
// files), each decoded only when it is taken, as the person sees it (a photo's orientation tag
// applied) and at most kLargestPage in pixels (aspect kept). Errors are VardeltoError with a
// Turkish text.
class ImageFrameReader {
public:
    ImageFrameReader();
    ~ImageFrameReader();
    ImageFrameReader(const ImageFrameReader&) = delete;
    ImageFrameReader& operator=(const ImageFrameReader&) = delete;

    // Opens the file and reads its first frame. Throws when the file is missing, its first
    // frame cannot be read, or it holds more than pageLimit frames (0: any number).
    void open(const QString& fileName, int pageLimit = kImageFilePageLimit);
    bool isOpen() const { return m_reader != nullptr; }
    const QString& fileName() const { return m_fileName; }
    // The frames the file says it holds; 0 when its format does not tell.
    int frameCount() const { return m_count; }

    // The next frame; a null image after the last one or before open(). Throws when a frame
    // the file announces cannot be read.
    QImage next();
    // How the frame next() gave last was loaded.
    const FrameScaling& lastScaling() const { return m_scaling; }

private:
    QImage readFrame(FrameScaling& scaling);
    [[noreturn]] void unreadable(int page, int error, const QSize& size) const;

    std::unique_ptr<QImageReader> m_reader;
    QString m_fileName;
    bool m_cutShort = false;
    int m_count = 0;
    int m_taken = 0;
    bool m_firstTaken = false;
    QImage m_first;
    FrameScaling m_firstScaling;
    FrameScaling m_scaling;
};

// Every frame of an image file at once, at most limit frames when limit is positive (a file
// with more is then not refused). For small files and the first page; a pass takes its pages
// from ImageFrameReader.
QList<QImage> loadImageFrames(const QString& fileName, int limit = 0);

} // namespace vardelto
