#include "core/jpegmarkers.h"

#include <QtGlobal>

#include <algorithm>
#include <cstring>

namespace Ombrel {

namespace {

int bigEndian16(const uchar *at)
{
    return (at[0] << 8) | at[1];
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

// Progressive frames (SOF2, SOF6, SOF10, SOF14) walk the band a scan names; the others every
// coefficient in each scan.
bool isProgressive(int frameType)
{
    return frameType >= 0 && (frameType & 3) == 2;
}

qint64 ceilDiv(qint64 a, qint64 b)
{
    return (a + b - 1) / b;
}

} // namespace

bool JpegMarkers::decodedWhole() const
{
    const bool sequential = frameType == 0 || frameType == 1 || frameType == 9;
    return !sequential || firstScanComponents < components;
}

qint64 JpegMarkers::blocksOf(const Component &component) const
{
    const qint64 unitsAcross = ceilDiv(size.width(), 8 * m_horizontal);
    const qint64 unitsDown = ceilDiv(size.height(), 8 * m_vertical);
    return unitsAcross * component.horizontal * unitsDown * component.vertical;
}

qint64 JpegMarkers::unitsOfScan(int listed, const Component &component) const
{
    if (listed > 1)
        return ceilDiv(size.width(), 8 * m_horizontal) * ceilDiv(size.height(), 8 * m_vertical);
    // libjpeg walks a lone component's blocks across its own sampled size, not its units'.
    return ceilDiv(qint64(size.width()) * component.horizontal, 8 * m_horizontal)
        * ceilDiv(qint64(size.height()) * component.vertical, 8 * m_vertical);
}

qint64 JpegMarkers::coefficientBytes() const
{
    qint64 blocks = 0;
    for (const Component &component : frame)
        blocks += blocksOf(component);
    return blocks * 64 * 2;
}

namespace {

// A scan's work a block: its band's coefficients, first walked or refined, and the block itself.
constexpr qint64 scanOfBlock(int coefficients, bool refinement)
{
    return coefficients * (refinement ? JpegMarkers::refinementCoefficientWork : JpegMarkers::firstCoefficientWork) + JpegMarkers::blockWork;
}

// The default script's scans of the luminance (or a grey picture's one component): DC first; AC 1-5
// and 6-63 first; AC 1-63 refined twice; DC refined.
constexpr qint64 luminanceScript = scanOfBlock(1, false) + scanOfBlock(5, false) + scanOfBlock(58, false) + 2 * scanOfBlock(63, true)
    + scanOfBlock(1, true);
// Of a chrominance: DC first, AC 1-63 first, DC refined, AC 1-63 refined.
constexpr qint64 chrominanceScript = scanOfBlock(1, false) + scanOfBlock(63, false) + scanOfBlock(1, true) + scanOfBlock(63, true);

} // namespace

qint64 JpegMarkers::defaultScriptWork(const QSize &size) const
{
    JpegMarkers other = *this;
    other.size = size;
    return other.defaultScriptWork();
}

qint64 JpegMarkers::defaultScriptWork() const
{
    const bool colour = frame.size() == 3;
    qint64 work = (colour ? 10 : 6) * scanWork;
    for (int i = 0; i < frame.size(); ++i)
        work += blocksOf(frame.at(i)) * (colour && i > 0 ? chrominanceScript : luminanceScript);
    return work;
}

JpegMarkers JpegMarkers::read(const QByteArray &bytes)
{
    JpegMarkers markers;
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype end = bytes.size();
    if (end < 2 || data[0] != 0xff || data[1] != 0xd8)
        return markers;
    qsizetype at = 2;
    int restartInterval = 0; // of the last DRI: libjpeg keeps it for every scan after it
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
        if (isKept(marker)) {
            ++markers.keptSegments;
            markers.keptBytes += qMax<qsizetype>(held, 0);
            if (marker != 0xe1)
                markers.textAndProfileBytes += qMax<qsizetype>(held, 0);
        }
        if (isFrameMarker(marker) && markers.frameType < 0 && held >= 6) {
            markers.frameType = marker & 0x0f;
            markers.size = QSize(bigEndian16(segment + 3), bigEndian16(segment + 1));
            markers.components = segment[5];
            for (int i = 0; i < markers.components && 6 + 3 * i + 2 < held; ++i) {
                const uchar *listed = segment + 6 + 3 * i;
                // libjpeg refuses a sampling factor outside 1 to 4; counted at 1, the decoding stops.
                const auto factor = [](int value) { return value >= 1 && value <= 4 ? value : 1; };
                const bool repeated = std::any_of(markers.frame.cbegin(), markers.frame.cend(),
                                                  [listed](const Component &each) { return each.id == listed[0]; });
                if (repeated && markers.repeatedComponent < 0)
                    markers.repeatedComponent = listed[0];
                markers.frame.append({listed[0], factor(listed[1] >> 4), factor(listed[1] & 15)});
                markers.m_horizontal = qMax(markers.m_horizontal, markers.frame.last().horizontal);
                markers.m_vertical = qMax(markers.m_vertical, markers.frame.last().vertical);
            }
        } else if (marker == 0xdd && held >= 2) {
            restartInterval = bigEndian16(segment);
        } else if (marker == 0xda) {
            if (++markers.scans == 1 && held >= 1)
                markers.firstScanComponents = segment[0];
            markers.work += scanWork;
            const int listed = held >= 1 ? segment[0] : 0;
            if (held >= 1 + 2 * listed + 3) {
                const uchar *band = segment + 1 + 2 * listed;
                const bool progressive = isProgressive(markers.frameType);
                const int first = qMin<int>(band[0], 63);
                const int last = qMin<int>(band[1], 63);
                const int coefficients = progressive ? qMax(0, last - first + 1) : 64;
                const qint64 ofBlock = scanOfBlock(coefficients, progressive && (band[2] >> 4) != 0);
                const Component *found = nullptr;
                for (int i = 0; i < listed; ++i) {
                    const int id = segment[1 + 2 * i];
                    const auto component = std::find_if(markers.frame.cbegin(), markers.frame.cend(),
                                                        [id](const Component &each) { return each.id == id; });
                    if (component != markers.frame.cend()) {
                        markers.work += markers.blocksOf(*component) * ofBlock;
                        found = &*component;
                    }
                }
                // libjpeg ends each interval whatever it holds, its marker there or not.
                if (restartInterval > 0 && found) {
                    const qint64 intervals = ceilDiv(markers.unitsOfScan(listed, *found), restartInterval);
                    markers.restartIntervals += intervals;
                    markers.work += intervals * restartWork;
                }
            }
        }
        at += qMax(length, 2); // libjpeg passes over a length below 2 as if it were 2
    }
    return markers;
}

} // namespace Ombrel
