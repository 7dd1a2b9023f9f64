#pragma once
// A PNG's chunks, walked as libpng (1.6, as Qt's reader drives it) reads them, before the pixels
// and after them. libpng warns once for each chunk it finds wrong (a checksum, a second gAMA, a
// gAMA after the pixels, a short profile…) and Qt prints every warning, so a picture of a million
// small wrong chunks floods the log and holds its reader for seconds: the walk stops at the first
// chunk libpng would warn about or fail on, and says why. It also counts what libpng keeps besides
// the pixels: text, profiles, palette suggestions and EXIF, each read whole, the compressed ones
// inflated (counted without being kept, and no further than the caller's ceiling), and the pixels'
// stream, walked no further than its rows (libpng inflates whatever follows them) and refused with
// more deflate blocks than an encoder writes (libpng builds the tables of each): `DeflateWalk`.
// Nothing is read past the bytes, whatever a length says.

#include <QSize>
#include <QString>

class QByteArray;

namespace Ombrel {

struct PngChunks
{
    // libpng's own limits, as Debian builds it: past them it warns or fails.
    static constexpr quint32 maxSide = 1000000;
    static constexpr quint32 maxChunkBytes = 8000000; // but the pixels' (IDAT)
    // Far above the ancillary chunks real encoders write (a phone, PIL or ImageMagick: a dozen at
    // most) and below libpng's cache of 1,000 text chunks, past which it warns. An animation's
    // frames (fcTL, fdAT) are pixels and do not count.
    static constexpr int maxAncillaryChunks = 512;

    QSize size;             // of its header chunk (IHDR); empty without one
    int bitDepth = 0;       // of each sample
    int colourType = -1;
    bool interlaced = false;
    bool transparency = false; // a tRNS chunk: Qt then decodes a grey picture with a palette or alpha
    qint64 keptBytes = 0;   // of text, profiles, palette suggestions and EXIF, inflated, up to the fault
    int ancillaryChunks = 0;
    qint64 rowsBytes = 0;   // what the pixels' stream inflates to when whole: each row and its filter byte
    qint64 dynamicBlocks = 0; // of the pixels' stream: the reader builds the tables of each
    // The first chunk libpng would warn about or fail on; empty when none. Only warnings that
    // cannot repeat pass, those real pictures carry, each about a chunk allowed once: a grey
    // picture keeping an RGB profile, EXIF keeping the JPEG segment's prefix, a profile after sRGB.
    QString fault;

    // Nothing found for bytes that do not start with PNG's signature.
    static PngChunks read(const QByteArray &bytes, qint64 maxKeptBytes);
};

} // namespace Ombrel
