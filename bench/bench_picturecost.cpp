// The constants of the picture rule's cost model, measured on this machine, and the model checked
// against what decoding really costs. Four tables:
// - walk: the rule's own walk over the streams that cost it most per byte, in milliseconds per MiB
//   of input; a PNG's pixel stream beside zlib's own inflate of the same bytes, the floor every
//   reader pays (their ratio printed);
// - restarts: what a JPEG's restart interval costs libjpeg, in the walk's units (the figure of
//   JpegMarkers::restartWork);
// - decode: the largest real pictures the model admits, and crafted ones at its bounds, read on
//   each path the library reads them on, with the model's memory estimate beside the peak
//   measured in a child process (fork: one decode's peak never hides another's) and the time;
// - summary: the worst walk per kind, the largest real picture's time per path, and whether every
//   crafted picture that passes stays within them.
// Times are CPU time, best of several rounds, so that other processes' load counts for little: the
// walk's, this thread's; a decode's, the whole process's (Qt scales on its pool's threads). The
// pictures are made once, in memory, in parallel.

#include "benchtiming.h"
#include "client/fileuploadhelper.h"
#include "client/imagecacheentry.h"
#include "core/deflatewalk.h"
#include "core/fileutils.h"
#include "core/gifframes.h"
#include "core/jpegmarkers.h"
#include "core/picturecost.h"
#include "core/pngchunks.h"
#include "core/svgdocument.h"
#include "launcher/commonmodule.h"
#include "qml/theme.h"
#include "support/picturebytes.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QProcess>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryFile>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtEndian>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <jpeglib.h>
#include <zlib.h>

using namespace Ombrel;
using namespace CraftedPictures;

namespace {

constexpr double mib = 1024.0 * 1024.0;
constexpr double mb = 1e6;

double ms(qint64 ns)
{
    return ns / 1e6;
}

template <typename Work>
qint64 bestThreadNs(int rounds, Work &&work)
{
    return BenchTiming::bestOf(rounds, [&work] { return BenchTiming::threadElapsedNs(work); });
}

// CPU time of the whole process. Qt 5.15 scales a large picture smoothly on its thread pool while
// the calling thread waits, so a decode's cost is the work of every thread of this process (which
// runs nothing else meanwhile); like a thread's time, it leaves other processes' load out.
qint64 processNs()
{
    // glibc reads CLOCK_PROCESS_CPUTIME_ID for it, to the microsecond.
    return qint64(std::clock()) * (1000000000 / CLOCKS_PER_SEC);
}

// The round of least process CPU time, and this thread's share of it.
struct CpuTimes
{
    qint64 processNs = -1;
    qint64 threadNs = -1;
};

template <typename Work>
CpuTimes bestCpu(int rounds, Work &&work)
{
    CpuTimes best;
    for (int round = 0; round < rounds; ++round) {
        const qint64 process = processNs();
        const qint64 thread = BenchTiming::threadNs();
        work();
        // Qt's scaling waits for its pool's threads: their time is counted once the work returns.
        const CpuTimes times{processNs() - process, BenchTiming::threadNs() - thread};
        if (best.processNs < 0 || times.processNs < best.processNs)
            best = times;
    }
    return best;
}

// ---------------------------------------------------------------------------------------------
// Content: a smooth gradient and deterministic noise, as a photo's sensor leaves it. Each row has
// its own generator, so rows are made in any order and pictures in parallel, always the same.

quint64 splitMix(quint64 &state)
{
    quint64 z = (state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// One row of `components` samples a pixel (1: grey, 3: RGB); a noise below 0: one grey everywhere.
void photoRow(uchar *row, int width, int height, int y, int components, quint64 seed, int noise)
{
    if (noise < 0) {
        std::fill(row, row + qint64(width) * components, uchar(128));
        return;
    }
    quint64 state = seed * 0x100000001b3ull + quint64(y);
    quint64 bits = 0;
    int left = 0;
    const double down = double(y) / height;
    for (int x = 0; x < width; ++x) {
        const double across = double(x) / width;
        const int base[3] = {int(40 + 170 * across + 20 * down), int(90 + 80 * down + 30 * across), int(160 - 90 * across + 20 * down)};
        for (int c = 0; c < components; ++c) {
            if (left == 0) {
                bits = splitMix(state);
                left = 8;
            }
            const int jitter = int(bits & 0xff) * (2 * noise + 1) / 256 - noise;
            bits >>= 8;
            --left;
            row[x * components + c] = uchar(qBound(0, base[components == 1 ? 1 : c] + jitter, 255));
        }
    }
}

QImage photoImage(int width, int height, bool grey, quint64 seed, int noise)
{
    QImage image(width, height, grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    std::vector<uchar> row(size_t(width) * 3);
    for (int y = 0; y < height; ++y) {
        uchar *line = image.scanLine(y);
        if (grey) {
            photoRow(line, width, height, y, 1, seed, noise);
            continue;
        }
        photoRow(row.data(), width, height, y, 3, seed, noise);
        auto *pixels = reinterpret_cast<QRgb *>(line);
        for (int x = 0; x < width; ++x)
            pixels[x] = qRgb(row[3 * x], row[3 * x + 1], row[3 * x + 2]);
    }
    return image;
}

// A diagram as an editor exports one: a white page of lines, boxes and text.
QImage diagramImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::darkBlue, 3));
    for (int y = 100; y < height; y += 400) {
        for (int x = 100; x < width; x += 600) {
            painter.drawRect(x, y, 400, 200);
            painter.drawText(QRect(x, y, 400, 200), Qt::AlignCenter, QStringLiteral("Box %1, %2").arg(x).arg(y));
            painter.drawLine(x + 400, y + 100, x + 600, y + 100);
        }
    }
    return image;
}

QByteArray encodedByQt(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.write(image);
    return bytes;
}

// ---------------------------------------------------------------------------------------------
// JPEGs written by libjpeg itself: Qt's writer has no way to ask for a scan script.

enum class Script {
    Sequential,
    DefaultProgressive, // jpeg_simple_progression: 10 scans in colour, 6 in grey
    FullApproximation,  // every bit of every coefficient in its own refinement: 44 scans in colour
    // The luminance's high band refined three times, its low band twice (13 scans): in a 48 MP
    // 4:2:0 photo its scans walk 1,090 M units, just under the most the views admit (what the
    // default script walks in a 64 MP phone's frame of its sampling: 1,119 M).
    LuminanceRefined,
};

// How a colour photo is encoded besides its script: its luminance sampled `horizontal` ×
// `vertical` times its chrominance (libjpeg's default 4:2:0; an editor's export 4:4:4, a camera's
// 4:2:2), its Huffman tables optimised or not, a restart marker every `restartInterval` minimum
// coded units (0: none), as a camera may write one each unit row.
struct Encoding
{
    int horizontal = 2;
    int vertical = 2;
    bool optimised = false;
    int restartInterval = 0;
};

Encoding restartsEvery(int units)
{
    Encoding encoding;
    encoding.restartInterval = units;
    return encoding;
}

QByteArray libjpegPhoto(int width, int height, int components, int quality, Script script, quint64 seed, int noise,
                        const Encoding &encoding = Encoding())
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = components;
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info); // colour: YCbCr, 4:2:0
    jpeg_set_quality(&info, quality, TRUE);
    if (components == 3) {
        info.comp_info[0].h_samp_factor = encoding.horizontal;
        info.comp_info[0].v_samp_factor = encoding.vertical;
    }
    info.optimize_coding = encoding.optimised ? TRUE : FALSE;
    info.restart_interval = unsigned(encoding.restartInterval);
    // The script stays alive until the compression ends.
    std::vector<jpeg_scan_info> scans;
    if (script == Script::DefaultProgressive) {
        jpeg_simple_progression(&info);
    } else if (script != Script::Sequential) {
        const auto scan = [&scans](int count, int first, int ss, int se, int ah, int al) {
            jpeg_scan_info each{};
            each.comps_in_scan = count;
            for (int i = 0; i < count; ++i)
                each.component_index[i] = first + i;
            each.Ss = ss;
            each.Se = se;
            each.Ah = ah;
            each.Al = al;
            scans.push_back(each);
        };
        if (script == Script::FullApproximation) {
            constexpr int top = 10; // libjpeg's largest point transform for 8-bit samples
            scan(components, 0, 0, 0, 0, top);
            for (int c = 0; c < components; ++c)
                scan(1, c, 1, 63, 0, top);
            for (int al = top - 1; al >= 0; --al) {
                scan(components, 0, 0, 0, al + 1, al);
                for (int c = 0; c < components; ++c)
                    scan(1, c, 1, 63, al + 1, al);
            }
        } else {
            scan(3, 0, 0, 0, 0, 1);
            scan(1, 0, 1, 5, 0, 2);
            scan(1, 0, 6, 63, 0, 3);
            scan(1, 1, 1, 63, 0, 1);
            scan(1, 2, 1, 63, 0, 1);
            for (int al = 2; al >= 1; --al) {
                if (al == 1)
                    scan(1, 0, 1, 5, al + 1, al);
                scan(1, 0, 6, 63, al + 1, al);
            }
            scan(3, 0, 0, 0, 1, 0);
            scan(1, 1, 1, 63, 1, 0);
            scan(1, 2, 1, 63, 1, 0);
            scan(1, 0, 1, 5, 1, 0);
            scan(1, 0, 6, 63, 1, 0);
        }
        info.scan_info = scans.data();
        info.num_scans = int(scans.size());
    }
    jpeg_start_compress(&info, TRUE);
    std::vector<uchar> row(size_t(width) * size_t(components));
    JSAMPROW rows[1] = {row.data()};
    for (int y = 0; y < height; ++y) {
        photoRow(row.data(), width, height, y, components, seed, noise);
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    const QByteArray bytes(reinterpret_cast<const char *>(buffer), int(size));
    free(buffer);
    return bytes;
}

// `photo` with an EXIF segment giving its orientation, as a phone writes it.
QByteArray oriented(const QByteArray &photo, int orientation)
{
    return photo.left(2) + exifOrientationSegment(orientation) + photo.mid(2);
}

int big16(const QByteArray &bytes, int at)
{
    return (uchar(bytes.at(at)) << 8) | uchar(bytes.at(at + 1));
}

