#include "core/pngchunks.h"

#include "core/compression.h"
#include "core/deflatewalk.h"

#include <QByteArray>
#include <QVector>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <iterator>

#include <zlib.h>

namespace Ombrel {

namespace {

const char signature[] = "\x89PNG\r\n\x1a\n";
constexpr int signatureBytes = sizeof(signature) - 1;

bool isType(const char *type, const char *name)
{
    return std::memcmp(type, name, 4) == 0;
}

// Where a chunk may stand and how often, as libpng checks it: "duplicate" and "out of place"
// are warnings (a critical chunk's, failures), one per chunk.
enum Placement : unsigned {
    Once = 1,
    BeforePalette = 2,       // cHRM, gAMA, iCCP, sBIT, sRGB
    BeforePixels = 4,        // none after the first IDAT
    AfterPaletteOfIndexed = 8, // bKGD, tRNS: after the PLTE of a palette picture
    AfterPalette = 16,       // hIST: only after a PLTE
    Kept = 32,               // read whole and kept: counted against the ceiling
    Frame = 64,              // an animation's frames, which libpng passes over as it does pixels
};

// sRGB's white point and primaries (x, y in 100,000ths) and its gamma, as libpng compares them.
constexpr quint32 srgbPoints[8] = {31270, 32900, 64000, 33000, 30000, 60000, 15000, 6000};
constexpr qint64 srgbGamma = 45455;

class Walk;
// The values of a known chunk as libpng accepts them; empty when they are, why not otherwise.
using ValuesCheck = QString (*)(Walk &walk, const uchar *data, quint32 length);

struct ChunkRule
{
    char type[5];
    unsigned placement;
    quint32 minBytes;
    quint32 maxBytes;
    ValuesCheck values; // none: any values
};

class Walk
{
public:
    Walk(PngChunks *chunks, qint64 maxKeptBytes)
        : m_chunks(chunks)
        , m_maxKept(maxKeptBytes)
    {
    }
    Walk(const Walk &) = delete;
    Walk &operator=(const Walk &) = delete;

    PngChunks &chunks() { return *m_chunks; }
    const PngChunks &chunks() const { return *m_chunks; }
    int paletteEntries() const { return m_paletteEntries; }
    void setPaletteEntries(int entries) { m_paletteEntries = entries; }
    bool isIndexed() const { return m_chunks->colourType == 3; }
    bool isGrey() const { return (m_chunks->colourType & 2) == 0; }
    // Of each pixel as stored: grey, RGB, palette index, grey and alpha, RGBA.
    int channels() const
    {
        static const int byType[] = {1, 0, 3, 1, 2, 0, 4};
        return byType[m_chunks->colourType];
    }

    // The colour space chunks, compared with one another as libpng compares them.
    qint64 gamma = 0;
    bool srgb = false;
    bool hasPoints = false;
    quint32 points[8] = {};
    // After a colour space error libpng drops the colour space and passes over the colour chunks
    // that follow without a word, but for their sizes and a gamma out of range.
    bool colourSpaceDropped = false;

    // What the zlib stream of a compressed chunk inflates to, counted up to the ceiling; false
    // when it is cut, broken, followed by other bytes, past the ceiling, or of more blocks than an
    // encoder writes for what it gives (libpng inflates it whole, each block's tables included).
    // With `start`, its first bytes, for a header to read.
    bool inflate(const uchar *stream, qint64 size, QByteArray *start = nullptr)
    {
        DeflateWalk::Limits limits;
        limits.maxOutput = m_maxKept - m_chunks->keptBytes;
        limits.dynamicBlocksWithin = DeflateWalk::encoderBlocksWithin;
        const DeflateWalk::Result walked = DeflateWalk::walk(stream, size, limits);
        m_overCeiling = walked.end == DeflateWalk::End::OverOutput;
        m_overBlocks = walked.end == DeflateWalk::End::OverBlocks;
        m_inflated = walked.output;
        const bool whole = walked.end == DeflateWalk::End::Ended && walked.unread == 0;
        if (whole && start)
            inflatedSizeWithin(reinterpret_cast<const char *>(stream), size, m_inflated, start);
        return whole;
    }
    qint64 inflated() const { return m_inflated; }

