#include "core/picturecost.h"

#include "support/craftedpictures.h"
#include "support/logcapture.h"
#include "support/noise.h"

#include <QBuffer>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QImage>
#include <QImageReader>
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

QByteArray readResource(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray big32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian<quint32>(value, bytes.data());
    return bytes;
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
    void reservedMarkersEndTheWalk_data();
    void reservedMarkersEndTheWalk();
    void keptSegments_data();
    void keptSegments();
    void pngKeptBytes_data();
    void pngKeptBytes();
    void pngChunks_data();
    void pngChunks();
    void gifScreen_data();
    void gifScreen();
    void gifFrames_data();
    void gifFrames();
    void svgDocument_data();
    void svgDocument();
    void svgDrawing_data();
    void svgDrawing();
    void theLibrarysPicturesPass();
    void cost_data();
    void cost();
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
        QVERIFY(cut.frames >= frames && cut.frames <= 3);
        frames = cut.frames;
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
    // Every chunk's checksum is computed, once each: one of the whole size, or the most chunks
    // the bytes hold (empty IDATs, which any number may follow the pixels with).
    const QByteArray dot = pngDeclaring(QSize(1, 1));
    QTest::newRow("PNG of one 20 MiB chunk of pixels") << withPngChunks(dot, pngChunk("IDAT", QByteArray(size, '\0')), true);
    QTest::newRow("PNG of 20 MiB of empty IDATs") << withPngChunks(dot, pngChunk("IDAT", QByteArray()).repeated(size / 12), true);
    const QByteArray shape = "<rect width=\"1\" height=\"1\"/>";
    QTest::newRow("SVG of its largest size, all elements") << svg(shape.repeated((SvgDocument::maxBytes - 300) / shape.size()));
}

void TestPictureCost::largeBytesAreWalkedQuickly()
{
    QFETCH(QByteArray, bytes);
    QElapsedTimer clock;
    clock.start();
    const PictureCost cost = PictureCost::of(bytes);
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(cost.scans >= 0);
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
    QTest::newRow("sRGB, then a profile") << withPngChunks(png, srgb + profile) << chunk("iCCP", "beside sRGB") << QStringLiteral("iCCP: too many profiles");
    QTest::newRow("a profile, then sRGB") << withPngChunks(png, profile + srgb) << chunk("sRGB", "beside a colour profile") << none;
    QTest::newRow("rendering intent 4") << withPngChunks(png, pngChunk("sRGB", QByteArray(1, '\4'))) << chunk("sRGB", "rendering intent 4")
                                        << QStringLiteral("invalid sRGB rendering intent");
    QTest::newRow("a short profile chunk") << withPngChunks(png, pngChunk("iCCP", "ICC")) << chunk("iCCP", "3 bytes") << QStringLiteral("iCCP: too short");
    QTest::newRow("a grey profile in RGB") << profileWith(16, "GRAY") << chunk("iCCP", "a profile of another colour space")
                                           << QStringLiteral("Gray color space not permitted on RGB PNG");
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
    QTest::addColumn<int>("frames");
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
    QTest::newRow("output past its area") << gifOfCodes(screen, whole, {4, 0, 6, 7, 1, 5}) << 0
                                          << QStringLiteral("frame 1: LZW output past its 6 pixels");
    QTest::newRow("codes past the screen's frame") << gifWithCodesPastItsFrame(QSize(64, 48), 4096) << 0
                                                   << QStringLiteral("frame 1: LZW output past its 3072 pixels");
    QTest::newRow("data after its end code") << gifOfCodes(screen, whole, {4, 0, 5}, "\x44") << 0
                                             << QStringLiteral("frame 1: data after its end code");
    QTest::newRow("a code before it is defined") << gifOfCodes(screen, whole, {4, 0, 7, 5}) << 0
                                                 << QStringLiteral("frame 1: code 7 before it is defined");
    QTest::newRow("a first code that is no colour") << gifOfCodes(screen, whole, {4, 6, 5}) << 0
                                                    << QStringLiteral("frame 1: code 6 where a colour starts the table");
    QTest::newRow("a frame outside its screen") << gifOfCodes(screen, QRect(1, 0, 3, 2), {4, 0, 5}) << 0
                                                << QStringLiteral("frame 1: 3 x 2 at 1, 0, outside the screen");
    QTest::newRow("LZW code size 9") << gifOfCodes(screen, whole, {}, QByteArray(), 9) << 0
                                     << QStringLiteral("frame 1: LZW code size 9");
    QTest::newRow("cut in its data") << gifOfCodes(screen, whole, {4, 0, 6, 5}).chopped(4) << 0 << QString();
    QTest::newRow("no GIF") << jpeg(filled(QSize(8, 8), QImage::Format_RGB32)) << 0 << QString();
}