// Where the entropy-coded data after `from` ends: the next marker that is neither a stuffed byte
// nor a restart.
int nextMarker(const QByteArray &jpeg, int from)
{
    for (int at = from; at + 1 < jpeg.size(); ++at) {
        if (uchar(jpeg.at(at)) != 0xff)
            continue;
        const uchar next = uchar(jpeg.at(at + 1));
        if (next != 0x00 && next != 0xff && !(next >= 0xd0 && next <= 0xd7))
            return at;
    }
    return jpeg.size();
}

// The last DC refinement scan (Ss = Se = 0, Ah > 0) repeated `count` times before the end, as a
// crafted file would add them: its header and its data, byte for byte.
QByteArray withRepeatedDcRefinement(QByteArray jpeg, int count)
{
    int found = -1, foundEnd = -1;
    for (int at = 2; at + 4 <= jpeg.size();) {
        if (uchar(jpeg.at(at)) != 0xff) {
            ++at;
            continue;
        }
        const uchar marker = uchar(jpeg.at(at + 1));
        if (marker == 0xd9)
            break;
        const int length = big16(jpeg, at + 2);
        if (marker == 0xda) {
            const int listed = uchar(jpeg.at(at + 4));
            const int band = at + 5 + 2 * listed;
            const int dataEnd = nextMarker(jpeg, at + 2 + length);
            if (jpeg.at(band) == 0 && jpeg.at(band + 1) == 0 && (uchar(jpeg.at(band + 2)) >> 4) != 0) {
                found = at;
                foundEnd = dataEnd;
            }
            at = dataEnd;
            continue;
        }
        at += 2 + length;
    }
    if (found < 0)
        return QByteArray();
    const QByteArray scan = jpeg.mid(found, foundEnd - found);
    return jpeg.insert(jpeg.size() - 2, scan.repeated(count));
}

// ---------------------------------------------------------------------------------------------
// Deflate streams written bit by bit: zlib's own encoder never writes the shapes that cost a
// reader most per byte.

// The smallest block that makes zlib build tables (94 bits): a one-bit code of the literal 0 and
// of the end of the block, no distance, the zeros as runs.
DynamicCode putOneBitHeader(DeflateBits &bits, bool last = false)
{
    std::vector<int> literals(257, 0);
    literals[0] = 1;
    literals[256] = 1;
    return putDynamicHeader(bits, last, literals, std::vector<int>(1, 0), {{0, 2}, {1, 1}, {18, 2}}, true);
}

// All 316 lengths written one by one (HLIT 286, HDIST 30), none as a run: the most a block's
// tables take to read. With `eightBit`, 255 literals and the end of the block get 8-bit codes
// (lengths 0 and 8 of one bit each: 44.5 bytes a block with its end); otherwise the literal 0 and
// the end one bit each.
DynamicCode putExplicitHeader(DeflateBits &bits, bool eightBit)
{
    std::vector<int> literals(286, 0);
    if (eightBit) {
        std::fill(literals.begin(), literals.begin() + 255, 8);
        literals[256] = 8;
        return putDynamicHeader(bits, false, literals, std::vector<int>(30, 0), {{0, 1}, {8, 1}}, false);
    }
    literals[0] = 1;
    literals[256] = 1;
    return putDynamicHeader(bits, false, literals, std::vector<int>(30, 0), {{0, 1}, {1, 1}}, false);
}

// (a) empty dynamic blocks of 94 bits
QByteArray emptyDynamicBlocks(qint64 targetBytes, const QByteArray &tail = QByteArray())
{
    DeflateBits bits;
    putZlibHeader(bits);
    while (bits.bytes().size() < targetBytes) {
        const DynamicCode code = putOneBitHeader(bits);
        putSymbol(bits, code, 256);
    }
    return finishZlib(bits, 0, tail);
}

// (b) empty dynamic blocks of all 316 lengths, 8-bit codes
QByteArray explicitLengthBlocks(qint64 targetBytes)
{
    DeflateBits bits;
    putZlibHeader(bits);
    while (bits.bytes().size() < targetBytes) {
        const DynamicCode code = putExplicitHeader(bits, true);
        putSymbol(bits, code, 256);
    }
    return finishZlib(bits, 0);
}

// (b') a block of all 316 lengths for each row of `rowBytes` zeros (filter byte included)
QByteArray explicitLengthRows(int rows, int rowBytes)
{
    DeflateBits bits;
    putZlibHeader(bits);
    for (int row = 0; row < rows; ++row) {
        const DynamicCode code = putExplicitHeader(bits, false);
        for (int i = 0; i < rowBytes; ++i)
            putSymbol(bits, code, 0);
        putSymbol(bits, code, 256);
    }
    return finishZlib(bits, qint64(rows) * rowBytes);
}

// (b'') rows of 64 zero bytes (21 RGB pixels and the filter byte), each behind an empty block of
// all 316 lengths (8-bit codes), the first row's literals in its block, each later one a fixed
// block copying the row before it: 48.25 bytes a row, one block of tables a row, as many as the
// rule lets an encoder flushing its rows write.
QByteArray emptyTablesARow(int rows)
{
    DeflateBits bits;
    putZlibHeader(bits);
    for (int row = 0; row < rows; ++row) {
        const DynamicCode code = putExplicitHeader(bits, true);
        if (row == 0) {
            for (int i = 0; i < 64; ++i)
                putSymbol(bits, code, 0);
        }
        putSymbol(bits, code, 256);
        if (row == 0)
            continue;
        bits.put(0, 1);
        bits.put(1, 2);
        bits.putCode(276 - 256, 7); // length 59 + 5
        bits.put(5, 3);
        bits.putCode(11, 5); // distance 49 + 15
        bits.put(15, 4);
        bits.putCode(0, 7); // the end of the block
    }
    return finishZlib(bits, qint64(rows) * 64);
}

// (c) one block of one-bit literals: eight output bytes a byte
QByteArray oneBitLiterals(qint64 zeros)
{
    DeflateBits bits;
    putZlibHeader(bits);
    const DynamicCode code = putOneBitHeader(bits);
    for (qint64 i = 0; i < zeros; ++i)
        bits.put(0, 1);
    putSymbol(bits, code, 256);
    return finishZlib(bits, zeros);
}

// (d) a literal, then 258-byte matches at distance 1, each a one-bit length and a one-bit
// distance: 1032 output bytes a byte, the flattest stream deflate can write (zlibOfZeros)

// (f) empty fixed blocks (10 bits) or empty stored blocks (5 bytes)
QByteArray emptyFixedBlocks(qint64 targetBytes, const QByteArray &tail = QByteArray())
{
    DeflateBits bits;
    putZlibHeader(bits);
    while (bits.bytes().size() < targetBytes) {
        bits.put(0, 1);
        bits.put(1, 2);
        bits.putCode(0, 7); // the end of the block, fixed code 256
    }
    return finishZlib(bits, 0, tail);
}

QByteArray emptyStoredBlocks(qint64 targetBytes, const QByteArray &tail = QByteArray())
{
    DeflateBits bits;
    putZlibHeader(bits);
    while (bits.bytes().size() < targetBytes) {
        bits.put(0, 3);
        bits.alignToByte();
        bits.put(0, 16);
        bits.put(0xffff, 16);
    }
    return finishZlib(bits, 0, tail);
}

// The rows of `width` x `height` (grey or RGBA) all zero, each of its own dynamic block of the
// literal 0, over `blocks` blocks in all: rows that come in many small blocks.
QByteArray rowsInBlocks(int width, int height, int channels, qint64 blocks)
{
    const qint64 rows = qint64(height) * (1 + qint64(width) * channels);
    DeflateBits bits;
    putZlibHeader(bits);
    qint64 written = 0;
    for (qint64 block = 0; block < blocks; ++block) {
        const qint64 upTo = rows * (block + 1) / blocks;
        const DynamicCode code = putOneBitHeader(bits);
        for (; written < upTo; ++written)
            bits.put(0, 1);
        putSymbol(bits, code, 256);
    }
    return finishZlib(bits, rows);
}

// A PNG of `stream` as its pixels, in IDAT chunks of `chunkBytes` (libpng writes 8 KB).
QByteArray pngOf(int width, int height, int colourType, const QByteArray &stream, int chunkBytes = 8192)
{
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(quint32(width), header.data());
    qToBigEndian<quint32>(quint32(height), header.data() + 4);
    header[8] = 8;
    header[9] = char(colourType);
    QByteArray png = "\x89PNG\r\n\x1a\n" + pngChunk("IHDR", header);
    for (int at = 0; at < stream.size(); at += chunkBytes)
        png += pngChunk("IDAT", stream.mid(at, chunkBytes));
    return png + pngChunk("IEND", QByteArray());
}

QByteArray zlibCompressed(const QByteArray &bytes, int level)
{
    uLongf size = compressBound(uLong(bytes.size()));
    QByteArray stream(int(size), Qt::Uninitialized);
    compress2(reinterpret_cast<Bytef *>(stream.data()), &size, reinterpret_cast<const Bytef *>(bytes.constData()), uLong(bytes.size()), level);
    stream.resize(int(size));
    return stream;
}

// The pixels' zlib stream of a PNG: its IDAT chunks' data, end to end.
QByteArray pixelStream(const QByteArray &png)
{
    QByteArray stream;
    for (int at = 8; at + 12 <= png.size();) {
        const int length = int(qFromBigEndian<quint32>(png.constData() + at));
        if (png.mid(at + 4, 4) == "IDAT")
            stream += png.mid(at + 8, length);
        at += 12 + length;
    }
    return stream;
}

// zlib's inflate of the whole stream, the output written into a window it reuses and dropped:
// what any reader of the stream pays at least. The bytes it gave.
qint64 zlibInflate(const QByteArray &stream, bool *ended = nullptr)
{
    static std::vector<Bytef> out(256 * 1024);
    z_stream z{};
    inflateInit(&z);
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(stream.constData()));
    z.avail_in = uInt(stream.size());
    int result = Z_OK;
    while (result == Z_OK) {
        z.next_out = out.data();
        z.avail_out = uInt(out.size());
        result = inflate(&z, Z_NO_FLUSH);
        if (result == Z_BUF_ERROR && z.avail_out == 0)
            result = Z_OK;
    }
    if (ended)
        *ended = result == Z_STREAM_END;
    const qint64 total = qint64(z.total_out);
    inflateEnd(&z);
    return total;
}

// ---------------------------------------------------------------------------------------------
// GIF frames of chosen LZW codes.

