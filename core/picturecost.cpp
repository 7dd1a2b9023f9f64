#include "core/picturecost.h"

#include <QBuffer>
#include <QImageReader>
#include <QtMath>

#include <cstring>

namespace Ombrel {

namespace {

int bigEndian16(const uchar *at)
{
    return (at[0] << 8) | at[1];
}

quint32 bigEndian32(const uchar *at)
{
    return (quint32(at[0]) << 24) | (quint32(at[1]) << 16) | (quint32(at[2]) << 8) | at[3];
}

qint64 area(const QSize &size)
{
    return qint64(size.width()) * size.height();
}

// SOF0-SOF15 but DHT (4), JPG (8) and DAC (12), which share their range.
bool isFrameMarker(uchar marker)
{
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

// Markers without a segment: TEM, the restart markers, and SOI (a second one ends libjpeg's
// reading with an error; walking on counts more, never less).
bool standsAlone(uchar marker)
{
    return marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8);
}

// The size libjpeg decodes `stored` at when Qt asks it for `target`: scaled by M/8, M the smallest
// of 1 to 8 that keeps it at least the target, each side rounded up.
QSize reducedSize(const QSize &stored, const QSize &target)
{
    const double reduction = qMin(double(stored.width()) / target.width(), double(stored.height()) / target.height());
    const int eighths = qBound(1, qCeil(8 / reduction), 8);
    const auto side = [eighths](int length) { return int((qint64(length) * eighths + 7) / 8); };
    return QSize(side(stored.width()), side(stored.height()));
}

// Markers libjpeg reads no length for and, inside a scan, passes over (JPEG's reserved range).
bool isReserved(uchar marker)
{
    return marker >= 0x02 && marker <= 0xbf;
}

// COM, APP1 and APP2: the segments Qt's reader asks libjpeg to keep.
bool isKept(uchar marker)
{
    return marker == 0xfe || marker == 0xe1 || marker == 0xe2;
}

} // namespace

bool JpegMarkers::decodedWhole() const
{
    const bool sequential = frameType == 0 || frameType == 1 || frameType == 9;
    return !sequential || firstScanComponents < components;
}

JpegMarkers JpegMarkers::read(const QByteArray &bytes)
{
    JpegMarkers markers;
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype end = bytes.size();
    if (end < 2 || data[0] != 0xff || data[1] != 0xd8)
        return markers;
    qsizetype at = 2;
    while (at < end) {
        // The next marker: any byte up to a 0xff is passed over, so are fill bytes (0xff) and a
        // stuffed 0xff 0x00 of entropy-coded data.
        const auto *ff = static_cast<const uchar *>(std::memchr(data + at, 0xff, size_t(end - at)));
        if (!ff)
            break;
        at = ff - data + 1;
        while (at < end && data[at] == 0xff)
            ++at;
        if (at == end)
            break;
        const uchar marker = data[at++];
        if (marker == 0x00 || standsAlone(marker))
            continue;
        if (isReserved(marker)) {
            markers.reservedMarker = marker;
            break;
        }
        if (marker == 0xd9) // EOI: the decoder reads no further
            break;
        if (end - at < 2)
            break;
        const int length = bigEndian16(data + at);
        const uchar *segment = data + at + 2;
        const qsizetype held = qMin<qsizetype>(length - 2, end - at - 2); // of the segment, in the bytes
        if (isKept(marker))
            ++markers.keptSegments;
        if (isFrameMarker(marker) && markers.frameType < 0 && held >= 6) {
            markers.frameType = marker & 0x0f;
            markers.size = QSize(bigEndian16(segment + 3), bigEndian16(segment + 1));
            markers.components = segment[5];
        } else if (marker == 0xda) {
            if (++markers.scans == 1 && held >= 1)
                markers.firstScanComponents = segment[0];
        }
        at += qMax(length, 2); // libjpeg passes over a length below 2 as if it were 2
    }
    return markers;
}

QByteArray PictureCost::kindOf(const QByteArray &bytes)
{
    if (bytes.startsWith("\xff\xd8"))
        return QByteArrayLiteral("jpeg");
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return QByteArrayLiteral("png");
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))
        return QByteArrayLiteral("gif");
    if (SvgDocument::looksLikeSvg(bytes))
        return QByteArrayLiteral("svg");
    return QByteArray();
}

