#include "core/deflatewalk.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <limits>

namespace Ombrel {

namespace {

constexpr int maxCodeBits = 15;

constexpr quint16 lengthBase[29] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr quint8 lengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr quint16 distanceBase[30] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,    33,    49,    65,    97,    129,
                                      193,  257,  385,  513,  769,  1025, 1537, 2049, 3073,  4097,  6145,  8193,  12289, 16385, 24577};
constexpr quint8 distanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// The bits of the stream, least significant first, as deflate packs them; refilled a word at a time
// where a piece has eight bytes left.
class BitSource
{
public:
    explicit BitSource(const DeflateWalk::Pieces &pieces)
        : m_pieces(pieces)
    {
    }

    int available() const { return m_count; }
    quint64 bits() const { return m_bits; }

    // At least `n` bits (n <= 57) when the stream holds them.
    bool need(int n)
    {
        if (m_count < n)
            refill();
        return m_count >= n;
    }
    quint32 peek(int n) const { return quint32(m_bits & ((quint64(1) << n) - 1)); }
    void drop(int n)
    {
        m_bits >>= n;
        m_count -= n;
    }
    void alignToByte() { drop(m_count & 7); }

    // Passes over `n` whole bytes (after alignToByte); how many there were.
    qint64 skipBytes(qint64 n)
    {
        const qint64 asked = n;
        while (n > 0 && m_count >= 8) {
            drop(8);
            --n;
        }
        if (n > 0) {
            // The buffer holds bytes read ahead of its count: they are the ones passed over.
            m_bits = 0;
            m_count = 0;
        }
        while (n > 0) {
            if (m_at == m_end && !nextPiece())
                break;
            const qint64 step = qMin<qint64>(n, m_end - m_at);
            m_at += step;
            n -= step;
        }
        return asked - n;
    }

    // What is left of the stream's bytes, the bit buffer's whole bytes included; the pieces are
    // read to their end.
    qint64 unreadBytes()
    {
        qint64 left = m_count / 8 + (m_end - m_at);
        m_at = m_end;
        while (nextPiece()) {
            left += m_end - m_at;
            m_at = m_end;
        }
        return left;
    }

private:
    void refill()
    {
        while (m_count <= 56) {
            if (m_at == m_end && !nextPiece())
                return;
            if (m_end - m_at >= 8) {
                m_bits |= qFromLittleEndian<quint64>(m_at) << m_count;
                m_at += (63 - m_count) >> 3;
                m_count |= 56;
                return;
            }
            m_bits |= quint64(*m_at++) << m_count;
            m_count += 8;
        }
    }

    bool nextPiece()
    {
        if (m_piecesEnded)
            return false;
        const uchar *begin = nullptr;
        const uchar *end = nullptr;
        while (m_pieces(begin, end)) {
            if (begin != end) {
                m_at = begin;
                m_end = end;
                return true;
            }
        }
        m_piecesEnded = true;
        return false;
    }

    const DeflateWalk::Pieces &m_pieces;
    const uchar *m_at = nullptr;
    const uchar *m_end = nullptr;
    bool m_piecesEnded = false;
    quint64 m_bits = 0;
    int m_count = 0;
};

// Calls `use` for each symbol of a non-zero length. Most symbols of a block go unused (a block of a
// few symbols still lists all 316): they are passed over eight at a time.
template <typename Use>
void forEachUsed(const quint8 *lengths, int count, Use use)
{
    for (int symbol = 0; symbol < count;) {
        if (count - symbol >= 8) {
            quint64 eight;
            std::memcpy(&eight, lengths + symbol, sizeof eight);
            if (eight == 0) {
                symbol += 8;
                continue;
            }
        }
        if (lengths[symbol])
            use(symbol, lengths[symbol]);
        ++symbol;
    }
}

quint32 reversedBits(quint32 code, int length)
{
    quint32 reversed = 0;
    for (int i = 0; i < length; ++i) {
        reversed = (reversed << 1) | (code & 1);
        code >>= 1;
    }
    return reversed;
}

// A canonical Huffman code as zlib builds one. Decoding starts a bit at a time, as the code is
// defined; the lookup table (codes up to `RootBits` long found at once, longer ones still a bit at a
// time) is filled only once a block has decoded enough symbols to pay for it, so that a block of a
// few symbols costs a few symbols, whatever its code.
template <int RootBits, int Symbols>
class Huffman
{
public:
    enum Kind { CodeLengths, Literals, Distances };