// Codes at the width the decoder reads them with, in sub-blocks of 255 bytes.
class LzwCodes
{
public:
    explicit LzwCodes(int minimumBits)
        : m_minimumBits(minimumBits)
        , m_codeBits(minimumBits + 1)
        , m_next(clearCode() + 2)
    {
    }
    int clearCode() const { return 1 << m_minimumBits; }
    int endCode() const { return clearCode() + 1; }
    int byteCount() const { return m_bytes.size(); }

    void put(int code)
    {
        m_bits |= quint64(code) << m_bitCount;
        m_bitCount += m_codeBits;
        for (; m_bitCount >= 8; m_bitCount -= 8, m_bits >>= 8)
            m_bytes += char(m_bits & 0xff);
        if (code == clearCode()) {
            m_codeBits = m_minimumBits + 1;
            m_next = clearCode() + 2;
            m_first = true;
        } else if (code == endCode()) {
            // Ends the frame: no string is defined.
        } else if (m_first) {
            m_first = false;
        } else if (m_next < 4096) {
            ++m_next;
            if (m_next == (1 << m_codeBits) && m_codeBits < 12)
                ++m_codeBits;
        }
    }

    QByteArray frameData() const
    {
        QByteArray bytes = m_bytes;
        if (m_bitCount > 0)
            bytes += char(m_bits & 0xff);
        QByteArray blocks(1, char(m_minimumBits));
        for (int at = 0; at < bytes.size(); at += 255) {
            const QByteArray block = bytes.mid(at, 255);
            blocks += char(block.size()) + block;
        }
        return blocks + '\0';
    }

private:
    const int m_minimumBits;
    int m_codeBits;
    int m_next;
    bool m_first = true;
    quint64 m_bits = 0;
    int m_bitCount = 0;
    QByteArray m_bytes;
};

// One frame filling the screen, its data given, on a grey global palette of 2^minimumBits colours.
QByteArray gifOf(int width, int height, int minimumBits, const QByteArray &frameData)
{
    QByteArray gif("GIF89a");
    gif += little16(width) + little16(height);
    gif += char(0x80 | (minimumBits - 1)) + QByteArray(2, '\0');
    for (int i = 0; i < (1 << minimumBits); ++i)
        gif += QByteArray(3, char(i * 255 / ((1 << minimumBits) - 1)));
    gif += ',' + little16(0) + little16(0) + little16(width) + little16(height) + '\0';
    return gif + frameData + ';';
}

// Every code after the table fills is 12 bits, each a colour of one pixel: the most codes a frame
// of its area holds at that width.
QByteArray gifOfTwelveBitCodes(int targetBytes)
{
    LzwCodes codes(8);
    codes.put(codes.clearCode());
    qint64 pixels = 0;
    for (; codes.byteCount() < targetBytes; ++pixels)
        codes.put(int(pixels % 256));
    codes.put(codes.endCode());
    const int width = 2048;
    return gifOf(width, int((pixels + width - 1) / width), 8, codes.frameData());
}

// A clear code before every colour: every code 3 bits, the most codes a byte holds.
QByteArray gifOfShortCodes(int targetBytes)
{
    LzwCodes codes(2);
    qint64 pixels = 0;
    for (; codes.byteCount() < targetBytes; ++pixels) {
        codes.put(codes.clearCode());
        codes.put(int(pixels % 4));
    }
    codes.put(codes.endCode());
    const int width = 2048;
    return gifOf(width, int((pixels + width - 1) / width), 2, codes.frameData());
}

// ---------------------------------------------------------------------------------------------
// SVG text in the signature pad's form, filled up to the ceiling.

QByteArray padSvg(const QByteArray &content)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1000\" height=\"1000\">" + content
        + "</svg>\n";
}

QByteArray padSvgFilled(const QByteArray &head, const QByteArray &unit, const QByteArray &tail)
{
    const int room = SvgDocument::maxBytes - padSvg(head + tail).size();
    return padSvg(head + unit.repeated(room / unit.size()) + tail);
}

// ---------------------------------------------------------------------------------------------
// Peak memory of one run of `work`, in a child process: fork, drop what the allocator holds free,
// reset the high-water mark, run, and report how far the resident size rose above where it was.

bool g_highWaterReset = true;

qint64 statusBytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = status.readAll();
    const int at = text.indexOf(field);
    if (at < 0)
        return -1;
    const int end = text.indexOf('\n', at);
    const QByteArray value = text.mid(at + int(qstrlen(field)), end - at - int(qstrlen(field))).trimmed();
    return value.split(' ').first().toLongLong() * 1024;
}

// Runs `work` in a child of its own and gives the pipe it reports on; -1 when it could not start.
pid_t startPeakChild(const std::function<void()> &work, int *reportPipe)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return -1;
    std::fflush(stdout);
    std::fflush(stderr);
    // No thread of Qt's pool may be left behind: the child would hand its scaling to a thread it
    // does not have and wait for ever. Waiting for the pool also ends its threads.
    QThreadPool::globalInstance()->waitForDone();
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        malloc_trim(0);
        const int clear = open("/proc/self/clear_refs", O_WRONLY);
        const bool reset = clear >= 0 && write(clear, "5", 1) == 1;
        if (clear >= 0)
            close(clear);
        const qint64 base = reset ? statusBytes("VmRSS:") : statusBytes("VmHWM:");
        work();
        qint64 report[2] = {statusBytes("VmHWM:") - base, reset ? 1 : 0};
        const ssize_t written = write(pipeEnds[1], report, sizeof report);
        _exit(written == sizeof report ? 0 : 1);
    }
    close(pipeEnds[1]);
    if (child < 0) {
        close(pipeEnds[0]);
        return -1;
    }
    *reportPipe = pipeEnds[0];
    return child;
}

// The peak of each work, each in its own child, `parallel` children at a time: their memory is
// their own, and the machine's cores shorten the run. A child that never reports (a lock copied
// held into it) is ended after two minutes: one figure is lost (-1), not the run.
std::vector<qint64> childPeaks(const std::vector<std::function<void()>> &works, int parallel)
{
    std::vector<qint64> peaks(works.size(), -1);
    struct Running
    {
        size_t index;
        pid_t child;
        int pipe;
        QElapsedTimer since;
    };
    std::vector<Running> running;
    size_t next = 0;
    while (next < works.size() || !running.empty()) {
        while (next < works.size() && int(running.size()) < parallel) {
            Running started{next, -1, -1, {}};
            started.child = startPeakChild(works[next], &started.pipe);
            started.since.start();
            if (started.child > 0)
                running.push_back(started);
            ++next;
        }
        std::vector<pollfd> waiting;
        for (const Running &each : running)
            waiting.push_back({each.pipe, POLLIN, 0});
        if (waiting.empty())
            continue;
        poll(waiting.data(), nfds_t(waiting.size()), 1000);
        for (size_t i = running.size(); i-- > 0;) {
            Running &each = running[i];
            const bool ready = waiting[i].revents != 0;
            if (!ready && each.since.elapsed() < 120000)
                continue;
            qint64 report[2] = {-1, 1};
            if (!ready || read(each.pipe, report, sizeof report) != sizeof report) {
                kill(each.child, SIGKILL);
                report[0] = -1;
            }
            int status = 0;
            waitpid(each.child, &status, 0);
            close(each.pipe);
            peaks[each.index] = report[0];
            g_highWaterReset = g_highWaterReset && report[1] != 0;
            running.erase(running.begin() + qptrdiff(i));
        }
    }
    return peaks;
}

// ---------------------------------------------------------------------------------------------
// Table 1: the walk.

struct WalkLine
{
    QByteArray kind;
    bool wholeRule = false; // PictureCost::of: the walk and the reader's answer for the size
    QString name;
    double msPerMib = 0;
};
std::vector<WalkLine> g_walks;

void printWalkHeader()
{
    std::printf("\n# walk: the rule's own walk over the costliest streams; ms = best thread CPU time; zlib = its inflate of the same stream\n");
    std::printf("%-4s %-62s %9s %9s %9s %9s %9s %8s  %s\n", "kind", "walker: stream", "in_MiB", "walk_ms", "ms/MiB", "zlib_ms", "zlib/MiB",
                "walk/zl", "verdict");
}

template <typename Walk>
double timeWalk(int rounds, Walk &&walk)
{
    return ms(bestThreadNs(rounds, walk));
}

void walkLine(const char *kind, const QString &name, const QByteArray &input, double walkMs, double zlibMs, const QString &verdict)
{
    const double in = input.size() / mib;
    const double perMib = walkMs / in;
    g_walks.push_back({kind, name.startsWith(QLatin1String("PictureCost::of")), name, perMib});
    if (zlibMs >= 0) {
        std::printf("%-4s %-62s %9.3f %9.2f %9.2f %9.2f %9.2f %8.3f  %s\n", kind, qPrintable(name), in, walkMs, perMib, zlibMs, zlibMs / in,
                    walkMs / zlibMs, qPrintable(verdict));
    } else {
        std::printf("%-4s %-62s %9.3f %9.2f %9.2f %9s %9s %8s  %s\n", kind, qPrintable(name), in, walkMs, perMib, "-", "-", "-",
                    qPrintable(verdict));
    }
}

QString verdictOf(const QByteArray &bytes)
{
    const QString refusal = PictureCost::of(bytes).refusal();
    return refusal.isEmpty() ? QStringLiteral("passes") : QStringLiteral("refused: ") + refusal;
}

QString deflateEnd(const DeflateWalk::Result &result)
{
    static const char *names[] = {"ended", "unfinished", "broken", "over output", "over blocks"};
    return QStringLiteral("%1, %2 out, %3 dyn %4 fixed %5 stored blocks")
        .arg(QLatin1String(names[int(result.end)]))
        .arg(result.output)
        .arg(result.dynamicBlocks)
        .arg(result.fixedBlocks)
        .arg(result.storedBlocks);
}

// A zlib stream through the walker without limits (its cost a byte), beside zlib; then the PNG
// holding it through the whole rule.
void deflateCase(const QString &name, const QByteArray &stream, const QByteArray &png, int rounds)
{
    const auto *data = reinterpret_cast<const uchar *>(stream.constData());
    DeflateWalk::Result walked;
    const double walkMs = timeWalk(rounds, [&] { walked = DeflateWalk::walk(data, stream.size(), DeflateWalk::Limits()); });
    bool ended = false;
    qint64 inflated = 0;
    const double zlibMs = ms(bestThreadNs(std::max(1, rounds / 2), [&] { inflated = zlibInflate(stream, &ended); }));
    QString check = deflateEnd(walked);
    if (!ended || inflated != walked.output)
        check += QStringLiteral("; zlib %1 at %2 bytes").arg(ended ? "ended" : "stopped").arg(inflated);
    walkLine("png", QStringLiteral("DeflateWalk ") + name, stream, walkMs, zlibMs, check);
    if (png.isEmpty())
        return;
    const double ruleMs = timeWalk(rounds, [&] { PictureCost::of(png); });
    walkLine("png", QStringLiteral("PictureCost::of PNG of ") + name, png, ruleMs, -1, verdictOf(png));
}

