#include "craftedpictures.h"

#include "noise.h"

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QImageWriter>
#include <QLineF>
#include <QtEndian>

#include <cmath>

#include <zlib.h>

#include <cstdio>

#include <jpeglib.h>

namespace CraftedPictures {

namespace {

bool isFrame(uchar marker)
{
    return marker == 0xc0 || marker == 0xc2;
}

bool isScan(uchar marker)
{
    return marker == 0xda;
}

// The offset of the first marker `wanted` accepts, walking the segments from the start; -1 when
// there is none before the first scan.
int markerAt(const QByteArray &jpeg, bool (*wanted)(uchar))
{
    int at = 2;
    while (at + 4 <= jpeg.size() && uchar(jpeg[at]) == 0xff) {
        const uchar marker = uchar(jpeg[at + 1]);
        if (wanted(marker))
            return at;
        if (isScan(marker))
            return -1;
        at += 2 + qFromBigEndian<quint16>(jpeg.constData() + at + 2);
    }
    return -1;
}

QByteArray big32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian<quint32>(value, bytes.data());
    return bytes;
}

QByteArray big16(quint16 value)
{
    QByteArray bytes(2, '\0');
    qToBigEndian<quint16>(value, bytes.data());
    return bytes;
}

QByteArray readResource(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// LZW codes of a GIF frame, each written at the width the decoder reads it with (its table grows
// by one code for each code after the first since a clear), least significant bit first, in
// sub-blocks of at most 255 bytes.
class LzwWriter
{
public:
    explicit LzwWriter(int minimumBits)
        : m_minimumBits(minimumBits)
        , m_codeBits(minimumBits + 1)
        , m_next(clearCode() + 2)
    {
    }

    int clearCode() const { return 1 << m_minimumBits; }
    int endCode() const { return clearCode() + 1; }
    // The code the decoder gives the next string it meets.
    int nextCode() const { return m_next; }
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
        } else if (m_first) {
            m_first = false;
        } else if (m_next < 4096) {
            ++m_next;
            if (m_next == (1 << m_codeBits) && m_codeBits < 12)
                ++m_codeBits;
        }
    }

    // The minimum code size, the data then `after` in sub-blocks, and their terminator.
    QByteArray frameData(const QByteArray &after = QByteArray()) const
    {
        QByteArray bytes = m_bytes;
        if (m_bitCount > 0)
            bytes += char(m_bits & 0xff);
        bytes += after;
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

// A frame's colour indexes as an encoder compresses them: a clear code, then the code of the
// longest string the table holds, that string and the next index becoming a new string; a clear
// code once the table is full; an end code.
QByteArray lzwEncoded(const QByteArray &indexes, int minimumBits)
{
    LzwWriter codes(minimumBits);
    codes.put(codes.clearCode());
    QHash<quint32, int> strings; // (string's code, next index) -> code
    int current = -1;
    for (const char c : indexes) {
        const int index = uchar(c);
        if (current < 0) {
            current = index;
            continue;
        }
        const auto known = strings.constFind((quint32(current) << 8) | quint32(index));
        if (known != strings.cend()) {
            current = *known;
            continue;
        }
        codes.put(current);
        if (codes.nextCode() < 4096) {
            strings.insert((quint32(current) << 8) | quint32(index), codes.nextCode());
        } else {
            codes.put(codes.clearCode());
            strings.clear();
        }
        current = index;
    }
    if (current >= 0)
        codes.put(current);
    codes.put(codes.endCode());
    return codes.frameData();
}

// A GIF89a of four global colours (black, white, red, blue) on `screen`, looping, holding frames
// already encoded: their place and their data (minimum code size, sub-blocks).
struct GifFrame
{
    QRect area;
    QByteArray data;
};

QByteArray gifOf(const QSize &screen, const QVector<GifFrame> &frames)
{
    QByteArray gif("GIF89a");
    gif += little16(screen.width()) + little16(screen.height());
    gif += QByteArray::fromHex("810000" "000000" "ffffff" "ff0000" "0000ff");
    gif += QByteArray::fromHex("21ff0b") + "NETSCAPE2.0" + QByteArray::fromHex("03010000" "00");
    for (const GifFrame &frame : frames) {
        gif += QByteArray::fromHex("21f904" "040a0000" "00"); // kept under the next one, 0.1 s
        gif += ',' + little16(frame.area.x()) + little16(frame.area.y()) + little16(frame.area.width())
            + little16(frame.area.height()) + '\0';
        gif += frame.data;
    }
    return gif + ';';
}

// A raw deflate stream of `bytes`, every block flushed in full: the same input always compresses
// to the same bytes, which may be repeated.
QByteArray deflated(const QByteArray &bytes, int flush)
{
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    QByteArray out(int(deflateBound(&stream, uLong(bytes.size()))) + 64, '\0');
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData()));
    stream.avail_in = uInt(bytes.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, flush);
    out.resize(int(stream.total_out));
    deflateEnd(&stream);
    return out;
}

// `image` as libjpeg writes it in colour (grey for a grey image), with its defaults as `configure`
// changes them.
template <typename Configure>
QByteArray libjpegEncoded(const QImage &image, Configure configure)
{
    const bool grey = image.format() == QImage::Format_Grayscale8;
    const QImage rgb = grey ? image : image.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct compressor{};
    jpeg_error_mgr errors{};
    compressor.err = jpeg_std_error(&errors);
    jpeg_create_compress(&compressor);
    unsigned char *out = nullptr;
    unsigned long outSize = 0;
    jpeg_mem_dest(&compressor, &out, &outSize);
    compressor.image_width = JDIMENSION(rgb.width());
    compressor.image_height = JDIMENSION(rgb.height());
    compressor.input_components = grey ? 1 : 3;
    compressor.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&compressor);
    configure(compressor);
    jpeg_start_compress(&compressor, TRUE);
    while (compressor.next_scanline < compressor.image_height) {
        JSAMPROW row = const_cast<uchar *>(rgb.constScanLine(int(compressor.next_scanline)));
        jpeg_write_scanlines(&compressor, &row, 1);
    }
    jpeg_finish_compress(&compressor);
    jpeg_destroy_compress(&compressor);
    const QByteArray bytes(reinterpret_cast<const char *>(out), int(outSize));
    free(out);
    return bytes;
}

// The smallest dynamic block that holds nothing (94 bits): a code of the literal 0 and the end
// of the block, each one bit, no distance; zlib still builds its tables.
void putEmptyDynamicBlock(DeflateBits &bits)
{
    bits.put(0, 1); // not the last
    bits.put(2, 2); // dynamic
    bits.put(0, 5); // 257 literal and length codes
    bits.put(0, 5); // 1 distance code
    bits.put(14, 4); // 18 code length codes
    static const int order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    int lengthOfLength[19] = {};
    lengthOfLength[1] = 1; // code 0
    lengthOfLength[0] = 2; // code 10
    lengthOfLength[18] = 2; // code 11
    for (int i = 0; i < 18; ++i)
        bits.put(quint32(lengthOfLength[order[i]]), 3);
    bits.putCode(0, 1); // the literal 0: one bit
    bits.putCode(3, 2); // 138 unused literals
    bits.put(138 - 11, 7);
    bits.putCode(3, 2); // 117 more
    bits.put(117 - 11, 7);
    bits.putCode(0, 1); // the end of the block: one bit
    bits.putCode(2, 2); // no distance
    bits.putCode(1, 1); // the end of the block
}

} // namespace

QByteArray zlibOfEmptyBlocks(int emptyBlocks, const QByteArray &data)
{
    // Eight blocks of 94 bits end on a byte: the millions of a large stream are those bytes again.
    static const QByteArray eightBlocks = [] {
        DeflateBits eight;
        for (int i = 0; i < 8; ++i)
            putEmptyDynamicBlock(eight);
        return eight.bytes();
    }();
    DeflateBits bits;
    bits.put(0x78, 8);
    bits.put(0x9c, 8);
    const QByteArray repeated = eightBlocks.repeated(emptyBlocks / 8);
    for (int i = 0; i < emptyBlocks % 8; ++i)
        putEmptyDynamicBlock(bits);
    // An empty stored block brings the stream to a byte, where the data's own blocks follow.
    bits.put(0, 3);
    bits.alignToByte();
    bits.put(0, 16);
    bits.put(0xffff, 16);
    // The header (2 bytes) is whole, so the repeated blocks go right after it.
    QByteArray stream = bits.bytes().left(2) + repeated + bits.bytes().mid(2) + deflated(data, Z_FINISH);
    QByteArray check(4, '\0');
    qToBigEndian<quint32>(quint32(adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef *>(data.constData()), uInt(data.size()))),
                          check.data());
    return stream + check;
}

