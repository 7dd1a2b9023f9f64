#pragma once
// The bytes pictures are made of, written by hand: deflate's bits, JPEG segments, PNG chunks and
// GIF's little-endian numbers. Shared by the crafted pictures of the tests and the picture rule's
// benchmark, which builds it into itself.

#include <QByteArray>

#include <map>
#include <vector>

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

// Canonical Huffman codes of `lengths`, as deflate assigns them.
std::vector<quint32> canonicalCodes(const std::vector<int> &lengths);

// The codes a dynamic block's header gives its symbols.
struct DynamicCode
{
    std::vector<int> literals;
    std::vector<int> distances;
    std::vector<quint32> literalCodes;
    std::vector<quint32> distanceCodes;
};

// A dynamic block's header and code lengths. `literals` (257-286) and `distances` (1-30) lengths
// are written symbol by symbol, or with runs of zeros (18) where `runs` says so; the code lengths'
// own code gives each symbol of `lengthsCode` its length.
DynamicCode putDynamicHeader(DeflateBits &bits, bool last, const std::vector<int> &literals, const std::vector<int> &distances,
                             const std::map<int, int> &lengthsCode, bool runs);
void putSymbol(DeflateBits &bits, const DynamicCode &code, int literal);
// A zlib stream's header (a 32 KiB window) and its end: a last stored block holding `tail`, then
// the check value of an output of `zeros` zero bytes followed by `tail`.
void putZlibHeader(DeflateBits &bits);
QByteArray finishZlib(DeflateBits &bits, qint64 zeros, const QByteArray &tail = QByteArray());
// The flattest zlib stream of `zeros` zero bytes: a literal, then 258-byte matches at distance 1,
// each a one-bit length and a one-bit distance (1032 bytes of output a byte), as an encoder writes
// a picture of one colour.
QByteArray zlibOfZeros(qint64 zeros);

// A JPEG segment of `marker` (0xfe: a comment, 0xe1…) holding `data`.
QByteArray jpegSegment(uchar marker, const QByteArray &data);
// An EXIF segment (APP1) giving a picture's orientation (1 to 8), as a camera writes it.
QByteArray exifOrientationSegment(int orientation);
// A PNG chunk of `type` holding `data`, with its checksum.
QByteArray pngChunk(const QByteArray &type, const QByteArray &data);
// `value` in two bytes, least significant first, as GIF writes its numbers.
QByteArray little16(int value);
// A GIF of a 16 x 16 screen holding the most frames `targetBytes` hold, each empty (a descriptor,
// its code size, no sub-block): the walk lists each frame's size, as Qt's size scan does.
QByteArray gifOfEmptyFrames(int targetBytes);

// A floor plan as a drawing program exports one: paper, walls every `roomSide` pixels with a
// door in each, and the outlines of a dozen pieces of furniture a room, in 8-bit grey, or in a
// palette of 256 colours (the same bytes as indices: paper, ink and pencil in colour), each row
// filtered by the one above and deflated by zlib: a 7000 x 7000 plan in about 190 KB.
QByteArray floorPlanPng(int side, bool palette, int roomSide = 350);

} // namespace CraftedPictures
