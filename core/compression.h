#pragma once

#include <QByteArray>

namespace Ombrel {

// Qt's compressed form (4-byte big-endian size, then a zlib stream) uncompressed; empty when it
// does not uncompress. A size prefix larger than zlib could ever produce from the data counts as
// "does not uncompress": qUncompress would otherwise allocate whatever the sender claims.
QByteArray uncompressBounded(const QByteArray &compressed);

} // namespace Ombrel
