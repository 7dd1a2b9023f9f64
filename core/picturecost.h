#pragma once
// What decoding a picture from outside costs, read from its header and its own walk of the bytes
// before any image reader decodes it. A picture from outside is one of the kinds the suite writes
// (JPEG, PNG, GIF, SVG text), told by its first bytes; every other kind is refused, whatever reader
// Qt has for it.
//
// One model for every kind, counting what is paid rather than what a header names:
// - memory: what a read allocates at the size it decodes (a JPEG's reduced M/8 size, a PNG's
//   inline reduction, a GIF's screen, the size a view scales to and the copies scaling makes, a
//   progressive JPEG's coefficients, a 16-bit picture at its width), within Qt 6's default
//   allocation limit: at most `maxDecodeBytes`;
// - work: what the reader walks besides the pixels it writes (a JPEG's scans by the coefficients
//   each walks, a PNG's pixel stream with the tables of each deflate block, a GIF's LZW strings,
//   an SVG's drawing), never more than the largest real picture the memory admits;
// - the walk itself costs a bounded time per byte of the picture.
// Every place that decodes a picture from outside, or hands one to a view that will, asks
// PictureCost first, for the way it reads it (`PictureRequest`), and reads it with the reader of
// the kind that was checked.

#include "core/gifframes.h"
#include "core/jpegmarkers.h"
#include "core/pngchunks.h"
#include "core/svgdocument.h"

#include <QByteArray>
#include <QSize>
#include <QString>

class QImageReader;

namespace Ombrel {

// How a place reads a picture.
struct PictureRequest
{
    enum Mode {
        Whole,   // at its own size (the enlarged preview without a read size)
        Fit,     // into `size`, keeping its shape: the caller scales what it reads (the upload
                 // helper, data URLs); the reader is asked less where the picture is twice the box
        Cover,   // a Qt Quick image of `size` keeping its shape (fitted or cropped): Qt asks the
                 // reader for the size that covers it, never more than `limit`
        Stretch, // a Qt Quick image without a fill mode, of the source size `size`
    };
    Mode mode = Whole;
    QSize size;
    QSize limit;
    bool upright = false; // the reader turns a photo upright, copying it
    // A Qt Quick view's read: it is given the picture as a data URL, which it turns into a URL and
    // decodes (several copies of the text), and it draws a 32-bit copy of what it reads otherwise.
    bool quick = false;

    static PictureRequest whole() { return {}; }
    static PictureRequest preview() { return {Whole, QSize(), QSize(), false, true}; }
    static PictureRequest fit(const QSize &box, bool upright = false) { return {Fit, box, QSize(), upright, false}; }
    static PictureRequest cover(const QSize &box, const QSize &limit = QSize()) { return {Cover, box, limit, false, true}; }
    static PictureRequest stretch(const QSize &sourceSize) { return {Stretch, sourceSize, QSize(), false, true}; }
};

struct PictureCost
{
    // Qt 6's default allocation limit for a read, taken as the budget of every read here: a
    // 64 MP photo decodes within it, a 100 MP phone photo at 6/8 of its sides.
    static constexpr qint64 maxDecodeBytes = qint64(256) << 20;
    // Far above what a picture is decoded into (the store's pictures are at most 3000 × 3000).
    static constexpr qint64 maxPixels = 100000000;
    // Far above the segments a camera or a phone writes (a handful: EXIF, XMP, a profile, a
    // preview), an extended XMP's dozens, or a colour profile's at most 255 APP2 chunks.
    static constexpr int maxJpegKeptSegments = 512;
    // Far above the text and profiles of real pictures (a few kilobytes of text, PIL's two chunks
    // of about 10 KB, a screen's profile of a few hundred kilobytes, a printer's or scanner's of
    // 3.3 MB), counted as libpng keeps them: inflated.
    static constexpr qint64 maxPngTextBytes = 4 << 20;
    // A JPEG's comments, which Qt's reader turns into text, and colour profile chunks, which it
    // assembles, at every reading of its header: as much as a PNG's text and profiles (an
    // editor's comment is a line; a printer's profile is 3.3 MB).
    static constexpr qint64 maxJpegTextAndProfileBytes = maxPngTextBytes;
    // Qt's readers turn a JPEG's comments and a PNG's text into the picture's text (UTF-16, each
    // value simplified, all of them joined again into a description) and assemble a profile from
    // its chunks, at each reading of the header: up to 10.6 bytes a byte of those segments,
    // measured; libjpeg and Qt copy a JPEG's EXIF and XMP segments, up to 2 bytes a byte.
    static constexpr qint64 textCopies = 12;
    static constexpr qint64 exifCopies = 2;
    // A JPEG's scans walk at most twice what libjpeg's default progressive script walks for the
    // same frame (mozjpeg's scripts walk up to about 1.4 times as much), and at most what that
    // script walks in a 64 MP phone photo (4:2:0), the largest progressive photo the budget
    // admits: 1,119 M units.
    static constexpr qint64 jpegScriptFactor = 2;
    static qint64 maxJpegWork();
    // An arithmetic-coded JPEG's scans cost up to five times a Huffman-coded one's (measured): its
    // work counts five times against `maxJpegWork()`.
    static constexpr qint64 jpegArithmeticFactor = 5;
    // A PNG's pixel stream: the bytes of its rows, and each dynamic deflate block's tables, which
    // cost zlib about what inflating `pngBlockWork` bytes of rows does; at most the rows of a
    // picture at the budget.
    static constexpr qint64 pngBlockWork = 512;
    static constexpr qint64 maxPngWork = qint64(256) << 20;
    // The largest box a view shows a picture in (the image slots: 100 and 500 pixels at the
    // theme's zoom).
    static constexpr int largestView = SvgDocument::largestView;
    // Views are given a picture as a data URL, which Qt Quick turns into a URL on the GUI thread
    // (about 30 ms a MiB of picture) and holds in several copies while it decodes it (6 to 7 bytes
    // a byte of picture a view, measured): the views are given at most twice what a prepared
    // photo of 3000 × 3000 takes, and each counts the copies against the budget.
    static constexpr qint64 maxShownBytes = qint64(8) << 20;
    static constexpr qint64 dataUrlBytesPerByte = 8;

