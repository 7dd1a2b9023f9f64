#pragma once
// A JPEG's markers, read as libjpeg reads them: bytes between segments that start no marker are
// passed over (so is a scan's entropy-coded data, up to its next marker) until the end of the
// picture (EOI) or of the bytes. Nothing is read past the bytes, whatever a length says.
//
// Besides the frame, the walk counts the work libjpeg's scans make, which their number does not
// tell: each scan walks every block of its components, and each block by the coefficients of the
// scan's band, twice over for a refinement (it revisits every coefficient to correct the ones
// already known, whatever the scan holds). A colour picture written with every refinement libjpeg
// allows (44 scans) costs four times its default progressive script, an empty scan still a pass
// over every block.

#include <QByteArray>
#include <QSize>
#include <QVector>

namespace Ombrel {

struct JpegMarkers
{
    // The work units, each about five instructions of libjpeg here (measured with scans repeated):
    // a scan's own start, each block a scan walks whatever it holds, each coefficient of a first
    // scan's band, and of a refinement's, which revisits every coefficient to correct the ones
    // already known (2.3 times a first scan's on a photo's luminance).
    static constexpr qint64 scanWork = 400;
    static constexpr qint64 blockWork = 16;
    static constexpr qint64 firstCoefficientWork = 2;
    static constexpr qint64 refinementCoefficientWork = 5;
    // Each restart interval a scan walks, whatever it holds: libjpeg reads the marker that ends it
    // (or looks for it, and resynchronises without it) and starts its decoder again. Measured with
    // grey pictures of a marker after every block against the same without (bench_picturecost's
    // restarts): 18 to 45 ns an interval of a photo, 16 to 27 units of a progressive photo's
    // reading, the slower path libjpeg's sequential decoder takes with restarts included.
    static constexpr qint64 restartWork = 24;

    struct Component
    {
        int id = 0;
        int horizontal = 1; // sampling factors
        int vertical = 1;
    };

    QSize size;                  // of the first frame header; empty without one
    int frameType = -1;          // n of its SOFn marker: 0 baseline, 1 extended, 2 progressive…
    int components = 0;          // of the frame
    int firstScanComponents = 0; // of the first scan
    int scans = 0;               // start-of-scan markers
    // The first reserved marker (0x02-0xBF), where the walk stops; 0 when none. libjpeg reads no
    // length for one, and inside a scan with a restart interval passes over it to the next marker,
    // so no length read from it tells what follows; no encoder writes one.
    int reservedMarker = 0;
    // The first component id the frame header lists twice; -1 when none. libjpeg gives a scan
    // naming that id the next of those components it has not given the scan yet, where a walk by
    // id would count the first again (a 1 x 1 one for a 3 x 3 one: a fifth of the work); no
    // encoder writes one.
    int repeatedComponent = -1;
    // Segments Qt's reader has libjpeg keep: comments (COM), EXIF (APP1) and colour profile (APP2)
    // segments. libjpeg appends each to its list by walking the list, so their count costs its
    // square.
    int keptSegments = 0;
    qint64 keptBytes = 0;        // of those segments, in the bytes
    qint64 textAndProfileBytes = 0; // of the comments and colour profile chunks among them
    qint64 work = 0;             // of the scans up to the end of the picture, in the units above
    // Of those scans, with the restart interval in force at each (DRI, in minimum coded units,
    // which a later DRI may change): each scan's units divided by it, rounded up.
    qint64 restartIntervals = 0;
    QVector<Component> frame;    // as the frame header lists them

    // Whether the frame is arithmetic-coded (SOF9-SOF15): libjpeg decodes each coefficient two to
    // five times slower than a Huffman-coded one.
    bool arithmetic() const { return frameType >= 9; }
    // Whether the decoder keeps the coefficients of the whole picture, whatever size it outputs:
    // any frame but a sequential one, and a sequential one whose first scan leaves components to
    // later scans.
    bool decodedWhole() const;
    // What those coefficients take: 64 of two bytes a block, the blocks of each component's
    // minimum coded units.
    qint64 coefficientBytes() const;
    // The work of libjpeg's default progressive script for this frame: for a colour picture of three
    // components, 10 scans, the luminance refined twice and each chrominance once; otherwise every
    // component as the script walks a grey picture's (6 scans, refined twice).
    qint64 defaultScriptWork() const;
    // The same for a frame of `size` of this frame's components and sampling.
    qint64 defaultScriptWork(const QSize &size) const;

    // Nothing found for bytes that do not start with the start-of-image marker.
    static JpegMarkers read(const QByteArray &bytes);

private:
    qint64 blocksOf(const Component &component) const;
    // The minimum coded units a scan of `listed` components walks: the frame's, or, for one
    // component, each of its blocks that holds some of the picture (no unit's padding).
    qint64 unitsOfScan(int listed, const Component &component) const;

    // The largest sampling factors: a minimum coded unit's size.
    int m_horizontal = 1;
    int m_vertical = 1;
};

} // namespace Ombrel
