#include "picturebytes.h"

#include <QtEndian>

#include <zlib.h>

namespace CraftedPictures {

void DeflateBits::put(quint32 value, int bits)
{
    m_buffer |= quint64(value) << m_count;
    for (m_count += bits; m_count >= 8; m_count -= 8) {
        m_bytes += char(m_buffer & 0xff);
        m_buffer >>= 8;
    }
}

void DeflateBits::putCode(quint32 code, int length)
{
    for (int bit = length - 1; bit >= 0; --bit)
        put((code >> bit) & 1, 1);
}

void DeflateBits::alignToByte()
{
    if (m_count)
        put(0, 8 - m_count);
}

QByteArray DeflateBits::take()
{
    alignToByte();
    return std::move(m_bytes);
}

QByteArray jpegSegment(uchar marker, const QByteArray &data)
{
    QByteArray segment(4, '\0');
    segment[0] = '\xff';
    segment[1] = char(marker);
    qToBigEndian<quint16>(quint16(data.size() + 2), segment.data() + 2);
    return segment + data;
}

QByteArray pngChunk(const QByteArray &type, const QByteArray &data)
{
    QByteArray chunk(4, '\0');
    qToBigEndian<quint32>(quint32(data.size()), chunk.data());
    const QByteArray checked = type + data;
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(quint32(crc32(0, reinterpret_cast<const Bytef *>(checked.constData()), uInt(checked.size()))), crc.data());
    return chunk + checked + crc;
}

QByteArray little16(int value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian<quint16>(quint16(value), bytes.data());
    return bytes;
}

} // namespace CraftedPictures
