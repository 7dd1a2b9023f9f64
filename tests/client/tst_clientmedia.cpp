#include "client/autoscrollhelper.h"
#include "client/clientbase.h"
#include "client/downloadpack.h"
#include "client/filedialogs.h"
#include "client/fileuploadhelper.h"
#include "client/imagecacheentry.h"
#include "client/socket.h"
#include "core/fileutils.h"
#include "core/picturecost.h"
#include "qml/drawablearea.h"

#include "bench/benchtiming.h"
#include "downloadfixture.h"
#include "mediarig.h"
#include "support/craftedpictures.h"
#include "support/instrumentedtiming.h"
#include "support/logcapture.h"
#include "support/noise.h"
#include "support/padhand.h"
#include "support/picturecheckwatch.h"
#include "support/suiteserverstandin.h"
#include "support/testclientroot.h"
#include "support/throttlingrelay.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QJsonArray>
#include <QMimeDatabase>
#include <QMouseEvent>
#include <QPointer>
#include <algorithm>

#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QtEndian>
#include <QtTest>

#include <cmath>
#include <memory>

#include <sys/resource.h>

using namespace Ombrel;
using Wire = SuiteServerStandIn::WireFrame;
using Answer = RegistryStandIn::Answer;
using CraftedPictures::taggedPicture;

// Lets this nested vector of points travel in a QVariant, which Qt Test columns and QFETCH need
// for any column of that type.
Q_DECLARE_METATYPE(QVector<QVector<QPointF>>)


namespace {

// Builds the UPLOAD_FILE frame that the tests push to the client as a server message. The type is
// REQUEST or REPLY, an empty error code means success, and the payload names the picture by "type"
// and "slug". Attachments stay empty.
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

// The client root's media against the stand-in: the image store and its cache, the upload helper,
// uploads and their sessions, a slow line, the object registry and the auto-scroll helper. Bulk
// downloads are tst_clientdownloads and tst_downloadorders.
class TestClientMedia : public QObject, protected MediaRig
{
    Q_OBJECT

private Q_SLOTS:
    // Test mode points QStandardPaths at test locations, so the suite never writes into the user's
    // own folders.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { QVERIFY(startRig()); }
    // Runs after each row, even a failed one, so a row's connections and pending uploads never
    // leak into the next row.
    void cleanup() { stopRig(); }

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
    void cacheRefusesCostlyJpegs_data();
    void cacheRefusesCostlyJpegs();
    void cacheRefusesCostlyPicturesOfOtherFormats_data();
    void cacheRefusesCostlyPicturesOfOtherFormats();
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
    void preparedPicturesCarryNoText_data();
    void preparedPicturesCarryNoText();
    void helperRefusesCostlyJpegs_data();
    void helperRefusesCostlyJpegs();
    void helperRefusesCostlyPicturesOfOtherFormats_data();
    void helperRefusesCostlyPicturesOfOtherFormats();
    void helperReadsOnlyBoundedFiles();
    void helperSelectorsGoThroughTheSeam();
    void uploadRequests_data();
    void uploadRequests();
    void uploadSkipsEmptyAndUnknown();
    void signatureUploads_data();
    void signatureUploads();
    void imagePickerUploadsTheChosenFile();
    void uploadsOverTheFrameCeilingSendNothing();
    void uploadsOverTheImageCeiling_data();
    void uploadsOverTheImageCeiling();
    void uploadsOfCostlyJpegs_data();
    void uploadsOfCostlyJpegs();
    void uploadsOfCostlyPicturesOfOtherFormats_data();
    void uploadsOfCostlyPicturesOfOtherFormats();
    void uploadsWaitForTheSession_data();
    void uploadsWaitForTheSession();
    void uploadsWaitingAtLogoutAreDropped();
    void waitingUploadsAreBounded();
    void unansweredUploadsAreSentAgain_data();
    void unansweredUploadsAreSentAgain();
    void uploadsStayInTheirSession_data();
    void uploadsStayInTheirSession();
    void sentUploadsEndWithTheirSession_data();
    void sentUploadsEndWithTheirSession();
    void uploadInTheTurnOfAPortChange_data();
    void uploadInTheTurnOfAPortChange();
    void repliesAnswerTheirUpload_data();
    void repliesAnswerTheirUpload();
    void newerUploadFromTheConnectedHandlerComesLast_data();
    void newerUploadFromTheConnectedHandlerComesLast();
    void pendingUploadsAreCountedAndLoggedAtClosing();
    void copiesOfSentUploadsAreBounded();

    void slowLineFinishesLargeTransfers_data();
    void slowLineFinishesLargeTransfers();
    void registry();

    void autoScrollFocus();
    void autoScrollContainer();

private:
    TestClientRoot *withService();
    // The same, its uploads going on the service connection, or on the global one (no
    // establishment).
    TestClientRoot *uploadingOn(bool service);
    // The bodies of the crafted pictures' tables, each run over a table's rows.
    void checkCostlyPictureInTheHelper();
    void checkCostlyPictureInTheCache();
    void checkCostlyPictureUpload();
};

// The host column is the prefix every store URL must start with. In legacy mode the store port
// follows the host name; in proxified mode the port becomes the first label of the host.
void TestClientMedia::storeUrls_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("host");
    QTest::newRow("legacy") << int(SuiteServerStandIn::Legacy) << QStringLiteral("http://suite.test:13000");
    QTest::newRow("proxified") << int(SuiteServerStandIn::Proxified) << QStringLiteral("http://13000.suite.test");
}

// Every URL builder of the root must give exactly host + path for the given server mode, so one
// wrong prefix or path pattern fails both rows.
void TestClientMedia::storeUrls()
{
    QFETCH(int, mode);
    QFETCH(QString, host);
    TestClientRoot *root = detectedRoot(SuiteServerStandIn::Mode(mode));
    QVERIFY(root);
    // The hotel_g entries embed the GUID they are given. The hotel_H entries embed the root's
    // current hotelGuid, which the rig sets to H; emptyInputsGiveNoUrl clears it to show that
    // these builders then give nothing. A false flag selects the _mini picture and true the _full
    // one.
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
    // Only the suffix is listed per entry, so both server modes reuse one table of paths.
    for (const auto &pair : expected)
        QCOMPARE(pair.first, host + pair.second);
}

// A URL builder given an empty GUID or picture number 0 returns an empty string. The cache getters
// built on those URLs return null and create no entry.
void TestClientMedia::emptyInputsGiveNoUrl()
{
    TestClientRoot *root = detectedRoot();
    QVERIFY(root);
    QVERIFY(root->hotelPictureUrl(QStringLiteral("h"), 0).isEmpty());
    QVERIFY(root->hotelLogoUrl(QString()).isEmpty());
    QVERIFY(root->productThumbnailUrl(QString(), true).isEmpty());
    // Clearing the hotel empties only the builders under hotel_<guid>. Pet photos live outside any
    // hotel folder, so their URL is still built.
    root->hotelGuid.clear();
    QVERIFY(root->petInfoPhotoUrl(QStringLiteral("g")).isEmpty());
    QVERIFY(!root->petPhotoUrl(QStringLiteral("g")).isEmpty());

    QVERIFY(!root->getCachedPetPhoto(QString()));
    QVERIFY(!root->getCachedHotelPicture(QStringLiteral("h"), 0));
    QCOMPARE(root->cachedImages()->length(), 0);
    QTest::qWait(50);
    QVERIFY(m_server->fileRequests().isEmpty());
}

// A second getter call with the same URL must return the same entry without a second fetch. The
// entry starts empty and fills exactly once.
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
    // The data URL takes its MIME type from the .jpg extension and wraps the served bytes in
    // base64 unchanged. QTRY_COMPARE polls until the asynchronous fetch lands.
    QTRY_COMPARE(full->imageData(), QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(taggedPicture("JPEGDATA").toBase64()));
    QCOMPARE(changed.size(), 1);

    // The mini and full thumbnails have different URLs, so they are separate entries with one
    // fetch each: 2 requests and 2 entries in total.
    ImageCacheEntry *mini = root->getCachedProductThumbnail(QStringLiteral("g"), false);
    QVERIFY(mini && mini != full);
    QVERIFY(mini->imageUrl().endsWith(QStringLiteral("_mini.jpg")));
    QTRY_VERIFY(!mini->imageData().isEmpty());
    QTest::qWait(50);
    QCOMPARE(m_server->fileRequests().size(), 2);
    QCOMPARE(root->cachedImages()->length(), 2);
    // Entries are owned by the cachedImages() model object, so they die with the cache or when it
    // evicts them.
    QCOMPARE(full->parent(), static_cast<QObject *>(root->cachedImages()));
}

// Bodies that carry no picture at all: two bytes of line break, and nothing.
void TestClientMedia::bodiesThatAreNoImage_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("CRLF") << QByteArray("\r\n");
    QTest::newRow("empty") << QByteArray();
}

// A fetch that returns no picture must leave an empty entry empty, with no change signal. Waiting
// 100 ms after the request arrives gives the reply time to be handled.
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
    // sync() fetches the same URL again. First it fills the entry with a real picture, then a
    // no-picture body clears it. Changes count 2: filled, then cleared.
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
    // With a 200 ms timeout, the hanging row ends by timeout within the 600 ms wait below. The
    // other rows fail at once, so 150 ms is enough for them.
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
    // The earlier data URL is kept byte for byte, and no change is signalled for any failure kind.
    QCOMPARE(entry->imageData(), shown);
    QCOMPARE(changed.size(), 0);
}

void TestClientMedia::imageOverTheCeilingChangesNothing_data()
{
    // Each row carries an Answer whose body or declared length goes past the per-image byte
    // ceiling set in the test body.
    Answer::addOverCeilingRows(QByteArray(100, 'i'));
}

