#include "client/autoscrollhelper.h"
#include "client/clientbase.h"
#include "client/downloadpack.h"
#include "client/filedialogs.h"
#include "client/fileuploadhelper.h"
#include "client/imagecacheentry.h"
#include "client/socket.h"
#include "core/fileutils.h"
#include "qml/drawablearea.h"

#include "support/craftedpictures.h"
#include "support/filesizelimit.h"
#include "support/logcapture.h"
#include "support/noise.h"
#include "support/suiteserverstandin.h"
#include "support/testclientroot.h"
#include "support/throttlingrelay.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDesktopServices>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QJsonArray>
#include <QMimeDatabase>
#include <QPointer>
#include <algorithm>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QtEndian>
#include <QtTest>

#include <memory>

#include <sys/resource.h>

using namespace Ombrel;
using Wire = SuiteServerStandIn::WireFrame;
using Answer = RegistryStandIn::Answer;
using CraftedPictures::taggedPicture;


namespace {

ClientBase::Setup mediaSetup(const QString &appDir)
{
    ClientBase::Setup setup = TestClientRoot::quietSetup(appDir);
    setup.arguments = QStringList{QStringLiteral("--server=") + SuiteServerStandIn::host,
                                  QStringLiteral("--registry=") + SuiteServerStandIn::host};
    setup.reconnectDelayMs = 300;
    setup.detectionRetryMs = 300;
    setup.detectionTimeoutMs = 2000;
    setup.imageRequestTimeoutMs = 2000;
    setup.downloadTimeoutMs = 2000;
    setup.downloadRetryDelayMs = 100;
    setup.downloadMaxAttempts = 3;
    return setup;
}

Answer bytesAnswer(const QByteArray &body, int status = 200, const QByteArray &reason = "OK")
{
    Answer answer = Answer::json(body, status, reason);
    answer.contentType = "application/octet-stream";
    return answer;
}

// The path of a store request made through the proxy ("http://13000.suite.test/x" -> "/x").
QByteArray storePath(const QByteArray &target)
{
    return QUrl::fromEncoded(target).path(QUrl::FullyEncoded).toLatin1();
}

Wire uploadFrame(const QString &type, const QString &errorCode, const QJsonObject &payload)
{
    Wire frame;
    frame.type = type;
    frame.command = QStringLiteral("UPLOAD_FILE");
    frame.errorCode = errorCode;
    frame.payload = payload;
    return frame;
}

} // namespace

class TestClientMedia : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void storeUrls_data();
    void storeUrls();
    void emptyInputsGiveNoUrl();
    void oneFetchPerEntry();
    void bodiesThatAreNoImage_data();
    void bodiesThatAreNoImage();
    void failedFetchChangesNothing_data();
    void failedFetchChangesNothing();
    void imageOverTheCeilingChangesNothing_data();
    void imageOverTheCeilingChangesNothing();
    void cacheRefusesCostlyPictures_data();
    void cacheRefusesCostlyPictures();
    void mimeTypeFromTheName();
    void refreshLookupOnlyTouchesCachedEntries();
    void uploadReplyRefreshesAndCreates();
    void replyToAnUploadNotSentAddsNothing();
    void imageCacheStaysWithinItsBound();
    void aViewBindingKeepsItsPicture();
    void uploadReplyWithAnErrorRefreshesNothing();
    void fileUploadedEventRefreshesCachedOnly();

    void helperClearsOnEmptyInput();
    void helperScalesImagesIntoTheBox();
    void helperAppliesTheOrientationTag();
    void helperKeepsOtherFiles();
    void helperUndecodableImage();
    void helperRefusesPicturesOverThePixelCeiling_data();
    void helperRefusesPicturesOverThePixelCeiling();
    void helperDecodesLargeJpegsReduced_data();
    void helperDecodesLargeJpegsReduced();
    void helperRefusesCostlyPictures_data();
    void helperRefusesCostlyPictures();
    void helperReadsOnlyBoundedFiles();
    void helperSelectorsGoThroughTheSeam();
    void uploadRequests_data();
    void uploadRequests();
    void uploadSkipsEmptyAndUnknown();
    void signatureUploads();
    void imagePickerUploadsTheChosenFile();
    void uploadsOverTheFrameCeilingSendNothing();
    void uploadsOverTheImageCeiling_data();
    void uploadsOverTheImageCeiling();
    void uploadsOfCostlyPictures_data();
    void uploadsOfCostlyPictures();
    void uploadsWaitForTheSession_data();
    void uploadsWaitForTheSession();
    void uploadsWaitingAtLogoutAreDropped();
    void waitingUploadsAreBounded();
    void unansweredUploadsAreSentAgain_data();
    void unansweredUploadsAreSentAgain();
    void uploadsStayInTheirSession_data();
    void uploadsStayInTheirSession();
    void uploadInTheTurnOfAPortChange_data();
    void uploadInTheTurnOfAPortChange();
    void repliesAnswerTheirUpload_data();
    void repliesAnswerTheirUpload();
    void newerUploadFromTheConnectedHandlerComesLast_data();
    void newerUploadFromTheConnectedHandlerComesLast();
    void pendingUploadsAreCountedAndLoggedAtClosing();
    void copiesOfSentUploadsAreBounded();

    void downloadAllPresentCompletesAtOnce();
    void downloadFetchesOneAtATime();
    void downloadFilesAlreadyPresent_data();
    void downloadFilesAlreadyPresent();
    void downloadFailuresAreRetriedThenGivenUp_data();
    void downloadFailuresAreRetriedThenGivenUp();
    void downloadStreamsIntoATemporaryFile();
    void downloadOverTheCeilingIsGivenUp_data();
    void downloadOverTheCeilingIsGivenUp();
    void downloadOnAFullDiskKeepsTheOldCopy_data();
    void downloadOnAFullDiskKeepsTheOldCopy();
    void slowLineFinishesLargeTransfers_data();
    void slowLineFinishesLargeTransfers();
    void downloadRejectsUnsafeNames();
    void safeRelativePaths_data();
    void safeRelativePaths();
    void downloadNamesCollidingIgnoringCase();
    void downloadLogsHoldNoSecret();
    void downloadSecondInitWhileRunning();
    void downloadPackChangedDuringTheRun_data();
    void downloadPackChangedDuringTheRun();
    void downloadEntryOfItsOwnOutlivesItsPack_data();
    void downloadEntryOfItsOwnOutlivesItsPack();
    void downloadRestartedByAListener_data();
    void downloadRestartedByAListener();
    void downloadThroughALineCut_data();
    void downloadThroughALineCut();
    void downloadStopsWithItsPack();
    void downloadInEveryOrder_data();
    void downloadInEveryOrder();
    void zipExport();
    void zipExportCancelled();
    void zipExportOnAFullDiskKeepsTheOldArchive_data();
    void zipExportOnAFullDiskKeepsTheOldArchive();
    void zipExportWithoutPack_data();
    void zipExportWithoutPack();
    void queueAndFolder();
    void registry();

    void autoScrollFocus();
    void autoScrollContainer();

public Q_SLOTS:
    void openedUrl(const QUrl &url) { m_openedUrls.append(url); }

private:
    QList<QUrl> m_openedUrls;
    TestClientRoot *withService();
    // A root of mediaSetup (or `setup`) connected to the stand-in, its connection's records cleared.
    TestClientRoot *detectedRoot(SuiteServerStandIn::Mode mode = SuiteServerStandIn::Proxified);
    TestClientRoot *detectedRoot(SuiteServerStandIn::Mode mode, const ClientBase::Setup &setup);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<SuiteServerStandIn> m_server;
    std::unique_ptr<TestClientRoot> m_root;
};

void TestClientMedia::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestClientMedia::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_server = std::make_unique<SuiteServerStandIn>();
    QVERIFY(m_server->start());
}

void TestClientMedia::cleanup()
{
    FileDialogs::setHandler({});
    m_root.reset();
    m_server.reset();
    m_dir.reset();
}

TestClientRoot *TestClientMedia::detectedRoot(SuiteServerStandIn::Mode mode)
{
    return detectedRoot(mode, mediaSetup(m_dir->path()));
}

TestClientRoot *TestClientMedia::detectedRoot(SuiteServerStandIn::Mode mode, const ClientBase::Setup &setup)
{
    m_server->setMode(mode);
    m_root = std::make_unique<TestClientRoot>(Application::OMBREL_PMS, setup);
    m_root->hotelGuid = QStringLiteral("H");
    m_root->doTryDetectServerMode();
    const ServerMode::Type expected = mode == SuiteServerStandIn::Legacy ? ServerMode::LEGACY : ServerMode::PROXIFIED;
    if (!QTest::qWaitFor([&]() { return m_root->serverMode() == expected; }, 5000))
        return nullptr;
    // The connection's own requests are done before the records are cleared.
    if (!QTest::qWaitFor([&]() { return m_root->connectedGlobal(); }, 5000))
        return nullptr;
    m_server->clearRecords();
    m_root->globalFrames.clear(); // the greeting and the CONNECT reply
    return m_root.get();
}

void TestClientMedia::storeUrls_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("host");
    QTest::newRow("legacy") << int(SuiteServerStandIn::Legacy) << QStringLiteral("http://suite.test:13000");
    QTest::newRow("proxified") << int(SuiteServerStandIn::Proxified) << QStringLiteral("http://13000.suite.test");
}

void TestClientMedia::storeUrls()
{
    QFETCH(int, mode);
    QFETCH(QString, host);
    TestClientRoot *root = detectedRoot(SuiteServerStandIn::Mode(mode));
    QVERIFY(root);
    const QList<QPair<QString, QString>> expected = {
        {root->hotelLogoUrl(QStringLiteral("g")), QStringLiteral("/hotel_g/logo.png")},
        {root->hotelPictureUrl(QStringLiteral("g"), 2), QStringLiteral("/hotel_g/picture_2.jpg")},
        {root->hotelSignatureUrl(QStringLiteral("g")), QStringLiteral("/hotel_g/signature.svg")},
        {root->parentSignatureUrl(QStringLiteral("g")), QStringLiteral("/parent_signatures/g.svg")},
        {root->petPhotoUrl(QStringLiteral("g")), QStringLiteral("/pet_photos/g.jpg")},
        {root->userAvatarUrl(QStringLiteral("g")), QStringLiteral("/users/g.jpg")},
        {root->contactPhotoUrl(QStringLiteral("g")), QStringLiteral("/hotel_H/contact_photo/g.jpg")},
        {root->petInfoPhotoUrl(QStringLiteral("g")), QStringLiteral("/hotel_H/pet_infos/g.jpg")},
        {root->roomPreviewUrl(QStringLiteral("g")), QStringLiteral("/hotel_H/classes/class_g.jpg")},
        {root->hotelContractSignatureUrl(QStringLiteral("g")), QStringLiteral("/hotel_H/resa_contract_signatures/g.svg")},
        {root->sitterContractSignatureUrl(QStringLiteral("g")), QStringLiteral("/hotel_H/sitter_contract_signatures/g.svg")},
        {root->trainerContractSignatureUrl(QStringLiteral("g")), QStringLiteral("/hotel_H/subscription_contract_signatures/g.svg")},
        {root->productThumbnailUrl(QStringLiteral("p1"), false), QStringLiteral("/hotel_H/products/prod_p1_mini.jpg")},
        {root->productThumbnailUrl(QStringLiteral("p1"), true), QStringLiteral("/hotel_H/products/prod_p1_full.jpg")},
        {root->categoryThumbnailUrl(QStringLiteral("g"), true), QStringLiteral("/hotel_H/categories/cat_g_full.jpg")},
        {root->parentKeyPictureUrl(QStringLiteral("g"), false), QStringLiteral("/hotel_H/parent_keys/parent_key_g_mini.jpg")},
        {root->interCheckinPictureUrl(QStringLiteral("g"), false), QStringLiteral("/hotel_H/interventions/inter_g_checkin_mini.jpg")},
        {root->interCheckoutPictureUrl(QStringLiteral("g"), true), QStringLiteral("/hotel_H/interventions/inter_g_checkout_full.jpg")},
        {root->parentInfoHomeAlarmPictureUrl(QStringLiteral("g"), false), QStringLiteral("/hotel_H/parent_alarms/parent_g_alarm_mini.jpg")},
        {root->parentInfoHomeHintsPictureUrl(QStringLiteral("g"), true), QStringLiteral("/hotel_H/parent_hints/parent_g_hints_full.jpg")},
        // One fill: a GUID that looks like a placeholder stays as it is.
        {root->productThumbnailUrl(QStringLiteral("%3"), false), QStringLiteral("/hotel_H/products/prod_%3_mini.jpg")},
    };
    for (const auto &pair : expected)
        QCOMPARE(pair.first, host + pair.second);
}

void TestClientMedia::emptyInputsGiveNoUrl()
{
    TestClientRoot *root = detectedRoot();
    QVERIFY(root);
    QVERIFY(root->hotelPictureUrl(QStringLiteral("h"), 0).isEmpty());
    QVERIFY(root->hotelLogoUrl(QString()).isEmpty());
    QVERIFY(root->productThumbnailUrl(QString(), true).isEmpty());
    root->hotelGuid.clear();
    QVERIFY(root->petInfoPhotoUrl(QStringLiteral("g")).isEmpty());
    QVERIFY(!root->petPhotoUrl(QStringLiteral("g")).isEmpty());

    QVERIFY(!root->getCachedPetPhoto(QString()));
    QVERIFY(!root->getCachedHotelPicture(QStringLiteral("h"), 0));
    QCOMPARE(root->cachedImages()->length(), 0);
    QTest::qWait(50);
    QVERIFY(m_server->fileRequests().isEmpty());
}

void TestClientMedia::oneFetchPerEntry()
{
    TestClientRoot *root = detectedRoot();
    QVERIFY(root);
    m_server->setFileHandler([](const RegistryStandIn::Request &) { return bytesAnswer(taggedPicture("JPEGDATA")); });
    ImageCacheEntry *full = root->getCachedProductThumbnail(QStringLiteral("g"), true);
    QVERIFY(full);
    QCOMPARE(root->getCachedProductThumbnail(QStringLiteral("g"), true), full);
    QVERIFY(full->imageData().isEmpty());
    QSignalSpy changed(full, &ImageCacheEntry::imageDataChanged);
    QTRY_COMPARE(full->imageData(), QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(taggedPicture("JPEGDATA").toBase64()));
    QCOMPARE(changed.size(), 1);

    ImageCacheEntry *mini = root->getCachedProductThumbnail(QStringLiteral("g"), false);
    QVERIFY(mini && mini != full);
    QVERIFY(mini->imageUrl().endsWith(QStringLiteral("_mini.jpg")));
    QTRY_VERIFY(!mini->imageData().isEmpty());
    QTest::qWait(50);
    QCOMPARE(m_server->fileRequests().size(), 2);
    QCOMPARE(root->cachedImages()->length(), 2);
    QCOMPARE(full->parent(), static_cast<QObject *>(root->cachedImages()));
}

void TestClientMedia::bodiesThatAreNoImage_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("CRLF") << QByteArray("\r\n");
    QTest::newRow("empty") << QByteArray();
}

void TestClientMedia::bodiesThatAreNoImage()
{
    QFETCH(QByteArray, body);
    TestClientRoot *root = detectedRoot();
    QVERIFY(root);
    m_server->setFileHandler([body](const RegistryStandIn::Request &) { return bytesAnswer(body); });
    ImageCacheEntry *entry = root->getCachedPetPhoto(QStringLiteral("g"));
    QSignalSpy changed(entry, &ImageCacheEntry::imageDataChanged);
    QTRY_COMPARE(m_server->fileRequests().size(), 1);
    QTest::qWait(100);
    QVERIFY(entry->imageData().isEmpty());
    QCOMPARE(changed.size(), 0);

    // A shown image goes away when the store answers with nothing.
    m_server->setFileHandler([](const RegistryStandIn::Request &) { return bytesAnswer(taggedPicture("IMG")); });
    entry->sync();
    QTRY_VERIFY(!entry->imageData().isEmpty());
    m_server->setFileHandler([body](const RegistryStandIn::Request &) { return bytesAnswer(body); });
    entry->sync();
    QTRY_VERIFY(entry->imageData().isEmpty());
    QCOMPARE(changed.size(), 2);
}

void TestClientMedia::failedFetchChangesNothing_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("status");
    QTest::newRow("404 page") << int(Answer::Reply) << 404;
    QTest::newRow("500 page") << int(Answer::Reply) << 500;
    QTest::newRow("302") << int(Answer::Reply) << 302;
    QTest::newRow("dropped") << int(Answer::Drop) << 0;
    QTest::newRow("stalled") << int(Answer::Hang) << 0;
}

void TestClientMedia::failedFetchChangesNothing()
{
    QFETCH(int, kind);
    QFETCH(int, status);
    TestClientRoot *root = detectedRoot();
    QVERIFY(root);
    m_server->setFileHandler([](const RegistryStandIn::Request &) { return bytesAnswer(taggedPicture("IMG")); });
    ImageCacheEntry *entry = root->getCachedUserAvatar(QStringLiteral("u"));
    QTRY_VERIFY(!entry->imageData().isEmpty());
    const QString shown = entry->imageData();
    entry->setTimeoutMs(200);
    m_server->setFileHandler([kind, status](const RegistryStandIn::Request &) {
        Answer answer = bytesAnswer("<html>error page</html>", status, "Failed");
        answer.kind = Answer::Kind(kind);
        return answer;
    });
    QSignalSpy changed(entry, &ImageCacheEntry::imageDataChanged);
    entry->sync();
    // Qt sends a GET again once by itself when the connection closes without an answer.
    QTRY_VERIFY(m_server->fileRequests().size() >= 2);
    QTest::qWait(kind == Answer::Hang ? 600 : 150);
    QCOMPARE(entry->imageData(), shown);
    QCOMPARE(changed.size(), 0);
}

void TestClientMedia::imageOverTheCeilingChangesNothing_data()
{
    Answer::addOverCeilingRows(QByteArray(100, 'i'));
}

void TestClientMedia::imageOverTheCeilingChangesNothing()
{
    QFETCH(Answer, answer);
    ClientBase::Setup setup = mediaSetup(m_dir->path());
    setup.imageMaxBytes = 4096;
    QVERIFY(detectedRoot(SuiteServerStandIn::Proxified, setup));
    m_server->setFileHandler([](const RegistryStandIn::Request &) { return bytesAnswer(taggedPicture("IMG")); });
    ImageCacheEntry *entry = m_root->getCachedUserAvatar(QStringLiteral("u"));
    QCOMPARE(entry->maxBytes(), qint64(4096));
    QTRY_VERIFY(!entry->imageData().isEmpty());
    const QString shown = entry->imageData();
    m_server->setFileHandler([answer](const RegistryStandIn::Request &) { return answer; });
    QSignalSpy changed(entry, &ImageCacheEntry::imageDataChanged);
    LogCapture log;
    entry->sync();
    QTRY_COMPARE(log.count(">>> [NET] Image of"), 1);
    QTest::qWait(100);
    QCOMPARE(entry->imageData(), shown);
    QCOMPARE(changed.size(), 0);
    QCOMPARE(log.count(">>> [NET]"), 1);
}

void TestClientMedia::mimeTypeFromTheName()
{
    QCOMPARE(ImageCacheEntry::mimeTypeOf(QStringLiteral("http://h/a.png")), QStringLiteral("image/png"));
    QCOMPARE(ImageCacheEntry::mimeTypeOf(QStringLiteral("http://h/a.jpg")), QStringLiteral("image/jpeg"));
    QCOMPARE(ImageCacheEntry::mimeTypeOf(QStringLiteral("http://h/a.svg")), QStringLiteral("image/svg+xml"));
    QCOMPARE(ImageCacheEntry::mimeTypeOf(QStringLiteral("http://h/a.JPG")), QString());
    QCOMPARE(ImageCacheEntry::mimeTypeOf(QStringLiteral("http://h/a.gif")), QString());

    TestClientRoot *root = detectedRoot();
    QVERIFY(root);
    m_server->setFileHandler([](const RegistryStandIn::Request &) { return bytesAnswer(taggedPicture("GIF")); });
    const QString url = root->petPhotoUrl(QStringLiteral("g")).chopped(3) + QStringLiteral("gif");
    ImageCacheEntry *entry = root->getCachedImage(url, false);
    QTRY_COMPARE(entry->imageData(), QStringLiteral("data:;base64,") + QString::fromLatin1(taggedPicture("GIF").toBase64()));
}

void TestClientMedia::refreshLookupOnlyTouchesCachedEntries()
{
    TestClientRoot *root = detectedRoot();
    QVERIFY(root);
    m_server->setFileHandler([](const RegistryStandIn::Request &) { return bytesAnswer(taggedPicture("IMG")); });
    ImageCacheEntry *mini = root->getCachedProductThumbnail(QStringLiteral("g"), false);
    QTRY_VERIFY(!mini->imageData().isEmpty());
    m_server->clearRecords();
    QSignalSpy changed(mini, &ImageCacheEntry::imageDataChanged);
    root->refreshCachedImages(FileType::PRODUCT_THUMBNAIL, QStringLiteral("g"), true);
    QCOMPARE(changed.size(), 1); // the reset
    QTRY_COMPARE(changed.size(), 2);
    QCOMPARE(root->cachedImages()->length(), 1);
    QCOMPARE(m_server->fileRequests().size(), 1);
    QVERIFY(storePath(m_server->fileRequests().first()).endsWith("prod_g_mini.jpg"));

    // A picture number that is no number refreshes nothing.
    root->refreshCachedImages(FileType::HOTEL_PICTURE, QStringLiteral("x"), false);
    root->refreshCachedImages(FileType::UNKNOWN, QStringLiteral("g"), false);
    QCOMPARE(root->cachedImages()->length(), 1);
}

void TestClientMedia::uploadReplyRefreshesAndCreates()
{
    TestClientRoot *root = withService();
    QVERIFY(root);
    m_server->setFileHandler([](const RegistryStandIn::Request &) { return bytesAnswer(taggedPicture("IMG")); });
    root->uploadImage(FileType::PARENT_KEY_PICTURE, QStringLiteral("k1"), taggedPicture("JPEG"));
    QTRY_COMPARE(m_server->receivedCommands(QStringLiteral("UPLOAD_FILE")).size(), 1);
    m_server->push(uploadFrame(QStringLiteral("REPLY"), QString(),
                               QJsonObject{{"type", "PARENT_KEY_PICTURE"}, {"slug", "k1"}}), "14001");
    QTRY_COMPARE(root->cachedImages()->length(), 2);
    QVERIFY(root->getCachedImage(root->parentKeyPictureUrl(QStringLiteral("k1"), false), true));
    QVERIFY(root->getCachedImage(root->parentKeyPictureUrl(QStringLiteral("k1"), true), true));
    // Created (one fetch), then reset and fetched again.
    QTRY_COMPARE(m_server->fileRequests().size(), 4);
    QCOMPARE(root->serviceFrames.last().command(), int(CommandType::UPLOAD_FILE)); // and the application still gets the frame
}

// A reply to an upload this client never sent (or whose reply came already) refreshes what the
// cache holds and adds nothing.
void TestClientMedia::replyToAnUploadNotSentAddsNothing()
{
    TestClientRoot *root = detectedRoot();
    QVERIFY(root);
    root->hotelGuid.clear(); // the global connection carries the uploads
    m_server->setFileHandler([](const RegistryStandIn::Request &) { return bytesAnswer(taggedPicture("IMG")); });
    ImageCacheEntry *mini = root->getCachedParentSignature(QStringLiteral("k1"));
    QTRY_VERIFY(!mini->imageData().isEmpty());
    m_server->clearRecords();
    m_server->push(uploadFrame(QStringLiteral("REPLY"), QString(), QJsonObject{{"type", "PARENT_SIGNATURE"}, {"slug", "k1"}}));
    m_server->push(uploadFrame(QStringLiteral("REPLY"), QString(), QJsonObject{{"type", "PET_PHOTO"}, {"slug", "p"}}));
    QTRY_COMPARE(root->globalFrames.size(), 2);
    QTRY_COMPARE(m_server->fileRequests().size(), 1); // the cached picture, again
    QCOMPARE(root->cachedImages()->length(), 1);

    // Its own upload's reply counts once.
    root->uploadImage(FileType::PET_PHOTO, QStringLiteral("p"), taggedPicture("JPEG"));
    QTRY_COMPARE(m_server->receivedCommands(QStringLiteral("UPLOAD_FILE")).size(), 1);
    const Wire petReply = uploadFrame(QStringLiteral("REPLY"), QString(), QJsonObject{{"type", "PET_PHOTO"}, {"slug", "p"}});
    m_server->push(petReply);
    QTRY_COMPARE(root->cachedImages()->length(), 2);
    m_server->push(petReply);
    m_server->push(uploadFrame(QStringLiteral("REPLY"), QString(), QJsonObject{{"type", "USER_AVATAR"}, {"slug", "u"}}));
    QTRY_COMPARE(root->globalFrames.size(), 5);
    QTest::qWait(100);
    QCOMPARE(root->cachedImages()->length(), 2);
}