void TestPictureCost::gifFrames()
{
    QFETCH(QByteArray, bytes);
    const GifFrames gif = GifFrames::read(bytes);
    QTEST(gif.frames, "frames");
    QTEST(gif.fault, "fault");
    QFETCH(QString, fault);
    if (!fault.isEmpty())
        QCOMPARE(PictureCost::of(bytes).refusal(), fault);
}

// An SVG as the suite writes it passes, with the size of its root element; anything that makes a
// reader read more (a compressed text, a picture inside or named, a reference out of the document,
// a reference spelt out by a character reference, a document type) is refused.
void TestPictureCost::svgDocument_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("fault");
    const QString none;
    const QByteArray gradient = "<defs><linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"#fff\"/></linearGradient></defs>";
    QTest::newRow("a signature of the pad") << signatureSvg() << QSize(1000, 1000) << none;
    QTest::newRow("a gradient named by url(#g)") << svg(gradient + "<rect width=\"5\" height=\"5\" fill=\"url(#g)\"/>") << QSize(100, 100) << none;
    QTest::newRow("url( '#g' ) in a style") << svg(gradient + "<rect style=\"fill: url( '#g' )\"/>") << QSize(100, 100) << none;
    QTest::newRow("a gradient taking an earlier one's stops")
        << svg(gradient + "<linearGradient id=\"h\" xlink:href=\"#g\"/>") << QSize(100, 100) << none;
    QTest::newRow("a gradient naming a later one") << svg("<linearGradient id=\"h\" href=\"#g\"/>" + gradient) << QSize()
                                                   << QStringLiteral("a reference to \"#g\"");
    QTest::newRow("a gradient naming itself") << svg("<linearGradient id=\"h\" href=\"#h\"/>") << QSize()
                                              << QStringLiteral("a reference to \"#h\"");
    QTest::newRow("url() of another document") << svg("<rect fill=\"url(other.svg#g)\"/>") << QSize()
                                               << QStringLiteral("a reference to \"url(other.svg#g)\"");
    QTest::newRow("URL() of a file in a style") << svg("<rect style=\"fill:URL(file:///etc/x)\"/>") << QSize()
                                                << QStringLiteral("a reference to \"URL(file:///etc/x)\"");
    QTest::newRow("an <image> of a data URL") << svgImage(dataUrl("image/png", pngDeclaring(QSize(1, 1)))) << QSize()
                                              << QStringLiteral("a <image> element");
    QTest::newRow("a <use>") << svg(gradient + "<use href=\"#g\"/>") << QSize() << QStringLiteral("a <use> element");
    QTest::newRow("a <style>") << svg("<style>@import url(x.css);</style>") << QSize() << QStringLiteral("a <style> element");
    QTest::newRow("a nested <svg>") << svg("<svg width=\"9\" height=\"9\"/>") << QSize() << QStringLiteral("a <svg> element");
    QTest::newRow("a character reference") << svg("<rect fill=\"u&#114;l(file:///x)\"/>") << QSize()
                                           << QStringLiteral("a character reference in fill");
    QTest::newRow("a document type") << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE svg [<!ENTITY a \"b\">]><svg width=\"1\" height=\"1\"/>")
                                     << QSize() << QStringLiteral("a document type, entity, character data section or processing instruction");
    QTest::newRow("a style sheet") << QByteArray("<?xml-stylesheet href=\"x.css\"?><svg width=\"1\" height=\"1\"/>") << QSize()
                                   << QStringLiteral("a processing instruction");
    QTest::newRow("UTF-16") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-16\"?><svg width=\"1\" height=\"1\"/>") << QSize()
                            << QStringLiteral("an encoding of \"UTF-16\"");
    QTest::newRow("a NUL") << QByteArray("<svg width=\"1\" height=\"1\"/>\0", 28) << QSize() << QStringLiteral("not plain text");
    QTest::newRow("compressed") << svgzWithComment(10) << QSize() << QStringLiteral("no SVG text");
    QTest::newRow("width and height in pixels") << svg(QByteArray(), "width=\"640px\" height=\" 480.5 \"") << QSize(640, 481) << none;
    QTest::newRow("a viewBox alone") << svg(QByteArray(), "viewBox=\"0,0 36 24\"") << QSize(36, 24) << none;
    QTest::newRow("width in percent") << svg(QByteArray(), "width=\"100%\" height=\"100\"") << QSize()
                                      << QStringLiteral("a size of \"100%\" x \"100\"");
    QTest::newRow("width in centimetres") << svg(QByteArray(), "width=\"10cm\" height=\"10cm\" viewBox=\"0 0 1 1\"") << QSize()
                                          << QStringLiteral("a size of \"10cm\" x \"10cm\"");
    QTest::newRow("no size") << svg(QByteArray(), QByteArray()) << QSize() << QStringLiteral("no size its root element vouches for");
    QTest::newRow("an endless width") << svg(QByteArray(), "width=\"inf\" height=\"1\"") << QSize()
                                      << QStringLiteral("a size of \"inf\" x \"1\"");
    QTest::newRow("32 groups deep") << svg(QByteArray("<g>").repeated(31) + QByteArray("</g>").repeated(31)) << QSize(100, 100) << none;
    QTest::newRow("33 groups deep") << svg(QByteArray("<g>").repeated(32) + QByteArray("</g>").repeated(32)) << QSize()
                                    << QStringLiteral("elements nested more than 32 deep");
    QTest::newRow("a second root") << svg(QByteArray()) + QByteArray("<svg/>") << QSize() << QStringLiteral("an element after its root element");
    QTest::newRow("cut") << svg("<g>").chopped(7) << QSize() << QStringLiteral("cut before its root element ends");
    const auto attributes = [](int count) {
        QByteArray text;
        for (int i = 0; i < count; ++i)
            text += " a" + QByteArray::number(i) + "=\"\"";
        return text;
    };
    QTest::newRow("64 attributes") << svg("<g" + attributes(64) + "/>") << QSize(100, 100) << none;
    QTest::newRow("65 attributes") << svg("<g" + attributes(65) + "/>") << QSize() << QStringLiteral("an element of more than 64 attributes");
    const auto stops = [](int count) {
        return svg("<linearGradient id=\"g\">" + QByteArray("<stop offset=\"1\"/>").repeated(count) + "</linearGradient>"
                   "<linearGradient id=\"h\" href=\"#g\"><stop/></linearGradient>");
    };
    QTest::newRow("128 stops, then another gradient") << stops(128) << QSize(100, 100) << none;
    QTest::newRow("129 stops") << stops(129) << QSize() << QStringLiteral("a gradient of more than 128 stops");
    QByteArray large = svg(QByteArray(SvgDocument::maxBytes, ' '));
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
    // Qt's own reader decodes it within that size (it rounds a fraction of a pixel).
    QBuffer source;
    source.setData(bytes);
    source.open(QIODevice::ReadOnly);
    QImageReader reader(&source);
    const PictureCost cost = PictureCost::read(reader, bytes);
    QCOMPARE(cost.refusal(), QString());
    const QSize decoded = reader.read().size();
    QVERIFY2(!decoded.isEmpty() && decoded.boundedTo(size) == decoded, qPrintable(QStringLiteral("%1 x %2").arg(decoded.width()).arg(decoded.height())));
}