QByteArray pngOfEmptyBlocks(const QSize &size, int emptyBlocks, bool alpha)
{
    const int channels = alpha ? 4 : 3;
    const QByteArray row = '\0' + QByteArray(size.width() * channels, char(0x5a));
    const QByteArray header = big32(quint32(size.width())) + big32(quint32(size.height())) + char(8) + char(alpha ? 6 : 2) + QByteArray(3, '\0');
    return "\x89PNG\r\n\x1a\n" + pngChunk("IHDR", header) + pngChunk("IDAT", zlibOfEmptyBlocks(emptyBlocks, row.repeated(size.height())))
        + pngChunk("IEND", QByteArray());
}

QByteArray encodedAs(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QByteArray jpeg(const QImage &image, bool progressive)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes;
}

QByteArray jpegWithRestarts(const QImage &image, int interval, bool progressive)
{
    return libjpegEncoded(image, [interval, progressive](jpeg_compress_struct &compressor) {
        compressor.restart_interval = unsigned(interval);
        if (progressive)
            jpeg_simple_progression(&compressor);
    });
}

QByteArray jpegWithSuccessiveApproximation(const QImage &image)
{
    // The DC coefficients first, shifted by 10, then refined bit by bit in 10 scans; each
    // component's AC coefficients first, shifted by 10, then refined bit by bit in 10 scans each.
    static jpeg_scan_info script[44];
    int scans = 0;
    const auto scan = [&](int components, int component, int first, int last, int high, int low) {
        jpeg_scan_info &info = script[scans++];
        info.comps_in_scan = components;
        for (int i = 0; i < components; ++i)
            info.component_index[i] = components == 1 ? component : i;
        info.Ss = first;
        info.Se = last;
        info.Ah = high;
        info.Al = low;
    };
    scan(3, 0, 0, 0, 0, 10);
    for (int component = 0; component < 3; ++component) {
        scan(1, component, 1, 63, 0, 10);
        for (int low = 9; low >= 0; --low)
            scan(1, component, 1, 63, low + 1, low);
    }
    for (int low = 9; low >= 0; --low)
        scan(3, 0, 0, 0, low + 1, low);
    return libjpegEncoded(image, [&](jpeg_compress_struct &compressor) {
        compressor.scan_info = script;
        compressor.num_scans = scans;
    });
}

QByteArray jpegWithBase64Ending(QByteArray jpeg, const QByteArray &ending)
{
    // Bytes after the end of the picture, which no reader reads, up to a whole group of three,
    // then the group whose last characters are the ending ("Asvg": 00 02 CB E0 of six bits).
    while (jpeg.size() % 3)
        jpeg += '\0';
    const QByteArray group = QByteArray::fromBase64(QByteArray(4 - ending.size(), 'A') + ending);
    return jpeg + group;
}

QByteArray withRefinementScans(QByteArray jpeg, int count, bool dc)
{
    Q_ASSERT(jpeg.endsWith("\xff\xd9"));
    jpeg.chop(2);
    // Component 1 with table 0, its DC coefficient or its AC ones, refining the last bit again.
    const QByteArray scan = dc ? QByteArray::fromHex("ffda" "0008" "01" "0100" "00" "00" "10") : QByteArray::fromHex("ffda" "0008" "01" "0100" "01" "3f" "10");
    return jpeg + scan.repeated(count) + "\xff\xd9";
}

QByteArray withDeclaredSize(QByteArray jpeg, const QSize &size)
{
    // The frame header: marker, length (2), precision (1), then height and width.
    const int frame = markerAt(jpeg, isFrame);
    qToBigEndian<quint16>(quint16(size.height()), jpeg.data() + frame + 5);
    qToBigEndian<quint16>(quint16(size.width()), jpeg.data() + frame + 7);
    return jpeg;
}

QByteArray jpegDeclaring(const QSize &size, bool progressive, bool grey)
{
    QImage tile(16, 16, grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    tile.fill(Qt::darkGreen);
    return withDeclaredSize(jpeg(tile, progressive), size);
}

QByteArray jpegArithmetic(const QImage &image, bool progressive)
{
    return libjpegEncoded(image, [progressive](jpeg_compress_struct &compressor) {
        compressor.arith_code = TRUE;
        if (progressive)
            jpeg_simple_progression(&compressor);
    });
}

QByteArray jpegOfSampling(const QSize &size, int horizontal, int vertical, bool progressive)
{
    // A tile of whole units of the sampling, the rest of the frame left to the decoder.
    QImage tile(16 * horizontal, 16 * vertical, QImage::Format_RGB32);
    tile.fill(QColor(70, 110, 160));
    return withDeclaredSize(libjpegEncoded(tile,
                                           [=](jpeg_compress_struct &compressor) {
                                               jpeg_set_quality(&compressor, 90, TRUE);
                                               compressor.optimize_coding = TRUE;
                                               compressor.comp_info[0].h_samp_factor = horizontal;
                                               compressor.comp_info[0].v_samp_factor = vertical;
                                               for (int i = 1; i < 3; ++i)
                                                   compressor.comp_info[i].h_samp_factor = compressor.comp_info[i].v_samp_factor = 1;
                                               if (progressive)
                                                   jpeg_simple_progression(&compressor);
                                           }),
                            size);
}

QByteArray withOrientation(const QByteArray &jpeg, int orientation)
{
    return withSegments(jpeg, exifOrientationSegment(orientation));
}

QImage quarteredPicture(const QSize &size)
{
    // The quarter at the stored top left red, the rest blue: wherever a reader puts it, it tells
    // how the picture was turned.
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor(20, 60, 220));
    for (int y = 0; y < size.height() / 2; ++y) {
        for (int x = 0; x < size.width() / 2; ++x)
            picture.setPixel(x, y, qRgb(230, 30, 30));
    }
    return picture;
}

QByteArray orientedPhoto(int orientation)
{
    return withOrientation(jpeg(quarteredPicture(QSize(96, 64))), orientation);
}

QByteArray withEmptyScans(QByteArray jpeg, int count)
{
    Q_ASSERT(jpeg.endsWith("\xff\xd9"));
    jpeg.chop(2);
    // Component 1 with table 0 (defined by then), coefficients 1 to 63, no approximation.
    const QByteArray scan = QByteArray::fromHex("ffda" "0008" "01" "0100" "01" "3f" "00");
    for (int i = 0; i < count; ++i)
        jpeg += scan;
    return jpeg + "\xff\xd9";
}

QByteArray withFirstScanOfOneComponent(QByteArray jpeg)
{
    // Marker, length (2), component count (1), then two bytes per component: keep the first.
    const int scan = markerAt(jpeg, isScan);
    const int components = uchar(jpeg[scan + 4]);
    jpeg.remove(scan + 7, 2 * (components - 1));
    qToBigEndian<quint16>(quint16(6 + 2), jpeg.data() + scan + 2);
    jpeg[scan + 4] = 1;
    return jpeg;
}

QByteArray withSecondFrameHeader(QByteArray jpeg, const QSize &size)
{
    const int frame = markerAt(jpeg, isFrame);
    const int length = qFromBigEndian<quint16>(jpeg.constData() + frame + 2);
    QByteArray second = jpeg.mid(frame, length + 2);
    qToBigEndian<quint16>(quint16(size.height()), second.data() + 5);
    qToBigEndian<quint16>(quint16(size.width()), second.data() + 7);
    return jpeg.insert(frame + length + 2, second);
}

QByteArray pngDeclaring(const QSize &size, int bitDepth, int colourType, bool interlaced)
{
    // Every row filtered by nothing and every sample 0, for each Adam7 pass when interlaced.
    static const int channelsOf[7] = {1, 0, 3, 1, 2, 0, 4};
    const int bitsPerPixel = bitDepth * channelsOf[qBound(0, colourType, 6)];
    const auto rowsOf = [bitsPerPixel](qint64 columns, qint64 lines) { return columns > 0 ? lines * (1 + (columns * bitsPerPixel + 7) / 8) : 0; };
    qint64 rows = 0;
    if (interlaced) {
        static const int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
        for (const auto &p : passes)
            rows += rowsOf((qint64(size.width()) - p[0] + p[2] - 1) / p[2], (qint64(size.height()) - p[1] + p[3] - 1) / p[3]);
    } else {
        rows = rowsOf(size.width(), size.height());
    }
    const QByteArray header = big32(quint32(size.width())) + big32(quint32(size.height())) + char(bitDepth) + char(colourType) + QByteArray(2, '\0')
        + char(interlaced ? 1 : 0);
    const QByteArray palette = colourType == 3 ? pngChunk("PLTE", QByteArray::fromHex("4a6fa5")) : QByteArray();
    // In IDAT chunks of 64 KiB, as libpng writes larger streams.
    const QByteArray stream = zlibOfZeros(rows);
    QByteArray pixels;
    for (int at = 0; at < stream.size(); at += 1 << 16)
        pixels += pngChunk("IDAT", stream.mid(at, 1 << 16));
    return "\x89PNG\r\n\x1a\n" + pngChunk("IHDR", header) + palette + pixels + pngChunk("IEND", QByteArray());
}