void TestClientMedia::imageOverTheCeilingChangesNothing()
{
    QFETCH(Answer, answer);
    ClientBase::Setup setup = mediaSetup(m_dir->path());
    // A 4096-byte ceiling per image. The entry reports it through maxBytes(), so the setup value
    // really reaches each entry.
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
    // Exactly one NET log line reports the refused image, and no other NET line appears. The
    // refusal is logged once, not once per attempt.
    QTRY_COMPARE(log.count(">>> [NET] Image of"), 1);
    QTest::qWait(100);
    QCOMPARE(entry->imageData(), shown);
    QCOMPARE(changed.size(), 0);
    QCOMPARE(log.count(">>> [NET]"), 1);
}

// mimeTypeOf maps only the lowercase extensions png, jpg and svg. An upper-case JPG or a gif gives
// an empty type, which the data URL then carries as "data:;base64,".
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
    // chopped(3) removes the "jpg" of the pet photo URL so the same path is asked for with a gif
    // extension.
    const QString url = root->petPhotoUrl(QStringLiteral("g")).chopped(3) + QStringLiteral("gif");
    ImageCacheEntry *entry = root->getCachedImage(url, false);
    QTRY_COMPARE(entry->imageData(), QStringLiteral("data:;base64,") + QString::fromLatin1(taggedPicture("GIF").toBase64()));
}

// refreshCachedImages resets and fetches again only the entries that already exist for that kind
// and slug. It never creates the other size.
void TestClientMedia::refreshLookupOnlyTouchesCachedEntries()
{
    TestClientRoot *root = detectedRoot();
    QVERIFY(root);
    m_server->setFileHandler([](const RegistryStandIn::Request &) { return bytesAnswer(taggedPicture("IMG")); });
    ImageCacheEntry *mini = root->getCachedProductThumbnail(QStringLiteral("g"), false);
    QTRY_VERIFY(!mini->imageData().isEmpty());
    m_server->clearRecords();
    QSignalSpy changed(mini, &ImageCacheEntry::imageDataChanged);
    // The refresh resets the cached mini at once, which is the first change, then fetches it
    // again, which is the second. The full-size URL was never cached, so the entry count stays 1
    // and only the mini's path is requested.
    root->refreshCachedImages(FileType::PRODUCT_THUMBNAIL, QStringLiteral("g"), true);
    QCOMPARE(changed.size(), 1); // the reset
    QTRY_COMPARE(changed.size(), 2);
    QCOMPARE(root->cachedImages()->length(), 1);
    QCOMPARE(m_server->fileRequests().size(), 1);
    QVERIFY(storePath(m_server->fileRequests().first()).endsWith("prod_g_mini.jpg"));

    // A picture number that is no number refreshes nothing.
    root->refreshCachedImages(FileType::HOTEL_PICTURE, QStringLiteral("x"), false);
    // Neither call matches a cached entry: a hotel picture needs a numeric picture number, and
    // UNKNOWN names no store folder.
    root->refreshCachedImages(FileType::UNKNOWN, QStringLiteral("g"), false);
    QCOMPARE(root->cachedImages()->length(), 1);
}

// A successful reply to this client's own upload creates and refreshes the entries for that
// picture, both sizes here, besides passing the frame on to the application.
void TestClientMedia::uploadReplyRefreshesAndCreates()
{
    TestClientRoot *root = withService();
    QVERIFY(root);
    m_server->setFileHandler([](const RegistryStandIn::Request &) { return bytesAnswer(taggedPicture("IMG")); });
    root->uploadImage(FileType::PARENT_KEY_PICTURE, QStringLiteral("k1"), taggedPicture("JPEG"));
    QTRY_COMPARE(m_server->receivedCommands(QStringLiteral("UPLOAD_FILE")).size(), 1);
    // The reply goes out on the connection whose target contains 14001, the service connection the
    // upload went on.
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
    // Matching happens per connection, so uploads must go on the global connection for these
    // global replies to answer them.
    TestClientRoot *root = detectedRoot();
    QVERIFY(root);
    root->hotelGuid.clear(); // the global connection carries the uploads
    m_server->setFileHandler([](const RegistryStandIn::Request &) { return bytesAnswer(taggedPicture("IMG")); });
    ImageCacheEntry *mini = root->getCachedParentSignature(QStringLiteral("k1"));
    QTRY_VERIFY(!mini->imageData().isEmpty());
    m_server->clearRecords();
    // The signature k1 is cached and is fetched again. The pet photo p was never cached or
    // uploaded, so its reply creates nothing.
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
    // A second identical reply and a reply for an avatar never uploaded add no entry. The 5
    // delivered frames prove both were handled before the count is checked.
    m_server->push(petReply);
    m_server->push(uploadFrame(QStringLiteral("REPLY"), QString(), QJsonObject{{"type", "USER_AVATAR"}, {"slug", "u"}}));
    QTRY_COMPARE(root->globalFrames.size(), 5);
    QTest::qWait(100);
    QCOMPARE(root->cachedImages()->length(), 2);
}

// Eviction keeps the sum of entry costs under imageCacheMaxBytes while pictures stream in, yet
// never drops an entry something still shows.
void TestClientMedia::imageCacheStaysWithinItsBound()
{
    ClientBase::Setup setup = mediaSetup(m_dir->path());
    setup.imageCacheMaxBytes = 64 * 1024;
    QVERIFY(detectedRoot(SuiteServerStandIn::Proxified, setup));
    TestClientRoot *root = m_root.get();
    // Pictures of 3 KB: about 8 KB each as data URLs.
    m_server->setFileHandler([](const RegistryStandIn::Request &request) { return bytesAnswer(taggedPicture(request.target.right(20), 3000)); });
    // Sums costBytes() over the model's entries. This is the figure the bound applies to, not the
    // raw picture sizes.
    const auto cacheBytes = [root]() {
        qint64 bytes = 0;
        for (const ImageCacheEntry *entry : static_cast<ObjectListModel<ImageCacheEntry> *>(root->cachedImages())->items())
            bytes += entry->costBytes();
        return bytes;
    };
    // A view shows the first one all along.
    ImageCacheEntry *shown = root->getCachedPetPhoto(QStringLiteral("shown"));
    QSignalSpy view(shown, &ImageCacheEntry::imageDataChanged);
    // The spy's connection to imageDataChanged is what makes the entry count as shown. The entry
    // in aViewBindingKeepsItsPicture, with no connection yet, is not shown.
    QVERIFY(shown->isShown());
    QTRY_VERIFY(!shown->imageData().isEmpty());
    QPointer<ImageCacheEntry> first = root->getCachedPetPhoto(QStringLiteral("pet0"));
    QTRY_VERIFY(!first->imageData().isEmpty());
    // A long run of pictures asked for a few at a time, as a list scrolls.
    qint64 largest = 0;
    // 20 batches of 5 ask for 100 pictures. An entry evicted before it filled counts as settled,
    // which is why QPointer is used. The peak is sampled on every poll of the wait.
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
    // At about 8 KB each, 64 KB holds roughly 8 entries. The peak must pass half the bound,
    // proving eviction works near the limit rather than emptying the cache, and fewer than 10
    // entries may remain.
    QVERIFY(largest > setup.imageCacheMaxBytes / 2);
    QVERIFY(root->cachedImages()->length() < 10);
    QTRY_VERIFY(first.isNull()); // evicted, least recently asked for
    QCOMPARE(root->getCachedImage(root->petPhotoUrl(QStringLiteral("shown")), true), shown);
    QVERIFY(!shown->imageData().isEmpty());

    // Asked for again, an evicted picture is fetched again.
    const int requests = m_server->fileRequests().size();
    // With true, getCachedImage only looks an entry up. For the evicted URL it returns null
    // instead of creating one; the call with false in mimeTypeFromTheName creates. The getter
    // after it then costs exactly one new request.
    QVERIFY(!root->getCachedImage(root->petPhotoUrl(QStringLiteral("pet0")), true));
    ImageCacheEntry *again = root->getCachedPetPhoto(QStringLiteral("pet0"));
    QTRY_VERIFY(!again->imageData().isEmpty());
    QCOMPARE(m_server->fileRequests().size(), requests + 1);
}

// A QML binding on imageData holds the entry like any other connection. It is kept while bound and
// becomes evictable once the binding is gone.
void TestClientMedia::aViewBindingKeepsItsPicture()
{
    ClientBase::Setup setup = mediaSetup(m_dir->path());
    // 16 KB holds about two 8 KB entries, so ten more pictures must evict everything not shown.
    setup.imageCacheMaxBytes = 16 * 1024;
    QVERIFY(detectedRoot(SuiteServerStandIn::Proxified, setup));
    TestClientRoot *root = m_root.get();
    m_server->setFileHandler([](const RegistryStandIn::Request &) { return bytesAnswer(taggedPicture("p", 3000)); });
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // A minimal QML object whose string property binds to the entry's imageData. The binding
    // connects to the change signal, which the test then checks through isShown().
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
    // At most 3 entries remain: the bound one plus what the bound lets through. The QPointer shows
    // that the bound entry is still alive.
    QTRY_VERIFY(root->cachedImages()->length() <= 3);
    QVERIFY(bound);
    // The view gone, the picture may go too.
    view.reset();
    QVERIFY(!bound->isShown());
    for (int i = 10; i < 13; ++i)
        QTRY_VERIFY(!root->getCachedPetPhoto(QStringLiteral("pet%1").arg(i))->imageData().isEmpty());
    QTRY_VERIFY(bound.isNull());
}

// A reply that carries an error code refreshes and creates nothing, even for a valid kind and
// slug. The frame still reaches the application.
void TestClientMedia::uploadReplyWithAnErrorRefreshesNothing()
{
    TestClientRoot *root = detectedRoot();
    QVERIFY(root);
    m_server->push(uploadFrame(QStringLiteral("REPLY"), QStringLiteral("NOT_AUTHORIZED"),
                               QJsonObject{{"type", "PET_PHOTO"}, {"slug", "p"}}));
    QTRY_COMPARE(root->globalFrames.size(), 1);
    QCOMPARE(root->cachedImages()->length(), 0);
}