    // False where zlib's inflate_table refuses the lengths: over-subscribed, or incomplete but for
    // a single code of one bit (literals and distances only). No length at all makes a code that
    // decodes nothing.
    bool prepare(const quint8 *lengths, int count, Kind kind)
    {
        m_tabled = false;
        std::fill(std::begin(m_count), std::end(m_count), 0);
        forEachUsed(lengths, count, [this](int, quint8 length) { ++m_count[length]; });
        m_longest = maxCodeBits;
        while (m_longest > 0 && m_count[m_longest] == 0)
            --m_longest;
        if (m_longest == 0)
            return kind != CodeLengths;
        int left = 1;
        for (int length = 1; length <= maxCodeBits; ++length) {
            left = (left << 1) - m_count[length];
            if (left < 0)
                return false;
        }
        if (left > 0 && (kind == CodeLengths || m_longest != 1))
            return false;
        quint16 offset[maxCodeBits + 2] = {};
        for (int length = 1; length <= maxCodeBits; ++length)
            offset[length + 1] = quint16(offset[length] + m_count[length]);
        forEachUsed(lengths, count, [this, &offset](int symbol, quint8 length) { m_symbol[offset[length]++] = quint16(symbol); });
        return true;
    }

    bool isTabled() const { return m_tabled; }

    // Each short code fills every entry whose low bits are its own.
    void fillTable()
    {
        std::fill(std::begin(m_table), std::end(m_table), 0);
        quint32 code = 0;
        int index = 0;
        for (int length = 1; length <= qMin(m_longest, RootBits); ++length) {
            for (int i = 0; i < m_count[length]; ++i, ++code, ++index) {
                const quint16 entry = quint16((m_symbol[index] << 4) | length);
                for (quint32 at = reversedBits(code, length); at < (1u << RootBits); at += 1u << length)
                    m_table[at] = entry;
            }
            code <<= 1;
        }
        m_tabled = true;
    }

    // The next symbol of a complete code no longer than the root (the code lengths' code): one
    // lookup; `bits` its length (0 when the stream ends within it).
    int decodeShort(BitSource &source, int *bits) const
    {
        source.need(RootBits);
        const quint16 entry = m_table[source.peek(RootBits)];
        const int length = entry & 15;
        *bits = length <= source.available() ? length : 0;
        return entry >> 4;
    }

    // The next symbol, or -1 for a code the set does not hold; `bits` its length (0 when the
    // stream ends within it).
    int decode(BitSource &source, int *bits) const
    {
        source.need(maxCodeBits);
        if (m_tabled) {
            const quint16 entry = m_table[source.peek(RootBits)];
            const int length = entry & 15;
            if (length != 0) {
                *bits = length <= source.available() ? length : 0;
                return entry >> 4;
            }
        }
        quint64 stream = source.bits();
        int code = 0;
        int first = 0;
        int index = 0;
        for (int length = 1; length <= maxCodeBits; ++length) {
            code |= int(stream & 1);
            stream >>= 1;
            const int count = m_count[length];
            if (code - count < first) {
                *bits = length <= source.available() ? length : 0;
                return m_symbol[index + (code - first)];
            }
            index += count;
            first = (first + count) << 1;
            code <<= 1;
        }
        *bits = maxCodeBits <= source.available() ? maxCodeBits : 0;
        return -1;
    }

private:
    quint16 m_count[maxCodeBits + 1] = {};
    quint16 m_symbol[Symbols] = {};
    quint16 m_table[1 << RootBits] = {};
    int m_longest = 0;
    bool m_tabled = false;
};

using LiteralCode = Huffman<10, 288>;
using DistanceCode = Huffman<8, 32>;
using LengthsCode = Huffman<7, 19>;

const LiteralCode &fixedLiterals()
{
    static const LiteralCode code = [] {
        quint8 lengths[288];
        std::fill(lengths, lengths + 144, 8);
        std::fill(lengths + 144, lengths + 256, 9);
        std::fill(lengths + 256, lengths + 280, 7);
        std::fill(lengths + 280, lengths + 288, 8);
        LiteralCode built;
        built.prepare(lengths, 288, LiteralCode::Literals);
        built.fillTable();
        return built;
    }();
    return code;
}

const DistanceCode &fixedDistances()
{
    static const DistanceCode code = [] {
        quint8 lengths[32];
        std::fill(lengths, lengths + 32, 5);
        DistanceCode built;
        built.prepare(lengths, 32, DistanceCode::Distances);
        built.fillTable();
        return built;
    }();
    return code;
}

class Walker
{
public:
    Walker(const DeflateWalk::Pieces &pieces, const DeflateWalk::Limits &limits)
        : m_source(pieces)
        , m_limits(limits)
    {
    }

