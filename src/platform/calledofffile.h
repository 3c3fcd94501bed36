#pragma once

#include <QByteArray>
#include <QFile>

#include <functional>

// A picture file whose reads fail past `readLimit` bytes, or once its decoding is no longer
// wanted: a decoder reads as it goes, so it stops within one read's worth of pixels, however many
// the file encodes. Opened unbuffered, each of the decoder's reads asks.
class CalledOffFile final : public QFile
{
public:
    CalledOffFile(const QString &name, std::function<bool()> wanted, qint64 readLimit);

protected:
    qint64 readData(char *data, qint64 maxSize) override;

private:
    std::function<bool()> m_wanted;
    qint64 m_readLimit;
};

// The picture formats ORVA reads, as QImageReader names them from a file's content: Qt's own
// raster readers, which read the file as they decode, so a decoding called off ends at its next
// read (an icon's pictures are read whole first, then decoded within Qt's allocation limit). An
// SVG's document is parsed whole before its first pixel, and a plugin's format may do anything:
// neither is read.
bool IsReadPictureFormat(const QByteArray &format);
