// One picture of the image cache fetched from a loopback store: a page asking for more pictures
// than Qt sends to one server at once gets every one, each timed from when it is sent.

#include "client/imagecacheentry.h"

#include "support/craftedpictures.h"
#include "support/noise.h"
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
    line.setRates(0, 15 * 1000); // each picture in about 2 s, a few bytes every few milliseconds
    line.useAsApplicationProxy();

    // Twice what Qt sends to one server at once: without a gate, the last ones would wait unsent
    // in Qt's queue while their limit of silence ran out.
    constexpr int pictures = 12;
    std::vector<std::unique_ptr<ImageCacheEntry>> entries;
    for (int i = 0; i < pictures; ++i) {
        entries.push_back(std::make_unique<ImageCacheEntry>(QStringLiteral("http://store.test/img/%1.png").arg(i)));
        entries.back()->setTimeoutMs(400);
        entries.back()->sync();
    }
    if (storeSilent) {
        // Every fetch is sent in turn and given up after its limit of silence.
        QTRY_COMPARE_WITH_TIMEOUT(store.requests().size(), pictures, 10000);
        QTest::qWait(600);
        for (const auto &entry : entries)
            QVERIFY(entry->imageData().isEmpty());
        return;
    }
    for (const auto &entry : entries)
        QTRY_VERIFY_WITH_TIMEOUT(!entry->imageData().isEmpty(), 20000);
    QCOMPARE(store.requests().size(), pictures);
}

QTEST_GUILESS_MAIN(TestImageCacheEntry)
#include "tst_imagecacheentry.moc"
