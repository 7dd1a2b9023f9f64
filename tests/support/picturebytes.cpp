#include "picturebytes.h"

#include <QtEndian>

#include <algorithm>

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

// Canonical Huffman codes of `lengths`, as deflate assigns them.
std::vector<quint32> canonicalCodes(const std::vector<int> &lengths)
{
    int count[16] = {};
    for (const int length : lengths)
        ++count[length];
    count[0] = 0;
    quint32 next[16] = {};
    quint32 code = 0;
    for (int bits = 1; bits < 16; ++bits) {
        code = (code + quint32(count[bits - 1])) << 1;
        next[bits] = code;
    }
    std::vector<quint32> codes(lengths.size());
    for (size_t i = 0; i < lengths.size(); ++i) {
        if (lengths[i])
            codes[i] = next[lengths[i]]++;
    }
    return codes;
}

DynamicCode putDynamicHeader(DeflateBits &bits, bool last, const std::vector<int> &literals, const std::vector<int> &distances,
                             const std::map<int, int> &lengthsCode, bool runs)
{
    static const int order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    std::vector<int> lengthOfLength(19, 0);
    for (const auto &[symbol, length] : lengthsCode)
        lengthOfLength[size_t(symbol)] = length;
    int listed = 4;
    for (int i = 0; i < 19; ++i) {
        if (lengthOfLength[size_t(order[i])])
            listed = std::max(listed, i + 1);
    }
    bits.put(last ? 1 : 0, 1);
    bits.put(2, 2);
    bits.put(quint32(literals.size() - 257), 5);
    bits.put(quint32(distances.size() - 1), 5);
    bits.put(quint32(listed - 4), 4);
    for (int i = 0; i < listed; ++i)
        bits.put(quint32(lengthOfLength[size_t(order[i])]), 3);
    const std::vector<quint32> lengthCodes = canonicalCodes(lengthOfLength);
    std::vector<int> all = literals;
    all.insert(all.end(), distances.cbegin(), distances.cend());
    for (size_t i = 0; i < all.size();) {
        size_t zeros = 0;
        while (runs && i + zeros < all.size() && all[i + zeros] == 0 && zeros < 138)
            ++zeros;
        if (zeros >= 11) {
            bits.putCode(lengthCodes[18], lengthOfLength[18]);
            bits.put(quint32(zeros - 11), 7);
            i += zeros;
            continue;
        }
        bits.putCode(lengthCodes[size_t(all[i])], lengthOfLength[size_t(all[i])]);
        ++i;
    }
    return {literals, distances, canonicalCodes(literals), canonicalCodes(distances)};
}

void putSymbol(DeflateBits &bits, const DynamicCode &code, int literal)
{
    bits.putCode(code.literalCodes[size_t(literal)], code.literals[size_t(literal)]);
}

namespace {

quint32 adlerOfZeros(qint64 count)
{
    return (quint32(count % 65521) << 16) | 1u;
}

} // namespace

void putZlibHeader(DeflateBits &bits)
{
    bits.put(0x78, 8);
    bits.put(0x9c, 8);
}

QByteArray finishZlib(DeflateBits &bits, qint64 zeros, const QByteArray &tail)
{
    bits.put(1, 1);
    bits.put(0, 2);
    bits.alignToByte();
    bits.put(quint32(tail.size()), 16);
    bits.put(quint32(~tail.size() & 0xffff), 16);
    QByteArray stream = bits.take() + tail;
    uLong adler = adlerOfZeros(zeros);
    adler = adler32(adler, reinterpret_cast<const Bytef *>(tail.constData()), uInt(tail.size()));
    QByteArray check(4, '\0');
    qToBigEndian<quint32>(quint32(adler), check.data());
    return stream + check;
}


QByteArray zlibOfZeros(qint64 zeros)
{
    DeflateBits bits;
    putZlibHeader(bits);
    std::vector<int> literals(286, 0);
    literals[0] = 2;
    literals[256] = 2;
    literals[285] = 1;
    const DynamicCode code = putDynamicHeader(bits, false, literals, std::vector<int>(1, 1), {{1, 2}, {2, 2}, {18, 1}}, true);
    qint64 written = 0;
    if (zeros > 0) {
        putSymbol(bits, code, 0);
        written = 1;
    }
    for (; written + 258 <= zeros; written += 258) {
        putSymbol(bits, code, 285);
        bits.putCode(code.distanceCodes[0], 1);
    }
    for (; written < zeros; ++written)
        putSymbol(bits, code, 0);
    putSymbol(bits, code, 256);
    return finishZlib(bits, zeros);
}

QByteArray jpegSegment(uchar marker, const QByteArray &data)
{
    QByteArray segment(4, '\0');
    segment[0] = '\xff';
    segment[1] = char(marker);
    qToBigEndian<quint16>(quint16(data.size() + 2), segment.data() + 2);
    return segment + data;
}

QByteArray exifOrientationSegment(int orientation)
{
    // EXIF's TIFF header (big-endian), one entry: the orientation, a short.
    QByteArray tiff = QByteArray::fromHex("4d4d002a00000008" "0001" "011200030000000100");
    tiff += char(orientation);
    tiff += QByteArray::fromHex("0000" "00000000");
    return jpegSegment(0xe1, QByteArray("Exif\0\0", 6) + tiff);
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
