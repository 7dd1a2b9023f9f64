#include "core/compression.h"

#include <QtEndian>

#include <limits>

#include <zlib.h>

namespace Ombrel {

namespace {
// zlib never inflates by more than about 1032 to 1; the slack covers the smallest streams.
constexpr qint64 maxInflationRatio = 1032;
constexpr qint64 inflationSlack = 64;
constexpr int sizePrefixBytes = 4;
// Whatever a caller's ceiling, no buffer beyond this one: QByteArray stops short of 2 GiB.
constexpr qint64 largestBuffer = qint64(1) << 30;

// A zlib stream inflated piece by piece into buffers the caller gives; zlib's state is released
// with it.
class Inflation
{
public:
    Inflation(const char *data, qint64 size)
    {
        m_ready = inflateInit(&m_stream) == Z_OK;
        m_stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data));
        m_stream.avail_in = uInt(size);
    }
    ~Inflation()
    {
        if (m_ready)
            inflateEnd(&m_stream);
    }
    Inflation(const Inflation &) = delete;
    Inflation &operator=(const Inflation &) = delete;

    // zlib's answer for the next piece, at most `room` bytes written at `out`; `*produced` how many.
    int into(char *out, qint64 room, int flush, qint64 *produced)
    {
        if (!m_ready)
            return Z_STREAM_ERROR;
        m_stream.next_out = reinterpret_cast<Bytef *>(out);
        m_stream.avail_out = uInt(room);
        const int result = inflate(&m_stream, flush);
        *produced = room - m_stream.avail_out;
        return result;
    }
    qint64 unread() const { return m_stream.avail_in; }

private:
    z_stream m_stream{};
    bool m_ready = false;
};

// Inflates into `out`, sized to the claimed length; false when the stream is broken or has more
// output than that (zlib stops at the full buffer and says so).
bool inflateInto(const QByteArray &compressed, QByteArray *out)
{
    Inflation stream(compressed.constData() + sizePrefixBytes, compressed.size() - sizePrefixBytes);
    qint64 produced = 0;
    if (stream.into(out->data(), out->size(), Z_FINISH, &produced) != Z_STREAM_END)
        return false;
    // A stream shorter than its prefix is accepted, as qUncompress accepts it.
    out->resize(int(produced));
    return true;
}

} // namespace

qint64 claimedUncompressedSize(const QByteArray &compressed)
{
    if (compressed.size() < sizePrefixBytes)
        return -1;
    return qint64(qFromBigEndian<quint32>(compressed.constData()));
}

qint64 maxInflatedSize(qint64 compressedSize)
{
    return maxInflationRatio * qMax<qint64>(0, compressedSize - sizePrefixBytes) + inflationSlack;
}

qint64 compressedSizeBound(qint64 size)
{
    // compressBound() of zlib, computed in 64 bits.
    return sizePrefixBytes + size + (size >> 12) + (size >> 14) + (size >> 25) + 13;
}

QByteArray uncompressBounded(const QByteArray &compressed, qint64 maxSize)
{
    if (compressed.size() <= sizePrefixBytes)
        return QByteArray();
    const qint64 claimed = claimedUncompressedSize(compressed);
    if (claimed > qMin(maxSize, largestBuffer) || claimed > maxInflatedSize(compressed.size()))
        return QByteArray();
    QByteArray out(int(claimed), Qt::Uninitialized);
    if (!inflateInto(compressed, &out))
        return QByteArray();
    return out;
}

qint64 inflatedSizeWithin(const char *stream, qint64 size, qint64 maxSize, QByteArray *start, bool *whole)
{
    // Counted through a small buffer, never kept: the work stops one piece past the ceiling.
    constexpr qint64 piece = 16 * 1024;
    char scratch[piece];
    Inflation inflation(stream, qBound<qint64>(0, size, std::numeric_limits<uInt>::max()));
    qint64 total = 0;
    for (;;) {
        qint64 produced = 0;
        const int result = inflation.into(scratch, piece, Z_NO_FLUSH, &produced);
        if (start && total == 0)
            *start = QByteArray(scratch, int(produced));
        total += produced;
        if (total > maxSize)
            return -1;
        // The end of the stream, a fault, or no more input to go on with.
        if (result != Z_OK || produced == 0) {
            if (whole)
                *whole = result == Z_STREAM_END && inflation.unread() == 0;
            return total;
        }
    }
}

} // namespace Ombrel
