#pragma once
// What decoding a picture from outside costs, read from its header before any image reader sees
// it. A picture from outside is one of the kinds the suite writes (JPEG, PNG, GIF, SVG text), told
// by its first bytes; every other kind is refused, whatever reader Qt has for it. Decoders
// allocate what a header declares, and some work more than its size says: a progressive JPEG keeps
// the coefficients of the whole picture whatever size it is decoded at and walks the whole picture
// once per scan, Qt gives a GIF the size of its logical screen (not of its first frame, what
// QImageReader::size() answers) and decodes every LZW code it is given, and an SVG reader parses
// the whole document to answer its size and reads what it references. Every place that decodes
// such a picture, or hands one to a view that will, asks PictureCost first, and decodes it with
// the reader of the kind that was checked.

#include "core/gifframes.h"
#include "core/pngchunks.h"
#include "core/svgdocument.h"

#include <QByteArray>
#include <QSize>
#include <QString>

class QImageReader;

namespace Ombrel {

// A JPEG's markers, read as libjpeg reads them: bytes between segments that start no marker are
// passed over (so is a scan's entropy-coded data, up to its next marker) until the end of the
// picture (EOI) or of the bytes. Nothing is read past the bytes, whatever a length says.
struct JpegMarkers
{
    QSize size;                  // of the first frame header; empty without one
    int frameType = -1;          // n of its SOFn marker: 0 baseline, 1 extended, 2 progressive…
    int components = 0;          // of the frame
    int firstScanComponents = 0; // of the first scan
    int scans = 0;               // start-of-scan markers
    // The first reserved marker (0x02-0xBF), where the walk stops; 0 when none. libjpeg reads no
    // length for one, and inside a scan with a restart interval passes over it to the next marker,
    // so no length read from it tells what follows; no encoder writes one.
    int reservedMarker = 0;
    // Segments Qt's reader has libjpeg keep: comments (COM), EXIF (APP1) and colour profile (APP2)
    // segments. libjpeg appends each to its list by walking the list, so their count costs its
    // square.
    int keptSegments = 0;

    // Whether the decoder keeps the coefficients of the whole picture, whatever size it outputs:
    // any frame but a sequential one, and a sequential one whose first scan leaves components to
    // later scans.
    bool decodedWhole() const;

    // Nothing found for bytes that do not start with the start-of-image marker.
    static JpegMarkers read(const QByteArray &bytes);
};

struct PictureCost
{
    // Far above what a picture is decoded into (the store's pictures are at most 3000 × 3000):
    // beyond it a picture is refused before it is decoded.
    static constexpr qint64 maxPixels = 100000000;
    // Far above the scans any encoder writes: libjpeg writes 10 for a colour picture (6 for a grey
    // one), mozjpeg picks its scans among 64, a sequential JPEG has at most one per component.
    // Each scan walks the whole picture, so their number bounds the decoding time.
    static constexpr int maxJpegScans = 100;
    // Far above the segments a camera or a phone writes (a handful: EXIF, XMP, a profile, a
    // preview), an extended XMP's dozens, or a colour profile's at most 255 APP2 chunks.
    static constexpr int maxJpegKeptSegments = 512;
    // Far above the text and profiles of real pictures (a few kilobytes of text, PIL's two chunks
    // of about 10 KB, a screen's profile of a few hundred kilobytes, a printer's or scanner's of
    // 3.3 MB), counted as libpng keeps them: inflated.
    static constexpr qint64 maxPngTextBytes = 4 << 20;

    QByteArray format;  // the kind, as Qt's readers name it ("jpeg", "png", "gif", "svg"); empty: none
    QSize stored;       // what the header declares (a GIF: its logical screen)
    QSize scaledSize;   // asked of the reader for a large JPEG decoded reduced; empty: whole
    qint64 pixels = -1; // what the decoder allocates, in 32-bit pixels (an SVG: at the largest it is drawn); -1 when the header does not tell
    int scans = 0;      // of a JPEG
    QString fault;      // what the header holds that no encoder writes, making it cost more

    // The kind of picture `bytes` are, by their first bytes; empty when none the suite writes.
    static QByteArray kindOf(const QByteArray &bytes);
    // The cost of the picture `reader` decodes from `bytes`. The reader, asked nothing yet, is set
    // to decode the kind that was checked, and only it.
    // With a `box`, the caller decodes the picture to fit in it: a JPEG at least twice as large is
    // then asked of the reader at a reduced size (libjpeg's M/8 scaling; the scaled size is set on
    // the reader), and a sequential one is counted at that size. Without one, the picture is
    // decoded and counted whole. Once the header passes, the size the reader announces must be the
    // one counted: a picture it reads otherwise is refused, whatever the cause.
    static PictureCost read(QImageReader &reader, const QByteArray &bytes, const QSize &box = QSize());
    // The cost of `bytes` decoded whole, as a view without a source size decodes them.
    static PictureCost of(const QByteArray &bytes);

    bool isPicture() const { return !format.isEmpty(); }
    // Empty when the picture may be decoded within `maxPixels`; otherwise why not, for a log line.
    QString refusal(qint64 maxPixels = PictureCost::maxPixels) const;

private:
    // What the header alone tells, before the reader is asked anything.
    static PictureCost fromHeader(QImageReader &reader, const QByteArray &bytes, const QSize &box);
};

} // namespace Ombrel
