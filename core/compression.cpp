#include "core/compression.h"

#include <QtEndian>

#include <zlib.h>

namespace Ombrel {

namespace {
// zlib never inflates by more than about 1032 to 1; the slack covers the smallest streams.
constexpr qint64 maxInflationRatio = 1032;
constexpr qint64 inflationSlack = 64;
constexpr int sizePrefixBytes = 4;
// Whatever a caller's ceiling, no buffer beyond this one: QByteArray stops short of 2 GiB.
constexpr qint64 largestBuffer = qint64(1) << 30;

// Inflates into `out`, sized to the claimed length; false when the stream is broken or has more
// output than that (zlib stops at the full buffer and says so).
bool inflateInto(const QByteArray &compressed, QByteArray *out)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return false;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(compressed.constData())) + sizePrefixBytes;
    stream.avail_in = uInt(compressed.size() - sizePrefixBytes);
    stream.next_out = reinterpret_cast<Bytef *>(out->data());
    stream.avail_out = uInt(out->size());
    const int result = inflate(&stream, Z_FINISH);
    const qint64 produced = qint64(out->size()) - stream.avail_out;
    inflateEnd(&stream);
    if (result != Z_STREAM_END)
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

} // namespace Ombrel