void TestClientMedia::imageCacheStaysWithinItsBound()
{
    ClientBase::Setup setup = mediaSetup(m_dir->path());
    setup.imageCacheMaxBytes = 64 * 1024;
    QVERIFY(detectedRoot(SuiteServerStandIn::Proxified, setup));
    TestClientRoot *root = m_root.get();
    // Pictures of 3 KB: about 8 KB each as data URLs.
    m_server->setFileHandler([](const RegistryStandIn::Request &request) { return bytesAnswer(taggedPicture(request.target.right(20), 3000)); });
    const auto cacheBytes = [root]() {
        qint64 bytes = 0;
        for (const ImageCacheEntry *entry : static_cast<ObjectListModel<ImageCacheEntry> *>(root->cachedImages())->items())
            bytes += entry->costBytes();
        return bytes;
    };
    // A view shows the first one all along.
    ImageCacheEntry *shown = root->getCachedPetPhoto(QStringLiteral("shown"));
    QSignalSpy view(shown, &ImageCacheEntry::imageDataChanged);
    QVERIFY(shown->isShown());
    QTRY_VERIFY(!shown->imageData().isEmpty());
    QPointer<ImageCacheEntry> first = root->getCachedPetPhoto(QStringLiteral("pet0"));
    QTRY_VERIFY(!first->imageData().isEmpty());
    // A long run of pictures asked for a few at a time, as a list scrolls.
    qint64 largest = 0;
    for (int batch = 0; batch < 20; ++batch) {
        QList<QPointer<ImageCacheEntry>> asked;
        for (int i = 1; i <= 5; ++i)
            asked << root->getCachedPetPhoto(QStringLiteral("pet%1").arg(batch * 5 + i));
        QVERIFY(QTest::qWaitFor([&]() {
            largest = qMax(largest, cacheBytes());
            return std::all_of(asked.cbegin(), asked.cend(), [](const QPointer<ImageCacheEntry> &entry) {
                return !entry || !entry->imageData().isEmpty();
            });
        }, 5000));
        QVERIFY2(largest <= setup.imageCacheMaxBytes, qPrintable(QString::number(largest)));
    }
    QVERIFY(largest > setup.imageCacheMaxBytes / 2);
    QVERIFY(root->cachedImages()->length() < 10);
    QTRY_VERIFY(first.isNull()); // evicted, least recently asked for
    QCOMPARE(root->getCachedImage(root->petPhotoUrl(QStringLiteral("shown")), true), shown);
    QVERIFY(!shown->imageData().isEmpty());

    // Asked for again, an evicted picture is fetched again.
    const int requests = m_server->fileRequests().size();
    QVERIFY(!root->getCachedImage(root->petPhotoUrl(QStringLiteral("pet0")), true));
    ImageCacheEntry *again = root->getCachedPetPhoto(QStringLiteral("pet0"));
    QTRY_VERIFY(!again->imageData().isEmpty());
    QCOMPARE(m_server->fileRequests().size(), requests + 1);
}

void TestClientMedia::aViewBindingKeepsItsPicture()
{
    ClientBase::Setup setup = mediaSetup(m_dir->path());
    setup.imageCacheMaxBytes = 16 * 1024;
    QVERIFY(detectedRoot(SuiteServerStandIn::Proxified, setup));
    TestClientRoot *root = m_root.get();
    m_server->setFileHandler([](const RegistryStandIn::Request &) { return bytesAnswer(taggedPicture("p", 3000)); });
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQml 2.15\nQtObject { property QtObject entry: null; readonly property string source: entry ? entry.imageData : \"\" }",
                      QUrl());
    std::unique_ptr<QObject> view(component.create());
    QVERIFY2(view, qPrintable(component.errorString()));
    QPointer<ImageCacheEntry> bound = root->getCachedPetPhoto(QStringLiteral("bound"));
    QVERIFY(!bound->isShown());
    view->setProperty("entry", QVariant::fromValue<QObject *>(bound.data()));
    QTRY_VERIFY(!view->property("source").toString().isEmpty());
    QVERIFY(bound->isShown());
    for (int i = 0; i < 10; ++i)
        QTRY_VERIFY(!root->getCachedPetPhoto(QStringLiteral("pet%1").arg(i))->imageData().isEmpty());
    QTRY_VERIFY(root->cachedImages()->length() <= 3);
    QVERIFY(bound);
    // The view gone, the picture may go too.
    view.reset();
    QVERIFY(!bound->isShown());
    for (int i = 10; i < 13; ++i)
        QTRY_VERIFY(!root->getCachedPetPhoto(QStringLiteral("pet%1").arg(i))->imageData().isEmpty());
    QTRY_VERIFY(bound.isNull());
}

void TestClientMedia::uploadReplyWithAnErrorRefreshesNothing()
{
    TestClientRoot *root = detectedRoot();
    QVERIFY(root);
    m_server->push(uploadFrame(QStringLiteral("REPLY"), QStringLiteral("NOT_AUTHORIZED"),
                               QJsonObject{{"type", "PET_PHOTO"}, {"slug", "p"}}));
    QTRY_COMPARE(root->globalFrames.size(), 1);
    QCOMPARE(root->cachedImages()->length(), 0);
}

void TestClientMedia::fileUploadedEventRefreshesCachedOnly()
{
    TestClientRoot *root = detectedRoot();
    QVERIFY(root);
    m_server->setFileHandler([](const RegistryStandIn::Request &) { return bytesAnswer(taggedPicture("IMG")); });
    ImageCacheEntry *pet = root->getCachedPetPhoto(QStringLiteral("p"));
    QTRY_VERIFY(!pet->imageData().isEmpty());
    m_server->clearRecords();

    Wire event;
    event.type = QStringLiteral("EVENT");
    event.command = QStringLiteral("FILE_UPLOADED");
    event.payload = QJsonObject{{"type", "NOT_A_KIND"}, {"slug", "p"}};
    m_server->push(event);
    event.payload = QJsonObject{{"type", "USER_AVATAR"}, {"slug", "u"}};
    m_server->push(event);
    event.payload = QJsonObject{{"type", "PET_PHOTO"}, {"slug", "p"}};
    m_server->push(event);
    QTRY_COMPARE(root->globalFrames.size(), 3);
    QTRY_COMPARE(m_server->fileRequests().size(), 1);
    QVERIFY(storePath(m_server->fileRequests().first()).endsWith("/pet_photos/p.jpg"));
    QCOMPARE(root->cachedImages()->length(), 1);
}

// ---- upload helper ----

namespace {

// Qt's own JPEG encoding at the helper's quality.
QByteArray encoded85(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 85);
    return bytes;
}

QSize decodedSize(const QByteArray &bytes)
{
    QImage image;
    image.loadFromData(bytes);
    return image.size();
}

// A minimal EXIF segment (big-endian TIFF) with one tag: the orientation.
QByteArray exifOrientation(quint16 orientation)
{
    QByteArray tiff = QByteArray::fromHex("4d4d002a00000008" "0001" "011200030000000100");
    tiff.append(char(orientation));
    tiff.append(QByteArray::fromHex("0000" "00000000"));
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray segment = QByteArray::fromHex("ffe1");
    const int length = payload.size() + 2;
    segment.append(char(length >> 8)).append(char(length & 0xff));
    return segment + payload;
}

} // namespace

void TestClientMedia::helperClearsOnEmptyInput()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.pdf"));
    QVERIFY(writeFile(path, "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n<<>>\nendobj\ntrailer\n<<>>\n%%EOF\n"));
    FileUploadHelper helper;
    helper.processFilePath(path);
    QVERIFY(helper.size() > 0);
    QSignalSpy path0(&helper, &FileUploadHelper::filePathChanged);
    QSignalSpy size0(&helper, &FileUploadHelper::sizeChanged);
    helper.processFilePath(QString());
    QVERIFY(helper.filePath().isEmpty() && helper.baseName().isEmpty() && helper.mimeType().isEmpty());
    QVERIFY(helper.bytes().isEmpty());
    QCOMPARE(helper.size(), 0);
    QCOMPARE(path0.size(), 1);
    QCOMPARE(size0.size(), 1);
    helper.processUrlBytes(QUrl(QStringLiteral("file:///x.png")), QByteArray());
    QCOMPARE(path0.size(), 1); // already empty: nothing emitted
    helper.processFilePath(dir.filePath(QStringLiteral("missing.pdf")));
    QCOMPARE(helper.size(), 0);
}

void TestClientMedia::helperScalesImagesIntoTheBox()
{
    QImage image(600, 400, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    FileUploadHelper helper;
    QSignalSpy sizeChanged(&helper, &FileUploadHelper::sizeChanged);
    helper.processUrlBytes(QUrl(QStringLiteral("https://h/photos/mon%20chien.v2.png?x=1")), CraftedPictures::encodedAs(image, "PNG"));
    QCOMPARE(helper.filePath(), QStringLiteral("mon chien.v2.png"));
    QCOMPARE(helper.baseName(), QStringLiteral("mon chien"));
    QCOMPARE(helper.mimeType(), QStringLiteral("image/jpeg"));
    QCOMPARE(helper.size(), helper.bytes().size());
    QCOMPARE(sizeChanged.size(), 1);
    QVERIFY(helper.bytes().startsWith("\xff\xd8"));
    QCOMPARE(decodedSize(helper.bytes()), QSize(3000, 2000));
    // Quality 85: the same as Qt's own encoding at 85.
    QImage scaled = image.scaled(3000, 3000, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QByteArray expected;
    QBuffer buffer(&expected);
    buffer.open(QIODevice::WriteOnly);
    scaled.save(&buffer, "JPG", 85);
    QCOMPARE(helper.bytes(), expected);
}

void TestClientMedia::helperAppliesTheOrientationTag()
{
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QByteArray jpeg = CraftedPictures::encodedAs(image, "JPG");
    QVERIFY(jpeg.startsWith("\xff\xd8"));
    jpeg.insert(2, exifOrientation(6));
    // Qt reads the tag: the stored 60 × 40 picture is upright when turned.
    QImageReader check(new QBuffer(&jpeg));
    check.setAutoTransform(true);
    QCOMPARE(check.read().size(), QSize(40, 60));
    delete check.device();

    FileUploadHelper helper;
    helper.processUrlBytes(QUrl(QStringLiteral("file:///p.jpg")), jpeg);
    QCOMPARE(decodedSize(helper.bytes()), QSize(2000, 3000));
}

void TestClientMedia::helperKeepsOtherFiles()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("contrat.final.pdf"));
    const QByteArray pdf("%PDF-1.4\n1 0 obj\n<<>>\nendobj\ntrailer\n<<>>\n%%EOF\n");
    QVERIFY(writeFile(path, pdf));
    FileUploadHelper helper;
    helper.processFilePath(path);
    QCOMPARE(helper.filePath(), path);
    QCOMPARE(helper.baseName(), QStringLiteral("contrat"));
    QCOMPARE(helper.mimeType(), QStringLiteral("application/pdf"));
    QCOMPARE(helper.bytes(), pdf);
    QCOMPARE(helper.size(), pdf.size());
}

void TestClientMedia::helperUndecodableImage()
{
    FileUploadHelper helper;
    const QByteArray broken = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(64, 'x');
    helper.processUrlBytes(QUrl(QStringLiteral("file:///b.png")), broken);
    QCOMPARE(helper.mimeType(), QStringLiteral("image/jpeg"));
    QCOMPARE(helper.size(), 0);
    QVERIFY(helper.bytes().isEmpty());
    QCOMPARE(helper.filePath(), QStringLiteral("b.png"));
}

namespace {

using CraftedPictures::jpegDeclaring;
using CraftedPictures::pngDeclaring;

qint64 peakMemoryKb()
{
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A picture refused by its header is refused at once, with nothing decoded: well within a second
// and without the peak memory of the process growing (decoding one would take gigabytes).
constexpr qint64 refusalMs = 1000;
constexpr qint64 refusalKb = 64 * 1024;

void addCraftedPictureRows()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("prepared");
    QTest::addColumn<bool>("shownWhole");
    for (const CraftedPictures::Row &row : CraftedPictures::rows())
        QTest::newRow(row.name) << row.bytes << row.prepared << row.shownWhole;
}

} // namespace

void TestClientMedia::helperRefusesPicturesOverThePixelCeiling_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("maxPixels");
    QTest::addColumn<bool>("prepared");
    QImage square(2000, 2000, QImage::Format_RGB32);
    square.fill(Qt::darkBlue);
    const QByteArray png = CraftedPictures::encodedAs(square, "PNG");
    QTest::newRow("within a small ceiling") << png << qint64(2000 * 2000) << true;
    QTest::newRow("one pixel over a small ceiling") << png << qint64(2000 * 2000 - 1) << false;
    QTest::newRow("20000 x 20000 declared") << pngDeclaring(QSize(20000, 20000)) << FileUploadHelper::maxImagePixels << false;
    // A JPEG is decoded reduced: what counts is the size it is decoded at (3000 x 2250 and
    // 4080 x 3060 here), not the size it declares; other formats are decoded whole.
    QTest::newRow("108 MP phone photo") << jpegDeclaring(QSize(12000, 9000)) << FileUploadHelper::maxImagePixels << true;
    QTest::newRow("200 MP phone photo") << jpegDeclaring(QSize(16320, 12240)) << FileUploadHelper::maxImagePixels << true;
    QTest::newRow("108 MP PNG") << pngDeclaring(QSize(12000, 9000)) << FileUploadHelper::maxImagePixels << false;
    QTest::newRow("JPEG decoded reduced within a small ceiling") << jpegDeclaring(QSize(12000, 9000)) << qint64(3000 * 2250) << true;
    QTest::newRow("JPEG decoded reduced over a small ceiling") << jpegDeclaring(QSize(12000, 9000)) << qint64(3000 * 2250 - 1) << false;
    QTest::newRow("no size to read") << QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(64, 'x') << FileUploadHelper::maxImagePixels << false;
}

void TestClientMedia::helperRefusesPicturesOverThePixelCeiling()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, maxPixels);
    QFETCH(bool, prepared);
    LogCapture log;
    QElapsedTimer clock;
    clock.start();
    const QByteArray result = FileUploadHelper::prepareImage(bytes, maxPixels);
    QCOMPARE(!result.isEmpty(), prepared);
    QCOMPARE(log.count("FileUploadHelper::prepareImage"), prepared ? 0 : 1);
    if (prepared)
        return;
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed()))); // refused before decoding
    if (maxPixels != FileUploadHelper::maxImagePixels)
        return;
    // Through the helper: the upload's failure path, as for a picture that does not decode.
    FileUploadHelper helper;
    helper.processUrlBytes(QUrl(QStringLiteral("file:///huge.png")), bytes);
    QCOMPARE(helper.filePath(), QStringLiteral("huge.png"));
    QCOMPARE(helper.mimeType(), QStringLiteral("image/jpeg"));
    QCOMPARE(helper.size(), 0);
    QVERIFY(helper.bytes().isEmpty());
}

void TestClientMedia::helperDecodesLargeJpegsReduced_data()
{
    QTest::addColumn<QSize>("stored");
    QTest::addColumn<int>("orientation"); // 0: no tag
    QTest::addColumn<QSize>("prepared");
    QTest::newRow("twice the box and more") << QSize(6400, 100) << 0 << QSize(3000, 46);
    QTest::newRow("twice the box, turned upright") << QSize(6400, 100) << 6 << QSize(46, 3000);
    QTest::newRow("less than twice the box") << QSize(5900, 100) << 0 << QSize(3000, 50);
}

void TestClientMedia::helperDecodesLargeJpegsReduced()
{
    QFETCH(QSize, stored);
    QFETCH(int, orientation);
    QFETCH(QSize, prepared);
    QImage image(stored, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray jpeg = CraftedPictures::encodedAs(image, "JPG");
    if (orientation)
        jpeg.insert(2, exifOrientation(quint16(orientation)));
    const QByteArray result = FileUploadHelper::prepareImage(jpeg);
    QCOMPARE(decodedSize(result), prepared);
    if (stored.width() < 2 * 3000) {
        // Below twice the box the picture is decoded whole, as it always was: the same bytes.
        const QImage whole = QImage::fromData(jpeg).scaled(3000, 3000, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QCOMPARE(result, encoded85(whole));
    }
}

// One rule wherever a picture is decoded: the upload helper decodes into its box (a large
// sequential JPEG reduced), views decode whole (the enlarged preview), and uploads send the store
// only what views can show.
void TestClientMedia::helperRefusesCostlyPictures_data()
{
    addCraftedPictureRows();
}

void TestClientMedia::helperRefusesCostlyPictures()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, prepared);
    LogCapture log;
    const qint64 memory = peakMemoryKb();
    QElapsedTimer clock;
    clock.start();
    FileUploadHelper helper;
    helper.processUrlBytes(QUrl(QStringLiteral("file:///picked.jpg")), bytes);
    QCOMPARE(helper.filePath(), QStringLiteral("picked.jpg"));
    // What the content does not tell as a picture (a compressed SVG) is kept as any other file,
    // never decoded; uploads of pictures refuse it.
    const QString detected = QMimeDatabase().mimeTypeForData(bytes).name();
    if (!detected.startsWith(QLatin1String("image/"))) {
        QVERIFY(prepared.isEmpty());
        QCOMPARE(helper.mimeType(), detected);
        QCOMPARE(helper.bytes(), bytes);
        QVERIFY2(clock.elapsed() < refusalMs, qPrintable(QString::number(clock.elapsed())));
        return;
    }
    QCOMPARE(helper.mimeType(), QStringLiteral("image/jpeg"));
    if (!prepared.isEmpty()) {
        QCOMPARE(decodedSize(helper.bytes()), prepared);
        QCOMPARE(log.count("FileUploadHelper::prepareImage"), 0);
        return;
    }
    QVERIFY2(clock.elapsed() < refusalMs, qPrintable(QString::number(clock.elapsed())));
    QVERIFY2(peakMemoryKb() - memory < refusalKb, qPrintable(QString::number(peakMemoryKb() - memory)));
    // The upload's failure path, as for a picture that does not decode.
    QCOMPARE(helper.size(), 0);
    QVERIFY(helper.bytes().isEmpty());
    QCOMPARE(log.count("FileUploadHelper::prepareImage picture refused, "), 1);
}

void TestClientMedia::cacheRefusesCostlyPictures_data()
{
    addCraftedPictureRows();
}

void TestClientMedia::cacheRefusesCostlyPictures()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, shownWhole);
    QVERIFY(detectedRoot());
    QImage earlier(8, 8, QImage::Format_RGB32);
    earlier.fill(Qt::darkRed);
    const auto served = std::make_shared<QByteArray>(encoded85(earlier));
    m_server->setFileHandler([served](const RegistryStandIn::Request &) { return bytesAnswer(*served); });
    ImageCacheEntry *entry = m_root->getCachedUserAvatar(QStringLiteral("u"));
    QTRY_VERIFY(!entry->imageData().isEmpty());
    const QString shown = entry->imageData();
    *served = bytes;
    QSignalSpy changed(entry, &ImageCacheEntry::imageDataChanged);
    LogCapture log;
    const qint64 memory = peakMemoryKb();
    QElapsedTimer clock;
    clock.start();
    entry->sync();
    if (shownWhole) {
        QTRY_COMPARE(changed.size(), 1);
        QCOMPARE(entry->imageData(), QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(bytes.toBase64()));
        return;
    }
    QTRY_COMPARE(log.count(QStringLiteral(">>> [NET] Image of %1 bytes not shown, picture refused, ").arg(bytes.size())), 1);
    QVERIFY2(clock.elapsed() < refusalMs, qPrintable(QString::number(clock.elapsed())));
    QVERIFY2(peakMemoryKb() - memory < refusalKb, qPrintable(QString::number(peakMemoryKb() - memory)));
    // The slot keeps the picture it showed.
    QTest::qWait(50);
    QCOMPARE(entry->imageData(), shown);
    QCOMPARE(changed.size(), 0);
}

void TestClientMedia::uploadsOfCostlyPictures_data()
{
    addCraftedPictureRows();
}

void TestClientMedia::uploadsOfCostlyPictures()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, prepared);
    QFETCH(bool, shownWhole);
    TestClientRoot *root = detectedRoot();
    QVERIFY(root);
    root->hotelGuid.clear();
    LogCapture log;
    const qint64 memory = peakMemoryKb();
    QElapsedTimer clock;
    clock.start();
    root->uploadImage(FileType::PET_PHOTO, QStringLiteral("g"), bytes);
    const qint64 elapsed = clock.elapsed();
    root->uploadImage(FileType::USER_AVATAR, QStringLiteral("u"), taggedPicture("small"));
    const bool sent = shownWhole || !prepared.isEmpty();
    QTRY_COMPARE(m_server->receivedCommands(QStringLiteral("UPLOAD_FILE")).size(), sent ? 2 : 1);
    QTest::qWait(100);
    const auto received = m_server->receivedCommands(QStringLiteral("UPLOAD_FILE"));
    QCOMPARE(received.size(), sent ? 2 : 1);
    QCOMPARE(received.last().frame.attachments.first().second, taggedPicture("small"));
    if (shownWhole) {
        QCOMPARE(received.first().frame.attachments.first().second, bytes); // as it is
        QCOMPARE(log.count(">>> [NET] Picture of"), 0);
    } else if (sent) {
        const QByteArray stored = received.first().frame.attachments.first().second;
        QVERIFY(stored.startsWith("\xff\xd8"));
        QCOMPARE(decodedSize(stored), prepared);
        QCOMPARE(log.count(QStringLiteral(">>> [NET] Picture of %1 bytes size ").arg(bytes.size())), 1);
    } else {
        QVERIFY2(elapsed < refusalMs, qPrintable(QString::number(elapsed)));
        QVERIFY2(peakMemoryKb() - memory < refusalKb, qPrintable(QString::number(peakMemoryKb() - memory)));
        QCOMPARE(log.count(QStringLiteral(">>> [ERROR] picture of %1 bytes ").arg(bytes.size())), 1);
    }
}

void TestClientMedia::helperReadsOnlyBoundedFiles()
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("pipe.png"));
    QCOMPARE(QProcess::execute(QStringLiteral("mkfifo"), {pipe}), 0);
    const QString device = dir.filePath(QStringLiteral("zero.png"));
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), device));
    FileUploadHelper helper;
    LogCapture log;
    helper.processFilePath(pipe); // would block for good if it were opened
    helper.processFilePath(device);
    QCOMPARE(helper.size(), 0);
    QVERIFY(helper.filePath().isEmpty());
    QCOMPARE(log.count(">>> [FILE]"), 2);
}

void TestClientMedia::helperSelectorsGoThroughTheSeam()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.pdf"));
    QVERIFY(writeFile(path, "%PDF-1.4\n%%EOF\n"));
    QList<FileDialogs::Request> asked;
    QString answer = path;
    FileDialogs::setHandler([&](const FileDialogs::Request &request) { asked.append(request); return answer; });
    FileUploadHelper helper;
    helper.openPdfSelector();
    QCOMPARE(asked.size(), 0); // not from inside the caller
    QTRY_COMPARE(helper.filePath(), path);
    QCOMPARE(asked.first().kind, FileDialogs::Request::Open);
    QCOMPARE(asked.first().caption, QStringLiteral("Choisir un fichier"));
    QCOMPARE(asked.first().directory, QDir::homePath());
    QCOMPARE(asked.first().filter, QStringLiteral("Documents PDF (*.pdf)"));
    answer.clear(); // cancelled
    helper.openImgSelector();
    QTRY_COMPARE(asked.size(), 2);
    QCOMPARE(asked.last().filter, QStringLiteral("Images (*.png *.jpg)"));
    QTRY_VERIFY(helper.filePath().isEmpty());
}

// ---- upload requests ----

TestClientRoot *TestClientMedia::withService()
{
    TestClientRoot *root = detectedRoot();
    if (!root)
        return nullptr;
    root->setServerPort(14001);
    if (!QTest::qWaitFor([root]() { return root->connectedSpecific(); }, 5000))
        return nullptr;
    m_server->clearRecords();
    return root;
}

void TestClientMedia::uploadRequests_data()
{
    QTest::addColumn<int>("app");
    QTest::addColumn<QString>("hotel");
    QTest::addColumn<QByteArray>("target");
    QTest::newRow("no current hotel") << int(Application::OMBREL_PMS) << QString() << QByteArray("13001");
    QTest::newRow("mobile companion") << int(Application::OMBREL_APP) << QStringLiteral("H") << QByteArray("13001");
    QTest::newRow("establishment") << int(Application::OMBREL_PMS) << QStringLiteral("H") << QByteArray("14001");
}

void TestClientMedia::uploadRequests()
{
    QFETCH(int, app);
    QFETCH(QString, hotel);
    QFETCH(QByteArray, target);
    m_server->setMode(SuiteServerStandIn::Proxified);
    m_root = std::make_unique<TestClientRoot>(Application::Type(app), mediaSetup(m_dir->path()));
    TestClientRoot *root = m_root.get();
    root->doTryDetectServerMode();
    QTRY_VERIFY(root->connectedGlobal());
    root->setServerPort(14001);
    QTRY_VERIFY(root->connectedSpecific());
    root->hotelGuid = hotel;
    m_server->clearRecords();

    const QByteArray png = CraftedPictures::pngDeclaring(QSize(20, 10));
    root->uploadImage(FileType::PET_PHOTO, QStringLiteral("g1"), png, QStringLiteral("HG"));
    root->removeImage(FileType::USER_AVATAR, QStringLiteral("u1"));
    QTRY_COMPARE(m_server->receivedCommands(QStringLiteral("UPLOAD_FILE")).size(), 2);
    const auto received = m_server->receivedCommands(QStringLiteral("UPLOAD_FILE"));
    const Wire &upload = received.at(0).frame;
    QVERIFY(received.at(0).target.startsWith(target));
    QCOMPARE(upload.type, QStringLiteral("REQUEST"));
    QCOMPARE(upload.payload.toObject(), (QJsonObject{{"hotel_guid", "HG"}, {"type", "PET_PHOTO"}, {"slug", "g1"}}));
    QCOMPARE(upload.attachments.size(), 1);
    QCOMPARE(upload.attachments.first().first, 3);
    QCOMPARE(upload.attachments.first().second, png);
    const Wire &removal = received.at(1).frame;
    QVERIFY(received.at(1).target.startsWith(target));
    QCOMPARE(removal.payload.toObject(), (QJsonObject{{"type", "USER_AVATAR"}, {"slug", "u1"}}));
    QVERIFY(removal.attachments.isEmpty());
}

