/*
 * Writes by hand the byte streams of compressed and container formats for crafted test pictures. A
 * bit writer packs deflate's fields least significant bit first, and canonical Huffman codes feed
 * a dynamic block header, whose returned codes putSymbol then uses. A zlib stream is built in a
 * fixed order: putZlibHeader, putDynamicHeader, the symbols, then finishZlib, which closes it with
 * a stored block and the Adler-32 check. JPEG segments, PNG chunks and GIF numbers are framed
 * around their data with their lengths and checksums. floorPlanPng draws, filters and deflates a
 * whole grey or palette picture through zlib itself.
 */
#include "picturebytes.h"

#include <QtEndian>

#include <algorithm>

#include <zlib.h>

namespace CraftedPictures {

void DeflateBits::put(quint32 value, int bits)
{
    // Pending bits sit in m_buffer as its low m_count bits. `value` must have no bits set above
    // `bits`, or they would land in the fields written after it. Fewer than 8 bits stay pending
    // between calls, so up to 32 more never overflow the 64-bit buffer.
    m_buffer |= quint64(value) << m_count;
    // Whole bytes leave from the low end. With 6 bits pending, putting 3 bits flushes one byte and
    // keeps 1 bit.
    for (m_count += bits; m_count >= 8; m_count -= 8) {
        m_bytes += char(m_buffer & 0xff);
        m_buffer >>= 8;
    }
}

void DeflateBits::putCode(quint32 code, int length)
{
    // Deflate reads a Huffman code from its first bit on, so the bits go out one by one from the
    // most significant. Code 2 of length 2 is written as 1, then 0.
    for (int bit = length - 1; bit >= 0; --bit)
        put((code >> bit) & 1, 1);
}

void DeflateBits::alignToByte()
{
    // Pads the pending bits with zeros up to the byte boundary. Nothing is written when the count
    // is already on a boundary.
    if (m_count)
        put(0, 8 - m_count);
}

QByteArray DeflateBits::take()
{
    // After aligning, no bits stay pending. The bytes are moved out, so the writer is left without
    // them.
    alignToByte();
    return std::move(m_bytes);
}

// Canonical Huffman codes of `lengths`, as deflate assigns them.
std::vector<quint32> canonicalCodes(const std::vector<int> &lengths)
{
    int count[16] = {};
    for (const int length : lengths)
        ++count[length];
    // Symbols of length 0 take no code, so they must not push the codes of length 1 along.
    count[0] = 0;
    quint32 next[16] = {};
    quint32 code = 0;
    for (int bits = 1; bits < 16; ++bits) {
        // The first code of each length is the previous length's first code plus its count,
        // doubled. Lengths {2, 1, 2} give next[1] = 0 and next[2] = 2, so the codes are 2 (10), 0
        // (0) and 3 (11). Consecutive codes go to the symbols of one length in symbol order.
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
    // The code length code's own lengths are sent in this fixed order, so trailing zeros can be
    // left out.
    static const int order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    std::vector<int> lengthOfLength(19, 0);
    for (const auto &[symbol, length] : lengthsCode)
        lengthOfLength[size_t(symbol)] = length;
    // At least four are always listed. The count reaches the last nonzero entry in the order: for
    // the code of zlibOfZeros that is symbol 1, which comes 18th, so 18 are listed.
    int listed = 4;
    for (int i = 0; i < 19; ++i) {
        if (lengthOfLength[size_t(order[i])])
            listed = std::max(listed, i + 1);
    }
    // The block header: the last-block bit, type 2 (dynamic), then the three counts less their
    // minimums of 257, 1 and 4.
    bits.put(last ? 1 : 0, 1);
    bits.put(2, 2);
    bits.put(quint32(literals.size() - 257), 5);
    bits.put(quint32(distances.size() - 1), 5);
    bits.put(quint32(listed - 4), 4);
    for (int i = 0; i < listed; ++i)
        bits.put(quint32(lengthOfLength[size_t(order[i])]), 3);
    // Gives each length code symbol its code. Zero-length symbols get none, so every length
    // written one by one below needs its own nonzero entry in `lengthsCode`.
    const std::vector<quint32> lengthCodes = canonicalCodes(lengthOfLength);
    std::vector<int> all = literals;
    all.insert(all.end(), distances.cbegin(), distances.cend());
    for (size_t i = 0; i < all.size();) {
        size_t zeros = 0;
        // A run of zero lengths may span the literal and distance lists, which deflate reads as
        // one sequence. The run is cut at 138, the most code 18 can say.
        while (runs && i + zeros < all.size() && all[i + zeros] == 0 && zeros < 138)
            ++zeros;
        // Code 18 stands for 11 to 138 zeros, given in 7 extra bits: a run of 28 is sent as 18,
        // then 17. Shorter runs go out one length at a time.
        if (zeros >= 11) {
            bits.putCode(lengthCodes[18], lengthOfLength[18]);
            bits.put(quint32(zeros - 11), 7);
            i += zeros;
            continue;
        }
        bits.putCode(lengthCodes[size_t(all[i])], lengthOfLength[size_t(all[i])]);
        ++i;
    }
    // The symbol codes are derived from the same lengths the decoder has just read, so they match
    // its tables.
    return {literals, distances, canonicalCodes(literals), canonicalCodes(distances)};
}

void putSymbol(DeflateBits &bits, const DynamicCode &code, int literal)
{
    // Writes literal/length symbols only. After a length symbol, the caller writes the match's
    // distance code itself.
    bits.putCode(code.literalCodes[size_t(literal)], code.literals[size_t(literal)]);
}

namespace {

quint32 adlerOfZeros(qint64 count)
{
    // Adler-32 over zero bytes keeps its low sum at 1 and adds 1 to the high sum for each byte. So
    // 3 zeros give 0x00030001, and 70000 zeros give 4479 << 16 | 1.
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
    // Starts the final stored block: the last-block bit, type 0, then padding to a byte, because a
    // stored block's lengths start on a byte boundary.
    bits.put(1, 1);
    bits.put(0, 2);
    bits.alignToByte();
    // LEN and its ones' complement NLEN, 16 bits each. `tail` is copied raw after them, so it must
    // be shorter than 65536 bytes.
    bits.put(quint32(tail.size()), 16);
    bits.put(quint32(~tail.size() & 0xffff), 16);
    QByteArray stream = bits.take() + tail;
    // The check covers the whole output: the zeros from the earlier block, then continued over the
    // bytes of `tail`.
    uLong adler = adlerOfZeros(zeros);
    adler = adler32(adler, reinterpret_cast<const Bytef *>(tail.constData()), uInt(tail.size()));
    QByteArray check(4, '\0');
    // zlib stores the check with its most significant byte first.
    qToBigEndian<quint32>(quint32(adler), check.data());
    return stream + check;
}


QByteArray zlibOfZeros(qint64 zeros)
{
    DeflateBits bits;
    putZlibHeader(bits);
    // Literal 0 and end-of-block get 2 bits and length symbol 285 (258 bytes) gets 1 bit. That
    // makes 285 the code 0, literal 0 the code 10 and end-of-block 11. The one distance code
    // (distance 1) gets 1 bit.
    std::vector<int> literals(286, 0);
    literals[0] = 2;
    literals[256] = 2;
    literals[285] = 1;
    // The header's own lengths need only symbols 1, 2 and 18, because every zero run in these
    // lists is 11 or longer. The block is not marked last, since finishZlib adds the final one.
    const DynamicCode code = putDynamicHeader(bits, false, literals, std::vector<int>(1, 1), {{1, 2}, {2, 2}, {18, 1}}, true);
    qint64 written = 0;
    // A match at distance 1 copies the byte before it, so one literal zero must come first.
    if (zeros > 0) {
        putSymbol(bits, code, 0);
        written = 1;
    }
    // With 600 zeros: one literal, two matches (517 bytes in all), then 83 literals.
    for (; written + 258 <= zeros; written += 258) {
        putSymbol(bits, code, 285);
        bits.putCode(code.distanceCodes[0], 1);
    }
    for (; written < zeros; ++written)
        putSymbol(bits, code, 0);
    putSymbol(bits, code, 256);
    // Closes with an empty stored block and the check of `zeros` zero bytes.
    return finishZlib(bits, zeros);
}

QByteArray jpegSegment(uchar marker, const QByteArray &data)
{
    QByteArray segment(4, '\0');
    segment[0] = '\xff';
    segment[1] = char(marker);
    // The length counts its own two bytes and the data but not the marker: 10 bytes of data give
    // 12.
    qToBigEndian<quint16>(quint16(data.size() + 2), segment.data() + 2);
    return segment + data;
}

QByteArray exifOrientationSegment(int orientation)
{
    // EXIF's TIFF header (big-endian), one entry: the orientation, a short.
    QByteArray tiff = QByteArray::fromHex("4d4d002a00000008" "0001" "011200030000000100");
    tiff += char(orientation);
    tiff += QByteArray::fromHex("0000" "00000000");
    // The APP1 data starts with the Exif identifier and two zero bytes, then the TIFF bytes.
    return jpegSegment(0xe1, QByteArray("Exif\0\0", 6) + tiff);
}

QByteArray pngChunk(const QByteArray &type, const QByteArray &data)
{
    QByteArray chunk(4, '\0');
    // The length counts the data only. The CRC covers the type and the data but not the length.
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

QByteArray gifOfEmptyFrames(int targetBytes)
{
    QByteArray gif("GIF89a");
    gif += little16(16) + little16(16) + QByteArray::fromHex("800000" "000000" "ffffff"); // two colours
    const QByteArray frame = ',' + little16(0) + little16(0) + little16(16) + little16(16) + QByteArray::fromHex("000200");
    // One byte is kept for the trailer ';'. The header is 19 bytes and each frame 12, so a target
    // of 1000 bytes holds 81 frames, 992 bytes in all.
    return gif + frame.repeated((targetBytes - gif.size() - 1) / frame.size()) + ';';
}

QByteArray floorPlanPng(int side, bool palette, int roomSide)
{
    constexpr uchar paper = 255;
    constexpr uchar ink = 30;
    constexpr uchar pencil = 150;
    const qint64 stride = qint64(side) + 1; // a filter byte, then a byte a pixel
    QByteArray rows(int(stride * side), char(paper));
    uchar *const pixels = reinterpret_cast<uchar *>(rows.data());
    // Clamps the rectangle to the picture, so walls and pieces that run past the edge are cut
    // rather than written out of bounds. Each row's pixels start after its filter byte.
    const auto fill = [&](int x, int y, int width, int height, uchar value) {
        const int left = std::max(0, x);
        const int right = std::min(side, x + width);
        for (int row = std::max(0, y); row < std::min(side, y + height) && left < right; ++row)
            std::fill(pixels + row * stride + 1 + left, pixels + row * stride + 1 + right, value);
    };
    quint32 seed = 7; // the same plan at every run
    // Only bits 8 and up of the state are used. A bound of zero or less, as when a piece would not
    // fit its room, gives 0.
    const auto next = [&seed](int bound) {
        seed = seed * 1664525u + 1013904223u;
        return int((seed >> 8) % quint32(std::max(1, bound)));
    };
    // Walls 6 pixels thick, along every roomSide-th row and column.
    for (int at = 0; at < side; at += roomSide) {
        fill(0, at, side, 6, ink);
        fill(at, 0, 6, side, ink);
    }
    for (int y = 0; y < side; y += roomSide) {
        for (int x = 0; x < side; x += roomSide) {
            // A 90-pixel door of paper in each room's top wall and left wall.
            fill(x + roomSide / 3, y, 90, 6, paper);
            fill(x, y + roomSide / 2, 6, 90, paper);
            for (int piece = 0; piece < 10; ++piece) {
                const int width = 20 + next(120);
                const int height = 20 + next(120);
                // Keeps each piece at least 10 pixels from its room's walls on every side,
                // whenever it fits.
                const int left = x + 10 + next(roomSide - width - 20);
                const int top = y + 10 + next(roomSide - height - 20);
                // Only the outline is drawn, with one-pixel edges. The bottom edge is one pixel
                // longer so that it closes the corner.
                fill(left, top, width, 1, pencil);
                fill(left, top + height, width + 1, 1, pencil);
                fill(left, top, 1, height, pencil);
                fill(left + width, top, 1, height, pencil);
            }
        }
    }
    // Each row but the first less the one above (filter Up), from the last upwards.
    for (int row = side - 1; row >= 0; --row) {
        // Going bottom up, the row above is still unfiltered when a row subtracts it; going top
        // down, it would subtract bytes already filtered. Row 0 takes filter 0 (none), and the
        // differences wrap mod 256.
        uchar *line = pixels + row * stride;
        line[0] = row > 0 ? 2 : 0;
        // Column 0 is the filter byte, so subtraction starts at 1. `column - stride` is the same
        // column one row up.
        for (int column = 1; row > 0 && column < stride; ++column)
            line[column] = uchar(line[column] - line[column - stride]);
    }
    // Deflated a piece at a time: the stream is a few hundred times smaller than the rows.
    z_stream deflater{};
    deflateInit(&deflater, Z_DEFAULT_COMPRESSION);
    deflater.next_in = pixels;
    deflater.avail_in = uInt(rows.size());
    QByteArray stream;
    QByteArray piece(1 << 16, Qt::Uninitialized);
    int status = Z_OK;
    // Z_FINISH is asked for again while deflate returns Z_OK, which means the 64 KiB piece filled.
    // Z_STREAM_END, returned once everything is out, ends the loop.
    while (status == Z_OK) {
        deflater.next_out = reinterpret_cast<Bytef *>(piece.data());
        deflater.avail_out = uInt(piece.size());
        status = deflate(&deflater, Z_FINISH);
        stream.append(piece.constData(), piece.size() - int(deflater.avail_out));
    }
    deflateEnd(&deflater);
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(quint32(side), header.data());
    qToBigEndian<quint32>(quint32(side), header.data() + 4);
    // Bit depth 8 and colour type 3 (palette) or 0 (grey). The compression, filter and interlace
    // methods stay 0.
    header[8] = 8;
    header[9] = char(palette ? 3 : 0);
    QByteArray colours;
    // 256 entries, index i being grey i except for ink and pencil. The palette picture thus shows
    // the grey picture's bytes, with walls and furniture in colour.
    for (int value = 0; value < 256 && palette; ++value) {
        const char grey = char(value);
        colours += value == ink ? QByteArray("\x1a\x2b\x6e", 3) : value == pencil ? QByteArray("\xc8\x50\x3c", 3) : QByteArray(3, grey);
    }
    QByteArray pixelChunks;
    // IDAT chunks of at most 64 KiB; a decoder joins their data back into one stream.
    for (int at = 0; at < stream.size(); at += 1 << 16)
        pixelChunks += pngChunk("IDAT", stream.mid(at, 1 << 16));
    return "\x89PNG\r\n\x1a\n" + pngChunk("IHDR", header) + (palette ? pngChunk("PLTE", colours) : QByteArray()) + pixelChunks
        + pngChunk("IEND", QByteArray());
}

} // namespace CraftedPictures