// What an SVG asks of the renderer is counted where its shapes are drawn (through their
// transforms, with their stroke, at the largest size a view draws the picture), and what passes
// is drawn there within a second.
void TestPictureCost::svgDrawing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("drawn"); // empty: refused
    QTest::addColumn<QString>("fault");
    const QSize view(SvgDocument::largestView, SvgDocument::largestView);
    const QString none;
    const QString work = QStringLiteral("drawing work of");
    const QByteArray cursive = padSvg(cursiveStrokes(3000));
    const QByteArray zigzag = padSvg(zigzagStroke(10));
    const auto inGroup = [](QByteArray svg, const QByteArray &attributes) {
        svg.replace("<path", "<g " + attributes + "><path");
        return svg.replace("</svg>", "</g></svg>");
    };
    const auto arcs = [](const QByteArray &radius) {
        return svg("<path fill=\"none\" stroke=\"black\" d=\"M500,500" + (" a" + radius + ',' + radius + " 0 0,1 1,0").repeated(100) + "\"/>");
    };
    QTest::newRow("the pad's signature") << signatureSvg() << view << none;
    QTest::newRow("a 3,000-point cursive signature") << cursive << view << none;
    QTest::newRow("a 4000 x 4000 signature, at its size")
        << padSvg({{{54.0541, 504.505}, {304.5, 420.25}, {954.955, 504.505}}}, 4000) << QSize(4000, 4000) << none;
    QTest::newRow("a 300-point signature declared 10000 x 10000") << padSvg(cursiveStrokes(300), 10000) << QSize() << work;
    QTest::newRow("a miter limit of 100") << inGroup(cursive, "stroke-miterlimit=\"100\"") << QSize() << work;
    QTest::newRow("the pad's path up and down 10 times") << zigzag << view << none;
    QTest::newRow("10 times, turned a quarter") << inGroup(zigzag, "transform=\"rotate(90 500 500)\"") << view << none;
    QTest::newRow("10 times, scaled 4 times") << inGroup(zigzag, "transform=\"translate(10) scale(4)\"") << QSize() << work;
    // A style wins over the element's attributes, which win over its group's.
    QTest::newRow("the signature stroked 50 wide by a style") << QByteArray(cursive).replace("fill=", "style=\"stroke-width: 50\" fill=")
                                                             << QSize() << work;
    QTest::newRow("the signature in a group stroked 50 wide") << inGroup(cursive, "stroke-width=\"50\"") << view << none;
    QTest::newRow("100 arcs of radius 1") << arcs("1") << view << none;
    QTest::newRow("100 arcs of radius 1000") << arcs("1000") << QSize() << work;
    QTest::newRow("a 24 x 24 icon") << readResource(QStringLiteral(":/img/zoom-in.svg")) << view << none;
    QTest::newRow("1 x 100, covering the view") << svg(QByteArray(), "width=\"1\" height=\"100\"") << QSize(2000, 200000) << none;
    QTest::newRow("a transform that does not read") << svg("<g transform=\"scale(2\"/>") << QSize()
                                                    << QStringLiteral("a transform of \"scale(2\"");
    QTest::newRow("path data that does not read") << svg("<path d=\"M0,0 L1\"/>") << QSize() << QStringLiteral("path data it does not read");
    QTest::newRow("points that do not read") << svg("<polyline points=\"1,2 3,x\"/>") << QSize()
                                             << QStringLiteral("points it does not read");
    QTest::newRow("a length of no unit Qt reads") << svg("<rect width=\"10q\" height=\"1\"/>") << QSize()
                                                   << QStringLiteral("a length of \"10q\"");
    QTest::newRow("a dashed stroke") << svg("<line x2=\"9\" stroke=\"red\" stroke-dasharray=\"1 1\"/>") << QSize()
                                     << QStringLiteral("a dashed stroke");
    QTest::newRow("a dashed stroke in a style") << svg("<line x2=\"9\" style=\"stroke:red; stroke-dasharray:0.01\"/>") << QSize()
                                                << QStringLiteral("a dashed stroke");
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
    QBuffer source;
    source.setData(bytes);
    source.open(QIODevice::ReadOnly);
    QImageReader reader(&source, "svg");
    reader.setScaledSize(drawn);
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(reader.read().size(), drawn);
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
}

