// One picture of the image cache fetched from a loopback store: a page asking for more pictures
// than Qt sends to one server at once gets every one, each timed from when it is sent.

#include "client/imagecacheentry.h"
#include "client/picturechecks.h"

#include "support/craftedpictures.h"
#include "support/noise.h"
#include "support/picturecheckwatch.h"
#include "support/registrystandin.h"
#include "support/throttlingrelay.h"

#include <QImage>
#include <QtTest>

#include <cstring>
#include <memory>
#include <vector>

using Ombrel::ImageCacheEntry;

namespace {

// A PNG of noise, about 30 KB: it does not compress, so the line's rate sets its transfer time.
QByteArray noisyPng()
{
    QImage image(100, 100, QImage::Format_RGB888);
    const QByteArray noise = noiseBytes(image.sizeInBytes(), 7);
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(image.scanLine(y), noise.constData() + y * image.bytesPerLine(), size_t(image.bytesPerLine()));
    return CraftedPictures::encodedAs(image, "PNG");
}

} // namespace

class TestImageCacheEntry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void manyPicturesOfOneStoreWaitForAConnection_data();
    void manyPicturesOfOneStoreWaitForAConnection();
    void answersArePublishedInTheOrderAskedFor_data();
    void answersArePublishedInTheOrderAskedFor();
    void dataUrlsNeverEndAsAScalablePicturesName_data();
    void dataUrlsNeverEndAsAScalablePicturesName();
    void howViewsReadAPictureComesWithIt_data();
    void howViewsReadAPictureComesWithIt();
};

void TestImageCacheEntry::manyPicturesOfOneStoreWaitForAConnection_data()
{
    QTest::addColumn<bool>("storeSilent");
    QTest::newRow("a slow store") << false;
    QTest::newRow("a silent store") << true;
}

void TestImageCacheEntry::manyPicturesOfOneStoreWaitForAConnection()
{
    QFETCH(bool, storeSilent);
    const QByteArray picture = noisyPng();
    RegistryStandIn store;
    QVERIFY(store.listen());
    store.setHandler([&](const RegistryStandIn::Request &) {
        return storeSilent ? RegistryStandIn::Answer::hang() : RegistryStandIn::Answer::json(picture);
    });
    ThrottlingRelay line;
    QVERIFY(line.listen(store.port()));
    line.setRates(0, 7500); // each picture in about 4 s, a few bytes every few milliseconds
    line.useAsApplicationProxy();

    // Twice what Qt sends to one server at once: without a gate, the last ones would wait unsent
    // in Qt's queue, for the 4 s of the first ones, while their limit of silence ran out. The
    // limit is far above any pause of two busy cores, which a transfer on the move never goes
    // silent for otherwise.
    constexpr int pictures = 12;
    constexpr int silenceMs = 1500;
    std::vector<std::unique_ptr<ImageCacheEntry>> entries;
    for (int i = 0; i < pictures; ++i) {
        entries.push_back(std::make_unique<ImageCacheEntry>(QStringLiteral("http://store.test/img/%1.png").arg(i)));
        entries.back()->setTimeoutMs(silenceMs);
        entries.back()->sync();
    }
    if (storeSilent) {
        // Every fetch is sent in turn and given up after its limit of silence.
        QTRY_COMPARE_WITH_TIMEOUT(store.requests().size(), pictures, 30000);
        QTest::qWait(600);
        for (const auto &entry : entries)
            QVERIFY(entry->imageData().isEmpty());
        return;
    }
    // Two rounds of 4 s, slower on busy cores.
    for (const auto &entry : entries)
        QTRY_VERIFY_WITH_TIMEOUT(!entry->imageData().isEmpty(), 60000);
    QCOMPARE(store.requests().size(), pictures);
}

// Two requests in a row: the first answered with a large picture over a slow line, the second
// with a small one that comes back first. The newest request's picture is the one the entry ends
// with; a reset in between leaves nothing of the earlier requests shown.
void TestImageCacheEntry::answersArePublishedInTheOrderAskedFor_data()
{
    QTest::addColumn<bool>("resetBetween");
    QTest::newRow("asked twice") << false;
    QTest::newRow("asked, reset, asked again") << true;
}