QByteArray withWrongChecksum(QByteArray chunk)
{
    chunk[chunk.size() - 1] = char(chunk.at(chunk.size() - 1) ^ 0x5a);
    return chunk;
}

QByteArrayList pngChunkData(const QByteArray &png, const QByteArray &type)
{
    QByteArrayList found;
    for (int at = 8; at + 12 <= png.size();) {
        const int length = int(qFromBigEndian<quint32>(png.constData() + at));
        if (png.mid(at + 4, 4) == type)
            found.append(png.mid(at + 8, length));
        at += 12 + length;
    }
    return found;
}

QByteArray animatedPng(const QSize &size, int frames)
{
    quint32 sequence = 0;
    // Its place and size, a delay of 1/10 s, no disposal, drawn over.
    const auto frameControl = [&] {
        return pngChunk("fcTL", big32(sequence++) + big32(quint32(size.width())) + big32(quint32(size.height())) + big32(0) + big32(0)
                                    + big16(1) + big16(10) + QByteArray(2, '\0'));
    };
    QByteArray animation;
    for (int frame = 0; frame < frames; ++frame) {
        QImage image(size, QImage::Format_ARGB32);
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x)
                image.setPixel(x, y, ((x + y + 3 * frame) / 5) % 2 ? 0xff2060a0 : 0x80ffffff);
        }
        const QByteArray png = encodedAs(image, "PNG");
        if (frame == 0) {
            // The picture's own header and chunks, the animation announced before its pixels.
            const int pixels = png.indexOf("IDAT") - 4;
            animation = png.left(pixels) + pngChunk("acTL", big32(quint32(frames)) + big32(0)) + frameControl() + png.mid(pixels);
            animation.chop(12); // its end, written last
            continue;
        }
        animation += frameControl();
        for (const QByteArray &data : pngChunkData(png, "IDAT"))
            animation += pngChunk("fdAT", big32(sequence++) + data);
    }
    return animation + pngChunk("IEND", QByteArray());
}

QByteArray pngOfRows(const QSize &size, bool interlaced, qint64 pastItsRows)
{
    QByteArray rows;
    const auto addRows = [&rows](int columns, int lines, int pass) {
        for (int y = 0; y < lines && columns > 0; ++y) {
            rows += '\0';
            for (int x = 0; x < 3 * columns; ++x)
                rows += char((x * 7 + y * 13 + pass * 29) & 0xff);
        }
    };
    if (interlaced) {
        // Adam7: each pass's first column and row, and its steps.
        static const int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
        for (int pass = 0; pass < 7; ++pass) {
            const int *p = passes[pass];
            addRows((size.width() - p[0] + p[2] - 1) / p[2], (size.height() - p[1] + p[3] - 1) / p[3], pass);
        }
    } else {
        addRows(size.width(), size.height(), 0);
    }
    z_stream stream = {};
    deflateInit(&stream, 9);
    QByteArray deflated;
    const auto deflateAll = [&](const QByteArray &input, int flush) {
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(input.constData()));
        stream.avail_in = uInt(input.size());
        int result = Z_OK;
        do {
            char out[64 * 1024];
            stream.next_out = reinterpret_cast<Bytef *>(out);
            stream.avail_out = sizeof out;
            result = deflate(&stream, flush);
            deflated.append(out, int(sizeof out - stream.avail_out));
        } while (stream.avail_in > 0 || (flush == Z_FINISH && result != Z_STREAM_END));
    };
    deflateAll(rows, Z_NO_FLUSH);
    const QByteArray zeros(1 << 20, '\0');
    for (qint64 left = pastItsRows; left > 0; left -= zeros.size())
        deflateAll(zeros.left(int(qMin<qint64>(left, zeros.size()))), Z_NO_FLUSH);
    deflateAll(QByteArray(), Z_FINISH);
    deflateEnd(&stream);
    const QByteArray header = big32(quint32(size.width())) + big32(quint32(size.height())) + QByteArray::fromHex("08020000") + char(interlaced ? 1 : 0);
    return "\x89PNG\r\n\x1a\n" + pngChunk("IHDR", header) + pngChunk("IDAT", deflated) + pngChunk("IEND", QByteArray());
}

QByteArray withPngChunks(QByteArray png, const QByteArray &chunks, bool afterPixels)
{
    // The signature (8) and the header chunk (25) first; the end chunk (12) last.
    return png.insert(afterPixels ? png.size() - 12 : 8 + 25, chunks);
}

QByteArray withZlibWindow(QByteArray stream, int cinfo)
{
    // Method and window, then the flags, which keep their level and make the pair a multiple of 31.
    const int method = (cinfo << 4) | 8;
    int flags = uchar(stream.at(1)) & 0xe0;
    flags += 31 - (method * 256 + flags) % 31;
    if (flags > 0xff)
        flags -= 31;
    stream[0] = char(method);
    stream[1] = char(flags);
    return stream;
}

QByteArray pngNamingWindow(const QSize &size, int cinfo)
{
    const QByteArray row = '\0' + noiseBytes(3 * size.width(), quint32(size.width()));
    const QByteArray stream = withZlibWindow(qCompress(row.repeated(size.height()), 9).mid(4), cinfo);
    const QByteArray header = big32(quint32(size.width())) + big32(quint32(size.height())) + QByteArray::fromHex("0802000000");
    return "\x89PNG\r\n\x1a\n" + pngChunk("IHDR", header) + pngChunk("IDAT", stream) + pngChunk("IEND", QByteArray());
}

QByteArray pngCompressedChunk(const QByteArray &type, const QByteArray &keyword, const QByteArray &text)
{
    const QByteArray stream = qCompress(text, 9).mid(4); // without Qt's size prefix: a zlib stream
    QByteArray data = keyword + '\0';
    if (type == "iTXt")
        data += QByteArray("\1\0", 2) + "en" + '\0' + keyword + '\0'; // compressed, method 0, language, translation
    else
        data += '\0'; // method 0
    return pngChunk(type, data + stream);
}

namespace {

// An RGB colour profile of `deviceClass`, version 2.1, D50, holding `tags` (signature, data).
QByteArray iccProfile(const QByteArray &deviceClass, const QByteArray &connection, const QVector<QPair<QByteArray, QByteArray>> &tags)
{
    QByteArray header(128, '\0');
    qToBigEndian<quint32>(0x02100000, header.data() + 8);
    header.replace(12, 4, deviceClass);
    header.replace(16, 4, "RGB ");
    header.replace(20, 4, connection);
    header.replace(36, 4, "acsp");
    qToBigEndian<quint32>(0x0000f6d6, header.data() + 68);
    qToBigEndian<quint32>(0x00010000, header.data() + 72);
    qToBigEndian<quint32>(0x0000d32d, header.data() + 76);
    QByteArray table(4 + 12 * tags.size(), '\0');
    qToBigEndian<quint32>(quint32(tags.size()), table.data());
    QByteArray data;
    for (int i = 0; i < tags.size(); ++i) {
        const int offset = header.size() + table.size() + data.size();
        table.replace(4 + 12 * i, 4, tags.at(i).first);
        qToBigEndian<quint32>(quint32(offset), table.data() + 8 + 12 * i);
        qToBigEndian<quint32>(quint32(tags.at(i).second.size()), table.data() + 12 + 12 * i);
        data += tags.at(i).second;
        data += QByteArray((4 - data.size() % 4) % 4, '\0'); // each tag on a 4-byte boundary
    }
    QByteArray profile = header + table + data;
    qToBigEndian<quint32>(quint32(profile.size()), profile.data());
    return profile;
}

} // namespace

QByteArray colourProfile(int size)
{
    // sRGB's primaries adapted to D50 and a gamma of 2.2, as a display's calibration writes them.
    const auto xyz = [](double x, double y, double z) {
        QByteArray tag("XYZ \0\0\0\0", 8);
        for (const double value : {x, y, z}) {
            QByteArray fixed(4, '\0');
            qToBigEndian<qint32>(qint32(value * 65536), fixed.data());
            tag += fixed;
        }
        return tag;
    };
    const QByteArray curve = QByteArray("curv\0\0\0\0\0\0\0\1\2\x33", 14);
    QVector<QPair<QByteArray, QByteArray>> tags = {
        {"wtpt", xyz(0.9642, 1.0, 0.8249)}, {"rXYZ", xyz(0.4361, 0.2225, 0.0139)}, {"gXYZ", xyz(0.3851, 0.7169, 0.0971)},
        {"bXYZ", xyz(0.1431, 0.0606, 0.7141)}, {"rTRC", curve}, {"gTRC", curve}, {"bTRC", curve}};
    // Then the rest of a calibration's data, noise, up to `size`.
    const int taken = iccProfile("mntr", "XYZ ", tags).size() + 12 + 8;
    tags.append({"zzzz", "zzzz" + QByteArray(4, '\0') + noiseBytes(qMax(0, size - taken), quint32(size))});
    return iccProfile("mntr", "XYZ ", tags);
}