    DeflateWalk::Result run()
    {
        m_result.end = walkStream();
        if (m_result.end == DeflateWalk::End::Ended) {
            m_source.alignToByte();
            // The check value needs the output: it is read, not compared. Without it zlib waits
            // for more.
            if (!m_source.need(32))
                m_result.end = DeflateWalk::End::Unfinished;
            else
                m_source.drop(32);
            m_result.unread = m_source.unreadBytes();
        }
        return m_result;
    }

private:
    using End = DeflateWalk::End;

    End walkStream()
    {
        if (!m_source.need(16))
            return End::Unfinished;
        const quint32 method = m_source.peek(8);
        const quint32 flags = (m_source.bits() >> 8) & 0xff;
        // zlib's header: its check, deflate, a window of at most 32 KB, no preset dictionary. A
        // smaller window named binds nothing: Qt has libpng inflate with the largest one (some
        // writers named one smaller than their distances reach, which libpng alone would refuse).
        if ((method * 256 + flags) % 31 != 0 || (method & 15) != 8 || (method >> 4) > 7 || (flags & 0x20))
            return End::Broken;
        m_source.drop(16);
        for (bool last = false; !last;) {
            if (!m_source.need(3))
                return End::Unfinished;
            last = m_source.peek(1);
            const int type = int(m_source.peek(3) >> 1);
            m_source.drop(3);
            End end = End::Ended;
            switch (type) {
            case 0:
                ++m_result.storedBlocks;
                end = walkStored();
                break;
            case 1:
                ++m_result.fixedBlocks;
                end = walkCodes(fixedLiterals(), fixedDistances());
                break;
            case 2:
                // Refused before its tables are built: that is what it costs.
                if (++m_result.dynamicBlocks > allowedDynamicBlocks())
                    return End::OverBlocks;
                end = walkDynamicCounted();
                break;
            default:
                return End::Broken;
            }
            if (end != End::Ended)
                return end;
        }
        return End::Ended;
    }

    qint64 allowedDynamicBlocks() const
    {
        return m_limits.dynamicBlocksWithin ? m_limits.dynamicBlocksWithin(m_result.output, m_result.dynamicOutput)
                                            : std::numeric_limits<qint64>::max();
    }

    bool skipBits(int count)
    {
        while (count > 0) {
            const int step = qMin(count, 32);
            if (!m_source.need(step))
                return false;
            m_source.drop(step);
            count -= step;
        }
        return true;
    }

    bool addOutput(qint64 bytes)
    {
        m_result.output += bytes;
        return m_limits.maxOutput < 0 || m_result.output <= m_limits.maxOutput;
    }

    End walkStored()
    {
        m_source.alignToByte();
        if (!m_source.need(32))
            return End::Unfinished;
        const quint32 length = m_source.peek(16);
        const quint32 complement = quint32(m_source.bits() >> 16) & 0xffff;
        if (length != (~complement & 0xffff))
            return End::Broken;
        m_source.drop(32);
        const qint64 copied = m_source.skipBytes(length);
        if (!addOutput(copied))
            return End::OverOutput;
        return copied == length ? End::Ended : End::Unfinished;
    }

    End walkDynamicCounted()
    {
        const qint64 before = m_result.output;
        const End end = walkDynamic();
        m_result.dynamicOutput += m_result.output - before;
        return end;
    }