void TestClientMedia::uploadSkipsEmptyAndUnknown()
{
    TestClientRoot *root = withService();
    QVERIFY(root);
    QTemporaryDir dir;
    root->uploadImage(FileType::PET_PHOTO, QStringLiteral("g"), QByteArray());
    root->uploadImage(FileType::PET_PHOTO, QStringLiteral("g"), dir.filePath(QStringLiteral("missing.jpg")));
    root->uploadImage(FileType::UNKNOWN, QStringLiteral("g"), QByteArray("x"));
    root->removeImage(FileType::UNKNOWN, QStringLiteral("g"));
    root->uploadImage(FileType::PET_PHOTO, QStringLiteral("g"), static_cast<DrawableArea *>(nullptr));
    const QString path = dir.filePath(QStringLiteral("p.jpg"));
    QVERIFY(writeFile(path, taggedPicture("JPEG!")));
    root->uploadImage(FileType::CLASS_PICTURE, QStringLiteral("c"), path);
    QTRY_COMPARE(m_server->receivedCommands(QStringLiteral("UPLOAD_FILE")).size(), 1);
    QTest::qWait(100);
    const auto received = m_server->receivedCommands(QStringLiteral("UPLOAD_FILE"));
    QCOMPARE(received.size(), 1);
    QCOMPARE(received.first().frame.attachments.first().second, taggedPicture("JPEG!"));
}

void TestClientMedia::signatureUploads()
{
    TestClientRoot *root = withService();
    QVERIFY(root);
    DrawableArea blank;
    root->uploadImage(FileType::PARENT_SIGNATURE, QStringLiteral("p"), &blank, QStringLiteral("HG"));
    QTRY_COMPARE(m_server->receivedCommands(QStringLiteral("UPLOAD_FILE")).size(), 1);
    const Wire frame = m_server->receivedCommands(QStringLiteral("UPLOAD_FILE")).first().frame;
    QCOMPARE(frame.payload.toObject(), (QJsonObject{{"hotel_guid", "HG"}, {"type", "PARENT_SIGNATURE"}, {"slug", "p"}}));
    QVERIFY(frame.attachments.isEmpty()); // nothing drawn: a removal
}

void TestClientMedia::imagePickerUploadsTheChosenFile()
{
    TestClientRoot *root = withService();
    QVERIFY(root);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chosen.png"));
    QVERIFY(writeFile(path, taggedPicture("PICKED")));
    QList<FileDialogs::Request> asked;
    FileDialogs::setHandler([&](const FileDialogs::Request &request) { asked.append(request); return asked.size() == 1 ? path : QString(); });
    root->imagePicker(FileType::HOTEL_LOGO, QStringLiteral("s"));
    root->imagePicker(FileType::HOTEL_LOGO, QStringLiteral("s")); // cancelled
    QTRY_COMPARE(asked.size(), 2);
    QCOMPARE(asked.first().caption, QStringLiteral("Choisir une image"));
    QCOMPARE(asked.first().filter, QStringLiteral("Images (*.png *.jpg)"));
    QTRY_COMPARE(m_server->receivedCommands(QStringLiteral("UPLOAD_FILE")).size(), 1);
    QTest::qWait(100);
    QCOMPARE(m_server->receivedCommands(QStringLiteral("UPLOAD_FILE")).size(), 1);
    const Wire frame = m_server->receivedCommands(QStringLiteral("UPLOAD_FILE")).first().frame;
    QCOMPARE(frame.payload.toObject(), (QJsonObject{{"type", "HOTEL_LOGO"}, {"slug", "s"}}));
    QCOMPARE(frame.attachments.first().second, taggedPicture("PICKED"));
}

void TestClientMedia::uploadsOverTheFrameCeilingSendNothing()
{
    m_server->setMode(SuiteServerStandIn::Proxified);
    ClientBase::Setup setup = mediaSetup(m_dir->path());
    setup.maxFrameBodyBytes = 4096;
    m_root = std::make_unique<TestClientRoot>(Application::OMBREL_PMS, setup);
    TestClientRoot *root = m_root.get();
    root->doTryDetectServerMode();
    QTRY_VERIFY(root->connectedGlobal());
    m_server->clearRecords();
    QTemporaryDir dir;
    const QString large = dir.filePath(QStringLiteral("large.jpg"));
    QVERIFY(writeFile(large, QByteArray(8192, 'j')));
    const QString pipe = dir.filePath(QStringLiteral("pipe.jpg"));
    QCOMPARE(QProcess::execute(QStringLiteral("mkfifo"), {pipe}), 0);
    LogCapture log;
    root->uploadImage(FileType::PET_PHOTO, QStringLiteral("g"), large); // never read
    root->uploadImage(FileType::PET_PHOTO, QStringLiteral("g"), pipe);  // never opened
    root->uploadImage(FileType::PET_PHOTO, QStringLiteral("g"), taggedPicture("b", 8192)); // never encoded
    QCOMPARE(log.count(">>> [FILE]"), 2);
    QCOMPARE(log.count(">>> [ERROR] frame not sent"), 1);
    // The session goes on: a picture within the ceiling leaves alone.
    root->uploadImage(FileType::PET_PHOTO, QStringLiteral("g"), taggedPicture("small"));
    QTRY_COMPARE(m_server->receivedCommands(QStringLiteral("UPLOAD_FILE")).size(), 1);
    QTest::qWait(100);
    const auto received = m_server->receivedCommands(QStringLiteral("UPLOAD_FILE"));
    QCOMPARE(received.size(), 1);
    QCOMPARE(received.first().frame.attachments.first().second, taggedPicture("small"));
    QCOMPARE(root->pendingUploads(), 1); // what could never be sent is not kept for a resend
}

// A picture the image store could not show is prepared as the upload helper prepares pictures;
// what is no picture is not uploaded.
void TestClientMedia::uploadsOverTheImageCeiling_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("fromFile");
    QTest::addColumn<QSize>("sent"); // empty: nothing sent
    QImage photo(1200, 900, QImage::Format_RGB32);
    photo.fill(Qt::darkYellow);
    // A PNG written without compression: over the ceiling.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "PNG");
    writer.setCompression(0);
    QVERIFY(writer.write(photo));
    const QByteArray noise = noiseBytes(2 << 20, 6);
    QTest::newRow("a picked photo, prepared") << png << true << QSize(3000, 2250);
    QTest::newRow("a photo handed over, prepared") << png << false << QSize(3000, 2250);
    QTest::newRow("no picture, refused") << noise << false << QSize();
    // A kind the suite never writes is not converted either.
    QTest::newRow("a BMP photo, refused") << CraftedPictures::encodedAs(photo, "BMP") << false << QSize();
}

void TestClientMedia::uploadsOverTheImageCeiling()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, fromFile);
    QFETCH(QSize, sent);
    ClientBase::Setup setup = mediaSetup(m_dir->path());
    setup.imageMaxBytes = 1 << 20;
    QVERIFY(detectedRoot(SuiteServerStandIn::Proxified, setup));
    TestClientRoot *root = m_root.get();
    root->hotelGuid.clear();
    QVERIFY(bytes.size() > setup.imageMaxBytes);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("photo.png"));
    QVERIFY(writeFile(path, bytes));
    LogCapture log;
    if (fromFile)
        root->uploadImage(FileType::PET_PHOTO, QStringLiteral("g"), path);
    else
        root->uploadImage(FileType::PET_PHOTO, QStringLiteral("g"), bytes);
    // Within the ceiling, a picture goes as it is.
    root->uploadImage(FileType::USER_AVATAR, QStringLiteral("u"), taggedPicture("small"));
    QTRY_COMPARE(m_server->receivedCommands(QStringLiteral("UPLOAD_FILE")).size(), sent.isEmpty() ? 1 : 2);
    QTest::qWait(100);
    const auto received = m_server->receivedCommands(QStringLiteral("UPLOAD_FILE"));
    QCOMPARE(received.size(), sent.isEmpty() ? 1 : 2);
    QCOMPARE(received.last().frame.attachments.first().second, taggedPicture("small"));
    if (sent.isEmpty()) {
        QCOMPARE(log.count(QStringLiteral(">>> [ERROR] picture of %1 bytes over %2 , not uploaded").arg(bytes.size()).arg(setup.imageMaxBytes)), 1);
        return;
    }
    const QByteArray prepared = received.first().frame.attachments.first().second;
    QVERIFY(prepared.size() <= setup.imageMaxBytes);
    QVERIFY(prepared.startsWith("\xff\xd8")); // a JPEG
    QCOMPARE(decodedSize(prepared), sent);
    QCOMPARE(log.count(QStringLiteral(">>> [NET] Picture of %1 bytes over").arg(bytes.size())), 1);
}

// An upload made while its connection is down or closing waits for the session to be back,
// where it goes once; a later upload of the same picture takes its place.
void TestClientMedia::uploadsWaitForTheSession_data()
{
    QTest::addColumn<bool>("closing");
    QTest::newRow("connection down") << false;
    QTest::newRow("connection closing") << true;
}

void TestClientMedia::uploadsWaitForTheSession()
{
    QFETCH(bool, closing);
    TestClientRoot *root = detectedRoot();
    QVERIFY(root);
    root->hotelGuid.clear();
    LogCapture log;
    if (closing) {
        root->globalSocket()->webSocket()->close();
        QCOMPARE(root->globalSocket()->webSocket()->state(), QAbstractSocket::ClosingState);
    } else {
        m_server->dropAll();
        QTRY_VERIFY(!root->connectedGlobal());
    }
    root->uploadImage(FileType::PET_PHOTO, QStringLiteral("p"), taggedPicture("FIRST"));
    root->uploadImage(FileType::USER_AVATAR, QStringLiteral("u"), taggedPicture("AVATAR"));
    root->uploadImage(FileType::PET_PHOTO, QStringLiteral("p"), taggedPicture("SECOND"));
    DrawableArea blank;
    root->uploadImage(FileType::PARENT_SIGNATURE, QStringLiteral("s"), &blank); // nothing drawn: a removal
    QCOMPARE(log.count(QStringLiteral(">>> [NET] Upload of")), 4);
    QCOMPARE(log.count(QStringLiteral(">>> [SEND]")), 0);

    QTRY_VERIFY_WITH_TIMEOUT(root->connectedGlobal(), 5000);
    QTRY_COMPARE(m_server->receivedCommands(QStringLiteral("UPLOAD_FILE")).size(), 3);
    QTest::qWait(200);
    const auto received = m_server->receivedCommands(QStringLiteral("UPLOAD_FILE"));
    QCOMPARE(received.size(), 3);
    QCOMPARE(received.at(0).frame.payload.toObject(), (QJsonObject{{"type", "USER_AVATAR"}, {"slug", "u"}}));
    QCOMPARE(received.at(1).frame.payload.toObject(), (QJsonObject{{"type", "PET_PHOTO"}, {"slug", "p"}}));
    QCOMPARE(received.at(1).frame.attachments.first().second, taggedPicture("SECOND"));
    QCOMPARE(received.at(2).frame.payload.toObject(), (QJsonObject{{"type", "PARENT_SIGNATURE"}, {"slug", "s"}}));
    QVERIFY(received.at(2).frame.attachments.isEmpty());

    // The reply to an upload sent late is this client's own.
    m_server->setFileHandler([](const RegistryStandIn::Request &) { return bytesAnswer(taggedPicture("IMG")); });
    m_server->push(uploadFrame(QStringLiteral("REPLY"), QString(), QJsonObject{{"type", "PET_PHOTO"}, {"slug", "p"}}));
    QTRY_COMPARE(root->cachedImages()->length(), 1);
}

void TestClientMedia::uploadsWaitingAtLogoutAreDropped()
{
    TestClientRoot *root = withService();
    QVERIFY(root);
    m_server->dropAll();
    QTRY_VERIFY(!root->connectedSpecific());
    LogCapture log;
    root->uploadImage(FileType::PET_PHOTO, QStringLiteral("p"), taggedPicture("JPEG")); // the service connection's
    root->doDisconnectSpecific();
    QCOMPARE(log.count(QStringLiteral(">>> [NET] Uploads dropped at logout : 1")), 1);
    QTRY_VERIFY(root->connectedGlobal());
    root->setServerPort(14001);
    QTRY_VERIFY(root->connectedSpecific());
    QTest::qWait(200);
    QVERIFY(m_server->receivedCommands(QStringLiteral("UPLOAD_FILE")).isEmpty());
}

void TestClientMedia::waitingUploadsAreBounded()
{
    ClientBase::Setup setup = mediaSetup(m_dir->path());
    setup.uploadQueueMaxBytes = 100;
    QVERIFY(detectedRoot(SuiteServerStandIn::Proxified, setup));
    TestClientRoot *root = m_root.get();
    root->hotelGuid.clear();
    m_server->dropAll();
    QTRY_VERIFY(!root->connectedGlobal());
    LogCapture log;
    root->uploadImage(FileType::PET_PHOTO, QStringLiteral("a"), taggedPicture("a", 60));
    root->uploadImage(FileType::PET_PHOTO, QStringLiteral("b"), taggedPicture("b", 60)); // would pass the bound
    root->uploadImage(FileType::PET_PHOTO, QStringLiteral("a"), taggedPicture("A", 80)); // takes the place of the first
    QCOMPARE(log.count(QStringLiteral(">>> [NET] Upload of PET_PHOTO waiting for the connection")), 2);
    QCOMPARE(log.count(QStringLiteral(">>> [ERROR] upload of PET_PHOTO not kept, 60 bytes already wait for the connection")), 1);
    QTRY_VERIFY_WITH_TIMEOUT(root->connectedGlobal(), 5000);
    QTRY_COMPARE(m_server->receivedCommands(QStringLiteral("UPLOAD_FILE")).size(), 1);
    QTest::qWait(200);
    const auto received = m_server->receivedCommands(QStringLiteral("UPLOAD_FILE"));
    QCOMPARE(received.size(), 1);
    QCOMPARE(received.first().frame.attachments.first().second, taggedPicture("A", 80));
}

namespace {

// "<kind>/<slug> <bytes>" of each upload the stand-in received, in order.
QStringList uploadsReceived(const SuiteServerStandIn &server, const QByteArray &targetPart = QByteArray())
{
    QStringList uploads;
    for (const SuiteServerStandIn::Received &received : server.receivedCommands(QStringLiteral("UPLOAD_FILE"))) {
        if (!received.target.contains(targetPart))
            continue;
        const QJsonObject payload = received.frame.payload.toObject();
        const QByteArray bytes = received.frame.attachments.isEmpty() ? QByteArray() : received.frame.attachments.first().second;
        uploads << QStringLiteral("%1/%2 %3").arg(payload.value("type").toString(), payload.value("slug").toString()).arg(bytes.size());
    }
    return uploads;
}

QString upload(const char *picture, const QByteArray &bytes)
{
    return QStringLiteral("%1 %2").arg(QLatin1String(picture)).arg(bytes.size());
}

// A drawn signature as the pad gives it.
const QByteArray contractSignature = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"150\">"
                                     "<path d=\"M10 80 C 60 10, 120 150, 180 70 S 300 20, 390 90\" stroke=\"#000\" fill=\"none\"/></svg>";

// A phone photo of a little more than 8 MiB: a real JPEG, whose noise does not compress.
QByteArray largePhoto(quint32 seed)
{
    QImage image(3000, 1500, QImage::Format_RGB32);
    QRandomGenerator noise(seed);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = 0xff000000u | (noise.generate() & 0xffffffu);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 100);
    return bytes;
}

Wire uploadReply(const char *type, const char *slug)
{
    return uploadFrame(QStringLiteral("REPLY"), QString(), QJsonObject{{"type", type}, {"slug", slug}});
}

} // namespace

// An upload handed to the connection and left unanswered when the line drops goes out again after
// the reconnection, once; what the server answered does not.
void TestClientMedia::unansweredUploadsAreSentAgain_data()
{
    QTest::addColumn<bool>("service");
    QTest::addColumn<bool>("signatureAnswered");
    QTest::addColumn<bool>("newerPhotoMeanwhile");
    QTest::newRow("dropped in the middle of the photo") << false << false << false;
    QTest::newRow("service connection, dropped in the middle of the photo") << true << false << false;
    QTest::newRow("the signature answered before the drop") << false << true << false;
    QTest::newRow("a newer photo made while the line is down") << false << false << true;
}

void TestClientMedia::unansweredUploadsAreSentAgain()
{
    QFETCH(bool, service);
    QFETCH(bool, signatureAnswered);
    QFETCH(bool, newerPhotoMeanwhile);
    // A slow line in front of the stand-in, so that the server can drop in the middle of a message.
    ThrottlingRelay line;
    QVERIFY(line.listen(m_server->http().port()));
    line.useAsApplicationProxy();
    TestClientRoot *root = service ? withService() : detectedRoot();
    QVERIFY(root);
    if (!service)
        root->hotelGuid.clear();
    const QByteArray target = service ? "14001" : "13001";
    const auto connected = [&]() { return service ? root->connectedSpecific() : root->connectedGlobal(); };
    const QByteArray photo = largePhoto(1);
    QVERIFY(photo.size() >= 8 << 20);
    // Another drawing: a picture the upload rule passes as it is.
    const QByteArray newerPhoto = QByteArray(contractSignature).replace("M10 80", "M20 60");

    line.setRates(2 << 20, 0);
    const qint64 upBefore = line.bytesUp();
    root->uploadImage(FileType::SITTER_CONTRACT_SIGNATURE, QStringLiteral("c-1"), contractSignature, QStringLiteral("H"));
    root->uploadImage(FileType::PET_PHOTO, QStringLiteral("rex"), photo, QStringLiteral("H"));
    QCOMPARE(root->pendingUploads(), 2);
    QTRY_COMPARE(uploadsReceived(*m_server).size(), 1); // the signature, whole
    if (signatureAnswered) {
        m_server->push(uploadReply("SITTER_CONTRACT_SIGNATURE", "c-1"), target);
        QTRY_COMPARE(root->pendingUploads(), 1);
    }
    QTRY_VERIFY_WITH_TIMEOUT(line.bytesUp() - upBefore > 2 << 20, 10000); // a quarter of the photo is through
    LogCapture log;
    m_server->dropAll();
    QTRY_VERIFY(!connected());
    QCOMPARE(uploadsReceived(*m_server).size(), 1); // the photo never arrived
    const int again = signatureAnswered ? 1 : 2;
    QCOMPARE(log.count(QStringLiteral(">>> [NET] Uploads unanswered when the connection dropped, sent again after the reconnection : %1").arg(again)), 1);
    QCOMPARE(root->pendingUploads(), again);
    m_server->http().useAsApplicationProxy(); // the line is back, direct
    m_server->clearRecords();
    if (newerPhotoMeanwhile) // takes the place of the one that did not arrive
        root->uploadImage(FileType::PET_PHOTO, QStringLiteral("rex"), newerPhoto, QStringLiteral("H"));

    QTRY_VERIFY_WITH_TIMEOUT(connected(), 5000);
    QStringList expected;
    if (!signatureAnswered)
        expected << upload("SITTER_CONTRACT_SIGNATURE/c-1", contractSignature);
    expected << upload("PET_PHOTO/rex", newerPhotoMeanwhile ? newerPhoto : photo);
    QTRY_COMPARE(uploadsReceived(*m_server).size(), expected.size());
    QTest::qWait(200);
    QCOMPARE(uploadsReceived(*m_server), expected);
    QCOMPARE(uploadsReceived(*m_server, target).size(), expected.size());
    const auto received = m_server->receivedCommands(QStringLiteral("UPLOAD_FILE"));
    QCOMPARE(received.last().frame.attachments.first().second, newerPhotoMeanwhile ? newerPhoto : photo);
    QCOMPARE(root->pendingUploads(), expected.size());

    // Their replies settle them; the photo's reply is one to this client's own upload.
    m_server->setFileHandler([](const RegistryStandIn::Request &) { return bytesAnswer(taggedPicture("IMG")); });
    m_server->push(uploadReply("PET_PHOTO", "rex"), target);
    m_server->push(uploadReply("SITTER_CONTRACT_SIGNATURE", "c-1"), target);
    QTRY_COMPARE(root->pendingUploads(), 0);
    QVERIFY(root->getCachedImage(root->petPhotoUrl(QStringLiteral("rex")), true));
}

// The copies kept for a resend share the bound of what waits, and go first: an upload whose copy
// was let go is lost with its connection, with a log line.
void TestClientMedia::copiesOfSentUploadsAreBounded()
{
    ClientBase::Setup setup = mediaSetup(m_dir->path());
    setup.uploadQueueMaxBytes = 100;
    QVERIFY(detectedRoot(SuiteServerStandIn::Proxified, setup));
    TestClientRoot *root = m_root.get();
    root->hotelGuid.clear();
    root->uploadImage(FileType::PET_PHOTO, QStringLiteral("a"), taggedPicture("a", 60));
    root->uploadImage(FileType::PET_PHOTO, QStringLiteral("b"), taggedPicture("b", 60)); // a's copy makes room
    QTRY_COMPARE(uploadsReceived(*m_server).size(), 2);
    QCOMPARE(root->pendingUploads(), 2);
    LogCapture log;
    m_server->dropAll();
    QTRY_VERIFY(!root->connectedGlobal());
    QCOMPARE(log.count(QStringLiteral(">>> [ERROR] Uploads unanswered when the connection dropped, lost (no copy kept) : 1")), 1);
    QCOMPARE(log.count(QStringLiteral(">>> [NET] Uploads unanswered when the connection dropped, sent again after the reconnection : 1")), 1);
    QCOMPARE(root->pendingUploads(), 1);
    m_server->clearRecords();
    QTRY_VERIFY_WITH_TIMEOUT(root->connectedGlobal(), 5000);
    QTRY_COMPARE(uploadsReceived(*m_server).size(), 1);
    QTest::qWait(200);
    QCOMPARE(uploadsReceived(*m_server), QStringList{upload("PET_PHOTO/b", taggedPicture("b", 60))});
}

namespace {

enum SessionEnd { UserLogsOut, ServerDemandsLogout, PortChange };

} // namespace

// What waits for a session that ended never goes out, on either connection, whether it was never
// sent or sent and left unanswered by a dropped line: the next session may be someone else's.
void TestClientMedia::uploadsStayInTheirSession_data()
{
    QTest::addColumn<int>("end");
    QTest::addColumn<bool>("service");
    QTest::addColumn<QString>("logLine");
    const QString logout = QStringLiteral(">>> [NET] Uploads dropped at logout : 2");
    const QString demanded = QStringLiteral(">>> [NET] Uploads dropped at a logout demanded by the server : 2");
    QTest::newRow("global, user A logs out") << int(UserLogsOut) << false << logout;
    QTest::newRow("service, user A logs out") << int(UserLogsOut) << true << logout;
    QTest::newRow("global, the CONNECT reply demands a logout") << int(ServerDemandsLogout) << false << demanded;
    QTest::newRow("service, the CONNECT reply demands a logout") << int(ServerDemandsLogout) << true << demanded;
    QTest::newRow("service, another establishment's port")
        << int(PortChange) << true << QStringLiteral(">>> [NET] Uploads dropped at a change of service port : 2");
}

void TestClientMedia::uploadsStayInTheirSession()
{
    QFETCH(int, end);
    QFETCH(bool, service);
    QFETCH(QString, logLine);
    TestClientRoot *root = withService();
    QVERIFY(root);
    if (!service)
        root->hotelGuid.clear();
    const auto connected = [&]() { return root->connectedGlobal() && (!service || root->connectedSpecific()); };
    // User A's uploads: one sent and left unanswered by a dropped line, one made while it is down.
    root->uploadImage(FileType::PET_PHOTO, QStringLiteral("rex"), taggedPicture("A's photo"));
    QTRY_COMPARE(uploadsReceived(*m_server).size(), 1);
    m_server->dropAll();
    QTRY_VERIFY(!root->connectedGlobal() && !root->connectedSpecific());
    root->uploadImage(FileType::USER_AVATAR, QStringLiteral("a"), taggedPicture("A's avatar"));
    QCOMPARE(root->pendingUploads(), 2);
    m_server->clearRecords();

    LogCapture log;
    switch (SessionEnd(end)) {
    case UserLogsOut:
        emit root->loggedOut();
        break;
    case ServerDemandsLogout:
        m_server->setConnectReply(QString(), QJsonObject{{"force_logout", true}});
        break;
    case PortChange:
        QVERIFY(root->setServerPort(14002));
        break;
    }
    QTRY_VERIFY_WITH_TIMEOUT(connected(), 5000);
    QTRY_COMPARE(log.count(QStringLiteral(">>> [NET] Uploads dropped")), 1);
    QCOMPARE(log.count(logLine), 1);
    QCOMPARE(root->pendingUploads(), 0);
    if (end == ServerDemandsLogout)
        QVERIFY(root->logoutCalls > 0);

    // User B's upload goes out alone.
    root->uploadImage(FileType::PET_PHOTO, QStringLiteral("rex"), taggedPicture("B's photo"));
    QTRY_COMPARE(uploadsReceived(*m_server).size(), 1);
    QTest::qWait(300);
    QCOMPARE(uploadsReceived(*m_server), QStringList{upload("PET_PHOTO/rex", taggedPicture("B's photo"))});
    const QByteArray target = !service ? "13001" : end == PortChange ? "14002" : "14001";
    QVERIFY(m_server->receivedCommands(QStringLiteral("UPLOAD_FILE")).first().target.startsWith(target));
    QCOMPARE(root->pendingUploads(), 1);
}

