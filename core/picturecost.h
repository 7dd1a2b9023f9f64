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
#include <QImageIOHandler>
#include <QSize>
#include <QString>

class QImageReader;

namespace Ombrel {

// What a place may spend on one read of a picture.
struct PictureBudget
{
    qint64 memoryBytes = 0;     // at the read's peak
    // A JPEG's scans walk at most what libjpeg's default progressive script walks in a frame of
    // these many pixels and the picture's own components and sampling.
    qint64 jpegFramePixels = 0;
    qint64 pngWork = 0;         // a PNG's rows with its deflate blocks' tables

    // The views: Qt 6's default allocation limit for a read (a 64 MP photo decodes within it, a
    // 100 MP one at 6/8 of its sides), and the scans of the largest progressive photo it admits.
    static PictureBudget views();
    // A picture the user chose, read once into a box off every view (the upload helper,
    // imageToDataUrl): every real picture up to the pixel ceiling, a progressive JPEG's
    // coefficients (6 bytes a pixel in 4:4:4) and a 48-bit scan's 8 bytes a pixel included.
    static PictureBudget preparation();
};

// How a place reads a picture. Every read turns the picture upright, as its orientation says.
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
    QSize size;  // as the reader reads the picture, before it turns it (but Fit's box: upright)
    QSize limit;
    // A Qt Quick view's read: it is given the picture as a data URL, which it turns into a URL and
    // decodes (several copies of the text), and it draws a 32-bit copy of what it reads in a
    // format it does not draw as it is.
    bool quick = false;
    PictureBudget budget = PictureBudget::views();

    static PictureRequest whole() { return {}; }
    static PictureRequest preview() { return {Whole, QSize(), QSize(), true}; }
    // How a picture the user chose is prepared: read into `box`, within the preparation's budget.
    static PictureRequest fit(const QSize &box) { return {Fit, box, QSize(), false, PictureBudget::preparation()}; }
    static PictureRequest cover(const QSize &box, const QSize &limit = QSize()) { return {Cover, box, limit, true}; }
    static PictureRequest stretch(const QSize &sourceSize) { return {Stretch, sourceSize, QSize(), true}; }
};

struct PictureCost
{
    // Qt 6's default allocation limit for a read: the views' budget.
    static constexpr qint64 maxDecodeBytes = qint64(256) << 20;
    // What preparing a picture the user chose may allocate: a 100 MP progressive 4:4:4 photo's
    // coefficients (600 MB) and pixels read reduced, a 48-bit scan at the pixel ceiling (800 MB).
    static constexpr qint64 maxPrepareBytes = qint64(1) << 30;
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
    // script walks in the largest frame of the picture's own sampling a place reads
    // (`PictureBudget::jpegFramePixels`).
    static constexpr qint64 jpegScriptFactor = 2;
    // An arithmetic-coded JPEG's scans cost up to five times a Huffman-coded one's (measured): its
    // work counts five times against the place's bound.
    static constexpr qint64 jpegArithmeticFactor = 5;
    // A PNG's pixel stream: the bytes of its rows, and each dynamic deflate block's tables, which
    // cost zlib about what inflating `pngBlockWork` bytes of rows does; at most the rows of a
    // picture at the place's budget (`PictureBudget::pngWork`).
    static constexpr qint64 pngBlockWork = 512;
    // The largest box a view shows a picture in (the image slots: 100 and 500 pixels at the
    // theme's zoom).
    static constexpr int largestView = SvgDocument::largestView;
    // The widest texture the graphics a view draws on commonly take (Direct3D 11's, Mesa's software
    // renderer's): Qt Quick scales a wider picture to it again as it uploads it.
    static constexpr int maxTextureSide = 16384;
    // Views are given a picture as a data URL, which Qt Quick turns into a URL on the GUI thread
    // (about 30 ms a MiB of picture) and holds in several copies while it decodes it (6 to 7 bytes
    // a byte of picture a view, measured): the views are given at most twice what a prepared
    // photo of 3000 × 3000 takes, and each counts the copies against the budget.
    static constexpr qint64 maxShownBytes = qint64(8) << 20;
    static constexpr qint64 dataUrlBytesPerByte = 8;
    // What a view opens besides its picture: its own items and what they draw (the enlarged
    // preview's frame, button and bars: 3.7 MiB measured the first time, glyphs and icons made).
    static constexpr qint64 quickViewBytes = qint64(6) << 20;

