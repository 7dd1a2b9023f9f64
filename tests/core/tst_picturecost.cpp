#include "core/picturecost.h"

#include "bench/benchtiming.h"
#include "support/craftedpictures.h"
#include "support/instrumentedtiming.h"
#include "support/logcapture.h"
#include "support/noise.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QRandomGenerator>
#include <QtTest>

using namespace Ombrel;
using namespace CraftedPictures;

namespace {

QImage filled(const QSize &size, QImage::Format format)
{
    QImage image(size, format);
    image.fill(QColor(90, 140, 60));
    return image;
}

QByteArray big32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian<quint32>(value, bytes.data());
    return bytes;
}

// A PNG of grey and alpha (colour type 4), which Qt's writer never writes: mid grey, opaque.
QByteArray greyAlphaPng(const QSize &size)
{
    QByteArray rows;
    for (int y = 0; y < size.height(); ++y)
        rows += '\0' + QByteArray("\x78\xff", 2).repeated(size.width()); // no filter, then each pixel
    const QByteArray header = big32(quint32(size.width())) + big32(quint32(size.height())) + QByteArray::fromHex("0804000000");
    return "\x89PNG\r\n\x1a\n" + pngChunk("IHDR", header) + pngChunk("IDAT", qCompress(rows, 9).mid(4)) + pngChunk("IEND", QByteArray());
}

QByteArray iconOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "ICO");
    return bytes;
}

} // namespace

class TestPictureCost : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void jpegMarkers_data();
    void jpegMarkers();
    void everyCutOfAPictureIsRead();
    void largeBytesAreWalkedQuickly_data();
    void largeBytesAreWalkedQuickly();
    void componentsListedOnce_data();
    void componentsListedOnce();
    void reservedMarkersEndTheWalk_data();
    void reservedMarkersEndTheWalk();
    void jpegRestartIntervals_data();
    void jpegRestartIntervals();
    void keptSegments_data();
    void keptSegments();
    void pngKeptBytes_data();
    void pngKeptBytes();
    void pngChunks_data();
    void pngChunks();
    void pngChunksWarnedAboutOnce_data();
    void pngChunksWarnedAboutOnce();
    void gifScreen_data();
    void gifScreen();
    void gifFrames_data();
    void gifFrames();
    void gifFramesAsQtScansThem_data();
    void gifFramesAsQtScansThem();
    void readerFindingOtherwiseIsRefused_data();
    void readerFindingOtherwiseIsRefused();
    void svgDocument_data();
    void svgDocument();
    void svgColoursReadQuietly();
    void svgVariantsTheRulePassesReadQuietly();
    void svgDrawing_data();
    void svgDrawing();
    void cost_data();
    void cost();
    void viewCost_data();
    void viewCost();
    void slotsReadAStripAtLeastTheirSide_data();
    void slotsReadAStripAtLeastTheirSide();
    void slotOfEveryBoxWithinTheBudget_data();
    void slotOfEveryBoxWithinTheBudget();
    void jpegWorkWithinThePlacesPixels_data();
    void jpegWorkWithinThePlacesPixels();
};

void TestPictureCost::jpegMarkers_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("frameType");
    QTest::addColumn<int>("components");
    QTest::addColumn<int>("firstScanComponents");
    QTest::addColumn<int>("scans");
    QTest::addColumn<bool>("decodedWhole");
    const QByteArray colour = jpeg(filled(QSize(640, 480), QImage::Format_RGB32));
    const QByteArray grey = jpeg(filled(QSize(64, 32), QImage::Format_Grayscale8));
    const QByteArray progressive = jpeg(filled(QSize(640, 480), QImage::Format_RGB32), true);
    QTest::newRow("baseline colour") << colour << QSize(640, 480) << 0 << 3 << 3 << 1 << false;
    QTest::newRow("baseline grey") << grey << QSize(64, 32) << 0 << 1 << 1 << 1 << false;
    QTest::newRow("progressive colour: libjpeg's 10 scans") << progressive << QSize(640, 480) << 2 << 3 << 3 << 10 << true;
    QTest::newRow("progressive grey: libjpeg's 6 scans")
        << jpeg(filled(QSize(64, 32), QImage::Format_Grayscale8), true) << QSize(64, 32) << 2 << 1 << 1 << 6 << true;
    QTest::newRow("empty scans added") << withEmptyScans(progressive, 5) << QSize(640, 480) << 2 << 3 << 3 << 15 << true;
    QTest::newRow("first scan of one component")
        << withFirstScanOfOneComponent(colour) << QSize(640, 480) << 0 << 3 << 1 << 1 << true;
    QTest::newRow("frame header declaring 65500 x 65500")
        << jpegDeclaring(QSize(65500, 65500)) << QSize(65500, 65500) << 0 << 3 << 3 << 1 << false;
    // What follows the end of the picture is never decoded.
    QTest::newRow("scans after the end") << colour + QByteArray::fromHex("ffda000801010001 3f00") << QSize(640, 480) << 0
                                         << 3 << 3 << 1 << false;
    // libjpeg passes over bytes that start no marker, over fill bytes, and over a length below 2
    // as if it were 2: so does the walk, or a scan could hide from it.
    QTest::newRow("garbage between segments") << colour.left(2) + "garbage" + colour.mid(2) << QSize(640, 480) << 0 << 3 << 3
                                              << 1 << false;
    QTest::newRow("fill bytes before a marker") << colour.left(2) + "\xff\xff\xff" + colour.mid(2) << QSize(640, 480) << 0 << 3
                                                << 3 << 1 << false;
    QTest::newRow("segment length of 0") << colour.left(2) + QByteArray::fromHex("ffe00000") + colour.mid(2) << QSize(640, 480)
                                         << 0 << 3 << 3 << 1 << false;
    QTest::newRow("no start of image") << colour.mid(2) << QSize() << -1 << 0 << 0 << 0 << true;
    QTest::newRow("one byte") << QByteArray("\xff", 1) << QSize() << -1 << 0 << 0 << 0 << true;
    QTest::newRow("GIF") << gifWithScreen(QSize(10, 10)) << QSize() << -1 << 0 << 0 << 0 << true;
}

void TestPictureCost::jpegMarkers()
{
    QFETCH(QByteArray, bytes);
    const JpegMarkers markers = JpegMarkers::read(bytes);
    QTEST(markers.size, "size");
    QTEST(markers.frameType, "frameType");
    QTEST(markers.components, "components");
    QTEST(markers.firstScanComponents, "firstScanComponents");
    QTEST(markers.scans, "scans");
    QTEST(markers.decodedWhole(), "decodedWhole");
}

// A picture cut anywhere is read within its bytes (the sanitizers check every read) and tells no
// more than the whole picture: never another size, never more scans.
void TestPictureCost::everyCutOfAPictureIsRead()
{
    const QByteArray progressive = withEmptyScans(jpeg(filled(QSize(64, 48), QImage::Format_RGB32), true), 3);
    const JpegMarkers whole = JpegMarkers::read(progressive);
    QCOMPARE(whole.scans, 13);
    int scans = 0;
    for (int length = 0; length <= progressive.size(); ++length) {
        const JpegMarkers cut = JpegMarkers::read(progressive.left(length));
        QVERIFY(cut.size.isEmpty() || cut.size == whole.size);
        QVERIFY2(cut.scans >= scans && cut.scans <= whole.scans, qPrintable(QString::number(length)));
        scans = cut.scans;
    }
    QCOMPARE(scans, whole.scans);
    const QByteArray gif = gifWithScreen(QSize(300, 200));
    for (int length = 0; length < gif.size(); ++length) {
        const QSize screen = Ombrel::gifScreen(gif.left(length));
        QCOMPARE(screen, length < 13 ? QSize() : QSize(300, 200));
    }
    // A cut animation is walked up to its cut, with no fault: Qt decodes up to there.
    const QByteArray animation = animatedGif(QSize(40, 30), 3);
    int frames = 0;
    for (int length = 0; length <= animation.size(); ++length) {
        const GifFrames cut = GifFrames::read(animation.left(length));
        QVERIFY2(cut.fault.isEmpty(), qPrintable(QString::number(length)));
        QVERIFY(cut.frames() >= frames && cut.frames() <= 3);
        frames = cut.frames();
    }
    QCOMPARE(frames, 3);
    // A cut SVG is read within its bytes; only the whole one is an SVG as the suite writes it.
    const QByteArray signature = signatureSvg();
    for (int length = 0; length < signature.size(); ++length)
        QVERIFY(!SvgDocument::read(signature.left(length)).fault.isEmpty());
    QCOMPARE(SvgDocument::read(signature).fault, QString());
}

void TestPictureCost::largeBytesAreWalkedQuickly_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const int size = 20 << 20; // the image store's ceiling
    const QByteArray start("\xff\xd8", 2);
    QByteArray stuffed(size, '\0');
    for (int i = 0; i < size; i += 2)
        stuffed[i] = '\xff';
    QTest::newRow("stuffed bytes") << start + stuffed;
    QTest::newRow("fill bytes") << start + QByteArray(size, '\xff');
    QTest::newRow("noise") << start + noiseBytes(size, 58);
    QTest::newRow("empty segments") << start + QByteArray::fromHex("fffe0002").repeated(size / 4);
    // A 100 MP frame of single-pixel codes (code 0 after a clear, read at every width as the table
    // grows): every byte is walked, each code on its own.
    QByteArray zeros = gifOfCodes(QSize(10000, 10000), QRect(0, 0, 10000, 10000), {4});
    zeros.chop(2); // the terminator and the trailer: the data goes on after the clear code
    QTest::newRow("GIF frame of 20 MiB of codes") << zeros + QByteArray::fromHex("ff" + QByteArray("00").repeated(255)).repeated(size / 256) + "\0;";
    QTest::newRow("GIF of 20 MiB of empty frames") << gifOfEmptyFrames(size);
    const QByteArray path = padPath("M1,1 L2,2");
    QTest::newRow("SVG of its largest size, all paths") << padForm("width=\"1000\" height=\"1000\"", path.repeated((SvgDocument::maxBytes - 300) / path.size()));
    // Every chunk's checksum is computed, once each: one of the whole size, or the most chunks
    // the bytes hold (empty IDATs, which any number may follow the pixels with).
    const QByteArray dot = pngDeclaring(QSize(1, 1));
    QTest::newRow("PNG of one 20 MiB chunk of pixels") << withPngChunks(dot, pngChunk("IDAT", QByteArray(size, '\0')), true);
    QTest::newRow("PNG of 20 MiB of empty IDATs") << withPngChunks(dot, pngChunk("IDAT", QByteArray()).repeated(size / 12), true);
}

void TestPictureCost::largeBytesAreWalkedQuickly()
{
    QFETCH(QByteArray, bytes);
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    QImageReader reader(&device);
    PictureCost cost;
    // A picture the user chose is prepared up to the store's ceiling (the views are given no more
    // than 8 MiB, which they refuse before any walk). The time this thread walks, and its reader
    // scans: the machine is shared.
    const qint64 ms = BenchTiming::threadElapsedMs([&] { cost = PictureCost::read(reader, bytes); });
    QVERIFY2(ms < 1000 * InstrumentedTiming::slowdown, qPrintable(QString::number(ms)));
    QVERIFY(cost.scans >= 0);
}

// libjpeg gives a scan naming an id the frame lists twice the next of those components, where the
// walk would count the first again: a frame of a 1 x 1 and a 3 x 3 component of one id walked a
// fifth of its work. No encoder lists an id twice.
void TestPictureCost::componentsListedOnce_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("repeated");
    const QByteArray colour = jpeg(filled(QSize(64, 48), QImage::Format_RGB32), true);
    const int frame = colour.indexOf("\xff\xc2"); // its components' ids at 10, 13 and 16
    QVERIFY(frame > 0 && colour.at(frame + 10) == 1 && colour.at(frame + 13) == 2 && colour.at(frame + 16) == 3);
    const auto withIds = [&](char first, char second, char third) {
        QByteArray bytes = colour;
        bytes[frame + 10] = first;
        bytes[frame + 13] = second;
        bytes[frame + 16] = third;
        return bytes;
    };
    QTest::newRow("an encoder's ids") << colour << -1;
    QTest::newRow("ids 1, 1, 3") << withIds(1, 1, 3) << 1;
    QTest::newRow("ids 1, 3, 3") << withIds(1, 3, 3) << 3;
    QTest::newRow("ids 0, 0, 0") << withIds(0, 0, 0) << 0;
}

void TestPictureCost::componentsListedOnce()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, repeated);
    QCOMPARE(JpegMarkers::read(bytes).repeatedComponent, repeated);
    const QString refusal = PictureCost::of(bytes).refusal();
    QCOMPARE(refusal, repeated < 0 ? QString() : QStringLiteral("frame header listing component %1 twice").arg(repeated));
}

void TestPictureCost::reservedMarkersEndTheWalk_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("reservedMarker");
    QTest::addColumn<int>("scans");
    const QByteArray colour = jpeg(filled(QSize(64, 48), QImage::Format_RGB32), true);
    const QByteArray start = colour.left(2);
    QTest::newRow("FF 05 FF FF in a scan, 6553 empty scans behind it")
        << withScansBehindAReservedMarker(colour, 6553) << 0x05 << 11;
    QTest::newRow("FF 02 between segments") << start + QByteArray::fromHex("ff020004abcd") + colour.mid(2) << 0x02 << 0;
    QTest::newRow("FF BF between segments") << start + QByteArray::fromHex("ffbf0002") + colour.mid(2) << 0xbf << 0;
    // TEM (FF 01) stands alone: the walk goes on, as libjpeg does.
    QTest::newRow("FF 01 between segments") << start + QByteArray::fromHex("ff01") + colour.mid(2) << 0 << 10;
    // Inside a segment, the bytes are the segment's: never read as markers.
    QTest::newRow("FF 05 in a comment") << start + QByteArray::fromHex("fffe0006ff05ffff") + colour.mid(2) << 0 << 10;
    QTest::newRow("an encoder's picture") << colour << 0 << 10;
}

