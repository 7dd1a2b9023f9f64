#include "core/picturecost.h"

#include <QBuffer>
#include <QImageReader>
#include <QVector>
#include <QtMath>

#include <algorithm>
#include <cmath>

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

// `eighths` of each side of `size`, rounded down. libjpeg decodes a side to M/8 rounded up, which
// Qt then scales to the size asked: asked rounded down, a JPEG keeps M (rounded up, Qt would take
// M + 1).
QSize eighthsOf(const QSize &size, int eighths)
{
    return QSize(qMax(1, int(qint64(size.width()) * eighths / 8)), qMax(1, int(qint64(size.height()) * eighths / 8)));
}

int shorterSide(const QSize &size)
{
    return qMin(size.width(), size.height());
}

QString sizeText(const QSize &size)
{
    return QStringLiteral("%1 x %2").arg(size.width()).arg(size.height());
}

} // namespace

PictureBudget PictureBudget::views()
{
    // A 64 MP phone's sensor (9248 × 6936) is the largest progressive photo the views' budget reads.
    return {PictureCost::maxDecodeBytes, qint64(9248) * 6936, qint64(256) << 20};
}

PictureBudget PictureBudget::preparation()
{
    return {PictureCost::maxPrepareBytes, PictureCost::maxPixels, PictureCost::maxPrepareBytes};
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
        } else if (markers.repeatedComponent >= 0) {
            fault = QStringLiteral("frame header listing component %1 twice").arg(markers.repeatedComponent);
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
        drawn = stored;
        m_jpeg = markers;
        work = markers.work * (markers.arithmetic() ? jpegArithmeticFactor : 1);
        // Qt decodes a grey JPEG into 8-bit pixels, which scaling and drawing convert first;
        // colour into RGB32.
        const bool grey = markers.components == 1;
        m_decoder.bytesPerPixel = grey ? 1 : 4;
        m_decoder.scalesInPlace = !grey;
        m_decoder.drawnAsIs = !grey;
        m_decoder.fixedBytes = markers.decodedWhole() ? markers.coefficientBytes() : 0;
        m_decoder.textBytes = textCopies * markers.textAndProfileBytes + exifCopies * (markers.keptBytes - markers.textAndProfileBytes);
        const qint64 reference = jpegScriptFactor * markers.defaultScriptWork();
        if (fault.isEmpty() && markers.work > reference) {
            fault = QStringLiteral("%1 scans walking %2 units, more than twice libjpeg's default script for its frame (%3)")
                        .arg(scans)
                        .arg(markers.work)
                        .arg(reference / jpegScriptFactor);
        }
        return;
    }
    if (format == "png") {
        const PngChunks png = PngChunks::read(bytes, maxPngTextBytes);
        stored = png.size;
        announced = stored;
        drawn = stored;
        fault = png.fault;
        work = png.rowsBytes + pngBlockWork * png.dynamicBlocks;
        m_pngRowsBytes = png.rowsBytes;
        m_pngDynamicBlocks = png.dynamicBlocks;
        m_decoder.textBytes = textCopies * png.keptBytes;
        // Qt's formats for each kind of PNG: grey and palette pictures in a byte a pixel (or
        // less), 16-bit ones in 64-bit pixels, the others in 32-bit pixels (ARGB32 unless opaque
        // RGB), which alone it reduces row by row when asked a smaller size of a picture that is
        // not interlaced.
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
            decoder.drawnAsIs = png.bitDepth == 8 && png.colourType == 2 && !transparency;
        }
        return;
    }
    if (format == "gif") {
        const GifFrames gif = GifFrames::read(bytes);
        stored = gif.screen;
        announced = gif.frames() > 0 ? gif.announced() : gif.screen;
        m_gifFrames = gif.frames();
        drawn = gif.screen;
        fault = gif.fault;
        m_decoder.scalesInPlace = false; // a frame with transparency decodes into ARGB32
        m_decoder.readerBytes = area(gif.restored) * 4;
        return;
    }
    if (format == "svg") {
        const SvgDocument svg = SvgDocument::read(bytes);
        stored = svg.size;
        announced = stored;
        drawn = stored;
        fault = svg.fault;
        readSize = svg.drawn;
        m_decoder.drawnAsIs = true; // drawn into premultiplied ARGB32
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
        // A GIF's frames are the ones Qt's size scan finds (it decodes no pixel, and the reader
        // has just run it for its size): a frame it finds that the walk did not, or the other way
        // round, is one the walk read otherwise than its decoder does.
        if (answer != cost.announced)
            cost.fault = QStringLiteral("size %1 announced by its reader, %2 counted").arg(sizeText(answer), sizeText(cost.announced));
        else if (cost.format == "gif" && reader.imageCount() != cost.m_gifFrames)
            cost.fault = QStringLiteral("%1 frames found by its reader, %2 counted").arg(reader.imageCount()).arg(cost.m_gifFrames);
        else
            cost.transformation = reader.transformation(); // from the header it has read for its size
    }
    return cost;
}