// A port change ends the session with the old port's establishment at once, its connection open
// or not: an upload made in the same turn waits for the new port's session and goes there, once,
// after that session is announced as any session is.
void TestClientMedia::uploadInTheTurnOfAPortChange_data()
{
    QTest::addColumn<bool>("lineDown");
    QTest::newRow("the old port's connection open") << false;
    QTest::newRow("the old port's connection down") << true;
}

void TestClientMedia::uploadInTheTurnOfAPortChange()
{
    QFETCH(bool, lineDown);
    TestClientRoot *root = withService();
    QVERIFY(root);
    if (lineDown) {
        m_server->dropAll();
        QTRY_VERIFY(!root->connectedSpecific());
    }
    QSignalSpy announced(root, &ClientBase::connectedSpecificChanged);
    const QByteArray photo = taggedPicture("for the establishment of port 14002");
    LogCapture log;
    QVERIFY(root->setServerPort(14002));
    root->uploadImage(FileType::PET_PHOTO, QStringLiteral("rex"), photo);
    QCOMPARE(root->connectedSpecific(), false);
    QCOMPARE(root->pendingUploads(), 1);
    QCOMPARE(log.count(QStringLiteral(">>> [NET] Upload of PET_PHOTO waiting for the connection")), 1);
    QTRY_VERIFY_WITH_TIMEOUT(root->connectedSpecific(), 5000);
    QTRY_COMPARE(uploadsReceived(*m_server).size(), 1);
    QTest::qWait(200);
    QCOMPARE(uploadsReceived(*m_server, "14002"), QStringList{upload("PET_PHOTO/rex", photo)});
    QCOMPARE(uploadsReceived(*m_server).size(), 1);
    QList<bool> states;
    for (const QList<QVariant> &signal : qAsConst(announced))
        states << signal.first().toBool();
    QCOMPARE(states, lineDown ? QList<bool>{true} : (QList<bool>{false, true}));
    m_server->push(uploadReply("PET_PHOTO", "rex"), "14002");
    QTRY_COMPARE(root->pendingUploads(), 0);
}

// The server answers an upload's requests in order: a reply that names no picture (an error reply
// may carry neither "type" nor "slug") answers the oldest upload sent on its connection, which is
// then neither pending nor sent again after a reconnection.
void TestClientMedia::repliesAnswerTheirUpload_data()
{
    QTest::addColumn<QJsonObject>("payload");
    QTest::addColumn<QString>("errorCode");
    QTest::addColumn<QStringList>("sentAgain"); // after the line drops and comes back
    const QString photo = upload("PET_PHOTO/rex", taggedPicture("photo"));
    const QString avatar = upload("USER_AVATAR/a", taggedPicture("avatar"));
    const QString refused = QStringLiteral("NOT_AUTHORIZED");
    QTest::newRow("an error naming no picture: the oldest") << QJsonObject() << refused << QStringList{avatar};
    QTest::newRow("an error naming the avatar") << QJsonObject{{"type", "USER_AVATAR"}, {"slug", "a"}} << refused << QStringList{photo};
    QTest::newRow("a reply naming the photo") << QJsonObject{{"type", "PET_PHOTO"}, {"slug", "rex"}} << QString() << QStringList{avatar};
    QTest::newRow("a reply naming another picture: none") << QJsonObject{{"type", "PET_PHOTO"}, {"slug", "max"}} << QString()
                                                          << QStringList{photo, avatar};
}

void TestClientMedia::repliesAnswerTheirUpload()
{
    QFETCH(QJsonObject, payload);
    QFETCH(QString, errorCode);
    QFETCH(QStringList, sentAgain);
    TestClientRoot *root = detectedRoot();
    QVERIFY(root);
    root->hotelGuid.clear();
    root->uploadImage(FileType::PET_PHOTO, QStringLiteral("rex"), taggedPicture("photo"));
    root->uploadImage(FileType::USER_AVATAR, QStringLiteral("a"), taggedPicture("avatar"));
    QTRY_COMPARE(uploadsReceived(*m_server).size(), 2);
    m_server->push(uploadFrame(QStringLiteral("REPLY"), errorCode, payload));
    QTRY_COMPARE(root->globalFrames.size(), 1);
    QCOMPARE(root->pendingUploads(), sentAgain.size());
    m_server->dropAll();
    QTRY_VERIFY(!root->connectedGlobal());
    m_server->clearRecords();
    QTRY_VERIFY_WITH_TIMEOUT(root->connectedGlobal(), 5000);
    QTRY_COMPARE(uploadsReceived(*m_server).size(), sentAgain.size());
    QTest::qWait(200);
    QCOMPARE(uploadsReceived(*m_server), sentAgain);
}

// A handler of the session's return that uploads a picture again speaks last: the store keeps the
// newest word, not what waited.
void TestClientMedia::newerUploadFromTheConnectedHandlerComesLast_data()
{
    QTest::addColumn<bool>("service");
    QTest::newRow("global connection") << false;
    QTest::newRow("service connection") << true;
}

void TestClientMedia::newerUploadFromTheConnectedHandlerComesLast()
{
    QFETCH(bool, service);
    TestClientRoot *root = withService();
    QVERIFY(root);
    if (!service)
        root->hotelGuid.clear();
    m_server->dropAll();
    QTRY_VERIFY(!root->connectedGlobal() && !root->connectedSpecific());
    root->uploadImage(FileType::PET_PHOTO, QStringLiteral("rex"), taggedPicture("older"));
    const auto newer = [root](bool connected) {
        if (connected)
            root->uploadImage(FileType::PET_PHOTO, QStringLiteral("rex"), taggedPicture("newer!"));
    };
    if (service)
        connect(root, &ClientBase::connectedSpecificChanged, this, newer);
    else
        connect(root, &ClientBase::connectedGlobalChanged, this, newer);
    QTRY_VERIFY_WITH_TIMEOUT(service ? root->connectedSpecific() : root->connectedGlobal(), 5000);
    QTRY_COMPARE(uploadsReceived(*m_server).size(), 2);
    QTest::qWait(200);
    QCOMPARE(uploadsReceived(*m_server), (QStringList{upload("PET_PHOTO/rex", taggedPicture("older")), upload("PET_PHOTO/rex", taggedPicture("newer!"))}));
    QCOMPARE(m_server->receivedCommands(QStringLiteral("UPLOAD_FILE")).last().frame.attachments.first().second, taggedPicture("newer!"));
}

// The application can tell how many uploads the server has not answered (and warn before closing);
// those still there when the root goes are logged.
void TestClientMedia::pendingUploadsAreCountedAndLoggedAtClosing()
{
    TestClientRoot *root = detectedRoot();
    QVERIFY(root);
    QSignalSpy pending(root, &ClientBase::pendingUploadsChanged);
    root->hotelGuid.clear();
    root->uploadImage(FileType::PET_PHOTO, QStringLiteral("rex"), taggedPicture("photo"));
    root->uploadImage(FileType::USER_AVATAR, QStringLiteral("a"), taggedPicture("avatar"));
    QCOMPARE(root->pendingUploads(), 2);
    QTRY_COMPARE(uploadsReceived(*m_server).size(), 2);
    m_server->push(uploadReply("PET_PHOTO", "rex"));
    QTRY_COMPARE(root->pendingUploads(), 1);
    // The establishment's service connection is not open: its upload waits, replaced by a newer one.
    root->hotelGuid = QStringLiteral("H");
    root->uploadImage(FileType::PET_PHOTO, QStringLiteral("rex"), taggedPicture("photo, H"));
    root->uploadImage(FileType::PET_PHOTO, QStringLiteral("rex"), taggedPicture("photo, H, again"));
    QCOMPARE(root->pendingUploads(), 2);
    QCOMPARE(pending.size(), 4);
    QCOMPARE(pending.at(0).first().toInt(), 1);
    QCOMPARE(pending.at(1).first().toInt(), 2);
    QCOMPARE(pending.at(2).first().toInt(), 1);
    QCOMPARE(pending.at(3).first().toInt(), 2);

    LogCapture log;
    m_root.reset();
    QCOMPARE(log.count(QStringLiteral(">>> [NET] Uploads dropped at closing : 1 waiting, 1 sent and unanswered")), 1);
}

// ---- bulk downloads ----

namespace {

// The bytes of the files this process holds open in `folder`, named or not.
qint64 bytesOpenUnder(const QString &folder)
{
    qint64 bytes = 0;
    const QFileInfoList descriptors = QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::Files);
    for (const QFileInfo &descriptor : descriptors) {
        if (descriptor.symLinkTarget().startsWith(folder + QLatin1Char('/')))
            bytes += QFileInfo(descriptor.absoluteFilePath()).size();
    }
    return bytes;
}

QString md5Of(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

const QString filesBase = QStringLiteral("http://files.suite.test/pack");

// Serves "/pack/<name>" with the content "content of <name>".
RegistryStandIn::Handler servingFiles(int *requests = nullptr)
{
    return [requests](const RegistryStandIn::Request &request) {
        if (requests)
            ++*requests;
        const QByteArray path = storePath(request.target);
        return bytesAnswer("content of " + path.mid(6));
    };
}

QByteArray contentOf(const QString &name)
{
    return "content of " + name.toUtf8();
}

} // namespace

void TestClientMedia::downloadAllPresentCompletesAtOnce()
{
    TestClientRoot *root = detectedRoot();
    QVERIFY(root);
    QTemporaryDir dir;
    auto *pack = new DownloadPack(QStringLiteral("Factures"), filesBase, dir.filePath(QStringLiteral("out")));
    for (const QString &name : {QStringLiteral("a.pdf"), QStringLiteral("sub/b.pdf")}) {
        QVERIFY(writeFile(pack->basePath() + QLatin1Char('/') + name, contentOf(name)));
        pack->addEntry(name, name, md5Of(contentOf(name)));
    }
    static_cast<ObjectListModel<DownloadPack> *>(root->downloadQueue())->append(pack);
    int doneAtSignal = -1;
    QSignalSpy initiated(root, &ClientBase::downloadInitiated);
    connect(root, &ClientBase::downloadInitiated, this, [&]() { doneAtSignal = pack->done(); });
    root->initBulkDownload(pack);
    QCOMPARE(initiated.size(), 1);
    QCOMPARE(initiated.first().at(0).toString(), QStringLiteral("Factures"));
    QCOMPARE(initiated.first().at(1).toInt(), 2);
    QCOMPARE(doneAtSignal, 2);
    for (DownloadEntry *entry : pack->items()->items())
        QVERIFY(entry->done());
    QTest::qWait(50);
    QVERIFY(m_server->fileRequests().isEmpty());
    root->initBulkDownload(nullptr);
    root->openDownloadFolder(nullptr);
}

void TestClientMedia::downloadFetchesOneAtATime()
{
    TestClientRoot *root = detectedRoot();
    QVERIFY(root);
    QTemporaryDir dir;
    DownloadPack pack(QStringLiteral("Docs"), filesBase, dir.filePath(QStringLiteral("out")));
    const QStringList names{QStringLiteral("a.txt"), QStringLiteral("sub/dir/b.txt"), QStringLiteral("c.txt")};
    for (const QString &name : names)
        pack.addEntry(name, QStringLiteral("x/") + name, md5Of(contentOf(QStringLiteral("x/") + name)));
    // A present file with a stale content is fetched again.
    QVERIFY(writeFile(pack.basePath() + QStringLiteral("/c.txt"), "stale"));
    QList<int> doneWhenAsked;
    m_server->setFileHandler([&](const RegistryStandIn::Request &request) {
        doneWhenAsked.append(pack.done());
        return servingFiles()(request);
    });
    QSignalSpy doneChanged(&pack, &DownloadPack::doneChanged);
    root->initBulkDownload(&pack);
    QTRY_COMPARE(pack.done(), 3);
    QCOMPARE(doneWhenAsked, (QList<int>{0, 1, 2}));
    QCOMPARE(doneChanged.size(), 3);
    QCOMPARE(storePath(m_server->fileRequests().at(1)), QByteArray("/pack/x/sub/dir/b.txt"));
    for (const QString &name : names)
        QCOMPARE(readFile(pack.basePath() + QLatin1Char('/') + name), contentOf(QStringLiteral("x/") + name));
    QCOMPARE(pack.chains, 0);
}

// A file already there is kept only when it has the checksum asked for; an empty checksum
// cannot tell, so the file is fetched.
void TestClientMedia::downloadFilesAlreadyPresent_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QByteArray>("onDisk");
    QTest::addColumn<QString>("checksum");
    QTest::addColumn<bool>("fetched");
    const QByteArray served = contentOf(QStringLiteral("f.pdf"));
    QTest::newRow("missing, empty checksum") << false << QByteArray() << QString() << true;
    QTest::newRow("present, empty checksum") << true << QByteArray("v1") << QString() << true;
    QTest::newRow("present, its checksum") << true << served << md5Of(served) << false;
    QTest::newRow("present, another content") << true << QByteArray("v1") << md5Of(served) << true;
}

void TestClientMedia::downloadFilesAlreadyPresent()
{
    QFETCH(bool, present);
    QFETCH(QByteArray, onDisk);
    QFETCH(QString, checksum);
    QFETCH(bool, fetched);
    TestClientRoot *root = detectedRoot();
    QVERIFY(root);
    QTemporaryDir dir;
    DownloadPack pack(QStringLiteral("Docs"), filesBase, dir.path());
    DownloadEntry *entry = pack.addEntry(QStringLiteral("f.pdf"), QStringLiteral("f.pdf"), checksum);
    if (present)
        QVERIFY(writeFile(dir.filePath(QStringLiteral("f.pdf")), onDisk));
    m_server->setFileHandler(servingFiles());
    root->initBulkDownload(&pack);
    QTRY_COMPARE(pack.done(), 1);
    QVERIFY(entry->done());
    QCOMPARE(m_server->fileRequests().size(), fetched ? 1 : 0);
    QCOMPARE(readFile(dir.filePath(QStringLiteral("f.pdf"))), fetched ? contentOf(QStringLiteral("f.pdf")) : onDisk);
    QCOMPARE(pack.chains, 0);
}

void TestClientMedia::downloadFailuresAreRetriedThenGivenUp_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("500") << int(Answer::Reply) << 500 << QByteArray("oops");
    QTest::newRow("301") << int(Answer::Reply) << 301 << QByteArray();
    QTest::newRow("404") << int(Answer::Reply) << 404 << QByteArray("missing");
    QTest::newRow("dropped") << int(Answer::Drop) << 0 << QByteArray();
    QTest::newRow("stalled") << int(Answer::Hang) << 0 << QByteArray();
    QTest::newRow("checksum mismatch") << int(Answer::Reply) << 200 << QByteArray("not the file");
}

void TestClientMedia::downloadFailuresAreRetriedThenGivenUp()
{
    QFETCH(int, kind);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    ClientBase::Setup setup = mediaSetup(m_dir->path());
    setup.downloadTimeoutMs = 200;
    setup.downloadRetryDelayMs = 150;
    QVERIFY(detectedRoot(SuiteServerStandIn::Proxified, setup));

    QTemporaryDir dir;
    DownloadPack pack(QStringLiteral("Docs"), filesBase, dir.path());
    DownloadEntry *bad = pack.addEntry(QStringLiteral("bad.txt"), QStringLiteral("bad.txt"), md5Of("the real file"));
    DownloadEntry *good = pack.addEntry(QStringLiteral("good.txt"), QStringLiteral("good.txt"), md5Of(contentOf(QStringLiteral("good.txt"))));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("bad.txt")), "old local copy"));
    m_server->setFileHandler([&](const RegistryStandIn::Request &request) {
        if (storePath(request.target).endsWith("good.txt"))
            return servingFiles()(request);
        Answer answer = bytesAnswer(body, status, "Failed");
        answer.kind = Answer::Kind(kind);
        return answer;
    });
    QSignalSpy failed(bad, &DownloadEntry::failedChanged);
    QElapsedTimer clock;
    clock.start();
    m_root->initBulkDownload(&pack);
    QTRY_VERIFY_WITH_TIMEOUT(good->done(), 10000);
    QVERIFY(bad->failed());
    QVERIFY(!bad->done());
    QCOMPARE(failed.size(), 1);
    QVERIFY(clock.elapsed() >= 2 * 150); // two pauses between three attempts
    QCOMPARE(pack.done(), 1);
    int badRequests = 0;
    for (const QByteArray &target : m_server->fileRequests())
        badRequests += target.endsWith("bad.txt") ? 1 : 0;
    // Qt sends a GET again once by itself when the connection closes without an answer.
    const int perAttempt = kind == Answer::Drop ? 2 : 1;
    QCOMPARE(badRequests, 3 * perAttempt);
    // The local copy is left alone.
    QCOMPARE(readFile(dir.filePath(QStringLiteral("bad.txt"))), QByteArray("old local copy"));
    QTest::qWait(400);
    QCOMPARE(m_server->fileRequests().size(), 3 * perAttempt + 1);
}

void TestClientMedia::downloadStreamsIntoATemporaryFile()
{
    TestClientRoot *root = detectedRoot();
    QVERIFY(root);
    QTemporaryDir dir;
    DownloadPack pack(QStringLiteral("Docs"), filesBase, dir.path());
    const QByteArray half(512 * 1024, 'h');
    DownloadEntry *entry = pack.addEntry(QStringLiteral("big.bin"), QStringLiteral("big.bin"), md5Of(half + half));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("big.bin")), "old local copy"));
    // Half of the declared bytes, then silence: what arrived is on disk beside the file, never
    // in place of it.
    m_server->setFileHandler([&](const RegistryStandIn::Request &) { return Answer::partial(half, 2 * half.size()); });
    root->initBulkDownload(&pack);
    const QStringList onlyTheFile{QStringLiteral("big.bin")};
    const auto entries = [&]() { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); };
    // Qt writes a save file without a name until it is committed (O_TMPFILE): it is seen
    // among the open files.
    QTRY_COMPARE(bytesOpenUnder(dir.path()), qint64(half.size()));
    QCOMPARE(readFile(dir.filePath(QStringLiteral("big.bin"))), QByteArray("old local copy"));

    // Cut by the time limit: the partial file goes, the local copy stays.
    QTRY_VERIFY_WITH_TIMEOUT(entry->failed(), 15000);
    QTRY_COMPARE(bytesOpenUnder(dir.path()), qint64(0));
    QCOMPARE(entries(), onlyTheFile);
    QCOMPARE(readFile(dir.filePath(QStringLiteral("big.bin"))), QByteArray("old local copy"));

    // A complete transfer replaces it.
    m_server->setFileHandler([&](const RegistryStandIn::Request &) { return bytesAnswer(half + half); });
    root->initBulkDownload(&pack);
    QTRY_VERIFY(entry->done());
    QCOMPARE(readFile(dir.filePath(QStringLiteral("big.bin"))), half + half);
    QCOMPARE(entries(), onlyTheFile);
}

void TestClientMedia::downloadOverTheCeilingIsGivenUp_data()
{
    Answer::addOverCeilingRows(QByteArray(100, 'd'));
}

void TestClientMedia::downloadOverTheCeilingIsGivenUp()
{
    QFETCH(Answer, answer);
    ClientBase::Setup setup = mediaSetup(m_dir->path());
    setup.downloadMaxBytes = 4096;
    QVERIFY(detectedRoot(SuiteServerStandIn::Proxified, setup));
    QTemporaryDir dir;
    DownloadPack pack(QStringLiteral("Docs"), filesBase, dir.path());
    DownloadEntry *large = pack.addEntry(QStringLiteral("large.bin"), QStringLiteral("large.bin"), QString());
    DownloadEntry *small = pack.addEntry(QStringLiteral("small.txt"), QStringLiteral("small.txt"), QString());
    m_server->setFileHandler([&](const RegistryStandIn::Request &request) {
        return storePath(request.target).endsWith("large.bin") ? answer : servingFiles()(request);
    });
    LogCapture log;
    m_root->initBulkDownload(&pack);
    QTRY_VERIFY_WITH_TIMEOUT(small->done(), 10000);
    QVERIFY(large->failed());
    QCOMPARE(log.count("[DOWNLOADER] File failed"), 3);
    QCOMPARE(log.linesStartingWith("[DOWNLOADER] File failed :"),
             QStringList{QStringLiteral("[DOWNLOADER] File failed : \"large.bin\" \"more than 4096 bytes\"")});
    QTRY_COMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("small.txt")});
}

// A disk that fills up leaves the older copy in place, the file failed and one line in the log,
// also when it refuses only the last bytes, which wait in the file's buffer until the end.
void TestClientMedia::downloadOnAFullDiskKeepsTheOldCopy_data()
{
    QTest::addColumn<int>("spaceLeft"); // bytes a file may still grow to
    QTest::addColumn<int>("fileBytes");
    QTest::newRow("disk already full") << 0 << 8 * 1024;
    QTest::newRow("full within the last buffered bytes") << 4096 << 8 * 1024;
    QTest::newRow("full half-way") << 100 * 1024 << 200 * 1024;
}

void TestClientMedia::downloadOnAFullDiskKeepsTheOldCopy()
{
    QFETCH(int, spaceLeft);
    QFETCH(int, fileBytes);
    TestClientRoot *root = detectedRoot();
    QVERIFY(root);
    QTemporaryDir dir;
    DownloadPack pack(QStringLiteral("Factures"), filesBase, dir.path());
    const QByteArray invoice = QByteArray("%PDF-1.4 invoice ").repeated(fileBytes / 17 + 1).left(fileBytes);
    DownloadEntry *entry = pack.addEntry(QStringLiteral("invoice.pdf"), QStringLiteral("invoice.pdf"), md5Of(invoice));
    const QString path = dir.filePath(QStringLiteral("invoice.pdf"));
    QVERIFY(writeFile(path, "old local copy"));
    m_server->setFileHandler([&](const RegistryStandIn::Request &) { return bytesAnswer(invoice); });
    LogCapture log;
    {
        const FileSizeLimit limit{rlim_t(spaceLeft)};
        QVERIFY(limit.isActive());
        root->initBulkDownload(&pack);
        QTRY_VERIFY_WITH_TIMEOUT(entry->failed(), 10000);
    }
    QVERIFY(!entry->done());
    QCOMPARE(pack.done(), 0);
    QCOMPARE(readFile(path), QByteArray("old local copy"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("invoice.pdf")});
    const QStringList failed = log.linesStartingWith(QStringLiteral("[DOWNLOADER] File failed :"));
    QCOMPARE(failed.size(), 1);
    QVERIFY2(failed.first().contains(QLatin1String("cannot write")), qPrintable(failed.first()));
    QCOMPARE(log.count(QStringLiteral("[DOWNLOADER] File downloaded :")), 0);

    // With room on the disk, the same file comes.
    root->initBulkDownload(&pack);
    QTRY_VERIFY(entry->done());
    QCOMPARE(readFile(path), invoice);
}

// On a slow line a large transfer goes on as long as it makes progress.
void TestClientMedia::slowLineFinishesLargeTransfers_data()
{
    QTest::addColumn<bool>("picture");
    QTest::newRow("a picture of the store") << true;
    QTest::newRow("a file of a bulk download") << false;
}

void TestClientMedia::slowLineFinishesLargeTransfers()
{
    QFETCH(bool, picture);
    ClientBase::Setup setup = mediaSetup(m_dir->path());
    setup.imageRequestTimeoutMs = 300;
    setup.downloadTimeoutMs = 300;
    setup.downloadMaxAttempts = 1;
    QVERIFY(detectedRoot(SuiteServerStandIn::Proxified, setup));
    TestClientRoot *root = m_root.get();
    // 150 KB at 100 KB/s: five times the limit in all.
    const QByteArray large = taggedPicture("slow line ", 150 * 1000);
    m_server->setFileHandler([&](const RegistryStandIn::Request &) { return bytesAnswer(large); });
    ThrottlingRelay line;
    QVERIFY(line.listen(m_server->http().port()));
    line.setRates(0, 100 * 1000);
    line.useAsApplicationProxy();
    QElapsedTimer clock;
    clock.start();
    if (picture) {
        ImageCacheEntry *entry = root->getCachedUserAvatar(QStringLiteral("u"));
        QTRY_VERIFY_WITH_TIMEOUT(!entry->imageData().isEmpty(), 10000);
        QCOMPARE(entry->imageData(), QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(large.toBase64()));
    } else {
        QTemporaryDir dir;
        DownloadPack pack(QStringLiteral("Docs"), filesBase, dir.path());
        DownloadEntry *entry = pack.addEntry(QStringLiteral("big.pdf"), QStringLiteral("big.pdf"), md5Of(large));
        root->initBulkDownload(&pack);
        QTRY_VERIFY_WITH_TIMEOUT(entry->done() || entry->failed(), 10000);
        QVERIFY(entry->done());
        QCOMPARE(readFile(dir.filePath(QStringLiteral("big.pdf"))), large);
    }
    QVERIFY2(clock.elapsed() > 3 * 300, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(m_server->fileRequests().size(), 1);
}

void TestClientMedia::downloadRejectsUnsafeNames()
{
    TestClientRoot *root = detectedRoot();
    QVERIFY(root);
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("base"));
    DownloadPack pack(QStringLiteral("Docs"), filesBase, base);
    const QStringList unsafe{QStringLiteral("../evil.txt"), dir.filePath(QStringLiteral("abs.txt")), QStringLiteral("a/../../b.txt"),
                             QStringLiteral("a/./b.txt"), QStringLiteral("..\\win.txt"), QStringLiteral("C:/x.txt"), QString()};
    for (const QString &name : unsafe)
        pack.addEntry(name, QStringLiteral("x.txt"), QString());
    DownloadEntry *fine = pack.addEntry(QStringLiteral("ok/..ok.txt"), QStringLiteral("ok.txt"), QString());
    m_server->setFileHandler(servingFiles());
    root->initBulkDownload(&pack);
    QTRY_VERIFY(fine->done());
    for (DownloadEntry *entry : pack.items()->items()) {
        if (entry != fine)
            QVERIFY2(entry->failed() && !entry->done(), qPrintable(entry->filename()));
    }
    QCOMPARE(m_server->fileRequests().size(), 1);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("base")});
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("abs.txt"))));
}

