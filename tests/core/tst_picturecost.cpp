#include "core/picturecost.h"

#include "support/craftedpictures.h"
#include "support/noise.h"

#include <QBuffer>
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
    void gifScreen_data();
    void gifScreen();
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
}

void TestPictureCost::largeBytesAreWalkedQuickly()
{
    QFETCH(QByteArray, bytes);
    QElapsedTimer clock;
    clock.start();
    const JpegMarkers markers = JpegMarkers::read(bytes);
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(markers.scans >= 0);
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
    // An icon's directory does not bind the pictures inside it.
    QTest::newRow("icon") << iconOf(filled(QSize(32, 32), QImage::Format_ARGB32)) << QSize() << QByteArray("ico") << QSize()
                          << qint64(-1) << QStringLiteral("no size its header vouches for");
    QTest::newRow("no picture") << QByteArray("plain text") << QSize() << QByteArray() << QSize() << qint64(-1)
                                << QStringLiteral("no picture format");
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
