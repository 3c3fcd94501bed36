/*
 * Opens a picture file unbuffered at construction; readData reports a failed read (-1) once the
 * position reaches the limit or the wanted callback returns false, so the decoding stops there.
 */
#include "platform/calledofffile.h"

CalledOffFile::CalledOffFile(const QString &name, std::function<bool()> wanted, qint64 readLimit)
    : QFile(name)
    , m_wanted(std::move(wanted))
    , m_readLimit(readLimit)
{
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 CalledOffFile::readData(char *data, qint64 maxSize)
{
    return pos() < m_readLimit && m_wanted() ? QFile::readData(data, maxSize) : -1;
}

bool IsReadPictureFormat(const QByteArray &format)
{
    static const QByteArrayList formats{"bmp", "cur", "gif", "ico", "jpeg", "pbm", "pgm", "png", "ppm", "xbm", "xpm"};
    return formats.contains(format);
}