void TestClientMedia::safeRelativePaths_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("safe");
    QTest::newRow("plain") << "a.txt" << true;
    QTest::newRow("sub-folders") << "sub/dir/b.pdf" << true;
    QTest::newRow("backslash folders") << "sub\\b.pdf" << true;
    QTest::newRow("leading dots in a name") << "ok/..ok.txt" << true;
    QTest::newRow("device name inside a word") << "console.txt" << true;
    QTest::newRow("device prefix") << "CONtract.pdf" << true;
    QTest::newRow("COM10") << "com10.txt" << true;
    QTest::newRow("COM0") << "COM0" << true;
    QTest::newRow("LPT alone") << "lpt" << true;
    QTest::newRow("inner blank") << "my file.txt" << true;
    QTest::newRow("accented") << QStringLiteral("r\u00e9sum\u00e9.pdf") << true;
    QTest::newRow("parent") << "../evil.txt" << false;
    QTest::newRow("absolute") << "/etc/passwd" << false;
    QTest::newRow("drive") << "C:/x.txt" << false;
    QTest::newRow("CON") << "CON" << false;
    QTest::newRow("con in lower case") << "con" << false;
    QTest::newRow("NUL with extension") << "nul.txt" << false;
    QTest::newRow("AUX with two extensions") << "Aux.tar.gz" << false;
    QTest::newRow("PRN in a folder") << "docs/PRN.pdf" << false;
    QTest::newRow("device as a folder") << "com1/a.txt" << false;
    QTest::newRow("COM9") << "COM9.log" << false;
    QTest::newRow("LPT1") << "lpt1" << false;
    QTest::newRow("LPT9 with a blank") << "LPT9 .txt" << false;
    QTest::newRow("final dot") << "report." << false;
    QTest::newRow("folder with a final dot") << "dir./x.txt" << false;
    QTest::newRow("final blank") << "report.pdf " << false;
    QTest::newRow("less than") << "a<b.txt" << false;
    QTest::newRow("greater than") << "a>b.txt" << false;
    QTest::newRow("double quote") << "a\"b.txt" << false;
    QTest::newRow("pipe") << "a|b.txt" << false;
    QTest::newRow("question mark") << "a?b.txt" << false;
    QTest::newRow("asterisk") << "*.txt" << false;
    QTest::newRow("tab") << "a\tb.txt" << false;
    QTest::newRow("line feed") << "a\nb.txt" << false;
    QTest::newRow("NUL character") << QString::fromLatin1("a\0b.txt", 7) << false;
    QTest::newRow("DEL") << "a\x7f" "b.txt" << false;
}

void TestClientMedia::safeRelativePaths()
{
    QFETCH(QString, name);
    QFETCH(bool, safe);
    QCOMPARE(DownloadEntry::isSafeRelativePath(name), safe);
}

void TestClientMedia::downloadNamesCollidingIgnoringCase()
{
    TestClientRoot *root = detectedRoot();
    QVERIFY(root);
    QTemporaryDir dir;
    DownloadPack pack(QStringLiteral("Docs"), filesBase, dir.path());
    DownloadEntry *first = pack.addEntry(QStringLiteral("Report.pdf"), QStringLiteral("1"), QString());
    DownloadEntry *sameIgnoringCase = pack.addEntry(QStringLiteral("REPORT.PDF"), QStringLiteral("2"), QString());
    DownloadEntry *composed = pack.addEntry(QStringLiteral("Dossier/\u00c9t\u00e9.txt"), QStringLiteral("3"), QString());
    DownloadEntry *decomposed = pack.addEntry(QStringLiteral("dossier\\e\u0301te\u0301.TXT"), QStringLiteral("4"), QString());
    DownloadEntry *other = pack.addEntry(QStringLiteral("Report2.pdf"), QStringLiteral("5"), QString());
    m_server->setFileHandler(servingFiles());
    LogCapture log;
    root->initBulkDownload(&pack);
    QTRY_COMPARE(pack.done(), 3);
    QTest::qWait(100);
    QVERIFY(first->done() && composed->done() && other->done());
    QVERIFY(sameIgnoringCase->failed() && !sameIgnoringCase->done());
    QVERIFY(decomposed->failed() && !decomposed->done());
    QCOMPARE(pack.done(), 3);
    QCOMPARE(m_server->fileRequests().size(), 3);
    QCOMPARE(readFile(dir.filePath(QStringLiteral("Report.pdf"))), contentOf(QStringLiteral("1")));
    QCOMPARE(log.count(QStringLiteral("[DOWNLOADER] File name already taken by another file of the pack, skip :")), 2);
}

void TestClientMedia::downloadLogsHoldNoSecret()
{
    TestClientRoot *root = detectedRoot();
    QVERIFY(root);
    QTemporaryDir dir;
    DownloadPack pack(QStringLiteral("Docs"), QStringLiteral("http://user:pa55@files.suite.test/pack"), dir.path());
    DownloadEntry *entry = pack.addEntry(QStringLiteral("s.txt"), QStringLiteral("s.txt?sig=s3cret"), QString());
    m_server->setFileHandler([](const RegistryStandIn::Request &) { return bytesAnswer("gone", 404, "Not Found"); });
    LogCapture log;
    root->initBulkDownload(&pack);
    QTRY_VERIFY_WITH_TIMEOUT(entry->failed(), 10000);
    QVERIFY(m_server->fileRequests().first().contains("sig=s3cret"));
    const QStringList downloading = log.linesStartingWith(QStringLiteral("[DOWNLOADER] File downloading :"));
    QCOMPARE(downloading.size(), 3);
    QVERIFY2(downloading.first().endsWith(QLatin1String("http://files.suite.test/pack/s.txt")), qPrintable(downloading.first()));
    const QStringList failed = log.linesStartingWith(QStringLiteral("[DOWNLOADER] File failed :"));
    QCOMPARE(failed.size(), 1);
    QVERIFY2(failed.first().endsWith(QLatin1String("ContentNotFoundError, status 404\"")), qPrintable(failed.first()));
    const QString all = log.lines().join(QLatin1Char('\n'));
    QVERIFY2(!all.contains(QLatin1String("s3cret")), qPrintable(all));
    QVERIFY2(!all.contains(QLatin1String("pa55")), qPrintable(all));
}

void TestClientMedia::downloadSecondInitWhileRunning()
{
    TestClientRoot *root = detectedRoot();
    QVERIFY(root);
    QTemporaryDir dir;
    DownloadPack pack(QStringLiteral("Docs"), filesBase, dir.path());
    pack.addEntry(QStringLiteral("a.txt"), QStringLiteral("a.txt"), QString());
    bool hold = true;
    m_server->setFileHandler([&](const RegistryStandIn::Request &request) { return hold ? Answer::hang() : servingFiles()(request); });
    QSignalSpy initiated(root, &ClientBase::downloadInitiated);
    root->initBulkDownload(&pack);
    QTRY_COMPARE(m_server->fileRequests().size(), 1);
    // A second chain begins, but the only file is held by the first one.
    root->initBulkDownload(&pack);
    QCOMPARE(initiated.size(), 2);
    QCOMPARE(pack.chains, 1);
    QTest::qWait(100);
    QCOMPARE(m_server->fileRequests().size(), 1);
    hold = false;
    QTRY_VERIFY_WITH_TIMEOUT(pack.done() == 1, 10000); // the stalled transfer times out, the retry succeeds
    QCOMPARE(m_server->fileRequests().size(), 2);
    QCOMPARE(pack.chains, 0);
}

namespace {

// A PDF of 100 KB whose content tells its address.
QByteArray pdfOf(const QString &url)
{
    return contentOf(url).leftJustified(100 * 1000, '.');
}

// Serves "/pack/<address>" (or any other folder of six characters) as pdfOf(<address>).
RegistryStandIn::Handler servingPdfs()
{
    return [](const RegistryStandIn::Request &request) {
        return bytesAnswer(pdfOf(QString::fromUtf8(storePath(request.target).mid(6))));
    };
}

// Entries given as "name|address", with the checksum of pdfOf(address).
void addDescribedEntries(DownloadPack &pack, const QStringList &entries)
{
    for (const QString &entry : entries) {
        const QString url = entry.section(QLatin1Char('|'), 1);
        pack.addEntry(entry.section(QLatin1Char('|'), 0, 0), url, md5Of(pdfOf(url)));
    }
}

// Every entry done with the file it names (the content served for its address) or given up,
// the pack's counts agreeing and no chain left: empty when so, else what is wrong.
QString unsettledEntries(const DownloadPack &pack)
{
    QStringList wrong;
    int done = 0;
    int failed = 0;
    for (const DownloadEntry *entry : pack.items()->items()) {
        const QByteArray onDisk = readFile(pack.basePath() + QLatin1Char('/') + entry->filename());
        if (entry->done() == entry->failed() || entry->busy)
            wrong.append(entry->externalUrl() + QStringLiteral(" pending"));
        else if (entry->done() && onDisk != pdfOf(entry->externalUrl()))
            wrong.append(entry->externalUrl() + QStringLiteral(" done with ") + QString::fromUtf8(onDisk.left(40)));
        done += entry->done() ? 1 : 0;
        failed += entry->failed() ? 1 : 0;
    }
    if (pack.done() != done || pack.failed() != failed)
        wrong.append(QStringLiteral("counts %1 done, %2 failed").arg(pack.done()).arg(pack.failed()));
    if (pack.chains != 0)
        wrong.append(QStringLiteral("%1 chains").arg(pack.chains));
    return wrong.join(QStringLiteral(", "));
}

} // namespace

// The pack changes while its first file comes over a slow line: whatever the order, every entry
// ends done with the file it names, or failed, and no file is fetched twice for one entry.
void TestClientMedia::downloadPackChangedDuringTheRun_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("changed"); // the entries the change puts in or adds
    QTest::addColumn<int>("changeAt"); // requests seen when the change comes
    QTest::addColumn<bool>("startAgain");
    QTest::addColumn<QStringList>("outcome"); // "name|address done" or "… failed", in list order
    QTest::addColumn<int>("requests");
    const QStringList a{QStringLiteral("a1.pdf|a1.pdf"), QStringLiteral("a2.pdf|a2.pdf")};
    const QStringList b{QStringLiteral("b1.pdf|b1.pdf"), QStringLiteral("b2.pdf|b2.pdf")};
    const QStringList bDone{QStringLiteral("b1.pdf|b1.pdf done"), QStringLiteral("b2.pdf|b2.pdf done")};
    const QStringList aDone{QStringLiteral("a1.pdf|a1.pdf done"), QStringLiteral("a2.pdf|a2.pdf done")};
    const QStringList rex{QStringLiteral("contrat.pdf|rex/contrat.pdf")};
    const QStringList max{QStringLiteral("contrat.pdf|max/contrat.pdf")};
    const QStringList rexKept{QStringLiteral("contrat.pdf|rex/contrat.pdf done"), QStringLiteral("contrat.pdf|max/contrat.pdf failed")};
    QTest::newRow("refilled") << a << "refill" << b << 1 << false << bDone << 3;
    QTest::newRow("refilled, started again") << a << "refill" << b << 1 << true << bDone << 3;
    QTest::newRow("refilled into another folder and address, started again") << a << "refill elsewhere" << b << 1 << true << bDone << 3;
    QTest::newRow("refilled with the same names, started again") << a << "refill" << a << 1 << true << aDone << 3;
    QTest::newRow("folder moved under the file in flight") << a << "move" << QStringList() << 1 << false << aDone << 3;
    QTest::newRow("folder moved after the first file") << a << "move" << QStringList() << 2 << false << aDone << 4;
    QTest::newRow("a name appended twice") << rex << "append" << max << 1 << false << rexKept << 1;
    QTest::newRow("a name appended twice, started again") << rex << "append" << max << 1 << true << rexKept << 1;
}

void TestClientMedia::downloadPackChangedDuringTheRun()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, change);
    QFETCH(QStringList, changed);
    QFETCH(int, changeAt);
    QFETCH(bool, startAgain);
    QFETCH(QStringList, outcome);
    QFETCH(int, requests);
    TestClientRoot *root = detectedRoot();
    QVERIFY(root);
    QTemporaryDir dir;
    DownloadPack pack(QStringLiteral("Docs"), filesBase, dir.filePath(QStringLiteral("first")));
    addDescribedEntries(pack, entries);
    // At 250 KB/s, the first file is on its way for 400 ms.
    m_server->setFileHandler(servingPdfs());
    ThrottlingRelay line;
    QVERIFY(line.listen(m_server->http().port()));
    line.setRates(0, 250 * 1000);
    line.useAsApplicationProxy();
    root->initBulkDownload(&pack);
    QTRY_COMPARE(m_server->fileRequests().size(), changeAt);
    QCOMPARE(pack.chains, 1);
    QCOMPARE(pack.done(), changeAt - 1);
    if (change.startsWith(QLatin1String("refill"))) {
        pack.items()->clear();
        if (change.endsWith(QLatin1String("elsewhere"))) {
            pack.setBasePath(dir.filePath(QStringLiteral("second")));
            pack.setBaseUrl(QStringLiteral("http://files.suite.test/next"));
        }
        addDescribedEntries(pack, changed);
    } else if (change == QLatin1String("move")) {
        pack.setBasePath(dir.filePath(QStringLiteral("second")));
    } else if (change == QLatin1String("append")) {
        addDescribedEntries(pack, changed);
    }
    if (startAgain)
        root->initBulkDownload(&pack);
    QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(pack), QString(), 10000);
    QStringList settled;
    for (const DownloadEntry *entry : pack.items()->items())
        settled.append(entry->filename() + QLatin1Char('|') + entry->externalUrl() + (entry->done() ? QStringLiteral(" done") : QStringLiteral(" failed")));
    QCOMPARE(settled, outcome);
    QTest::qWait(200);
    QCOMPARE(m_server->fileRequests().size(), requests);
    QCOMPARE(unsettledEntries(pack), QString());
}

// An entry another object owns outlives the pack it was fetched for, and may leave it for
// another pack while its transfer is on its way or its next attempt waits: the pack gone or the
// entry taken out of it, another pack that lists it fetches it, whether that pack was started
// before or after the first one let go.
void TestClientMedia::downloadEntryOfItsOwnOutlivesItsPack_data()
{
    QTest::addColumn<bool>("inThePause");
    QTest::addColumn<bool>("firstPackDeleted"); // else the entry is taken out of it
    QTest::addColumn<bool>("secondStartedFirst");
    QTest::addColumn<int>("withinMs");
    QTest::newRow("pack gone during the transfer") << false << true << false << 400;
    QTest::newRow("pack gone during the retry pause") << true << true << false << 400;
    QTest::newRow("pack gone during the transfer, the other started before") << false << true << true << 400;
    QTest::newRow("pack gone during the retry pause, the other started before") << true << true << true << 400;
    // The first pack's chain lets go at its next step: the transfer's end or the pause's.
    QTest::newRow("taken out during the transfer") << false << false << false << 3000;
    QTest::newRow("taken out during the retry pause") << true << false << false << 3000;
    QTest::newRow("taken out during the transfer, the other started before") << false << false << true << 3000;
    QTest::newRow("taken out during the retry pause, the other started before") << true << false << true << 3000;
}

void TestClientMedia::downloadEntryOfItsOwnOutlivesItsPack()
{
    QFETCH(bool, inThePause);
    QFETCH(bool, firstPackDeleted);
    QFETCH(bool, secondStartedFirst);
    QFETCH(int, withinMs);
    ClientBase::Setup setup = mediaSetup(m_dir->path());
    setup.downloadTimeoutMs = 1500;
    setup.downloadRetryDelayMs = 1500;
    QVERIFY(detectedRoot(SuiteServerStandIn::Proxified, setup));
    QTemporaryDir dir;
    QObject owner;
    auto *entry = new DownloadEntry(QStringLiteral("own.txt"), QStringLiteral("own.txt"), md5Of(contentOf(QStringLiteral("own.txt"))), &owner);
    bool answering = false;
    m_server->setFileHandler([&](const RegistryStandIn::Request &request) {
        if (answering)
            return servingFiles()(request);
        Answer answer = bytesAnswer("oops", 500, "Failed");
        if (!inThePause)
            answer.kind = Answer::Hang;
        return answer;
    });
    QPointer<DownloadPack> first = new DownloadPack(QStringLiteral("Docs"), filesBase, dir.filePath(QStringLiteral("first")));
    first->items()->append(entry);
    m_root->initBulkDownload(first);
    QTRY_COMPARE(m_server->fileRequests().size(), 1);
    QTest::qWait(100); // the refusal is in, the next attempt waits
    DownloadPack second(QStringLiteral("Docs"), filesBase, dir.filePath(QStringLiteral("second")));
    const auto startSecond = [&]() {
        second.items()->append(entry);
        m_root->initBulkDownload(&second);
    };
    if (secondStartedFirst) {
        startSecond();
        QCOMPARE(second.chains, 0); // the entry is held, nothing else to take
    }
    answering = true;
    QElapsedTimer sinceLetGo;
    sinceLetGo.start();
    if (firstPackDeleted)
        delete first;
    else
        first->items()->remove(entry);
    if (!secondStartedFirst)
        startSecond();
    QTRY_VERIFY_WITH_TIMEOUT(entry->done(), withinMs + 2000);
    QVERIFY2(sinceLetGo.elapsed() < withinMs, qPrintable(QString::number(sinceLetGo.elapsed())));
    QCOMPARE(readFile(dir.filePath(QStringLiteral("second/own.txt"))), contentOf(QStringLiteral("own.txt")));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("first/own.txt"))));
    QCOMPARE(second.chains, 0);
    QCOMPARE(m_server->fileRequests().size(), 2);
    if (first) {
        QCOMPARE(first->chains, 0);
        delete first;
    }
}

// A listener of the first entry settled starts the pack again from within the walk: the files
// that second walk takes count as taken for the first, so two names of one file never both come.
void TestClientMedia::downloadRestartedByAListener_data()
{
    QTest::addColumn<QString>("firstEntry");
    QTest::addColumn<bool>("firstOnDisk");
    QTest::newRow("on an unsafe name given up") << "../x.pdf|x.pdf" << false;
    QTest::newRow("on a file already there kept") << "present.pdf|present.pdf" << true;
}

void TestClientMedia::downloadRestartedByAListener()
{
    QFETCH(QString, firstEntry);
    QFETCH(bool, firstOnDisk);
    TestClientRoot *root = detectedRoot();
    QVERIFY(root);
    QTemporaryDir dir;
    DownloadPack pack(QStringLiteral("Docs"), filesBase, dir.path());
    addDescribedEntries(pack, {firstEntry, QStringLiteral("a.pdf|a.pdf"), QStringLiteral("A.pdf|A.pdf")});
    if (firstOnDisk) {
        QFile present(dir.filePath(QStringLiteral("present.pdf")));
        QVERIFY(present.open(QIODevice::WriteOnly));
        present.write(pdfOf(QStringLiteral("present.pdf")));
    }
    m_server->setFileHandler(servingPdfs());
    DownloadEntry *first = pack.items()->items().at(0);
    bool restarted = false;
    const auto restartOnce = [&](bool settled) {
        if (settled && !restarted) {
            restarted = true;
            root->initBulkDownload(&pack);
        }
    };
    connect(first, &DownloadEntry::failedChanged, &pack, restartOnce);
    connect(first, &DownloadEntry::doneChanged, &pack, restartOnce);
    LogCapture log;
    root->initBulkDownload(&pack);
    QVERIFY(restarted);
    QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(pack), QString(), 5000);
    QCOMPARE(first->done(), firstOnDisk);
    QVERIFY(pack.items()->items().at(1)->done());
    QVERIFY(pack.items()->items().at(2)->failed());
    QCOMPARE(log.count(QStringLiteral("[DOWNLOADER] File name already taken by another file of the pack, skip :")), 1);
    QTest::qWait(100);
    QCOMPARE(m_server->fileRequests().size(), 1);
}

// The line is cut after the third file of twelve, for as long as a 20 s or an 8 s cut is
// beside the production pause of 2 s (here 100 ms): the files given up meanwhile show as failed,
// with their names and in the pack's counts, a ZIP says it lacks them, and a new start fetches
// them.
void TestClientMedia::downloadThroughALineCut_data()
{
    QTest::addColumn<int>("cutMs");
    QTest::newRow("cut for 20 s, scaled") << 20 * 100 / 2;
    QTest::newRow("cut for 8 s, scaled") << 8 * 100 / 2;
}

void TestClientMedia::downloadThroughALineCut()
{
    QFETCH(int, cutMs);
    QVERIFY(mediaSetup(QString()).downloadRetryDelayMs == 100);
    TestClientRoot *root = detectedRoot();
    QVERIFY(root);
    QTemporaryDir dir;
    DownloadPack pack(QStringLiteral("Factures 2026"), filesBase, dir.path());
    QStringList entries;
    for (int index = 1; index <= 12; ++index)
        entries.append(QStringLiteral("doc%1.pdf|doc%1.pdf").arg(index));
    addDescribedEntries(pack, entries);
    m_server->setFileHandler(servingPdfs());
    ThrottlingRelay line;
    QVERIFY(line.listen(m_server->http().port()));
    line.useAsApplicationProxy();
    // Cut as the third file is done, before the fourth is asked for.
    connect(pack.items()->items().at(2), &DownloadEntry::doneChanged, &line, [&line, cutMs]() {
        QVERIFY(line.setCut(true));
        QTimer::singleShot(cutMs, &line, [&line]() { QVERIFY(line.setCut(false)); });
    });
    root->initBulkDownload(&pack);
    QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(pack), QString(), 15000);
    QStringList failedNames;
    for (const DownloadEntry *entry : pack.items()->items()) {
        if (entry->failed()) {
            failedNames.append(entry->filename());
            QVERIFY(!QFile::exists(dir.filePath(entry->filename())));
        }
    }
    QVERIFY2(!failedNames.isEmpty(), "the cut outlasts a file's attempts");
    QVERIFY2(!failedNames.contains(QStringLiteral("doc3.pdf")) && !failedNames.contains(QStringLiteral("doc12.pdf")), qPrintable(failedNames.join(' ')));
    QCOMPARE(pack.failed(), failedNames.size());
    QCOMPARE(pack.done(), 12 - failedNames.size());

    // The archive says what it lacks.
    const QString zipPath = dir.filePath(QStringLiteral("factures.zip"));
    FileDialogs::setHandler([&](const FileDialogs::Request &) { return zipPath; });
    QSignalSpy leftOut(&pack, &DownloadPack::zipLeftOutChanged);
    root->saveDownloadAsZip(&pack);
    QTRY_COMPARE(leftOut.size(), 1);
    QCOMPARE(pack.zipLeftOut(), failedNames.size());
    QVERIFY(readFile(zipPath).startsWith("PK"));

    // A new start fetches them.
    root->initBulkDownload(&pack);
    QTRY_VERIFY_WITH_TIMEOUT(pack.done() == 12, 10000);
    QCOMPARE(pack.failed(), 0);
    QCOMPARE(unsettledEntries(pack), QString());
}

void TestClientMedia::downloadStopsWithItsPack()
{
    TestClientRoot *root = detectedRoot();
    QVERIFY(root);
    QTemporaryDir dir;
    auto *pack = new DownloadPack(QStringLiteral("Docs"), filesBase, dir.path());
    pack->addEntry(QStringLiteral("a.txt"), QStringLiteral("a.txt"), QString());
    pack->addEntry(QStringLiteral("b.txt"), QStringLiteral("b.txt"), QString());
    m_server->setFileHandler([&](const RegistryStandIn::Request &) { return Answer::hang(); });
    root->initBulkDownload(pack);
    QTRY_COMPARE(m_server->fileRequests().size(), 1);
    delete pack;
    QTest::qWait(500); // past the time limit: nothing runs for the dead pack
    QCOMPARE(m_server->fileRequests().size(), 1);
}

