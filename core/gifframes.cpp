#include "core/gifframes.h"

#include <array>

namespace Ombrel {

namespace {

constexpr int maxLzwBits = 12;
constexpr int lzwTableSize = 1 << maxLzwBits;

int littleEndian16(const uchar *at)
{
    return at[0] | (at[1] << 8);
}

// The bytes of a colour table that a descriptor's packed field announces.
int colourTableBytes(uchar packed)
{
    return (packed & 0x80) ? 3 * (2 << (packed & 0x07)) : 0;
}

// One frame's LZW codes, walked with Qt's decoder's rules (code size, table growth, clear and end
// codes), keeping only the length of each code's string.
class LzwWalk
{
public:
    LzwWalk(int minimumBits, qint64 area)
        : m_minimumBits(minimumBits)
        , m_clear(1 << minimumBits)
        , m_area(area)
    {
        restart();
    }

    // Takes the next byte of the frame's data; false, with the fault, when the frame leaves an
    // encoder's rules.
    bool take(uchar byte)
    {
        if (m_ended) {
            fault = QStringLiteral("data after its end code");
            return false;
        }
        m_bits |= quint32(byte) << m_bitCount;
        m_bitCount += 8;
        while (m_bitCount >= m_codeBits && !m_ended) {
            const int code = int(m_bits & ((1u << m_codeBits) - 1));
            m_bits >>= m_codeBits;
            m_bitCount -= m_codeBits;
            if (!walk(code))
                return false;
        }
        return true;
    }

    QString fault;

private:
    void restart()
    {
        m_codeBits = m_minimumBits + 1;
        m_nextCode = m_clear + 2;
        m_growAt = 2 * m_clear;
        m_needFirst = true;
    }

    int stringLength(int code) const { return code < m_clear ? 1 : m_length[size_t(code)]; }

    bool walk(int code)
    {
        if (code == m_clear) {
            restart();
            return true;
        }
        if (code == m_clear + 1) {
            m_ended = true; // the rest of the byte is padding
            return true;
        }
        int length = 1;
        if (m_needFirst) {
            // After a clear the decoder takes the code as a colour: one that is none would chain
            // the next string to what a former table left.
            if (code > m_clear) {
                fault = QStringLiteral("code %1 where a colour starts the table").arg(code);
                return false;
            }
            m_needFirst = false;
        } else {
            // The decoder reads any code past the table as the string to come; only the next one
            // is defined (the previous string and its own first pixel).
            if (code > m_nextCode) {
                fault = QStringLiteral("code %1 before it is defined").arg(code);
                return false;
            }
            length = code == m_nextCode ? stringLength(m_previous) + 1 : stringLength(code);
            if (m_nextCode < lzwTableSize) {
                m_length[size_t(m_nextCode)] = quint16(stringLength(m_previous) + 1);
                ++m_nextCode;
                if (m_nextCode >= m_growAt && m_growAt < lzwTableSize) {
                    m_growAt *= 2;
                    ++m_codeBits;
                }
            }
        }
        m_previous = code;
        m_output += length;
        if (m_output > m_area) {
            fault = QStringLiteral("LZW output past its %1 pixels").arg(m_area);
            return false;
        }
        return true;
    }