    // The first fault, or none when the chunks are as libpng reads them without a warning.
    QString read(const QByteArray &bytes);

private:
    QString readHeader(const uchar *data, quint32 length);
    QString readChunk(const char *type, const uchar *data, quint32 length);
    QString ceilingFault() const;
    QString walkPixels(const uchar *data, qint64 end);
    qint64 filteredBytes() const;
    qint64 wideRowsWithin(qint64 output) const;
    template <typename PassVisitor>
    void forEachPass(PassVisitor pass) const;

    PngChunks *m_chunks;
    const qint64 m_maxKept;
    qint64 m_inflated = -1; // of the chunk in hand: -1 when it holds no stream
    bool m_overCeiling = false;
    bool m_overBlocks = false;
    int m_paletteEntries = 0;
    bool m_pixels = false;      // an IDAT read
    bool m_afterPixels = false; // another chunk read after the IDATs
    unsigned m_seen = 0;        // of the chunks allowed once, by their place in the table
    bool m_interlaced = false;
    qint64 m_firstPixels = -1; // where the first IDAT chunk stands; its stream is walked at its run's end
    bool m_pixelsWalked = false;
};

QString chunkFault(const char *type, const QString &why)
{
    return QStringLiteral("PNG chunk %1: %2").arg(QString::fromLatin1(type, 4), why);
}

// A keyword as libpng reads one: 1 to 79 bytes, then a NUL; where the NUL stands, -1 without one.
qint64 keywordEnd(const uchar *data, quint32 length)
{
    const void *nul = std::memchr(data, 0, qMin<quint32>(length, 80));
    const qint64 end = nul ? static_cast<const uchar *>(nul) - data : -1;
    return end >= 1 ? end : -1;
}

// Where a NUL stands at or after `from`; -1 without one.
qint64 nulFrom(const uchar *data, quint32 length, qint64 from)
{
    const void *nul = from < length ? std::memchr(data + from, 0, size_t(length - from)) : nullptr;
    return nul ? static_cast<const uchar *>(nul) - data : -1;
}

bool closeToSrgbGamma(qint64 gamma)
{
    // libpng compares the two gammas by their ratio, within 5 %, whichever came first.
    const qint64 over = gamma * 100000 / srgbGamma;
    const qint64 under = srgbGamma * 100000 / gamma;
    return over >= 95000 && over <= 105000 && under >= 95000 && under <= 105000;
}

bool srgbPointsMatch(const quint32 *points)
{
    for (int i = 0; i < 8; ++i) {
        if (qAbs(qint64(points[i]) - qint64(srgbPoints[i])) > 100)
            return false;
    }
    return true;
}

QString paletteValues(Walk &walk, const uchar *, quint32 length)
{
    if (walk.isGrey())
        return QStringLiteral("a palette in a grey picture");
    if (length % 3)
        return QStringLiteral("%1 bytes").arg(length);
    // libpng drops silently the entries a palette picture's depth cannot index.
    const int entries = int(length / 3);
    walk.setPaletteEntries(walk.isIndexed() ? qMin(entries, 1 << walk.chunks().bitDepth) : entries);
    return QString();
}

QString gammaValues(Walk &walk, const uchar *data, quint32)
{
    const qint64 gamma = qFromBigEndian<quint32>(data);
    if (gamma < 16 || gamma > 625000000)
        return QStringLiteral("gamma %1 out of range").arg(gamma);
    if (walk.srgb && !walk.colourSpaceDropped && !closeToSrgbGamma(gamma))
        return QStringLiteral("gamma %1 beside sRGB").arg(gamma);
    walk.gamma = gamma;
    return QString();
}

// Whether the primaries make a colour space: libpng derives each primary's share of the white
// point (its luminance, Y) and finds none where one is not between 0 and 1.
bool formsColourSpace(const quint32 *points)
{
    double x[4], y[4];
    for (int i = 0; i < 4; ++i) {
        x[i] = points[2 * i] / 100000.0;
        y[i] = points[2 * i + 1] / 100000.0;
    }
    // The primaries' XYZ per unit of luminance, as columns; solved for the white point's XYZ.
    double m[3][3];
    for (int i = 0; i < 3; ++i) {
        m[0][i] = x[i + 1] / y[i + 1];
        m[1][i] = 1;
        m[2][i] = (1 - x[i + 1] - y[i + 1]) / y[i + 1];
    }
    const double white[3] = {x[0] / y[0], 1, (1 - x[0] - y[0]) / y[0]};
    const auto determinant = [](const double (*a)[3]) {
        return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0])
            + a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    };
    const double whole = determinant(m);
    if (qAbs(whole) < 1e-9)
        return false;
    for (int column = 0; column < 3; ++column) {
        double replaced[3][3];
        for (int row = 0; row < 3; ++row) {
            for (int i = 0; i < 3; ++i)
                replaced[row][i] = i == column ? white[row] : m[row][i];
        }
        const double luminance = determinant(replaced) / whole;
        if (!(luminance > 0 && luminance < 1))
            return false;
    }
    return true;
}

