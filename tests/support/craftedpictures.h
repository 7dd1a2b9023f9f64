#pragma once
// Pictures whose header makes decoding them cost far more than their bytes suggest, kinds the suite
// never writes, and pictures cut or broken, each made in a few lines from an encoder's output: a
// frame header or a logical screen declaring another size, scans added or hidden behind a reserved
// marker, a first scan narrowed, LZW codes running past a frame, an SVG compressed or referencing
// other pictures; and pictures whose reader keeps or draws far more than their bytes say: a PNG of
// compressed text, a JPEG of many small segments, an SVG of a costly path, many attributes or
// stops. The markers are found by a segment walk of this file's own (an encoder's output is clean
// up to its first scan); GIFs are written by an LZW encoder of this file's own.

#include "picturebytes.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QVector>

class QImage;

namespace CraftedPictures {

// `image` as Qt's writer for `format` encodes it.
QByteArray encodedAs(const QImage &image, const char *format);
// Qt's JPEG encoding of `image` (quality 75; progressive: libjpeg's 10 scans for a colour one).
QByteArray jpeg(const QImage &image, bool progressive = false);
// A colour (or grey) JPEG of a 16 × 16 tile whose frame header declares `size`: the decoder fills
// what the data does not give.
QByteArray jpegDeclaring(const QSize &size, bool progressive = false, bool grey = false);
// `jpeg` with its frame header declaring `size`.
QByteArray withDeclaredSize(QByteArray jpeg, const QSize &size);
// A colour JPEG as an editor exports one (libjpeg, quality 90, optimised; progressive: its default
// script), its luminance sampled `horizontal` × `vertical` times its chrominance (1 × 1: 4:4:4,
// 2 × 1: 4:2:2, 2 × 2: 4:2:0), its frame header declaring `size`.
QByteArray jpegOfSampling(const QSize &size, int horizontal, int vertical, bool progressive);
// `jpeg` with an EXIF segment giving its orientation (1 to 8, as a camera writes it).
QByteArray withOrientation(const QByteArray &jpeg, int orientation);
// A picture whose stored top left quarter is red and the rest blue.
QImage quarteredPicture(const QSize &size);
// A small phone photo of `orientation` (1 to 8): a 96 x 64 JPEG of quarteredPicture(), wherever
// a view draws it the red quarter telling how it was turned.
QByteArray orientedPhoto(int orientation);
// `image` as libjpeg writes it arithmetic-coded (progressive: its default script).
QByteArray jpegArithmetic(const QImage &image, bool progressive = false);
// `image` as libjpeg writes it (grey when `image` is, otherwise colour; progressive: its default
// script) with a restart marker every `interval` minimum coded units, the interval its DRI segment
// names (0: none), as cameras write one each row of units.
QByteArray jpegWithRestarts(const QImage &image, int interval, bool progressive = false);
// `image` as libjpeg writes it with every successive approximation it allows for a colour picture:
// 44 scans, each coefficient refined bit by bit.
QByteArray jpegWithSuccessiveApproximation(const QImage &image);
// `jpeg` and a few bytes after its end, so that its base64 text ends in `ending` (at most 4
// characters).
QByteArray jpegWithBase64Ending(QByteArray jpeg, const QByteArray &ending);
// `count` refinement scans of the first component (its DC coefficient, or its AC ones) added
// before the end, without data: libjpeg warns once and walks every block of each.
QByteArray withRefinementScans(QByteArray jpeg, int count, bool dc);
// `count` empty scans (one component, every AC coefficient, no data) added before the end.
QByteArray withEmptyScans(QByteArray jpeg, int count);
// The first scan narrowed to the first component: the others would come in later scans.
QByteArray withFirstScanOfOneComponent(QByteArray jpeg);
// A second frame header declaring `size` after the first.
QByteArray withSecondFrameHeader(QByteArray jpeg, const QSize &size);
// A PNG of `size` (and `bitDepth`, `colourType`, interlacing) of one colour, every sample 0: its
// pixel stream is deflate's flattest (two bits for 258 bytes of rows), so a picture of any size the
// header declares takes a few hundred kilobytes and decodes whole.
QByteArray pngDeclaring(const QSize &size, int bitDepth = 8, int colourType = 0, bool interlaced = false);
// `chunk` (or chunks) with the checksum of its last chunk wrong.
QByteArray withWrongChecksum(QByteArray chunk);
// `chunks` added to a PNG: after its header chunk, or after its pixels (before its end).
QByteArray withPngChunks(QByteArray png, const QByteArray &chunks, bool afterPixels = false);
// The data of each chunk of `type` in a PNG, in their order.
QByteArrayList pngChunkData(const QByteArray &png, const QByteArray &type);
// An animated PNG as an encoder writes it: `frames` frames of `size`, each drawn differently; the
// first is the picture's own (IDAT), the others follow it as frame data (fdAT), each behind its
// frame control (fcTL), all announced by an animation control (acTL) before the pixels.
QByteArray animatedPng(const QSize &size, int frames);
// An 8-bit RGB PNG of `size`, its rows zlib-deflated as an encoder writes them (filter byte 0),
// Adam7-interlaced when asked, its pixel stream going on for `pastItsRows` bytes of zeros after the
// last row.
QByteArray pngOfRows(const QSize &size, bool interlaced, qint64 pastItsRows = 0);
// A zlib stream of `emptyBlocks` empty dynamic blocks (12 bytes each: zlib builds the tables of each
// and inflates nothing), then `data` as zlib deflates it.
QByteArray zlibOfEmptyBlocks(int emptyBlocks, const QByteArray &data = QByteArray());
// An 8-bit RGB PNG of `size` (RGBA with `alpha`) of one colour, its pixel stream `emptyBlocks` empty
// dynamic blocks before its rows.
QByteArray pngOfEmptyBlocks(const QSize &size, int emptyBlocks, bool alpha = false);
// `stream` (zlib) with its header naming a window of 2^(8 + `cinfo`) bytes, whatever window its
// distances reach.
QByteArray withZlibWindow(QByteArray stream, int cinfo);
// An 8-bit RGB PNG of `size` whose rows are all the same noise, deflated by zlib with its largest
// window, so that its matches reach a row back, its stream's header naming a window of
// 2^(8 + `cinfo`) bytes.
QByteArray pngNamingWindow(const QSize &size, int cinfo);
// A compressed text chunk (zTXt, or an iTXt with its compression flag set) of `keyword` holding
// `text`, or a colour profile chunk (iCCP) holding `text` as its profile, compressed by zlib.
QByteArray pngCompressedChunk(const QByteArray &type, const QByteArray &keyword, const QByteArray &text);
// A display's RGB colour profile of `size` bytes as libpng reads one: a header (its length, its
// signature, D50), a tag table of one tag holding the rest, noise.
QByteArray colourProfile(int size);
// The RGB profile a printer's or scanner's driver writes: six lut16 tables (three each way) on a
// grid of `gridPoints` a side, their values smooth with a noisy low part as a measured table's
// (on a 45-point grid: 3.3 MB, 2.6 MB compressed).
QByteArray lutProfile(int gridPoints);
// `segments` added to a JPEG right after its start.
QByteArray withSegments(QByteArray jpeg, const QByteArray &segments);
// A 43-byte GIF of one 1 × 1 frame (or `frame`, at `at`) on a logical screen of `screen`, its graphic
// control's packed fields `control` (bits 2-4: how the frame is disposed of; bit 0: a transparent
// colour).
QByteArray gifWithScreen(const QSize &screen, const QSize &frame = QSize(1, 1), const QPoint &at = QPoint(), char control = 0);
// A restart interval, then an empty scan whose data holds the reserved marker FF 05 with FF FF
// where a length would be: libjpeg passes over the marker to the next one and decodes the `hidden`
// empty scans that a walk reading a length jumps over (65,533 bytes, the rest bytes that start no
// marker).
QByteArray withScansBehindAReservedMarker(QByteArray jpeg, int hidden);
// An animated GIF as an encoder writes it: `frames` frames of `size` in four colours, each drawn
// differently, LZW-encoded (clear code first, table cleared when full, end code).
QByteArray animatedGif(const QSize &size, int frames);
// An animated GIF as `animatedGif` writes it, of frames at `areas` on `screen`.
QByteArray animatedGif(const QSize &screen, const QVector<QRect> &areas);
// `blocks` put where writers put their extensions: after the screen and its global colour table.
QByteArray withGifBlocks(QByteArray gif, const QByteArray &blocks);
// The extensions writers put before the frames, read as sub-blocks by every reader: an editor's
// comment, an XMP packet (its raw text, which a reader takes for sub-blocks, ended by the ramp of
// lengths that lands any of them on a terminator), and a plain text block.
QByteArray gifWritersBlocks();
// A GIF of one `frame` whose LZW codes go on past its area: each code after the first names the
// longest string the table holds (up to 4,096 pixels for 12 bits), over about `bytes` bytes.
QByteArray gifWithCodesPastItsFrame(const QSize &frame, int bytes);
// A GIF of one `frame` on `screen` whose LZW data holds `codes` as given (no clear code first
// unless listed), each at the width the decoder reads it with, then the bytes `after`.
QByteArray gifOfCodes(const QSize &screen, const QRect &frame, const QVector<int> &codes, const QByteArray &after = QByteArray(),
                      int minimumBits = 2);
// SVG text: the XML declaration, then a root element of `rootAttributes` holding `content`.
QByteArray svg(const QByteArray &content, const QByteArray &rootAttributes = "width=\"100\" height=\"100\"");
// A 100 × 100 SVG whose one <image> names `href`.
QByteArray svgImage(const QByteArray &href);
// "data:<mimeType>;base64,…"
QByteArray dataUrl(const QByteArray &mimeType, const QByteArray &bytes);
// A compressed SVG (svgz): the gzip of a 100 × 100 SVG holding a comment of `commentBytes`.
QByteArray svgzWithComment(qint64 commentBytes);
// A signature as `DrawableArea::toSvg` writes it.
QByteArray signatureSvg();
// SVG text in the pad's form: its XML declaration, a root of the SVG namespace and
// `rootAttributes`, holding `content`.
QByteArray padForm(const QByteArray &rootAttributes, const QByteArray &content);
// The pad's path element of path data `d`, stroked `strokeWidth` wide.
QByteArray padPath(const QByteArray &d, const QByteArray &strokeWidth = "6.5");
// Strokes in the pad's form (`DrawableArea::toSvg`: one path of the strokes, 6.5 wide, on a pad
// of 1000 × 1000); at another `side`, the strokes and their width are scaled to fill it.
QByteArray padSvg(const QVector<QVector<QPointF>> &strokes, int side = 1000);
// A cursive signature of `points` points in six strokes of loops, as a hand writes on the pad.
QVector<QVector<QPointF>> cursiveStrokes(int points);
// One stroke going up and down the pad's height `edges` times, across its width.
QVector<QVector<QPointF>> zigzagStroke(int edges);
// Loops of a hand writing slowly, one pointer event a millisecond: `loops` loops across `width`
// pixels of the pad, each between `lowest` and `highest` pixels tall, at `speed` pixels a second.
QVector<QVector<QPointF>> scribbleStrokes(int loops, qreal width, qreal lowest, qreal highest, qreal speed);
// A small SVG holding `tag` in a comment, the tag repeated to make `size` bytes when one is given:
// a picture the picture rule passes, told apart from another by its bytes.
QByteArray taggedPicture(const QByteArray &tag, int size = 0);

struct Row
{
    const char *name;
    QByteArray bytes;
    QSize prepared;  // by the upload helper, into its 3000 × 3000 box; empty: refused
    // Read within the picture rule by every view (whole, or a JPEG over the budget read reduced in
    // the enlarged preview): the cache shows it, uploads send it as it is.
    bool shown;
};
// The cases of the picture rule: the costly pictures and the kinds the suite never writes refused,
// the real ones (phone photos, an encoder's output of each kind, the pad's signatures) passing,
// cut and broken headers refused. Made once.
const QVector<Row> &rows();

// The tables that take every row through a decoder are split by format, so that each half keeps
// well within its time limit on busy cores beside the other.
enum class Formats { All, Jpeg, Others };
bool isOf(const Row &row, Formats formats);

} // namespace CraftedPictures