void TestImageCacheEntry::answersArePublishedInTheOrderAskedFor()
{
    QFETCH(bool, resetBetween);
    const QByteArray large = noisyPng();
    QImage dot(4, 4, QImage::Format_RGB32);
    dot.fill(Qt::red);
    const QByteArray small = CraftedPictures::encodedAs(dot, "PNG");
    RegistryStandIn store;
    QVERIFY(store.listen());
    int asked = 0;
    store.setHandler([&](const RegistryStandIn::Request &) {
        RegistryStandIn::Answer answer;
        answer.contentType = "image/png";
        answer.body = ++asked == 1 ? large : small;
        return answer;
    });
    ThrottlingRelay line;
    QVERIFY(line.listen(store.port()));
    line.setRates(0, 60 * 1000); // the large picture in about half a second
    line.useAsApplicationProxy();
    ImageCacheEntry entry(QStringLiteral("http://store.test/img/p.png"));
    QStringList shown;
    connect(&entry, &ImageCacheEntry::imageDataChanged, this, [&](const QString &data) {
        shown.append(data);
        // Each read of the data gives the sizes of that picture.
        QCOMPARE(entry.imageSize(), data.isEmpty() ? QSize() : QImage::fromData(QByteArray::fromBase64(data.section(',', 1).toLatin1())).size());
    });
    PictureCheckWatch checks;
    entry.sync();
    if (resetBetween)
        entry.reset();
    entry.sync();
    const QString smallData = ImageCacheEntry::dataUrlOf(QStringLiteral("image/png"), small);
    QTRY_COMPARE(entry.imageData(), smallData);
    QTRY_COMPARE(store.requests().size(), 2);
    // Once the large picture has come and been checked, and its answer has reached the entry.
    QTRY_COMPARE_WITH_TIMEOUT(checks.done(), 2, 30000);
    Ombrel::PictureChecks::instance()->waitForDone();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(entry.imageData(), smallData);
    QCOMPARE(shown.last(), smallData);
    QVERIFY(!shown.contains(ImageCacheEntry::dataUrlOf(QStringLiteral("image/png"), large)));
}

// Qt Quick takes a URL ending as "svg", "svgz" or "pdf" for a scalable picture, read at the
// screen's pixel ratio times the size asked: a data URL never ends so, and decodes to its bytes.
void TestImageCacheEntry::dataUrlsNeverEndAsAScalablePicturesName_data()
{
    QTest::addColumn<QByteArray>("ending");
    QTest::newRow("svg") << QByteArray("svg");
    QTest::newRow("svgz") << QByteArray("svgz");
    QTest::newRow("pdf") << QByteArray("pdf");
    QTest::newRow("another") << QByteArray("abc");
}

void TestImageCacheEntry::dataUrlsNeverEndAsAScalablePicturesName()
{
    QFETCH(QByteArray, ending);
    QImage dot(4, 4, QImage::Format_RGB32);
    dot.fill(Qt::blue);
    const QByteArray bytes = CraftedPictures::jpegWithBase64Ending(CraftedPictures::encodedAs(dot, "JPG"), ending);
    QVERIFY(bytes.toBase64().endsWith(ending));
    const QString url = ImageCacheEntry::dataUrlOf(QStringLiteral("image/jpeg"), bytes);
    for (const char *scalable : {"svg", "svgz", "pdf"})
        QVERIFY(!url.endsWith(QLatin1String(scalable)));
    QCOMPARE(url.startsWith(QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(bytes.toBase64())), true);
    // As Qt's data URL reader decodes it.
    QCOMPARE(QByteArray::fromBase64(url.section(',', 1).toLatin1()), bytes);
}