QString chromaticityValues(Walk &walk, const uchar *data, quint32)
{
    // White point then red, green and blue, each x then y; every point inside the chart.
    for (int i = 0; i < 8; i += 2) {
        walk.points[i] = qFromBigEndian<quint32>(data + 4 * i);
        walk.points[i + 1] = qFromBigEndian<quint32>(data + 4 * i + 4);
        if (walk.points[i] > 100000 || walk.points[i + 1] < 5 || walk.points[i + 1] > 100000 - walk.points[i])
            return QStringLiteral("chromaticities out of range");
    }
    if (!formsColourSpace(walk.points))
        return QStringLiteral("chromaticities of no colour space");
    if (walk.srgb && !walk.colourSpaceDropped && !srgbPointsMatch(walk.points))
        return QStringLiteral("chromaticities other than sRGB's");
    walk.hasPoints = true;
    return QString();
}

QString srgbValues(Walk &walk, const uchar *data, quint32)
{
    if (data[0] > 3)
        return QStringLiteral("rendering intent %1").arg(data[0]);
    if (walk.colourSpaceDropped)
        return QString();
    // libpng takes no rendering intent from a profile: sRGB after one is compared with the gamma
    // and chromaticities as when it is alone, without a word when they match.
    if (walk.gamma && !closeToSrgbGamma(walk.gamma))
        return QStringLiteral("beside gamma %1").arg(walk.gamma);
    if (walk.hasPoints && !srgbPointsMatch(walk.points))
        return QStringLiteral("beside other chromaticities");
    walk.srgb = true;
    return QString();
}

// libpng reads a profile's header, then its tag table, then the rest, each checked first.
QString profileValues(Walk &walk, const uchar *data, quint32 length)
{
    const qint64 named = keywordEnd(data, length);
    if (named < 0 || data[named + 1] != 0)
        return QStringLiteral("a name or compression it does not read");
    if (walk.srgb) {
        // sRGB is the picture's one profile for libpng: a profile after it costs one warning ("too
        // many profiles"), allowed once, and is neither read nor kept; the colour space is dropped.
        walk.colourSpaceDropped = true;
        return QString();
    }
    QByteArray start;
    const bool whole = walk.inflate(data + named + 2, qint64(length) - named - 2, &start);
    if (!whole)
        return QStringLiteral("a profile that does not inflate whole");
    constexpr int headerBytes = 132;
    if (start.size() < headerBytes)
        return QStringLiteral("a profile of less than 132 bytes");
    const auto *profile = reinterpret_cast<const uchar *>(start.constData());
    const quint32 declared = qFromBigEndian<quint32>(profile);
    const quint32 tags = qFromBigEndian<quint32>(profile + 128);
    // A profile shorter than its header declares is cut, a longer one has more compressed data
    // than it: libpng warns about either. Its tag table is read from what inflated first.
    if (walk.inflated() != declared)
        return QStringLiteral("a profile of %1 bytes declaring %2").arg(walk.inflated()).arg(declared);
    if (declared < headerBytes || tags > quint32(start.size() - headerBytes) / 12 || declared < headerBytes + 12 * tags)
        return QStringLiteral("a profile header it does not read");
    if (profile[8] > 3 && declared % 4)
        return QStringLiteral("a profile header it does not read");
    if (qFromBigEndian<quint32>(profile + 64) >= 0xffff || std::memcmp(profile + 36, "acsp", 4) != 0)
        return QStringLiteral("a profile header it does not read");
    const bool rgb = std::memcmp(profile + 16, "RGB ", 4) == 0;
    const bool grey = std::memcmp(profile + 16, "GRAY", 4) == 0;
    // A grey picture made of an RGB photo keeps the photo's profile (PIL's convert("L") does): libpng
    // warns once, as the profile is allowed once, and drops the colour space. A grey profile in a
    // colour picture is no writer's.
    const bool rgbInGrey = rgb && walk.isGrey();
    if (!(rgb && !walk.isGrey()) && !(grey && walk.isGrey()) && !rgbInGrey)
        return QStringLiteral("a profile of another colour space");
    if (std::memcmp(profile + 12, "abst", 4) == 0 || std::memcmp(profile + 12, "link", 4) == 0
        || (std::memcmp(profile + 20, "XYZ ", 4) != 0 && std::memcmp(profile + 20, "Lab ", 4) != 0))
        return QStringLiteral("a profile of another class");
    for (quint32 tag = 0; tag < tags; ++tag) {
        const uchar *entry = profile + headerBytes + 12 * tag;
        const quint32 offset = qFromBigEndian<quint32>(entry + 4);
        if (offset > declared || qFromBigEndian<quint32>(entry + 8) > declared - offset)
            return QStringLiteral("a profile tag outside the profile");
    }
    if (rgbInGrey)
        walk.colourSpaceDropped = true;
    return QString();
}