void TestPictureCost::reservedMarkersEndTheWalk()
{
    QFETCH(QByteArray, bytes);
    const JpegMarkers markers = JpegMarkers::read(bytes);
    QTEST(markers.reservedMarker, "reservedMarker");
    QTEST(markers.scans, "scans");
    QFETCH(int, reservedMarker);
    if (reservedMarker)
        QCOMPARE(PictureCost::of(bytes).refusal(), QStringLiteral("reserved marker 0x%1").arg(reservedMarker, 2, 16, QLatin1Char('0')));
}

// libjpeg ends a scan's restart intervals whatever they hold, their markers there or not, each a
// marker read and its decoder started again: each interval a scan walks counts, at the interval of
// the last DRI before it, in the scan's units (an interleaved scan's, or a lone component's blocks
// over its own sampled size).
void TestPictureCost::jpegRestartIntervals_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("without"); // the same picture without restarts
    QTest::addColumn<qint64>("intervals");
    const QImage grey = filled(QSize(64, 32), QImage::Format_Grayscale8);
    const QImage colour = filled(QSize(640, 480), QImage::Format_RGB32);
    const QImage uneven = filled(QSize(648, 488), QImage::Format_RGB32);
    const auto interval = [](int units) { return jpegSegment(0xdd, QByteArray(1, char(units >> 8)) + char(units & 0xff)); };
    // A DRI before the scan starting at `scan` (the nth start of scan), the picture otherwise the same.
    const auto before = [](QByteArray jpeg, int scan, const QByteArray &segment) {
        int at = -1;
        for (int i = 0; i <= scan; ++i)
            at = jpeg.indexOf("\xff\xda", at + 1);
        return jpeg.insert(at, segment);
    };
    QTest::newRow("grey, a marker every block") << jpegWithRestarts(grey, 1) << jpegWithRestarts(grey, 0) << qint64(8 * 4);
    QTest::newRow("grey, a marker every third block") << jpegWithRestarts(grey, 3) << jpegWithRestarts(grey, 0) << qint64(11);
    // 4:2:0, 40 x 30 units: a camera's marker each row of units.
    QTest::newRow("colour, a marker each row of units") << jpegWithRestarts(colour, 40) << jpegWithRestarts(colour, 0) << qint64(30);
    QTest::newRow("colour, a marker every unit") << jpegWithRestarts(colour, 1) << jpegWithRestarts(colour, 0) << qint64(1200);
    // libjpeg's ten scans: two of the 41 x 31 units (DC), four of the luminance's 81 x 61 blocks
    // (not its units' 82 x 62) and four of a chrominance's 41 x 31.
    QTest::newRow("progressive 648 x 488, a marker every unit")
        << jpegWithRestarts(uneven, 1, true) << jpegWithRestarts(uneven, 0, true) << qint64(2 * 41 * 31 + 4 * 81 * 61 + 4 * 41 * 31);
    // The interval is libjpeg's from its DRI on, markers or not.
    const QByteArray progressive = jpegWithRestarts(colour, 0, true);
    QTest::newRow("a DRI inserted, no marker in the data") << withSegments(jpeg(colour), interval(1)) << jpeg(colour) << qint64(1200);
    QTest::newRow("a DRI before the last scan, the luminance's") << before(progressive, 9, interval(1)) << progressive << qint64(80 * 60);
    QTest::newRow("a DRI of 0 after the first scan") << before(withSegments(progressive, interval(1)), 1, interval(0)) << progressive
                                                     << qint64(40 * 30);
    QTest::newRow("a DRI after the last scan") << QByteArray(progressive).insert(progressive.size() - 2, interval(1)) << progressive << qint64(0);
    QTest::newRow("grey declaring 22000 x 22000, a marker every block")
        << withSegments(jpegDeclaring(QSize(22000, 22000), false, true), interval(1)) << jpegDeclaring(QSize(22000, 22000), false, true)
        << qint64(2750) * 2750;
}

void TestPictureCost::jpegRestartIntervals()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, without);
    QFETCH(qint64, intervals);
    const JpegMarkers markers = JpegMarkers::read(bytes);
    const JpegMarkers plain = JpegMarkers::read(without);
    QCOMPARE(markers.scans, plain.scans);
    QCOMPARE(markers.restartIntervals, intervals);
    QCOMPARE(plain.restartIntervals, qint64(0));
    QCOMPARE(markers.work, plain.work + intervals * JpegMarkers::restartWork);
}

// Qt's reader has libjpeg keep every comment, EXIF and profile segment up to the end of the
// picture, each appended by a walk of the list.
void TestPictureCost::keptSegments_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("keptSegments");
    QTest::addColumn<QString>("refusal");
    const QByteArray colour = jpeg(filled(QSize(64, 48), QImage::Format_RGB32), true);
    const QByteArray comment = jpegSegment(0xfe, "a comment");
    const QString none;
    QTest::newRow("an encoder's picture") << colour << 0 << none;
    QTest::newRow("EXIF, XMP and a profile in two chunks")
        << withSegments(colour, jpegSegment(0xe1, "Exif") + jpegSegment(0xe1, "XMP") + jpegSegment(0xe2, "ICC_PROFILE").repeated(2)) << 4
        << none;
    QTest::newRow("JFIF and Adobe segments are not kept") << withSegments(colour, jpegSegment(0xe0, "JFIF") + jpegSegment(0xee, "Adobe"))
                                                          << 0 << none;
    // Between scans libjpeg reads markers as before the first.
    QByteArray between = colour;
    between.insert(between.lastIndexOf("\xff\xda"), comment.repeated(3));
    QTest::newRow("comments between scans") << between << 3 << none;
    QTest::newRow("comments after the end") << colour + comment.repeated(1000) << 0 << none;
    QTest::newRow("512") << withSegments(colour, comment.repeated(512)) << 512 << none;
    QTest::newRow("513") << withSegments(colour, comment.repeated(513)) << 513
                         << QStringLiteral("513 comment, EXIF and profile segments, more than 512");
}

void TestPictureCost::keptSegments()
{
    QFETCH(QByteArray, bytes);
    QTEST(JpegMarkers::read(bytes).keptSegments, "keptSegments");
    QTEST(PictureCost::of(bytes).refusal(), "refusal");
}

// libpng keeps text and colour profiles read before and after the pixels, as Qt reads them: each
// chunk whole, as long as it declares, the compressed ones as they inflate (counted by inflating
// them up to the ceiling and no further).
void TestPictureCost::pngKeptBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("kept");
    QTest::addColumn<QString>("fault");
    const QByteArray png = encodedAs(filled(QSize(64, 48), QImage::Format_RGB32), "PNG");
    const QByteArray text(10000, 't');
    const auto dataOf = [](const QByteArray &chunk) { return qint64(chunk.size() - 12); };
    const QByteArray zTxt = pngCompressedChunk("zTXt", "Comment", text);
    const QByteArray profile = colourProfile(10000);
    const QByteArray plain = pngChunk("tEXt", "Comment" + QByteArray(1, '\0') + text);
    const QByteArray plainITxt = pngChunk("iTXt", QByteArray("Comment\0\0\0en\0Comment\0", 21) + text);
    const qint64 max = PictureCost::maxPngTextBytes;
    const QString none;
    const QString ceiling = QStringLiteral("text and profile chunks of more than 4194304 bytes");
    QTest::newRow("an encoder's picture") << png << qint64(0) << none;
    QTest::newRow("zTXt") << withPngChunks(png, zTxt) << qint64(10000) << none;
    QTest::newRow("compressed iTXt") << withPngChunks(png, pngCompressedChunk("iTXt", "Comment", text)) << qint64(10000) << none;
    QTest::newRow("iCCP") << withPngChunks(png, pngCompressedChunk("iCCP", "ICC", profile)) << qint64(profile.size()) << none;
    QTest::newRow("after the pixels") << withPngChunks(png, zTxt, true) << qint64(10000) << none;
    QTest::newRow("plain text") << withPngChunks(png, plain) << dataOf(plain) << none;
    QTest::newRow("uncompressed iTXt") << withPngChunks(png, plainITxt) << dataOf(plainITxt) << none;
    QTest::newRow("EXIF") << withPngChunks(png, pngChunk("eXIf", "MM" + text)) << qint64(10002) << none;
    QTest::newRow("after the end") << png + zTxt << qint64(0) << none;
    // A printer's or scanner's profile: 3.3 MB inflated, counted once (its compressed bytes are
    // the file's).
    const QByteArray printer = lutProfile(45);
    QTest::newRow("a printer's profile") << withPngChunks(png, pngCompressedChunk("iCCP", "Printer RGB", printer)) << qint64(printer.size())
                                         << none;
    // A profile whose header declares 100 MB: libpng allocates it before inflating the rest.
    QByteArray declaring = colourProfile(200);
    qToBigEndian<quint32>(100000000, declaring.data());
    QTest::newRow("a profile declaring 100 MB") << withPngChunks(png, pngCompressedChunk("iCCP", "ICC", declaring)) << qint64(0)
                                                << QStringLiteral("PNG chunk iCCP: a profile of %1 bytes declaring 100000000").arg(declaring.size());
    QTest::newRow("a profile inflating past the ceiling") << withPngChunks(png, pngCompressedChunk("iCCP", "ICC", QByteArray(max + 1, '\0')))
                                                          << qint64(0) << ceiling;
    QTest::newRow("cut, declaring 5 MB") << png.left(33) + QByteArray::fromHex("00500000") + "tEXt" + "Comment" << qint64(0)
                                         << QStringLiteral("PNG chunk tEXt: cut by the end of the bytes");
    QTest::newRow("at the ceiling") << withPngChunks(png, pngCompressedChunk("zTXt", "Comment", QByteArray(max, 't'))) << max << none;
    QTest::newRow("past the ceiling, over two chunks")
        << withPngChunks(png, pngCompressedChunk("zTXt", "Comment", QByteArray(max / 2, 't')).repeated(2) + zTxt) << max << ceiling;
    QTest::newRow("plain text past the ceiling") << withPngChunks(png, pngChunk("tEXt", QByteArray(max + 1, 't'))) << max + 1 << ceiling;
    QTest::newRow("a length past 2^31") << png.left(33) + QByteArray::fromHex("80000000") + "zTXt" + pngChunk("IEND", QByteArray())
                                        << qint64(0) << QStringLiteral("PNG chunk zTXt: a length past 2^31");
}

void TestPictureCost::pngKeptBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, kept);
    QFETCH(QString, fault);
    const PngChunks chunks = PngChunks::read(bytes, PictureCost::maxPngTextBytes);
    QCOMPARE(chunks.fault, fault);
    QCOMPARE(chunks.keptBytes, kept);
    QCOMPARE(PictureCost::of(bytes).refusal(), fault);
}