void walkTable(const QByteArray &photoPng, const QByteArray &photoJpeg)
{
    printWalkHeader();
    const int rounds = 5;
    const qint64 four = 4 << 20;

    // (a) empty dynamic blocks; the PNG is 1 x 1, its row after them.
    {
        const QByteArray stream = emptyDynamicBlocks(four);
        deflateCase(QStringLiteral("(a) empty dynamic blocks, 94 bits"), stream, pngOf(1, 1, 0, emptyDynamicBlocks(four, QByteArray(2, '\0'))),
                    rounds);
    }
    // (b) all 316 lengths a block
    deflateCase(QStringLiteral("(b) empty blocks of 316 lengths, 44.5 B"), explicitLengthBlocks(four), QByteArray(), rounds);
    {
        // (b') the same tables for each 64-byte row (RGB, 21 wide): an encoder's flushed rows
        const int rows = 74000;
        const QByteArray stream = explicitLengthRows(rows, 64);
        deflateCase(QStringLiteral("(b') 316 lengths + a 64-byte row a block, 56.5 B"), stream, pngOf(21, rows, 2, stream), rounds);
    }
    {
        // (b'') the costliest tables the rule passes: an empty block of all 316 lengths for each
        // 64-byte row, the row itself a fixed block copying the row before it
        const int rows = 87000;
        const QByteArray stream = emptyTablesARow(rows);
        deflateCase(QStringLiteral("(b'') an empty 316-length block + a fixed copy a row, 48 B"), stream, pngOf(21, rows, 2, stream), rounds);
    }
    {
        // (c) one-bit literals: an RGB 8000 x 8000 picture of zeros, the largest the budget reads whole
        const QByteArray stream = oneBitLiterals(qint64(8000) * 24001);
        deflateCase(QStringLiteral("(c) one-bit literals, 8 a byte"), stream, pngOf(8000, 8000, 2, stream), 3);
    }
    {
        // (d) 258-byte matches: the same grey picture, and a longer stream for the walker alone
        const QByteArray stream = zlibOfZeros(qint64(8000) * 24001);
        deflateCase(QStringLiteral("(d) 258-byte matches of one-bit codes, 186 KB"), stream, pngOf(8000, 8000, 2, stream), 7);
    }
    // (e) a real photo's stream
    deflateCase(QStringLiteral("(e) 64 MP photo PNG's stream, zlib level 6"), pixelStream(photoPng), photoPng, 3);
    // (f) empty fixed and stored blocks; the PNGs are 1 x 1, their row at the end
    {
        const qint64 sixteen = 16 << 20;
        deflateCase(QStringLiteral("(f) empty fixed blocks, 10 bits"), emptyFixedBlocks(sixteen),
                    pngOf(1, 1, 0, emptyFixedBlocks(sixteen, QByteArray(2, '\0'))), rounds);
        deflateCase(QStringLiteral("(f) empty stored blocks, 5 B"), emptyStoredBlocks(sixteen),
                    pngOf(1, 1, 0, emptyStoredBlocks(sixteen, QByteArray(2, '\0'))), rounds);
        // The walk's chunk by chunk reading at its worst: IDAT chunks of one byte (13 B a byte).
        const QByteArray stored = emptyStoredBlocks(2 << 20, QByteArray(2, '\0'));
        const QByteArray png = pngOf(1, 1, 0, stored, 1);
        const double ruleMs = timeWalk(rounds, [&] { PictureCost::of(png); });
        walkLine("png", QStringLiteral("PictureCost::of PNG of (f) stored blocks in 1-byte IDATs"), png, ruleMs, -1, verdictOf(png));
    }

    // JPEG: markers, scans, stuffed bytes, and a real photo's scan data.
    const QByteArray small = libjpegPhoto(64, 64, 3, 90, Script::Sequential, 3, 8);
    const QByteArray smallProgressive = libjpegPhoto(64, 64, 3, 90, Script::DefaultProgressive, 3, 8);
    const auto jpegCase = [rounds](const QString &name, const QByteArray &jpeg) {
        JpegMarkers markers;
        const double walkMs = timeWalk(rounds * 3, [&] { markers = JpegMarkers::read(jpeg); });
        walkLine("jpeg", QStringLiteral("JpegMarkers::read ") + name, jpeg, walkMs, -1,
                 QStringLiteral("%1 scans, %2 kept segments").arg(markers.scans).arg(markers.keptSegments));
        const double ruleMs = timeWalk(rounds * 3, [&] { PictureCost::of(jpeg); });
        walkLine("jpeg", QStringLiteral("PictureCost::of ") + name, jpeg, ruleMs, -1, verdictOf(jpeg));
    };
    {
        QByteArray segments = small;
        segments.insert(2, jpegSegment(0xfe, QByteArray()).repeated(100000));
        jpegCase(QStringLiteral("100,000 empty comments"), segments);
        QByteArray others = small;
        others.insert(2, jpegSegment(0xe3, QByteArray()).repeated(100000));
        jpegCase(QStringLiteral("100,000 empty APP3 segments"), others);
    }
    {
        QByteArray scans = smallProgressive;
        scans.chop(2);
        scans += QByteArray::fromHex("ffda" "0008" "01" "0100" "01" "3f" "00").repeated(50000) + "\xff\xd9";
        jpegCase(QStringLiteral("50,000 empty scans"), scans);
    }
    {
        QByteArray stuffed = small;
        stuffed.insert(stuffed.size() - 2, QByteArray("\xff\x00", 2).repeated(2 << 20));
        jpegCase(QStringLiteral("4 MiB of stuffed FF 00 after its scan"), stuffed);
        QByteArray fill = small;
        fill.insert(fill.size() - 2, QByteArray("\xff\xd0", 2).repeated(2 << 20));
        jpegCase(QStringLiteral("4 MiB of restart markers after its scan"), fill);
    }
    jpegCase(QStringLiteral("100 MP phone photo, sequential"), photoJpeg);

    // GIF: the LZW walk.
    const auto gifCase = [rounds](const QString &name, const QByteArray &gif) {
        GifFrames frames;
        const double walkMs = timeWalk(rounds, [&] { frames = GifFrames::read(gif); });
        walkLine("gif", QStringLiteral("GifFrames::read ") + name, gif, walkMs, -1,
                 QStringLiteral("%1 frames %2").arg(frames.frames()).arg(frames.fault));
        const double ruleMs = timeWalk(rounds, [&] { PictureCost::of(gif); });
        walkLine("gif", QStringLiteral("PictureCost::of ") + name, gif, ruleMs, -1, verdictOf(gif));
    };
    gifCase(QStringLiteral("4 MiB of 12-bit codes"), gifOfTwelveBitCodes(4 << 20));
    gifCase(QStringLiteral("4 MiB of 3-bit codes (a clear before each)"), gifOfShortCodes(4 << 20));
    gifCase(QStringLiteral("4 MiB of empty frames"), gifOfEmptyFrames(4 << 20));

    // SVG at its ceiling.
    const auto svgCase = [rounds](const QString &name, const QByteArray &svg) {
        SvgDocument document;
        const double walkMs = timeWalk(rounds * 3, [&] { document = SvgDocument::read(svg); });
        walkLine("svg", QStringLiteral("SvgDocument::read ") + name, svg, walkMs, -1,
                 document.fault.isEmpty() ? QStringLiteral("work %1").arg(document.work) : QStringLiteral("fault: ") + document.fault);
        const double ruleMs = timeWalk(rounds, [&] { PictureCost::of(svg); });
        walkLine("svg", QStringLiteral("PictureCost::of ") + name, svg, ruleMs, -1, verdictOf(svg));
    };
    svgCase(QStringLiteral("512 KiB, one path of lines \"L0,0\""), padSvgFilled("<path fill=\"none\" d=\"M0,0", " L0,0", "\"/>"));
    svgCase(QStringLiteral("512 KiB, one path of moves \"M0,0\""), padSvgFilled("<path fill=\"none\" d=\"M0,0", " M0,0", "\"/>"));
    svgCase(QStringLiteral("512 KiB of path elements"), padSvgFilled(QByteArray(), "<path stroke=\"black\" d=\"M0,0 L0,0\"/>", QByteArray()));
    svgCase(QStringLiteral("512 KiB of the shortest path elements"), padSvgFilled(QByteArray(), "<path d=\"M0,0\"/>", QByteArray()));
    svgCase(QStringLiteral("512 KiB of blanks"), padSvgFilled(QByteArray(), " ", QByteArray()));
}

// ---------------------------------------------------------------------------------------------
// The cost of a restart interval (JpegMarkers::restartWork): grey pictures of a restart marker
// after every block beside the same pictures without restarts, read by Qt as the upload helper asks
// (into its box, reduced by libjpeg), the rule left out; the costliest difference per interval, over
// the time of a unit where the work bound is set, in a progressive photo (its walk's units over the
// time of the same read). A photo's noise and one grey everywhere (a byte a block: with its markers
// the 22.7 MB of a 22000 x 22000 picture of 7.56 M markers); and the photo with a marker each row of
// units, which takes libjpeg off its fast path for every block whatever the interval.

// Qt's reading of `jpeg` as the upload helper asks it: into its box, the reader asked the box's size
// where the picture is twice as large.
QSize readAsTheHelperAsks(const QByteArray &jpeg)
{
    QBuffer source;
    source.setData(jpeg);
    source.open(QIODevice::ReadOnly);
    QImageReader reader(&source, "jpeg");
    reader.setAutoDetectImageFormat(false);
    const QSize stored = reader.size();
    const QSize box = stored.scaled(FileUploadHelper::maxImageSide, FileUploadHelper::maxImageSide, Qt::KeepAspectRatio);
    if (2 * box.width() <= stored.width())
        reader.setScaledSize(box);
    return reader.read().size();
}

struct RestartPair
{
    const char *name;
    QByteArray without;
    QByteArray with;
    bool derives; // a marker every block: its difference is the intervals' own cost
};