namespace {

// Requests the stand-in saw for one path ("/pack/e.pdf").
int requestsFor(const QList<QByteArray> &targets, const QByteArray &path)
{
    int count = 0;
    for (const QByteArray &target : targets)
        count += storePath(target) == path ? 1 : 0;
    return count;
}

// An entry another object owns, with the checksum of pdfOf(address).
DownloadEntry *ownEntry(const QString &name, const QString &address, QObject *owner)
{
    return new DownloadEntry(name, address, md5Of(pdfOf(address)), owner);
}

// What the download orders play on: three packs (A and C in one folder, B in another), an owner
// for entries of their own and listeners, and a file server that serves pdfOf(address) unless a
// path ("/pack/e.pdf") is told to fail, hang, or send every byte and never end, for as many more
// requests as given (-1: always).
struct DownloadStage {
    DownloadStage()
    {
        a = new DownloadPack(QStringLiteral("A"), filesBase, folderA);
        b = new DownloadPack(QStringLiteral("B"), filesBase, folderB);
        c = new DownloadPack(QStringLiteral("C"), filesBase, folderA);
    }
    ~DownloadStage()
    {
        delete a;
        delete b;
        delete c;
    }

    RegistryStandIn::Handler files()
    {
        return [this](const RegistryStandIn::Request &request) {
            const QByteArray path = storePath(request.target);
            const auto consume = [&path](QHash<QByteArray, int> &table) {
                const auto it = table.find(path);
                if (it == table.end() || *it == 0)
                    return false;
                if (*it > 0)
                    --*it;
                return true;
            };
            if (consume(hanging))
                return Answer::hang();
            if (consume(failing))
                return bytesAnswer("oops", 500, "Failed");
            Answer answer = servingPdfs()(request);
            if (consume(unended)) {
                answer.omitLength = true;
                answer.holdOpen = true;
            }
            return answer;
        };
    }
    // A file of 100 KB on its way for 400 ms.
    bool slowLine(quint16 port)
    {
        if (!line.listen(port))
            return false;
        line.setRates(0, 250 * 1000);
        line.useAsApplicationProxy();
        return true;
    }

    QTemporaryDir dir;
    const QString folderA = dir.filePath(QStringLiteral("a"));
    const QString folderB = dir.filePath(QStringLiteral("b"));
    QHash<QByteArray, int> failing;
    QHash<QByteArray, int> hanging;
    QHash<QByteArray, int> unended;
    ThrottlingRelay line;
    QObject owner;
    QPointer<DownloadPack> a;
    QPointer<DownloadPack> b;
    QPointer<DownloadPack> c;
};

} // namespace

// The orders in which a user, a listener or the server may bring events while a bulk download
// runs: changes made from a listener of the list or of an entry, a change undone before the
// transfer hears of it, drops while another entry waits for its next attempt, packs waiting for
// an entry, the root going with a continuation still queued, the archive written after drops.
// Whatever the order, every entry ends done with the file it names or visibly failed, an answer
// no longer asked for is never written, one name is fetched by one transfer at a time, no chain
// is left behind and nothing crashes.
void TestClientMedia::downloadInEveryOrder_data()
{
    QTest::addColumn<QString>("order");
    const QStringList orders{
        QStringLiteral("entry done in A, moved to B of another folder"),
        QStringLiteral("entry in A and B of one folder, both started"),
        QStringLiteral("listed twice in one pack"),
        QStringLiteral("moved to B in the transfer, B started after, A again"),
        QStringLiteral("moved to B in the transfer, B started before, A again"),
        QStringLiteral("moved to B in the pause, B started after, A again"),
        QStringLiteral("moved to B in the pause, B started before, A again"),
        QStringLiteral("moved to B in the transfer, B running another file"),
        QStringLiteral("moved A to B to A in the transfer"),
        QStringLiteral("moved A to B to A in the pause"),
        QStringLiteral("renamed away and back in the transfer, its name taken meanwhile"),
        QStringLiteral("taken out and put back in the transfer, its name taken meanwhile"),
        QStringLiteral("folder moved away and back in the transfer"),
        QStringLiteral("folder moved in the pause"),
        QStringLiteral("address changed in the pause"),
        QStringLiteral("address changed and back in the transfer"),
        QStringLiteral("checksum cleared in the transfer"),
        QStringLiteral("checksum corrected in the pause"),
        QStringLiteral("server never answers, new start after the fix"),
        QStringLiteral("pack deleted by its first entry's doneChanged"),
        QStringLiteral("pack deleted by its first entry's failedChanged"),
        QStringLiteral("pack deleted by its own doneChanged"),
        QStringLiteral("pack deleted in the walk by an unsafe entry's failedChanged"),
        QStringLiteral("pack deleted by its own failedChanged"),
        QStringLiteral("started again by every entry's doneChanged"),
        QStringLiteral("started again by the pack's doneChanged"),
        QStringLiteral("started again by an entry's failedChanged, three times"),
        QStringLiteral("started again by the pack's failedChanged, three times"),
        QStringLiteral("unsafe name started again by its failedChanged, 200 times"),
        QStringLiteral("files present started again by every entry's doneChanged"),
        QStringLiteral("given up at the retry, fixed and started again by its failedChanged"),
        QStringLiteral("folder moved by the doneChanged of the file just written"),
        QStringLiteral("list cleared and refilled by the doneChanged of the file just written"),
        QStringLiteral("pack without a folder"),
        QStringLiteral("taken off the queue in the transfer"),
        QStringLiteral("taken off the queue in the pause"),
        QStringLiteral("cleared and refilled twice, the originals put back, in the transfer"),
        QStringLiteral("cleared and refilled twice with the same names, started again"),
        QStringLiteral("root destroyed in the transfer, a new root starts the pack"),
        QStringLiteral("root destroyed in the pause, a new root starts the pack"),
        QStringLiteral("root destroyed in the transfer, the pack in its queue"),
        QStringLiteral("root destroyed in the pause, its entry waited for by a second queued pack"),
        QStringLiteral("root destroyed by an entry's doneChanged, another file pending"),
        QStringLiteral("root destroyed in the turn of a rename in the transfer"),
        QStringLiteral("root destroyed in the turn of a removal in the transfer"),
        QStringLiteral("root destroyed by a listener of the rename, after the drop"),
        QStringLiteral("root destroyed in the turn of a drop, the pack then waits for an entry another pack lets go"),
        QStringLiteral("renamed away and back in the pause, its name taken meanwhile"),
        QStringLiteral("folder cleared in the transfer, set again and started"),
        QStringLiteral("removed from A in its pause, B waiting for it"),
        QStringLiteral("a rowsRemoved listener removes the other chain's entry too"),
        QStringLiteral("an unsafe entry's failedChanged in the walk removes the other chain's entry"),
        QStringLiteral("renamed in A's transfer, B of one folder waiting"),
        QStringLiteral("renamed away and back by a listener of the rename, its name taken meanwhile"),
        QStringLiteral("taken out and put back by a rowsRemoved listener, its name taken meanwhile"),
        QStringLiteral("list reset by a modelReset listener that puts the entry back, its name taken meanwhile"),
        QStringLiteral("put back and started again by a rowsRemoved listener run after the drop"),
        QStringLiteral("dropped in another entry's retry pause, the paused entry takes its name"),
        QStringLiteral("removed by the doneChanged of another chain's file"),
        QStringLiteral("removed, put back and started again by another entry's failedChanged"),
        QStringLiteral("waiting pack deleted before the entry is let go"),
        QStringLiteral("waiting pack cleared, refilled and started again before the entry is let go"),
        QStringLiteral("three packs of one folder sharing entries, one removed from the first"),
        QStringLiteral("removed, put back, reset and put back in one turn"),
        QStringLiteral("renamed with every byte in, before the answer ends"),
        QStringLiteral("archive written after a rename and a removal in the transfers"),
        QStringLiteral("removed by its own doneChanged, the listener connected before the pack"),
        QStringLiteral("removed by its own failedChanged, the listener connected before the pack"),
        QStringLiteral("done in A, moved to B of another folder, taken out again by its un-done"),
        QStringLiteral("listed twice, one of its rows removed in the transfer"),
        QStringLiteral("same entries set again in the transfer"),
        QStringLiteral("same values set again in the transfer"),
        QStringLiteral("fifty entries cleared with five chains running"),
        QStringLiteral("fifty entries cleared and ten put back with five chains running"),
        QStringLiteral("drop, root destroyed and a new root started in the same turn"),
        QStringLiteral("renamed as its reply is refused for its size"),
        QStringLiteral("renamed as its reply is aborted by the time limit"),
        QStringLiteral("pack deleted by a rowsAboutToBeRemoved listener in the transfer"),
        QStringLiteral("pack deleted by a modelAboutToBeReset listener in the transfer"),
        QStringLiteral("started again by a rowsAboutToBeRemoved listener, its name taken after the removal"),
        QStringLiteral("listed a second time by its own doneChanged, the listener connected before the pack"),
        QStringLiteral("an unsafe entry's failedChanged in the walk renames the entry in transfer, a later entry takes its name"),
        QStringLiteral("fifty entries set again in reverse order with five chains running"),
        QStringLiteral("root destroyed by a rowsAboutToBeRemoved listener in the transfer, a new root starts the pack"),
    };
    for (const QString &order : orders)
        QTest::newRow(qPrintable(order)) << order;
}