// The chunks are read as libpng reads them for Qt's reader: a picture the walk passes is read
// without a log line, and the walk refuses the first chunk libpng would warn about (`warning`, as
// Qt prints it) or fail on (libpng writes its failures itself). A few the walk refuses though
// libpng says nothing, being what no encoder writes (`warning` empty).
void TestPictureCost::pngChunks_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("warning");
    const QByteArray png = encodedAs(filled(QSize(64, 48), QImage::Format_RGB32), "PNG");
    const QByteArray grey = encodedAs(filled(QSize(64, 48), QImage::Format_Grayscale8), "PNG");
    const QByteArray indexed = encodedAs(filled(QSize(64, 48), QImage::Format_RGB32).convertToFormat(QImage::Format_Indexed8), "PNG");
    const QByteArray alpha = encodedAs(filled(QSize(64, 48), QImage::Format_ARGB32), "PNG");
    const QByteArray gamma = pngChunk("gAMA", big32(45455));
    const QByteArray srgb = pngChunk("sRGB", QByteArray(1, '\0'));
    const auto points = [](std::initializer_list<quint32> values) {
        QByteArray chunk;
        for (const quint32 value : values)
            chunk += big32(value);
        return pngChunk("cHRM", chunk);
    };
    const QByteArray srgbPoints = points({31270, 32900, 64000, 33000, 30000, 60000, 15000, 6000});
    const QByteArray time = pngChunk("tIME", QByteArray::fromHex("07ea0c0e0c0000"));
    const QByteArray profile = pngCompressedChunk("iCCP", "ICC", colourProfile(3000));
    const auto profileWith = [&png](int at, const QByteArray &bytes) {
        QByteArray changed = colourProfile(3000);
        return withPngChunks(png, pngCompressedChunk("iCCP", "ICC", changed.replace(at, bytes.size(), bytes)));
    };
    const QByteArray text = pngChunk("tEXt", QByteArray("Comment\0hi", 10));
    const QByteArray suggested = pngChunk("sPLT", QByteArray("pal\0\x08", 5) + QByteArray(6, '\1'));
    const QString none;
    const auto chunk = [](const char *type, const char *why) { return QStringLiteral("PNG chunk %1: %2").arg(QLatin1String(type), QLatin1String(why)); };
    // What encoders write passes.
    QTest::newRow("Qt's RGB") << png << none << none;
    QTest::newRow("Qt's grey") << grey << none << none;
    QTest::newRow("Qt's palette") << indexed << none << none;
    QTest::newRow("Qt's 16-bit") << encodedAs(filled(QSize(64, 48), QImage::Format_RGBA64), "PNG") << none << none;
    QTest::newRow("animated") << animatedPng(QSize(16, 12), 3) << none << none;
    QTest::newRow("sRGB, gamma, chromaticities") << withPngChunks(png, srgb + gamma + srgbPoints) << none << none;
    QTest::newRow("gamma, chromaticities, sRGB") << withPngChunks(png, gamma + srgbPoints + srgb) << none << none;
    QTest::newRow("a display profile") << withPngChunks(png, profile) << none << none;
    QTest::newRow("text of every kind, time, EXIF")
        << withPngChunks(png, text + pngCompressedChunk("zTXt", "Comment", "hi") + pngCompressedChunk("iTXt", "Comment", "hi") + time
                                  + pngChunk("eXIf", "MM\0*"))
        << none << none;
    QTest::newRow("text, time and EXIF after the pixels") << withPngChunks(png, text + time + pngChunk("eXIf", "II*\0"), true) << none << none;
    QTest::newRow("an empty text chunk") << withPngChunks(png, pngChunk("tEXt", QByteArray())) << none << none;
    QTest::newRow("a grey transparent colour") << withPngChunks(grey, pngChunk("tRNS", QByteArray::fromHex("0010"))) << none << none;
    QTest::newRow("a suggested palette, a scale") << withPngChunks(png, suggested + pngChunk("sCAL", QByteArray("\x01" "1.5\0" "2", 6)))
                                                  << none << none;
    QTest::newRow("an empty IDAT after the pixels") << withPngChunks(png, pngChunk("IDAT", QByteArray()), true) << none << none;
    QTest::newRow("bytes after its end") << png + "trailing" << none << none;
    // Qt has libpng inflate with its largest window, whatever window the stream's header names: a
    // distance reaches as far back as what was inflated (a row back here), though a writer named
    // too small a window. Past 32 KiB, no window is read.
    QTest::newRow("pixels naming a 256-byte window, reaching a row back") << pngNamingWindow(QSize(100, 20), 0) << none << none;
    const QByteArray repeatedText = noiseBytes(400, 61).toBase64().repeated(4);
    QTest::newRow("text naming a 256-byte window, reaching 536 bytes back")
        << withPngChunks(png, pngChunk("zTXt", QByteArray("Comment\0\0", 9) + withZlibWindow(qCompress(repeatedText, 9).mid(4), 0))) << none << none;
    QTest::newRow("text naming a window of 64 KiB")
        << withPngChunks(png, pngChunk("zTXt", QByteArray("Comment\0\0", 9) + withZlibWindow(qCompress(repeatedText, 9).mid(4), 8)))
        << chunk("zTXt", "text that does not inflate whole") << QStringLiteral("zTXt: invalid window size");
    // Checksums, names, lengths, the header.
    QTest::newRow("a wrong checksum") << withPngChunks(png, withWrongChecksum(pngChunk("prVt", QByteArray()))) << chunk("prVt", "a wrong checksum")
                                      << QStringLiteral("prVt: CRC error");
    QByteArray pixels = png;
    const int idat = pixels.indexOf("IDAT");
    const int checksum = idat + 4 + int(qFromBigEndian<quint32>(pixels.constData() + idat - 4));
    pixels[checksum] = char(pixels.at(checksum) ^ 1);
    QTest::newRow("a wrong checksum of the pixels") << pixels << chunk("IDAT", "a wrong checksum") << none;
    QTest::newRow("a critical chunk unknown") << withPngChunks(png, pngChunk("PRVT", QByteArray())) << chunk("PRVT", "a critical chunk it does not know")
                                               << none;
    QTest::newRow("a type that is no name") << withPngChunks(png, pngChunk("pr1t", QByteArray())) << QStringLiteral("PNG chunk of a type that is no name")
                                            << none;
    QTest::newRow("an ancillary chunk over 8,000,000 bytes") << withPngChunks(png, pngChunk("prVt", QByteArray(8000001, 'x')))
                                                              << chunk("prVt", "8000001 bytes, over 8000000") << QStringLiteral("chunk data is too large");
    QTest::newRow("cut before its end") << png.chopped(12) << QStringLiteral("PNG cut before its end chunk") << none;
    QTest::newRow("an end chunk of 1 byte") << png.chopped(12) + pngChunk("IEND", "x") << chunk("IEND", "1 bytes") << QStringLiteral("IEND: invalid");
    QTest::newRow("a width over 1,000,000") << pngDeclaring(QSize(1000001, 1)) << chunk("IHDR", "a side over 1000000")
                                            << QStringLiteral("Image width exceeds user limit in IHDR");
    QTest::newRow("a bit depth of 3") << pngDeclaring(QSize(1, 1), 3) << chunk("IHDR", "values out of range") << QStringLiteral("Invalid bit depth in IHDR");
    // Chunks allowed once, twice.
    for (const QByteArray &twice : {gamma, srgbPoints, time, pngChunk("bKGD", QByteArray(6, '\0')), pngChunk("sBIT", QByteArray(3, '\x08')),
                                    pngChunk("tRNS", QByteArray(6, '\0')), pngChunk("oFFs", QByteArray(9, '\0')),
                                    pngChunk("pHYs", QByteArray(9, '\0')), pngChunk("eXIf", "MM\0*")}) {
        const QByteArray type = twice.mid(4, 4);
        QTest::newRow(qPrintable(QStringLiteral("two %1").arg(QLatin1String(type)))) << withPngChunks(png, twice.repeated(2))
                                                                                     << chunk(type, "a second one") << QString::fromLatin1(type + ": duplicate");
    }
    QTest::newRow("two profiles") << withPngChunks(png, profile.repeated(2)) << chunk("iCCP", "a second one") << none;
    QTest::newRow("a time before the pixels and after") << withPngChunks(withPngChunks(png, time), time, true) << chunk("tIME", "a second one") << none;
    QTest::newRow("two animation controls") << withPngChunks(animatedPng(QSize(8, 8), 2), pngChunk("acTL", big32(2) + big32(0)))
                                            << chunk("acTL", "a second one") << none;
    // Places.
    QTest::newRow("gamma after the pixels") << withPngChunks(png, gamma, true) << chunk("gAMA", "after the pixels") << QStringLiteral("gAMA: out of place");
    QTest::newRow("offset after the pixels") << withPngChunks(png, pngChunk("oFFs", QByteArray(9, '\0')), true) << chunk("oFFs", "after the pixels")
                                             << QStringLiteral("oFFs: out of place");
    QTest::newRow("a suggested palette after the pixels") << withPngChunks(png, suggested, true) << chunk("sPLT", "after the pixels")
                                                          << QStringLiteral("sPLT: out of place");
    QTest::newRow("a background before the palette") << withPngChunks(indexed, pngChunk("bKGD", QByteArray(1, '\0')))
                                                     << chunk("bKGD", "before the palette") << QStringLiteral("bKGD: out of place");
    QTest::newRow("a transparency before the palette") << withPngChunks(indexed, pngChunk("tRNS", QByteArray(1, '\0')))
                                                       << chunk("tRNS", "before the palette") << QStringLiteral("tRNS: out of place");
    QTest::newRow("a histogram without a palette") << withPngChunks(png, pngChunk("hIST", QByteArray(4, '\0')))
                                                   << chunk("hIST", "before the palette") << QStringLiteral("hIST: out of place");
    QTest::newRow("IDAT after another chunk") << withPngChunks(png, text + pngChunk("IDAT", QByteArray()), true)
                                              << chunk("IDAT", "after another chunk") << QStringLiteral("IDAT: ..Too many IDATs found");
    // Sizes and values.
    QTest::newRow("gamma of 3 bytes") << withPngChunks(png, pngChunk("gAMA", "abc")) << chunk("gAMA", "3 bytes") << QStringLiteral("gAMA: invalid");
    QTest::newRow("gamma 0") << withPngChunks(png, pngChunk("gAMA", big32(0))) << chunk("gAMA", "gamma 0 out of range")
                             << QStringLiteral("gAMA: gamma value out of range");
    QTest::newRow("a time of month 13") << withPngChunks(png, pngChunk("tIME", QByteArray::fromHex("07ea0d0e0c0000")))
                                        << chunk("tIME", "values out of range") << QStringLiteral("Ignoring invalid time value");
    QTest::newRow("a grey background in RGB") << withPngChunks(png, pngChunk("bKGD", QByteArray(2, '\0'))) << chunk("bKGD", "2 bytes")
                                              << QStringLiteral("bKGD: invalid");
    QTest::newRow("a background past 8 bits") << withPngChunks(png, pngChunk("bKGD", QByteArray::fromHex("010000000000")))
                                              << chunk("bKGD", "values out of range") << QStringLiteral("bKGD: invalid color");
    QTest::newRow("a grey background past 8 bits") << withPngChunks(grey, pngChunk("bKGD", QByteArray::fromHex("0100")))
                                                   << chunk("bKGD", "values out of range") << QStringLiteral("bKGD: invalid gray level");
    QTest::newRow("significant bits of 9") << withPngChunks(png, pngChunk("sBIT", QByteArray(3, '\x09'))) << chunk("sBIT", "values out of range")
                                           << QStringLiteral("sBIT: invalid");
    QTest::newRow("significant bits of one channel in RGB") << withPngChunks(png, pngChunk("sBIT", QByteArray(1, '\x08')))
                                                            << chunk("sBIT", "1 bytes") << QStringLiteral("sBIT: invalid");
    QTest::newRow("a transparent colour past 8 bits") << withPngChunks(png, pngChunk("tRNS", QByteArray::fromHex("010000000000")))
                                                      << chunk("tRNS", "values out of range") << QStringLiteral("tRNS chunk has out-of-range samples");
    QTest::newRow("a transparent colour with alpha") << withPngChunks(alpha, pngChunk("tRNS", QByteArray(6, '\0')))
                                                     << chunk("tRNS", "in a picture with an alpha channel")
                                                     << QStringLiteral("tRNS: invalid with alpha channel");
    QTest::newRow("an offset of 8 bytes") << withPngChunks(png, pngChunk("oFFs", QByteArray(8, '\0'))) << chunk("oFFs", "8 bytes")
                                          << QStringLiteral("oFFs: invalid");
    QTest::newRow("chromaticities out of the chart") << withPngChunks(png, points({131270, 32900, 64000, 33000, 30000, 60000, 15000, 6000}))
                                                     << chunk("cHRM", "chromaticities out of range") << QStringLiteral("cHRM: invalid chromaticities");
    QTest::newRow("primaries on a line") << withPngChunks(png, points({31270, 32900, 10000, 10000, 20000, 20000, 30000, 30000}))
                                         << chunk("cHRM", "chromaticities of no colour space") << QStringLiteral("cHRM: invalid chromaticities");
    QTest::newRow("sRGB, then gamma 1.0") << withPngChunks(png, srgb + pngChunk("gAMA", big32(100000))) << chunk("gAMA", "gamma 100000 beside sRGB")
                                          << QStringLiteral("gAMA: gamma value does not match sRGB");
    QTest::newRow("gamma 1.0, then sRGB") << withPngChunks(png, pngChunk("gAMA", big32(100000)) + srgb) << chunk("sRGB", "beside gamma 100000")
                                          << QStringLiteral("sRGB: gamma value does not match sRGB");
    QTest::newRow("sRGB, then other chromaticities")
        << withPngChunks(png, srgb + points({31270, 32900, 70000, 29000, 30000, 60000, 15000, 6000})) << chunk("cHRM", "chromaticities other than sRGB's")
        << QStringLiteral("cHRM: inconsistent chromaticities");
    // A profile beside sRGB passes (pngChunksWarnedAboutOnce); what follows the pair is compared as
    // libpng compares it: with sRGB after a profile, nothing after a profile after sRGB.
    QTest::newRow("a profile, sRGB, then gamma 1.0") << withPngChunks(png, profile + srgb + pngChunk("gAMA", big32(100000)))
                                                     << chunk("gAMA", "gamma 100000 beside sRGB") << QStringLiteral("gAMA: gamma value does not match sRGB");
    QTest::newRow("a profile, sRGB, then other chromaticities")
        << withPngChunks(png, profile + srgb + points({31270, 32900, 70000, 29000, 30000, 60000, 15000, 6000}))
        << chunk("cHRM", "chromaticities other than sRGB's") << QStringLiteral("cHRM: inconsistent chromaticities");
    QTest::newRow("gamma 1.0, a profile, then sRGB") << withPngChunks(png, pngChunk("gAMA", big32(100000)) + profile + srgb)
                                                     << chunk("sRGB", "beside gamma 100000") << QStringLiteral("sRGB: gamma value does not match sRGB");
    QTest::newRow("sRGB, a profile, then gamma 0") << withPngChunks(png, srgb + profile + pngChunk("gAMA", big32(0)))
                                                   << chunk("gAMA", "gamma 0 out of range") << QStringLiteral("gAMA: gamma value out of range");
    QTest::newRow("sRGB, then a short profile chunk") << withPngChunks(png, srgb + pngChunk("iCCP", "ICC")) << chunk("iCCP", "3 bytes")
                                                      << QStringLiteral("iCCP: too short");
    QTest::newRow("rendering intent 4") << withPngChunks(png, pngChunk("sRGB", QByteArray(1, '\4'))) << chunk("sRGB", "rendering intent 4")
                                        << QStringLiteral("invalid sRGB rendering intent");
    QTest::newRow("a short profile chunk") << withPngChunks(png, pngChunk("iCCP", "ICC")) << chunk("iCCP", "3 bytes") << QStringLiteral("iCCP: too short");
    QTest::newRow("a grey profile in RGB") << profileWith(16, "GRAY") << chunk("iCCP", "a profile of another colour space")
                                           << QStringLiteral("Gray color space not permitted on RGB PNG");
    QTest::newRow("a grey picture's RGB profile, then gamma 0") << withPngChunks(grey, profile + pngChunk("gAMA", big32(0)))
                                                                << chunk("gAMA", "gamma 0 out of range") << QStringLiteral("gAMA: gamma value out of range");
    QTest::newRow("a grey picture's RGB profile, then sRGB of intent 4") << withPngChunks(grey, profile + pngChunk("sRGB", QByteArray(1, '\4')))
                                                                         << chunk("sRGB", "rendering intent 4") << none;
    QTest::newRow("a profile tag outside the profile") << profileWith(128 + 4 + 8, big32(5000)) << chunk("iCCP", "a profile tag outside the profile")
                                                       << QStringLiteral("ICC profile tag outside profile");
    QTest::newRow("a device link profile") << profileWith(12, "link") << chunk("iCCP", "a profile of another class")
                                           << QStringLiteral("unexpected DeviceLink ICC profile class");
    QTest::newRow("a profile shorter than declared")
        << withPngChunks(png, pngCompressedChunk("iCCP", "ICC", colourProfile(3000).chopped(1)))
        << chunk("iCCP", qPrintable(QStringLiteral("a profile of %1 bytes declaring %2").arg(colourProfile(3000).size() - 1).arg(colourProfile(3000).size())))
        << QStringLiteral("iCCP: unexpected zlib return code");
    QTest::newRow("a palette in a grey picture") << withPngChunks(grey, pngChunk("PLTE", QByteArray(6, '\0'))) << chunk("PLTE", "a palette in a grey picture")
                                                 << QStringLiteral("PLTE: ignored in grayscale PNG");
    QTest::newRow("a palette of 4 bytes") << withPngChunks(png, pngChunk("PLTE", QByteArray(4, '\0'))) << chunk("PLTE", "4 bytes")
                                          << QStringLiteral("PLTE: invalid");
    QByteArray cut = pngCompressedChunk("zTXt", "Comment", QByteArray(1000, 'x'));
    QTest::newRow("compressed text cut") << withPngChunks(png, pngChunk("zTXt", cut.mid(8, cut.size() - 15))) << chunk("zTXt", "text that does not inflate whole")
                                         << QStringLiteral("zTXt: truncated");
    QTest::newRow("compressed text of method 1") << withPngChunks(png, pngChunk("zTXt", QByteArray("Comment\0\1", 9) + qCompress(QByteArray("x")).mid(4)))
                                                 << chunk("zTXt", "a keyword or compression it does not read")
                                                 << QStringLiteral("zTXt: unknown compression type");
    QTest::newRow("international text of flag 2") << withPngChunks(png, pngChunk("iTXt", QByteArray("Comment\0\2\0\0\0x", 14)))
                                                  << chunk("iTXt", "a keyword or compression it does not read") << QStringLiteral("iTXt: bad compression info");
    QTest::newRow("EXIF of no byte order") << withPngChunks(png, pngChunk("eXIf", "MI\0*")) << chunk("eXIf", "no byte order")
                                           << QStringLiteral("eXIf: incorrect byte-order specifier");
    // libpng drops an EXIF of the JPEG segment's prefix, so a second one is no duplicate to it: each
    // warns.
    const QByteArray prefixedExif = pngChunk("eXIf", QByteArray("Exif\0\0MM\0*\0\0\0\x08\0\0", 16));
    QTest::newRow("two EXIF of the JPEG prefix") << withPngChunks(png, prefixedExif.repeated(2)) << chunk("eXIf", "a second one")
                                                 << QStringLiteral("eXIf: incorrect byte-order specifier");
    QTest::newRow("EXIF of the JPEG prefix, then no byte order") << withPngChunks(png, pngChunk("eXIf", QByteArray("Exif\0\0MI\0*", 10)))
                                                                << chunk("eXIf", "no byte order") << QStringLiteral("eXIf: incorrect byte-order specifier");
    QTest::newRow("a suggested palette of a broken entry") << withPngChunks(png, pngChunk("sPLT", QByteArray("pal\0\x08", 5) + QByteArray(5, '\1')))
                                                           << chunk("sPLT", "values it does not read") << QStringLiteral("sPLT chunk has bad length");
    QTest::newRow("a scale that is no number") << withPngChunks(png, pngChunk("sCAL", QByteArray("\x01" "x\0" "2", 4)))
                                               << chunk("sCAL", "values it does not read") << QStringLiteral("sCAL: bad width format");
    // Counts: libpng keeps up to 1,000 text chunks, and an encoder writes a dozen chunks at most.
    QTest::newRow("1,000 text chunks") << withPngChunks(png, text.repeated(1000)) << QStringLiteral("more than 512 ancillary PNG chunks")
                                       << QStringLiteral("no space in chunk cache");
    QTest::newRow("513 private chunks") << withPngChunks(png, pngChunk("prVt", QByteArray()).repeated(513))
                                        << QStringLiteral("more than 512 ancillary PNG chunks") << none;
    QTest::newRow("511 private chunks and the writer's pHYs") << withPngChunks(png, pngChunk("prVt", QByteArray()).repeated(511)) << none << none;
}