QString significantBitsValues(Walk &walk, const uchar *data, quint32 length)
{
    const quint32 expected = walk.isIndexed() ? 3 : quint32(walk.channels());
    if (length != expected)
        return QStringLiteral("%1 bytes").arg(length);
    const int depth = walk.isIndexed() ? 8 : walk.chunks().bitDepth;
    for (quint32 i = 0; i < length; ++i) {
        if (data[i] == 0 || data[i] > depth)
            return QStringLiteral("values out of range");
    }
    return QString();
}

// A grey or RGB sample within the picture's depth, two bytes each.
bool samplesFit(const Walk &walk, const uchar *data, int samples)
{
    const int depth = walk.chunks().bitDepth;
    for (int i = 0; i < samples; ++i) {
        if (depth < 16 && qFromBigEndian<quint16>(data + 2 * i) >= (1 << depth))
            return false;
    }
    return true;
}

QString backgroundValues(Walk &walk, const uchar *data, quint32 length)
{
    const quint32 expected = walk.isIndexed() ? 1 : walk.isGrey() ? 2 : 6;
    if (length != expected)
        return QStringLiteral("%1 bytes").arg(length);
    const bool fits = walk.isIndexed() ? data[0] < walk.paletteEntries() : samplesFit(walk, data, int(length / 2));
    return fits ? QString() : QStringLiteral("values out of range");
}

QString histogramValues(Walk &walk, const uchar *, quint32 length)
{
    return length == 2 * quint32(walk.paletteEntries()) ? QString() : QStringLiteral("%1 bytes").arg(length);
}

QString transparencyValues(Walk &walk, const uchar *data, quint32 length)
{
    walk.chunks().transparency = true;
    const int type = walk.chunks().colourType;
    if (type == 4 || type == 6)
        return QStringLiteral("in a picture with an alpha channel");
    if (walk.isIndexed())
        return length <= quint32(walk.paletteEntries()) ? QString() : QStringLiteral("%1 bytes").arg(length);
    if (length != (type == 0 ? 2u : 6u))
        return QStringLiteral("%1 bytes").arg(length);
    return samplesFit(walk, data, int(length / 2)) ? QString() : QStringLiteral("values out of range");
}

QString timeValues(Walk &, const uchar *data, quint32)
{
    const bool valid = data[2] >= 1 && data[2] <= 12 && data[3] >= 1 && data[3] <= 31 && data[4] <= 23 && data[5] <= 59 && data[6] <= 60;
    return valid ? QString() : QStringLiteral("values out of range");
}

bool isByteOrder(const uchar *data)
{
    return (data[0] == 'M' || data[0] == 'I') && data[1] == data[0];
}

QString exifValues(Walk &, const uchar *data, quint32 length)
{
    // Some writers keep the "Exif" and two NULs of the JPEG segment they took the EXIF from in
    // front of its byte order: libpng warns that it finds none and drops the chunk, once, as the
    // chunk is allowed once.
    static const char jpegPrefix[] = "Exif\0\0";
    constexpr quint32 prefixBytes = sizeof(jpegPrefix) - 1;
    const bool prefixed = length >= prefixBytes + 2 && std::memcmp(data, jpegPrefix, prefixBytes) == 0 && isByteOrder(data + prefixBytes);
    return isByteOrder(data) || prefixed ? QString() : QStringLiteral("no byte order");
}

// A positive decimal number as libpng's own parser reads one.
bool isPositiveNumber(const QByteArray &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    const bool plain = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](char c) { return std::strchr("0123456789.eE+-", c); });
    return plain && ok && value > 0;
}