    QByteArray format; // the kind, as Qt's readers name it ("jpeg", "png", "gif", "svg"); empty: none
    QSize stored;      // what the header declares (a GIF: its logical screen)
    QSize announced;   // what its reader answers for its size, as stored
    QSize drawn;       // what its reader draws, as stored: its announced size, a GIF's screen
    // How its reader turns it upright (a phone's orientation tag), asked once the walk has passed.
    QImageIOHandler::Transformations transformation = QImageIOHandler::TransformationNone;
    QSize asked;       // of the reader (QImageReader::setScaledSize), as stored; empty: none
    QSize decoded;     // what the decoder writes before any scaling (a JPEG read reduced: M/8)
    qint64 pixels = -1;      // of `decoded`, in 32-bit pixels (a 16-bit PNG's count twice); -1 when the header does not tell
    qint64 memoryBytes = 0;  // at the read's peak, the scaling and turning after it included
    qint64 work = 0;         // of the reader beyond its pixels, in the kind's units
    int scans = 0;           // of a JPEG
    // From of(): the largest size a view may ask of the reader (Qt Quick's source size), as
    // stored: what it draws, or, for a picture that would pass the budget whole, the reduced size
    // its reader reads it at (a JPEG at M/8, a PNG of 32-bit pixels row by row), drawn scaled.
    QSize readSize;
    // From of(): the largest size an image slot may ask of the reader, as stored: the read size,
    // or less where a slot of some box up to the largest would pass the budget scaling what its
    // reader decodes (a palette or grey plan, converted to 32 bits before it is scaled; a picture
    // whose shorter side is within the largest box, scaled to nearly its size in a box a pixel
    // under that side).
    QSize slotReadSize;
    QString fault;           // what the bytes hold that no encoder writes, or that costs more than the model admits

    // The kind of picture `bytes` are, by their first bytes; empty when none the suite writes.
    static QByteArray kindOf(const QByteArray &bytes);
    // The cost of reading `bytes` as `request` asks with `reader`, asked nothing yet: it is set
    // to decode the kind checked, and only it, to turn it upright, and, where the request reads
    // less than the whole picture, given the scaled size to ask the decoder for. Once the walk has
    // passed, the size the reader announces must be the one the walk counted.
    static PictureCost read(QImageReader &reader, const QByteArray &bytes, const PictureRequest &request = PictureRequest());
    // The cost of showing `bytes` in the views: whole in the enlarged preview (read reduced where
    // whole it would pass the budget, `readSize`) and in an image slot of any box up to the
    // largest (asking at most `slotReadSize`).
    static PictureCost of(const QByteArray &bytes);

    bool isPicture() const { return !format.isEmpty(); }
    // Whether its reader turns it a quarter (orientations 5 to 8): a view asks the reader for a
    // size with its sides swapped, and lays it out the other way round.
    bool turned() const { return transformation.testFlag(QImageIOHandler::TransformationRotate90); }
    QSize upright(const QSize &size) const { return turned() ? size.transposed() : size; }
    // Whether a view asks its reader for no size: it announces another shape than it draws (a GIF
    // whose first frame leaves part of its screen), and would stretch what it draws to it.
    bool readWhole() const { return drawn != announced; }
    // From of(): whether the enlarged preview reads it reduced.
    bool readReduced() const { return readSize.width() < drawn.width() || readSize.height() < drawn.height(); }
    // Empty when the picture may be read within the model (its place's budget, and `maxPixels`);
    // otherwise why not, for a log line.
    QString refusal(qint64 maxPixels = PictureCost::maxPixels) const;

private:
    // How the kind's decoder lays out what it writes.
    struct Decoder
    {
        int bytesPerPixel = 4;      // of what it decodes into
        bool scalesInPlace = true;  // scaling needs no converted copy first (RGB32, RGBX64)
        bool reducesInline = false; // a PNG scaled down row by row, never decoded whole
        // Qt Quick draws it as it is (RGB32, premultiplied ARGB32); it converts any other format,
        // a copy of 4 bytes a pixel.
        bool drawnAsIs = false;
        qint64 fixedBytes = 0;      // held through the decoding: a progressive JPEG's coefficients
        // Held by the reader from the decoding to its end, its scaling and turning included: a GIF's
        // copy of a first frame it restores after.
        qint64 readerBytes = 0;
        qint64 textBytes = 0;       // held from the header on: what the reader makes of kept segments
    };

    static PictureCost examine(QImageReader &reader, const QByteArray &bytes);
    void readHeader(const QByteArray &bytes);
    void plan(const PictureRequest &request);
    // The costliest read of an image slot asking at most `limit` (as stored), whatever its box up
    // to the largest view; one whose reader would stretch what it draws asks for no size.
    PictureCost costliestSlot(const QSize &limit) const;
    // What the place's budget refuses of the reader's work; empty when within it.
    QString workFault() const;

    Decoder m_decoder;
    JpegMarkers m_jpeg;       // of a JPEG: its frame, for the work its place admits
    PictureBudget m_budget = PictureBudget::views();
    qint64 m_pngRowsBytes = 0;
    qint64 m_pngDynamicBlocks = 0;
    qint64 m_bytes = 0; // of the picture
    int m_gifFrames = 0; // of a GIF, as the walk counts them
};

} // namespace Ombrel