PictureCost PictureCost::read(QImageReader &reader, const QByteArray &bytes, const QSize &box)
{
    PictureCost cost = fromHeader(reader, bytes, box);
    // Once the walk has bounded what the reader does, the reader is asked what it will make of
    // the bytes: whatever makes it read them otherwise than the walk (units, rounding, a
    // fallback, a frame beyond the screen), the walk's count is then not the reader's.
    if (cost.refusal().isEmpty()) {
        const QSize announced = reader.size();
        if (announced != cost.stored) {
            cost.fault = QStringLiteral("size %1 x %2 announced by its reader, %3 x %4 counted")
                             .arg(announced.width())
                             .arg(announced.height())
                             .arg(cost.stored.width())
                             .arg(cost.stored.height());
        }
    }
    return cost;
}

PictureCost PictureCost::fromHeader(QImageReader &reader, const QByteArray &bytes, const QSize &box)
{
    PictureCost cost;
    cost.format = kindOf(bytes);
    // The reader decodes the kind checked here, never another it would find in the bytes.
    reader.setAutoDetectImageFormat(false);
    reader.setFormat(cost.format.isEmpty() ? QByteArrayLiteral("none") : cost.format);
    if (cost.format == "jpeg") {
        const JpegMarkers markers = JpegMarkers::read(bytes);
        cost.scans = markers.scans;
        if (markers.reservedMarker) {
            cost.fault = QStringLiteral("reserved marker 0x%1").arg(markers.reservedMarker, 2, 16, QLatin1Char('0'));
        } else if (markers.keptSegments > maxJpegKeptSegments) {
            cost.fault = QStringLiteral("%1 comment, EXIF and profile segments, more than %2")
                             .arg(markers.keptSegments)
                             .arg(maxJpegKeptSegments);
        }
        // Without a scan libjpeg reads no header and decodes nothing: no size.
        if (markers.scans == 0 || markers.size.isEmpty())
            return cost;
        cost.stored = markers.size;
        QSize output = cost.stored;
        const QSize target = cost.stored.scaled(box, Qt::KeepAspectRatio);
        if (!target.isEmpty() && 2 * target.width() <= cost.stored.width()
            && reader.supportsOption(QImageIOHandler::ScaledSize)) {
            cost.scaledSize = target;
            reader.setScaledSize(target);
            output = reducedSize(cost.stored, target);
        }
        cost.pixels = area(markers.decodedWhole() ? cost.stored : output);
        return cost;
    }
    if (cost.format == "png") {
        const PngChunks png = PngChunks::read(bytes, maxPngTextBytes);
        cost.stored = png.size;
        cost.fault = png.fault;
        // Qt decodes a 16-bit picture into 64-bit pixels, twice what an 8-bit one takes.
        if (!cost.stored.isEmpty())
            cost.pixels = area(cost.stored) * (png.bitDepth == 16 ? 2 : 1);
        return cost;
    }
    if (cost.format == "gif") {
        const GifFrames gif = GifFrames::read(bytes);
        cost.stored = gif.screen;
        cost.fault = gif.fault;
    } else if (cost.format == "svg") {
        const SvgDocument svg = SvgDocument::read(bytes);
        cost.stored = svg.size;
        cost.fault = svg.fault;
        // A view covering its box draws it larger than its own size.
        if (!svg.drawn.isEmpty())
            cost.pixels = area(svg.drawn);
        return cost;
    }
    if (!cost.stored.isEmpty())
        cost.pixels = area(cost.stored);
    return cost;
}

PictureCost PictureCost::of(const QByteArray &bytes)
{
    QBuffer source;
    source.setData(bytes);
    source.open(QIODevice::ReadOnly);
    QImageReader reader(&source);
    return read(reader, bytes);
}

QString PictureCost::refusal(qint64 maxPixels) const
{
    if (!isPicture())
        return QStringLiteral("no picture of a kind the suite writes");
    if (!fault.isEmpty())
        return fault;
    if (scans > maxJpegScans)
        return QStringLiteral("%1 scans, more than %2").arg(scans).arg(maxJpegScans);
    if (pixels < 0)
        return QStringLiteral("no size its header vouches for");
    if (pixels > maxPixels) {
        return QStringLiteral("size %1 x %2 decoded as %3 pixels, over %4")
            .arg(stored.width())
            .arg(stored.height())
            .arg(pixels)
            .arg(maxPixels);
    }
    return QString();
}

} // namespace Ombrel