QByteArray lutProfile(int gridPoints)
{
    // 'mft2', three channels in and out, the grid, an identity matrix, 256-entry curves each side.
    QByteArray head(52, '\0');
    head.replace(0, 4, "mft2");
    head[8] = 3;
    head[9] = 3;
    head[10] = char(gridPoints);
    for (int i = 0; i < 3; ++i)
        qToBigEndian<quint32>(0x00010000, head.data() + 12 + 16 * i);
    qToBigEndian<quint16>(256, head.data() + 48);
    qToBigEndian<quint16>(256, head.data() + 50);
    QByteArray curves(3 * 256 * 2, '\0');
    for (int i = 0; i < 3 * 256; ++i)
        qToBigEndian<quint16>(quint16((i % 256) * 257), curves.data() + 2 * i);
    QVector<QPair<QByteArray, QByteArray>> tags;
    const int entries = gridPoints * gridPoints * gridPoints * 3;
    for (const char *name : {"A2B0", "A2B1", "A2B2", "B2A0", "B2A1", "B2A2"}) {
        QByteArray grid = noiseBytes(2 * entries, quint32(tags.size() + 1));
        for (int i = 0; i < entries; ++i) {
            // The high byte follows the grid smoothly, give or take a step; the low one is a
            // measurement's noise.
            const int step = (i / 3) % gridPoints * 255 / (gridPoints - 1);
            grid[2 * i] = char(qBound(0, step + (grid.at(2 * i) & 3), 255));
            grid[2 * i + 1] = char(grid.at(2 * i + 1) & 0x0f);
        }
        tags.append({name, head + curves + grid + curves});
    }
    return iccProfile("prtr", "Lab ", tags);
}

QByteArray withSegments(QByteArray jpeg, const QByteArray &segments)
{
    return jpeg.insert(2, segments);
}

QByteArray gifWithScreen(const QSize &screen, const QSize &frame, const QPoint &at, char control)
{
    QByteArray gif("GIF89a");
    gif += little16(screen.width()) + little16(screen.height());
    gif += QByteArray::fromHex("800000" "ffffff" "000000");      // two global colours
    gif += QByteArray::fromHex("21f904") + control + QByteArray::fromHex("000000" "00"); // graphic control
    gif += ',' + little16(at.x()) + little16(at.y()) + little16(frame.width()) + little16(frame.height()) + '\0';
    gif += QByteArray::fromHex("02" "02" "4401" "00");           // the pixels: one code, end
    return gif + ';';
}

QByteArray withScansBehindAReservedMarker(QByteArray jpeg, int hidden)
{
    Q_ASSERT(jpeg.endsWith("\xff\xd9"));
    jpeg.chop(2);
    const QByteArray restartInterval = QByteArray::fromHex("ffdd" "0004" "0001");
    const QByteArray scan = QByteArray::fromHex("ffda" "0008" "01" "0100" "01" "3f" "00");
    QByteArray behind = scan.repeated(hidden);
    Q_ASSERT(behind.size() <= 0xffff - 2);
    behind += QByteArray(0xffff - 2 - behind.size(), '\0');
    return jpeg + restartInterval + scan + QByteArray::fromHex("ff05ffff") + behind + "\xff\xd9";
}

QByteArray animatedGif(const QSize &size, int frames)
{
    // A background, then a smaller patch in the middle for the later frames.
    QVector<QRect> areas;
    for (int frame = 0; frame < frames; ++frame)
        areas.append(frame == 0 ? QRect(QPoint(), size) : QRect(size.width() / 4, size.height() / 4, size.width() / 2, size.height() / 2));
    return animatedGif(size, areas);
}

QByteArray animatedGif(const QSize &screen, const QVector<QRect> &areas)
{
    QVector<GifFrame> encoded;
    for (int frame = 0; frame < areas.size(); ++frame) {
        const QRect &area = areas.at(frame);
        QByteArray indexes; // stripes, moving from frame to frame
        for (int y = 0; y < area.height(); ++y) {
            for (int x = 0; x < area.width(); ++x)
                indexes += char(((x + y + 3 * frame) / 5) % 4);
        }
        encoded.append({area, lzwEncoded(indexes, 2)});
    }
    return gifOf(screen, encoded);
}

QByteArray withGifBlocks(QByteArray gif, const QByteArray &blocks)
{
    const int colours = (gif.at(10) & 0x80) ? 3 * (2 << (gif.at(10) & 0x07)) : 0;
    return gif.insert(13 + colours, blocks);
}

QByteArray gifWritersBlocks()
{
    const QByteArray comment = QByteArray::fromHex("21fe11") + "Created with GIMP" + '\0';
    QByteArray ramp(1, '\x01');
    for (int length = 0xff; length >= 0; --length)
        ramp += char(length);
    const QByteArray xmp = QByteArray::fromHex("21ff0b") + "XMP DataXMP"
        + "<?xpacket begin=\"\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?><x:xmpmeta xmlns:x=\"adobe:ns:meta/\"></x:xmpmeta>"
          "<?xpacket end=\"w\"?>"
        + ramp + '\0';
    // Its grid at 0, 0, of 64 x 16 pixels, cells of 8 x 16, colours 1 on 0.
    const QByteArray plainText = QByteArray::fromHex("21010c" "00000000" "40001000" "0810" "0100") + "\x05Hello" + '\0';
    return comment + xmp + plainText;
}

QByteArray gifWithCodesPastItsFrame(const QSize &frame, int bytes)
{
    LzwWriter codes(2);
    codes.put(codes.clearCode());
    codes.put(0);
    while (codes.byteCount() < bytes)
        codes.put(qMin(codes.nextCode(), 4095)); // the previous string and its first pixel; once full, the longest
    codes.put(codes.endCode());
    return gifOf(frame, {{QRect(QPoint(), frame), codes.frameData()}});
}

QByteArray gifOfCodes(const QSize &screen, const QRect &frame, const QVector<int> &codes, const QByteArray &after, int minimumBits)
{
    LzwWriter data(minimumBits);
    for (const int code : codes)
        data.put(code);
    return gifOf(screen, {{frame, data.frameData(after)}});
}

QByteArray svg(const QByteArray &content, const QByteArray &rootAttributes)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
           "xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
        + rootAttributes + '>' + content + "</svg>\n";
}

QByteArray svgImage(const QByteArray &href)
{
    return svg("<image width=\"100\" height=\"100\" xlink:href=\"" + href + "\"/>");
}

QByteArray dataUrl(const QByteArray &mimeType, const QByteArray &bytes)
{
    return "data:" + mimeType + ";base64," + bytes.toBase64();
}

QByteArray svgzWithComment(qint64 commentBytes)
{
    // The comment in chunks of 1 MiB, each compressed alone to the same bytes.
    const qint64 chunk = 1 << 20;
    const QByteArray head = svg("<!--").chopped(7); // up to the comment, without "</svg>\n"
    const QByteArray tail = "--></svg>\n";
    const QByteArray filler(int(chunk), 'c');
    const QByteArray fillerDeflated = deflated(filler, Z_FULL_FLUSH);
    const uLong fillerCrc = crc32(0, reinterpret_cast<const Bytef *>(filler.constData()), uInt(filler.size()));
    QByteArray body = deflated(head, Z_FULL_FLUSH);
    uLong crc = crc32(0, reinterpret_cast<const Bytef *>(head.constData()), uInt(head.size()));
    for (qint64 written = 0; written < commentBytes; written += chunk) {
        body += fillerDeflated;
        crc = crc32_combine(crc, fillerCrc, z_off_t(chunk));
    }
    body += deflated(tail, Z_FINISH);
    crc = crc32_combine(crc, crc32(0, reinterpret_cast<const Bytef *>(tail.constData()), uInt(tail.size())), z_off_t(tail.size()));
    const qint64 total = head.size() + (commentBytes + chunk - 1) / chunk * chunk + tail.size();
    QByteArray trailer(8, '\0');
    qToLittleEndian<quint32>(quint32(crc), trailer.data());
    qToLittleEndian<quint32>(quint32(total), trailer.data() + 4);
    return QByteArray::fromHex("1f8b08000000000002ff") + body + trailer;
}

QByteArray signatureSvg()
{
    return padSvg({{{54.0541, 504.505}, {304.5, 420.25}, {954.955, 504.505}}});
}

QByteArray padForm(const QByteArray &rootAttributes, const QByteArray &content)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?><svg " + rootAttributes
        + " xmlns=\"http://www.w3.org/2000/svg\" xmlns:svg=\"http://www.w3.org/2000/svg\">" + content + "</svg>";
}

QByteArray padPath(const QByteArray &d, const QByteArray &strokeWidth)
{
    return "<path stroke=\"black\" stroke-width=\"" + strokeWidth + "\" fill=\"none\" d=\"" + d + "\" />";
}

