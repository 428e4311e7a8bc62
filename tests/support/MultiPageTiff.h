/*
 * Builds a whole TIFF in memory, then writes it out in one go. For each page the pixel rows come
 * first, then the bit depths, then the directory that points back at both. Each directory's offset
 * is patched into the link field left by the one before it, which chains the pages in list order.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QList>
#include <QString>
#include <QtEndian>

namespace vardelto::testing {

// Writes pages as one uncompressed multi-page TIFF (grey pages as 8-bit grey, others as RGB),
// since Qt writes only the first page of a TIFF.
inline bool writeMultiPageTiff(const QString& path, const QList<QImage>& pages) {
    QByteArray file("II*\0\0\0\0\0", 8); // little endian, first directory offset patched below
    auto put16 = [&file](quint16 value) {
        file.append(char(value & 0xff)).append(char(value >> 8));
    };
    auto put32 = [&file](quint32 value) {
        for (int shift = 0; shift < 32; shift += 8)
            file.append(char((value >> shift) & 0xff));
    };
    auto patch32 = [&file](qsizetype at, quint32 value) {
        qToLittleEndian(value, file.data() + at);
    };
    // Where the next directory's offset goes: byte 4 of the header at first, then the link closing
    // the latest directory. The last link stays 0, which ends the chain.
    qsizetype linkAt = 4;
    for (const QImage& page : pages) {
        const bool grey = page.format() == QImage::Format_Grayscale8;
        const QImage pixels = grey ? page : page.convertToFormat(QImage::Format_RGB888);
        const int channels = grey ? 1 : 3;
        const quint32 stripAt = quint32(file.size());
        // QImage pads scan lines to 4 bytes and the strip must not contain that padding: an RGB
        // page 5 pixels wide gives 15 bytes a row, not 16.
        for (int y = 0; y < pixels.height(); ++y)
            file.append(reinterpret_cast<const char*>(pixels.constScanLine(y)),
                        pixels.width() * channels);
        const quint32 stripBytes = quint32(file.size()) - stripAt;
        const quint32 bitsAt = quint32(file.size());
        for (int c = 0; c < channels; ++c)
            put16(8);
        if (file.size() % 2)
            file.append('\0');
        patch32(linkAt, quint32(file.size()));
        struct Entry {
            quint16 tag, type;
            quint32 count, value;
        };
        // Tags must ascend. Three 16-bit depths need 6 bytes and do not fit the 4-byte value
        // field, so RGB stores their offset while grey stores the 8 itself.
        const QList<Entry> entries = {
            {256, 4, 1, quint32(pixels.width())},
            {257, 4, 1, quint32(pixels.height())},
            {258, 3, quint32(channels), channels == 1 ? 8u : bitsAt},
            {259, 3, 1, 1},
            {262, 3, 1, grey ? 1u : 2u},
            {273, 4, 1, stripAt},
            {277, 3, 1, quint32(channels)},
            {278, 4, 1, quint32(pixels.height())},
            {279, 4, 1, stripBytes},
        };
        put16(quint16(entries.size()));
        for (const Entry& entry : entries) {
            put16(entry.tag);
            put16(entry.type);
            put32(entry.count);
            put32(entry.value); // a single SHORT sits in the low half, little endian
        }
        linkAt = file.size();
        put32(0);
    }
    QFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(file) == file.size();
}

} // namespace vardelto::testing