    End walkDynamic()
    {
        if (!m_source.need(14))
            return End::Unfinished;
        const int literals = int(m_source.peek(5)) + 257;
        const int distances = int(m_source.peek(10) >> 5) + 1;
        const int codeLengths = int(m_source.peek(14) >> 10) + 4;
        m_source.drop(14);
        if (literals > 286 || distances > 30)
            return End::Broken;
        static const quint8 order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
        quint8 lengthsOfLengths[19] = {};
        for (int i = 0; i < codeLengths; ++i) {
            if (!m_source.need(3))
                return End::Unfinished;
            lengthsOfLengths[order[i]] = quint8(m_source.peek(3));
            m_source.drop(3);
        }
        const int total = literals + distances;
        if (std::all_of(std::begin(lengthsOfLengths), std::end(lengthsOfLengths), [](quint8 length) { return length == 0; })) {
            // zlib reads each length as a zero of one bit, then finds no end-of-block code.
            return skipBits(total) ? End::Broken : End::Unfinished;
        }
        if (!m_lengthsCode.prepare(lengthsOfLengths, 19, LengthsCode::CodeLengths))
            return End::Broken;
        m_lengthsCode.fillTable();
        quint8 lengths[286 + 30];
        for (int have = 0; have < total;) {
            int bits = 0;
            const int symbol = m_lengthsCode.decodeShort(m_source, &bits);
            if (bits == 0)
                return End::Unfinished;
            m_source.drop(bits);
            if (symbol < 16) {
                lengths[have++] = quint8(symbol);
                continue;
            }
            static const int repeatBits[3] = {2, 3, 7};
            static const int repeatBase[3] = {3, 3, 11};
            int repeat = 0;
            if (!takeBits(repeatBits[symbol - 16], &repeat))
                return End::Unfinished;
            repeat += repeatBase[symbol - 16];
            if ((symbol == 16 && have == 0) || have + repeat > total)
                return End::Broken;
            const quint8 value = symbol == 16 ? lengths[have - 1] : 0;
            std::fill(lengths + have, lengths + have + repeat, value);
            have += repeat;
        }
        // No end-of-block code: zlib refuses the block before it reads a symbol.
        if (lengths[256] == 0)
            return End::Broken;
        if (!m_literalCode.prepare(lengths, literals, LiteralCode::Literals)
            || !m_distanceCode.prepare(lengths + literals, distances, DistanceCode::Distances))
            return End::Broken;
        return walkCodes(m_literalCode, m_distanceCode);
    }

    // Symbols decoded a bit at a time before a block's tables are filled: about what filling them
    // costs, and more than a block of a few matches holds, so that a stream of such blocks costs
    // no table at all.
    static constexpr int symbolsBeforeTables = 64;

    // The next symbol of `code`, at most `last`; false with `end` set where the stream ends or
    // breaks there.
    template <typename Code>
    bool takeSymbol(const Code &code, int last, int *symbol, End *end)
    {
        int bits = 0;
        *symbol = code.decode(m_source, &bits);
        if (bits == 0) {
            *end = End::Unfinished;
            return false;
        }
        if (*symbol < 0 || *symbol > last) {
            *end = End::Broken;
            return false;
        }
        m_source.drop(bits);
        return true;
    }

    // `count` extra bits of a length or a distance; false where the stream ends first.
    bool takeBits(int count, int *value)
    {
        if (!m_source.need(count))
            return false;
        *value = int(m_source.peek(count));
        m_source.drop(count);
        return true;
    }

    // A dynamic block's codes are the walker's own, and get their tables on the way.
    End walkCodes(const LiteralCode &literalCode, const DistanceCode &distanceCode)
    {
        for (int symbols = 0;; ++symbols) {
            if (symbols == symbolsBeforeTables && !literalCode.isTabled()) {
                m_literalCode.fillTable();
                m_distanceCode.fillTable();
            }
            End end = End::Ended;
            int symbol = 0;
            if (!takeSymbol(literalCode, 285, &symbol, &end))
                return end;
            if (symbol < 256) {
                if (!addOutput(1))
                    return End::OverOutput;
                continue;
            }
            if (symbol == 256)
                return End::Ended;
            int lengthExtraValue = 0;
            if (!takeBits(lengthExtra[symbol - 257], &lengthExtraValue))
                return End::Unfinished;
            int distanceSymbol = 0;
            if (!takeSymbol(distanceCode, 29, &distanceSymbol, &end))
                return end;
            int distanceExtraValue = 0;
            if (!takeBits(distanceExtra[distanceSymbol], &distanceExtraValue))
                return End::Unfinished;
            // The window (32 KB, whatever the header names) never reaches before the stream's
            // first byte.
            if (distanceBase[distanceSymbol] + distanceExtraValue > m_result.output)
                return End::Broken;
            if (!addOutput(lengthBase[symbol - 257] + lengthExtraValue))
                return End::OverOutput;
        }
    }

    BitSource m_source;
    const DeflateWalk::Limits m_limits;
    DeflateWalk::Result m_result;
    LengthsCode m_lengthsCode;
    LiteralCode m_literalCode;
    DistanceCode m_distanceCode;
};

} // namespace

DeflateWalk::Result DeflateWalk::walk(const Pieces &pieces, const Limits &limits)
{
    Walker walker(pieces, limits);
    return walker.run();
}

DeflateWalk::Result DeflateWalk::walk(const uchar *data, qint64 size, const Limits &limits)
{
    bool given = false;
    const Pieces one = [&](const uchar *&begin, const uchar *&end) {
        if (given)
            return false;
        given = true;
        begin = data;
        end = data + qMax<qint64>(size, 0);
        return true;
    };
    return walk(one, limits);
}

} // namespace Ombrel
