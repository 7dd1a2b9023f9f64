#include "core/picturecost.h"

#include <QBuffer>
#include <QImageReader>
#include <QtMath>

namespace Ombrel {

namespace {

qint64 area(const QSize &size)
{
    return size.isEmpty() ? 0 : qint64(size.width()) * size.height();
}

// The size Qt Quick 5.15 asks an image reader for, given a view's source size
// (QQuickImageProviderWithOptions::loadSize): keeping the picture's shape (fitted or cropped), the
// ratio that covers the source size, enlarging too; otherwise the smaller ratio, and only for a
// side asked smaller than the picture's; a scalable kind (SVG) is drawn at any ratio.
QSize quickLoadSize(const QSize &original, const QSize &requested, bool keepsShape, bool scalable)
{
    if ((requested.width() <= 0 && requested.height() <= 0) || original.isEmpty())
        return QSize();
    if (!keepsShape && scalable && !requested.isEmpty())
        return requested;
    qreal ratio = 0.0;
    if (requested.width() && (keepsShape || scalable || requested.width() < original.width()))
        ratio = qreal(requested.width()) / original.width();
    if (requested.height() && (keepsShape || scalable || requested.height() < original.height())) {
        const qreal heightRatio = qreal(requested.height()) / original.height();
        if (ratio == 0.0 || (!keepsShape && heightRatio < ratio) || (keepsShape && heightRatio > ratio))
            ratio = heightRatio;
    }
    if (ratio <= 0.0)
        return QSize();
    return QSize(qRound(original.width() * ratio), qRound(original.height() * ratio));
}

// The size libjpeg decodes `stored` at when Qt asks it for `asked`: scaled by M/8, M the smallest
// of 1 to 8 that keeps it at least the size asked, each side rounded up.
QSize jpegOutput(const QSize &stored, const QSize &asked)
{
    const double reduction = qMin(double(stored.width()) / asked.width(), double(stored.height()) / asked.height());
    const int eighths = qBound(1, qCeil(8 / reduction), 8);
    const auto side = [eighths](int length) { return int((qint64(length) * eighths + 7) / 8); };
    return QSize(side(stored.width()), side(stored.height()));
}

QString sizeText(const QSize &size)
{
    return QStringLiteral("%1 x %2").arg(size.width()).arg(size.height());
}

} // namespace

qint64 PictureCost::maxJpegWork()
{
    // A 64 MP phone's sensor (9248 × 6936), 4:2:0.
    static const qint64 work = JpegMarkers::defaultScriptWork(QSize(9248, 6936), 3, true);
    return work;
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

void PictureCost::readHeader(const QByteArray &bytes)
{
    if (format == "jpeg") {
        const JpegMarkers markers = JpegMarkers::read(bytes);
        scans = markers.scans;
        if (markers.reservedMarker) {
            fault = QStringLiteral("reserved marker 0x%1").arg(markers.reservedMarker, 2, 16, QLatin1Char('0'));
        } else if (markers.keptSegments > maxJpegKeptSegments) {
            fault = QStringLiteral("%1 comment, EXIF and profile segments, more than %2").arg(markers.keptSegments).arg(maxJpegKeptSegments);
        } else if (markers.textAndProfileBytes > maxJpegTextAndProfileBytes) {
            fault = QStringLiteral("comments and profile chunks of %1 bytes, more than %2")
                        .arg(markers.textAndProfileBytes)
                        .arg(maxJpegTextAndProfileBytes);
        }
        // Without a scan libjpeg reads no header and decodes nothing: no size.
        if (markers.scans == 0 || markers.size.isEmpty())
            return;
        stored = markers.size;
        announced = stored;
        work = markers.work * (markers.arithmetic() ? jpegArithmeticFactor : 1);
        // Qt decodes a grey JPEG into 8-bit pixels, which scaling converts first; colour into RGB32.
        const bool grey = markers.components == 1;
        m_decoder.bytesPerPixel = grey ? 1 : 4;
        m_decoder.scalesInPlace = !grey;
        m_decoder.fixedBytes = markers.decodedWhole() ? markers.coefficientBytes() : 0;
        m_decoder.textBytes = textCopies * markers.textAndProfileBytes + exifCopies * (markers.keptBytes - markers.textAndProfileBytes);
        const qint64 reference = jpegScriptFactor * markers.defaultScriptWork();
        if (fault.isEmpty() && markers.work > reference) {
            fault = QStringLiteral("%1 scans walking %2 units, more than twice libjpeg's default script for its frame (%3)")
                        .arg(scans)
                        .arg(markers.work)
                        .arg(reference / jpegScriptFactor);
        } else if (fault.isEmpty() && work > maxJpegWork()) {
            fault = QStringLiteral("%1 scans walking %2 units, more than %3").arg(scans).arg(work).arg(maxJpegWork());
        }
        return;
    }
    if (format == "png") {
        const PngChunks png = PngChunks::read(bytes, maxPngTextBytes);
        stored = png.size;
        announced = stored;
        fault = png.fault;
        work = png.rowsBytes + pngBlockWork * png.dynamicBlocks;
        m_decoder.textBytes = textCopies * png.keptBytes;
        if (fault.isEmpty() && work > maxPngWork) {
            fault = QStringLiteral("pixel data of %1 bytes of rows and %2 deflate blocks, more than %3 units")
                        .arg(png.rowsBytes)
                        .arg(png.dynamicBlocks)
                        .arg(maxPngWork);
        }
        // Qt's formats for each kind of PNG: grey and palette pictures in a byte a pixel (or
        // less), 16-bit ones in 64-bit pixels, the others in 32-bit pixels, which alone it
        // reduces row by row when asked a smaller size of a picture that is not interlaced.
        const bool transparency = png.transparency;
        Decoder &decoder = m_decoder;
        if (png.colourType == 0) {
            decoder.bytesPerPixel = png.bitDepth != 16 ? 1 : transparency ? 8 : 2;
            decoder.scalesInPlace = false;
        } else if (png.colourType == 3) {
            decoder.bytesPerPixel = 1;
            decoder.scalesInPlace = false;
        } else {
            decoder.bytesPerPixel = png.bitDepth == 16 ? 8 : 4;
            decoder.scalesInPlace = png.colourType == 2 && !transparency;
            decoder.reducesInline = png.bitDepth == 8 && !png.interlaced;
        }
        return;
    }
    if (format == "gif") {
        const GifFrames gif = GifFrames::read(bytes);
        stored = gif.screen;
        announced = gif.announced.isValid() ? gif.announced : gif.screen;
        fault = gif.fault;
        m_decoder.scalesInPlace = false; // a frame with transparency decodes into ARGB32
        return;
    }
    if (format == "svg") {
        const SvgDocument svg = SvgDocument::read(bytes);
        stored = svg.size;
        announced = stored;
        fault = svg.fault;
        readSize = svg.drawn;
    }
}

PictureCost PictureCost::examine(QImageReader &reader, const QByteArray &bytes)
{
    PictureCost cost;
    cost.format = kindOf(bytes);
    cost.m_bytes = bytes.size();
    // The reader decodes the kind checked here, never another it would find in the bytes.
    reader.setAutoDetectImageFormat(false);
    reader.setFormat(cost.format.isEmpty() ? QByteArrayLiteral("none") : cost.format);
    cost.readHeader(bytes);
    // Once the walk has bounded what the reader does, the reader is asked what it will make of
    // the bytes: whatever makes it read them otherwise than the walk (units, rounding, a
    // fallback, a frame beyond the screen), the walk's count is then not the reader's.
    if (cost.fault.isEmpty() && !cost.stored.isEmpty()) {
        const QSize answer = reader.size();
        if (answer != cost.announced)
            cost.fault = QStringLiteral("size %1 announced by its reader, %2 counted").arg(sizeText(answer), sizeText(cost.announced));
    }
    return cost;
}

void PictureCost::plan(const PictureRequest &request)
{
    const bool scalable = format == "svg";
    asked = QSize();
    QSize target; // where the caller scales what it reads
    switch (request.mode) {
    case PictureRequest::Whole:
        break;
    case PictureRequest::Stretch:
        asked = quickLoadSize(announced, request.size, false, scalable);
        break;
    case PictureRequest::Cover:
        asked = quickLoadSize(announced, request.limit.isEmpty() ? request.size : request.size.boundedTo(request.limit), true, scalable);
        break;
    case PictureRequest::Fit:
        target = announced.scaled(request.size, Qt::KeepAspectRatio);
        // A picture at least twice its box is asked of the reader at the box's size (a JPEG
        // decoded at M/8, a PNG reduced row by row); a smaller one is read whole, as always.
        if (!target.isEmpty() && 2 * qint64(target.width()) <= announced.width())
            asked = target;
        break;
    }
    // What the decoder writes: a JPEG reduced by libjpeg, a PNG reduced row by row, an SVG drawn
    // at the size asked, a GIF's screen whatever its reader announced.
    const bool inlineReduction = format == "png" && m_decoder.reducesInline && !asked.isEmpty() && asked.width() <= stored.width()
        && asked.height() <= stored.height() && asked != stored;
    if (format == "jpeg" && !asked.isEmpty())
        decoded = jpegOutput(stored, asked);
    else if (inlineReduction || (format == "svg" && !asked.isEmpty()))
        decoded = asked;
    else
        decoded = format == "svg" ? announced : stored;
    const int wide = m_decoder.bytesPerPixel == 8 ? 8 : 4; // a scaled picture's bytes a pixel
    pixels = area(decoded) * (wide == 8 ? 2 : 1);

    qint64 peak = area(decoded) * (inlineReduction ? 4 : m_decoder.bytesPerPixel) + m_decoder.fixedBytes;
    if (inlineReduction)
        peak += 24 * qint64(stored.width()); // its rows, accumulated
    // Smooth scaling makes a copy in a format it scales (unless the picture is one already), then
    // the result, the picture itself still held.
    const auto scaling = [&peak, wide](const QSize &from, int bytesPerPixel, bool inPlace, const QSize &to) {
        if (to.isEmpty() || to == from)
            return;
        peak = qMax(peak, area(from) * bytesPerPixel + (inPlace ? 0 : area(from) * wide) + area(to) * wide);
    };
    QSize result = decoded;
    int resultBytesPerPixel = m_decoder.bytesPerPixel;
    bool resultInPlace = m_decoder.scalesInPlace;
    if (!inlineReduction && format != "svg" && !asked.isEmpty() && asked != decoded) {
        scaling(decoded, m_decoder.bytesPerPixel, m_decoder.scalesInPlace, asked);
        result = asked;
        resultBytesPerPixel = wide;
        resultInPlace = true;
    } else if (inlineReduction || format == "svg") {
        resultBytesPerPixel = 4;
        resultInPlace = true;
    }
    if (request.mode == PictureRequest::Fit) {
        const QSize into = result.scaled(request.size, Qt::KeepAspectRatio);
        scaling(result, resultBytesPerPixel, resultInPlace, into);
        result = into;
    }
    if (request.upright)
        peak = qMax(peak, 2 * area(result) * wide);
    if (request.quick) {
        // A view draws a 32-bit copy of what it reads in another format, and holds the data URL's
        // copies all along.
        const qint64 drawnCopy = resultBytesPerPixel == 4 ? 0 : area(result) * 4;
        peak = qMax(peak, area(result) * resultBytesPerPixel + drawnCopy) + dataUrlBytesPerByte * m_bytes;
    }
    memoryBytes = peak + m_decoder.textBytes;
}

PictureCost PictureCost::read(QImageReader &reader, const QByteArray &bytes, const PictureRequest &request)
{
    PictureCost cost = examine(reader, bytes);
    if (!cost.fault.isEmpty() || cost.stored.isEmpty())
        return cost;
    cost.plan(request);
    if (!cost.asked.isEmpty())
        reader.setScaledSize(cost.asked);
    return cost;
}

PictureCost PictureCost::of(const QByteArray &bytes)
{
    QBuffer source;
    source.setData(bytes);
    source.open(QIODevice::ReadOnly);
    QImageReader reader(&source);
    if (bytes.size() > maxShownBytes) {
        PictureCost given;
        given.format = kindOf(bytes);
        given.fault = QStringLiteral("%1 bytes, more than the views are given (%2)").arg(bytes.size()).arg(maxShownBytes);
        return given;
    }
    const PictureCost examined = examine(reader, bytes);
    if (!examined.fault.isEmpty() || examined.stored.isEmpty())
        return examined;
    // The enlarged preview reads it whole, or, for a JPEG that whole passes the budget, reduced
    // by the least of libjpeg's scales that fits (the preview keeps its own size for the zoom).
    PictureCost preview = examined;
    preview.plan(PictureRequest::preview());
    QSize readSize = examined.format == "svg" ? examined.readSize : examined.announced;
    for (int eighths = 7; eighths >= 1 && preview.format == "jpeg" && !preview.refusal().isEmpty(); --eighths) {
        const QSize reduced(qMax(1, int(qint64(examined.stored.width()) * eighths / 8)),
                            qMax(1, int(qint64(examined.stored.height()) * eighths / 8)));
        PictureCost smaller = examined;
        smaller.plan(PictureRequest::stretch(reduced));
        if (smaller.refusal().isEmpty()) {
            preview = smaller;
            readSize = reduced;
        }
    }
    if (!preview.refusal().isEmpty())
        return preview;
    // An image slot of the largest box asks for the size covering it, never more than that.
    PictureCost slot = examined;
    slot.plan(PictureRequest::cover(QSize(largestView, largestView), readSize));
    PictureCost shown = slot.refusal().isEmpty() ? preview : slot;
    shown.readSize = readSize;
    return shown;
}

QString PictureCost::refusal(qint64 maxPixels) const
{
    if (!isPicture())
        return QStringLiteral("no picture of a kind the suite writes");
    if (!fault.isEmpty())
        return fault;
    if (pixels < 0)
        return QStringLiteral("no size its header vouches for");
    if (pixels > maxPixels)
        return QStringLiteral("size %1 decoded as %2 pixels, over %3").arg(sizeText(stored)).arg(pixels).arg(maxPixels);
    if (memoryBytes > maxDecodeBytes) {
        return QStringLiteral("size %1 read at %2 allocating %3 bytes, over %4")
            .arg(sizeText(stored), sizeText(decoded))
            .arg(memoryBytes)
            .arg(maxDecodeBytes);
    }
    return QString();
}

} // namespace Ombrel