void TestPictureCost::pngChunks()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, fault);
    QFETCH(QString, warning);
    QCOMPARE(PngChunks::read(bytes, PictureCost::maxPngTextBytes).fault, fault);
    QCOMPARE(PictureCost::of(bytes).refusal(), fault);
    LogCapture log;
    QBuffer source;
    source.setData(bytes);
    source.open(QIODevice::ReadOnly);
    QImageReader reader(&source, "png");
    reader.read();
    if (fault.isEmpty())
        QCOMPARE(log.lines(), QStringList());
    else if (!warning.isEmpty())
        QVERIFY2(log.lines().join(QLatin1Char('\n')).contains(warning), qPrintable(log.lines().join(QLatin1Char('\n'))));
    if (bytes.size() > 20000)
        return;
    // Every cut is read within its bytes (the sanitizers check every read) and refused.
    for (int length = 0; length < bytes.size() - (bytes.endsWith("trailing") ? 8 : 0); ++length) {
        const PngChunks cutChunks = PngChunks::read(bytes.left(length), PictureCost::maxPngTextBytes);
        QVERIFY2(!cutChunks.fault.isEmpty() || cutChunks.size.isEmpty(), qPrintable(QString::number(length)));
    }
}

// What real pictures carry and libpng warns about once: each chunk is allowed once (a second one is
// refused), so the warning cannot repeat, and Qt shows the pixels. A profile after sRGB and the
// colour chunks after a profile libpng drops are passed over without a word.
void TestPictureCost::pngChunksWarnedAboutOnce_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("plain"); // the same pixels without the chunks
    QTest::addColumn<QString>("warning");  // the line libpng writes through Qt; empty for none
    const QByteArray png = encodedAs(filled(QSize(64, 48), QImage::Format_RGB32), "PNG");
    const QByteArray grey = encodedAs(filled(QSize(64, 48), QImage::Format_Grayscale8), "PNG");
    const QByteArray greyAlpha = greyAlphaPng(QSize(64, 48));
    const QByteArray profile = pngCompressedChunk("iCCP", "ICC Profile", colourProfile(3000));
    const QByteArray srgb = pngChunk("sRGB", QByteArray(1, '\0'));
    const QByteArray gammaOne = pngChunk("gAMA", big32(100000));
    QByteArray otherPoints;
    for (const quint32 value : {31270, 32900, 70000, 29000, 30000, 60000, 15000, 6000})
        otherPoints += big32(value);
    const QByteArray chromaticities = pngChunk("cHRM", otherPoints);
    const QString rgbInGrey = QStringLiteral("libpng warning: iCCP: profile 'ICC Profile': 'RGB ': RGB color space not permitted on grayscale PNG");
    const QString noByteOrder = QStringLiteral("libpng warning: eXIf: incorrect byte-order specifier");
    const QString twoProfiles = QStringLiteral("libpng warning: iCCP: too many profiles");
    QTest::newRow("a grey picture keeping an RGB profile, as PIL's convert(\"L\") writes") << withPngChunks(grey, profile) << grey << rgbInGrey;
    QTest::newRow("a grey picture with alpha keeping an RGB profile") << withPngChunks(greyAlpha, profile) << greyAlpha << rgbInGrey;
    QTest::newRow("a grey picture's RGB profile, then gamma 1.0, other chromaticities and sRGB")
        << withPngChunks(grey, profile + gammaOne + chromaticities + srgb) << grey << rgbInGrey;
    QTest::newRow("EXIF of the JPEG prefix") << withPngChunks(png, pngChunk("eXIf", QByteArray("Exif\0\0MM\0*\0\0\0\x08\0\0", 16))) << png
                                             << noByteOrder;
    QTest::newRow("EXIF of the JPEG prefix, little-endian, after the pixels")
        << withPngChunks(png, pngChunk("eXIf", QByteArray("Exif\0\0II*\0\x08\0\0\0\0\0", 16)), true) << png << noByteOrder;
    QTest::newRow("sRGB, then a profile") << withPngChunks(png, srgb + profile) << png << twoProfiles;
    QTest::newRow("sRGB, a profile, then gamma 1.0 and other chromaticities") << withPngChunks(png, srgb + profile + gammaOne + chromaticities)
                                                                            << png << twoProfiles;
    QTest::newRow("a profile, then sRGB") << withPngChunks(png, profile + srgb) << png << QString();
    QTest::newRow("a profile, sRGB, then sRGB's gamma") << withPngChunks(png, profile + srgb + pngChunk("gAMA", big32(45455))) << png << QString();
}

void TestPictureCost::pngChunksWarnedAboutOnce()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, plain);
    QFETCH(QString, warning);
    QCOMPARE(PngChunks::read(bytes, PictureCost::maxPngTextBytes).fault, QString());
    QCOMPARE(PictureCost::of(bytes).refusal(), QString());
    const auto decoded = [](const QByteArray &picture) {
        QBuffer source;
        source.setData(picture);
        source.open(QIODevice::ReadOnly);
        QImageReader reader(&source, "png");
        return reader.read().convertToFormat(QImage::Format_ARGB32);
    };
    const QImage expected = decoded(plain);
    QVERIFY(!expected.isNull());
    LogCapture log;
    const QImage image = decoded(bytes);
    QCOMPARE(log.lines(), warning.isEmpty() ? QStringList() : QStringList{warning});
    QCOMPARE(image, expected);
}

void TestPictureCost::gifScreen_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("screen");
    QByteArray older = gifWithScreen(QSize(640, 480));
    older.replace(0, 6, "GIF87a");
    QTest::newRow("43 bytes, screen 14000 x 14000") << gifWithScreen(QSize(14000, 14000)) << QSize(14000, 14000);
    QTest::newRow("screen larger than its frame") << gifWithScreen(QSize(640, 480), QSize(2, 2)) << QSize(640, 480);
    QTest::newRow("GIF87a") << older << QSize(640, 480);
    QTest::newRow("screen 65535 x 65535") << gifWithScreen(QSize(65535, 65535)) << QSize(65535, 65535);
    // Qt takes a side of 0 from the frames: the header vouches for no size.
    QTest::newRow("screen 0 x 0") << gifWithScreen(QSize(0, 0), QSize(14000, 14000)) << QSize();
    QTest::newRow("screen 0 x 480") << gifWithScreen(QSize(0, 480)) << QSize();
    QTest::newRow("cut in its screen") << gifWithScreen(QSize(640, 480)).left(12) << QSize();
    QTest::newRow("other signature") << QByteArray("GIF90a") + gifWithScreen(QSize(640, 480)).mid(6) << QSize();
    QTest::newRow("JPEG") << jpegDeclaring(QSize(640, 480)) << QSize();
}

void TestPictureCost::gifScreen()
{
    QFETCH(QByteArray, bytes);
    QTEST(Ombrel::gifScreen(bytes), "screen");
}

// Qt decodes a frame's codes to the end of its data: a frame passes when its codes cost what its
// area says, as an encoder writes them.
void TestPictureCost::gifFrames_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("frames"); // whose descriptors are read, the one of a fault included
    QTest::addColumn<QString>("fault");
    const QSize screen(3, 2);
    const QRect whole(0, 0, 3, 2);
    // Clear 4, end 5; after a colour each code adds one string to the table (6, 7, …): code 6
    // then names the colour twice, code 7 three times.
    QTest::newRow("an encoder's animation") << animatedGif(QSize(64, 48), 4) << 4 << QString();
    QTest::newRow("43 bytes, one pixel on the screen") << gifWithScreen(QSize(640, 480)) << 1 << QString();
    QTest::newRow("its area exactly") << gifOfCodes(screen, whole, {4, 0, 6, 7, 5}) << 1 << QString();
    QTest::newRow("less than its area") << gifOfCodes(screen, whole, {4, 1, 1, 5}) << 1 << QString();
    QTest::newRow("no end code") << gifOfCodes(screen, whole, {4, 1, 1, 1}) << 1 << QString();
    QTest::newRow("clear codes only") << gifOfCodes(screen, whole, QVector<int>(40, 4)) << 1 << QString();
    QTest::newRow("output past its area") << gifOfCodes(screen, whole, {4, 0, 6, 7, 1, 5}) << 1
                                          << QStringLiteral("frame 1: LZW output past its 6 pixels");
    QTest::newRow("codes past the screen's frame") << gifWithCodesPastItsFrame(QSize(64, 48), 4096) << 1
                                                   << QStringLiteral("frame 1: LZW output past its 3072 pixels");
    QTest::newRow("data after its end code") << gifOfCodes(screen, whole, {4, 0, 5}, "\x44") << 1
                                             << QStringLiteral("frame 1: data after its end code");
    QTest::newRow("a code before it is defined") << gifOfCodes(screen, whole, {4, 0, 7, 5}) << 1
                                                 << QStringLiteral("frame 1: code 7 before it is defined");
    QTest::newRow("a first code that is no colour") << gifOfCodes(screen, whole, {4, 6, 5}) << 1
                                                    << QStringLiteral("frame 1: code 6 where a colour starts the table");
    QTest::newRow("a frame outside its screen") << gifOfCodes(screen, QRect(1, 0, 3, 2), {4, 0, 5}) << 1
                                                << QStringLiteral("frame 1: 3 x 2 at 1, 0, outside the screen");
    QTest::newRow("LZW code size 9") << gifOfCodes(screen, whole, {}, QByteArray(), 9) << 1
                                     << QStringLiteral("frame 1: LZW code size 9");
    // Qt reads a graphic control by its length byte: of none, it reads the next byte as a
    // sub-block's length, and its packed fields from what the blocks before left; of another length
    // than 4 (no encoder writes one), its fields past that length.
    const QByteArray controlled = gifWithScreen(QSize(640, 480));
    const int controlLength = controlled.indexOf("\x21\xf9") + 2;
    QTest::newRow("graphic control of no byte") << QByteArray(controlled).replace(controlLength, 1, QByteArray(1, '\0')) << 0
                                                << QStringLiteral("frame 1: graphic control of 0 bytes");
    QTest::newRow("graphic control of 5 bytes") << QByteArray(controlled).replace(controlLength, 1, "\x05") << 0
                                                << QStringLiteral("frame 1: graphic control of 5 bytes");
    // Qt reads an application extension's identifier by its length byte too: of none, it takes the
    // next byte for a sub-block's length and reads on, where the walk would end the extension.
    QTest::newRow("application identifier of no byte") << withGifBlocks(controlled, QByteArray::fromHex("21ff0000")) << 0
                                                       << QStringLiteral("frame 1: application identifier of 0 bytes");
    QTest::newRow("application identifier of no byte, then a looping block")
        << withGifBlocks(controlled, QByteArray::fromHex("21ff00" "03010000" "00")) << 0 << QStringLiteral("frame 1: application identifier of 0 bytes");
    QTest::newRow("application identifier of 10 bytes")
        << withGifBlocks(controlled, QByteArray::fromHex("21ff0a") + "NETSCAPE2." + QByteArray::fromHex("03010000" "00")) << 0
        << QStringLiteral("frame 1: application identifier of 10 bytes");
    QTest::newRow("an encoder's animation behind a comment, an XMP packet and a plain text")
        << withGifBlocks(animatedGif(QSize(64, 48), 4), gifWritersBlocks()) << 4 << QString();
    // Qt's size scan counts a frame from its descriptor, and its decoder shows what came of it.
    const QByteArray coded = gifOfCodes(screen, whole, {4, 0, 6, 5});
    const int descriptorEnd = coded.indexOf("\x21\xf9") + 8 + 10; // after the graphic control, the descriptor
    QTest::newRow("cut in its data") << coded.chopped(4) << 1 << QString();
    QTest::newRow("cut after its descriptor") << coded.left(descriptorEnd) << 1 << QString();
    QTest::newRow("cut in its descriptor") << coded.left(descriptorEnd - 1) << 0 << QString();
    QTest::newRow("no GIF") << jpeg(filled(QSize(8, 8), QImage::Format_RGB32)) << 0 << QString();
}