QByteArray padSvg(const QVector<QVector<QPointF>> &strokes, int side)
{
    const qreal scale = side / 1000.0;
    const auto number = [](qreal value) { return QByteArray::number(value, 'g', 6); };
    QByteArrayList commands;
    for (const QVector<QPointF> &stroke : strokes) {
        for (int i = 0; i < stroke.size(); ++i)
            commands.append((i == 0 ? "M" : "L") + number(stroke.at(i).x() * scale) + ',' + number(stroke.at(i).y() * scale));
    }
    const QByteArray sides = QByteArray::number(side);
    return padForm("width=\"" + sides + "\" height=\"" + sides + '"', padPath(commands.join(' '), number(6.5 * scale)));
}

QVector<QVector<QPointF>> cursiveStrokes(int points)
{
    // Six words of loops across the pad, each written as a turning, rising and falling line.
    constexpr int words = 6;
    const int each = points / words;
    QVector<QVector<QPointF>> strokes;
    for (int word = 0; word < words; ++word) {
        QVector<QPointF> stroke;
        for (int i = 0; i < each; ++i) {
            const qreal along = qreal(i) / each;
            const qreal t = along * 2 * M_PI * 8;
            stroke.append(QPointF(80 + word * 140 + along * 130 + 25 * std::cos(1.3 * t),
                                  500 + 180 * std::sin(t) * std::sin(t / 7 + word) + 40 * std::cos(3 * t)));
        }
        strokes.append(stroke);
    }
    return strokes;
}

QVector<QVector<QPointF>> zigzagStroke(int edges)
{
    QVector<QPointF> stroke;
    for (int i = 0; i <= edges; ++i)
        stroke.append(QPointF(1000.0 * i / edges, i % 2 ? 1000 : 0));
    return {stroke};
}

QVector<QVector<QPointF>> scribbleStrokes(int loops, qreal width, qreal lowest, qreal highest, qreal speed)
{
    QVector<QPointF> stroke;
    const qreal step = speed / 1000;
    QPointF last(20, 350);
    stroke.append(last);
    for (int loop = 0; loop < loops; ++loop) {
        const qreal height = lowest + (highest - lowest) * ((loop * 37) % loops) / loops;
        const qreal left = 20 + width * loop / loops;
        // Up the loop's right side and down its left, 12 pixels wide.
        for (qreal t = 0; t < 2 * M_PI;) {
            const QPointF next(left + width / loops * t / (2 * M_PI) + 6 * std::sin(t), 350 - height * (1 - std::cos(t)) / 2);
            if (QLineF(last, next).length() >= step) {
                stroke.append(next);
                last = next;
            }
            t += 0.0005;
        }
    }
    return {stroke};
}

QByteArray taggedPicture(const QByteArray &tag, int size)
{
    const QByteArray head = "<svg width=\"1\" height=\"1\"><!--";
    const QByteArray tail = "--></svg>";
    QByteArray comment = tag;
    if (size > 0) {
        const int room = size - head.size() - tail.size();
        Q_ASSERT(room >= tag.size() && !tag.isEmpty());
        comment = tag.repeated(room / tag.size() + 1).left(room);
    }
    return head + comment + tail;
}

