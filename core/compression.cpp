#include "core/compression.h"

#include <QtEndian>

namespace Ombrel {

namespace {
// zlib never inflates by more than about 1032 to 1; the slack covers the smallest streams.
constexpr qint64 maxInflationRatio = 1032;
constexpr qint64 inflationSlack = 64;
} // namespace

QByteArray uncompressBounded(const QByteArray &compressed)
{
    if (compressed.size() <= 4)
        return QByteArray();
    const quint32 claimed = qFromBigEndian<quint32>(compressed.constData());
    if (qint64(claimed) > maxInflationRatio * (compressed.size() - 4) + inflationSlack)
        return QByteArray();
    return qUncompress(compressed);
}

} // namespace Ombrel