void TestPictureCost::gifFrames()
{
    QFETCH(QByteArray, bytes);
    const GifFrames gif = GifFrames::read(bytes);
    QTEST(gif.frames(), "frames");
    QTEST(gif.fault, "fault");
    QFETCH(QString, fault);
    if (!fault.isEmpty())
        QCOMPARE(PictureCost::of(bytes).refusal(), fault);
}

// Qt's reader finds a GIF's frames with a scan of its own, which decodes no pixel: at every cut of
// the bytes, the frames it finds are the ones the walk counted, and the size it reports is the
// walk's; its decoder then shows those frames, each announced at the size the walk counted for it.
void TestPictureCost::gifFramesAsQtScansThem_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QVector<QSize>>("sizes");
    const QSize small(64, 48);
    const QByteArray animation = animatedGif(small, 4);
    QTest::newRow("an encoder's animation") << animation << QVector<QSize>(4, small);
    QTest::newRow("behind a comment, an XMP packet and a plain text") << withGifBlocks(animation, gifWritersBlocks()) << QVector<QSize>(4, small);
    QTest::newRow("trimmed: a 150 x 100 frame at 1125, 750 on a 2400 x 1600 screen")
        << gifWithScreen(QSize(2400, 1600), QSize(150, 100), QPoint(1125, 750)) << QVector<QSize>{QSize(1275, 1600)};
    // A side over ten times a frame's (and 200 pixels) is taken from the frame, and kept after.
    QTest::newRow("sides taken from frame to frame")
        << animatedGif(QSize(30000, 8), {QRect(20000, 0, 100, 8), QRect(0, 0, 50, 8), QRect(0, 0, 3000, 8)})
        << QVector<QSize>{QSize(20100, 8), QSize(50, 8), QSize(50, 8)};
}

void TestPictureCost::gifFramesAsQtScansThem()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QVector<QSize>, sizes);
    const GifFrames gif = GifFrames::read(bytes);
    QCOMPARE(gif.fault, QString());
    QCOMPARE(gif.sizes, sizes);
    for (int length = 13; length <= bytes.size(); ++length) {
        const QByteArray cut = bytes.left(length);
        const GifFrames walked = GifFrames::read(cut);
        QBuffer device;
        device.setData(cut);
        device.open(QIODevice::ReadOnly);
        QImageReader reader(&device, "gif");
        const QString at = QStringLiteral("cut at %1").arg(length);
        QVERIFY2(walked.fault.isEmpty(), qPrintable(at));
        QVERIFY2(reader.imageCount() == walked.frames(), qPrintable(at));
        QVERIFY2(reader.size() == (walked.frames() > 0 ? walked.announced() : QSize()), qPrintable(at));
    }
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    QImageReader reader(&device, "gif");
    int frames = 0;
    for (;;) {
        const QSize announced = reader.size();
        const QImage image = reader.read();
        if (image.isNull())
            break;
        QVERIFY(frames < sizes.size());
        QCOMPARE(announced, sizes.at(frames));
        QCOMPARE(image.size(), gif.screen);
        ++frames;
    }
    QCOMPARE(frames, sizes.size());
}

// Whatever makes Qt's reader read the bytes otherwise than the walk, the size it announces and the
// frames its scan finds are compared with the walk's before anything is decoded: a reader given
// other bytes than the walk's stands for one that reads them otherwise.
void TestPictureCost::readerFindingOtherwiseIsRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("readersBytes");
    QTest::addColumn<QString>("fault");
    const QSize small(64, 48);
    const QByteArray still = gifWithScreen(small, small);
    QTest::newRow("as the walk") << still << still << QString();
    QTest::newRow("a GIF frame more") << still << animatedGif(small, 2) << QStringLiteral("2 frames found by its reader, 1 counted");
    QTest::newRow("a GIF frame fewer") << animatedGif(small, 3) << animatedGif(small, 2) << QStringLiteral("2 frames found by its reader, 3 counted");
    QTest::newRow("a GIF's first frame of another size")
        << gifWithScreen(QSize(2400, 1600), QSize(150, 100), QPoint(1125, 750)) << gifWithScreen(QSize(2400, 1600), QSize(150, 100))
        << QStringLiteral("size 150 x 1600 announced by its reader, 1275 x 1600 counted");
    QTest::newRow("a PNG of another size") << pngDeclaring(QSize(640, 480)) << pngDeclaring(QSize(480, 640))
                                           << QStringLiteral("size 480 x 640 announced by its reader, 640 x 480 counted");
}

void TestPictureCost::readerFindingOtherwiseIsRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, readersBytes);
    QBuffer device;
    device.setData(readersBytes);
    device.open(QIODevice::ReadOnly);
    QImageReader reader(&device);
    QTEST(PictureCost::read(reader, bytes).fault, "fault");
}

namespace {

// What Qt's own SVG reader makes of `bytes`: the size it announces, the picture it decodes (at
// `scaledSize` when one is given), the lines it writes to the log meanwhile, and the time it takes.
struct QtReading
{
    QSize announced;
    QSize decoded;
    QStringList log;
    qint64 ms = 0;
};

QtReading readByQt(const QByteArray &bytes, const QSize &scaledSize = QSize())
{
    QBuffer source;
    source.setData(bytes);
    source.open(QIODevice::ReadOnly);
    QImageReader reader(&source, "svg");
    QtReading reading;
    LogCapture log;
    // The time this thread reads: the machine is shared.
    reading.ms = BenchTiming::threadElapsedNs([&] {
                     reading.announced = reader.size();
                     if (scaledSize.isValid())
                         reader.setScaledSize(scaledSize);
                     reading.decoded = reader.read().size();
                 })
        / 1000000;
    reading.log = log.lines();
    return reading;
}

QByteArray padRoot(const QByteArray &width, const QByteArray &height, const QByteArray &content = padPath("M1,2 L30,40"))
{
    return padForm("width=\"" + width + "\" height=\"" + height + '"', content);
}

} // namespace

