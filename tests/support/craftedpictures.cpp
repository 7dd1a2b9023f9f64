#include "craftedpictures.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QImageWriter>
#include <QtEndian>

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

QByteArray little16(int value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian<quint16>(quint16(value), bytes.data());
    return bytes;
}

} // namespace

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

QByteArray jpegDeclaring(const QSize &size, bool progressive)
{
    QImage tile(16, 16, QImage::Format_RGB32);
    tile.fill(Qt::darkGreen);
    QByteArray bytes = jpeg(tile, progressive);
    // The frame header: marker, length (2), precision (1), then height and width.
    const int frame = markerAt(bytes, isFrame);
    qToBigEndian<quint16>(quint16(size.height()), bytes.data() + frame + 5);
    qToBigEndian<quint16>(quint16(size.width()), bytes.data() + frame + 7);
    return bytes;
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

QByteArray pngDeclaring(const QSize &size)
{
    QImage dot(1, 1, QImage::Format_Grayscale8);
    dot.fill(Qt::gray);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    dot.save(&buffer, "PNG");
    // Signature (8), IHDR length and type (8): width and height follow, then the rest of IHDR and
    // its checksum, computed again.
    const int ihdr = 12;
    qToBigEndian<quint32>(quint32(size.width()), png.data() + ihdr + 4);
    qToBigEndian<quint32>(quint32(size.height()), png.data() + ihdr + 8);
    quint32 crc = 0xffffffffu;
    for (char c : png.mid(ihdr, 4 + 13)) {
        crc ^= quint8(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    qToBigEndian<quint32>(~crc, png.data() + ihdr + 4 + 13);
    return png;
}

QByteArray gifWithScreen(const QSize &screen, const QSize &frame)
{
    QByteArray gif("GIF89a");
    gif += little16(screen.width()) + little16(screen.height());
    gif += QByteArray::fromHex("800000" "ffffff" "000000");      // two global colours
    gif += QByteArray::fromHex("21f904" "00000000" "00");         // graphic control
    gif += ',' + little16(0) + little16(0) + little16(frame.width()) + little16(frame.height()) + '\0';
    gif += QByteArray::fromHex("02" "02" "4401" "00");           // the pixels: one code, end
    return gif + ';';
}

QVector<Row> rows()
{
    QImage photo(640, 480, QImage::Format_RGB32);
    photo.fill(QColor(90, 140, 60));
    QImage small(64, 64, QImage::Format_RGB32);
    small.fill(QColor(200, 120, 40));
    const QByteArray baseline = jpeg(photo);
    // libjpeg writes 10 scans for a colour picture.
    const QByteArray progressiveSmall = jpeg(small, true);
    return {
        {"progressive colour JPEG declaring 30000 x 30000", jpegDeclaring(QSize(30000, 30000), true), QSize(), false},
        {"progressive colour JPEG declaring 65500 x 65500", jpegDeclaring(QSize(65500, 65500), true), QSize(), false},
        {"6000 progressive scans, 4000 x 3000", withEmptyScans(jpegDeclaring(QSize(4000, 3000), true), 5990), QSize(), false},
        {"101 progressive scans", withEmptyScans(progressiveSmall, 91), QSize(), false},
        {"100 progressive scans", withEmptyScans(progressiveSmall, 90), QSize(3000, 3000), true},
        {"progressive photo of an encoder", jpeg(photo, true), QSize(3000, 2250), true},
        {"baseline photo of an encoder", baseline, QSize(3000, 2250), true},
        {"108 MP phone photo", jpegDeclaring(QSize(12000, 9000)), QSize(3000, 2250), false},
        {"200 MP phone photo", jpegDeclaring(QSize(16320, 12240)), QSize(3000, 2250), false},
        {"108 MP progressive", jpegDeclaring(QSize(12000, 9000), true), QSize(), false},
        {"108 MP, first scan of one component", withFirstScanOfOneComponent(jpegDeclaring(QSize(12000, 9000))), QSize(), false},
        {"PNG declaring 12000 x 9000", pngDeclaring(QSize(12000, 9000)), QSize(), false},
        {"GIF screen 14000 x 14000", gifWithScreen(QSize(14000, 14000)), QSize(), false},
        {"GIF screen 0 x 0, frame 14000 x 14000", gifWithScreen(QSize(0, 0), QSize(14000, 14000)), QSize(), false},
        {"GIF screen 640 x 480", gifWithScreen(QSize(640, 480)), QSize(3000, 2250), true},
        {"JPEG start alone", QByteArray("\xff\xd8"), QSize(), false},
        {"JPEG cut in its frame header", baseline.left(markerAt(baseline, isFrame) + 6), QSize(), false},
        {"JPEG cut before its first scan", baseline.left(markerAt(baseline, isScan)), QSize(), false},
        {"JPEG segment longer than the bytes", QByteArray("\xff\xd8\xff\xe0\xff\xff", 6) + QByteArray(64, 'x'), QSize(), false},
        {"JPEG start then text", QByteArray("\xff\xd8") + QByteArray(4096, 'x'), QSize(), false},
        {"GIF cut in its screen", QByteArray("GIF89a\x80\x02", 8), QSize(), false},
    };
}

} // namespace CraftedPictures