QTEST_GUILESS_MAIN(TestImageCacheEntry)
// The store answers one picture, then another: each time the data changes, the entry already gives
// that picture's sizes upright and how views ask its reader for a size, and says which changed.
void TestImageCacheEntry::howViewsReadAPictureComesWithIt_data()
{
    using namespace CraftedPictures;
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");
    const QByteArray landscape = jpeg(quarteredPicture(QSize(96, 64))); // no orientation given
    const QByteArray portrait = orientedPhoto(6);
    // Qt announces 1275 x 1600 for it (a side from its frame), and draws its screen.
    const QByteArray trimmed = gifWithScreen(QSize(2400, 1600), QSize(150, 100), QPoint(1125, 750));
    // The preview reads it whole; a slot, which converts it to scale it, reads it reduced.
    const QByteArray plan = pngDeclaring(QSize(7072, 7072), 8, 3);
    QTest::newRow("a portrait photo, then a landscape one") << portrait << landscape;
    QTest::newRow("a landscape photo, then a portrait one") << landscape << portrait;
    QTest::newRow("a trimmed GIF, then a portrait photo") << trimmed << portrait;
    QTest::newRow("a portrait photo, then a trimmed GIF") << portrait << trimmed;
    QTest::newRow("a 50 MP palette plan, then a landscape photo") << plan << landscape;
    QTest::newRow("a portrait photo, then a 50 MP palette plan") << portrait << plan;
}

void TestImageCacheEntry::howViewsReadAPictureComesWithIt()
{
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    struct Reading
    {
        QSize size;
        QSize readSize;
        QSize slotReadSize;
        bool turned;
        bool readWhole;
        bool operator==(const Reading &other) const
        {
            return size == other.size && readSize == other.readSize && slotReadSize == other.slotReadSize && turned == other.turned
                && readWhole == other.readWhole;
        }
    };
    const auto expected = [](const QByteArray &bytes) {
        if (bytes.startsWith("GIF"))
            return Reading{QSize(2400, 1600), QSize(2400, 1600), QSize(2400, 1600), false, true}; // laid out at its screen, asked no size
        if (bytes.startsWith("\x89PNG"))
            return Reading{QSize(7072, 7072), QSize(7072, 7072), QSize(1500, 1500), false, false};
        if (bytes.contains("Exif"))
            return Reading{QSize(64, 96), QSize(64, 96), QSize(64, 96), true, false};
        return Reading{QSize(96, 64), QSize(96, 64), QSize(96, 64), false, false};
    };
    RegistryStandIn store;
    QVERIFY(store.listen());
    int asked = 0;
    store.setHandler([&](const RegistryStandIn::Request &) {
        RegistryStandIn::Answer answer;
        answer.contentType = "image/jpeg";
        answer.body = ++asked == 1 ? first : second;
        return answer;
    });
    store.useAsApplicationProxy();
    ImageCacheEntry entry(QStringLiteral("http://store.test/img/p.jpg"));
    QList<Reading> readings;
    connect(&entry, &ImageCacheEntry::imageDataChanged, this, [&]() {
        readings.append({entry.imageSize(), entry.imageReadSize(), entry.imageSlotReadSize(), entry.imageTurned(), entry.imageReadWhole()});
    });
    QSignalSpy slotReadSize(&entry, &ImageCacheEntry::imageSlotReadSizeChanged);
    QSignalSpy turned(&entry, &ImageCacheEntry::imageTurnedChanged);
    QSignalSpy readWhole(&entry, &ImageCacheEntry::imageReadWholeChanged);
    entry.sync();
    QTRY_COMPARE(readings.size(), 1);
    entry.sync();
    QTRY_COMPARE(readings.size(), 2);
    QVERIFY(readings.at(0) == expected(first));
    QVERIFY(readings.at(1) == expected(second));
    const Reading none{QSize(), QSize(), QSize(), false, false};
    const auto changes = [&none](auto Reading::*member, const QList<Reading> &steps) {
        int count = 0;
        for (int i = 0; i < steps.size(); ++i)
            count += (i == 0 ? none : steps.at(i - 1)).*member != steps.at(i).*member;
        return count;
    };
    QCOMPARE(slotReadSize.size(), changes(&Reading::slotReadSize, readings));
    QCOMPARE(turned.size(), changes(&Reading::turned, readings));
    QCOMPARE(readWhole.size(), changes(&Reading::readWhole, readings));
}

#include "tst_imagecacheentry.moc"
