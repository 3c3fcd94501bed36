#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// Takes the input apart piece by piece; once it is used up every piece is zero or empty.
class FuzzInput
{
public:
    FuzzInput(const uint8_t *data, size_t size)
        : m_data(data), m_size(size)
    {
    }
    explicit FuzzInput(const QByteArray &bytes)
        : FuzzInput(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()))
    {
    }

    bool empty() const { return m_at >= m_size; }
    uint8_t byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    uint16_t word() { return uint16_t(byte() | (byte() << 8)); }
    quint64 wide()
    {
        quint64 value = 0;
        for (int i = 0; i < 8; ++i)
            value = (value << 8) | byte();
        return value;
    }
    // A number in [0, 1), as the program's generator gives them.
    double fraction() { return double(wide() >> 11) * (1.0 / 9007199254740992.0); }
    // Bytes up to the next NUL (or the end), as UTF-8 text.
    QString text()
    {
        const size_t start = m_at;
        while (m_at < m_size && m_data[m_at] != 0)
            ++m_at;
        const QByteArray bytes(reinterpret_cast<const char *>(m_data + start), qsizetype(m_at - start));
        if (m_at < m_size)
            ++m_at;
        return QString::fromUtf8(bytes);
    }
    QByteArray rest()
    {
        const QByteArray bytes(reinterpret_cast<const char *>(m_data + m_at), qsizetype(m_size - m_at));
        m_at = m_size;
        return bytes;
    }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_at = 0;
};