// A FILE_UPLOADED event from another client refreshes a matching cached entry and nothing else.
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
    // An unknown kind is skipped and an avatar that was never cached is not created. Only the
    // cached pet photo is fetched again, so exactly one request reaches pet_photos/p.jpg.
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
    // Encodes with QImage::save as JPG at quality 85 into memory. Expected bytes built this way
    // must match the helper's output exactly.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 85);
    return bytes;
}

// Decodes bytes just to read their size. Bytes that do not decode give the size of a null image,
// which never equals the expected sizes used here.
QSize decodedSize(const QByteArray &bytes)
{
    QImage image;
    image.loadFromData(bytes);
    return image.size();
}

} // namespace

// A file is loaded first so that clearing has state to clear. An empty path then resets every
// field, with one signal per changed property.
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
    // Empty bytes on a helper that is already empty change nothing, so no second filePathChanged
    // is emitted.
    helper.processUrlBytes(QUrl(QStringLiteral("file:///x.png")), QByteArray());
    QCOMPARE(path0.size(), 1); // already empty: nothing emitted
    // A path to a file that does not exist leaves the helper empty.
    helper.processFilePath(dir.filePath(QStringLiteral("missing.pdf")));
    QCOMPARE(helper.size(), 0);
}

// Any picture is re-encoded as JPEG and scaled to fit a 3000 × 3000 box, keeping its aspect ratio:
// 600 × 400 gives 3000 × 2000, enlarged as well as reduced.
void TestClientMedia::helperScalesImagesIntoTheBox()
{
    QImage image(600, 400, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    FileUploadHelper helper;
    QSignalSpy sizeChanged(&helper, &FileUploadHelper::sizeChanged);
    // From a URL the helper keeps only the decoded file name: "%20" becomes a space and the query
    // is dropped. The base name ends at the first dot, so "mon chien.v2.png" gives "mon chien".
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
    // Equal bytes pin the helper to smooth scaling and quality 85. Any change to either makes this
    // comparison fail.
    QCOMPARE(helper.bytes(), expected);
}

// The helper turns a picture upright by its orientation tag before scaling. A tag of 6 turns the
// 60 × 40 picture to 40 × 60, which then fits the box as 2000 × 3000.
void TestClientMedia::helperAppliesTheOrientationTag()
{
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QByteArray jpeg = CraftedPictures::encodedAs(image, "JPG");
    QVERIFY(jpeg.startsWith("\xff\xd8"));
    jpeg = CraftedPictures::withOrientation(jpeg, 6);
    // Qt reads the tag: the stored 60 × 40 picture is upright when turned.
    QImageReader check(new QBuffer(&jpeg));
    check.setAutoTransform(true);
    QCOMPARE(check.read().size(), QSize(40, 60));
    delete check.device();

    FileUploadHelper helper;
    helper.processUrlBytes(QUrl(QStringLiteral("file:///p.jpg")), jpeg);
    QCOMPARE(decodedSize(helper.bytes()), QSize(2000, 3000));
}

// A file that is not a picture goes byte for byte, with its MIME type from the content and name.
// Loaded from a path, filePath keeps the full path, while a URL keeps only the file name.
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

// A picture that does not decode keeps the JPEG type it would have had and its file name, but has
// no bytes and size 0. Callers see this as a failed preparation.
void TestClientMedia::helperUndecodableImage()
{
    FileUploadHelper helper;
    // A PNG signature followed by 64 filler bytes: it looks like a PNG but has no readable header.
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

// ru_maxrss is the process's peak resident size, in kilobytes on Linux. A peak never falls, so a
// difference of two readings shows only growth in between.
qint64 peakMemoryKb()
{
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A picture refused by its header is refused at once, with nothing decoded: well within a second
// of the processor time of the thread that refuses it (the machine is shared: its load shows in
// wall-clock time, not in the time the thread works) and without the peak memory of the process
// growing (decoding one would take gigabytes and seconds).
constexpr qint64 refusalMs = 1000 * InstrumentedTiming::slowdown;
// 64 MiB of allowed growth in peak memory: far below what decoding one of the huge declared
// pictures would take.
constexpr qint64 refusalKb = 64 * 1024;

using CraftedFormats = CraftedPictures::Formats;

// Adds the crafted rows of the given formats. prepared is the size the helper should produce, or
// empty when it refuses; shown tells whether the cache shows the picture.
void addCraftedPictureRows(CraftedFormats formats)
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("prepared");
    QTest::addColumn<bool>("shown");
    for (const CraftedPictures::Row &row : CraftedPictures::rows()) {
        if (CraftedPictures::isOf(row, formats))
            QTest::newRow(row.name) << row.bytes << row.prepared << row.shown;
    }
}

} // namespace

// The pixel ceiling compares the size a picture will be decoded at with maxPixels, and the bound
// is inclusive: 2000 × 2000 passes at a ceiling of 4,000,000 and fails at 3,999,999.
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
    // Without a readable header there is no size to check, so the picture is refused too.
    QTest::newRow("no size to read") << QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(64, 'x') << FileUploadHelper::maxImagePixels << false;
}

// prepareImage returns empty bytes and logs once for each refusal. Only a refusal is timed, in the
// thread's processor time, because it must happen before any decoding.
void TestClientMedia::helperRefusesPicturesOverThePixelCeiling()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, maxPixels);
    QFETCH(bool, prepared);
    LogCapture log;
    QByteArray result;
    const qint64 ms = BenchTiming::threadElapsedMs([&] { result = FileUploadHelper::prepareImage(bytes, maxPixels); });
    QCOMPARE(!result.isEmpty(), prepared);
    QCOMPARE(log.count("FileUploadHelper::prepareImage"), prepared ? 0 : 1);
    if (prepared)
        return;
    QVERIFY2(ms < refusalMs, qPrintable(QString::number(ms))); // refused before decoding
    // processUrlBytes applies the default ceiling, so only rows tested against that ceiling are
    // run again through a helper.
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

// A JPEG at least twice as wide as the 3000 box (6000 px) is decoded at a reduced scale before the
// final scaling. A narrower one is decoded whole.
void TestClientMedia::helperDecodesLargeJpegsReduced_data()
{
    QTest::addColumn<QSize>("stored");
    QTest::addColumn<int>("orientation"); // 0: no tag
    QTest::addColumn<QSize>("prepared");
    // 6400 × 100 scaled into the box: 3000 × 100 / 6400 ≈ 46.9, and the expected height is 46.
    // Turned upright by tag 6, the same picture gives 46 × 3000.
    QTest::newRow("twice the box and more") << QSize(6400, 100) << 0 << QSize(3000, 46);
    QTest::newRow("twice the box, turned upright") << QSize(6400, 100) << 6 << QSize(46, 3000);
    // 5900 is under the 6000 threshold: 3000 × 100 / 5900 ≈ 50.8, and the expected height is 50.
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
        jpeg = CraftedPictures::withOrientation(jpeg, orientation);
    const QByteArray result = FileUploadHelper::prepareImage(jpeg);
    QCOMPARE(decodedSize(result), prepared);
    // In this case the output must be identical to a whole decode, scaled smoothly and saved at
    // 85. The reduced path therefore only touches pictures of 6000 px or more.
    if (stored.width() < 2 * 3000) {
        // Below twice the box the picture is decoded whole, as it always was: the same bytes.
        const QImage whole = QImage::fromData(jpeg).scaled(3000, 3000, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QCOMPARE(result, encoded85(whole));
    }
}

// Qt's readers keep a JPEG's comments and a PNG's text as the picture's text, and its writers
// would write it into what is prepared from it: the same picture without its text prepares to
// the same bytes.
void TestClientMedia::preparedPicturesCarryNoText_data()
{
    using namespace CraftedPictures;
    QTest::addColumn<QByteArray>("picture");
    QTest::addColumn<QByteArray>("withText");
    QImage photo(600, 400, QImage::Format_RGB32);
    QImage drawing(600, 400, QImage::Format_ARGB32);
    for (int y = 0; y < photo.height(); ++y) {
        for (int x = 0; x < photo.width(); ++x) {
            // Varied pixels, with alpha in the drawing, so the encoders have real content. A flat
            // fill could hide differences in what gets written.
            photo.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
            drawing.setPixel(x, y, qRgba(x % 256, y % 256, 90, (x * y) % 256));
        }
    }
    const QByteArray jpegPhoto = jpeg(photo);
    const QByteArray pngDrawing = encodedAs(drawing, "PNG");
    QByteArray comments;
    for (int index = 0; index < 3; ++index)
        comments += jpegSegment(0xfe, "Note" + QByteArray::number(index) + ": " + QByteArray("a b ").repeated(16000));
    // One compressed text chunk of the same 64,000 bytes, repeated 32 times. It compresses well,
    // hence the 9 KB in the row name.
    const QByteArray texts = pngCompressedChunk("zTXt", "Comment", QByteArray("a b ").repeated(16000)).repeated(32);
    QTest::newRow("JPEG of 3 comments of 64 KB") << jpegPhoto << withSegments(jpegPhoto, comments);
    QTest::newRow("PNG of 32 compressed texts of 64 KB (9 KB)") << pngDrawing << withPngChunks(pngDrawing, texts);
    QTest::newRow("PNG of a text") << pngDrawing << withPngChunks(pngDrawing, pngChunk("tEXt", QByteArray("Author\0A. B.", 12)));
}

void TestClientMedia::preparedPicturesCarryNoText()
{
    QFETCH(QByteArray, picture);
    QFETCH(QByteArray, withText);
    // The crafted text must really be read as the picture's text, or the equality below would
    // prove nothing.
    QVERIFY(!QImage::fromData(withText).textKeys().isEmpty());
    const QByteArray prepared = FileUploadHelper::prepareImage(picture);
    QVERIFY(!prepared.isEmpty());
    QCOMPARE(FileUploadHelper::prepareImage(withText), prepared);

    QTemporaryDir dir;
    const QString plainPath = dir.filePath(QStringLiteral("plain"));
    const QString textPath = dir.filePath(QStringLiteral("text"));
    QVERIFY(writeFile(plainPath, picture) && writeFile(textPath, withText));
    // The view path, imageToDataUrl at 200 × 200, must also give the same data URL for both files,
    // so text is dropped there too.
    const QString url = imageToDataUrl(plainPath, QSize(200, 200));
    QVERIFY(!url.isEmpty());
    QCOMPARE(imageToDataUrl(textPath, QSize(200, 200)), url);
}

// One rule wherever a picture is decoded: the upload helper decodes into its box (a large
// sequential JPEG reduced), views decode whole (the enlarged preview), and uploads send the store
// only what views can show.
void TestClientMedia::helperRefusesCostlyJpegs_data()
{
    addCraftedPictureRows(CraftedFormats::Jpeg);
}

void TestClientMedia::helperRefusesCostlyJpegs()
{
    checkCostlyPictureInTheHelper();
}

void TestClientMedia::helperRefusesCostlyPicturesOfOtherFormats_data()
{
    addCraftedPictureRows(CraftedFormats::Others);
}

void TestClientMedia::helperRefusesCostlyPicturesOfOtherFormats()
{
    checkCostlyPictureInTheHelper();
}

// Shared body for the helper's crafted rows. It times processUrlBytes in thread time and measures
// peak memory around it, then checks the outcome the row expects.
void TestClientMedia::checkCostlyPictureInTheHelper()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, prepared);
    LogCapture log;
    const qint64 memory = peakMemoryKb();
    FileUploadHelper helper;
    const qint64 ms = BenchTiming::threadElapsedMs([&] { helper.processUrlBytes(QUrl(QStringLiteral("file:///picked.jpg")), bytes); });
    QCOMPARE(helper.filePath(), QStringLiteral("picked.jpg"));
    // What the content does not tell as a picture (a compressed SVG) is kept as any other file,
    // never decoded; uploads of pictures refuse it.
    const QString detected = QMimeDatabase().mimeTypeForData(bytes).name();
    if (!detected.startsWith(QLatin1String("image/"))) {
        QVERIFY(prepared.isEmpty());
        QCOMPARE(helper.mimeType(), detected);
        QCOMPARE(helper.bytes(), bytes);
        QVERIFY2(ms < refusalMs, qPrintable(QString::number(ms)));
        return;
    }
    // Content seen as a picture is always typed as JPEG. When the row expects a prepared size, the
    // bytes decode to it and no refusal is logged.
    QCOMPARE(helper.mimeType(), QStringLiteral("image/jpeg"));
    if (!prepared.isEmpty()) {
        QCOMPARE(decodedSize(helper.bytes()), prepared);
        QCOMPARE(log.count("FileUploadHelper::prepareImage"), 0);
        return;
    }
    // A refused picture costs under a second of thread time and under 64 MiB of peak growth. That
    // is only possible if it was refused from its header.
    QVERIFY2(ms < refusalMs, qPrintable(QString::number(ms)));
    QVERIFY2(peakMemoryKb() - memory < refusalKb, qPrintable(QString::number(peakMemoryKb() - memory)));
    // The upload's failure path, as for a picture that does not decode.
    QCOMPARE(helper.size(), 0);
    QVERIFY(helper.bytes().isEmpty());
    QCOMPARE(log.count("FileUploadHelper::prepareImage picture refused, "), 1);
}