QString scaleValues(Walk &, const uchar *data, quint32 length)
{
    const qint64 split = nulFrom(data, length, 1);
    const auto *text = reinterpret_cast<const char *>(data);
    const bool valid = (data[0] == 1 || data[0] == 2) && split > 1 && isPositiveNumber(QByteArray(text + 1, int(split - 1)))
        && isPositiveNumber(QByteArray(text + split + 1, int(length - split - 1)));
    return valid ? QString() : QStringLiteral("values it does not read");
}

QString calibrationValues(Walk &, const uchar *data, quint32 length)
{
    // The purpose, the two limits, the equation type and its parameter count, the unit.
    static const int parameters[] = {2, 3, 3, 4};
    const qint64 named = keywordEnd(data, length);
    const bool valid = named > 0 && named + 11 <= qint64(length) && data[named + 9] < 4
        && data[named + 10] == parameters[data[named + 9]] && nulFrom(data, length, named + 11) > 0;
    return valid ? QString() : QStringLiteral("values it does not read");
}

QString suggestedPaletteValues(Walk &, const uchar *data, quint32 length)
{
    const qint64 named = keywordEnd(data, length);
    if (named < 0 || named + 2 > qint64(length))
        return QStringLiteral("values it does not read");
    const int depth = data[named + 1];
    const qint64 entries = qint64(length) - named - 2;
    const int entryBytes = depth == 16 ? 10 : 6;
    return (depth == 8 || depth == 16) && entries > 0 && entries % entryBytes == 0 ? QString() : QStringLiteral("values it does not read");
}

QString compressedTextValues(Walk &walk, const uchar *data, quint32 length)
{
    const qint64 named = keywordEnd(data, length);
    if (named < 0 || named + 1 >= qint64(length) || data[named + 1] != 0)
        return QStringLiteral("a keyword or compression it does not read");
    return walk.inflate(data + named + 2, qint64(length) - named - 2) ? QString() : QStringLiteral("text that does not inflate whole");
}

QString internationalTextValues(Walk &walk, const uchar *data, quint32 length)
{
    // The keyword, the compression flag and method, a language tag, a translated keyword.
    const qint64 named = keywordEnd(data, length);
    const bool compressed = named >= 0 && named + 2 < qint64(length) && data[named + 1] == 1;
    if (named < 0 || named + 2 >= qint64(length) || data[named + 1] > 1 || (compressed && data[named + 2] != 0))
        return QStringLiteral("a keyword or compression it does not read");
    const qint64 tagged = nulFrom(data, length, named + 3);
    const qint64 translated = tagged < 0 ? -1 : nulFrom(data, length, tagged + 1);
    if (translated < 0)
        return QStringLiteral("a language or translated keyword not ended");
    if (compressed && !walk.inflate(data + translated + 1, qint64(length) - translated - 1))
        return QStringLiteral("text that does not inflate whole");
    return QString();
}

constexpr quint32 anyLength = PngChunks::maxChunkBytes;

// Every chunk libpng knows, and an animation's, which it passes over as any ancillary chunk it
// does not know. IHDR is read first, by itself; IDAT and IEND by the walk.
const ChunkRule chunkRules[] = {
    {"IHDR", Once, 13, 13, nullptr},
    {"PLTE", Once | BeforePixels, 3, 768, paletteValues},
    {"cHRM", Once | BeforePalette | BeforePixels, 32, 32, chromaticityValues},
    {"gAMA", Once | BeforePalette | BeforePixels, 4, 4, gammaValues},
    {"iCCP", Once | BeforePalette | BeforePixels | Kept, 14, anyLength, profileValues},
    {"sBIT", Once | BeforePalette | BeforePixels, 1, 4, significantBitsValues},
    {"sRGB", Once | BeforePalette | BeforePixels, 1, 1, srgbValues},
    {"bKGD", Once | AfterPaletteOfIndexed | BeforePixels, 1, 6, backgroundValues},
    {"hIST", Once | AfterPalette | BeforePixels, 2, 512, histogramValues},
    {"tRNS", Once | AfterPaletteOfIndexed | BeforePixels, 1, 256, transparencyValues},
    {"pHYs", Once | BeforePixels, 9, 9, nullptr},
    {"oFFs", Once | BeforePixels, 9, 9, nullptr},
    {"pCAL", Once | BeforePixels, 13, anyLength, calibrationValues},
    {"sCAL", Once | BeforePixels, 4, anyLength, scaleValues},
    {"sPLT", BeforePixels | Kept, 9, anyLength, suggestedPaletteValues},
    {"tIME", Once, 7, 7, timeValues},
    {"eXIf", Once | Kept, 2, anyLength, exifValues},
    {"tEXt", Kept, 0, anyLength, nullptr}, // libpng reads any keyword, even none
    {"zTXt", Kept, 3, anyLength, compressedTextValues},
    {"iTXt", Kept, 5, anyLength, internationalTextValues},
    {"acTL", Once | BeforePixels, 8, 8, nullptr},
    {"fcTL", Frame, 26, 26, nullptr},
    {"fdAT", Frame, 4, anyLength, nullptr},
};

