#pragma once

#include <QByteArray>

namespace Ombrel {

// Qt's compressed form (4-byte big-endian size, then a zlib stream) uncompressed; empty when it
// does not uncompress. Nothing is allocated on the sender's word alone: a size prefix above
// `maxSize`, or larger than zlib could ever produce from the data, counts as "does not
// uncompress", and so does a stream that inflates past its own prefix (qUncompress would keep
// doubling its buffer for as long as the stream goes on).
QByteArray uncompressBounded(const QByteArray &compressed, qint64 maxSize);

// The size the prefix of Qt's compressed form claims; -1 when there is no prefix.
qint64 claimedUncompressedSize(const QByteArray &compressed);
// The most that zlib can produce from a Qt compressed form of `compressedSize` bytes: a prefix
// claiming more is a lie, whatever the ceiling.
qint64 maxInflatedSize(qint64 compressedSize);

// The largest Qt compressed form of `size` bytes (zlib's bound for stored blocks plus the prefix):
// what a peer may send for a body of that size.
qint64 compressedSizeBound(qint64 size);

// What the zlib stream of `size` bytes at `stream` inflates to, counted without being kept: -1 when
// it goes past `maxSize` (inflation stops there), otherwise what it gives up to its end, its first
// fault or the end of the bytes, as a reader inflating it would. With `start`, the first bytes it
// gives (a few kilobytes at most) are kept there. With `whole`, whether the stream came to its end
// on its last byte (neither cut, broken, nor followed by other bytes).
qint64 inflatedSizeWithin(const char *stream, qint64 size, qint64 maxSize, QByteArray *start = nullptr, bool *whole = nullptr);

} // namespace Ombrel