// An SVG passes only in the form the pad writes it, read as Qt reads it: its size is the size Qt
// announces, and Qt reads it without a warning. Everything else is refused, whatever Qt would make
// of it: a unit, sign or exponent Qt reads up to its first letter, a side under a pixel Qt takes
// from the viewBox, an element or attribute the pad never writes, a value Qt warns about.
void TestPictureCost::svgDocument_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("fault");
    const QString none;
    const QByteArray line = padPath("M1,2 L30,40");
    const auto pathOf = [](const QByteArray &attributes) { return padRoot("100", "100", "<path " + attributes + "/>"); };
    QTest::newRow("a signature of the pad") << signatureSvg() << QSize(1000, 1000) << none;
    QTest::newRow("a tagged picture: no declaration, no namespace") << taggedPicture("tag") << QSize(1, 1) << none;
    QTest::newRow("blanks, comments, apostrophes and an end tag")
        << QByteArray("<?xml version='1.0' encoding='utf-8'?>\n<!-- drawn -->\n<svg\twidth = '640'\r\nheight=\"480\" >\n  "
                      "<path d='M1,2 L3,4'></path>\n  <path stroke=\"#0a0\" d=\"M1,2 L3,4\" /><!---->\n</svg>\n<!-- end -->\n")
        << QSize(640, 480) << none;
    QTest::newRow("a declaration of its version alone") << QByteArray("<?xml version=\"1.0\"?><svg width=\"5\" height=\"5\"/>")
                                                        << QSize(5, 5) << none;
    QTest::newRow("sides truncated, as Qt keeps them") << padRoot("640.99", "480.5") << QSize(640, 480) << none;
    QTest::newRow("a side under two pixels") << padRoot("1.99", "1", QByteArray()) << QSize(1, 1) << none;
    QTest::newRow("a side of 30000") << padRoot("30000", "1", QByteArray()) << QSize(30000, 1) << none;
    QTest::newRow("a filled path of colours by name and digits")
        << pathOf("stroke=\"#A0b1C2\" fill=\"darkolivegreen\" stroke-width=\"0\" d=\"M0,0 L10,0 L10,10\"") << QSize(100, 100) << none;
    QTest::newRow("moves alone, spaced twice") << pathOf("d=\"M1,2  M3.25,4\"") << QSize(100, 100) << none;
    QTest::newRow("no path") << padRoot("7", "9", QByteArray()) << QSize(7, 9) << none;
    // The root's size, as Qt reads it.
    QTest::newRow("a side under a pixel") << padRoot("0.9", "0.9") << QSize() << QStringLiteral("a width of \"0.9\"");
    QTest::newRow("one side under a pixel") << padRoot("1", "0.9") << QSize() << QStringLiteral("a height of \"0.9\"");
    QTest::newRow("a sign, an exponent, blanks") << padRoot(" +0.9e0 ", "1") << QSize() << QStringLiteral("a width of \" +0.9e0 \"");
    QTest::newRow("a sign, an exponent, a unit") << padRoot("+9e-1px", "1") << QSize() << QStringLiteral("a width of \"+9e-1px\"");
    QTest::newRow("in pixels") << padRoot("640px", "480") << QSize() << QStringLiteral("a width of \"640px\"");
    QTest::newRow("in percent") << padRoot("100%", "100") << QSize() << QStringLiteral("a width of \"100%\"");
    QTest::newRow("an exponent") << padRoot("1e3", "1") << QSize() << QStringLiteral("a width of \"1e3\"");
    QTest::newRow("a point without digits") << padRoot("5.", "1") << QSize() << QStringLiteral("a width of \"5.\"");
    QTest::newRow("digits after a point alone") << padRoot(".5", "1") << QSize() << QStringLiteral("a width of \".5\"");
    QTest::newRow("a side past 1000000") << padRoot("1000000.5", "1") << QSize() << QStringLiteral("a width of \"1000000.5\"");
    QTest::newRow("a number of 33 characters") << padRoot("1." + QByteArray(31, '0'), "1") << QSize()
                                               << QStringLiteral("a width of \"1.%1\"").arg(QString(31, QLatin1Char('0')));
    QTest::newRow("an empty width") << padRoot("", "1") << QSize() << QStringLiteral("a width of \"\"");
    QTest::newRow("no height") << padForm("width=\"100\"", line) << QSize() << QStringLiteral("no size its root element vouches for");
    // A viewBox, whatever its numbers: Qt reads "20px" as 20, and a side of 0 from it.
    QTest::newRow("a viewBox") << padForm("width=\"100\" height=\"100\" viewBox=\"0 0 100 100\"", line) << QSize()
                               << QStringLiteral("an attribute viewBox on <svg>");
    QTest::newRow("a viewBox in pixels") << padForm("width=\"2000\" height=\"2000\" viewBox=\"0 0 20px 20px\"", line) << QSize()
                                         << QStringLiteral("an attribute viewBox on <svg>");
    // The namespaces the pad writes, and no other.
    QTest::newRow("another namespace") << QByteArray("<svg xmlns=\"http://example.com/svg\" width=\"1\" height=\"1\"/>") << QSize()
                                       << QStringLiteral("a xmlns of \"http://example.com/svg\"");
    QTest::newRow("the xlink namespace") << svg(QByteArray()) << QSize() << QStringLiteral("an attribute xmlns:xlink on <svg>");
    // Paths only, of the pad's attributes and values.
    QTest::newRow("a <rect>") << padRoot("100", "100", "<rect width=\"5\" height=\"5\"/>") << QSize() << QStringLiteral("a <rect> element");
    QTest::newRow("a <g>") << padRoot("100", "100", "<g>" + line + "</g>") << QSize() << QStringLiteral("a <g> element");
    QTest::newRow("a gradient") << padRoot("100", "100", "<linearGradient id=\"a\"/>") << QSize()
                                << QStringLiteral("a <linearGradient> element");
    QTest::newRow("an <image>") << svgImage(dataUrl("image/png", pngDeclaring(QSize(1, 1)))) << QSize()
                                << QStringLiteral("an attribute xmlns:xlink on <svg>");
    QTest::newRow("a <style>") << padRoot("100", "100", "<style>@import url(x.css);</style>") << QSize()
                               << QStringLiteral("a <style> element");
    QTest::newRow("a nested <svg>") << padRoot("100", "100", "<svg width=\"9\" height=\"9\"/>") << QSize() << QStringLiteral("a <svg> element");
    QTest::newRow("an element inside a path") << padRoot("100", "100", "<path d=\"M1,2\"><g/></path>") << QSize()
                                              << QStringLiteral("a <g> element");
    QTest::newRow("another root") << QByteArray("<svg:svg width=\"1\" height=\"1\"/>") << QSize() << QStringLiteral("a <svg:svg> element");
    QTest::newRow("an id") << pathOf("id=\"a\" d=\"M1,2\"") << QSize() << QStringLiteral("an attribute id on <path>");
    QTest::newRow("a transform") << pathOf("transform=\"scale(100)\" d=\"M1,2\"") << QSize()
                                 << QStringLiteral("an attribute transform on <path>");
    QTest::newRow("a style") << pathOf("style=\"stroke-width:50\" d=\"M1,2\"") << QSize() << QStringLiteral("an attribute style on <path>");
    QTest::newRow("comp-op") << pathOf("comp-op=\"x\" d=\"M1,2\"") << QSize() << QStringLiteral("an attribute comp-op on <path>");
    QTest::newRow("font-size") << pathOf("font-size=\"0\" d=\"M1,2\"") << QSize() << QStringLiteral("an attribute font-size on <path>");
    QTest::newRow("xml:space") << pathOf("xml:space=\"x\" d=\"M1,2\"") << QSize() << QStringLiteral("an attribute xml:space on <path>");
    QTest::newRow("d given twice") << pathOf("d=\"M1,2\" d=\"M1,2\"") << QSize() << QStringLiteral("an attribute d given twice");
    QTest::newRow("a url() colour") << pathOf("fill=\"url(#n)\" d=\"M1,2\"") << QSize() << QStringLiteral("a fill of \"url(#n)\"");
    QTest::newRow("a colour in capitals") << pathOf("stroke=\"BLACK\" d=\"M1,2\"") << QSize() << QStringLiteral("a stroke of \"BLACK\"");
    QTest::newRow("no stroke") << pathOf("stroke=\"none\" d=\"M1,2\"") << QSize() << QStringLiteral("a stroke of \"none\"");
    QTest::newRow("rgb()") << pathOf("fill=\"rgb(1,2,3)\" d=\"M1,2\"") << QSize() << QStringLiteral("a fill of \"rgb(1,2,3)\"");
    QTest::newRow("four hex digits") << pathOf("fill=\"#abcd\" d=\"M1,2\"") << QSize() << QStringLiteral("a fill of \"#abcd\"");
    QTest::newRow("a character reference") << pathOf("fill=\"&#98;lack\" d=\"M1,2\"") << QSize() << QStringLiteral("a fill of \"&#98;lack\"");
    QTest::newRow("a negative stroke width") << pathOf("stroke=\"red\" stroke-width=\"-1\" d=\"M1,2\"") << QSize()
                                             << QStringLiteral("a stroke-width of \"-1\"");
    QTest::newRow("a stroke width in pixels") << pathOf("stroke=\"red\" stroke-width=\"2px\" d=\"M1,2\"") << QSize()
                                              << QStringLiteral("a stroke-width of \"2px\"");
    // Path data as the pad writes it: absolute moves and lines of plain numbers.
    const auto data = [&pathOf](const QByteArray &d) { return pathOf("d=\"" + d + '"'); };
    const auto faultOf = [](const QByteArray &d) { return QStringLiteral("a d of \"%1\"").arg(QString::fromLatin1(d)); };
    for (const QByteArray &d : {QByteArray("M1,2 l3,4"), QByteArray("M1 2"), QByteArray("L1,2"), QByteArray("M1,2L3,4"),
                                QByteArray("M-1,2"), QByteArray("M1,2 Z"), QByteArray("M1,2 C1,2 3,4 5,6"), QByteArray("M1,2 3,4"),
                                QByteArray("M1,2, L3,4"), QByteArray("M1e2,2"), QByteArray("M1.5.5,2"), QByteArray(" M1,2"),
                                QByteArray("M1,2 "), QByteArray("M1,2\tL3,4"), QByteArray()}) {
        QTest::newRow(("path data \"" + d + '"').constData()) << data(d) << QSize() << faultOf(d);
    }
    QTest::newRow("no path data") << pathOf("stroke=\"red\"") << QSize() << QStringLiteral("a d of \"\"");
    // Markup Qt's XML reader refuses or reads otherwise, or that makes a reader read more.
    QTest::newRow("two dashes in a comment") << padRoot("1", "1", "<!-- a -- b -->") << QSize()
                                             << QStringLiteral("a comment holding \"--\"");
    QTest::newRow("a dash ending a comment") << padRoot("1", "1", "<!-- a --->") << QSize() << QStringLiteral("a comment holding \"--\"");
    QTest::newRow("a comment cut") << QByteArray("<svg width=\"1\" height=\"1\"/><!-- a") << QSize() << QStringLiteral("a comment cut");
    QTest::newRow("text") << padRoot("1", "1", "a") << QSize() << QStringLiteral("text outside the markup");
    QTest::newRow("a character data section") << padRoot("1", "1", "<![CDATA[ ]]>") << QSize()
                                              << QStringLiteral("a document type, entity, character data section or processing instruction");
    QTest::newRow("a document type") << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE svg [<!ENTITY a \"b\">]><svg width=\"1\" height=\"1\"/>")
                                     << QSize() << QStringLiteral("a document type, entity, character data section or processing instruction");
    QTest::newRow("a style sheet") << QByteArray("<?xml-stylesheet href=\"x.css\"?><svg width=\"1\" height=\"1\"/>") << QSize()
                                   << QStringLiteral("a processing instruction");
    QTest::newRow("UTF-16") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-16\"?><svg width=\"1\" height=\"1\"/>") << QSize()
                            << QStringLiteral("an XML declaration of encoding=\"UTF-16\"");
    QTest::newRow("XML 1.1") << QByteArray("<?xml version=\"1.1\"?><svg width=\"1\" height=\"1\"/>") << QSize()
                             << QStringLiteral("an XML declaration of version=\"1.1\"");
    QTest::newRow("an encoding before the version") << QByteArray("<?xml encoding=\"UTF-8\" version=\"1.0\"?><svg width=\"1\" height=\"1\"/>")
                                                    << QSize() << QStringLiteral("an XML declaration of encoding=\"UTF-8\"");
    QTest::newRow("a declaration without a version") << QByteArray("<?xml ?><svg width=\"1\" height=\"1\"/>") << QSize()
                                                     << QStringLiteral("a broken XML declaration");
    QTest::newRow("a NUL") << QByteArray("<svg width=\"1\" height=\"1\"/>\0", 28) << QSize()
                           << QStringLiteral("a byte 0x00 at 27, not printable ASCII");
    const QByteArray accented = padRoot("1", "1", "<!-- \xc3\xa9 -->");
    QTest::newRow("UTF-8 in a comment") << accented << QSize()
                                        << QStringLiteral("a byte 0xc3 at %1, not printable ASCII").arg(accented.indexOf('\xc3'));
    QTest::newRow("compressed") << svgzWithComment(10) << QSize() << QStringLiteral("no SVG text");
    QTest::newRow("a second root") << taggedPicture("a") + QByteArray("<svg/>") << QSize() << QStringLiteral("an element after its root element");
    QTest::newRow("cut") << signatureSvg().chopped(6) << QSize() << QStringLiteral("cut before its root element ends");
    QTest::newRow("an end tag of another element") << QByteArray("<svg width=\"1\" height=\"1\"></g>") << QSize()
                                                   << QStringLiteral("a broken tag");
    QByteArray large = taggedPicture("a", SvgDocument::maxBytes + 1);
    QTest::newRow("over its ceiling") << large << QSize()
                                      << QStringLiteral("an SVG of %1 bytes, over %2").arg(large.size()).arg(SvgDocument::maxBytes);
}

void TestPictureCost::svgDocument()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, size);
    QFETCH(QString, fault);
    const SvgDocument document = SvgDocument::read(bytes);
    QCOMPARE(document.fault, fault);
    if (!fault.isEmpty())
        return;
    QCOMPARE(document.size, size);
    // Qt's own reader announces and decodes that size, and writes nothing to the log.
    const QtReading qt = readByQt(bytes);
    QCOMPARE(qt.log, QStringList());
    QCOMPARE(qt.announced, size);
    QCOMPARE(qt.decoded, size);
}

// Every colour the rule takes is one Qt's reader takes without a warning, as a stroke and a fill.
void TestPictureCost::svgColoursReadQuietly()
{
    QStringList colours = QColor::colorNames();
    colours << QStringLiteral("#abc") << QStringLiteral("#0A1b2C");
    for (const QString &colour : qAsConst(colours)) {
        const QByteArray value = colour.toLatin1();
        const QByteArray bytes = padRoot("10", "10", "<path stroke=\"" + value + "\" fill=\"" + value + "\" d=\"M1,1 L9,9\"/>");
        QVERIFY2(SvgDocument::read(bytes).fault.isEmpty(), qPrintable(colour));
        const QtReading qt = readByQt(bytes);
        QVERIFY2(qt.log.isEmpty(), qPrintable(colour + QLatin1String(": ") + qt.log.join(QLatin1Char('\n'))));
    }
}

// The pad's form changed a character at a time (replaced, inserted or removed, from the characters
// its grammar turns on): whatever the rule passes, Qt's reader reads at the rule's size without a
// warning.
void TestPictureCost::svgVariantsTheRulePassesReadQuietly()
{
    const QByteArray form =
        padRoot("40.5", "30", padPath("M1.5,2 L30,25.25 M4,4 L4,4") + "<path fill=\"#abc\" d=\"M1,1 L9,1 L9,9\"/>") + "<!-- a -->";
    QCOMPARE(SvgDocument::read(form).fault, QString());
    const QByteArray alphabet = "0123456789.,; \t\n-+eEpxMLlZz#\"'<>/=!?:abcdfgnrsvwxy&%()";
    QRandomGenerator random(74);
    int passed = 0;
    for (int i = 0; i < 20000; ++i) {
        QByteArray bytes = form;
        for (int change = random.bounded(1, 3); change > 0; --change) {
            const int at = random.bounded(bytes.size());
            const char c = alphabet.at(random.bounded(alphabet.size()));
            switch (random.bounded(3)) {
            case 0: bytes[at] = c; break;
            case 1: bytes.insert(at, c); break;
            default: bytes.remove(at, 1); break;
            }
        }
        const SvgDocument document = SvgDocument::read(bytes);
        if (!document.fault.isEmpty())
            continue;
        ++passed;
        const QtReading qt = readByQt(bytes);
        QVERIFY2(qt.log.isEmpty() && qt.announced == document.size && qt.decoded == document.size,
                 qPrintable(QString::fromLatin1(bytes) + QLatin1String(": ") + qt.log.join(QLatin1Char('\n'))));
    }
    QVERIFY2(passed > 300, qPrintable(QString::number(passed)));
}

// What drawing an SVG asks of the renderer is counted where its paths are drawn (with their
// stroke, at the largest size a view draws the picture), and what passes is drawn there within a
// second, without a warning.
void TestPictureCost::svgDrawing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("drawn"); // empty: refused
    QTest::addColumn<QString>("fault");
    const QSize view(SvgDocument::largestView, SvgDocument::largestView);
    const QString none;
    const QString work = QStringLiteral("drawing work of");
    const QByteArray cursive = padSvg(cursiveStrokes(3000));
    const auto filled = [](QByteArray svg) { return svg.replace("fill=\"none\"", "fill=\"black\""); };
    QTest::newRow("the pad's signature") << signatureSvg() << view << none;
    QTest::newRow("a 3,000-point cursive signature") << cursive << view << none;
    QTest::newRow("a 4000 x 4000 signature, at its size") << padSvg({{{54.0541, 504.505}, {304.5, 420.25}, {954.955, 504.505}}}, 4000)
                                                          << QSize(4000, 4000) << none;
    QTest::newRow("a 300-point signature declared 10000 x 10000") << padSvg(cursiveStrokes(300), 10000) << QSize() << work;
    QTest::newRow("the pad's path up and down 10 times") << padSvg(zigzagStroke(10)) << view << none;
    QTest::newRow("up and down 10 times, filled") << filled(padSvg(zigzagStroke(10))) << view << none;
    QTest::newRow("up and down 300 times, filled") << filled(padSvg(zigzagStroke(300))) << QSize() << work;
    QTest::newRow("the signature stroked 50 wide") << QByteArray(cursive).replace("stroke-width=\"6.5\"", "stroke-width=\"50\"") << QSize()
                                                   << work;
    QTest::newRow("1 x 100, covering the view") << padRoot("1", "100", QByteArray()) << QSize(2000, 200000) << none;
    QTest::newRow("1.9 x 100, covering the view as Qt sizes it") << padRoot("1.9", "100", QByteArray()) << QSize(2000, 200000) << none;
    QTest::newRow("a line far out") << padRoot("10", "10", padPath("M0,0 L" + QByteArray(32, '9') + ",1")) << QSize() << work;
}

void TestPictureCost::svgDrawing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, drawn);
    QFETCH(QString, fault);
    const SvgDocument document = SvgDocument::read(bytes);
    if (fault.startsWith(QLatin1String("drawing work of"))) {
        QVERIFY2(document.fault.startsWith(fault) && document.fault.endsWith(QLatin1String(", over 250000")), qPrintable(document.fault));
        return;
    }
    QCOMPARE(document.fault, fault);
    if (!fault.isEmpty())
        return;
    QCOMPARE(document.drawn, drawn);
    QVERIFY(document.work <= SvgDocument::maxWork);
    if (qint64(drawn.width()) * drawn.height() > PictureCost::maxPixels) {
        QCOMPARE(PictureCost::of(bytes).refusal(), QStringLiteral("size %1 x %2 decoded as %3 pixels, over 100000000")
                                                       .arg(document.size.width())
                                                       .arg(document.size.height())
                                                       .arg(qint64(drawn.width()) * drawn.height()));
        return;
    }
    const QtReading qt = readByQt(bytes, drawn);
    QCOMPARE(qt.decoded, drawn);
    QCOMPARE(qt.log, QStringList());
    QVERIFY2(qt.ms < 1000, qPrintable(QString::number(qt.ms)));
}

