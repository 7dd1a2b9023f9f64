#pragma once
// The bytes pictures are made of, written by hand: deflate's bits, JPEG segments, PNG chunks and
// GIF's little-endian numbers. Shared by the crafted pictures of the tests and the picture rule's
// benchmark, which builds it into itself.

#include <QByteArray>

namespace CraftedPictures {

// Deflate's bits, least significant first; a Huffman code goes most significant bit first.
class DeflateBits
{
public:
    void put(quint32 value, int bits);
    void putCode(quint32 code, int length);
    void alignToByte();
    const QByteArray &bytes() const { return m_bytes; }
    // The bytes written, the last one completed with zeros.
    QByteArray take();

private:
    QByteArray m_bytes;
    quint64 m_buffer = 0;
    int m_count = 0;
};

// A JPEG segment of `marker` (0xfe: a comment, 0xe1…) holding `data`.
QByteArray jpegSegment(uchar marker, const QByteArray &data);
// A PNG chunk of `type` holding `data`, with its checksum.
QByteArray pngChunk(const QByteArray &type, const QByteArray &data);
// `value` in two bytes, least significant first, as GIF writes its numbers.
QByteArray little16(int value);

} // namespace CraftedPictures