void PictureCost::plan(const PictureRequest &request)
{
    m_budget = request.budget;
    const bool scalable = format == "svg";
    asked = QSize();
    QSize box; // where the caller scales what it reads, as stored
    switch (request.mode) {
    case PictureRequest::Whole:
        break;
    case PictureRequest::Stretch:
        asked = quickLoadSize(announced, request.size, false, scalable);
        break;
    case PictureRequest::Cover:
        asked = quickLoadSize(announced, request.limit.isEmpty() ? request.size : request.size.boundedTo(request.limit), true, scalable);
        break;
    case PictureRequest::Fit: {
        box = upright(request.size); // the box holds the picture once turned
        const QSize target = drawn.scaled(box, Qt::KeepAspectRatio);
        // A picture at least twice its box is asked of the reader at the box's size (a JPEG
        // decoded at M/8, a PNG reduced row by row); a smaller one is read whole, as always, and
        // so is one its reader would stretch to another shape than it draws.
        if (!target.isEmpty() && 2 * qint64(target.width()) <= drawn.width() && !readWhole())
            asked = target;
        break;
    }
    }
    // What the decoder writes: a JPEG reduced by libjpeg, a PNG reduced row by row, an SVG drawn
    // at the size asked, a GIF's screen whatever its reader announced.
    const bool inlineReduction = format == "png" && m_decoder.reducesInline && !asked.isEmpty() && asked.width() <= stored.width()
        && asked.height() <= stored.height() && asked != stored;
    if (format == "jpeg" && !asked.isEmpty())
        decoded = jpegOutput(stored, asked);
    else if (inlineReduction || (scalable && !asked.isEmpty()))
        decoded = asked;
    else
        decoded = scalable ? announced : drawn;
    const int wide = m_decoder.bytesPerPixel == 8 ? 8 : 4; // a scaled picture's bytes a pixel
    pixels = area(decoded) * (wide == 8 ? 2 : 1);

    // What the reader holds beside its pixels as long as it lives (through the caller's scaling
    // too, but no longer when a view draws what it read).
    const qint64 held = m_decoder.readerBytes;
    qint64 peak = held + area(decoded) * (inlineReduction ? 4 : m_decoder.bytesPerPixel) + m_decoder.fixedBytes;
    if (inlineReduction)
        peak += 24 * qint64(stored.width()); // its rows, accumulated
    // What the read gives, in what format: the decoder's, or what scaling made of it.
    struct Result
    {
        QSize size;
        int bytesPerPixel;
        bool scalesInPlace;
        bool drawnAsIs;
    };
    Result result{decoded, m_decoder.bytesPerPixel, m_decoder.scalesInPlace, m_decoder.drawnAsIs};
    if (inlineReduction || scalable)
        result.bytesPerPixel = 4; // the decoder's own format, at the size asked
    // Smooth scaling makes a copy in a format it scales (unless the picture is one already), then
    // the result, in 32-bit pixels (64-bit for a 16-bit picture), the picture itself still held.
    const auto scaleTo = [&peak, &result, wide, held](const QSize &to) {
        if (to.isEmpty() || to == result.size)
            return;
        const qint64 from = area(result.size) * result.bytesPerPixel;
        peak = qMax(peak, held + from + (result.scalesInPlace ? 0 : area(result.size) * wide) + area(to) * wide);
        result = {to, wide, true, wide == 4};
    };
    if (!inlineReduction && !scalable && !asked.isEmpty())
        scaleTo(asked);
    // The reader turns a quarter into a new picture; a mirror is made in place. What the decoder
    // held through the decoding (a progressive JPEG's coefficients) is freed by then, but much of it
    // stays the process's: the turn is counted beside it.
    if (turned())
        peak = qMax(peak, held + m_decoder.fixedBytes + 2 * area(result.size) * result.bytesPerPixel);
    if (request.mode == PictureRequest::Fit)
        scaleTo(result.size.scaled(box, Qt::KeepAspectRatio));
    if (request.quick) {
        // A view draws a 32-bit copy of what it reads in another format than it draws, and holds
        // the data URL's copies and its own items all along.
        const qint64 drawnCopy = result.drawnAsIs ? 0 : area(result.size) * 4;
        peak = qMax(peak, area(result.size) * result.bytesPerPixel + drawnCopy) + dataUrlBytesPerByte * m_bytes + quickViewBytes;
    }
    memoryBytes = peak + m_decoder.textBytes;
}

