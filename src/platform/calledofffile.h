#pragma once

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