namespace {

QVector<Row> madeRows()
{
    QImage photo(640, 480, QImage::Format_RGB32);
    photo.fill(QColor(90, 140, 60));
    QImage small(64, 64, QImage::Format_RGB32);
    small.fill(QColor(200, 120, 40));
    const QByteArray baseline = jpeg(photo);
    const QByteArray quartered = jpeg(quarteredPicture(QSize(640, 480)));
    // libjpeg writes 10 scans for a colour picture.
    const QByteArray progressiveSmall = jpeg(small, true);
    const QByteArray dot = pngDeclaring(QSize(1, 1));
    const QByteArray png = encodedAs(photo, "PNG");
    const auto zTxt = [](int count, int bytes) {
        return pngCompressedChunk("zTXt", "Comment", QByteArray(bytes, 'a')).repeated(count);
    };
    // Chunks as phones, screenshot tools and PIL write them: sRGB with its gamma and chromaticities,
    // or a display's profile; the time, text, XMP and EXIF (Qt's writer gave the physical size).
    const QByteArray gamma = pngChunk("gAMA", big32(45455));
    QByteArray srgbPoints;
    for (const quint32 value : {31270, 32900, 64000, 33000, 30000, 60000, 15000, 6000})
        srgbPoints += big32(value);
    const QByteArray srgb = pngChunk("sRGB", QByteArray(1, '\0'));
    const QByteArray displayProfile = pngCompressedChunk("iCCP", "Display", colourProfile(3000));
    // Some writers keep the JPEG segment's prefix in front of the EXIF's byte order.
    const QByteArray prefixedExif = pngChunk("eXIf", QByteArray("Exif\0\0MM\0*\0\0\0\x08\0\0", 16));
    const QByteArray phoneChunks = pngChunk("tIME", QByteArray::fromHex("07ea0c0e0c0000")) + pngChunk("tEXt", QByteArray("Software\0PIL", 12))
        + pngChunk("iTXt", QByteArray("XML:com.adobe.xmp\0\0\0\0\0", 22) + "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"/>")
        + pngChunk("eXIf", QByteArray("MM\0*\0\0\0\x08\0\0", 10));
    // A chunk libpng warns about, `count` times in a 1 x 1 picture; the attacks repeat it a million
    // times, but the first is refused, so a hundred tell the same.
    const auto repeatedChunk = [&dot](const QByteArray &chunk, bool afterPixels = false) {
        return withPngChunks(dot, chunk.repeated(100), afterPixels);
    };
    QImage scan(600, 450, QImage::Format_RGB32);
    scan.fill(QColor(240, 236, 228));
    const auto emptySegments = [](uchar marker) { return jpegSegment(marker, QByteArray()).repeated(100000); };
    const auto commentsOf64K = [](int count) {
        QByteArray segments;
        for (int index = 0; index < count; ++index)
            segments += jpegSegment(0xfe, ("Key" + QByteArray::number(index) + ": " + QByteArray("a b  ").repeated(13200)).left(65533));
        return segments;
    };
    const auto profileChunksOf64K = [](int count) {
        QByteArray segments;
        for (int index = 0; index < count; ++index)
            segments += jpegSegment(0xe2, (QByteArray("ICC_PROFILE\0", 12) + char(index + 1) + char(count)).leftJustified(65533, '\0'));
        return segments;
    };
    // A phone's: EXIF (its TIFF header, no entry), XMP, a colour profile in three APP2 chunks.
    QByteArray phoneSegments = jpegSegment(0xe1, QByteArray("Exif\0\0MM\0*\0\0\0\x08\0\0", 16))
        + jpegSegment(0xe1, "http://ns.adobe.com/xap/1.0/" + QByteArray(1, '\0') + QByteArray(4000, ' '));
    for (int chunk = 1; chunk <= 3; ++chunk)
        phoneSegments += jpegSegment(0xe2, QByteArray("ICC_PROFILE\0", 12) + char(chunk) + char(3) + noiseBytes(60000, chunk));
    const auto namedAttributes = [](int count) {
        // Three characters a name, each one its own: 7 bytes an attribute.
        static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        QByteArray attributes;
        for (int i = 0; i < count; ++i)
            attributes += ' ' + QByteArray(1, letters[i / (62 * 62) % 52]) + letters[i / 62 % 62] + letters[i % 62] + "=\"\"";
        return attributes;
    };
    // Qt keeps each side of the root truncated and takes a side of 0 from the viewBox.
    const auto underAPixel = [](const QByteArray &width, const QByteArray &height) {
        return padForm("width=\"" + width + "\" height=\"" + height + "\" viewBox=\"0 0 23000 23000\"",
                       "<rect width=\"23000\" height=\"23000\" fill=\"#888\"/>");
    };
    // Qt reads each number of a viewBox up to its first letter; a 2000 x 2000 root zigzagging 100
    // times over it.
    const auto zigzagOverAViewBox = [](const QByteArray &viewBox) {
        QByteArray d = "M0,0";
        for (int i = 1; i <= 100; ++i)
            d += " L" + QByteArray::number(20.0 * i / 100) + ',' + QByteArray::number(i % 2 ? 20 : 0);
        return padForm("width=\"2000\" height=\"2000\" viewBox=\"" + viewBox + '"', padPath(d, "0.13"));
    };
    // Values Qt's reader warns about, once each: `element` `count` times.
    const auto warnedAbout = [](const QByteArray &element, int count) {
        return padForm("width=\"100\" height=\"100\"", element.repeated(count));
    };
    const auto gradientOf = [](int stops) {
        return svg("<defs><linearGradient id=\"g\">" + QByteArray("<stop/>").repeated(stops) + "</linearGradient></defs>"
                   "<rect width=\"100\" height=\"100\" fill=\"url(#g)\"/>");
    };
    return {
        {"progressive colour JPEG declaring 30000 x 30000", jpegDeclaring(QSize(30000, 30000), true), QSize(), false},
        {"progressive colour JPEG declaring 65500 x 65500", jpegDeclaring(QSize(65500, 65500), true), QSize(), false},
        {"6000 progressive scans, 4000 x 3000", withEmptyScans(jpegDeclaring(QSize(4000, 3000), true), 5990), QSize(), false},
        {"101 progressive scans", withEmptyScans(progressiveSmall, 91), QSize(), false},
        {"100 progressive scans, 10 times the default script's work", withEmptyScans(progressiveSmall, 90), QSize(), false},
        // A phone stores a portrait photo as its sensor's landscape pixels and an orientation:
        // every place shows and prepares it upright.
        {"phone photo of orientation 2 (mirrored)", withOrientation(quartered, 2), QSize(3000, 2250), true},
        {"phone photo of orientation 3 (upside down)", withOrientation(quartered, 3), QSize(3000, 2250), true},
        {"phone photo of orientation 4 (flipped)", withOrientation(quartered, 4), QSize(3000, 2250), true},
        {"phone photo of orientation 5 (transposed)", withOrientation(quartered, 5), QSize(2250, 3000), true},
        {"phone photo of orientation 6 (portrait, turned right)", withOrientation(quartered, 6), QSize(2250, 3000), true},
        {"phone photo of orientation 7 (transversed)", withOrientation(quartered, 7), QSize(2250, 3000), true},
        {"phone photo of orientation 8 (portrait, turned left)", withOrientation(quartered, 8), QSize(2250, 3000), true},
        {"12 MP portrait phone photo, 4000 x 3000 of orientation 6", withOrientation(jpegDeclaring(QSize(4000, 3000)), 6), QSize(2250, 3000),
         true},
        {"progressive photo of an encoder", jpeg(photo, true), QSize(3000, 2250), true},
        {"baseline photo of an encoder", baseline, QSize(3000, 2250), true},
        {"108 MP phone photo: the preview reads it at 6/8", jpegDeclaring(QSize(12000, 9000)), QSize(3000, 2250), true},
        {"200 MP phone photo: the preview reads it at 4/8", jpegDeclaring(QSize(16320, 12240)), QSize(3000, 2250), true},
        {"108 MP progressive", jpegDeclaring(QSize(12000, 9000), true), QSize(), false},
        {"108 MP, first scan of one component", withFirstScanOfOneComponent(jpegDeclaring(QSize(12000, 9000))), QSize(3000, 2250), false},
        {"PNG declaring 12000 x 9000", pngDeclaring(QSize(12000, 9000)), QSize(), false},
        // Its own walk costs a bounded time a byte, and what the reader pays besides its rows is
        // counted: the tables of each deflate block.
        {"1 x 1 PNG of 1.7 M empty deflate blocks (20 MB): 2.5-5.2 s in the walk, 4.1-6.6 s at a fetch", pngOfEmptyBlocks(QSize(1, 1), 1700000),
         QSize(), false},
        {"2400 x 2400 RGBA PNG whose rows come in 1.58 M blocks (19 MB): 2.3 s more in the reader",
         pngOfEmptyBlocks(QSize(2400, 2400), 1580000, true), QSize(), false},
        {"2400 x 2400 RGBA PNG of its rows", pngOfEmptyBlocks(QSize(2400, 2400), 0, true), QSize(3000, 3000), true},
        // A view never asks the reader for more than the picture's own size: a thin picture is
        // drawn enlarged, not decoded enlarged (1.9 GB at 100 x 4,750,000 in a 100-pixel slot).
        {"thin PNG of 1 x 47500", pngOfEmptyBlocks(QSize(1, 47500), 0), QSize(1, 3000), true},
        {"thin JPEG of 1 x 1900", jpeg(small.scaled(1, 1900)), QSize(1, 3000), true},
        {"thin GIF of 1 x 1900", gifWithScreen(QSize(1, 1900), QSize(1, 1900)), QSize(1, 3000), true},
        // A JPEG's scans count by the coefficients they walk, refinements twice.
        {"colour JPEG of libjpeg's 44 successive-approximation scans (a 24 MP photo: 2.6-3.2 s on every path)",
         jpegWithSuccessiveApproximation(photo), QSize(), false},
        {"grey 10000 x 7500 JPEG of 99 empty DC refinement scans (75 MB decoded, seconds)",
         withRefinementScans(jpegDeclaring(QSize(10000, 7500), true, true), 99, true), QSize(), false},
        {"100 MP progressive JPEG refined 30 times: 8.7-9.4 s, 600-970 MB",
         withRefinementScans(jpegDeclaring(QSize(10000, 10000), true), 30, false), QSize(), false},
        // An arithmetic-coded JPEG's coefficients cost up to five times a Huffman-coded one's.
        {"arithmetic-coded photo of an encoder", jpegArithmetic(photo, true), QSize(3000, 2250), true},
        {"arithmetic-coded progressive JPEG declaring 8000 x 6000: 2.6 times the 100 MP phone photo's time",
         withDeclaredSize(jpegArithmetic(small, true), QSize(8000, 6000)), QSize(), false},
        // Within Qt 6's budget of 256 MB at the size a read decodes.
        {"progressive colour JPEG declaring 10000 x 10000: its coefficients alone 300 MB", jpegDeclaring(QSize(10000, 10000), true),
         QSize(3000, 3000), false},
        {"GIF screen 10000 x 10000 (400 MB)", gifWithScreen(QSize(10000, 10000), QSize(10000, 10000)), QSize(3000, 3000), false},
        // Qt's decoder copies a first frame to be restored after it (disposal 3) and keeps the copy
        // while it reads: a transparent one of 5000 x 5000 cost a slot 288 MiB.
        {"transparent GIF screen 5000 x 5000 whose first frame is restored after it", gifWithScreen(QSize(5000, 5000), QSize(5000, 5000), QPoint(), 0x0d),
         QSize(3000, 3000), false},
        {"transparent GIF screen 4000 x 4000 whose first frame is restored after it", gifWithScreen(QSize(4000, 4000), QSize(4000, 4000), QPoint(), 0x0d),
         QSize(3000, 3000), true},
        {"SVG declaring 10000 x 10000 (400 MB whole; the helper draws it into its box)",
         padForm("width=\"10000\" height=\"10000\"", padPath("M10,10 L9000,9000")), QSize(3000, 3000), false},
        {"interlaced RGB PNG declaring 8000 x 8000: 256 MB whole, then scaled in a slot", pngDeclaring(QSize(8000, 8000), 8, 2, true),
         QSize(3000, 3000), false},
        // Qt Quick draws a premultiplied copy of an ARGB32 picture: the preview reads them reduced,
        // row by row.
        {"flat 8000 x 8000 RGBA PNG (248 KB): 512 MB whole with the copy drawn, read at 5/8", pngDeclaring(QSize(8000, 8000), 8, 6),
         QSize(3000, 3000), true},
        {"flat 8000 x 8000 grey-and-alpha PNG, read at 5/8", pngDeclaring(QSize(8000, 8000), 8, 4), QSize(3000, 3000), true},
        {"flat 8000 x 8000 RGB PNG: whole within the budget", pngDeclaring(QSize(8000, 8000), 8, 2), QSize(3000, 3000), true},
        // What an image editor exports by default (progressive, quality 90, 4:4:4, optimised) and
        // what jpegtran makes progressive of a camera's 4:2:2: their coefficients take most of the
        // views' budget, so the preview reads them reduced, or not at all, and uploads send them
        // prepared.
        {"editor's 42 MP 4:4:4 progressive export: the preview reads it at 1/8", jpegOfSampling(QSize(7952, 5304), 1, 1, true),
         QSize(3000, 2001), true},
        {"editor's 45 MP 4:4:4 progressive export", jpegOfSampling(QSize(8256, 5504), 1, 1, true), QSize(3000, 2000), false},
        {"editor's 61 MP 4:4:4 progressive export", jpegOfSampling(QSize(9504, 6336), 1, 1, true), QSize(3000, 2000), false},
        {"camera's 60 MP 4:2:2 photo made progressive by jpegtran: the preview reads it at 2/8", jpegOfSampling(QSize(9504, 6336), 2, 1, true),
         QSize(3000, 2000), true},
        // Plans and scans: a palette or grey picture decodes whole, then converts to 32 bits to be
        // scaled. The preview reads a 49 MP plan whole; a drawing program's, of about 185 KB, would
        // pass the budget in a slot of the largest box, which reads it at 7/8 of that box.
        {"49 MP palette plan", pngDeclaring(QSize(7000, 7000), 8, 3), QSize(3000, 3000), true},
        {"49 MP floor plan of a drawing program, in a palette", floorPlanPng(7000, true), QSize(3000, 3000), true},
        {"49 MP floor plan of a drawing program, in grey", floorPlanPng(7000, false), QSize(3000, 3000), true},
        {"64 MP palette plan", pngDeclaring(QSize(8000, 8000), 8, 3), QSize(3000, 3000), false},
        // A strip whose shorter side is within the largest box: a slot of that box reads it whole,
        // one a pixel narrower would scale it to nearly its size, so the slots read it at 7/8 of
        // that box; the preview reads it whole.
        {"49 MP grey strip of a wide scan, 24500 x 2000", pngDeclaring(QSize(24500, 2000)), QSize(3000, 244), true},
        {"49 MP JPEG panorama, 24500 x 2000", jpegDeclaring(QSize(24500, 2000)), QSize(3000, 244), true},
        {"48-bit A4 600 dpi scan, 4960 x 7016", pngDeclaring(QSize(4960, 7016), 16, 2), QSize(2120, 3000), false},
        {"grey PNG declaring 8000 x 8000: 64 MB whole, then 256 MB converted to scale it", pngDeclaring(QSize(8000, 8000)), QSize(3000, 3000),
         false},
        {"16-bit RGB PNG declaring 6000 x 6000: 288 MB at 8 bytes a pixel", pngDeclaring(QSize(6000, 6000), 16, 2), QSize(3000, 3000),
         false},
        // Qt Quick takes a data URL ending as a scalable picture's name for one, and reads it at
        // the screen's pixel ratio times the size asked.
        {"JPEG whose data URL would end in \"svg\"", jpegWithBase64Ending(baseline, "svg"), QSize(3000, 2250), true},
        // What an editor writes.
        {"trimmed GIF: a 150 x 100 frame at 1125, 750 on a 2400 x 1600 screen (ImageMagick's -trim)",
         gifWithScreen(QSize(2400, 1600), QSize(150, 100), QPoint(1125, 750)), QSize(3000, 2000), true},
        {"GIF screen 14000 x 14000", gifWithScreen(QSize(14000, 14000)), QSize(), false},
        {"GIF screen 0 x 0, frame 14000 x 14000", gifWithScreen(QSize(0, 0), QSize(14000, 14000)), QSize(), false},
        {"GIF screen 640 x 480", gifWithScreen(QSize(640, 480)), QSize(3000, 2250), true},
        {"JPEG start alone", QByteArray("\xff\xd8"), QSize(), false},
        {"JPEG cut in its frame header", baseline.left(markerAt(baseline, isFrame) + 6), QSize(), false},
        {"JPEG cut before its first scan", baseline.left(markerAt(baseline, isScan)), QSize(), false},
        {"JPEG segment longer than the bytes", QByteArray("\xff\xd8\xff\xe0\xff\xff", 6) + QByteArray(64, 'x'), QSize(), false},
        {"JPEG start then text", QByteArray("\xff\xd8") + QByteArray(4096, 'x'), QSize(), false},
        {"GIF cut in its screen", QByteArray("GIF89a\x80\x02", 8), QSize(), false},
        // Read by the header walk, but not as the reader reads it: libjpeg sizes none.
        {"JPEG of two frame headers", withSecondFrameHeader(baseline, QSize(64, 48)), QSize(), false},
        // What the suite never writes, or writes otherwise.
        {"svgz of a 100 x 100 SVG holding a 128 MiB comment", svgzWithComment(128 << 20), QSize(), false},
        {"SVG embedding a 16000 x 16000 PNG", svgImage(dataUrl("image/png", pngDeclaring(QSize(16000, 16000)))), QSize(), false},
        {"SVG embedding a JPEG of 1,000 progressive scans",
         svgImage(dataUrl("image/jpeg", withEmptyScans(jpegDeclaring(QSize(2000, 1500), true), 990))), QSize(), false},
        {"250-byte SVG naming a local file", svgImage("file:///var/lib/ombrel/pictures/large-photo-of-the-client.jpg"), QSize(), false},
        {"6553 empty scans behind a reserved marker (66 KB)", withScansBehindAReservedMarker(jpegDeclaring(QSize(1024, 768), true), 6553),
         QSize(), false},
        {"16 MP progressive photo, 100 scans behind a reserved marker",
         withScansBehindAReservedMarker(jpegDeclaring(QSize(4608, 3456), true), 100), QSize(), false},
        {"GIF whose LZW codes run past its 64 x 48 frame (128 KB)", gifWithCodesPastItsFrame(QSize(64, 48), 128 << 10), QSize(), false},
        // Behind an application extension of an empty first sub-block, which Qt's reader reads
        // otherwise than the sub-blocks writers write: a frame it decodes that a walk ending the
        // extension there would never see.
        {"transparent GIF screen 5400 x 5400 whose first frame is restored after it, behind an empty application identifier",
         withGifBlocks(gifWithScreen(QSize(5400, 5400), QSize(5400, 5400), QPoint(), 0x0d), QByteArray::fromHex("21ff0000")), QSize(), false},
        {"GIF of a 64 x 64 screen whose LZW codes run past its frame (1 MB), behind an empty application identifier",
         withGifBlocks(gifWithCodesPastItsFrame(QSize(64, 64), 1 << 20), QByteArray::fromHex("21ff0000")), QSize(), false},
        {"animated GIF of an encoder behind a comment, an XMP packet and a plain text", withGifBlocks(animatedGif(QSize(64, 48), 4), gifWritersBlocks()),
         QSize(3000, 2250), true},
        {"BMP", encodedAs(photo, "BMP"), QSize(), false},
        {"PNG of an encoder", encodedAs(photo, "PNG"), QSize(3000, 2250), true},
        {"animated GIF of an encoder, 4 frames", animatedGif(QSize(64, 48), 4), QSize(3000, 2250), true},
        {"signature of the pad", signatureSvg(), QSize(3000, 3000), true},
        // The library's own pictures are resources: drawn with elements the pad never writes, they
        // are refused from outside like any other.
        {"icon of the component library, from outside", readResource(QStringLiteral(":/img/zoom-in.svg")), QSize(), false},
        {"logo of the component library, a gradient, from outside", readResource(QStringLiteral(":/logo/logo_compact_osign.svg")),
         QSize(), false},
        // What the reader keeps and draws, beyond what the bytes say.
        {"1 x 1 PNG of 100 zTXt chunks of 1 MB (106 KB)", withPngChunks(dot, zTxt(100, 1 << 20)), QSize(), false},
        {"1 x 1 PNG of 200 zTXt chunks of 4 MB (822 KB)", withPngChunks(dot, zTxt(200, 4 << 20)), QSize(), false},
        {"PNG of 5 compressed iTXt chunks of 1 MB after its pixels",
         withPngChunks(png, pngCompressedChunk("iTXt", "XML:com.adobe.xmp", QByteArray(1 << 20, ' ')).repeated(5), true), QSize(), false},
        {"PNG of a colour profile inflating to 5 MB", withPngChunks(png, pngCompressedChunk("iCCP", "ICC", QByteArray(5 << 20, '\0'))),
         QSize(), false},
        {"PNG of four zTXt chunks of 1 MB less 4 KB, under the ceiling", withPngChunks(png, zTxt(4, (1 << 20) - 4096)),
         QSize(3000, 2250), true},
        {"PNG of two text chunks of 10 KB, as PIL writes", withPngChunks(png, zTxt(2, 10000)), QSize(3000, 2250), true},
        {"PNG of a 197 KB colour profile", withPngChunks(png, pngCompressedChunk("iCCP", "ICC", colourProfile(197 << 10))),
         QSize(3000, 2250), true},
        {"PNG of phone chunks: sRGB, gamma, chromaticities, time, text, XMP, EXIF",
         withPngChunks(png, pngChunk("sRGB", QByteArray(1, '\0')) + gamma + pngChunk("cHRM", srgbPoints) + phoneChunks), QSize(3000, 2250), true},
        {"screenshot PNG with a display profile, text, XMP, EXIF",
         withPngChunks(png, pngCompressedChunk("iCCP", "Display", colourProfile(3000)) + phoneChunks), QSize(3000, 2250), true},
        // libpng warns once about each of these, as real pictures carry them, each chunk allowed once.
        {"grey PNG keeping its RGB profile, as PIL's convert(\"L\") writes",
         withPngChunks(encodedAs(photo.convertToFormat(QImage::Format_Grayscale8), "PNG"), pngCompressedChunk("iCCP", "ICC Profile", colourProfile(3000))),
         QSize(3000, 2250), true},
        {"PNG of EXIF keeping the JPEG prefix", withPngChunks(png, prefixedExif), QSize(3000, 2250), true},
        {"PNG of sRGB, then a display profile", withPngChunks(png, srgb + displayProfile), QSize(3000, 2250), true},
        {"PNG of a display profile, then sRGB", withPngChunks(png, displayProfile + srgb), QSize(3000, 2250), true},
        {"600 x 450 PNG with a printer's RGB profile, six lut16 tables on a 45-point grid",
         withPngChunks(encodedAs(scan, "PNG"), pngCompressedChunk("iCCP", "Printer RGB", lutProfile(45))), QSize(3000, 2250), true},
        {"animated PNG of an encoder, 4 frames", animatedPng(QSize(64, 48), 4), QSize(3000, 2250), true},
        {"16-bit PNG of an encoder", encodedAs(photo.convertToFormat(QImage::Format_RGBA64), "PNG"), QSize(3000, 2250), true},
        {"16-bit grey PNG declaring 8000 x 7000: 112 MB whole, 224 MB more converted to scale it", pngDeclaring(QSize(8000, 7000), 16),
         QSize(3000, 2625), false},
        {"1 x 1 PNG of 100 empty ancillary chunks with wrong checksums", repeatedChunk(withWrongChecksum(pngChunk("prVt", QByteArray()))),
         QSize(), false},
        {"1 x 1 PNG of 100 gAMA chunks", repeatedChunk(gamma), QSize(), false},
        {"1 x 1 PNG of 100 tIME chunks", repeatedChunk(pngChunk("tIME", QByteArray::fromHex("07ea0c0e0c0000"))), QSize(), false},
        {"1 x 1 PNG of 100 bKGD chunks", repeatedChunk(pngChunk("bKGD", QByteArray::fromHex("0010"))), QSize(), false},
        {"1 x 1 PNG of 100 sBIT chunks", repeatedChunk(pngChunk("sBIT", QByteArray::fromHex("08"))), QSize(), false},
        {"1 x 1 PNG of 100 tRNS chunks", repeatedChunk(pngChunk("tRNS", QByteArray::fromHex("0010"))), QSize(), false},
        {"1 x 1 PNG of 100 oFFs chunks", repeatedChunk(pngChunk("oFFs", QByteArray(9, '\0'))), QSize(), false},
        {"1 x 1 PNG of 100 gAMA chunks out of range", repeatedChunk(pngChunk("gAMA", big32(0))), QSize(), false},
        {"1 x 1 PNG of 100 gAMA chunks after its pixels", repeatedChunk(gamma, true), QSize(), false},
        {"1 x 1 PNG of 100 IDATs after another chunk",
         withPngChunks(dot, pngChunk("tIME", QByteArray::fromHex("07ea0c0e0c0000")) + pngChunk("IDAT", QByteArray()).repeated(100), true),
         QSize(), false},
        {"1 x 1 PNG of 100 short iCCP chunks", repeatedChunk(pngChunk("iCCP", "ICC")), QSize(), false},
        {"1 x 1 PNG of 100 EXIF chunks keeping the JPEG prefix", repeatedChunk(prefixedExif), QSize(), false},
        {"1 x 1 PNG whose pixel stream inflates 512 MB past its row (500 KB): 2 s", pngOfRows(QSize(1, 1), false, qint64(512) << 20),
         QSize(), false},
        {"640 x 480 PNG whose pixel stream holds a byte past its rows", pngOfRows(QSize(640, 480), false, 1), QSize(), false},
        {"640 x 480 PNG of rows as an encoder writes them", pngOfRows(QSize(640, 480), false), QSize(3000, 2250), true},
        {"641 x 479 Adam7-interlaced PNG", pngOfRows(QSize(641, 479), true), QSize(3000, 2241), true},
        // libjpeg reads the marker ending each restart interval a scan walks and starts its decoder
        // again, whatever the interval holds; cameras write one each row of units. The views refuse
        // a grey frame of 7.56 M blocks with a marker after each; prepared, it walks within what a
        // grey 100 MP frame's default script walks.
        {"grey JPEG declaring 22000 x 22000, a restart marker every block (22.7 MB with its 7.56 M markers)",
         withSegments(jpegDeclaring(QSize(22000, 22000), false, true), jpegSegment(0xdd, big16(1))), QSize(3000, 3000), false},
        {"baseline photo of a camera, a restart marker each row of units", jpegWithRestarts(photo, 40), QSize(3000, 2250), true},
        {"200 MP phone photo, a restart interval of a row of units",
         withSegments(jpegDeclaring(QSize(16320, 12240)), jpegSegment(0xdd, big16(1020))), QSize(3000, 2250), true},
        // Qt has libpng inflate with its largest window, whatever window the header names.
        {"PNG whose pixel stream names a 256-byte window and reaches a row back", pngNamingWindow(QSize(640, 480), 0), QSize(3000, 2250),
         true},
        {"64 x 64 JPEG of 100,000 empty comments (401 KB)", withSegments(jpeg(small), emptySegments(0xfe)), QSize(), false},
        {"64 x 64 JPEG of 100,000 empty EXIF segments (401 KB)", withSegments(jpeg(small), emptySegments(0xe1)), QSize(), false},
        {"phone photo with EXIF, XMP and a profile in 3 chunks", withSegments(baseline, phoneSegments), QSize(3000, 2250), true},
        // Qt's reader turns comments into text and assembles profile chunks at each reading of the
        // header: 512 comments of 64 KB (33 MB) cost it 447 MB and 2.4-5.8 s in imageToDataUrl.
        {"JPEG of 63 comments of 64 KB (4.1 MB)", withSegments(baseline, commentsOf64K(63)), QSize(3000, 2250), true},
        {"JPEG of 65 comments of 64 KB (4.3 MB): more text than a PNG may hold", withSegments(baseline, commentsOf64K(65)), QSize(),
         false},
        {"JPEG of 65 profile chunks of 64 KB (4.3 MB)", withSegments(baseline, profileChunksOf64K(65)), QSize(), false},
        {"pad's path up and down its height 3,000 times (33 KB)", padSvg(zigzagStroke(3000)), QSize(), false},
        {"pad's path up and down its height 3,000 times, declared 10000 x 10000", padSvg(zigzagStroke(3000), 10000), QSize(), false},
        {"pad's path up and down its height 300 times (3 KB)", padSvg(zigzagStroke(300)), QSize(), false},
        {"<g> of 70,000 attributes (490 KB)", svg("<g" + namedAttributes(70000) + "/>"), QSize(), false},
        {"gradient of 74,000 stops (518 KB)", gradientOf(74000), QSize(), false},
        {"SVG of 1 x 1000, cropped into a view of 2000", svg("<rect width=\"1\" height=\"1000\"/>", "width=\"1\" height=\"1000\""),
         QSize(), false},
        {"3,000-point cursive signature in the pad's form (50 KB)", padSvg(cursiveStrokes(3000)), QSize(3000, 3000), true},
        // What Qt's reader reads otherwise than a rule of its own would.
        {"0.9 x 0.9 over a viewBox of 23000 (238 B): Qt draws 23000 x 23000, 2.0-4.2 s", underAPixel("0.9", "0.9"), QSize(),
         false},
        {"1 x 0.9 over a viewBox of 23000: 23000 x 23000, 1.7-4.0 s", underAPixel("1", "0.9"), QSize(), false},
        {"\" +0.9e0 \" over a viewBox of 23000: 23000 x 23000, 1.8-4.5 s", underAPixel(" +0.9e0 ", " +0.9e0 "), QSize(), false},
        {"\"+9e-1px\" over a viewBox of 23000: 23000 x 23000, 1.8-4.7 s", underAPixel("+9e-1px", "+9e-1px"), QSize(), false},
        {"2000 x 2000 zigzagging 100 times over a viewBox of 20px (1 KB): 1.7-5.1 s", zigzagOverAViewBox("0 0 20px 20px"), QSize(),
         false},
        {"zigzagging over a viewBox of 20 x 20mm: 1.6 s", zigzagOverAViewBox("0 0 20 20mm"), QSize(), false},
        {"10,000 gradients of one id (240 KB): 9,999 log lines", warnedAbout("<linearGradient id=\"a\"/>", 10000), QSize(), false},
        {"10,000 url(#n) naming nothing (360 KB): 10,000 log lines",
         warnedAbout("<path fill=\"url(#n)\" d=\"M0,0 L1,1\"/>", 10000), QSize(), false},
        {"10,000 elements inside a path (40 KB): 10,000 log lines",
         padForm("width=\"100\" height=\"100\"", "<path d=\"M0,0 L1,1\">" + QByteArray("<g/>").repeated(10000) + "</path>"), QSize(),
         false},
        {"10,000 comp-op (330 KB): 10,000 log lines", warnedAbout("<path comp-op=\"x\" d=\"M0,0 L1,1\"/>", 10000), QSize(), false},
        {"10,000 font-size of 0 (350 KB): 10,000 log lines", warnedAbout("<path font-size=\"0\" d=\"M0,0 L1,1\"/>", 10000), QSize(),
         false},
        {"5,000 negative stroke-width (270 KB): 5,000 log lines",
         warnedAbout("<path stroke=\"black\" stroke-width=\"-1\" d=\"M0,0 L1,1\"/>", 5000), QSize(), false},
        {"10,000 bad xml:space (350 KB): 10,000 log lines", warnedAbout("<path xml:space=\"x\" d=\"M0,0 L1,1\"/>", 10000), QSize(),
         false},
    };
}

} // namespace

const QVector<Row> &rows()
{
    static const QVector<Row> made = madeRows();
    return made;
}

bool isOf(const Row &row, Formats formats)
{
    return formats == Formats::All || row.bytes.startsWith("\xff\xd8") == (formats == Formats::Jpeg);
}

} // namespace CraftedPictures