void TestClientMedia::cacheRefusesCostlyJpegs_data()
{
    addCraftedPictureRows(CraftedFormats::Jpeg);
}

void TestClientMedia::cacheRefusesCostlyJpegs()
{
    checkCostlyPictureInTheCache();
}

void TestClientMedia::cacheRefusesCostlyPicturesOfOtherFormats_data()
{
    addCraftedPictureRows(CraftedFormats::Others);
}

void TestClientMedia::cacheRefusesCostlyPicturesOfOtherFormats()
{
    checkCostlyPictureInTheCache();
}

// Shared body for the cache's crafted rows. An entry first shows a small picture, then the store
// serves the crafted bytes, and the entry either shows them or keeps what it showed.
void TestClientMedia::checkCostlyPictureInTheCache()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, shown);
    QVERIFY(detectedRoot());
    QImage earlier(8, 8, QImage::Format_RGB32);
    earlier.fill(Qt::darkRed);
    // The handler holds a shared pointer, so replacing its contents later changes what the store
    // serves without installing a new handler.
    const auto served = std::make_shared<QByteArray>(encoded85(earlier));
    m_server->setFileHandler([served](const RegistryStandIn::Request &) { return bytesAnswer(*served); });
    ImageCacheEntry *entry = m_root->getCachedUserAvatar(QStringLiteral("u"));
    QTRY_VERIFY(!entry->imageData().isEmpty());
    const QString earlierData = entry->imageData();
    *served = bytes;
    QSignalSpy changed(entry, &ImageCacheEntry::imageDataChanged);
    LogCapture log;
    const qint64 memory = peakMemoryKb();
    // Whatever its bytes, the picture is checked once, on a thread of the checks' pool, and the GUI
    // thread turns while the check is under way. The waits leave room for the stand-in's transfer
    // of up to 20 MB in this thread and the check on two busy cores; nothing of them is timed.
    PictureCheckWatch watch;
    entry->sync();
    if (shown) {
        QTRY_COMPARE_WITH_TIMEOUT(changed.size(), 1, 60000);
        // A shown picture keeps its original bytes under the JPEG type taken from the avatar's
        // .jpg URL. Its reported sizes are PictureCost's figures turned upright.
        QCOMPARE(entry->imageData(), ImageCacheEntry::dataUrlOf(QStringLiteral("image/jpeg"), bytes));
        const PictureCost cost = PictureCost::of(bytes);
        // Upright, as its reader draws it.
        QCOMPARE(entry->imageSize(), cost.upright(cost.drawn));
        QCOMPARE(entry->imageReadSize(), cost.upright(cost.readSize));
        QCOMPARE(entry->imageSlotReadSize(), cost.upright(cost.slotReadSize));
        QCOMPARE(entry->imageTurned(), cost.turned());
        QCOMPARE(entry->imageReadWhole(), cost.readWhole());
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(log.count(QStringLiteral(">>> [NET] Image of %1 bytes not shown, picture refused, ").arg(bytes.size())), 1, 60000);
    }
    const QVector<PictureCheckWatch::Check> checks = watch.checks();
    // Exactly one check ran, off the GUI thread, with the GUI thread still turning at its start
    // and end, so the user interface never blocks on a check.
    QCOMPARE(checks.size(), 1);
    QVERIFY(checks.first().thread != QCoreApplication::instance()->thread());
    QVERIFY(checks.first().turnedAtStart);
    QVERIFY(checks.first().turnedWhenDone);
    if (shown)
        return;
    // Refused by the check, at once, with nothing decoded.
    QVERIFY2(checks.first().workMs < refusalMs, qPrintable(QString::number(checks.first().workMs)));
    QVERIFY2(peakMemoryKb() - memory < refusalKb, qPrintable(QString::number(peakMemoryKb() - memory)));
    // The slot keeps the picture it showed.
    QTest::qWait(50);
    QCOMPARE(entry->imageData(), earlierData);
    QCOMPARE(changed.size(), 0);
}

void TestClientMedia::uploadsOfCostlyJpegs_data()
{
    addCraftedPictureRows(CraftedFormats::Jpeg);
}

void TestClientMedia::uploadsOfCostlyJpegs()
{
    checkCostlyPictureUpload();
}

void TestClientMedia::uploadsOfCostlyPicturesOfOtherFormats_data()
{
    addCraftedPictureRows(CraftedFormats::Others);
}

void TestClientMedia::uploadsOfCostlyPicturesOfOtherFormats()
{
    checkCostlyPictureUpload();
}

// Shared body for the upload's crafted rows, on the global connection. A small avatar uploaded
// afterwards marks the end: it must arrive last, after the crafted upload if that one is sent.
void TestClientMedia::checkCostlyPictureUpload()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, prepared);
    QFETCH(bool, shown);
    TestClientRoot *root = detectedRoot();
    QVERIFY(root);
    root->hotelGuid.clear();
    LogCapture log;
    const qint64 memory = peakMemoryKb();
    const qint64 ms = BenchTiming::threadElapsedMs([&] { root->uploadImage(FileType::PET_PHOTO, QStringLiteral("g"), bytes); });
    root->uploadImage(FileType::USER_AVATAR, QStringLiteral("u"), taggedPicture("small"));
    // An upload is sent when the cache would show the picture or the helper could prepare it.
    // Otherwise it is refused before sending.
    const bool sent = shown || !prepared.isEmpty();
    // Up to 8 MiB read by the stand-in's own codec in this thread, on busy cores.
    QTRY_COMPARE_WITH_TIMEOUT(m_server->receivedCommands(QStringLiteral("UPLOAD_FILE")).size(), sent ? 2 : 1, 60000);
    QTest::qWait(100);
    const auto received = m_server->receivedCommands(QStringLiteral("UPLOAD_FILE"));
    QCOMPARE(received.size(), sent ? 2 : 1);
    QCOMPARE(received.last().frame.attachments.first().second, taggedPicture("small"));
    // The store keeps what every view reads whole: one the preview reads reduced goes prepared.
    if (shown && !PictureCost::of(bytes).readReduced()) {
        QCOMPARE(received.first().frame.attachments.first().second, bytes); // as it is
        QCOMPARE(log.count(">>> [NET] Picture of"), 0);
    } else if (sent) {
        const QByteArray stored = received.first().frame.attachments.first().second;
        QVERIFY(stored.startsWith("\xff\xd8"));
        QCOMPARE(decodedSize(stored), prepared);
        QCOMPARE(log.count(QStringLiteral(">>> [NET] Picture of %1 bytes ").arg(bytes.size())), 1);
    } else {
        // A refused upload must be refused quickly and without memory growth, and logged once with
        // its byte count.
        QVERIFY2(ms < refusalMs, qPrintable(QString::number(ms)));
        QVERIFY2(peakMemoryKb() - memory < refusalKb, qPrintable(QString::number(peakMemoryKb() - memory)));
        QCOMPARE(log.count(QStringLiteral(">>> [ERROR] picture of %1 bytes ").arg(bytes.size())), 1);
    }
}