    QByteArray format; // the kind, as Qt's readers name it ("jpeg", "png", "gif", "svg"); empty: none
    QSize stored;      // what the header declares (a GIF: its logical screen)
    QSize announced;   // what its reader answers for its size: the size views lay it out at
    QSize asked;       // of the reader (QImageReader::setScaledSize); empty: none
    QSize decoded;     // what the decoder writes before any scaling (a JPEG read reduced: M/8)
    qint64 pixels = -1;      // of `decoded`, in 32-bit pixels (a 16-bit PNG's count twice); -1 when the header does not tell
    qint64 memoryBytes = 0;  // at the read's peak, the scaling after it included
    qint64 work = 0;         // of the reader beyond its pixels, in the kind's units
    int scans = 0;           // of a JPEG
    // From of(): the largest size a view may ask of the reader (Qt Quick's source size): its own,
    // or for a JPEG that would pass the budget whole the reduced size it is read at, drawn scaled.
    QSize readSize;
    QString fault;           // what the bytes hold that no encoder writes, or that costs more than the model admits

    // The kind of picture `bytes` are, by their first bytes; empty when none the suite writes.
    static QByteArray kindOf(const QByteArray &bytes);
    // The cost of reading `bytes` as `request` asks with `reader`, asked nothing yet: it is set
    // to decode the kind checked, and only it, and, where the request reads less than the whole
    // picture, given the scaled size to ask the decoder for. Once the walk has passed, the size
    // the reader announces must be the one the walk counted.
    static PictureCost read(QImageReader &reader, const QByteArray &bytes, const PictureRequest &request = PictureRequest());
    // The cost of showing `bytes` in the views: whole in the enlarged preview (a JPEG over the
    // budget read reduced, `readSize`) and in an image slot up to the largest box.
    static PictureCost of(const QByteArray &bytes);

    bool isPicture() const { return !format.isEmpty(); }
    // From of(): whether the enlarged preview reads it reduced (a JPEG over the budget whole).
    bool readReduced() const { return readSize.width() < announced.width() || readSize.height() < announced.height(); }
    // Empty when the picture may be read within the model (and `maxPixels`); otherwise why not,
    // for a log line.
    QString refusal(qint64 maxPixels = PictureCost::maxPixels) const;

private:
    // How the kind's decoder lays out what it writes.
    struct Decoder
    {
        int bytesPerPixel = 4;      // of what it decodes into
        bool scalesInPlace = true;  // scaling needs no converted copy first (RGB32, RGBX64)
        bool reducesInline = false; // a PNG scaled down row by row, never decoded whole
        qint64 fixedBytes = 0;      // held through the decoding: a progressive JPEG's coefficients
        qint64 textBytes = 0;       // held from the header on: what the reader makes of kept segments
    };

    static PictureCost examine(QImageReader &reader, const QByteArray &bytes);
    void readHeader(const QByteArray &bytes);
    void plan(const PictureRequest &request);
    QString costFault() const;

    Decoder m_decoder;
    qint64 m_bytes = 0; // of the picture
};

} // namespace Ombrel