PictureCost PictureCost::read(QImageReader &reader, const QByteArray &bytes, const PictureRequest &request)
{
    PictureCost cost = examine(reader, bytes);
    reader.setAutoTransform(true);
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
    // The enlarged preview reads it whole, or, where that would pass the budget, reduced by its
    // reader (the preview keeps its own size for the zoom): by the least of libjpeg's scales that
    // fits, or a PNG of 32-bit pixels row by row to as many eighths of its sides.
    PictureCost preview = examined;
    preview.plan(PictureRequest::preview());
    QSize readSize = examined.format == "svg" ? examined.readSize : examined.drawn;
    const bool reducible = examined.format == "jpeg" || (examined.format == "png" && examined.m_decoder.reducesInline);
    for (int eighths = 7; eighths >= 1 && reducible && !preview.refusal().isEmpty(); --eighths) {
        const QSize reduced = eighthsOf(examined.stored, eighths);
        PictureCost smaller = examined;
        smaller.plan(PictureRequest::stretch(reduced));
        if (smaller.refusal().isEmpty()) {
            preview = smaller;
            readSize = reduced;
        }
    }
    // An image slot asks for the size covering its box, never more than its limit, whatever its
    // box up to the largest.
    PictureCost slot = examined.costliestSlot(readSize);
    // A picture the views read whole stays whole in each view that shows it (what it draws, 32-bit):
    // while one view reads it, another holds it.
    if (examined.readWhole()) {
        const qint64 held = area(examined.drawn) * 4;
        preview.memoryBytes += held;
        slot.memoryBytes += held;
    }
    if (!preview.refusal().isEmpty())
        return preview;
    // Two kinds of picture cost a slot more than the preview, and the slots ask them less where a
    // slot of some box would pass the budget.
    // - A picture a slot of the largest box reads within the budget, and one of a smaller box does
    //   not: a strip, whose shorter side is within the largest box, is read whole by a slot of at
    //   least that side and scaled to nearly its size in one a pixel narrower (a 24500 x 2000
    //   strip: 240 MiB whole, 427 MiB scaled to 24488 x 1999).
    // - A PNG its reader decodes whole in a format that scaling converts first (a palette or grey
    //   plan, or a strip whose shorter side passes the largest box): the preview holds it and the
    //   32-bit copy it draws, a slot holds it, the 32-bit copy it scales and what it scaled.
    // Either is read at the sharpest size the budget admits in every box, of two kinds: an eighth
    // of its own sides (a JPEG's are libjpeg's own scales), so that a strip's shorter side stays
    // at least the slots' of every zoom it can (a 24000 x 2000 panorama at 15000 x 1250; at
    // eighths of the largest box's side, on its longer side, it was read 145 pixels high, and a
    // 14750 x 2001 one 237, drawn enlarged from a zoom of 1), or an eighth of the largest box, on
    // its longer side, as a plan is. A read's shorter side beyond the largest box is sharpness no
    // slot shows, and it stays within the widest texture graphics commonly take, which Qt Quick
    // would otherwise scale the picture to again as it uploads it, a copy more.
    PictureCost largestSlot = examined;
    largestSlot.plan(PictureRequest::cover(QSize(largestView, largestView), readSize));
    const bool convertedToScale = examined.format == "png" && !examined.m_decoder.scalesInPlace;
    const bool strip = !examined.readWhole() && largestSlot.refusal().isEmpty();
    const bool reducedInSlots = strip || convertedToScale;
    QVector<QSize> limits;
    for (int eighths = 7; eighths >= 1 && reducedInSlots; --eighths) {
        const QSize own = eighthsOf(examined.stored, eighths);
        if (own.width() <= readSize.width() && own.height() <= readSize.height() && own != readSize
            && shorterSide(own) <= largestView && qMax(own.width(), own.height()) <= maxTextureSide)
            limits.append(own);
    }
    for (int eighths = 7; eighths >= 1 && reducedInSlots; --eighths) {
        const int side = largestView * eighths / 8;
        if (readSize.width() > side || readSize.height() > side)
            limits.append(readSize.scaled(side, side, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    }
    // The sharpest first; of two as sharp, its own eighth (listed first), which a JPEG's reader
    // reads unscaled.
    std::stable_sort(limits.begin(), limits.end(), [](const QSize &one, const QSize &other) { return shorterSide(one) > shorterSide(other); });
    QSize slotReadSize = readSize;
    for (const QSize &limit : qAsConst(limits)) {
        if (slot.refusal().isEmpty())
            break;
        const PictureCost smaller = examined.costliestSlot(limit);
        if (smaller.refusal().isEmpty()) {
            slot = smaller;
            slotReadSize = limit;
        }
    }
    PictureCost shown = slot.refusal().isEmpty() ? preview : slot;
    shown.readSize = readSize;
    shown.slotReadSize = slotReadSize;
    return shown;
}

PictureCost PictureCost::costliestSlot(const QSize &limit) const
{
    PictureCost slot = *this;
    if (readWhole()) {
        slot.plan(PictureRequest::preview());
        return slot;
    }
    // A larger box asks at least as much, but costs less where its read needs no scaling (the
    // picture whole, a JPEG at one of libjpeg's scales) and the next smaller one's does: every
    // box is counted, up to the one that asks the limit itself.
    const int largest = qMin(int(largestView), qMax(limit.width(), limit.height()));
    int costliest = largest;
    qint64 most = -1;
    for (int side = largest; side >= 1; --side) {
        slot.plan(PictureRequest::cover(QSize(side, side), limit));
        if (slot.memoryBytes > most) {
            most = slot.memoryBytes;
            costliest = side;
        }
    }
    slot.plan(PictureRequest::cover(QSize(costliest, costliest), limit));
    return slot;
}

QString PictureCost::workFault() const
{
    if (format == "jpeg") {
        // The frame holds the place's pixels in the picture's own shape, each side rounded up: a
        // picture of no more pixels has no more blocks there, whatever its sides' rounding to
        // whole blocks (a square frame would refuse a 99.95 MP photo of 11544 x 8658 prepared).
        const double scale = std::sqrt(double(m_budget.jpegFramePixels) / (double(stored.width()) * stored.height()));
        const QSize frame(qMax(1, int(std::ceil(stored.width() * scale))), qMax(1, int(std::ceil(stored.height() * scale))));
        const qint64 bound = m_jpeg.defaultScriptWork(frame);
        if (work > bound)
            return QStringLiteral("%1 scans walking %2 units, more than %3").arg(scans).arg(work).arg(bound);
    } else if (format == "png" && work > m_budget.pngWork) {
        return QStringLiteral("pixel data of %1 bytes of rows and %2 deflate blocks, more than %3 units")
            .arg(m_pngRowsBytes)
            .arg(m_pngDynamicBlocks)
            .arg(m_budget.pngWork);
    }
    return QString();
}

QString PictureCost::refusal(qint64 maxPixels) const
{
    if (!isPicture())
        return QStringLiteral("no picture of a kind the suite writes");
    if (!fault.isEmpty())
        return fault;
    if (pixels < 0)
        return QStringLiteral("no size its header vouches for");
    const QString costly = workFault();
    if (!costly.isEmpty())
        return costly;
    if (pixels > maxPixels)
        return QStringLiteral("size %1 decoded as %2 pixels, over %3").arg(sizeText(stored)).arg(pixels).arg(maxPixels);
    if (memoryBytes > m_budget.memoryBytes) {
        return QStringLiteral("size %1 read at %2 allocating %3 bytes, over %4")
            .arg(sizeText(stored), sizeText(decoded))
            .arg(memoryBytes)
            .arg(m_budget.memoryBytes);
    }
    return QString();
}

} // namespace Ombrel