void TestPictureCost::cost_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("box"); // empty: read whole
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QSize>("scaledSize");
    QTest::addColumn<QSize>("decoded");
    QTest::addColumn<qint64>("memoryBytes");
    QTest::addColumn<QString>("refusal");
    const QSize box(3000, 3000);
    const QString none;
    // A JPEG read into a box it is twice as large as is decoded at libjpeg's M/8 of its size; a
    // progressive one keeps every coefficient of its stored size meanwhile.
    QTest::newRow("108 MP phone photo, into the box") << jpegDeclaring(QSize(12000, 9000)) << box << QByteArray("jpeg")
                                                      << QSize(3000, 2250) << QSize(3000, 2250) << qint64(3000 * 2250 * 4) << none;
    QTest::newRow("200 MP phone photo, into the box")
        << jpegDeclaring(QSize(16320, 12240)) << box << QByteArray("jpeg") << QSize(3000, 2250) << QSize(4080, 3060)
        << qint64(4080 * 3060 * 4 + 3000 * 2250 * 4) << none;
    QTest::newRow("108 MP phone photo, whole")
        << jpegDeclaring(QSize(12000, 9000)) << QSize() << QByteArray("jpeg") << QSize() << QSize(12000, 9000) << qint64(432000000)
        << QStringLiteral("size 12000 x 9000 decoded as 108000000 pixels, over 100000000");
    QTest::newRow("48 MP progressive photo, whole: its coefficients and pixels")
        << jpegDeclaring(QSize(8000, 6000), true) << QSize() << QByteArray("jpeg") << QSize() << QSize(8000, 6000)
        << qint64(8000 * 6000 * 4 + 8000 * 6000 * 3) << QStringLiteral("size 8000 x 6000 read at 8000 x 6000 allocating 336000000 bytes, over 268435456");
    QTest::newRow("48 MP progressive photo, into the box")
        << jpegDeclaring(QSize(8000, 6000), true) << box << QByteArray("jpeg") << QSize(3000, 2250) << QSize(3000, 2250)
        << qint64(3000 * 2250 * 4 + 8000 * 6000 * 3) << none;
    // Each restart interval counts: a marker after every block of a grey picture declaring 22000 x
    // 22000 (7.56 M of them, 22.7 MB) takes its work past the views' bound, the default script of
    // a grey frame of a 64 MP phone's pixels in its own shape (8009 x 8009: 6 scans, 859 units a
    // block), its blocks alone just within it. Where a picture is prepared, it walks within the
    // default script of a grey 100 MP frame.
    const QByteArray restartEachBlock = withSegments(jpegDeclaring(QSize(22000, 22000), false, true), jpegSegment(0xdd, QByteArray::fromHex("0001")));
    const qint64 restartEachBlockWork = JpegMarkers::scanWork
        + qint64(2750) * 2750 * (64 * JpegMarkers::firstCoefficientWork + JpegMarkers::blockWork + JpegMarkers::restartWork);
    QTest::newRow("grey JPEG declaring 22000 x 22000, a restart marker every block, whole")
        << restartEachBlock << QSize() << QByteArray("jpeg") << QSize() << QSize(22000, 22000) << qint64(22000) * 22000
        << QStringLiteral("1 scans walking %1 units, more than %2").arg(restartEachBlockWork).arg(6 * JpegMarkers::scanWork + qint64(1002) * 1002 * 859);
    QTest::newRow("grey JPEG declaring 22000 x 22000, a restart marker every block, into the box")
        << restartEachBlock << box << QByteArray("jpeg") << QSize(3000, 3000) << QSize(5500, 5500)
        << qint64(5500) * 5500 * 5 + 3000 * 3000 * 4 << none;
    QTest::newRow("less than twice the box: whole")
        << jpegDeclaring(QSize(5900, 100)) << box << QByteArray("jpeg") << QSize() << QSize(5900, 100) << qint64(5900 * 100 * 4 + 3000 * 50 * 4) << none;
    // A photo its reader turns upright is read into the box turned: as the reader reads it, the
    // box's sides are swapped, and the turn is a copy. Its EXIF segment is copied twice.
    const qint64 exifTwice = 2 * 32;
    QTest::newRow("portrait photo, into a landscape box")
        << withOrientation(jpegDeclaring(QSize(4000, 3000)), 6) << QSize(3000, 2000) << QByteArray("jpeg") << QSize(2000, 1500)
        << QSize(2000, 1500) << qint64(2000 * 1500 * 4 * 2 + exifTwice) << none;
    QTest::newRow("landscape photo, into the same box")
        << jpegDeclaring(QSize(4000, 3000)) << QSize(3000, 2000) << QByteArray("jpeg") << QSize() << QSize(4000, 3000)
        << qint64(4000 * 3000 * 4 + 2666 * 2000 * 4) << none;
    // A picture the user chose is prepared within a budget of its own: an editor's progressive
    // 4:4:4 export, its coefficients 6 bytes a pixel (freed before Qt scales what libjpeg gave),
    // and its scans bounded by the default script of a frame of the same sampling.
    const qint64 coefficients444 = qint64(8256 / 8) * (5504 / 8) * 3 * 128;
    QTest::newRow("45 MP 4:4:4 progressive export, into the box")
        << jpegOfSampling(QSize(8256, 5504), 1, 1, true) << box << QByteArray("jpeg") << QSize(3000, 2000) << QSize(3096, 2064)
        << qint64(coefficients444 + 3096 * 2064 * 4) << none;
    QTest::newRow("45 MP 4:4:4 progressive export, whole")
        << jpegOfSampling(QSize(8256, 5504), 1, 1, true) << QSize() << QByteArray("jpeg") << QSize() << QSize(8256, 5504)
        << qint64(coefficients444 + 8256 * 5504 * 4)
        << QStringLiteral("size 8256 x 5504 read at 8256 x 5504 allocating 454410240 bytes, over 268435456");
    // A palette plan decodes whole, and converts to 32 bits to be scaled.
    QTest::newRow("64 MP palette plan, into the box")
        << pngDeclaring(QSize(8000, 8000), 8, 3) << box << QByteArray("png") << QSize(3000, 3000) << QSize(8000, 8000)
        << qint64(8000 * 8000 * 5 + 3000 * 3000 * 4) << none;
    // Qt's reader answers the 1 x 1 frame for its size, and draws the screen.
    QTest::newRow("GIF: its screen") << gifWithScreen(QSize(14000, 14000)) << box << QByteArray("gif") << QSize()
                                     << QSize(14000, 14000) << qint64(14000 * 14000 * 8 + 3000 * 3000 * 4)
                                     << QStringLiteral("size 14000 x 14000 decoded as 196000000 pixels, over 100000000");
    // A PNG of 32-bit pixels is reduced row by row; one of grey pixels is decoded whole, then
    // converted and scaled.
    QTest::newRow("PNG reduced row by row") << pngOfEmptyBlocks(QSize(8000, 8000), 0) << box << QByteArray("png") << QSize(3000, 3000)
                                            << QSize(3000, 3000) << qint64(3000 * 3000 * 4 + 24 * 8000) << none;
    QTest::newRow("grey PNG decoded whole") << pngDeclaring(QSize(10000, 10001)) << box << QByteArray("png") << QSize(2999, 3000)
                                            << QSize(10000, 10001) << qint64(100010000) * 5 + 2999 * 3000 * 4
                                            << QStringLiteral("size 10000 x 10001 decoded as 100010000 pixels, over 100000000");
    QTest::newRow("PNG of an encoder") << pngDeclaring(QSize(2000, 1000)) << QSize() << QByteArray("png") << QSize() << QSize(2000, 1000)
                                       << qint64(2000000) << none;
    // An SVG is drawn at the size it is read at.
    QTest::newRow("SVG: drawn into the box") << padForm("width=\"20000\" height=\"6000\"", QByteArray()) << box << QByteArray("svg")
                                             << QSize(3000, 900) << QSize(3000, 900) << qint64(3000 * 900 * 4) << none;
    QTest::newRow("SVG: drawn at its size") << padForm("width=\"20000\" height=\"6000\"", QByteArray()) << QSize() << QByteArray("svg")
                                            << QSize() << QSize(20000, 6000) << qint64(20000 * 6000 * 4)
                                            << QStringLiteral("size 20000 x 6000 decoded as 120000000 pixels, over 100000000");
    // A GIF's decoder copies a first frame to be restored after it (disposal 3), in 32-bit pixels,
    // and keeps the copy through the scaling.
    const QByteArray restoredGif = gifWithScreen(QSize(2000, 1000), QSize(2000, 1000), QPoint(), 0x0d);
    QTest::newRow("GIF restoring its first frame: whole") << restoredGif << QSize() << QByteArray("gif") << QSize() << QSize(2000, 1000)
                                                          << qint64(2000 * 1000 * 4 * 2) << none;
    QTest::newRow("GIF restoring its first frame: into a smaller box")
        << restoredGif << QSize(1000, 1000) << QByteArray("gif") << QSize(1000, 500) << QSize(2000, 1000)
        << qint64(2000 * 1000 * 4 * 3 + 1000 * 500 * 4) << none;
    QTest::newRow("GIF disposing of its first frame otherwise: into a smaller box")
        << gifWithScreen(QSize(2000, 1000), QSize(2000, 1000), QPoint(), 0x09) << QSize(1000, 1000) << QByteArray("gif") << QSize(1000, 500)
        << QSize(2000, 1000) << qint64(2000 * 1000 * 4 * 2 + 1000 * 500 * 4) << none;
    // Kinds the suite never writes, whatever reader Qt has for them: an icon's directory does not
    // bind the pictures inside it, and so on.
    QTest::newRow("icon") << iconOf(filled(QSize(32, 32), QImage::Format_ARGB32)) << QSize() << QByteArray() << QSize() << QSize()
                          << qint64(0) << QStringLiteral("no picture of a kind the suite writes");
    QTest::newRow("no picture") << QByteArray("plain text") << QSize() << QByteArray() << QSize() << QSize() << qint64(0)
                                << QStringLiteral("no picture of a kind the suite writes");
}

void TestPictureCost::cost()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, box);
    QFETCH(QSize, scaledSize);
    QBuffer source;
    source.setData(bytes);
    source.open(QIODevice::ReadOnly);
    QImageReader reader(&source);
    const PictureCost cost = PictureCost::read(reader, bytes, box.isEmpty() ? PictureRequest::whole() : PictureRequest::fit(box));
    QTEST(cost.format, "format");
    QCOMPARE(cost.asked, scaledSize);
    QCOMPARE(reader.scaledSize(), scaledSize.isEmpty() ? QSize() : scaledSize);
    QTEST(cost.decoded, "decoded");
    QTEST(cost.memoryBytes, "memoryBytes");
    QTEST(cost.refusal(), "refusal");
    QCOMPARE(cost.isPicture(), !cost.format.isEmpty());
}