// Every SVG the component library ships (icons, logos, flags, file kinds) is one the rule passes,
// decoded at the size its root element gives.
void TestPictureCost::theLibrarysPicturesPass()
{
    int seen = 0;
    QDirIterator pictures(QStringLiteral(":/"), {QStringLiteral("*.svg")}, QDir::Files, QDirIterator::Subdirectories);
    while (pictures.hasNext()) {
        const QString path = pictures.next();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QBuffer source;
        source.setData(bytes);
        source.open(QIODevice::ReadOnly);
        QImageReader reader(&source);
        const PictureCost cost = PictureCost::read(reader, bytes);
        QVERIFY2(cost.refusal().isEmpty(), qPrintable(path + QLatin1String(": ") + cost.refusal()));
        QCOMPARE(reader.read().size(), cost.stored);
        ++seen;
    }
    QVERIFY2(seen >= 250, qPrintable(QString::number(seen)));
}

void TestPictureCost::cost_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("box"); // empty: decoded whole
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QSize>("scaledSize");
    QTest::addColumn<qint64>("pixels");
    QTest::addColumn<QString>("refusal");
    const QSize box(3000, 3000);
    const QString none;
    // A sequential JPEG decoded reduced counts the size libjpeg decodes it at (M/8 of its stored
    // size); a progressive one keeps every coefficient of the stored size.
    QTest::newRow("108 MP phone photo, into the box")
        << jpegDeclaring(QSize(12000, 9000)) << box << QByteArray("jpeg") << QSize(3000, 2250) << qint64(3000 * 2250) << none;
    QTest::newRow("200 MP phone photo, into the box") << jpegDeclaring(QSize(16320, 12240)) << box << QByteArray("jpeg")
                                                      << QSize(3000, 2250) << qint64(4080 * 3060) << none;
    QTest::newRow("108 MP phone photo, whole")
        << jpegDeclaring(QSize(12000, 9000)) << QSize() << QByteArray("jpeg") << QSize() << qint64(108000000)
        << QStringLiteral("size 12000 x 9000 decoded as 108000000 pixels, over 100000000");
    QTest::newRow("108 MP progressive, into the box")
        << jpegDeclaring(QSize(12000, 9000), true) << box << QByteArray("jpeg") << QSize(3000, 2250) << qint64(108000000)
        << QStringLiteral("size 12000 x 9000 decoded as 108000000 pixels, over 100000000");
    QTest::newRow("100 MP progressive, whole")
        << jpegDeclaring(QSize(10000, 10000), true) << QSize() << QByteArray("jpeg") << QSize() << qint64(100000000) << none;
    QTest::newRow("less than twice the box: whole")
        << jpegDeclaring(QSize(5900, 100)) << box << QByteArray("jpeg") << QSize() << qint64(590000) << none;
    QTest::newRow("101 scans") << withEmptyScans(jpeg(filled(QSize(16, 16), QImage::Format_RGB32), true), 91) << QSize()
                               << QByteArray("jpeg") << QSize() << qint64(256) << QStringLiteral("101 scans, more than 100");
    QTest::newRow("GIF: its screen") << gifWithScreen(QSize(14000, 14000)) << box << QByteArray("gif") << QSize()
                                     << qint64(196000000)
                                     << QStringLiteral("size 14000 x 14000 decoded as 196000000 pixels, over 100000000");
    QTest::newRow("PNG: its header") << pngDeclaring(QSize(10000, 10001)) << box << QByteArray("png") << QSize()
                                     << qint64(100010000)
                                     << QStringLiteral("size 10000 x 10001 decoded as 100010000 pixels, over 100000000");
    QTest::newRow("PNG of an encoder") << pngDeclaring(QSize(2000, 1000)) << QSize() << QByteArray("png") << QSize()
                                       << qint64(2000000) << none;
    QTest::newRow("SVG: its root element") << svg(QByteArray(), "width=\"20000\" height=\"6000\"") << box << QByteArray("svg")
                                           << QSize() << qint64(120000000)
                                           << QStringLiteral("size 20000 x 6000 decoded as 120000000 pixels, over 100000000");
    // Kinds the suite never writes, whatever reader Qt has for them: an icon's directory does not
    // bind the pictures inside it, and so on.
    QTest::newRow("icon") << iconOf(filled(QSize(32, 32), QImage::Format_ARGB32)) << QSize() << QByteArray() << QSize()
                          << qint64(-1) << QStringLiteral("no picture of a kind the suite writes");
    QTest::newRow("no picture") << QByteArray("plain text") << QSize() << QByteArray() << QSize() << qint64(-1)
                                << QStringLiteral("no picture of a kind the suite writes");
}

void TestPictureCost::cost()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, box);
    QFETCH(QSize, scaledSize);
    QFETCH(QString, refusal);
    QBuffer source;
    source.setData(bytes);
    source.open(QIODevice::ReadOnly);
    QImageReader reader(&source);
    const PictureCost cost = PictureCost::read(reader, bytes, box);
    QTEST(cost.format, "format");
    QCOMPARE(cost.scaledSize, scaledSize);
    QCOMPARE(reader.scaledSize(), scaledSize.isEmpty() ? QSize() : scaledSize);
    QTEST(cost.pixels, "pixels");
    QCOMPARE(cost.refusal(), refusal);
    QCOMPARE(cost.isPicture(), !cost.format.isEmpty());
    if (box.isEmpty())
        QCOMPARE(PictureCost::of(bytes).refusal(), refusal);
}

QTEST_GUILESS_MAIN(TestPictureCost)
#include "tst_picturecost.moc"