// Before opening anything, the helper checks that a path is a regular file. A FIFO and a link to
// an endless device are both refused, with one FILE log line each.
void TestClientMedia::helperReadsOnlyBoundedFiles()
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("pipe.png"));
    // mkfifo returns 0 only if it created the pipe. Otherwise the row fails here rather than hang
    // later.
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

// File dialogs go through FileDialogs, whose handler the test replaces. The selector opens the
// dialog in a later event, not inside the call, and applies the answer when it returns.
void TestClientMedia::helperSelectorsGoThroughTheSeam()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.pdf"));
    QVERIFY(writeFile(path, "%PDF-1.4\n%%EOF\n"));
    QList<FileDialogs::Request> asked;
    QString answer = path;
    // The handler records each request and returns the current value of answer. Clearing answer
    // later simulates a cancelled dialog.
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
    // A cancelled image dialog clears the helper, as an empty path does.
    QTRY_VERIFY(helper.filePath().isEmpty());
}

// ---- upload requests ----

TestClientRoot *TestClientMedia::withService()
{
    // Port 14001 opens the service connection. The test waits up to 30 s for it to be introduced,
    // then clears the records so that later counts see only the test's own frames.
    TestClientRoot *root = detectedRoot();
    if (!root)
        return nullptr;
    root->setServerPort(14001);
    if (!QTest::qWaitFor([root]() { return root->connectedSpecific(); }, 30000))
        return nullptr;
    m_server->clearRecords();
    return root;
}

// Clearing hotelGuid after the service is up moves uploads to the global connection while the
// service connection stays open.
TestClientRoot *TestClientMedia::uploadingOn(bool service)
{
    TestClientRoot *root = withService();
    if (root && !service)
        root->hotelGuid.clear();
    return root;
}

// target is the port the upload must arrive on: 13001 is the global connection, 14001 the service
// one. Only an application of the first type with a current hotel uses the service connection.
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
    // The root is built here, not through detectedRoot, so that each row can choose its
    // application type.
    m_root = std::make_unique<TestClientRoot>(Application::Type(app), mediaSetup(m_dir->path()));
    TestClientRoot *root = m_root.get();
    root->doTryDetectServerMode();
    QTRY_VERIFY(root->connectedGlobal());
    root->setServerPort(14001);
    QTRY_VERIFY(root->connectedSpecific());
    root->hotelGuid = hotel;
    m_server->clearRecords();

    const QByteArray png = CraftedPictures::pngDeclaring(QSize(20, 10));
    // The payload's hotel_guid comes from the last argument "HG", not from the root's hotelGuid.
    // The picture is sent as it was given, as one attachment.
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
    // A removal is an UPLOAD_FILE request with no attachment and, when no hotel is passed, no
    // hotel_guid.
    QCOMPARE(removal.payload.toObject(), (QJsonObject{{"type", "USER_AVATAR"}, {"slug", "u1"}}));
    QVERIFY(removal.attachments.isEmpty());
}

// Calls with empty bytes, a missing file, an UNKNOWN kind or a null pad send nothing. Only the
// file upload goes, as the file's bytes unchanged.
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
    // Waiting 100 ms after the first arrival gives any wrongly sent frame time to show up before
    // the exact count.
    QTest::qWait(100);
    const auto received = m_server->receivedCommands(QStringLiteral("UPLOAD_FILE"));
    QCOMPARE(received.size(), 1);
    QCOMPARE(received.first().frame.attachments.first().second, taggedPicture("JPEG!"));
}

namespace {

using PadHand::Strokes;

} // namespace

// What is drawn goes as the pad writes it; nothing drawn is a removal; a drawing the picture rule
// refuses is not sent at all, neither as another drawing nor as a removal.
void TestClientMedia::signatureUploads_data()
{
    QTest::addColumn<Strokes>("strokes");
    QTest::addColumn<bool>("sent");
    QTest::newRow("nothing drawn: a removal") << Strokes() << true;
    QTest::newRow("a line") << Strokes{{{10, 50}, {110, 50}}} << true;
    QTest::newRow("a slow scribble over the drawing bound: 60 loops 300-380 px tall")
        << CraftedPictures::scribbleStrokes(60, 430, 300, 380, 100) << false;
}

void TestClientMedia::signatureUploads()
{
    QFETCH(Strokes, strokes);
    QFETCH(bool, sent);
    TestClientRoot *root = withService();
    QVERIFY(root);
    DrawableArea pad;
    PadHand::draw(&pad, strokes);
    // The pad's SVG is taken before the upload, so the sent attachment can be compared with
    // exactly what the pad writes.
    const QByteArray svg = pad.toSvg().toUtf8();
    LogCapture log;
    root->uploadImage(FileType::PARENT_SIGNATURE, QStringLiteral("p"), &pad, QStringLiteral("HG"));
    // The avatar, uploaded after the signature, marks the end of the sequence. Seeing it arrive
    // means the signature would have arrived before it if sent.
    root->uploadImage(FileType::USER_AVATAR, QStringLiteral("u"), taggedPicture("small"));
    QTRY_COMPARE(m_server->receivedCommands(QStringLiteral("UPLOAD_FILE")).size(), sent ? 2 : 1);
    QTest::qWait(100);
    const auto received = m_server->receivedCommands(QStringLiteral("UPLOAD_FILE"));
    QCOMPARE(received.size(), sent ? 2 : 1);
    QCOMPARE(received.last().frame.attachments.first().second, taggedPicture("small"));
    if (!sent) {
        QVERIFY(!svg.isEmpty());
        // A refused drawing is logged with the SVG's byte count and is not turned into a removal.
        QCOMPARE(log.count(QStringLiteral(">>> [ERROR] picture of %1 bytes ").arg(svg.size())), 1);
        return;
    }
    const Wire frame = received.first().frame;
    QCOMPARE(frame.payload.toObject(), (QJsonObject{{"hotel_guid", "HG"}, {"type", "PARENT_SIGNATURE"}, {"slug", "p"}}));
    if (strokes.isEmpty())
        QVERIFY(frame.attachments.isEmpty()); // nothing drawn: a removal
    else
        QCOMPARE(frame.attachments.first().second, svg);
}

void TestClientMedia::imagePickerUploadsTheChosenFile()
{
    TestClientRoot *root = withService();
    QVERIFY(root);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chosen.png"));
    QVERIFY(writeFile(path, taggedPicture("PICKED")));
    QList<FileDialogs::Request> asked;
    // The first dialog returns the file and the second returns nothing, so only one upload goes
    // out.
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
    // No hotel is passed, so the payload has only kind and slug. The picked PNG-named file is sent
    // with its bytes unchanged.
    QCOMPARE(frame.payload.toObject(), (QJsonObject{{"type", "HOTEL_LOGO"}, {"slug", "s"}}));
    QCOMPARE(frame.attachments.first().second, taggedPicture("PICKED"));
}