void restartTable(const std::vector<RestartPair> &pairs, const QByteArray &reference, const char *referenceName)
{
    // Every picture read once a round, the least of each kept: a load that comes and goes on a
    // shared machine weighs on all of them alike.
    std::vector<const QByteArray *> pictures{&reference};
    for (const RestartPair &pair : pairs) {
        pictures.push_back(&pair.without);
        pictures.push_back(&pair.with);
    }
    std::vector<double> best(pictures.size(), -1);
    for (int round = 0; round < 7; ++round) {
        for (size_t i = 0; i < pictures.size(); ++i) {
            const double each = ms(bestCpu(1, [&] { readAsTheHelperAsks(*pictures[i]); }).processNs);
            if (best[i] < 0 || each < best[i])
                best[i] = each;
        }
    }
    std::printf("\n# restarts: Qt reading as the helper asks, best process CPU of 7 rounds; per interval, per block: (with - without) over the\n"
                "# intervals, the blocks of the one with; units: per interval over the unit of %s (its walk's units / its time)\n",
                referenceName);
    std::printf("%-48s %8s %9s %9s %10s %10s %10s %8s\n", "picture", "with_MB", "without", "with", "intervals", "per_iv_ns", "per_blk_ns", "units");
    const double unitNs = best[0] * 1e6 / double(JpegMarkers::read(reference).work);
    double worstNs = 0;
    for (size_t i = 0; i < pairs.size(); ++i) {
        const RestartPair &pair = pairs[i];
        const JpegMarkers with = JpegMarkers::read(pair.with);
        const qint64 blocks = qint64((with.size.width() + 7) / 8) * ((with.size.height() + 7) / 8);
        const double withoutMs = best[1 + 2 * i];
        const double withMs = best[2 + 2 * i];
        const double perInterval = (withMs - withoutMs) * 1e6 / double(with.restartIntervals);
        if (pair.derives)
            worstNs = std::max(worstNs, perInterval);
        std::printf("%-48s %8.1f %9.1f %9.1f %10lld %10.3f %10.3f %8.0f\n", pair.name, pair.with.size() / mb, withoutMs, withMs,
                    qlonglong(with.restartIntervals), perInterval, (withMs - withoutMs) * 1e6 / double(blocks), perInterval / unitNs);
    }
    std::printf("unit: %.3f ns in %s, read in %.1f ms (%.3f ns in the first grey photo without restarts)\n", unitNs, referenceName, best[0],
                best[1] * 1e6 / double(JpegMarkers::read(pairs.front().without).work));
    std::printf("restartWork measured: %.0f units (the costliest interval of a marker every block, %.3f ns, over the unit); the model's: %lld\n",
                worstNs / unitNs, worstNs, qlonglong(JpegMarkers::restartWork));
}

// ---------------------------------------------------------------------------------------------
// Table 2: decoding on each path.

enum class Path { Preview, Slot, Helper, DataUrl, Rule, QtWhole, QtSlot100 };

const char *pathName(Path path)
{
    switch (path) {
    case Path::Preview: return "preview";
    case Path::Slot: return "slot";
    case Path::Helper: return "helper";
    case Path::DataUrl: return "dataUrl";
    case Path::Rule: return "rule";
    case Path::QtWhole: return "qt-whole";
    case Path::QtSlot100: return "qt-slot100";
    }
    return "";
}

struct Picture
{
    QString name;
    QByteArray bytes;
    bool real = false;
    QString file; // written for the data URL path
};

QString g_folder;

// Qt's log lines during a run: what passes is read without one.
int g_logLines = 0;
QString g_firstLogLine;

void countLogLine(QtMsgType, const QMessageLogContext &, const QString &message)
{
    if (g_logLines++ == 0)
        g_firstLogLine = message;
}

// How the enlarged preview reads it: whole, or a JPEG over the budget at the size the rule gives.
PictureRequest previewRequest(const PictureCost &of)
{
    if (of.format != "svg" && of.readSize.isValid() && of.readSize != of.announced)
        return PictureRequest::stretch(of.readSize);
    return PictureRequest::whole();
}

PictureRequest requestOf(Path path, const PictureCost &of)
{
    switch (path) {
    case Path::Preview: return previewRequest(of);
    case Path::Slot: return PictureRequest::cover(QSize(PictureCost::largestView, PictureCost::largestView), of.slotReadSize);
    case Path::Helper: return PictureRequest::fit(QSize(FileUploadHelper::maxImageSide, FileUploadHelper::maxImageSide));
    case Path::DataUrl: return PictureRequest::fit(QSize(200, 200));
    default: return PictureRequest::whole();
    }
}

// A view of `box` keeping the picture's shape, as Qt Quick asks the reader for it.
QSize coverOf(const QSize &picture, const QSize &box)
{
    const double ratio = std::max(double(box.width()) / picture.width(), double(box.height()) / picture.height());
    return QSize(qRound(picture.width() * ratio), qRound(picture.height() * ratio));
}

// The path's own reading, the rule's check included; the size of what it made.
QSize runPath(Path path, const Picture &picture, const PictureCost &of)
{
    if (path == Path::Helper)
        return QImage::fromData(FileUploadHelper::prepareImage(picture.bytes)).size();
    if (path == Path::DataUrl) {
        const QString url = imageToDataUrl(picture.file, QSize(200, 200));
        return url.isEmpty() ? QSize() : QSize(url.size(), 1);
    }
    if (path == Path::Rule)
        return PictureCost::of(picture.bytes).refusal().isEmpty() ? QSize(1, 1) : QSize();
    QBuffer source;
    source.setData(picture.bytes);
    source.open(QIODevice::ReadOnly);
    QImageReader reader(&source);
    if (path == Path::QtWhole || path == Path::QtSlot100) {
        // What Qt would do without the rule.
        reader.setFormat(PictureCost::kindOf(picture.bytes));
        reader.setAutoDetectImageFormat(false);
        if (path == Path::QtSlot100)
            reader.setScaledSize(coverOf(reader.size(), QSize(100, 100)));
        return reader.read().size();
    }
    const PictureCost cost = PictureCost::read(reader, picture.bytes, requestOf(path, of));
    if (!cost.refusal().isEmpty())
        return QSize();
    return reader.read().size();
}

struct DecodeLine
{
    Picture picture;
    Path path;
    PictureCost of;      // what the views are given with it (its read size)
    QString refusal;     // empty: passes
    double estimateMb;   // -1: the path asks the rule for no estimate
    CpuTimes times;
    QSize made;
    int logLines = 0;    // of one run
    QString firstLogLine;
    double peakMb = -1;  // -1: lost
    bool passes() const { return refusal.isEmpty(); }
    QByteArray kind() const { return PictureCost::kindOf(picture.bytes); }
};
std::vector<DecodeLine> g_decodes;

void decodeLine(const Picture &picture, Path path, int rounds)
{
    const PictureCost of = PictureCost::of(picture.bytes);
    DecodeLine line{picture, path, of, QString(), -1, {}, {}, 0, QString(), -1};
    if (path == Path::Rule || path == Path::QtWhole || path == Path::QtSlot100) {
        line.refusal = of.refusal();
    } else {
        QBuffer source;
        source.setData(picture.bytes);
        source.open(QIODevice::ReadOnly);
        QImageReader reader(&source);
        const PictureCost cost = PictureCost::read(reader, picture.bytes, requestOf(path, of));
        line.refusal = cost.refusal();
        line.estimateMb = cost.memoryBytes / mb;
        // The views show nothing of a picture the rule refuses as a whole.
        if ((path == Path::Preview || path == Path::Slot) && line.refusal.isEmpty() && !of.refusal().isEmpty())
            line.refusal = QStringLiteral("(of) ") + of.refusal();
    }
    line.times = bestCpu(rounds, [&] {
        g_logLines = 0;
        g_firstLogLine.clear();
        line.made = runPath(path, picture, of);
    });
    line.logLines = g_logLines;
    line.firstLogLine = g_firstLogLine;
    g_decodes.push_back(line);
}

void decodeAllPaths(const Picture &picture, int rounds = 3)
{
    for (const Path path : {Path::Preview, Path::Slot, Path::Helper, Path::DataUrl})
        decodeLine(picture, path, rounds);
}

void measurePeaksAndPrint()
{
    std::vector<std::function<void()>> works;
    for (const DecodeLine &line : g_decodes) {
        works.push_back([&line] { runPath(line.path, line.picture, line.of); });
    }
    const std::vector<qint64> peaks = childPeaks(works, 6);
    std::printf("\n# decode: est = PictureCost memoryBytes of the path's request; peak = resident growth of one run in a forked child (-1: lost);\n"
                "# ms = best of 3 (2 for the 100 MiB PNG, 1 for the grey JPEG's slot) in process CPU time (Qt's pool scales), thr_ms = the\n"
                "# calling thread's share; over = peak - est; log = Qt log lines of a run; made = size decoded (dataUrl: characters of the URL);\n"
                "# refusal empty: passes\n");
    std::printf("%-58s %-10s %8s %8s %8s %9s %9s %8s %3s  %-11s %s\n", "picture", "path", "in_MB", "est_MB", "peak_MB", "ms", "thr_ms",
                "over_MB", "log", "made", "refusal");
    for (size_t i = 0; i < g_decodes.size(); ++i) {
        DecodeLine &line = g_decodes[i];
        line.peakMb = peaks[i] < 0 ? -1 : peaks[i] / mb;
        const QString madeText = line.made.isEmpty() ? QStringLiteral("-") : QStringLiteral("%1x%2").arg(line.made.width()).arg(line.made.height());
        const QString estimateText = line.estimateMb >= 0 ? QString::number(line.estimateMb, 'f', 1) : QStringLiteral("-");
        const QString overText = line.estimateMb >= 0 && line.passes() && line.peakMb >= 0 ? QString::number(line.peakMb - line.estimateMb, 'f', 1)
                                                                                            : QStringLiteral("-");
        std::printf("%-58s %-10s %8.1f %8s %8.1f %9.1f %9.1f %8s %3d  %-11s %s\n", qPrintable(line.picture.name), pathName(line.path),
                    line.picture.bytes.size() / mb, qPrintable(estimateText), line.peakMb, ms(line.times.processNs), ms(line.times.threadNs),
                    qPrintable(overText), line.logLines, qPrintable(madeText), qPrintable(line.refusal));
    }
}

