#include "image/ImageFrames.h"

#include "core/Errors.h"
#include "ocr/LeptonicaPix.h"
#include "ocr/PageGeometry.h"
#include "ocr/PrintScale.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>
#include <cmath>
#include <utility>

namespace vardelto {

namespace {

constexpr qint64 kLargestPagePixels = qint64(kLargestPage.width()) * kLargestPage.height();
constexpr double kInchesPerMetre = 0.0254;

// Qt refuses to decode a picture whose memory would pass its allocation limit (128 MB in Qt
// 6.4, less than a 600-dpi A4 colour page takes). Pictures larger than kLargestPage are decoded
// whole before they are made smaller unless the format can decode at a smaller size, so the
// limit has to hold that page at 16 bits a channel with alpha: 8 bytes a pixel.
constexpr int kAllocationLimitMb = int((kLargestPagePixels * 8 + (1 << 20) - 1) >> 20);

void raiseAllocationLimit() {
    const int current = QImageReader::allocationLimit();
    if (current != 0 && current < kAllocationLimitMb) // 0: no limit at all
        QImageReader::setAllocationLimit(kAllocationLimitMb);
}

// Whether decoding the picture whole may pass Qt's limit: Qt tells no reason of its own, and
// a picture decodes to at most 8 bytes a pixel.
bool mayPassAllocationLimit(const QSize& size) {
    const int limitMb = QImageReader::allocationLimit();
    return limitMb > 0 && size.isValid() &&
           qint64(size.width()) * size.height() * 8 > (qint64(limitMb) << 20);
}

QSize fittedPageSize(const QSize& size) {
    const qint64 pixels = qint64(size.width()) * size.height();
    if (pixels <= kLargestPagePixels)
        return size;
    const double scale = std::sqrt(double(kLargestPagePixels) / double(pixels));
    return QSize(std::max(1, int(size.width() * scale)), std::max(1, int(size.height() * scale)));
}

// A JPEG of this many pixels or more may be a photo taken close to a document, its print far
// larger than reading needs.
constexpr qint64 kSurveyedPixels = 4'000'000;
// Its print is measured on a decoding this many times smaller each way, which costs little:
// the decoder leaves out the detail itself.
constexpr int kSurveyFraction = 4;

// Print this much taller than the height large print is read at is worth decoding smaller.
constexpr double kLeastReducedGlyphs = kReducedGlyphs * 1.25;
constexpr double kLeastDecodingScale = 0.5;

// The size to decode a large JPEG at: a photo's large print brought down to the height the
// recogniser reads large print at, so the picture and every copy a pass makes of it take a
// fraction of the memory. Anything else keeps its size.
QSize readingSizeOfPhoto(const QString& fileName, const QSize& size) {
    if (qint64(size.width()) * size.height() < kSurveyedPixels)
        return size;
    QImageReader survey(fileName);
    survey.setAutoTransform(true); // sizes as the person sees the picture, as for the frame
    survey.setScaledSize(size / kSurveyFraction);
    const QImage small = survey.read();
    if (small.isNull() || small.width() == 0)
        return size;
    const PixPtr grey = greyPixFromImage(small);
    if (!holdsPrint(grey.get())) // a blank sheet has only its grain and the JPEG's blocks
        return size;
    const double toFull = double(size.width()) / small.width();
    const double glyphHeight = measurePageGeometry(grey.get()).glyphHeight * toFull;
    if (glyphHeight < kLeastReducedGlyphs)
        return size;
    // A measure taken so small may take touching letters for one: never more than halved.
    const double scale = std::max(kLeastDecodingScale, kReducedGlyphs / glyphHeight);
    return QSize(std::max(1, int(std::lround(size.width() * scale))),
                 std::max(1, int(std::lround(size.height() * scale))));
}

// The Turkish reason a frame could not be read.
QString reasonText(QImageReader::ImageReaderError error, const QSize& size) {
    const bool dataRefused =
        error == QImageReader::InvalidDataError || error == QImageReader::UnknownError;
    if (dataRefused && mayPassAllocationLimit(size)) {
        return QStringLiteral("resim çok büyük: %1×%2 piksel").arg(size.width()).arg(size.height());
    }
    switch (error) {
    case QImageReader::FileNotFoundError:
        return QStringLiteral("dosya bulunamadı");
    case QImageReader::DeviceError:
        return QStringLiteral("dosya açılamadı");
    case QImageReader::UnsupportedFormatError:
        return QStringLiteral("resim biçimi tanınmıyor");
    case QImageReader::InvalidDataError:
        return QStringLiteral("resim verisi bozuk");
    case QImageReader::UnknownError:
        break;
    }
    return QStringLiteral("resim verisi okunamadı");
}

} // namespace

ImageFrameReader::ImageFrameReader() = default;
ImageFrameReader::~ImageFrameReader() = default;

namespace {

// Whether a JPEG file ends its last scan with the end-of-image marker. Qt decodes a cut file as
// far as it goes and fills the rest without a word; the person must be told, since part of the
// document may be missing (a cut download often still shows every field). Inside a scan every
// 0xFF is followed by 0x00, so 0xFF 0xD9 there is the marker itself; a camera's trailer after it
// does no harm.
bool jpegIsWhole(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return true; // the reader says what is wrong with it
    const QByteArray data = file.readAll();
    const qsizetype lastScan = data.lastIndexOf("\xFF\xDA");
    return lastScan >= 0 && data.indexOf("\xFF\xD9", lastScan) > lastScan;
}

} // namespace

void ImageFrameReader::open(const QString& fileName, int pageLimit) {
    m_reader.reset();
    m_fileName = fileName;
    m_count = m_taken = 0;
    m_firstTaken = false;
    m_first = QImage();
    m_scaling = m_firstScaling = FrameScaling{};
    if (!QFileInfo(fileName).isFile())
        Durdur(QStringLiteral("Resim dosyası bulunamadı: %1").arg(fileName));
    raiseAllocationLimit();
    auto reader = std::make_unique<QImageReader>(fileName);
    reader->setAutoTransform(true);
    const int count = std::max(0, reader->imageCount()); // 0 when the format does not tell
    if (pageLimit > 0 && count > pageLimit) {
        Durdur(QStringLiteral("Resim dosyasında %1 sayfa var, bir seferde en çok %2 sayfa "
                              "okunabilir: %3")
                   .arg(count)
                   .arg(pageLimit)
                   .arg(fileName));
    }
    m_cutShort = reader->format() == "jpeg" && !jpegIsWhole(fileName);
    m_reader = std::move(reader);
    m_count = count;
    m_first = readFrame(m_firstScaling);
    if (m_first.isNull()) {
        const QImageReader::ImageReaderError error = m_reader->error();
        m_reader.reset();
        unreadable(1, error, m_firstScaling.original);
    }
    m_taken = 1;
}

QImage ImageFrameReader::next() {
    if (!m_reader)
        return {};
    if (!m_firstTaken) {
        m_firstTaken = true;
        m_scaling = m_firstScaling;
        return std::exchange(m_first, QImage());
    }
    if (m_count > 0 && m_taken >= m_count)
        return {};
    // A format that does not tell its count ends where it can go no further.
    if (!m_reader->jumpToNextImage()) {
        if (m_count > 0)
            unreadable(m_taken + 1, m_reader->error(), {});
        return {};
    }
    QImage frame = readFrame(m_scaling);
    if (frame.isNull()) {
        if (m_count > 0)
            unreadable(m_taken + 1, m_reader->error(), m_scaling.original);
        return {};
    }
    ++m_taken;
    return frame;
}

QImage ImageFrameReader::readFrame(FrameScaling& scaling) {
    const QSize size = m_reader->size(); // as shown: the orientation tag applied
    const bool jpeg = m_reader->format() == "jpeg";
    QSize fitted = size.isValid() ? fittedPageSize(size) : size;
    if (jpeg && size.isValid())
        fitted = readingSizeOfPhoto(m_fileName, fitted);
    // JPEG decodes straight to a fraction of its size and keeps the file's resolution; other
    // formats are decoded whole anyway (and Qt's PNG reader would change the resolution
    // itself), so they are made smaller below.
    const bool decodeSmaller = fitted != size && jpeg;
    m_reader->setScaledSize(decodeSmaller ? fitted : QSize());
    // Qt smooths what remains after the decoder's own reduction only at a high quality.
    m_reader->setQuality(100);
    scaling = FrameScaling{size, size, 0};
    QImage frame = m_reader->read();
    if (frame.isNull())
        return frame;
    scaling.original = size.isValid() ? size : frame.size();
    const int dotsPerMetreX = frame.dotsPerMeterX();
    const int dotsPerMetreY = frame.dotsPerMeterY();
    if (frame.size() == scaling.original) { // decoded whole
        const QSize smaller = fittedPageSize(frame.size());
        if (smaller != frame.size())
            frame = frame.scaled(smaller, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    scaling.loaded = frame.size();
    if (scaling.scaledDown()) {
        // The same paper in fewer pixels: its resolution goes down by the same share.
        const double scale = double(frame.width()) / scaling.original.width();
        frame.setDotsPerMeterX(qRound(dotsPerMetreX * scale));
        frame.setDotsPerMeterY(qRound(dotsPerMetreY * scale));
    }
    scaling.effectiveDpi = qRound(frame.dotsPerMeterX() * kInchesPerMetre);
    scaling.cutShort = m_cutShort;
    return frame;
}

void ImageFrameReader::unreadable(int page, int error, const QSize& size) const {
    const QString reason = reasonText(QImageReader::ImageReaderError(error), size);
    if (page == 1)
        Durdur(QStringLiteral("Resim dosyası okunamadı: %1 (%2)").arg(m_fileName, reason));
    Durdur(QStringLiteral("Resim dosyasının %1. sayfası okunamadı: %2 (%3)")
               .arg(page)
               .arg(m_fileName, reason));
}

QList<QImage> loadImageFrames(const QString& fileName, int limit) {
    ImageFrameReader reader;
    reader.open(fileName, limit > 0 ? 0 : kImageFilePageLimit);
    QList<QImage> frames;
    while (limit <= 0 || frames.size() < limit) {
        QImage frame = reader.next();
        if (frame.isNull())
            break;
        frames.append(std::move(frame));
    }
    return frames;
}

} // namespace vardelto