// What the views pay for a picture, as a user opens them (a slot, then the preview): the preview
// reads it whole, or reduced where whole it would pass the budget, with the data URL's copies, a
// 32-bit copy of what it reads in a format Qt Quick does not draw as it is, the turn of a photo,
// and its own items.
void TestPictureCost::viewCost_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("readSize"); // as stored
    QTest::addColumn<QSize>("slotReadSize"); // as stored; none: the read size
    QTest::addColumn<bool>("turned");
    QTest::addColumn<bool>("readWhole");
    QTest::addColumn<qint64>("pictureBytes"); // what the preview holds of the picture at its peak
    const qint64 area8000 = 8000 * 8000;
    const qint64 exifTwice = 2 * 32; // its EXIF segment, copied twice
    QTest::newRow("flat RGB PNG, drawn as it is read") << pngDeclaring(QSize(2000, 2000), 8, 2) << QSize(2000, 2000) << QSize() << false << false
                                                      << qint64(2000 * 2000 * 4);
    QTest::newRow("flat RGBA PNG, drawn from a premultiplied copy")
        << pngDeclaring(QSize(2000, 2000), 8, 6) << QSize(2000, 2000) << QSize() << false << false << qint64(2000 * 2000 * 8);
    QTest::newRow("grey PNG, drawn from a 32-bit copy") << pngDeclaring(QSize(2000, 2000)) << QSize(2000, 2000) << QSize() << false << false
                                                      << qint64(2000 * 2000 * 5);
    QTest::newRow("flat 8000 x 8000 RGBA PNG, read at 5/8 row by row")
        << pngDeclaring(QSize(8000, 8000), 8, 6) << QSize(5000, 5000) << QSize() << false << false << qint64(5000 * 5000 * 8);
    QTest::newRow("flat 8000 x 8000 grey-and-alpha PNG, read at 5/8 row by row")
        << pngDeclaring(QSize(8000, 8000), 8, 4) << QSize(5000, 5000) << QSize() << false << false << qint64(5000 * 5000 * 8);
    QTest::newRow("flat 8000 x 8000 RGB PNG, whole") << pngDeclaring(QSize(8000, 8000), 8, 2) << QSize(8000, 8000) << QSize() << false << false
                                                    << area8000 * 4;
    QTest::newRow("portrait phone photo, turned") << withOrientation(jpegDeclaring(QSize(4000, 3000)), 6) << QSize(4000, 3000) << QSize() << true
                                                 << false << qint64(4000 * 3000 * 4 * 2 + exifTwice);
    QTest::newRow("upside-down phone photo, turned in place") << withOrientation(jpegDeclaring(QSize(4000, 3000)), 3) << QSize(4000, 3000) << QSize()
                                                            << false << false << qint64(4000 * 3000 * 4 + exifTwice);
    // libjpeg decodes 6/8 of an odd side rounded up, which Qt scales to the size asked: a copy
    // that keeps it from 6/8 and 5/8; at 4/8 the copy fits.
    QTest::newRow("100 MP photo of odd sides, read at 4/8")
        << jpegDeclaring(QSize(11547, 8660)) << QSize(5773, 4330) << QSize() << false << false << qint64(5774 * 4330 * 4 + 5773 * 4330 * 4);
    // A palette plan decodes a byte a pixel, which the preview draws from a 32-bit copy, and which a
    // slot converts to 32 bits before it scales it: at 50 MP a slot of the largest box (2000 x 2000)
    // would pass the budget, so the slots read it at 6/8 of that box, the preview whole.
    QTest::newRow("49 MP palette plan, whole in every view")
        << pngDeclaring(QSize(7000, 7000), 8, 3) << QSize(7000, 7000) << QSize() << false << false << qint64(7000 * 7000 * 5);
    QTest::newRow("50 MP palette plan, read at 6/8 of the largest box in a slot")
        << pngDeclaring(QSize(7072, 7072), 8, 3) << QSize(7072, 7072) << QSize(1500, 1500) << false << false << qint64(7072 * 7072 * 5);
    QTest::newRow("50 MP grey plan, read at 6/8 of the largest box in a slot")
        << pngDeclaring(QSize(7072, 7072)) << QSize(7072, 7072) << QSize(1500, 1500) << false << false << qint64(7072 * 7072 * 5);
    // A slot covers its box: one of twice its width, 4000 x 2000 in the largest box, reads at 7/8.
    QTest::newRow("50 MP grey plan twice as wide as high, read at 7/8 of the largest box in a slot")
        << pngDeclaring(QSize(10000, 5000)) << QSize(10000, 5000) << QSize(1750, 875) << false << false << qint64(10000 * 5000 * 5);
    // A slot of the largest box reads a picture whose shorter side is within it whole; one a pixel
    // narrower scales it to nearly its size, a 32-bit copy more: the slots read a 49 MP strip at
    // the largest eighth of its sides the budget admits in every box and a texture takes, the
    // preview whole. Its shorter side stays at least the slots' of as many zooms as the budget
    // allows (at eighths of the largest box on its longer side, a phone's panorama was read 145
    // pixels high). Where no eighth of its sides passes, the slots read it as a plan.
    QTest::newRow("49 MP grey strip, read at 2/8 in a slot")
        << pngDeclaring(QSize(24500, 2000)) << QSize(24500, 2000) << QSize(6125, 500) << false << false << qint64(24500 * 2000 * 5);
    QTest::newRow("49 MP tall palette strip, read at 2/8 in a slot")
        << pngDeclaring(QSize(2000, 24500), 8, 3) << QSize(2000, 24500) << QSize(500, 6125) << false << false << qint64(24500 * 2000 * 5);
    QTest::newRow("49 MP grey strip of 100000 x 490, read at 1/8 in a slot, within a texture's side")
        << pngDeclaring(QSize(100000, 490)) << QSize(100000, 490) << QSize(12500, 61) << false << false << qint64(100000 * 490 * 5);
    QTest::newRow("49 MP JPEG panorama, read at 5/8 in a slot, within a texture's side")
        << jpegDeclaring(QSize(24500, 2000)) << QSize(24500, 2000) << QSize(15312, 1250) << false << false << qint64(24500 * 2000 * 4);
    QTest::newRow("phone's 48 MP panorama, read at 5/8 in a slot, within a texture's side")
        << jpegDeclaring(QSize(24000, 2000)) << QSize(24000, 2000) << QSize(15000, 1250) << false << false << qint64(24000 * 2000 * 4);
    // Its shorter side a pixel past the largest box, a strip is scaled by every slot, and was read
    // as a plan, 237 pixels high.
    QTest::newRow("30 MP grey strip of 14750 x 2001, read at 7/8 in a slot")
        << pngDeclaring(QSize(14750, 2001)) << QSize(14750, 2001) << QSize(12906, 1750) << false << false << qint64(14750 * 2001 * 5);
    QTest::newRow("52 MP grey strip, read at 7/8 of the largest box in a slot")
        << pngDeclaring(QSize(26000, 2000)) << QSize(26000, 2000) << QSize(1750, 134) << false << false << qint64(26000 * 2000 * 5);
    QTest::newRow("65 MP interlaced RGB strip, read at 7/8 of the largest box in a slot")
        << pngDeclaring(QSize(65000, 1000), 8, 2, true) << QSize(65000, 1000) << QSize(1750, 26) << false << false << qint64(65000 * 1000 * 4);
    QTest::newRow("phone's 30 MP panorama, whole in every view")
        << jpegDeclaring(QSize(20000, 1500)) << QSize(20000, 1500) << QSize() << false << false << qint64(20000 * 1500 * 4);
    QTest::newRow("24 MP grey strip, whole in every view")
        << pngDeclaring(QSize(12000, 2000)) << QSize(12000, 2000) << QSize() << false << false << qint64(12000 * 2000 * 5);
    // Qt announces a side from the first frame, and draws the screen: a view asks for no size, and
    // holds the screen whole, so while the preview reads it the slot holds it too.
    QTest::newRow("trimmed GIF, laid out at its screen")
        << gifWithScreen(QSize(2400, 1600), QSize(150, 100), QPoint(1125, 750)) << QSize(2400, 1600) << QSize() << false << true
        << qint64(2400 * 1600 * 8 + 2400 * 1600 * 4);
}

void TestPictureCost::viewCost()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, pictureBytes);
    const PictureCost cost = PictureCost::of(bytes);
    QCOMPARE(cost.refusal(), QString());
    QTEST(cost.readSize, "readSize");
    QFETCH(QSize, slotReadSize);
    QCOMPARE(cost.slotReadSize, slotReadSize.isEmpty() ? cost.readSize : slotReadSize);
    QTEST(cost.turned(), "turned");
    QTEST(cost.readWhole(), "readWhole");
    QCOMPARE(cost.memoryBytes, pictureBytes + PictureCost::dataUrlBytesPerByte * bytes.size() + PictureCost::quickViewBytes);
}

// An image slot asks its reader for the size covering its box, never more than the slot read size,
// whatever its box: the round slot's 100 pixels and the square one's 500 at every zoom up to 4,
// which makes the square one the largest box. A larger box asks more, but may cost less: a picture
// whose shorter side is within the largest box is read whole there, and scaled to nearly its size,
// a 32-bit copy more, in a box a pixel narrower. So each is read within the budget at the sides
// of the slots at zooms 1 to 4 by quarters, just under the largest box, and just under its own
// shorter side.
void TestPictureCost::slotOfEveryBoxWithinTheBudget_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("49 MP grey strip") << pngDeclaring(QSize(24500, 2000));
    QTest::newRow("49 MP palette strip") << pngDeclaring(QSize(24500, 2000), 8, 3);
    QTest::newRow("49 MP tall grey strip") << pngDeclaring(QSize(2000, 24500));
    QTest::newRow("49 MP grey strip of 100000 x 490") << pngDeclaring(QSize(100000, 490));
    QTest::newRow("49 MP JPEG panorama") << jpegDeclaring(QSize(24500, 2000));
    QTest::newRow("phone's 48 MP panorama") << jpegDeclaring(QSize(24000, 2000));
    QTest::newRow("phone's 30 MP panorama") << jpegDeclaring(QSize(20000, 1500));
    QTest::newRow("52 MP grey strip") << pngDeclaring(QSize(26000, 2000));
    QTest::newRow("65 MP interlaced RGB strip") << pngDeclaring(QSize(65000, 1000), 8, 2, true);
    QTest::newRow("JPEG strip of 33000 x 2000, its preview reduced") << jpegOfSampling(QSize(33000, 2000), 1, 1, false);
    QTest::newRow("49 MP grey JPEG panorama") << jpegDeclaring(QSize(24500, 2000), false, true);
    QTest::newRow("46 MP interlaced RGB strip") << pngDeclaring(QSize(23000, 2000), 8, 2, true);
    QTest::newRow("24 MP grey strip") << pngDeclaring(QSize(12000, 2000));
    QTest::newRow("grey strip of 14750 x 2001") << pngDeclaring(QSize(14750, 2001));
    QTest::newRow("interlaced RGBA strip of 14750 x 2001") << pngDeclaring(QSize(14750, 2001), 8, 6, true);
    QTest::newRow("16-bit grey scan of 11250 x 3000") << pngDeclaring(QSize(11250, 3000), 16);
    QTest::newRow("49 MP palette plan") << pngDeclaring(QSize(7000, 7000), 8, 3);
    QTest::newRow("50 MP grey plan") << pngDeclaring(QSize(7072, 7072));
    QTest::newRow("49 MP floor plan of a drawing program") << floorPlanPng(7000, true);
    QTest::newRow("100 MP photo of odd sides") << jpegDeclaring(QSize(11547, 8660));
    QTest::newRow("flat 8000 x 8000 RGBA PNG") << pngDeclaring(QSize(8000, 8000), 8, 6);
}

void TestPictureCost::slotOfEveryBoxWithinTheBudget()
{
    QFETCH(QByteArray, bytes);
    const PictureCost of = PictureCost::of(bytes);
    QCOMPARE(of.refusal(), QString());
    QVector<int> boxes;
    for (int quarters = 4; quarters <= 16; ++quarters)
        boxes << 100 * quarters / 4 << 500 * quarters / 4;
    for (int side = PictureCost::largestView - 8; side < PictureCost::largestView; ++side)
        boxes << side;
    const int shorter = qMin(of.stored.width(), of.stored.height());
    for (int side = shorter - 8; side < shorter; ++side) {
        if (side >= 1 && side <= PictureCost::largestView)
            boxes << side;
    }
    for (const int box : qAsConst(boxes)) {
        QBuffer source;
        source.setData(bytes);
        source.open(QIODevice::ReadOnly);
        QImageReader reader(&source);
        const PictureCost slot = PictureCost::read(reader, bytes, PictureRequest::cover(QSize(box, box), of.slotReadSize));
        QVERIFY2(slot.refusal().isEmpty(), qPrintable(QStringLiteral("a slot of %1 pixels: %2").arg(box).arg(slot.refusal())));
    }
}

// A strip is read as large as the budget admits in every box, not less: a slot of a box up to
// that side reads it at least as high as the box (the round slot of a zoom of 1.5 read a phone's
// panorama 145 pixels high, drawn enlarged), the slots of both kinds at every zoom by quarters.
void TestPictureCost::slotsReadAStripAtLeastTheirSide_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("coveredSide"); // the largest box a slot reads it unenlarged in
    QTest::newRow("phone's 48 MP panorama") << jpegDeclaring(QSize(24000, 2000)) << 1250;
    QTest::newRow("phone's 30 MP panorama") << jpegDeclaring(QSize(20000, 1500)) << 1500;
    QTest::newRow("49 MP JPEG panorama") << jpegDeclaring(QSize(24500, 2000)) << 1250;
    QTest::newRow("49 MP grey strip") << pngDeclaring(QSize(24500, 2000)) << 500;
    QTest::newRow("49 MP tall palette strip") << pngDeclaring(QSize(2000, 24500), 8, 3) << 500;
    QTest::newRow("grey strip of 14750 x 2001") << pngDeclaring(QSize(14750, 2001)) << 1750;
    QTest::newRow("tall 16-bit grey strip of 2001 x 14750") << pngDeclaring(QSize(2001, 14750), 16) << 1500;
    QTest::newRow("16-bit grey scan of 11250 x 3000") << pngDeclaring(QSize(11250, 3000), 16) << 1875;
}

void TestPictureCost::slotsReadAStripAtLeastTheirSide()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, coveredSide);
    const PictureCost of = PictureCost::of(bytes);
    QCOMPARE(of.refusal(), QString());
    const int shorter = qMin(of.slotReadSize.width(), of.slotReadSize.height());
    QCOMPARE(shorter, coveredSide);
    for (int quarters = 4; quarters <= 16; ++quarters) {
        for (const int slot : {100, 500}) {
            const int box = slot * quarters / 4;
            QBuffer source;
            source.setData(bytes);
            source.open(QIODevice::ReadOnly);
            QImageReader reader(&source);
            const PictureCost read = PictureCost::read(reader, bytes, PictureRequest::cover(QSize(box, box), of.slotReadSize));
            const int side = qMin(read.asked.width(), read.asked.height());
            QVERIFY2(side >= qMin(box, coveredSide), qPrintable(QStringLiteral("a slot of %1 reads it %2 high").arg(box).arg(side)));
        }
    }
}

// A photo written by libjpeg's default script, of no more pixels than the frame a place bounds the
// scans by, walks within that bound whatever its shape: its sides' rounding to whole blocks (a
// 99.95 MP photo of 11544 x 8658 has more edge blocks than a square of 100 MP) costs it nothing.
// One of more pixels is still refused for its scans.
void TestPictureCost::jpegWorkWithinThePlacesPixels_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("prepared"); // else shown in the views
    QTest::addColumn<bool>("passes");
    QTest::newRow("4:4:4 progressive 11544 x 8658 (99.95 MP), prepared") << jpegOfSampling(QSize(11544, 8658), 1, 1, true) << true << true;
    QTest::newRow("4:4:4 progressive 10001 x 9999 (99.99 MP), prepared") << jpegOfSampling(QSize(10001, 9999), 1, 1, true) << true << true;
    QTest::newRow("4:4:4 progressive 12000 x 8333 (99.996 MP), prepared") << jpegOfSampling(QSize(12000, 8333), 1, 1, true) << true << true;
    QTest::newRow("4:2:0 progressive 9232 x 6930 (63.98 MP), in the views") << jpegOfSampling(QSize(9232, 6930), 2, 2, true) << false << true;
    QTest::newRow("4:4:4 progressive 10000 x 10000, prepared") << jpegOfSampling(QSize(10000, 10000), 1, 1, true) << true << true;
    QTest::newRow("4:4:4 progressive 10016 x 10000 (100.16 MP), prepared") << jpegOfSampling(QSize(10016, 10000), 1, 1, true) << true << false;
    QTest::newRow("4:2:0 progressive 8064 x 8000 (64.5 MP), in the views") << jpegOfSampling(QSize(8064, 8000), 2, 2, true) << false << false;
}

void TestPictureCost::jpegWorkWithinThePlacesPixels()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, prepared);
    QFETCH(bool, passes);
    QString refusal;
    if (prepared) {
        QBuffer source;
        source.setData(bytes);
        source.open(QIODevice::ReadOnly);
        QImageReader reader(&source);
        refusal = PictureCost::read(reader, bytes, PictureRequest::fit(QSize(3000, 3000))).refusal();
    } else {
        refusal = PictureCost::of(bytes).refusal();
    }
    if (passes)
        QCOMPARE(refusal, QString());
    else
        QVERIFY2(refusal.contains(QLatin1String("scans walking")), qPrintable(refusal));
}

QTEST_GUILESS_MAIN(TestPictureCost)
#include "tst_picturecost.moc"