// ---------------------------------------------------------------------------------------------
// Table 3: the views as a user opens them. The square slot of the largest box (500 pixels at the
// theme's largest zoom) shows the picture, then a click opens the preview: what the process holds
// at its peak above what it held before each was opened, measured in a program of its own (this
// one, started again with --views <file>), beside what the picture rule counts for each. The scene
// holds the components as the slots and the image cache hand them the picture: its data URL, its
// size and read sizes upright, how the reader is asked for a size.

const char *const viewsScene = R"(
import QtQuick 2.15
import OmbrelCommon 1.0
import "qrc:/qml/OmbrelCommon/private" as Private
Item {
    width: 1200
    height: 900
    property var slot: null
    property var preview: null
    function openSlot(side) {
        slot = slotComponent.createObject(this, { "width": side, "height": side });
    }
    function openPreview() {
        preview = previewComponent.createObject(this, { "title": "Photo", "source": given.picture, "pictureSize": given.size,
                                                         "sourceLimit": given.readSize, "sourceTurned": given.turned });
    }
    Component {
        id: slotComponent
        Private.LimitedImage {
            picture: given.picture
            limit: given.slotReadSize
            turned: given.turned
            readWhole: given.readWhole
            fillMode: Image.PreserveAspectFit
        }
    }
    Component {
        id: previewComponent
        PopupImagePreview {}
    }
}
)";

qint64 statusKbOfThisProcess(const char *field)
{
    return statusBytes(field) / 1024;
}

// Processes events for `ms` milliseconds, or until `done` (when given).
bool runEvents(int ms, const std::function<bool()> &done = nullptr)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        if (done && done())
            return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return !done || done();
}

QString mimeTypeOfKind(const QByteArray &kind)
{
    return kind == "svg" ? QStringLiteral("image/svg+xml") : QStringLiteral("image/") + QString::fromLatin1(kind);
}

// The child: shows the picture of `file` in the square slot of the largest box, then opens the
// preview from it; prints "VIEWS <slot's growth KiB> <preview's growth KiB> <slot read w h>
// <preview read w h>", each growth the peak above what the program held before it was opened.
int showInViews(const QString &file)
{
    QFile source(file);
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(file), qPrintable(source.errorString()));
        return 1;
    }
    const QByteArray bytes = source.readAll();
    const PictureCost cost = PictureCost::of(bytes);
    if (!cost.refusal().isEmpty()) {
        std::fprintf(stderr, "%s: not shown, %s\n", qPrintable(file), qPrintable(cost.refusal()));
        return 1;
    }
    registerCommonModule();
    QQuickView view;
    addCommonImportPath(view.engine());
    // What the image cache entry gives the views.
    view.rootContext()->setContextProperty(QStringLiteral("given"),
                                           QVariantMap{{QStringLiteral("picture"), ImageCacheEntry::dataUrlOf(mimeTypeOfKind(cost.format), bytes)},
                                                       {QStringLiteral("size"), cost.upright(cost.drawn)},
                                                       {QStringLiteral("readSize"), cost.upright(cost.readSize)},
                                                       {QStringLiteral("slotReadSize"), cost.upright(cost.slotReadSize)},
                                                       {QStringLiteral("turned"), cost.turned()},
                                                       {QStringLiteral("readWhole"), cost.readWhole()}});
    QTemporaryFile scene(QDir::tempPath() + QStringLiteral("/views-XXXXXX.qml"));
    if (!scene.open()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(scene.fileName()), qPrintable(scene.errorString()));
        return 1;
    }
    scene.write(viewsScene);
    scene.flush();
    view.setSource(QUrl::fromLocalFile(scene.fileName()));
    if (view.status() != QQuickView::Ready) {
        for (const QQmlError &error : view.errors())
            std::fprintf(stderr, "%s\n", qPrintable(error.toString()));
        return 1;
    }
    view.resize(1200, 900);
    view.show();
    runEvents(500); // drawn
    QObject *root = view.rootObject();
    // Opens a view, and waits until it has read the picture and drawn it: the peak above what the
    // program held before, in KiB; -1 when it read nothing.
    const auto grownByOpening = [root](const char *open, const QVariant &argument, const char *view, const char *image) {
        malloc_trim(0);
        const qint64 before = statusKbOfThisProcess("VmRSS:");
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (clear.open(QIODevice::WriteOnly))
            clear.write("5");
        clear.close();
        if (argument.isValid())
            QMetaObject::invokeMethod(root, open, Q_ARG(QVariant, argument));
        else
            QMetaObject::invokeMethod(root, open);
        QObject *opened = root->property(view).value<QObject *>();
        QObject *picture = opened && image ? opened->findChild<QObject *>(QLatin1String(image)) : opened;
        const auto ready = [picture] { return picture && picture->property("status").toInt() == 1; };
        if (!runEvents(60000, ready))
            return std::make_pair(qint64(-1), picture);
        runEvents(800); // drawn
        return std::make_pair(statusKbOfThisProcess("VmHWM:") - before, picture);
    };
    const auto [slotGrown, slot] = grownByOpening("openSlot", QVariant(PictureCost::largestView), "slot", nullptr);
    if (slotGrown < 0) {
        std::fprintf(stderr, "%s: the slot read nothing\n", qPrintable(file));
        return 1;
    }
    const auto [grown, enlarged] = grownByOpening("openPreview", QVariant(), "preview", "image");
    if (grown < 0) {
        std::fprintf(stderr, "%s: the preview read nothing\n", qPrintable(file));
        return 1;
    }
    const auto implicit = [](QObject *image) {
        return QStringLiteral("%1 %2").arg(image->property("implicitWidth").toInt()).arg(image->property("implicitHeight").toInt());
    };
    std::printf("VIEWS %lld %lld %s %s\n", slotGrown, grown, qPrintable(implicit(slot)), qPrintable(implicit(enlarged)));
    return 0;
}

// What a view was counted and paid, MiB (-1: not measured).
struct ViewCost
{
    double modelMib = 0;
    double grownMib = -1;
    double under() const { return modelMib - grownMib; }
};

struct ViewsLine
{
    QString name;
    QString kind;
    ViewCost slot;
    ViewCost preview;
    QString slotRead;
    QString previewRead;
};

