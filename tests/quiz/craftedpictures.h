#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QtEndian>

// Pictures as no drawing program saves them, for the bounds of what a picture may cost.

// A chunk of a PNG: length, type, data and the CRC-32 of type and data, which readers check.
inline QByteArray PngChunk(const QByteArray &type, const QByteArray &data)
{
    const QByteArray typed = type + data;
    quint32 crc = 0xffffffffu;
    for (const char byte : typed) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    QByteArray chunk(4, '\0');
    qToBigEndian(quint32(data.size()), chunk.data());
    chunk += typed;
    QByteArray check(4, '\0');
    qToBigEndian(~crc, check.data());
    return chunk + check;
}

// A PNG for a `width` x `height` picture of `bitDepth` bits a channel and `colourType` (0 grey,
// 2 RGB) whose pixels stop after a few bytes: its size and kind are told in full, its pixels never
// come.
inline QByteArray PngWithoutPixels(quint32 width, quint32 height, int bitDepth, int colourType)
{
    QByteArray header(13, '\0');
    qToBigEndian(width, header.data());
    qToBigEndian(height, header.data() + 4);
    header[8] = char(bitDepth);
    header[9] = char(colourType);
    // qCompress() puts the length before the zlib stream.
    const QByteArray pixels = qCompress(QByteArray(16, '\0')).mid(4);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", header) + PngChunk("IDAT", pixels)
           + PngChunk("IEND", {});
}

// `picture` as a JPEG with an EXIF block of some 60 KB before its frame, as cameras write one
// with a preview inside: the picture's size comes only after it.
inline QByteArray JpegWithLargeExif(const QImage &picture)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG");
    // "Exif", a big-endian TIFF header and an empty first directory, then the rest of the block.
    QByteArray exif = QByteArray("Exif\0\0MM\0\x2a\0\0\0\x08\0\0\0\0\0\0", 20);
    exif += QByteArray(60000, '\0');
    QByteArray segment("\xff\xe1", 2);
    QByteArray length(2, '\0');
    qToBigEndian(quint16(exif.size() + 2), length.data());
    segment += length + exif;
    QByteArray jpeg = buffer.data();
    return jpeg.insert(2, segment);   // right after the start-of-image marker
}