    const int m_minimumBits;
    const int m_clear;
    const qint64 m_area;
    int m_codeBits = 0;
    int m_nextCode = 0;
    int m_growAt = 0;
    bool m_needFirst = true;
    bool m_ended = false;
    int m_previous = 0;
    quint32 m_bits = 0;
    int m_bitCount = 0;
    qint64 m_output = 0;
    // Each code's length is written when the code is defined, before any read of it: a frame of no
    // code costs no pass over the table.
    std::array<quint16, lzwTableSize> m_length;
};

// The size Qt's size scan reports for a frame, from the one it reported for the frame before (the
// screen, for the first): a side over ten times longer than the frame's and than 200 pixels, or of
// none, is taken from the frame (its offset and length).
QSize scannedWith(const QSize &before, int left, int top, const QSize &frame)
{
    const auto side = [](int sideBefore, int offset, int frameSide) {
        return sideBefore / 10 > qMax(frameSide, 200) || sideBefore <= 0 ? offset + frameSide : sideBefore;
    };
    return QSize(side(before.width(), left, frame.width()), side(before.height(), top, frame.height()));
}

// The extensions whose first sub-block Qt's decoder reads by its own length byte, and the length
// every encoder writes. Of none, Qt takes the next byte for a sub-block's length, where the walk
// would end the extension: the frames it decodes are not the ones walked. Of another length it
// frames the blocks as the walk does, but reads the fields it expects past that length from a
// buffer the blocks before wrote too (a graphic control's transparent index, or its packed fields
// of none, from a colour or a frame's offset): no encoder writes one either.
struct FirstSubBlock
{
    uchar label;
    int length;
    const char *name;
};
constexpr FirstSubBlock firstSubBlocks[] = {
    {0xf9, 4, "graphic control"},
    {0xff, 11, "application identifier"},
};

} // namespace

QSize gifScreen(const QByteArray &bytes)
{
    if (bytes.size() < 13 || !(bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a")))
        return QSize();
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    const QSize screen(littleEndian16(data + 6), littleEndian16(data + 8));
    return screen.isEmpty() ? QSize() : screen;
}

GifFrames GifFrames::read(const QByteArray &bytes)
{
    GifFrames gif;
    gif.screen = gifScreen(bytes);
    if (gif.screen.isEmpty())
        return gif;
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype end = bytes.size();
    qsizetype at = 13 + colourTableBytes(data[10]);
    // Passes over sub-blocks up to their terminator; false at the end of the bytes.
    const auto skipSubBlocks = [&]() {
        while (at < end) {
            const int length = data[at++];
            if (length == 0)
                return true;
            at += length;
        }
        return false;
    };
    // How the next frame is disposed of, as the last graphic control before it says (its packed
    // fields, right after the sub-block's length).
    int disposal = 0;
    QSize scanned = gif.screen;
    while (at < end) {
        const uchar introducer = data[at++];
        if (introducer == 0x21) { // an extension: its label, then sub-blocks
            if (at + 1 < end) {
                const uchar label = data[at];
                const int length = data[at + 1];
                for (const FirstSubBlock &first : firstSubBlocks) {
                    if (label == first.label && length != first.length) {
                        gif.fault = QStringLiteral("frame %1: %2 of %3 bytes").arg(gif.frames() + 1).arg(QLatin1String(first.name)).arg(length);
                        return gif;
                    }
                }
                if (label == 0xf9 && at + 2 < end)
                    disposal = (data[at + 2] >> 2) & 0x7;
            }
            ++at;
            if (!skipSubBlocks())
                break;
            continue;
        }
        if (introducer != 0x2c || end - at < 9) // the trailer, a byte Qt stops at, or a cut
            break;
        const int left = littleEndian16(data + at);
        const int top = littleEndian16(data + at + 2);
        const QSize frame(littleEndian16(data + at + 4), littleEndian16(data + at + 6));
        at += 9 + colourTableBytes(data[at + 8]);
        scanned = scannedWith(scanned, left, top, frame);
        gif.sizes.append(scanned);
        if (gif.frames() == 1 && disposal == 3)
            gif.restored = frame;
        const auto which = [&gif]() { return QStringLiteral("frame %1: ").arg(gif.frames()); };
        // Qt decodes a frame into the screen (or a screen it takes from a frame much larger than
        // the one declared): within it, a frame's area bounds its work.
        if (left + frame.width() > gif.screen.width() || top + frame.height() > gif.screen.height()) {
            gif.fault = which() + QStringLiteral("%1 x %2 at %3, %4, outside the screen")
                                    .arg(frame.width())
                                    .arg(frame.height())
                                    .arg(left)
                                    .arg(top);
            return gif;
        }
        if (at >= end)
            break;
        const int minimumBits = data[at++];
        if (minimumBits < 2 || minimumBits > 8) {
            gif.fault = which() + QStringLiteral("LZW code size %1").arg(minimumBits);
            return gif;
        }
        LzwWalk codes(minimumBits, qint64(frame.width()) * frame.height());
        while (at < end) {
            const int length = data[at++];
            if (length == 0)
                break;
            const qsizetype blockEnd = qMin<qsizetype>(at + length, end);
            for (; at < blockEnd; ++at) {
                if (!codes.take(data[at])) {
                    gif.fault = which() + codes.fault;
                    return gif;
                }
            }
        }
    }
    return gif;
}

} // namespace Ombrel