// Every picture the views show, each in a program of its own, two at a time: the square slot of
// the largest box, then the preview opened from it.
void measureViews(const std::vector<Picture> &pictures)
{
    std::vector<ViewsLine> lines;
    std::vector<QString> files;
    for (const Picture &each : pictures) {
        const PictureCost of = PictureCost::of(each.bytes);
        if (!of.refusal().isEmpty())
            continue;
        QBuffer source;
        source.setData(each.bytes);
        source.open(QIODevice::ReadOnly);
        QImageReader reader(&source);
        const PictureCost slot = PictureCost::read(reader, each.bytes, requestOf(Path::Slot, of));
        lines.push_back({each.name, QString::fromLatin1(of.format), {slot.memoryBytes / mib}, {of.memoryBytes / mib}, QString(), QString()});
        files.push_back(each.file);
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    for (size_t first = 0; first < lines.size(); first += 2) {
        std::vector<std::unique_ptr<QProcess>> running;
        for (size_t i = first; i < std::min(lines.size(), first + 2); ++i) {
            running.push_back(std::make_unique<QProcess>());
            running.back()->setProcessEnvironment(environment);
            running.back()->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--views"), files[i]});
        }
        for (size_t i = 0; i < running.size(); ++i) {
            running[i]->waitForFinished(180000);
            const QList<QByteArray> words = running[i]->readAllStandardOutput().trimmed().split(' ');
            ViewsLine &line = lines[first + i];
            if (words.size() == 7 && words[0] == "VIEWS") {
                line.slot.grownMib = words[1].toLongLong() / 1024.0;
                line.preview.grownMib = words[2].toLongLong() / 1024.0;
                line.slotRead = QString::fromLatin1(words[3] + 'x' + words[4]);
                line.previewRead = QString::fromLatin1(words[5] + 'x' + words[6]);
            }
        }
    }
    std::printf("\n# views: the square slot of the largest box (%d px), then the preview opened from it, as a user opens them\n"
                "# (software renderer); grown = peak resident memory above what the process held before the view was opened, MiB;\n"
                "# model = PictureCost for that view (the preview: PictureCost::of), MiB; under = model - grown; budget 256 MiB\n",
                PictureCost::largestView);
    std::printf("%-56s %-4s %8s %8s %7s %8s %8s %7s %-11s %-11s %s\n", "picture", "kind", "slot", "grown", "under", "preview", "grown", "under",
                "slot_read", "preview", "verdict");
    int over = 0;
    double leastUnder = 1e9;
    for (const ViewsLine &line : lines) {
        const bool measured = line.slot.grownMib >= 0 && line.preview.grownMib >= 0;
        const bool within = measured && line.slot.grownMib <= 256 && line.preview.grownMib <= 256;
        if (measured) {
            leastUnder = std::min({leastUnder, line.slot.under(), line.preview.under()});
            over += within ? 0 : 1;
        }
        std::printf("%-56s %-4s %8.1f %8.1f %7.1f %8.1f %8.1f %7.1f %-11s %-11s %s\n", qPrintable(line.name.left(56)), qPrintable(line.kind),
                    line.slot.modelMib, line.slot.grownMib, measured ? line.slot.under() : 0.0, line.preview.modelMib, line.preview.grownMib,
                    measured ? line.preview.under() : 0.0, qPrintable(line.slotRead), qPrintable(line.previewRead),
                    !measured ? "LOST" : within ? "within" : "OVER");
    }
    std::printf("views: %d over the budget; the model at least %.1f MiB above what was paid\n", over, leastUnder);
}

Picture picture(const QString &name, const QByteArray &bytes, bool real)
{
    static int written = 0;
    Picture made{name, bytes, real, QStringLiteral("%1/picture-%2").arg(g_folder).arg(++written)};
    QFile file(made.file);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return made;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's pool threads, which scale pictures, start in the forked children too: without GLib's
    // event loop they take none of its locks, which a fork may have copied held.
    qputenv("QT_NO_GLIB", "1");
    QGuiApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--views") == 0)
        return showInViews(QString::fromLocal8Bit(argv[2]));
    QElapsedTimer wall;
    wall.start();
    QTemporaryDir folder;
    g_folder = folder.path();

    // The pictures, made in parallel once, and all of them before the first fork: a child forked
    // while another thread holds the allocator's lock would wait for it for ever. The photos'
    // noise of +-9 gives a phone's sizes (a 100 MP photo of about 20 MB at quality 90).
    const int noise = 9;
    const auto made = [](auto &&make) { return std::async(std::launch::async, make); };
    auto phone100 = made([] { return libjpegPhoto(12240, 8160, 3, 90, Script::Sequential, 1, noise); });
    auto progressive48 = made([] { return libjpegPhoto(8000, 6000, 3, 90, Script::DefaultProgressive, 2, noise); });
    auto progressive64 = made([] { return libjpegPhoto(8000, 8000, 3, 90, Script::DefaultProgressive, 9, noise); });
    auto progressive64Given = made([] { return libjpegPhoto(8000, 8000, 3, 75, Script::DefaultProgressive, 9, noise); });
    auto diagram64 = made([] { return encodedByQt(diagramImage(8000, 8000), "png"); });
    auto png64 = made([] { return encodedByQt(photoImage(8000, 8000, false, 3, noise), "png"); });
    auto scanJpeg = made([] { return libjpegPhoto(4960, 7016, 1, 90, Script::Sequential, 4, noise); });
    auto scanPng = made([] { return encodedByQt(photoImage(4960, 7016, true, 4, noise), "png"); });
    // What the views show most: a phone's portrait photo, stored landscape with its orientation;
    // a 100 MP photo of odd sides within what the views are given.
    auto portrait12 = made([] { return oriented(libjpegPhoto(4000, 3000, 3, 90, Script::Sequential, 10, 8), 6); });
    // A 48 MP phone's photo within what the views are given, to be turned each way a phone writes.
    auto baseline48 = made([] { return libjpegPhoto(8000, 6000, 3, 82, Script::Sequential, 16, 6); });
    auto odd100 = made([] { return libjpegPhoto(11547, 8660, 3, 82, Script::Sequential, 11, 6); });
    // An image editor's default export (progressive, quality 90, 4:4:4, optimised), ImageMagick's
    // with -interlace JPEG -quality 92, a camera's 4:2:2 photo made progressive by jpegtran.
    const Encoding editor{1, 1, true};
    auto editor45 = made([editor] { return libjpegPhoto(8256, 5504, 3, 90, Script::DefaultProgressive, 12, noise, editor); });
    auto magick61 = made([editor] { return libjpegPhoto(9504, 6400, 3, 92, Script::DefaultProgressive, 13, noise, editor); });
    auto jpegtran60 = made([] { return libjpegPhoto(9504, 6336, 3, 90, Script::DefaultProgressive, 14, noise, {2, 1, true}); });
    // Plans and scans: a diagram in a palette or in grey, a 48-bit scan.
    auto plan49 = made([] { return encodedByQt(diagramImage(7000, 7000).convertToFormat(QImage::Format_Indexed8), "png"); });
    auto plan64 = made([] { return encodedByQt(diagramImage(8000, 8000).convertToFormat(QImage::Format_Indexed8), "png"); });
    auto greyPlan64 = made([] { return encodedByQt(diagramImage(8000, 8000).convertToFormat(QImage::Format_Grayscale8), "png"); });
    auto greyPlan49 = made([] { return encodedByQt(diagramImage(7000, 7000).convertToFormat(QImage::Format_Grayscale8), "png"); });
    // A drawing program's floor plans: walls, doors and furniture outlines, about 190 KB at 49 MP.
    auto floorPlan49 = made([] { return floorPlanPng(7000, true); });
    auto greyFloorPlan49 = made([] { return floorPlanPng(7000, false); });
    auto floorPlan50 = made([] { return floorPlanPng(7072, true); });
    auto scan48 = made([] { return encodedByQt(photoImage(4960, 7016, false, 15, noise).convertToFormat(QImage::Format_RGBX64), "png"); });
    // Flat pictures whose reader gives what Qt Quick draws from a copy.
    auto flatRgba = made([] { return pngOf(8000, 8000, 6, zlibOfZeros(qint64(8000) * 32001)); });
    auto flatGreyAlpha = made([] { return pngOf(8000, 8000, 4, zlibOfZeros(qint64(8000) * 16001)); });
    auto screenshot = made([] { return encodedByQt(photoImage(1080, 10000, false, 5, noise), "png"); });
    auto full24 = made([] { return libjpegPhoto(6000, 4000, 3, 90, Script::FullApproximation, 6, noise); });
    auto default24 = made([] { return libjpegPhoto(6000, 4000, 3, 90, Script::DefaultProgressive, 6, noise); });
    auto refined48 = made([] { return libjpegPhoto(8000, 6000, 3, 90, Script::LuminanceRefined, 8, noise); });
    auto grey75 = made([] { return withRepeatedDcRefinement(libjpegPhoto(10000, 7500, 1, 90, Script::DefaultProgressive, 7, noise), 99); });
    // 750,000 blocks each: a photo's noise, and one grey everywhere.
    auto greyPhoto = made([] { return libjpegPhoto(8000, 6000, 1, 90, Script::Sequential, 10, noise); });
    auto greyPhotoEachBlock = made([] { return libjpegPhoto(8000, 6000, 1, 90, Script::Sequential, 10, noise, restartsEvery(1)); });
    auto greyPhotoEachRow = made([] { return libjpegPhoto(8000, 6000, 1, 90, Script::Sequential, 10, noise, restartsEvery(1000)); });
    auto greyFlat = made([] { return libjpegPhoto(8000, 6000, 1, 90, Script::Sequential, 11, -1); });
    auto greyFlatEachBlock = made([] { return libjpegPhoto(8000, 6000, 1, 90, Script::Sequential, 11, -1, restartsEvery(1)); });
    // The picture of 7.56 M markers whole (22.7 MB), and without them.
    auto greyLargest = made([] { return libjpegPhoto(22000, 22000, 1, 90, Script::Sequential, 12, -1); });
    auto greyLargestEachBlock = made([] { return libjpegPhoto(22000, 22000, 1, 90, Script::Sequential, 12, -1, restartsEvery(1)); });
    auto emptyBlocks = made([] { return pngOf(1, 1, 2, emptyDynamicBlocks(1830000LL * 94 / 8, QByteArray(4, '\0'))); });
    auto rowsBlocks = made([] { return pngOf(2400, 2400, 6, rowsInBlocks(2400, 2400, 4, 1580000)); });
    auto fixedBlocks = made([] { return pngOf(1, 1, 0, emptyFixedBlocks(qint64(100) << 20, QByteArray(2, '\0'))); });
    auto flattest = made([] { return pngOf(8000, 8000, 2, zlibOfZeros(qint64(8000) * 24001)); });
    auto rowTables = made([] { return pngOf(21, 74000, 2, explicitLengthRows(74000, 64)); });
    // A grey column of one value, zlib's level 9: 172 bytes.
    const QByteArray thinPng = pngOf(1, 47500, 0, zlibCompressed(QByteArray("\0\x80", 2).repeated(47500), 9));

    const QByteArray phoneJpeg = phone100.get();
    const QByteArray progressiveJpeg = progressive48.get();
    const QByteArray progressive64Jpeg = progressive64.get();
    const QByteArray progressive64GivenJpeg = progressive64Given.get();
    const QByteArray diagramPng = diagram64.get();
    const QByteArray photoPng = png64.get();
    const QByteArray scanJpegBytes = scanJpeg.get();
    const QByteArray scanPngBytes = scanPng.get();
    const QByteArray portrait12Jpeg = portrait12.get();
    const QByteArray baseline48Jpeg = baseline48.get();
    const QByteArray odd100Jpeg = odd100.get();
    const QByteArray editor45Jpeg = editor45.get();
    const QByteArray magick61Jpeg = magick61.get();
    const QByteArray jpegtran60Jpeg = jpegtran60.get();
    const QByteArray plan49Png = plan49.get();
    const QByteArray plan64Png = plan64.get();
    const QByteArray greyPlan64Png = greyPlan64.get();
    const QByteArray greyPlan49Png = greyPlan49.get();
    const QByteArray floorPlan49Png = floorPlan49.get();
    const QByteArray greyFloorPlan49Png = greyFloorPlan49.get();
    const QByteArray floorPlan50Png = floorPlan50.get();
    const QByteArray scan48Png = scan48.get();
    const QByteArray flatRgbaPng = flatRgba.get();
    const QByteArray flatGreyAlphaPng = flatGreyAlpha.get();
    const QByteArray screenshotPng = screenshot.get();
    const QByteArray full24Jpeg = full24.get();
    const QByteArray default24Jpeg = default24.get();
    const QByteArray refined48Jpeg = refined48.get();
    const QByteArray grey75Jpeg = grey75.get();
    const QByteArray greyPhotoJpeg = greyPhoto.get();
    const QByteArray greyPhotoEachBlockJpeg = greyPhotoEachBlock.get();
    const QByteArray greyPhotoEachRowJpeg = greyPhotoEachRow.get();
    const QByteArray greyFlatJpeg = greyFlat.get();
    const QByteArray greyFlatEachBlockJpeg = greyFlatEachBlock.get();
    const QByteArray greyLargestJpeg = greyLargest.get();
    const QByteArray greyLargestEachBlockJpeg = greyLargestEachBlock.get();
    const QByteArray emptyBlocksPng = emptyBlocks.get();
    const QByteArray rowsBlocksPng = rowsBlocks.get();
    const QByteArray fixedBlocksPng = fixedBlocks.get();
    const QByteArray flattestPng = flattest.get();
    const QByteArray rowTablesPng = rowTables.get();
#ifdef LIBJPEG_TURBO_VERSION_NUMBER
    const int turbo = LIBJPEG_TURBO_VERSION_NUMBER;
#else
    const int turbo = 0;
#endif
    std::printf("# bench_picturecost: Qt %s, zlib %s, libjpeg %d (turbo %d); pictures made in %.1f s (wall)\n", qVersion(), zlibVersion(),
                JPEG_LIB_VERSION, turbo, wall.elapsed() / 1000.0);

    qInstallMessageHandler(countLogLine);
    walkTable(photoPng, phoneJpeg);
    restartTable({{"grey 8000x6000 photo, a marker every block", greyPhotoJpeg, greyPhotoEachBlockJpeg, true},
                  {"grey 8000x6000 photo, a marker every unit row", greyPhotoJpeg, greyPhotoEachRowJpeg, false},
                  {"grey 8000x6000 of one grey, a marker every block", greyFlatJpeg, greyFlatEachBlockJpeg, true},
                  {"grey 22000x22000 of one grey, a marker every block", greyLargestJpeg, greyLargestEachBlockJpeg, true}},
                 progressiveJpeg, "the 48 MP progressive photo");

    const std::vector<Picture> reals = {
        picture(QStringLiteral("JPEG 100 MP phone 12240x8160 sequential q90"), phoneJpeg, true),
        picture(QStringLiteral("JPEG 48 MP progressive 8000x6000 q90"), progressiveJpeg, true),
        // The largest progressive photo the budget admits in a view (read reduced in the preview):
        // the scans' work the rule allows is its default script's.
        picture(QStringLiteral("JPEG 64 MP progressive 8000x8000 q90"), progressive64Jpeg, true),
        // The same at q75, within what the views are given.
        picture(QStringLiteral("JPEG 64 MP progressive 8000x8000 q75"), progressive64GivenJpeg, true),
        // A 64 MP PNG within what the views are given: a diagram, mostly white.
        picture(QStringLiteral("PNG 64 MP diagram 8000x8000 RGB"), diagramPng, true),
        picture(QStringLiteral("PNG 64 MP photo 8000x8000 RGB"), photoPng, true),
        picture(QStringLiteral("JPEG A4 600 dpi grey scan 4960x7016"), scanJpegBytes, true),
        picture(QStringLiteral("PNG A4 600 dpi grey scan 4960x7016"), scanPngBytes, true),
        picture(QStringLiteral("PNG long screenshot 1080x10000 RGB"), screenshotPng, true),
        picture(QStringLiteral("JPEG 12 MP phone portrait 4000x3000, orientation 6"), portrait12Jpeg, true),
        picture(QStringLiteral("JPEG 100 MP photo of odd sides 11547x8660 q82"), odd100Jpeg, true),
        picture(QStringLiteral("JPEG 45 MP editor's export 8256x5504 4:4:4 progressive"), editor45Jpeg, true),
        picture(QStringLiteral("JPEG 61 MP ImageMagick q92 9504x6400 4:4:4 progressive"), magick61Jpeg, true),
        picture(QStringLiteral("JPEG 60 MP jpegtran progressive 9504x6336 4:2:2"), jpegtran60Jpeg, true),
        picture(QStringLiteral("PNG 49 MP palette plan 7000x7000"), plan49Png, true),
        picture(QStringLiteral("PNG 64 MP palette plan 8000x8000"), plan64Png, true),
        picture(QStringLiteral("PNG 64 MP grey plan 8000x8000"), greyPlan64Png, true),
        picture(QStringLiteral("PNG 49 MP grey plan 7000x7000"), greyPlan49Png, true),
        picture(QStringLiteral("PNG 49 MP floor plan 7000x7000 palette"), floorPlan49Png, true),
        picture(QStringLiteral("PNG 49 MP floor plan 7000x7000 grey"), greyFloorPlan49Png, true),
        picture(QStringLiteral("PNG 50 MP floor plan 7072x7072 palette"), floorPlan50Png, true),
        picture(QStringLiteral("PNG 48-bit A4 600 dpi scan 4960x7016"), scan48Png, true),
        picture(QStringLiteral("PNG flat 8000x8000 RGBA"), flatRgbaPng, true),
        picture(QStringLiteral("PNG flat 8000x8000 grey and alpha"), flatGreyAlphaPng, true),
    };
    for (const Picture &each : reals)
        decodeAllPaths(each);

    const Picture full = picture(QStringLiteral("JPEG 24 MP 6000x4000, 44 scans (every refinement)"), full24Jpeg, false);
    decodeLine(full, Path::Rule, 3);
    decodeLine(full, Path::QtWhole, 3);
    decodeLine(full, Path::QtSlot100, 3);
    decodeAllPaths(picture(QStringLiteral("JPEG 24 MP 6000x4000, default progressive"), default24Jpeg, false));
    // A DC refinement again: libjpeg warns (once a read) and walks every block once more.
    decodeAllPaths(picture(QStringLiteral("JPEG 24 MP default progressive + 10 DC refinements"), withRepeatedDcRefinement(default24Jpeg, 10), false));
    decodeAllPaths(picture(QStringLiteral("JPEG 48 MP progressive, 13 scans at the work bound"), refined48Jpeg, false));
    const Picture grey = picture(QStringLiteral("JPEG grey 10000x7500 progressive + 99 DC refinements"), grey75Jpeg, false);
    decodeLine(grey, Path::Rule, 3);
    decodeLine(grey, Path::QtSlot100, 1);
    decodeLine(picture(QStringLiteral("PNG 1x1, 1.83 M empty dynamic blocks"), emptyBlocksPng, false), Path::Rule, 3);
    decodeLine(picture(QStringLiteral("PNG 2400x2400 RGBA, rows in 1.58 M blocks"), rowsBlocksPng, false), Path::Rule, 3);
    decodeAllPaths(picture(QStringLiteral("PNG 8000x8000 RGB of 258-byte matches (flattest)"), flattestPng, false));
    decodeAllPaths(picture(QStringLiteral("PNG 21x74000 RGB, 316 code lengths a row"), rowTablesPng, false));
    decodeAllPaths(picture(QStringLiteral("PNG 1x1, 100 MiB of empty fixed blocks"), fixedBlocksPng, false), 2);
    const Picture thinPicture = picture(QStringLiteral("PNG 1x47500 (%1 B)").arg(thinPng.size()), thinPng, false);
    decodeAllPaths(thinPicture);
    measurePeaksAndPrint();
    // Photos their orientation turns, as phones write them: the reader turns a quarter into a copy,
    // a mirror or a half turn in place.
    std::vector<Picture> shown = reals;
    for (const int orientation : {3, 5, 6, 7, 8}) {
        shown.push_back(picture(QStringLiteral("JPEG 48 MP baseline 8000x6000 q82, orientation %1").arg(orientation),
                                oriented(baseline48Jpeg, orientation), true));
    }
    shown.push_back(picture(QStringLiteral("JPEG 48 MP progressive 8000x6000 q90, orientation 6"), oriented(progressiveJpeg, 6), true));
    shown.push_back(picture(QStringLiteral("JPEG 64 MP progressive 8000x8000 q75, orientation 6"), oriented(progressive64GivenJpeg, 6), true));
    shown.push_back(picture(QStringLiteral("JPEG 100 MP photo of odd sides, orientation 6"), oriented(odd100Jpeg, 6), true));
    shown.push_back(picture(QStringLiteral("JPEG 24 MP progressive 6000x4000, orientation 8"), oriented(default24Jpeg, 8), true));
    measureViews(shown);
    {
        QBuffer source;
        source.setData(thinPng);
        source.open(QIODevice::ReadOnly);
        QImageReader reader(&source);
        const PictureCost of = PictureCost::of(thinPng);
        const PictureCost slot = PictureCost::read(reader, thinPng, requestOf(Path::Slot, of));
        const QSize read = reader.read().size();
        std::printf("# %s on the slot path: readSize %dx%d, asked of the reader %dx%d (-1: nothing asked), read %dx%d\n",
                    qPrintable(thinPicture.name), of.readSize.width(), of.readSize.height(), slot.asked.width(), slot.asked.height(), read.width(),
                    read.height());
    }

    // Summary.
    std::printf("\n# summary\n");
    std::map<std::pair<QByteArray, bool>, const WalkLine *> worstWalk;
    for (const WalkLine &each : g_walks) {
        const WalkLine *&worst = worstWalk[{each.kind, each.wholeRule}];
        if (!worst || each.msPerMib > worst->msPerMib)
            worst = &each;
    }
    for (const auto &[key, worst] : worstWalk) {
        std::printf("worst walk %-4s %-6s %8.2f ms/MiB (target 50): %-6s %s\n", key.first.constData(), key.second ? "of()" : "walker",
                    worst->msPerMib, worst->msPerMib <= 50 ? "within" : "OVER", qPrintable(worst->name));
    }
    // The largest real picture of each kind on each path: its time bounds what a crafted picture
    // the model passes may cost there.
    std::map<std::pair<QByteArray, int>, const DecodeLine *> largest;
    for (const DecodeLine &each : g_decodes) {
        if (!each.picture.real || !each.passes())
            continue;
        const DecodeLine *&slot = largest[{each.kind(), int(each.path)}];
        if (!slot || each.times.processNs > slot->times.processNs)
            slot = &each;
    }
    for (const auto &[key, line] : largest) {
        std::printf("largest real %-4s %-8s %9.1f ms  %s\n", key.first.constData(), pathName(Path(key.second)), ms(line->times.processNs),
                    qPrintable(line->picture.name));
    }
    int exceptions = 0;
    for (const DecodeLine &each : g_decodes) {
        const double input = each.picture.bytes.size() / mb;
        if (each.passes() && each.estimateMb >= 0 && each.peakMb >= 0 && each.peakMb - each.estimateMb > 8) {
            ++exceptions;
            // imageToDataUrl maps the file it reads: its pages are resident beside the decode.
            const QString mapped = each.path == Path::DataUrl
                ? QStringLiteral(", %1 beyond the mapped file").arg(each.peakMb - each.estimateMb - input, 0, 'f', 1)
                : QString();
            std::printf("memory over estimate by more than 8 MB: %s, %s: est %.1f MB, peak %.1f MB (+%.1f; input %.1f MB%s)\n",
                        qPrintable(each.picture.name), pathName(each.path), each.estimateMb, each.peakMb, each.peakMb - each.estimateMb, input,
                        qPrintable(mapped));
        }
        if (each.peakMb < 0)
            std::printf("peak lost: %s, %s\n", qPrintable(each.picture.name), pathName(each.path));
        if (each.passes() && each.logLines > 0) {
            ++exceptions;
            std::printf("log lines of a picture that passes: %s, %s: %d, the first \"%s\"\n", qPrintable(each.picture.name), pathName(each.path),
                        each.logLines, qPrintable(each.firstLogLine));
        }
    }
    for (const DecodeLine &each : g_decodes) {
        if (each.picture.real || !each.passes() || each.estimateMb < 0)
            continue;
        const auto found = largest.find({each.kind(), int(each.path)});
        const double bound = found == largest.end() ? 0 : ms(found->second->times.processNs);
        const bool within = ms(each.times.processNs) <= bound;
        if (!within)
            ++exceptions;
        std::printf("crafted passing %-50s %-8s %9.1f ms vs largest real %9.1f ms: %s\n", qPrintable(each.picture.name), pathName(each.path),
                    ms(each.times.processNs), bound, within ? "within" : "OVER");
    }
    std::printf("exceptions: %d%s; total %.1f s (wall)\n", exceptions, g_highWaterReset ? "" : " (high-water mark not reset: peaks from fork)",
                wall.elapsed() / 1000.0);
    return 0;
}