void TestClientMedia::downloadInEveryOrder()
{
    QFETCH(QString, order);
    ClientBase::Setup setup = mediaSetup(m_dir->path());
    setup.downloadTimeoutMs = 700;
    setup.downloadRetryDelayMs = 400;
    if (order.contains(QLatin1String("for its size")))
        setup.downloadMaxBytes = 50 * 1000; // half a file
    QVERIFY(detectedRoot(SuiteServerStandIn::Proxified, setup));
    ClientBase *root = m_root.get();
    DownloadStage packs;
    QTemporaryDir &dir = packs.dir;
    const QString &folderA = packs.folderA;
    const QString &folderB = packs.folderB;
    QHash<QByteArray, int> &failing = packs.failing;
    QHash<QByteArray, int> &hanging = packs.hanging;
    QHash<QByteArray, int> &unended = packs.unended;
    m_server->setFileHandler(packs.files());
    // A new root is detected through the stand-in itself: those rows hold the file with a
    // silent server instead of a slow line; rows that need every byte in at once go without it.
    ThrottlingRelay &line = packs.line;
    if (!order.startsWith(QLatin1String("root")) && !order.contains(QLatin1String("every byte")))
        QVERIFY(packs.slowLine(m_server->http().port()));
    const auto requests = [&](const char *path) { return requestsFor(m_server->fileRequests(), path); };
    const auto exists = [](const QString &folder, const char *name) { return QFile::exists(folder + QLatin1Char('/') + QLatin1String(name)); };
    QObject &owner = packs.owner; // the entries of their own, and the listeners
    DownloadPack *a = packs.a;
    DownloadPack *b = packs.b;
    DownloadPack *c = packs.c;
    LogCapture log;
    const auto drops = [&log]() { return log.count(QStringLiteral("[DOWNLOADER] File no longer asked for, dropped :")); };
    auto *queue = static_cast<ObjectListModel<DownloadPack> *>(root->downloadQueue());

    if (order == QLatin1String("entry done in A, moved to B of another folder")) {
        DownloadEntry *e = ownEntry(QStringLiteral("e.pdf"), QStringLiteral("e.pdf"), &owner);
        a->items()->append(e);
        root->initBulkDownload(a);
        QTRY_VERIFY_WITH_TIMEOUT(e->done(), 5000);
        a->items()->remove(e);
        b->items()->append(e);
        root->initBulkDownload(b);
        QTest::qWait(200);
        root->initBulkDownload(b); // the user retries
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*b), QString(), 3000);
        QVERIFY(exists(folderB, "e.pdf"));
    } else if (order == QLatin1String("entry in A and B of one folder, both started")) {
        // One entry has one state: listed in two packs at once, it names one file.
        DownloadEntry *e = ownEntry(QStringLiteral("e.pdf"), QStringLiteral("e.pdf"), &owner);
        b->setBasePath(folderA);
        a->items()->append(e);
        b->items()->append(e);
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        root->initBulkDownload(b);
        QCOMPARE(b->chains, 0); // held by A's chain
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QVERIFY(e->done());
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*b), QString(), 3000);
    } else if (order == QLatin1String("listed twice in one pack")) {
        DownloadEntry *e = ownEntry(QStringLiteral("e.pdf"), QStringLiteral("e.pdf"), &owner);
        a->items()->append(e);
        a->items()->append(e);
        root->initBulkDownload(a);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QCOMPARE(a->done(), 2);
        QCOMPARE(requests("/pack/e.pdf"), 1);
    } else if (order.startsWith(QLatin1String("moved to B"))) {
        DownloadEntry *e = ownEntry(QStringLiteral("e.pdf"), QStringLiteral("e.pdf"), &owner);
        const bool inThePause = order.contains(QLatin1String("pause"));
        if (inThePause)
            failing.insert("/pack/e.pdf", 1);
        a->items()->append(e);
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        if (inThePause)
            QTest::qWait(100); // the refusal is in, the next attempt waits
        const bool before = order.contains(QLatin1String("before"));
        if (before) {
            b->items()->append(e);
            root->initBulkDownload(b);
        }
        a->items()->remove(e);
        if (!before) {
            b->items()->append(e);
            root->initBulkDownload(b);
        }
        root->initBulkDownload(a);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*b), QString(), 5000);
        QTRY_COMPARE(a->chains, 0);
        QVERIFY(e->done());
        QVERIFY(!exists(folderA, "e.pdf"));
        QTest::qWait(200);
        QCOMPARE(requests("/pack/e.pdf"), 2);
    } else if (order == QLatin1String("moved to B in the transfer, B running another file")) {
        DownloadEntry *e = ownEntry(QStringLiteral("e.pdf"), QStringLiteral("e.pdf"), &owner);
        a->items()->append(e);
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        addDescribedEntries(*b, {QStringLiteral("g.pdf|g.pdf")});
        b->items()->append(e);
        root->initBulkDownload(b);
        QCOMPARE(b->chains, 1);
        a->items()->remove(e);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*b), QString(), 5000);
        QTRY_COMPARE(a->chains, 0);
        QVERIFY(e->done());
        QVERIFY(!exists(folderA, "e.pdf"));
        QCOMPARE(requests("/pack/e.pdf"), 2);
    } else if (order == QLatin1String("pack deleted in the walk by an unsafe entry's failedChanged")) {
        DownloadEntry *unsafe = a->addEntry(QStringLiteral("../e.pdf"), QStringLiteral("e.pdf"), QString());
        addDescribedEntries(*a, {QStringLiteral("f.pdf|f.pdf")});
        connect(unsafe, &DownloadEntry::failedChanged, &owner, [&packs]() { delete packs.a; });
        QSignalSpy initiated(root, &ClientBase::downloadInitiated);
        root->initBulkDownload(a);
        QVERIFY(packs.a.isNull());
        QCOMPARE(initiated.size(), 0);
        QTest::qWait(300);
        QCOMPARE(m_server->fileRequests().size(), 0);
    } else if (order.startsWith(QLatin1String("moved A to B to A"))) {
        DownloadEntry *e = ownEntry(QStringLiteral("e.pdf"), QStringLiteral("e.pdf"), &owner);
        const bool inThePause = order.contains(QLatin1String("pause"));
        if (inThePause)
            failing.insert("/pack/e.pdf", 1);
        a->items()->append(e);
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        if (inThePause)
            QTest::qWait(100);
        a->items()->remove(e);
        b->items()->append(e);
        root->initBulkDownload(b);
        b->items()->remove(e);
        a->items()->append(e);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QTRY_COMPARE(b->chains, 0);
        QVERIFY(!exists(folderB, "e.pdf"));
        QTest::qWait(200);
        // Out of its pack, the transfer stopped at once: back, the file is asked for again. B's
        // transfer, sent and stopped in the same turn, reaches the server or not.
        const int asked = requests("/pack/e.pdf");
        QVERIFY2(asked == 2 || asked == 3, qPrintable(QString::number(asked)));
    } else if (order.startsWith(QLatin1String("renamed away and back"))) {
        DownloadEntry *e = a->addEntry(QStringLiteral("e.pdf"), QStringLiteral("e.pdf"), md5Of(pdfOf(QStringLiteral("e.pdf"))));
        DownloadEntry *f = a->addEntry(QStringLiteral("f.pdf"), QStringLiteral("f.pdf"), md5Of(pdfOf(QStringLiteral("f.pdf"))));
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        e->setFilename(QStringLiteral("x.pdf"));
        f->setFilename(QStringLiteral("e.pdf"));
        root->initBulkDownload(a); // the user retries: f now takes the name e.pdf
        QTRY_COMPARE(requests("/pack/f.pdf"), 1);
        e->setFilename(QStringLiteral("e.pdf")); // back as it was asked for
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        // One file under one name: not both entries done with it.
        QVERIFY2(!(e->done() && f->done()), "two entries done with one file");
    } else if (order.startsWith(QLatin1String("taken out and put back"))) {
        DownloadEntry *e = ownEntry(QStringLiteral("e.pdf"), QStringLiteral("e.pdf"), &owner);
        a->items()->append(e);
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        a->items()->remove(e);
        DownloadEntry *g = a->addEntry(QStringLiteral("e.pdf"), QStringLiteral("g.pdf"), md5Of(pdfOf(QStringLiteral("g.pdf"))));
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/g.pdf"), 1);
        a->items()->append(e);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QVERIFY2(!(e->done() && g->done()), "two entries done with one file");
    } else if (order == QLatin1String("folder moved away and back in the transfer")) {
        addDescribedEntries(*a, {QStringLiteral("e.pdf|e.pdf")});
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        a->setBasePath(folderB);
        a->setBasePath(folderA);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QVERIFY(!exists(folderB, "e.pdf"));
        QTest::qWait(200);
        QCOMPARE(requests("/pack/e.pdf"), 2); // the first transfer stopped with the move
    } else if (order == QLatin1String("folder moved in the pause")) {
        addDescribedEntries(*a, {QStringLiteral("e.pdf|e.pdf")});
        failing.insert("/pack/e.pdf", 1);
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        QTest::qWait(100);
        a->setBasePath(folderB);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QVERIFY(!exists(folderA, "e.pdf"));
        QCOMPARE(requests("/pack/e.pdf"), 2);
    } else if (order == QLatin1String("address changed in the pause")) {
        addDescribedEntries(*a, {QStringLiteral("e.pdf|e.pdf")});
        failing.insert("/pack/e.pdf", -1);
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        QTest::qWait(100);
        a->setBaseUrl(QStringLiteral("http://files.suite.test/next"));
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QVERIFY(a->items()->items().at(0)->done());
        QCOMPARE(requests("/next/e.pdf"), 1);
        QCOMPARE(requests("/pack/e.pdf"), 1);
    } else if (order == QLatin1String("address changed and back in the transfer")) {
        addDescribedEntries(*a, {QStringLiteral("e.pdf|e.pdf")});
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        a->setBaseUrl(QStringLiteral("http://files.suite.test/next"));
        root->initBulkDownload(a);
        a->setBaseUrl(filesBase);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QTest::qWait(200);
        // Each change stopped the transfer under way; the file came from the address named last.
        QCOMPARE(requests("/pack/e.pdf"), 2);
        QVERIFY(requests("/next/e.pdf") <= 1);
    } else if (order == QLatin1String("checksum cleared in the transfer")) {
        addDescribedEntries(*a, {QStringLiteral("e.pdf|e.pdf")});
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        a->items()->items().at(0)->setChecksum(QString());
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QCOMPARE(requests("/pack/e.pdf"), 2);
    } else if (order == QLatin1String("checksum corrected in the pause")) {
        DownloadEntry *e = a->addEntry(QStringLiteral("e.pdf"), QStringLiteral("e.pdf"), md5Of("another file"));
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        QTRY_VERIFY(!exists(folderA, "e.pdf") && line.bytesDown() >= 100 * 1000); // the mismatch is in
        QTest::qWait(100);
        e->setChecksum(md5Of(pdfOf(QStringLiteral("e.pdf"))));
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QVERIFY(e->done());
        QCOMPARE(requests("/pack/e.pdf"), 2);
    } else if (order == QLatin1String("server never answers, new start after the fix")) {
        addDescribedEntries(*a, {QStringLiteral("e.pdf|e.pdf"), QStringLiteral("f.pdf|f.pdf")});
        hanging.insert("/pack/e.pdf", -1);
        root->initBulkDownload(a);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 8000);
        QCOMPARE(a->failed(), 1);
        QCOMPARE(requests("/pack/e.pdf"), 3);
        hanging.clear();
        root->initBulkDownload(a);
        QTRY_COMPARE_WITH_TIMEOUT(a->done(), 2, 5000);
        QCOMPARE(unsettledEntries(*a), QString());
        QCOMPARE(requests("/pack/f.pdf"), 1);
    } else if (order.startsWith(QLatin1String("pack deleted by"))) {
        addDescribedEntries(*a, {QStringLiteral("e.pdf|e.pdf"), QStringLiteral("f.pdf|f.pdf")});
        DownloadEntry *e = a->items()->items().at(0);
        const bool onFailure = order.endsWith(QLatin1String("failedChanged"));
        if (onFailure)
            failing.insert("/pack/e.pdf", -1);
        const auto deletePack = [&packs]() { delete packs.a; };
        if (order.contains(QLatin1String("entry"))) {
            if (onFailure)
                connect(e, &DownloadEntry::failedChanged, &owner, deletePack);
            else
                connect(e, &DownloadEntry::doneChanged, &owner, deletePack);
        } else {
            if (onFailure)
                connect(a, &DownloadPack::failedChanged, &owner, deletePack);
            else
                connect(a, &DownloadPack::doneChanged, &owner, deletePack);
        }
        root->initBulkDownload(a);
        QTRY_VERIFY_WITH_TIMEOUT(packs.a.isNull(), 5000);
        QTest::qWait(1000);
        QCOMPARE(requests("/pack/e.pdf"), onFailure ? 3 : 1);
        QCOMPARE(requests("/pack/f.pdf"), 0);
    } else if (order.startsWith(QLatin1String("started again by"))) {
        addDescribedEntries(*a, {QStringLiteral("e1.pdf|e1.pdf"), QStringLiteral("e2.pdf|e2.pdf"), QStringLiteral("e3.pdf|e3.pdf"),
                                 QStringLiteral("e4.pdf|e4.pdf")});
        const bool onFailure = order.contains(QLatin1String("failedChanged"));
        if (onFailure)
            failing.insert("/pack/e2.pdf", 4); // the first series fails, the second one passes
        int starts = 0;
        const auto startAgain = [&](int value) {
            if (value && (!onFailure || starts < 3)) {
                ++starts;
                root->initBulkDownload(a);
            }
        };
        if (order.contains(QLatin1String("pack's"))) {
            if (onFailure)
                connect(a, &DownloadPack::failedChanged, &owner, startAgain);
            else
                connect(a, &DownloadPack::doneChanged, &owner, startAgain);
        } else {
            for (DownloadEntry *entry : a->items()->items()) {
                if (onFailure)
                    connect(entry, &DownloadEntry::failedChanged, &owner, startAgain);
                else
                    connect(entry, &DownloadEntry::doneChanged, &owner, startAgain);
            }
        }
        root->initBulkDownload(a);
        QTRY_COMPARE_WITH_TIMEOUT(a->done(), 4, 8000);
        QTRY_COMPARE(unsettledEntries(*a), QString());
        QVERIFY(starts > 0);
        for (const char *path : {"/pack/e1.pdf", "/pack/e3.pdf", "/pack/e4.pdf"})
            QCOMPARE(requests(path), 1);
        QCOMPARE(requests("/pack/e2.pdf"), onFailure ? 5 : 1);
    } else if (order == QLatin1String("unsafe name started again by its failedChanged, 200 times")) {
        DownloadEntry *unsafe = a->addEntry(QStringLiteral("../e.pdf"), QStringLiteral("e.pdf"), QString());
        addDescribedEntries(*a, {QStringLiteral("f.pdf|f.pdf")});
        int starts = 0;
        connect(unsafe, &DownloadEntry::failedChanged, &owner, [&](bool failed) {
            if (failed && starts < 200) {
                ++starts;
                root->initBulkDownload(a);
            }
        });
        root->initBulkDownload(a);
        QCOMPARE(starts, 200);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QCOMPARE(a->failed(), 1);
        QCOMPARE(requests("/pack/f.pdf"), 1);
    } else if (order == QLatin1String("files present started again by every entry's doneChanged")) {
        addDescribedEntries(*a, {QStringLiteral("e1.pdf|e1.pdf"), QStringLiteral("e2.pdf|e2.pdf"), QStringLiteral("e3.pdf|e3.pdf")});
        for (const char *name : {"/e1.pdf", "/e2.pdf"}) {
            QFile present(folderA + QLatin1String(name));
            QVERIFY(QDir().mkpath(folderA) && present.open(QIODevice::WriteOnly));
            present.write(pdfOf(QLatin1String(name).mid(1)));
        }
        int starts = 0;
        for (DownloadEntry *entry : a->items()->items()) {
            connect(entry, &DownloadEntry::doneChanged, &owner, [&](bool done) {
                if (done) {
                    ++starts;
                    root->initBulkDownload(a);
                }
            });
        }
        root->initBulkDownload(a);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QCOMPARE(a->done(), 3);
        QCOMPARE(m_server->fileRequests().size(), 1);
    } else if (order == QLatin1String("given up at the retry, fixed and started again by its failedChanged")) {
        DownloadEntry *e = a->addEntry(QStringLiteral("e.pdf"), QStringLiteral("e.pdf"), md5Of(pdfOf(QStringLiteral("e.pdf"))));
        failing.insert("/pack/e.pdf", 1);
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        QTest::qWait(100); // the refusal is in, the next attempt waits
        // The next attempt finds a name it cannot write; a listener puts the name right and
        // starts the pack again.
        e->setFilename(QStringLiteral("../e.pdf"));
        bool fixed = false;
        connect(e, &DownloadEntry::failedChanged, &owner, [&](bool failed) {
            if (failed && !fixed) {
                fixed = true;
                e->setFilename(QStringLiteral("e.pdf"));
                root->initBulkDownload(a);
            }
        });
        LogCapture log;
        QTRY_VERIFY_WITH_TIMEOUT(fixed, 3000);
        QCOMPARE(e->busy, true);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QTest::qWait(200);
        // One transfer for the one file.
        QCOMPARE(log.count(QStringLiteral("[DOWNLOADER] File downloading :")), 1);
        QCOMPARE(requests("/pack/e.pdf"), 2);
    } else if (order == QLatin1String("folder moved by the doneChanged of the file just written")) {
        addDescribedEntries(*a, {QStringLiteral("e.pdf|e.pdf"), QStringLiteral("f.pdf|f.pdf")});
        connect(a->items()->items().at(0), &DownloadEntry::doneChanged, &owner, [&](bool done) {
            if (done)
                a->setBasePath(folderB);
        });
        root->initBulkDownload(a);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QCOMPARE(a->basePath(), folderB);
        QCOMPARE(a->done(), 2);
    } else if (order == QLatin1String("list cleared and refilled by the doneChanged of the file just written")) {
        addDescribedEntries(*a, {QStringLiteral("e.pdf|e.pdf"), QStringLiteral("f.pdf|f.pdf")});
        connect(a->items()->items().at(0), &DownloadEntry::doneChanged, &owner, [&](bool done) {
            if (done) {
                a->items()->clear();
                addDescribedEntries(*a, {QStringLiteral("g.pdf|g.pdf"), QStringLiteral("h.pdf|h.pdf")});
            }
        });
        root->initBulkDownload(a);
        QTRY_COMPARE_WITH_TIMEOUT(a->done(), 2, 5000);
        QCOMPARE(unsettledEntries(*a), QString());
        QTest::qWait(200);
        QCOMPARE(requests("/pack/f.pdf"), 0);
        QCOMPARE(m_server->fileRequests().size(), 3);
    } else if (order == QLatin1String("pack without a folder")) {
        // A pack whose folder was never set: its files have no place to go.
        a->setBasePath(QString());
        const QString outside = dir.filePath(QStringLiteral("outside/e.pdf"));
        addDescribedEntries(*a, {outside.mid(1) + QStringLiteral("|e.pdf")});
        root->initBulkDownload(a);
        QTRY_VERIFY_WITH_TIMEOUT(a->done() + a->failed() == 1, 5000);
        QVERIFY2(!QFile::exists(outside), qPrintable(outside + QStringLiteral(" written")));
        QCOMPARE(a->failed(), 1);
    } else if (order.startsWith(QLatin1String("taken off the queue"))) {
        addDescribedEntries(*a, {QStringLiteral("e.pdf|e.pdf"), QStringLiteral("f.pdf|f.pdf")});
        const bool inThePause = order.contains(QLatin1String("pause"));
        if (inThePause)
            failing.insert("/pack/e.pdf", -1);
        queue->append(a);
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        if (inThePause)
            QTest::qWait(100);
        root->clearDownloadFromQueue(a);
        QTRY_VERIFY(packs.a.isNull());
        QTest::qWait(1000);
        QCOMPARE(requests("/pack/e.pdf"), 1);
        QCOMPARE(requests("/pack/f.pdf"), 0);
    } else if (order == QLatin1String("cleared and refilled twice, the originals put back, in the transfer")) {
        addDescribedEntries(*a, {QStringLiteral("a1.pdf|a1.pdf"), QStringLiteral("a2.pdf|a2.pdf")});
        const QVector<DownloadEntry *> originals = a->items()->items();
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/a1.pdf"), 1);
        a->items()->clear();
        addDescribedEntries(*a, {QStringLiteral("b1.pdf|b1.pdf")});
        a->items()->clear();
        for (DownloadEntry *entry : originals)
            a->items()->append(entry);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QTest::qWait(200);
        QCOMPARE(requests("/pack/a1.pdf"), 2); // stopped by the first clearing, asked again
        QCOMPARE(requests("/pack/a2.pdf"), 1);
        QCOMPARE(requests("/pack/b1.pdf"), 0);
    } else if (order == QLatin1String("cleared and refilled twice with the same names, started again")) {
        addDescribedEntries(*a, {QStringLiteral("a1.pdf|a1.pdf"), QStringLiteral("a2.pdf|a2.pdf")});
        hanging.insert("/pack/a1.pdf", 1); // the first answer does not come before the time limit
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/a1.pdf"), 1);
        LogCapture log;
        a->items()->clear();
        // The first transfer of a1.pdf stopped with the clearing, before the second was sent:
        // never two at once for one name.
        QCOMPARE(log.count(QStringLiteral("[DOWNLOADER] File no longer asked for, dropped :")), 1);
        addDescribedEntries(*a, {QStringLiteral("b1.pdf|b1.pdf")});
        a->items()->clear();
        addDescribedEntries(*a, {QStringLiteral("a1.pdf|a1.pdf"), QStringLiteral("a2.pdf|a2.pdf")});
        root->initBulkDownload(a);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QCOMPARE(requests("/pack/a1.pdf"), 2);
    } else if (order == QLatin1String("root destroyed by an entry's doneChanged, another file pending")) {
        addDescribedEntries(*a, {QStringLiteral("e.pdf|e.pdf"), QStringLiteral("f.pdf|f.pdf")});
        connect(a->items()->items().at(0), &DownloadEntry::doneChanged, &owner, [this]() { m_root.reset(); });
        root->initBulkDownload(a);
        QTRY_VERIFY_WITH_TIMEOUT(!m_root, 5000);
        QTest::qWait(1000);
        QCOMPARE(requests("/pack/f.pdf"), 0);
        QVERIFY(detectedRoot(SuiteServerStandIn::Proxified, setup));
    } else if (order == QLatin1String("root destroyed in the pause, its entry waited for by a second queued pack")) {
        DownloadEntry *e = ownEntry(QStringLiteral("e.pdf"), QStringLiteral("e.pdf"), &owner);
        failing.insert("/pack/e.pdf", 1);
        a->items()->append(e);
        b->items()->append(e);
        queue->append(a);
        queue->append(b);
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        QTest::qWait(100);
        root->initBulkDownload(b); // waits for the entry A's chain holds
        m_root.reset();
        QVERIFY(packs.a.isNull() && packs.b.isNull());
        QTest::qWait(1000);
        QCOMPARE(requests("/pack/e.pdf"), 1);
        QVERIFY(detectedRoot(SuiteServerStandIn::Proxified, setup));
    } else if (order.startsWith(QLatin1String("root destroyed"))) {
        addDescribedEntries(*a, {QStringLiteral("e.pdf|e.pdf")});
        const bool inThePause = order.contains(QLatin1String("pause"));
        if (inThePause)
            failing.insert("/pack/e.pdf", 1);
        else
            hanging.insert("/pack/e.pdf", 1);
        const bool queued = order.contains(QLatin1String("queue"));
        if (queued)
            queue->append(a);
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        QTest::qWait(100);
        m_root.reset();
        QTest::qWait(100);
        if (queued) {
            QVERIFY(packs.a.isNull()); // it went with its root
            QTest::qWait(1000);
            QVERIFY(detectedRoot(SuiteServerStandIn::Proxified, setup));
        } else {
            QVERIFY(detectedRoot(SuiteServerStandIn::Proxified, setup));
            m_root->initBulkDownload(a);
            QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
            QCOMPARE(requests("/pack/e.pdf"), 1);
        }
    } else if (order.startsWith(QLatin1String("root destroyed in the turn of a drop, the pack then waits"))) {
        addDescribedEntries(*a, {QStringLiteral("e.pdf|e.pdf")});
        DownloadEntry *e = a->items()->items().at(0);
        hanging.insert("/pack/e.pdf", 1);
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        a->items()->remove(e);
        m_root.reset();
        QVERIFY(detectedRoot(SuiteServerStandIn::Proxified, setup));
        // X listed in both packs of one folder; B holds it, A waits for it.
        DownloadEntry *x = ownEntry(QStringLiteral("x.pdf"), QStringLiteral("x.pdf"), &owner);
        b->setBasePath(folderA);
        b->items()->append(x);
        a->items()->append(x);
        hanging.insert("/pack/x.pdf", 1);
        m_root->initBulkDownload(b);
        QTRY_COMPARE(requests("/pack/x.pdf"), 1);
        m_root->initBulkDownload(a);
        QVERIFY(x->waitingPacks.contains(a));
        b->items()->remove(x); // let go: A, left without a chain, should start one again
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
    } else if (order.startsWith(QLatin1String("root destroyed"))) {
        // The drop queues the chain's next step on the root: the root gone first, the chain
        // must not stay counted on a pack that outlives it.
        addDescribedEntries(*a, {QStringLiteral("e.pdf|e.pdf"), QStringLiteral("f.pdf|f.pdf")});
        DownloadEntry *e = a->items()->items().at(0);
        hanging.insert("/pack/e.pdf", 1);
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        QCOMPARE(a->chains, 1);
        if (order.contains(QLatin1String("listener"))) {
            connect(e, &DownloadEntry::filenameChanged, &owner, [this]() { m_root.reset(); });
            e->setFilename(QStringLiteral("x.pdf"));
            QVERIFY(!m_root);
        } else {
            if (order.contains(QLatin1String("rename")))
                e->setFilename(QStringLiteral("x.pdf"));
            else
                a->items()->remove(e);
            QCOMPARE(drops(), 1);
            m_root.reset();
        }
        QTest::qWait(300);
        QCOMPARE(a->chains, 0);
        QVERIFY(detectedRoot(SuiteServerStandIn::Proxified, setup));
        m_root->initBulkDownload(a);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
    } else if (order.startsWith(QLatin1String("renamed away and back by a listener"))) {
        // The listener connected first undoes the rename before the transfer hears of it, and
        // another entry took the name meanwhile.
        DownloadEntry *e = a->addEntry(QStringLiteral("e.pdf"), QStringLiteral("e.pdf"), md5Of(pdfOf(QStringLiteral("e.pdf"))));
        DownloadEntry *g = nullptr;
        connect(e, &DownloadEntry::filenameChanged, &owner, [&](const QString &name) {
            if (g || name != QLatin1String("x.pdf"))
                return;
            g = a->addEntry(QStringLiteral("e.pdf"), QStringLiteral("g.pdf"), md5Of(pdfOf(QStringLiteral("g.pdf"))));
            root->initBulkDownload(a);
            e->setFilename(QStringLiteral("e.pdf"));
        });
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        e->setFilename(QStringLiteral("x.pdf"));
        QVERIFY(g);
        QTRY_COMPARE(requests("/pack/g.pdf"), 1);
        const bool twoAtOnce = e->busy && g->busy && drops() == 0;
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QVERIFY2(!(e->done() && g->done()), "two entries done with one file");
        QVERIFY2(!twoAtOnce, "two transfers for e.pdf at once");
    } else if (order.startsWith(QLatin1String("taken out and put back by a rowsRemoved listener"))
               || order.startsWith(QLatin1String("list reset by a modelReset listener"))) {
        DownloadEntry *e = ownEntry(QStringLiteral("e.pdf"), QStringLiteral("e.pdf"), &owner);
        a->items()->append(e);
        DownloadEntry *g = nullptr;
        const auto takeAndPutBack = [&]() {
            if (g)
                return;
            g = a->addEntry(QStringLiteral("e.pdf"), QStringLiteral("g.pdf"), md5Of(pdfOf(QStringLiteral("g.pdf"))));
            root->initBulkDownload(a);
            a->items()->append(e);
        };
        const bool reset = order.startsWith(QLatin1String("list reset"));
        if (reset)
            connect(a->items(), &QAbstractItemModel::modelReset, &owner, takeAndPutBack);
        else
            connect(a->items(), &QAbstractItemModel::rowsRemoved, &owner, takeAndPutBack);
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        if (reset)
            a->items()->clear();
        else
            a->items()->remove(e);
        QVERIFY(g);
        QTRY_COMPARE(requests("/pack/g.pdf"), 1);
        const bool twoAtOnce = e->busy && g->busy && drops() == 0;
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QVERIFY2(!(e->done() && g->done()), "two entries done with one file");
        QVERIFY2(!twoAtOnce, "two transfers for e.pdf at once");
    } else if (order == QLatin1String("put back and started again by a rowsRemoved listener run after the drop")) {
        DownloadEntry *e = ownEntry(QStringLiteral("e.pdf"), QStringLiteral("e.pdf"), &owner);
        a->items()->append(e);
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        bool once = false;
        connect(a->items(), &QAbstractItemModel::rowsRemoved, &owner, [&]() {
            if (once)
                return;
            once = true;
            a->items()->append(e);
            root->initBulkDownload(a);
        });
        a->items()->remove(e);
        QCOMPARE(drops(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QVERIFY(e->done());
        QTest::qWait(200);
        QCOMPARE(requests("/pack/e.pdf"), 2);
    } else if (order == QLatin1String("dropped in another entry's retry pause, the paused entry takes its name")) {
        addDescribedEntries(*a, {QStringLiteral("e.pdf|e.pdf"), QStringLiteral("f.pdf|f.pdf")});
        DownloadEntry *e = a->items()->items().at(0);
        DownloadEntry *f = a->items()->items().at(1);
        failing.insert("/pack/e.pdf", 1);
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        QTest::qWait(50);
        root->initBulkDownload(a); // a second chain takes f while e waits for its next attempt
        QTRY_COMPARE(requests("/pack/f.pdf"), 1);
        QCOMPARE(a->chains, 2);
        f->setFilename(QStringLiteral("y.pdf"));
        e->setFilename(QStringLiteral("f.pdf"));
        QCOMPARE(drops(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QVERIFY(e->done() && f->done());
        QCOMPARE(requests("/pack/e.pdf"), 2);
        QCOMPARE(requests("/pack/f.pdf"), 2);
    } else if (order == QLatin1String("renamed away and back in the pause, its name taken meanwhile")) {
        // The paused entry's name freed and taken: back, it finds the name taken and fails.
        DownloadEntry *e = a->addEntry(QStringLiteral("e.pdf"), QStringLiteral("e.pdf"), md5Of(pdfOf(QStringLiteral("e.pdf"))));
        failing.insert("/pack/e.pdf", 1);
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        QTest::qWait(50);
        e->setFilename(QStringLiteral("x.pdf"));
        DownloadEntry *g = a->addEntry(QStringLiteral("e.pdf"), QStringLiteral("g.pdf"), md5Of(pdfOf(QStringLiteral("g.pdf"))));
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/g.pdf"), 1);
        e->setFilename(QStringLiteral("e.pdf"));
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QVERIFY2(!(e->done() && g->done()), "two entries done with one file");
        QVERIFY(g->done() && e->failed());
    } else if (order == QLatin1String("folder cleared in the transfer, set again and started")) {
        addDescribedEntries(*a, {QStringLiteral("e.pdf|e.pdf"), QStringLiteral("f.pdf|f.pdf")});
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        a->setBasePath(QString());
        QCOMPARE(drops(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(a->failed(), 2, 3000);
        QTRY_COMPARE(a->chains, 0);
        a->setBasePath(folderA);
        root->initBulkDownload(a);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QCOMPARE(a->done(), 2);
    } else if (order == QLatin1String("removed from A in its pause, B waiting for it")) {
        DownloadEntry *e = ownEntry(QStringLiteral("e.pdf"), QStringLiteral("e.pdf"), &owner);
        b->setBasePath(folderA);
        a->items()->append(e);
        b->items()->append(e);
        failing.insert("/pack/e.pdf", 1);
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        QTest::qWait(50);
        root->initBulkDownload(b); // waits for the entry A's pause holds
        QCOMPARE(b->chains, 0);
        a->items()->remove(e);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*b), QString(), 5000);
        QVERIFY(e->done());
        QCOMPARE(requests("/pack/e.pdf"), 2);
    } else if (order == QLatin1String("a rowsRemoved listener removes the other chain's entry too")) {
        addDescribedEntries(*a, {QStringLiteral("e.pdf|e.pdf"), QStringLiteral("f.pdf|f.pdf"), QStringLiteral("g.pdf|g.pdf")});
        DownloadEntry *f = a->items()->items().at(1);
        connect(a->items(), &QAbstractItemModel::rowsRemoved, &owner, [&, f]() {
            if (a->items()->items().contains(f))
                a->items()->remove(f);
        });
        root->initBulkDownload(a);
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/f.pdf"), 1);
        a->items()->remove(a->items()->items().at(0));
        QCOMPARE(drops(), 2);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QCOMPARE(a->items()->length(), 1);
        QCOMPARE(a->done(), 1);
        QTest::qWait(200);
        QCOMPARE(requests("/pack/g.pdf"), 1);
        QCOMPARE(m_server->fileRequests().size(), 3);
    } else if (order == QLatin1String("an unsafe entry's failedChanged in the walk removes the other chain's entry")) {
        addDescribedEntries(*a, {QStringLiteral("e.pdf|e.pdf")});
        DownloadEntry *e = a->items()->items().at(0);
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        DownloadEntry *unsafe = a->addEntry(QStringLiteral("../u.pdf"), QStringLiteral("u.pdf"), QString());
        addDescribedEntries(*a, {QStringLiteral("g.pdf|g.pdf")});
        connect(unsafe, &DownloadEntry::failedChanged, &owner, [&, e](bool failed) {
            if (failed && a->items()->items().contains(e))
                a->items()->remove(e);
        });
        root->initBulkDownload(a);
        QCOMPARE(drops(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QCOMPARE(a->done(), 1);
        QCOMPARE(a->failed(), 1);
        QTest::qWait(200);
        QCOMPARE(requests("/pack/g.pdf"), 1);
        QCOMPARE(requests("/pack/e.pdf"), 1);
    } else if (order == QLatin1String("renamed in A's transfer, B of one folder waiting")) {
        DownloadEntry *e = ownEntry(QStringLiteral("e.pdf"), QStringLiteral("e.pdf"), &owner);
        b->setBasePath(folderA);
        a->items()->append(e);
        b->items()->append(e);
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        root->initBulkDownload(b);
        QCOMPARE(b->chains, 0);
        e->setFilename(QStringLiteral("x.pdf"));
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*b), QString(), 3000);
        QVERIFY(e->done());
        QVERIFY(!exists(folderA, "e.pdf"));
        QTest::qWait(200);
        QCOMPARE(requests("/pack/e.pdf"), 2);
    } else if (order == QLatin1String("removed by the doneChanged of another chain's file")) {
        addDescribedEntries(*a, {QStringLiteral("e.pdf|e.pdf"), QStringLiteral("f.pdf|f.pdf"), QStringLiteral("g.pdf|g.pdf")});
        DownloadEntry *e = a->items()->items().at(0);
        DownloadEntry *f = a->items()->items().at(1);
        hanging.insert("/pack/f.pdf", 1);
        connect(e, &DownloadEntry::doneChanged, &owner, [&, f](bool done) {
            if (done)
                a->items()->remove(f);
        });
        root->initBulkDownload(a);
        root->initBulkDownload(a);
        QCOMPARE(a->chains, 2);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QCOMPARE(a->items()->length(), 2);
        QCOMPARE(a->done(), 2);
        QCOMPARE(drops(), 1);
        QTest::qWait(200);
        QCOMPARE(requests("/pack/f.pdf"), 1);
    } else if (order == QLatin1String("removed, put back and started again by another entry's failedChanged")) {
        addDescribedEntries(*a, {QStringLiteral("e.pdf|e.pdf")});
        DownloadEntry *e = a->items()->items().at(0);
        DownloadEntry *f = ownEntry(QStringLiteral("f.pdf"), QStringLiteral("f.pdf"), &owner);
        a->items()->append(f);
        failing.insert("/pack/e.pdf", 3); // the first series fails, the next succeeds
        hanging.insert("/pack/f.pdf", 1);
        bool once = false;
        connect(e, &DownloadEntry::failedChanged, &owner, [&](bool failed) {
            if (!failed || once)
                return;
            once = true;
            a->items()->remove(f);
            a->items()->append(f);
            root->initBulkDownload(a);
        });
        root->initBulkDownload(a);
        root->initBulkDownload(a);
        QCOMPARE(a->chains, 2);
        QTRY_VERIFY_WITH_TIMEOUT(once, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QVERIFY(e->done() && f->done());
        QCOMPARE(requests("/pack/e.pdf"), 4);
        QCOMPARE(requests("/pack/f.pdf"), 2);
    } else if (order.startsWith(QLatin1String("waiting pack"))) {
        DownloadEntry *e = ownEntry(QStringLiteral("e.pdf"), QStringLiteral("e.pdf"), &owner);
        a->items()->append(e);
        b->setBasePath(folderA); // one folder: one state is right for both
        b->items()->append(e);
        addDescribedEntries(*b, {QStringLiteral("g.pdf|g.pdf")});
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        root->initBulkDownload(b); // passes over e, takes g
        QCOMPARE(b->chains, 1);
        QVERIFY(e->waitingPacks.contains(b));
        if (order.contains(QLatin1String("deleted"))) {
            delete packs.b;
            e->setFilename(QStringLiteral("x.pdf")); // dropped: let go while its waiter is gone
            QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
            QVERIFY(exists(folderA, "x.pdf"));
            QCOMPARE(requests("/pack/e.pdf"), 2);
        } else {
            b->items()->clear();
            addDescribedEntries(*b, {QStringLiteral("h.pdf|h.pdf")});
            b->items()->append(e);
            root->initBulkDownload(b);
            a->items()->remove(e); // dropped in A: B takes it
            QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*b), QString(), 5000);
            QTRY_COMPARE(a->chains, 0);
            QVERIFY(e->done());
            QTest::qWait(200);
            QCOMPARE(requests("/pack/e.pdf"), 2);
            QCOMPARE(requests("/pack/h.pdf"), 1);
        }
    } else if (order.startsWith(QLatin1String("three packs of one folder"))) {
        QVector<DownloadEntry *> entries;
        for (const QString &name : {QStringLiteral("e.pdf"), QStringLiteral("f.pdf"), QStringLiteral("g.pdf")})
            entries.append(ownEntry(name, name, &owner));
        b->setBasePath(folderA);
        for (int i = 0; i < 3; ++i) {
            a->items()->append(entries.at(i));
            b->items()->append(entries.at((i + 1) % 3));
            c->items()->append(entries.at((i + 2) % 3));
        }
        root->initBulkDownload(a);
        root->initBulkDownload(b);
        root->initBulkDownload(c);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        a->items()->remove(entries.at(0));
        for (DownloadPack *pack : {a, b, c})
            QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*pack), QString(), 8000);
        QTest::qWait(200);
        QCOMPARE(requests("/pack/e.pdf"), 2);
        QCOMPARE(requests("/pack/f.pdf"), 1);
        QCOMPARE(requests("/pack/g.pdf"), 1);
    } else if (order == QLatin1String("removed, put back, reset and put back in one turn")) {
        DownloadEntry *e = ownEntry(QStringLiteral("e.pdf"), QStringLiteral("e.pdf"), &owner);
        a->items()->append(e);
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        a->items()->remove(e);
        a->items()->append(e);
        a->items()->clear();
        a->items()->append(e);
        QCOMPARE(drops(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QVERIFY(e->done());
        QTest::qWait(200);
        QCOMPARE(requests("/pack/e.pdf"), 2);
    } else if (order == QLatin1String("renamed with every byte in, before the answer ends")) {
        addDescribedEntries(*a, {QStringLiteral("e.pdf|e.pdf")});
        DownloadEntry *e = a->items()->items().at(0);
        unended.insert("/pack/e.pdf", 1);
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        QTest::qWait(300); // within the silence allowed
        e->setFilename(QStringLiteral("x.pdf"));
        QCOMPARE(drops(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QVERIFY(!exists(folderA, "e.pdf"));
        QCOMPARE(requests("/pack/e.pdf"), 2);
        QCOMPARE(QDir(folderA).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("x.pdf")});
    } else if (order == QLatin1String("archive written after a rename and a removal in the transfers")) {
        addDescribedEntries(*a, {QStringLiteral("e.pdf|e.pdf"), QStringLiteral("f.pdf|f.pdf"), QStringLiteral("g.pdf|g.pdf")});
        DownloadEntry *e = a->items()->items().at(0);
        DownloadEntry *f = a->items()->items().at(1);
        root->initBulkDownload(a);
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/f.pdf"), 1);
        e->setFilename(QStringLiteral("x.pdf"));
        a->items()->remove(f);
        QCOMPARE(drops(), 2);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QCOMPARE(QDir(folderA).entryList(QDir::Files | QDir::Hidden), (QStringList{QStringLiteral("g.pdf"), QStringLiteral("x.pdf")}));
        const QString zipPath = dir.filePath(QStringLiteral("export.zip"));
        FileDialogs::setHandler([&](const FileDialogs::Request &) { return zipPath; });
        QSignalSpy leftOut(a, &DownloadPack::zipLeftOutChanged);
        root->saveDownloadAsZip(a);
        QTRY_COMPARE(leftOut.size(), 1);
        QCOMPARE(a->zipLeftOut(), 0);
        QProcess python;
        python.start(QStringLiteral("python3"), {QStringLiteral("-c"),
            QStringLiteral("import sys, zipfile\n"
                           "z = zipfile.ZipFile(sys.argv[1])\n"
                           "assert z.testzip() is None\n"
                           "for i in z.infolist(): print(i.filename + '=' + z.read(i)[:16].decode())\n"),
            zipPath});
        QVERIFY(python.waitForFinished(20000));
        QCOMPARE(python.exitCode(), 0);
        const QStringList members = QString::fromUtf8(python.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(members, (QStringList{QStringLiteral("x.pdf=content of e.pdf"), QStringLiteral("g.pdf=content of g.pdf")}));
    } else if (order.startsWith(QLatin1String("removed by its own"))) {
        // A listener the application connected before the entry entered the pack runs before
        // the pack's own count of that change.
        const bool onFailure = order.contains(QLatin1String("failedChanged"));
        DownloadEntry *e = ownEntry(QStringLiteral("e.pdf"), QStringLiteral("e.pdf"), &owner);
        DownloadEntry *f = ownEntry(QStringLiteral("f.pdf"), QStringLiteral("f.pdf"), &owner);
        if (onFailure)
            failing.insert("/pack/e.pdf", -1);
        const auto takeOut = [&, e](bool value) {
            if (value && a->items()->items().contains(e))
                a->items()->remove(e);
        };
        if (onFailure)
            connect(e, &DownloadEntry::failedChanged, &owner, takeOut);
        else
            connect(e, &DownloadEntry::doneChanged, &owner, takeOut);
        a->items()->append(e);
        a->items()->append(f);
        root->initBulkDownload(a);
        QTRY_COMPARE_WITH_TIMEOUT(a->items()->length(), 1, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QCOMPARE(a->done(), 1);
        QCOMPARE(a->failed(), 0);
    } else if (order == QLatin1String("done in A, moved to B of another folder, taken out again by its un-done")) {
        DownloadEntry *e = ownEntry(QStringLiteral("e.pdf"), QStringLiteral("e.pdf"), &owner);
        a->items()->append(e);
        root->initBulkDownload(a);
        QTRY_VERIFY_WITH_TIMEOUT(e->done(), 5000);
        a->items()->remove(e);
        // Connected before B lists it: runs before B counts the un-done.
        connect(e, &DownloadEntry::doneChanged, &owner, [&, e](bool done) {
            if (!done && b->items()->items().contains(e))
                b->items()->remove(e);
        });
        b->items()->append(e);
        QCOMPARE(b->items()->length(), 0);
        QCOMPARE(b->done(), 0);
        QCOMPARE(b->failed(), 0);
    } else if (order == QLatin1String("listed twice, one of its rows removed in the transfer")) {
        DownloadEntry *e = ownEntry(QStringLiteral("e.pdf"), QStringLiteral("e.pdf"), &owner);
        addDescribedEntries(*a, {QStringLiteral("f.pdf|f.pdf")});
        a->items()->append(e);
        a->items()->append(e);
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        a->items()->remove(e); // its first row
        QCOMPARE(a->items()->length(), 2);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QCOMPARE(a->done(), 2);
        QTest::qWait(200);
        QVERIFY(requests("/pack/e.pdf") <= 2);
    } else if (order == QLatin1String("same entries set again in the transfer")) {
        addDescribedEntries(*a, {QStringLiteral("e.pdf|e.pdf"), QStringLiteral("f.pdf|f.pdf")});
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        const QVector<DownloadEntry *> same = a->items()->items();
        a->items()->setItems(same);
        QCOMPARE(a->items()->items(), same);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QCOMPARE(a->done(), 2);
        QTest::qWait(200);
        QVERIFY(requests("/pack/e.pdf") <= 2);
        QCOMPARE(requests("/pack/f.pdf"), 1);
        // Set again once e is done: it stays done, its file is not fetched again.
        const int before = requests("/pack/e.pdf");
        a->items()->setItems(same);
        root->initBulkDownload(a);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QCOMPARE(a->done(), 2);
        QTest::qWait(200);
        QCOMPARE(requests("/pack/e.pdf"), before);
    } else if (order == QLatin1String("same values set again in the transfer")) {
        addDescribedEntries(*a, {QStringLiteral("e.pdf|e.pdf")});
        DownloadEntry *e = a->items()->items().at(0);
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        e->setFilename(QString(e->filename()));
        e->setExternalUrl(QString(e->externalUrl()));
        e->setChecksum(QString(e->checksum()));
        a->setBaseUrl(QString(a->baseUrl()));
        a->setBasePath(QString(a->basePath()));
        QCOMPARE(drops(), 0);
        QVERIFY(e->busy);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QCOMPARE(requests("/pack/e.pdf"), 1);
    } else if (order.startsWith(QLatin1String("fifty entries cleared"))) {
        QStringList described;
        for (int i = 0; i < 50; ++i)
            described.append(QStringLiteral("n%1.pdf|n%1.pdf").arg(i));
        addDescribedEntries(*a, described);
        for (int i = 0; i < 5; ++i)
            root->initBulkDownload(a);
        QCOMPARE(a->chains, 5);
        QTRY_COMPARE(m_server->fileRequests().size(), 5);
        a->items()->clear();
        QCOMPARE(drops(), 5);
        QCOMPARE(a->done(), 0);
        QCOMPARE(a->failed(), 0);
        const bool putBack = order.contains(QLatin1String("put back"));
        if (putBack)
            addDescribedEntries(*a, described.mid(0, 10));
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 15000);
        QCOMPARE(a->done(), putBack ? 10 : 0);
        QTest::qWait(200);
        for (int i = 0; i < 50; ++i) {
            const QByteArray path = QByteArrayLiteral("/pack/n") + QByteArray::number(i) + QByteArrayLiteral(".pdf");
            const int expected = (i < 5 ? 1 : 0) + (putBack && i < 10 ? 1 : 0);
            QVERIFY2(requestsFor(m_server->fileRequests(), path) == expected, path.constData());
        }
    } else if (order == QLatin1String("drop, root destroyed and a new root started in the same turn")) {
        addDescribedEntries(*a, {QStringLiteral("e.pdf|e.pdf"), QStringLiteral("f.pdf|f.pdf")});
        DownloadEntry *e = a->items()->items().at(0);
        hanging.insert("/pack/e.pdf", 1);
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        a->items()->remove(e);
        QCOMPARE(drops(), 1);
        m_root.reset();
        m_root = std::make_unique<TestClientRoot>(Application::OMBREL_PMS, setup);
        m_root->initBulkDownload(a);
        QCOMPARE(a->chains, 2); // the new chain, and the dropped one's continuation still queued
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QCOMPARE(a->done(), 1);
        QTest::qWait(200);
        QCOMPARE(requests("/pack/f.pdf"), 1);
    } else if (order.startsWith(QLatin1String("renamed as its reply is"))) {
        // The manager hears of the end first: a listener there renames the entry in the very turn
        // the reply is refused for its size or stopped by the time limit.
        const bool forSize = order.contains(QLatin1String("size"));
        addDescribedEntries(*a, {QStringLiteral("e.pdf|e.pdf")});
        DownloadEntry *e = a->items()->items().at(0);
        if (!forSize)
            hanging.insert("/pack/e.pdf", 1);
        bool renamed = false;
        root->initBulkDownload(a); // the downloader's manager exists from its first request on
        for (QNetworkAccessManager *network : QCoreApplication::instance()->findChildren<QNetworkAccessManager *>()) {
            connect(network, &QNetworkAccessManager::finished, &owner, [&, e](QNetworkReply *reply) {
                if (renamed || !reply->url().path().endsWith(QLatin1String("/e.pdf")))
                    return;
                renamed = true;
                e->setFilename(QStringLiteral("x.pdf"));
            });
        }
        QTRY_VERIFY_WITH_TIMEOUT(renamed, 5000);
        QCOMPARE(drops(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 8000);
        QTest::qWait(200);
        QVERIFY(!exists(folderA, "e.pdf"));
        if (forSize) {
            QVERIFY(e->failed());
            QVERIFY(!exists(folderA, "x.pdf"));
            QCOMPARE(requests("/pack/e.pdf"), 4); // the dropped one, then a whole series for x.pdf
        } else {
            QVERIFY(e->done());
            QCOMPARE(requests("/pack/e.pdf"), 2);
        }
    } else if (order.startsWith(QLatin1String("pack deleted by a"))) {
        addDescribedEntries(*a, {QStringLiteral("e.pdf|e.pdf"), QStringLiteral("f.pdf|f.pdf")});
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        const auto deletePack = [&packs]() { delete packs.a; };
        const bool reset = order.contains(QLatin1String("Reset"));
        if (reset)
            connect(a->items(), &QAbstractItemModel::modelAboutToBeReset, &owner, deletePack);
        else
            connect(a->items(), &QAbstractItemModel::rowsAboutToBeRemoved, &owner, deletePack);
        if (reset)
            a->items()->clear();
        else
            a->items()->remove(a->items()->items().at(0));
        QVERIFY(packs.a.isNull());
        QTest::qWait(1000);
        QCOMPARE(requests("/pack/e.pdf"), 1);
        QCOMPARE(requests("/pack/f.pdf"), 0);
    } else if (order == QLatin1String("started again by a rowsAboutToBeRemoved listener, its name taken after the removal")) {
        // The listener runs while the leaving row is still listed, before any transfer hears
        // of the removal: a walk there must not send a transfer for the entry on its way out.
        addDescribedEntries(*a, {QStringLiteral("e.pdf|e.pdf"), QStringLiteral("f.pdf|f.pdf")});
        DownloadEntry *f = a->items()->items().at(1);
        hanging.insert("/pack/e.pdf", 1);
        bool once = false;
        connect(a->items(), &QAbstractItemModel::rowsAboutToBeRemoved, &owner, [&]() {
            if (!once) {
                once = true;
                root->initBulkDownload(a);
            }
        });
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        QPointer<DownloadEntry> guardedF(f);
        f->setParent(&owner); // kept to look at once it left
        a->items()->remove(f);
        QVERIFY(once);
        DownloadEntry *g = a->addEntry(QStringLiteral("f.pdf"), QStringLiteral("g.pdf"), md5Of(pdfOf(QStringLiteral("g.pdf"))));
        root->initBulkDownload(a);
        const bool twoAtOnce = f->busy && g->busy;
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QVERIFY2(!twoAtOnce, "two transfers for f.pdf at once");
        QTest::qWait(200);
        QCOMPARE(requests("/pack/f.pdf"), 0);
        QCOMPARE(readFile(folderA + QStringLiteral("/f.pdf")), pdfOf(QStringLiteral("g.pdf")));
    } else if (order == QLatin1String("listed a second time by its own doneChanged, the listener connected before the pack")) {
        DownloadEntry *e = ownEntry(QStringLiteral("e.pdf"), QStringLiteral("e.pdf"), &owner);
        connect(e, &DownloadEntry::doneChanged, &owner, [&, e](bool done) {
            if (done && a->items()->length() == 1)
                a->items()->append(e);
        });
        a->items()->append(e);
        root->initBulkDownload(a);
        QTRY_COMPARE_WITH_TIMEOUT(a->items()->length(), 2, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QCOMPARE(a->done(), 2);
    } else if (order.startsWith(QLatin1String("an unsafe entry's failedChanged in the walk renames"))) {
        addDescribedEntries(*a, {QStringLiteral("e.pdf|e.pdf")});
        DownloadEntry *e = a->items()->items().at(0);
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        DownloadEntry *unsafe = a->addEntry(QStringLiteral("../u.pdf"), QStringLiteral("u.pdf"), QString());
        DownloadEntry *g = a->addEntry(QStringLiteral("e.pdf"), QStringLiteral("g.pdf"), md5Of(pdfOf(QStringLiteral("g.pdf"))));
        connect(unsafe, &DownloadEntry::failedChanged, &owner, [&, e](bool failed) {
            if (failed && e->filename() == QLatin1String("e.pdf"))
                e->setFilename(QStringLiteral("x.pdf")); // e.pdf is free from here on
        });
        root->initBulkDownload(a); // the walk passes the unsafe entry, then g
        QCOMPARE(drops(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QVERIFY(e->done());
        QVERIFY2(g->done(), "g given up for a name its holder let go");
    } else if (order == QLatin1String("fifty entries set again in reverse order with five chains running")) {
        QStringList described;
        for (int i = 0; i < 50; ++i)
            described.append(QStringLiteral("n%1.pdf|n%1.pdf").arg(i));
        addDescribedEntries(*a, described);
        for (int i = 0; i < 5; ++i)
            root->initBulkDownload(a);
        QTRY_COMPARE(m_server->fileRequests().size(), 5);
        QVector<DownloadEntry *> reversed = a->items()->items();
        std::reverse(reversed.begin(), reversed.end());
        a->items()->setItems(reversed);
        QCOMPARE(drops(), 5);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 20000);
        QCOMPARE(a->done(), 50);
        QTest::qWait(200);
        for (int i = 0; i < 50; ++i) {
            const QByteArray path = QByteArrayLiteral("/pack/n") + QByteArray::number(i) + QByteArrayLiteral(".pdf");
            QVERIFY2(requestsFor(m_server->fileRequests(), path) == (i < 5 ? 2 : 1), path.constData());
        }
    } else if (order.startsWith(QLatin1String("root destroyed by a rowsAboutToBeRemoved listener"))) {
        addDescribedEntries(*a, {QStringLiteral("e.pdf|e.pdf"), QStringLiteral("f.pdf|f.pdf")});
        hanging.insert("/pack/e.pdf", 1);
        bool once = false;
        connect(a->items(), &QAbstractItemModel::rowsAboutToBeRemoved, &owner, [&]() {
            if (!once) {
                once = true;
                m_root.reset();
            }
        });
        root->initBulkDownload(a);
        QTRY_COMPARE(requests("/pack/e.pdf"), 1);
        a->items()->remove(a->items()->items().at(0));
        QVERIFY(once && !m_root);
        QCOMPARE(a->chains, 0);
        QVERIFY(detectedRoot(SuiteServerStandIn::Proxified, setup));
        m_root->initBulkDownload(a);
        QTRY_COMPARE_WITH_TIMEOUT(unsettledEntries(*a), QString(), 5000);
        QCOMPARE(a->done(), 1);
    } else {
        QFAIL("unknown order");
    }
    for (DownloadPack *pack : {packs.a.data(), packs.b.data(), packs.c.data()}) {
        if (pack)
            QTRY_COMPARE(pack->chains, 0);
    }
}


void TestClientMedia::zipExport()
{
    TestClientRoot *root = detectedRoot();
    QVERIFY(root);
    QTemporaryDir dir;
    DownloadPack pack(QStringLiteral("Docs"), filesBase, dir.filePath(QStringLiteral("files")));
    const QStringList names{QStringLiteral("a.txt"), QStringLiteral("sub/dir/b.txt"), QStringLiteral("missing.txt")};
    for (const QString &name : names)
        pack.addEntry(name, name, QString())->setDone(true);
    pack.addEntry(QStringLiteral("../outside.txt"), QStringLiteral("x"), QString());
    // A download that failed, or is still to come, leaves an old copy behind: not the file
    // asked for.
    pack.addEntry(QStringLiteral("stale.txt"), QStringLiteral("stale.txt"), QString())->setFailed(true);
    pack.addEntry(QStringLiteral("pending.txt"), QStringLiteral("pending.txt"), QString());
    pack.addEntry(QStringLiteral("empty.txt"), QStringLiteral("empty.txt"), QString())->setDone(true);
    QVERIFY(writeFile(pack.basePath() + QStringLiteral("/a.txt"), "AAA"));
    QVERIFY(writeFile(pack.basePath() + QStringLiteral("/sub/dir/b.txt"), "BBBB"));
    QVERIFY(writeFile(pack.basePath() + QStringLiteral("/stale.txt"), "old"));
    QVERIFY(writeFile(pack.basePath() + QStringLiteral("/pending.txt"), "old"));
    QVERIFY(writeFile(pack.basePath() + QStringLiteral("/empty.txt"), QByteArray()));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("outside.txt")), "secret"));
    const QString zipPath = dir.filePath(QStringLiteral("export.zip"));
    QVERIFY(writeFile(zipPath, "previous archive"));
    QList<FileDialogs::Request> asked;
    FileDialogs::setHandler([&](const FileDialogs::Request &request) { asked.append(request); return zipPath; });
    LogCapture log;
    root->saveDownloadAsZip(&pack);
    QTRY_COMPARE(asked.size(), 1);
    QCOMPARE(asked.first().kind, FileDialogs::Request::Save);
    QCOMPARE(asked.first().caption, QStringLiteral("Sauvegarder dans un fichier ZIP"));
    QCOMPARE(asked.first().filter, QStringLiteral("Archives (*.zip)"));
    QTRY_VERIFY(readFile(zipPath).startsWith("PK"));

    // Read back by another implementation.
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"),
        QStringLiteral("import sys, zipfile\n"
                       "z = zipfile.ZipFile(sys.argv[1])\n"
                       "assert z.testzip() is None\n"
                       "for i in z.infolist(): print(i.filename + '=' + z.read(i).decode())\n"),
        zipPath});
    QVERIFY(python.waitForFinished(20000));
    QCOMPARE(python.exitCode(), 0);
    const QStringList members = QString::fromUtf8(python.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Missing, failed and pending files are left out rather than written as empty members or
    // older copies; a present empty file is a member.
    QCOMPARE(members, (QStringList{QStringLiteral("a.txt=AAA"), QStringLiteral("sub/dir/b.txt=BBBB"), QStringLiteral("empty.txt=")}));
    QCOMPARE(log.linesStartingWith(QStringLiteral("[DOWNLOADER] Files left out of the archive :")),
             QStringList{QStringLiteral("[DOWNLOADER] Files left out of the archive : 4")});
    QCOMPARE(pack.zipLeftOut(), 4);
}

void TestClientMedia::zipExportCancelled()
{
    TestClientRoot *root = detectedRoot();
    QVERIFY(root);
    QTemporaryDir dir;
    int asked = 0;
    FileDialogs::setHandler([&](const FileDialogs::Request &) { ++asked; return QString(); });
    DownloadPack pack(QStringLiteral("Docs"), filesBase, dir.path());
    root->saveDownloadAsZip(&pack);
    QTRY_COMPARE(asked, 1);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

// A disk that fills up while the archive is written, its directory last, keeps the older archive
// and says so.
void TestClientMedia::zipExportOnAFullDiskKeepsTheOldArchive_data()
{
    QTest::addColumn<int>("shortBy"); // bytes of the whole archive the disk refuses; -1: all
    QTest::newRow("disk already full") << -1;
    QTest::newRow("full while writing the directory") << 30;
}

void TestClientMedia::zipExportOnAFullDiskKeepsTheOldArchive()
{
    QFETCH(int, shortBy);
    TestClientRoot *root = detectedRoot();
    QVERIFY(root);
    QTemporaryDir dir;
    DownloadPack pack(QStringLiteral("Docs"), filesBase, dir.filePath(QStringLiteral("files")));
    for (const QString &name : {QStringLiteral("a.txt"), QStringLiteral("sub/b.txt")}) {
        pack.addEntry(name, name, QString())->setDone(true);
        QVERIFY(writeFile(pack.basePath() + QLatin1Char('/') + name, "content of " + name.toUtf8()));
    }
    QString target;
    FileDialogs::setHandler([&](const FileDialogs::Request &) { return target; });
    // The whole archive's size, from an export with room.
    target = dir.filePath(QStringLiteral("measure.zip"));
    root->saveDownloadAsZip(&pack);
    QTRY_VERIFY(readFile(target).startsWith("PK"));
    const qint64 whole = QFileInfo(target).size();
    QVERIFY(whole > 100);

    target = dir.filePath(QStringLiteral("export.zip"));
    QVERIFY(writeFile(target, "previous archive"));
    LogCapture log;
    {
        const FileSizeLimit limit{rlim_t(shortBy < 0 ? 0 : whole - shortBy)};
        QVERIFY(limit.isActive());
        root->saveDownloadAsZip(&pack);
        QTRY_COMPARE(log.count(QStringLiteral("[DOWNLOADER] ZIP export failed :")), 1);
    }
    QCOMPARE(readFile(target), QByteArray("previous archive"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{QStringLiteral("export.zip"), QStringLiteral("measure.zip")}));
}

void TestClientMedia::zipExportWithoutPack_data()
{
    QTest::addColumn<QString>("when");
    QTest::addColumn<int>("questions");
    QTest::newRow("null pack") << "null" << 0;
    QTest::newRow("pack gone before the export starts") << "before" << 0;
    QTest::newRow("pack gone while the dialog is open") << "dialog" << 1;
}

// Nothing left to save: no empty archive, and no question when the pack is already gone.
void TestClientMedia::zipExportWithoutPack()
{
    QFETCH(QString, when);
    QFETCH(int, questions);
    TestClientRoot *root = detectedRoot();
    QVERIFY(root);
    QTemporaryDir dir;
    const QString zipPath = dir.filePath(QStringLiteral("export.zip"));
    QPointer<DownloadPack> pack = new DownloadPack(QStringLiteral("Docs"), filesBase, dir.path());
    pack->addEntry(QStringLiteral("a.txt"), QStringLiteral("a.txt"), QString());
    int asked = 0;
    FileDialogs::setHandler([&](const FileDialogs::Request &) {
        ++asked;
        if (when == QLatin1String("dialog"))
            delete pack;
        return zipPath;
    });
    root->saveDownloadAsZip(when == QLatin1String("null") ? nullptr : pack.data());
    if (when == QLatin1String("before"))
        delete pack;
    QTest::qWait(100); // well past the export's deferral
    delete pack;
    QCOMPARE(asked, questions);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

void TestClientMedia::queueAndFolder()
{
    TestClientRoot *root = detectedRoot();
    QVERIFY(root);
    auto *queue = static_cast<ObjectListModel<DownloadPack> *>(root->downloadQueue());
    auto *queued = new DownloadPack(QStringLiteral("A"), filesBase, QStringLiteral("/tmp/a"));
    queue->append(queued);
    QCOMPARE(queued->parent(), static_cast<QObject *>(queue));
    DownloadPack stranger(QStringLiteral("B"), filesBase, QStringLiteral("/tmp/b"));
    QSignalSpy length(queue, &ObjectListModelBase::lengthChanged);
    root->clearDownloadFromQueue(&stranger);
    root->clearDownloadFromQueue(nullptr);
    QCOMPARE(length.size(), 0);
    QPointer<DownloadPack> guard(queued);
    root->clearDownloadFromQueue(queued);
    QCOMPARE(queue->length(), 0);
    QCOMPARE(length.size(), 1);
    QTRY_VERIFY(guard.isNull());

    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "openedUrl");
    QTemporaryDir dir;
    DownloadPack pack(QStringLiteral("C"), filesBase, dir.path());
    root->openDownloadFolder(&pack);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QCOMPARE(m_openedUrls, QList<QUrl>{QUrl::fromLocalFile(dir.path())});
}

void TestClientMedia::registry()
{
    TestClientRoot root(Application::OMBREL_PMS, mediaSetup(m_dir->path()));
    RegisteredObject none, first, second;
    first.id = 7;
    first.ids[1] = 3;
    second.id = 7;
    second.ids[4] = 9;
    root.registerObject(nullptr);
    root.registerObject(&none);
    QVERIFY(root.objectsById().isEmpty());
    root.registerObject(&first);
    root.registerObject(&second);
    QCOMPARE(root.objectsById().value(7).data(), &second);
    QCOMPARE(root.objectsByIndex(1).value(3).data(), &first);
    QCOMPARE(root.objectsByIndex(4).value(9).data(), &second);
    QVERIFY(root.objectsByIndex(0).isEmpty());
}

// ---- auto-scroll ----

void TestClientMedia::autoScrollFocus()
{
    AutoScrollHelper helper;
    QQuickItem a;
    QSignalSpy focusChanged(&helper, &AutoScrollHelper::activeFocusItemChanged);
    QSignalSpy center(&helper, &AutoScrollHelper::autoCenterRequired);
    helper.setActiveFocusItem(&a);
    helper.setActiveFocusItem(&a);
    QCOMPARE(focusChanged.size(), 1);
    QCOMPARE(center.size(), 1);
    helper.setActiveFocusItem(nullptr);
    QCOMPARE(focusChanged.size(), 2);
    QCOMPARE(center.size(), 2);
    QVERIFY(!helper.activeFocusItem());
}

void TestClientMedia::autoScrollContainer()
{
    AutoScrollHelper helper;
    QQuickItem c, d;
    auto *gone = new QQuickItem;
    QSignalSpy containerChanged(&helper, &AutoScrollHelper::scrollableAncestorItemChanged);
    QSignalSpy center(&helper, &AutoScrollHelper::autoCenterRequired);
    helper.setScrollableAncestorItem(&c);
    QCOMPARE(center.size(), 0);
    c.setHeight(10);
    c.setHeight(20);
    QCOMPARE(center.size(), 2);
    helper.setScrollableAncestorItem(&d);
    c.setHeight(30);
    QCOMPARE(center.size(), 2);
    d.setHeight(5);
    QCOMPARE(center.size(), 3);
    QCOMPARE(containerChanged.size(), 2);

    helper.setScrollableAncestorItem(gone);
    delete gone;
    QVERIFY(!helper.scrollableAncestorItem());
    helper.setScrollableAncestorItem(nullptr);
    QCOMPARE(containerChanged.size(), 3);
}

QTEST_MAIN(TestClientMedia)
#include "tst_clientmedia.moc"