const ChunkRule *ruleOf(const char *type)
{
    const auto found = std::find_if(std::begin(chunkRules), std::end(chunkRules), [type](const ChunkRule &rule) { return isType(type, rule.type); });
    return found == std::end(chunkRules) ? nullptr : found;
}

bool isName(const char *type)
{
    return std::all_of(type, type + 4, [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

QString Walk::readHeader(const uchar *data, quint32 length)
{
    if (length != 13)
        return QString();
    const quint32 width = qFromBigEndian<quint32>(data);
    const quint32 height = qFromBigEndian<quint32>(data + 4);
    // libpng refuses a side of 0 or past 2^31 - 1: no size.
    if (width == 0 || height == 0 || width > 0x7fffffffu || height > 0x7fffffffu)
        return QString();
    PngChunks &chunks = *m_chunks;
    chunks.size = QSize(int(width), int(height));
    chunks.bitDepth = data[8];
    chunks.colourType = data[9];
    if (width > PngChunks::maxSide || height > PngChunks::maxSide)
        return chunkFault("IHDR", QStringLiteral("a side over %1").arg(PngChunks::maxSide));
    // The depths each colour type allows, one bit each; no compression, filter or interlace
    // method but the format's.
    static const unsigned depths[] = {0x1 | 0x2 | 0x8 | 0x80 | 0x8000, 0, 0x80 | 0x8000, 0x1 | 0x2 | 0x8 | 0x80, 0x80 | 0x8000, 0, 0x80 | 0x8000};
    const int depth = chunks.bitDepth;
    const bool valid = chunks.colourType <= 6 && depth >= 1 && depth <= 16 && (depths[chunks.colourType] & (1u << (depth - 1)))
        && data[10] == 0 && data[11] == 0 && data[12] <= 1;
    m_interlaced = data[12] == 1;
    chunks.interlaced = m_interlaced;
    if (!valid) {
        chunks.colourType = -1;
        return chunkFault("IHDR", QStringLiteral("values out of range"));
    }
    return QString();
}

QString Walk::ceilingFault() const
{
    return QStringLiteral("text and profile chunks of more than %1 bytes").arg(m_maxKept);
}

// A picture's passes, each its first column and row and the steps between them: Adam7's seven, or
// one of every pixel.
struct Pass
{
    int column, row, columnStep, rowStep;
};
QVector<Pass> passesOf(bool interlaced)
{
    static const QVector<Pass> adam7 = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    static const QVector<Pass> whole = {{0, 0, 1, 1}};
    return interlaced ? adam7 : whole;
}

// The rows as libpng inflates them: each pass's (Adam7 has seven) rows of a filter byte and the
// row's samples.
qint64 Walk::filteredBytes() const
{
    qint64 total = 0;
    forEachPass([&total](qint64 lines, qint64 rowBytes) {
        total += lines * rowBytes;
        return true;
    });
    return total;
}

// Calls `pass` with each pass's rows and bytes a row (filter byte included), in their order, while
// it answers true; a pass without a pixel is passed over.
template <typename PassVisitor>
void Walk::forEachPass(PassVisitor pass) const
{
    const qint64 width = m_chunks->size.width();
    const qint64 height = m_chunks->size.height();
    const qint64 bitsPerPixel = qint64(channels()) * m_chunks->bitDepth;
    for (const Pass &each : passesOf(m_interlaced)) {
        const qint64 columns = (width - each.column + each.columnStep - 1) / each.columnStep;
        const qint64 lines = (height - each.row + each.rowStep - 1) / each.rowStep;
        if (columns > 0 && lines > 0 && !pass(lines, 1 + (columns * bitsPerPixel + 7) / 8))
            return;
    }
}

// Where rows of at least this many bytes are flushed one by one, zlib may give each its own
// dynamic block (measured: rows of 80 bytes of a few colours and more).
constexpr qint64 flushedRowBytes = 64;

// The rows of at least `flushedRowBytes` that the first `output` bytes of the pixels' stream hold
// whole, pass by pass.
qint64 Walk::wideRowsWithin(qint64 output) const
{
    qint64 rows = 0;
    forEachPass([&](qint64 lines, qint64 rowBytes) {
        const qint64 done = qMin(lines, output / rowBytes);
        if (rowBytes >= flushedRowBytes)
            rows += done;
        output -= done * rowBytes;
        return done == lines;
    });
    return rows;
}

// libpng inflates the pixels' stream row by row and, after the last row, goes on inflating
// whatever the stream still holds (1 KB at a time, to warn once that there was too much): a
// stream of a 1 × 1 picture inflating to gigabytes of nothing after its row held Qt's reader for
// seconds per megabyte of file. And zlib builds the tables of every dynamic block, however little
// it holds: a 1 × 1 picture of 20 MB of empty blocks held it for seconds too. The stream of the
// IDAT chunks from `start` up to `end` is walked as zlib reads it (nothing written, so a long
// match costs no more than a literal) and refused once it gives more than the rows, or begins
// more dynamic blocks than an encoder writes for what it has given: a few, one a kilobyte, and
// one a row where an encoder flushing each row would.
QString Walk::walkPixels(const uchar *data, qint64 end)
{
    qint64 at = m_firstPixels;
    const DeflateWalk::Pieces chunks = [&](const uchar *&begin, const uchar *&stop) {
        if (at >= end)
            return false;
        const quint32 length = qFromBigEndian<quint32>(data + at);
        begin = data + at + 8;
        stop = begin + length;
        at += 12 + qint64(length);
        return true;
    };
    const qint64 rows = filteredBytes();
    DeflateWalk::Limits limits;
    limits.maxOutput = rows;
    // An encoder flushing each row writes each in a block of its own, dynamic where its tables pay:
    // a row earns a dynamic block only when dynamic blocks gave it.
    limits.dynamicBlocksWithin = [this](qint64 output, qint64 dynamicOutput) {
        return DeflateWalk::encoderBlocksWithin(output) + wideRowsWithin(dynamicOutput);
    };
    const DeflateWalk::Result walked = DeflateWalk::walk(chunks, limits);
    m_chunks->rowsBytes = rows;
    m_chunks->dynamicBlocks = walked.dynamicBlocks;
    if (walked.end == DeflateWalk::End::OverOutput)
        return chunkFault("IDAT", QStringLiteral("pixel data inflating past its %1 bytes of rows").arg(rows));
    if (walked.end == DeflateWalk::End::OverBlocks) {
        return chunkFault("IDAT", QStringLiteral("pixel data of %1 deflate blocks with tables within %2 bytes, more than an encoder writes")
                                      .arg(walked.dynamicBlocks)
                                      .arg(walked.output));
    }
    // libpng fails at the first row its stream does not give, once it has allocated the whole
    // picture: nothing is drawn, at any place. A stream broken or cut after its rows costs it one
    // failure.
    if (walked.output < rows)
        return chunkFault("IDAT", QStringLiteral("pixel data ending after %1 of its %2 bytes of rows").arg(walked.output).arg(rows));
    return QString();
}

QString Walk::readChunk(const char *type, const uchar *data, quint32 length)
{
    if (isType(type, "IDAT")) {
        if (isIndexed() && m_paletteEntries == 0)
            return chunkFault(type, QStringLiteral("before the palette"));
        if (m_afterPixels)
            return chunkFault(type, QStringLiteral("after another chunk"));
        m_pixels = true;
        return QString();
    }
    m_afterPixels = m_pixels;
    if (length > PngChunks::maxChunkBytes)
        return chunkFault(type, QStringLiteral("%1 bytes, over %2").arg(length).arg(PngChunks::maxChunkBytes));
    const ChunkRule *rule = ruleOf(type);
    const bool ancillary = type[0] & 0x20;
    if (!rule && !ancillary)
        return chunkFault(type, QStringLiteral("a critical chunk it does not know"));
    const unsigned placement = rule ? rule->placement : 0;
    if (ancillary && !(placement & Frame) && ++m_chunks->ancillaryChunks > PngChunks::maxAncillaryChunks)
        return QStringLiteral("more than %1 ancillary PNG chunks").arg(PngChunks::maxAncillaryChunks);
    if (!rule)
        return QString(); // libpng passes over it, its checksum checked
    const unsigned bit = 1u << (rule - chunkRules);
    if ((placement & Once) && (m_seen & bit))
        return chunkFault(type, QStringLiteral("a second one"));
    m_seen |= bit;
    if ((placement & BeforePixels) && m_pixels)
        return chunkFault(type, QStringLiteral("after the pixels"));
    if ((placement & BeforePalette) && m_paletteEntries > 0)
        return chunkFault(type, QStringLiteral("after the palette"));
    if (((placement & AfterPalette) || ((placement & AfterPaletteOfIndexed) && isIndexed())) && m_paletteEntries == 0)
        return chunkFault(type, QStringLiteral("before the palette"));
    if (length < rule->minBytes || length > rule->maxBytes)
        return chunkFault(type, QStringLiteral("%1 bytes").arg(length));
    m_inflated = -1;
    m_overCeiling = false;
    m_overBlocks = false;
    const QString why = rule->values ? rule->values(*this, data, length) : QString();
    if (m_overCeiling)
        return ceilingFault();
    if (m_overBlocks)
        return chunkFault(type, QStringLiteral("compressed data of more deflate blocks than an encoder writes"));
    if (!why.isEmpty())
        return chunkFault(type, why);
    if (placement & Kept) {
        // The compressed bytes are the file's, already bounded by its size: what counts is what
        // libpng keeps, inflated.
        m_chunks->keptBytes += m_inflated >= 0 ? m_inflated : qint64(length);
        if (m_chunks->keptBytes > m_maxKept)
            return ceilingFault();
    }
    return QString();
}

QString Walk::read(const QByteArray &bytes)
{
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    const qint64 end = bytes.size();
    // Each chunk: its length (4), its type (4), its data, its checksum (4).
    for (qint64 at = signatureBytes;;) {
        if (end - at < 12)
            return QStringLiteral("PNG cut before its end chunk");
        const quint32 length = qFromBigEndian<quint32>(data + at);
        const char *type = reinterpret_cast<const char *>(data + at + 4);
        const bool first = at == signatureBytes;
        if (first && !isType(type, "IHDR"))
            return QString(); // no size
        if (!isName(type))
            return QStringLiteral("PNG chunk of a type that is no name");
        if (length > 0x7fffffffu)
            return chunkFault(type, QStringLiteral("a length past 2^31"));
        if (qint64(length) > end - at - 12)
            return chunkFault(type, QStringLiteral("cut by the end of the bytes"));
        const uchar *chunkData = data + at + 8;
        const uLong crc = crc32(0, data + at + 4, uInt(length) + 4);
        if (crc != qFromBigEndian<quint32>(chunkData + length))
            return chunkFault(type, QStringLiteral("a wrong checksum"));
        const qint64 chunkAt = at;
        at += 12 + qint64(length);
        const bool pixels = isType(type, "IDAT");
        if (pixels && m_firstPixels < 0)
            m_firstPixels = chunkAt;
        // The pixels' run ends here: its stream is read before what follows, as libpng reads it.
        if (!pixels && m_firstPixels >= 0 && !m_pixelsWalked) {
            m_pixelsWalked = true;
            const QString fault = walkPixels(data, chunkAt);
            if (!fault.isEmpty())
                return fault;
        }
        if (first) {
            m_seen |= 1; // IHDR, the table's first
            const QString fault = readHeader(chunkData, length);
            if (!fault.isEmpty() || m_chunks->size.isEmpty())
                return fault;
            continue;
        }
        if (isType(type, "IEND")) {
            if (!m_pixels)
                return chunkFault(type, QStringLiteral("before the pixels"));
            if (length)
                return chunkFault(type, QStringLiteral("%1 bytes").arg(length));
            // libpng reads no further: bytes after the end cost nothing, and some phones' and
            // screenshot tools' croppers leave the rest of the original picture there.
            return QString();
        }
        const QString fault = readChunk(type, chunkData, length);
        if (!fault.isEmpty())
            return fault;
    }
}

} // namespace

PngChunks PngChunks::read(const QByteArray &bytes, qint64 maxKeptBytes)
{
    PngChunks chunks;
    if (!bytes.startsWith(signature))
        return chunks;
    Walk walk(&chunks, maxKeptBytes);
    chunks.fault = walk.read(bytes);
    return chunks;
}

} // namespace Ombrel