// With a 4096-byte ceiling on frame bodies, uploads that cannot fit are refused before any work: a
// large file is checked by size, a FIFO by type, and large bytes before encoding.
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
    // The two path uploads each log a FILE line, and the bytes upload logs one ERROR line. None of
    // them counts as pending.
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
    // 1200 × 900 scaled into the box gives 3000 × 2250.
    QImage photo(1200, 900, QImage::Format_RGB32);
    photo.fill(Qt::darkYellow);
    // A PNG written without compression: over the ceiling.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "PNG");
    writer.setCompression(0);
    QVERIFY(writer.write(photo));
    // 2 MiB of bytes that are no picture.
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
    // A 1 MiB ceiling per picture. Every row's bytes must exceed it, checked below, so each row
    // exercises the over-ceiling path.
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
    // The first upload may need preparation, so up to 30 s is allowed. The avatar marker comes
    // second when the first is sent and alone when it is refused.
    QTRY_COMPARE_WITH_TIMEOUT(m_server->receivedCommands(QStringLiteral("UPLOAD_FILE")).size(), sent.isEmpty() ? 1 : 2, 30000);
    QTest::qWait(100);
    const auto received = m_server->receivedCommands(QStringLiteral("UPLOAD_FILE"));
    QCOMPARE(received.size(), sent.isEmpty() ? 1 : 2);
    QCOMPARE(received.last().frame.attachments.first().second, taggedPicture("small"));
    if (sent.isEmpty()) {
        // A refused upload logs its byte count and the ceiling.
        QCOMPARE(log.count(QStringLiteral(">>> [ERROR] picture of %1 bytes over %2 , not uploaded").arg(bytes.size()).arg(setup.imageMaxBytes)), 1);
        return;
    }
    const QByteArray prepared = received.first().frame.attachments.first().second;
    // A prepared picture is at most the ceiling, a JPEG, and sized like the helper's output.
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
        // close() leaves the socket closing until the server answers, which is the state the row
        // needs at the moment of the uploads.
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
    // All four uploads are logged as waiting and none is sent while the connection is not open.
    QCOMPARE(log.count(QStringLiteral(">>> [NET] Upload of")), 4);
    QCOMPARE(log.count(QStringLiteral(">>> [SEND]")), 0);

    QTRY_VERIFY_WITH_TIMEOUT(root->connectedGlobal(), 30000);
    QTRY_COMPARE(m_server->receivedCommands(QStringLiteral("UPLOAD_FILE")).size(), 3);
    QTest::qWait(200);
    const auto received = m_server->receivedCommands(QStringLiteral("UPLOAD_FILE"));
    QCOMPARE(received.size(), 3);
    // The second PET_PHOTO p replaced the first and took the later position, so the order is
    // avatar, photo, signature. The empty pad goes as a removal.
    QCOMPARE(received.at(0).frame.payload.toObject(), (QJsonObject{{"type", "USER_AVATAR"}, {"slug", "u"}}));
    QCOMPARE(received.at(1).frame.payload.toObject(), (QJsonObject{{"type", "PET_PHOTO"}, {"slug", "p"}}));
    QCOMPARE(received.at(1).frame.attachments.first().second, taggedPicture("SECOND"));
    QCOMPARE(received.at(2).frame.payload.toObject(), (QJsonObject{{"type", "PARENT_SIGNATURE"}, {"slug", "s"}}));
    QVERIFY(received.at(2).frame.attachments.isEmpty());

    // The reply to an upload sent late is this client's own.
    m_server->setFileHandler([](const RegistryStandIn::Request &) { return bytesAnswer(taggedPicture("IMG")); });
    // The upload was sent late, yet its reply still counts as this client's own and creates the
    // cache entry.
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
    // The upload waits for the service connection, because the root has a hotel.
    root->uploadImage(FileType::PET_PHOTO, QStringLiteral("p"), taggedPicture("JPEG")); // the service connection's
    // Leaving the establishment drops what waits for it and logs the count. The upload never goes
    // out, even after the service connection comes back.
    root->doDisconnectSpecific();
    QCOMPARE(log.count(QStringLiteral(">>> [NET] Uploads dropped at logout : 1 waiting, 0 sent and unanswered")), 1);
    QTRY_VERIFY(root->connectedGlobal());
    root->setServerPort(14001);
    QTRY_VERIFY(root->connectedSpecific());
    QTest::qWait(200);
    QVERIFY(m_server->receivedCommands(QStringLiteral("UPLOAD_FILE")).isEmpty());
}

void TestClientMedia::waitingUploadsAreBounded()
{
    ClientBase::Setup setup = mediaSetup(m_dir->path());
    // A 100-byte bound on what waits for the connection.
    setup.uploadQueueMaxBytes = 100;
    QVERIFY(detectedRoot(SuiteServerStandIn::Proxified, setup));
    TestClientRoot *root = m_root.get();
    root->hotelGuid.clear();
    m_server->dropAll();
    QTRY_VERIFY(!root->connectedGlobal());
    LogCapture log;
    root->uploadImage(FileType::PET_PHOTO, QStringLiteral("a"), taggedPicture("a", 60));
    // 60 + 60 = 120 passes the 100-byte bound, so b is refused with an error log.
    root->uploadImage(FileType::PET_PHOTO, QStringLiteral("b"), taggedPicture("b", 60)); // would pass the bound
    // Replacing a frees its 60 bytes: 80 ≤ 100, so A is kept. That makes two waiting logs, for a
    // and A.
    root->uploadImage(FileType::PET_PHOTO, QStringLiteral("a"), taggedPicture("A", 80)); // takes the place of the first
    QCOMPARE(log.count(QStringLiteral(">>> [NET] Upload of PET_PHOTO waiting for the connection")), 2);
    QCOMPARE(log.count(QStringLiteral(">>> [ERROR] upload of PET_PHOTO not kept, 60 bytes already wait for the connection")), 1);
    QTRY_VERIFY_WITH_TIMEOUT(root->connectedGlobal(), 30000);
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
    // Each entry is "kind/slug size" of one received upload in arrival order, with size 0 for a
    // removal. Only targets containing targetPart are kept; the default empty part is used for all
    // connections.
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

// Formats one expected entry the way uploadsReceived writes it.
QString upload(const char *picture, const QByteArray &bytes)
{
    return QStringLiteral("%1 %2").arg(QLatin1String(picture)).arg(bytes.size());
}

// A drawn signature as the pad gives it.
const QByteArray contractSignature =
    CraftedPictures::padForm("width=\"1000\" height=\"1000\"", CraftedPictures::padPath("M10,80 L60,10 L120,150 L180,70 L300,20 L390,90"));

// A photo of a little less than 8 MiB, the most the views are given: a real JPEG, whose noise
// does not compress.
QByteArray largePhoto(quint32 seed)
{
    // Random opaque pixels saved at quality 100 barely compress, so the file stays large. The seed
    // makes every call with the same seed give the same bytes.
    QImage image(3000, 1300, QImage::Format_RGB32);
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

// A successful REPLY naming one picture.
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
    // Checks the connection this row uploads on.
    const auto connected = [&]() { return service ? root->connectedSpecific() : root->connectedGlobal(); };
    const QByteArray photo = largePhoto(1);
    // The photo is large enough to still be in transit when the line drops, yet small enough to be
    // sent as it is.
    QVERIFY(photo.size() >= 7 << 20 && photo.size() <= PictureCost::maxShownBytes);
    // Another drawing: a picture the upload rule passes as it is.
    const QByteArray newerPhoto = QByteArray(contractSignature).replace("M10,80", "M20,60");

    // Throttles the traffic going up, so the photo is still being sent when the server drops the
    // line.
    line.setRates(2 << 20, 0);
    const qint64 upBefore = line.bytesUp();
    root->uploadImage(FileType::SITTER_CONTRACT_SIGNATURE, QStringLiteral("c-1"), contractSignature, QStringLiteral("H"));
    root->uploadImage(FileType::PET_PHOTO, QStringLiteral("rex"), photo, QStringLiteral("H"));
    // Both uploads count as pending as soon as they are made, before any reply.
    QCOMPARE(root->pendingUploads(), 2);
    QTRY_COMPARE(uploadsReceived(*m_server).size(), 1); // the signature, whole
    if (signatureAnswered) {
        m_server->push(uploadReply("SITTER_CONTRACT_SIGNATURE", "c-1"), target);
        QTRY_COMPARE(root->pendingUploads(), 1);
    }
    // A quarter of the photo is through: the line passes 16 KB a turn of this thread at most.
    QTRY_VERIFY_WITH_TIMEOUT(line.bytesUp() - upBefore > 2 << 20, 60000);
    LogCapture log;
    m_server->dropAll();
    QTRY_VERIFY(!connected());
    QCOMPARE(uploadsReceived(*m_server).size(), 1); // the photo never arrived
    // An answered signature is no longer pending, so only the photo goes again. Otherwise both do.
    const int again = signatureAnswered ? 1 : 2;
    QCOMPARE(log.count(QStringLiteral(">>> [NET] Uploads unanswered when the connection dropped, sent again after the reconnection : %1").arg(again)), 1);
    QCOMPARE(root->pendingUploads(), again);
    m_server->http().useAsApplicationProxy(); // the line is back, direct
    m_server->clearRecords();
    if (newerPhotoMeanwhile) // takes the place of the one that did not arrive
        root->uploadImage(FileType::PET_PHOTO, QStringLiteral("rex"), newerPhoto, QStringLiteral("H"));

    QTRY_VERIFY_WITH_TIMEOUT(connected(), 30000);
    QStringList expected;
    if (!signatureAnswered)
        expected << upload("SITTER_CONTRACT_SIGNATURE/c-1", contractSignature);
    // Resends keep their order, and a newer upload of the same picture replaces the unsent one in
    // its place.
    expected << upload("PET_PHOTO/rex", newerPhotoMeanwhile ? newerPhoto : photo);
    QTRY_COMPARE_WITH_TIMEOUT(uploadsReceived(*m_server).size(), expected.size(), 60000);
    QTest::qWait(200);
    QCOMPARE(uploadsReceived(*m_server), expected);
    // Every resend arrives on the same connection as the first sending.
    QCOMPARE(uploadsReceived(*m_server, target).size(), expected.size());
    const auto received = m_server->receivedCommands(QStringLiteral("UPLOAD_FILE"));
    QCOMPARE(received.last().frame.attachments.first().second, newerPhotoMeanwhile ? newerPhoto : photo);
    QCOMPARE(root->pendingUploads(), expected.size());

    // Their replies settle them; the photo's reply is one to this client's own upload.
    m_server->setFileHandler([](const RegistryStandIn::Request &) { return bytesAnswer(taggedPicture("IMG")); });
    // Replies settle both uploads, and the photo's reply creates its cache entry as a reply to
    // this client's own upload.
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
    // Copies kept for a resend count toward the same 100-byte bound as waiting uploads.
    setup.uploadQueueMaxBytes = 100;
    QVERIFY(detectedRoot(SuiteServerStandIn::Proxified, setup));
    TestClientRoot *root = m_root.get();
    root->hotelGuid.clear();
    root->uploadImage(FileType::PET_PHOTO, QStringLiteral("a"), taggedPicture("a", 60));
    // a's 60-byte copy plus b's 60 bytes would pass the bound, so a's copy is dropped. Both are
    // still sent and pending.
    root->uploadImage(FileType::PET_PHOTO, QStringLiteral("b"), taggedPicture("b", 60)); // a's copy makes room
    QTRY_COMPARE(uploadsReceived(*m_server).size(), 2);
    QCOMPARE(root->pendingUploads(), 2);
    LogCapture log;
    m_server->dropAll();
    QTRY_VERIFY(!root->connectedGlobal());
    // On the drop, a has no copy and is logged as lost, while b is resent. That leaves 1 pending.
    QCOMPARE(log.count(QStringLiteral(">>> [ERROR] Uploads unanswered when the connection dropped, lost (no copy kept) : 1")), 1);
    QCOMPARE(log.count(QStringLiteral(">>> [NET] Uploads unanswered when the connection dropped, sent again after the reconnection : 1")), 1);
    QCOMPARE(root->pendingUploads(), 1);
    m_server->clearRecords();
    QTRY_VERIFY_WITH_TIMEOUT(root->connectedGlobal(), 30000);
    QTRY_COMPARE(uploadsReceived(*m_server).size(), 1);
    QTest::qWait(200);
    QCOMPARE(uploadsReceived(*m_server), QStringList{upload("PET_PHOTO/b", taggedPicture("b", 60))});
}

namespace {

// The ways a session ends in the session tests.
enum SessionEnd { UserLogsOut, ServerDemandsLogout, PortChange, EstablishmentLogout };

// Ends user A's session as a row says: a demanded logout comes with the next CONNECT reply of the
// connection whose target contains `demandingTarget`, and of no other, so that the row meets it
// there whichever connection the client hears first.
bool endSession(TestClientRoot *root, SuiteServerStandIn &server, SessionEnd end, const QByteArray &demandingTarget)
{
    // Only ServerDemandsLogout needs a target. Without one, the function returns false so that the
    // row fails. PortChange returns setServerPort's own result.
    switch (end) {
    case UserLogsOut:
        emit root->loggedOut();
        return true;
    case ServerDemandsLogout:
        if (demandingTarget.isEmpty())
            return false;
        // The CONNECT reply with force_logout is served only to connections whose target contains
        // demandingTarget. The reply takes effect at that connection's next introduction.
        server.setConnectReply(QString(), QJsonObject{{"force_logout", true}}, demandingTarget);
        return true;
    case PortChange:
        return root->setServerPort(14002);
    case EstablishmentLogout:
        root->doDisconnectSpecific();
        return true;
    }
    return false;
}

} // namespace

// What waits for a session that ended never goes out, on either connection, whether it was never
// sent or sent and left unanswered by a dropped line: the next session may be someone else's.
void TestClientMedia::uploadsStayInTheirSession_data()
{
    QTest::addColumn<int>("end");
    QTest::addColumn<bool>("service");
    QTest::addColumn<QString>("logLine");
    // Two uploads wait: one sent and then unanswered when the line dropped, and one made while the
    // line was down.
    const QString logout = QStringLiteral(">>> [NET] Uploads dropped at logout : 2 waiting, 0 sent and unanswered");
    const QString demanded = QStringLiteral(">>> [NET] Uploads dropped at a logout demanded by the server : 2 waiting, 0 sent and unanswered");
    QTest::newRow("global, user A logs out") << int(UserLogsOut) << false << logout;
    QTest::newRow("service, user A logs out") << int(UserLogsOut) << true << logout;
    QTest::newRow("global, the CONNECT reply demands a logout") << int(ServerDemandsLogout) << false << demanded;
    QTest::newRow("service, the CONNECT reply demands a logout") << int(ServerDemandsLogout) << true << demanded;
    QTest::newRow("service, another establishment's port")
        << int(PortChange) << true << QStringLiteral(">>> [NET] Uploads dropped at a change of service port : 2 waiting, 0 sent and unanswered");
}

void TestClientMedia::uploadsStayInTheirSession()
{
    QFETCH(int, end);
    QFETCH(bool, service);
    QFETCH(QString, logLine);
    TestClientRoot *root = uploadingOn(service);
    QVERIFY(root);
    // User A's uploads: one sent and left unanswered by a dropped line, one made while it is down.
    root->uploadImage(FileType::PET_PHOTO, QStringLiteral("rex"), taggedPicture("A's photo"));
    QTRY_COMPARE(uploadsReceived(*m_server).size(), 1);
    m_server->dropAll();
    // dropAll takes both connections down, so both must be seen as down before the next upload.
    QTRY_VERIFY(!root->connectedGlobal() && !root->connectedSpecific());
    root->uploadImage(FileType::USER_AVATAR, QStringLiteral("a"), taggedPicture("A's avatar"));
    // The resendable copy and the new waiting upload are both pending before the session ends.
    QCOMPARE(root->pendingUploads(), 2);
    m_server->clearRecords();

    LogCapture log;
    // The demand comes in the answer of the connection where A's uploads wait: that connection
    // must read it before it sends what waits, whichever of the two answers comes first.
    QVERIFY(endSession(root, *m_server, SessionEnd(end), service ? "14001" : "13001"));
    // Both sessions back, each introduction answered, so that B's upload goes out at once.
    QTRY_VERIFY_WITH_TIMEOUT(root->connectedGlobal() && root->connectedSpecific(), 30000);
    // Exactly one "dropped" line is logged, with the reason matching how the session ended, and no
    // upload is left.
    QCOMPARE(log.count(QStringLiteral(">>> [NET] Uploads dropped")), 1);
    QCOMPARE(log.count(logLine), 1);
    QCOMPARE(root->pendingUploads(), 0);
    if (end == ServerDemandsLogout)
        QVERIFY(root->logoutCalls > 0);
    // An empty CONNECT reply stops the logout demand, so the next user's session stays up.
    m_server->setConnectReply(QString(), QJsonObject()); // user B is let in

    // User B's upload goes out alone.
    root->uploadImage(FileType::PET_PHOTO, QStringLiteral("rex"), taggedPicture("B's photo"));
    QTRY_COMPARE(uploadsReceived(*m_server).size(), 1);
    QTest::qWait(300);
    QCOMPARE(uploadsReceived(*m_server), QStringList{upload("PET_PHOTO/rex", taggedPicture("B's photo"))});
    // B's upload goes on the global connection, or on the service port in use after the session's
    // end.
    const QByteArray target = !service ? "13001" : end == PortChange ? "14002" : "14001";
    QVERIFY(m_server->receivedCommands(QStringLiteral("UPLOAD_FILE")).first().target.startsWith(target));
    QCOMPARE(root->pendingUploads(), 1);
}

// An upload sent in a session that ends is dropped with it, answered or not: it is no longer
// pending, it is not sent again after the line drops, and the line of the drop counts it.
void TestClientMedia::sentUploadsEndWithTheirSession_data()
{
    QTest::addColumn<int>("end");
    QTest::addColumn<bool>("service");
    QTest::addColumn<QByteArray>("demandingTarget"); // the connection whose CONNECT reply demands a logout
    QTest::addColumn<QString>("logLine");
    const QString logout = QStringLiteral(">>> [NET] Uploads dropped at logout : 0 waiting, 1 sent and unanswered");
    const QString demanded = QStringLiteral(">>> [NET] Uploads dropped at a logout demanded by the server : 0 waiting, 1 sent and unanswered");
    QTest::newRow("global, user A logs out") << int(UserLogsOut) << false << QByteArray() << logout;
    QTest::newRow("service, user A logs out") << int(UserLogsOut) << true << QByteArray() << logout;
    QTest::newRow("service, user A leaves the establishment") << int(EstablishmentLogout) << true << QByteArray() << logout;
    QTest::newRow("service, another establishment's port")
        << int(PortChange) << true << QByteArray()
        << QStringLiteral(">>> [NET] Uploads dropped at a change of service port : 0 waiting, 1 sent and unanswered");
    // Either session ends with the other connection's introduction, that connection alone back.
    QTest::newRow("global, the service connection's CONNECT reply demands a logout")
        << int(ServerDemandsLogout) << false << QByteArray("14002") << demanded;
    QTest::newRow("service, the global connection's CONNECT reply demands a logout")
        << int(ServerDemandsLogout) << true << QByteArray("13001") << demanded;
}

void TestClientMedia::sentUploadsEndWithTheirSession()
{
    QFETCH(int, end);
    QFETCH(bool, service);
    QFETCH(QByteArray, demandingTarget);
    QFETCH(QString, logLine);
    TestClientRoot *root = uploadingOn(service);
    QVERIFY(root);
    root->uploadImage(FileType::PET_PHOTO, QStringLiteral("rex"), taggedPicture("A's photo"));
    // The upload has reached its connection and no reply is sent, so it stays pending as a sent,
    // unanswered upload.
    QTRY_COMPARE(uploadsReceived(*m_server, service ? "14001" : "13001").size(), 1); // sent, unanswered
    QCOMPARE(root->pendingUploads(), 1);

    LogCapture log;
    // A demand comes in the other connection's answer only, the connection of the upload staying
    // up: it ends that session all the same.
    QVERIFY(endSession(root, *m_server, SessionEnd(end), demandingTarget));
    // The logout demand only takes effect at the other connection's next introduction. The service
    // connection is forced to reintroduce itself by changing its port; the global one by dropping
    // it.
    if (demandingTarget == "14002") // the service connection opens again, to another port
        QVERIFY(root->setServerPort(14002));
    else if (!demandingTarget.isEmpty())
        m_server->drop(demandingTarget);
    QTRY_COMPARE_WITH_TIMEOUT(log.count(QStringLiteral(">>> [NET] Uploads dropped")), 1, 30000);
    QCOMPARE(log.count(logLine), 1);
    QCOMPARE(root->pendingUploads(), 0);

    // User B's session, both connections introduced; then the line drops and comes back: what
    // the ended session sent goes out again on neither, and B's upload goes out alone.
    m_server->setConnectReply(QString(), QJsonObject());
    // After leaving the establishment, the service connection must be opened again for B's
    // session.
    if (end == EstablishmentLogout)
        QVERIFY(root->setServerPort(14001));
    const auto connected = [root]() { return root->connectedGlobal() && root->connectedSpecific(); };
    QTRY_VERIFY_WITH_TIMEOUT(connected(), 30000);
    // Records are cleared before the drop, so only uploads made after it count. A's photo resent
    // would show up here.
    m_server->clearRecords();
    m_server->dropAll();
    QTRY_VERIFY(!root->connectedGlobal() && !root->connectedSpecific());
    QTRY_VERIFY_WITH_TIMEOUT(connected(), 30000);
    root->uploadImage(FileType::PET_PHOTO, QStringLiteral("rex"), taggedPicture("B's photo"));
    // On one connection, in order: A's photo sent again would have come first.
    QTRY_COMPARE(uploadsReceived(*m_server).size(), 1);
    QCOMPARE(uploadsReceived(*m_server), QStringList{upload("PET_PHOTO/rex", taggedPicture("B's photo"))});
    QCOMPARE(root->pendingUploads(), 1);
    QCOMPARE(log.count(QStringLiteral(">>> [NET] Uploads dropped")), 1);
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
    // The spy records each announcement of the service connection, so the test can check that the
    // new session is announced like any other.
    QSignalSpy announced(root, &ClientBase::connectedSpecificChanged);
    const QByteArray photo = taggedPicture("for the establishment of port 14002");
    LogCapture log;
    QVERIFY(root->setServerPort(14002));
    root->uploadImage(FileType::PET_PHOTO, QStringLiteral("rex"), photo);
    // The port change ends the old session in the same turn: the connection counts as down and the
    // upload waits, logged once.
    QCOMPARE(root->connectedSpecific(), false);
    QCOMPARE(root->pendingUploads(), 1);
    QCOMPARE(log.count(QStringLiteral(">>> [NET] Upload of PET_PHOTO waiting for the connection")), 1);
    QTRY_VERIFY_WITH_TIMEOUT(root->connectedSpecific(), 30000);
    QTRY_COMPARE(uploadsReceived(*m_server).size(), 1);
    QTest::qWait(200);
    QCOMPARE(uploadsReceived(*m_server, "14002"), QStringList{upload("PET_PHOTO/rex", photo)});
    QCOMPARE(uploadsReceived(*m_server).size(), 1);
    QList<bool> states;
    for (const QList<QVariant> &signal : qAsConst(announced))
        states << signal.first().toBool();
    // With the line already down, the only announcement is the new session. With it open, the old
    // session's end is announced first.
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
    // The reply goes on the global connection. The frame count confirms it was handled before
    // pending is checked.
    m_server->push(uploadFrame(QStringLiteral("REPLY"), errorCode, payload));
    QTRY_COMPARE(root->globalFrames.size(), 1);
    // pending always equals the uploads that are still unanswered, which are exactly the ones the
    // row expects to be sent again.
    QCOMPARE(root->pendingUploads(), sentAgain.size());
    m_server->dropAll();
    QTRY_VERIFY(!root->connectedGlobal());
    m_server->clearRecords();
    // A resend repeats its original order, so the list comparison also checks order.
    QTRY_VERIFY_WITH_TIMEOUT(root->connectedGlobal(), 30000);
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
    // Uploads again only on the change to connected, not on the change to disconnected.
    const auto newer = [root](bool connected) {
        if (connected)
            root->uploadImage(FileType::PET_PHOTO, QStringLiteral("rex"), taggedPicture("newer!"));
    };
    // Connected before the wait, so the handler runs in the same turn as the announcement, while
    // the older upload still waits.
    if (service)
        connect(root, &ClientBase::connectedSpecificChanged, this, newer);
    else
        connect(root, &ClientBase::connectedGlobalChanged, this, newer);
    QTRY_VERIFY_WITH_TIMEOUT(service ? root->connectedSpecific() : root->connectedGlobal(), 30000);
    QTRY_COMPARE(uploadsReceived(*m_server).size(), 2);
    QTest::qWait(200);
    // The waiting older upload goes first and the handler's newer one after it, so the store ends
    // up with the newer bytes.
    QCOMPARE(uploadsReceived(*m_server), (QStringList{upload("PET_PHOTO/rex", taggedPicture("older")), upload("PET_PHOTO/rex", taggedPicture("newer!"))}));
    QCOMPARE(m_server->receivedCommands(QStringLiteral("UPLOAD_FILE")).last().frame.attachments.first().second, taggedPicture("newer!"));
}

// The application can tell how many uploads the server has not answered (and warn before closing);
// those still there when the root goes are logged.
void TestClientMedia::pendingUploadsAreCountedAndLoggedAtClosing()
{
    TestClientRoot *root = detectedRoot();
    QVERIFY(root);
    // Every change of the pending count is recorded with its new value.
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
    // The second upload replaces the first one that waits, so the count stays 2 and no signal is
    // emitted for it. The emitted values are 1, 2, 1, 2.
    root->uploadImage(FileType::PET_PHOTO, QStringLiteral("rex"), taggedPicture("photo, H, again"));
    QCOMPARE(root->pendingUploads(), 2);
    QCOMPARE(pending.size(), 4);
    QCOMPARE(pending.at(0).first().toInt(), 1);
    QCOMPARE(pending.at(1).first().toInt(), 2);
    QCOMPARE(pending.at(2).first().toInt(), 1);
    QCOMPARE(pending.at(3).first().toInt(), 2);

    LogCapture log;
    // Destroying the root logs what is still pending: the unanswered avatar and the waiting
    // service upload.
    m_root.reset();
    QCOMPARE(log.count(QStringLiteral(">>> [NET] Uploads dropped at closing : 1 waiting, 1 sent and unanswered")), 1);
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
    // A limit of silence far above any pause of two busy cores, which a transfer on the move never
    // goes silent for otherwise.
    constexpr int silenceMs = 1500;
    ClientBase::Setup setup = mediaSetup(m_dir->path());
    setup.imageRequestTimeoutMs = silenceMs;
    setup.downloadTimeoutMs = silenceMs;
    setup.downloadMaxAttempts = 1;
    QVERIFY(detectedRoot(SuiteServerStandIn::Proxified, setup));
    TestClientRoot *root = m_root.get();
    // 300 KB at 40 KB/s at most: five times the limit in all, longer on busy cores.
    const QByteArray large = taggedPicture("slow line ", 300 * 1000);
    m_server->setFileHandler([&](const RegistryStandIn::Request &) { return bytesAnswer(large); });
    ThrottlingRelay line;
    QVERIFY(line.listen(m_server->http().port()));
    // Throttles only the traffic coming down.
    line.setRates(0, 40 * 1000);
    line.useAsApplicationProxy();
    QElapsedTimer clock;
    clock.start();
    if (picture) {
        ImageCacheEntry *entry = root->getCachedUserAvatar(QStringLiteral("u"));
        QTRY_VERIFY_WITH_TIMEOUT(!entry->imageData().isEmpty(), 60000);
        QCOMPARE(entry->imageData(), QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(large.toBase64()));
    } else {
        QTemporaryDir dir;
        DownloadPack pack(QStringLiteral("Docs"), filesBase, dir.path());
        // The entry is checked against the MD5 of the expected bytes, so done() also means the
        // file arrived whole.
        DownloadEntry *entry = pack.addEntry(QStringLiteral("big.pdf"), QStringLiteral("big.pdf"), md5Of(large));
        root->initBulkDownload(&pack);
        QTRY_VERIFY_WITH_TIMEOUT(entry->done() || entry->failed(), 60000);
        QVERIFY(entry->done());
        QCOMPARE(readFile(dir.filePath(QStringLiteral("big.pdf"))), large);
    }
    // The line cannot pass it faster: the transfer outlasted its limit of silence several times.
    QVERIFY2(clock.elapsed() > 3 * silenceMs, qPrintable(QString::number(clock.elapsed())));
    // One request in total proves the transfer was never timed out and restarted.
    QCOMPARE(m_server->fileRequests().size(), 1);
}

void TestClientMedia::registry()
{
    // The root is built without connecting, because the registry needs no server.
    TestClientRoot root(Application::OMBREL_PMS, mediaSetup(m_dir->path()));
    RegisteredObject none, first, second;
    first.id = 7;
    first.ids[1] = 3;
    second.id = 7;
    second.ids[4] = 9;
    // A null pointer and an object with no id set are both ignored, so the id map stays empty.
    root.registerObject(nullptr);
    root.registerObject(&none);
    QVERIFY(root.objectsById().isEmpty());
    root.registerObject(&first);
    root.registerObject(&second);
    // Two objects with id 7: the later registration wins in the id map.
    QCOMPARE(root.objectsById().value(7).data(), &second);
    // Each ids entry files the object in the map of that index under that value. An index that no
    // object uses stays empty.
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
    // Setting the same item again emits nothing. Each real change emits both the change and a
    // request to center.
    helper.setActiveFocusItem(&a);
    helper.setActiveFocusItem(&a);
    QCOMPARE(focusChanged.size(), 1);
    QCOMPARE(center.size(), 1);
    // Clearing the focus is also a change, and it also requests centering.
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
    // Setting a container requests no centering by itself. Each height change of the current
    // container does.
    helper.setScrollableAncestorItem(&c);
    QCOMPARE(center.size(), 0);
    c.setHeight(10);
    c.setHeight(20);
    QCOMPARE(center.size(), 2);
    helper.setScrollableAncestorItem(&d);
    // After the switch, the old container's changes are ignored and only d's height requests
    // centering.
    c.setHeight(30);
    QCOMPARE(center.size(), 2);
    d.setHeight(5);
    QCOMPARE(center.size(), 3);
    QCOMPARE(containerChanged.size(), 2);

    // Deleting the held container clears it without a change signal. Setting null afterwards is
    // then no change, so the count stays 3: c, d and the deleted item.
    helper.setScrollableAncestorItem(gone);
    delete gone;
    QVERIFY(!helper.scrollableAncestorItem());
    helper.setScrollableAncestorItem(nullptr);
    QCOMPARE(containerChanged.size(), 3);
}

// QTEST_MAIN creates the application object and runs every private slot. The moc include is needed
// because the Q_OBJECT class is declared in this file.
QTEST_MAIN(TestClientMedia)
#include "tst_clientmedia.moc"
