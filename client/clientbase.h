#pragma once

#include "client/clientenums.h"
#include "client/frame.h"
#include "client/downloadpack.h"
#include "client/framecodec.h"
#include "client/imagecacheentry.h"
#include "client/uploadqueue.h"
#include "core/enums.h"
#include "core/fileutils.h"
#include "data/lists/objectlistmodel.h"
#include "launcher/updaterenums.h"

#include <QDate>
#include <QJsonObject>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>


class QNetworkAccessManager;
class QNetworkReply;
class QSettings;
class QWebSocket;

namespace Ombrel {

class AppUpdater;
class DatabaseDef;
class DrawableArea;

// An object the client root keeps under its identifiers: one 64-bit and five 32-bit ones, -1
// meaning none.
class RegisteredObject : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    qint64 id = 0;
    qint32 ids[5] = {-1, -1, -1, -1, -1};
};
class DownloadEntry;
class DownloadPack;
class DownloadSink;
class DownloadTransfer;
struct TakenNames;
class ImageCacheEntry;
class Socket;

// The root object of a suite client application: chooses the server, detects how it is reached,
// keeps the global and the service connection with their session state, checks for updates and
// publishes the dates the views need. QML reaches it through `Theme.clientBase`. Each application
// derives its own root and implements the two frame handlers.
class ClientBase : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Ombrel::DatabaseDef *tables READ tables CONSTANT FINAL)
    Q_PROPERTY(Application::Type appType READ appType CONSTANT FINAL)
    Q_PROPERTY(bool isAppPC READ isAppPC CONSTANT FINAL)
    Q_PROPERTY(bool isAppMobile READ isAppMobile CONSTANT FINAL)
    Q_PROPERTY(bool isAppPro READ isAppPro CONSTANT FINAL)
    Q_PROPERTY(bool isAppPerso READ isAppPerso CONSTANT FINAL)
    Q_PROPERTY(bool isAppInternal READ isAppInternal CONSTANT FINAL)
    Q_PROPERTY(QString homeDirPath READ homeDirPath CONSTANT FINAL)
    Q_PROPERTY(QString serverHost READ serverHost NOTIFY serverHostChanged FINAL)
    Q_PROPERTY(QStringList serverHostsLastUsed READ serverHostsLastUsed NOTIFY serverHostsLastUsedChanged FINAL)
    Q_PROPERTY(QString serverHostConfig READ serverHostConfig NOTIFY serverHostConfigChanged FINAL)
    Q_PROPERTY(QString serverHostFallback READ serverHostFallback NOTIFY serverHostFallbackChanged FINAL)
    Q_PROPERTY(ushort serverPort READ serverPort NOTIFY serverPortChanged FINAL)
    Q_PROPERTY(ServerMode::Type serverMode READ serverMode NOTIFY serverModeChanged FINAL)
    Q_PROPERTY(bool connectedGlobal READ connectedGlobal NOTIFY connectedGlobalChanged FINAL)
    Q_PROPERTY(bool connectedSpecific READ connectedSpecific NOTIFY connectedSpecificChanged FINAL)
    Q_PROPERTY(bool updateAvailable READ updateAvailable NOTIFY updateAvailableChanged FINAL)
    Q_PROPERTY(QString yearBeginN0 READ yearBeginN0 NOTIFY yearBeginN0Changed FINAL)
    Q_PROPERTY(QString yearEndN0 READ yearEndN0 NOTIFY yearEndN0Changed FINAL)
    Q_PROPERTY(QString yearBeginN1 READ yearBeginN1 NOTIFY yearBeginN1Changed FINAL)
    Q_PROPERTY(QString yearEndN1 READ yearEndN1 NOTIFY yearEndN1Changed FINAL)
    Q_PROPERTY(QString yearBeginPrev READ yearBeginPrev NOTIFY yearBeginPrevChanged FINAL)
    Q_PROPERTY(QString yearEndPrev READ yearEndPrev NOTIFY yearEndPrevChanged FINAL)
    Q_PROPERTY(QString currentDate READ currentDate NOTIFY currentDateChanged FINAL)
    Q_PROPERTY(QString myOmbrelDoc READ myOmbrelDoc CONSTANT FINAL)
    Q_PROPERTY(ObjectListModelBase *cachedImages READ cachedImages CONSTANT FINAL)
    Q_PROPERTY(ObjectListModelBase *downloadQueue READ downloadQueue CONSTANT FINAL)
    // Uploads and removals the server has not answered yet, waiting for their connection or for
    // their reply: what closing the application now would lose.
    Q_PROPERTY(int pendingUploads READ pendingUploads NOTIFY pendingUploadsChanged FINAL)

public:
    static constexpr ushort httpPort = 13000;
    static constexpr ushort globalSocketPort = 13001;
    // The most of a detection answer that is read: only its presence counts.
    static constexpr int detectionPrefixBytes = 1024;

    // What a root sees of its process and how long it waits; tests give their own.
    struct Setup {
        QStringList arguments;
        QString appDir;          // where the executable and its configuration files lie
        QString executablePath;  // the running program, compared with the digest of a new build
        Platform::Type platform = Platform::UNKNOWN;
        bool startNothing = false; // no detection and no update check at construction
        int reconnectDelayMs = 5000;
        int socketOpenTimeoutMs = 20000;  // an opening WebSocket not connected by then is aborted
        int socketPingIntervalMs = 60000;
        int socketPongTimeoutMs = 30000;  // a ping without a pong by then aborts the connection
        int detectionRetryMs = 10000;
        int detectionTimeoutMs = 10000;
        int appUpdateDelayMs = 5000;
        int launcherUpdateDelayMs = 10000;
        int updateRequestTimeoutMs = 30000; // of silence, as the two below
        int datesRefreshMs = 60000;
        // Limits of silence (see abortReplyWhenSilent): a slow line finishes a large transfer.
        int imageRequestTimeoutMs = 30000;  // one fetch of the image cache
        int downloadTimeoutMs = 120000;     // one file of a bulk download
        int downloadRetryDelayMs = 2000;    // pause before a failed file is asked again
        int downloadMaxAttempts = 3;        // transfers of one file before it is given up
        // Ceilings on what the outside may make the client hold; anything larger is refused with
        // one log line and changes nothing.
        qint64 maxFrameBodyBytes = FrameCodec::defaultMaxBodyBytes; // a frame's body, both ways
        qint64 updateMaxReplyBytes = qint64(256) << 20; // an update registry's answer
        qint64 launcherMaxBytes = qint64(512) << 20;    // the launcher executable an update holds
        qint64 imageMaxBytes = qint64(20) << 20;        // one picture of the image store, fetched or uploaded
        qint64 downloadMaxBytes = qint64(1) << 30;      // one file of a bulk download (streamed to disk)
        // Far above one screen of pictures: beyond it, the pictures no view shows go, least
        // recently asked for first (see ImageCacheEntry::costBytes).
        qint64 imageCacheMaxBytes = qint64(64) << 20;
        qint64 uploadQueueMaxBytes = qint64(64) << 20;  // uploads waiting for their connection
    };
    // The running process's arguments, folder, executable and platform with the standard delays.
    static Setup processSetup();

    ~ClientBase() override;

    DatabaseDef *tables() const;
    Application::Type appType() const { return m_appType; }
    bool isAppPC() const { return m_appType == Application::OMBREL_PMS || m_appType == Application::OMBREL_BO; }
    bool isAppMobile() const { return m_appType == Application::OMBREL_APP || m_appType == Application::OMBREL_MAN; }
    bool isAppPro() const { return m_appType == Application::OMBREL_PMS || m_appType == Application::OMBREL_MAN; }
    bool isAppPerso() const { return m_appType == Application::OMBREL_APP; }
    bool isAppInternal() const { return m_appType == Application::OMBREL_BO; }
    const QString &homeDirPath() const { return m_homeDirPath; }
    const QString &serverHost() const { return m_serverHost; }
    const QStringList &serverHostsLastUsed() const { return m_serverHostsLastUsed; }
    const QString &serverHostConfig() const { return m_serverHostConfig; }
    const QString &serverHostFallback() const { return m_serverHostFallback; }
    ushort serverPort() const { return m_serverPort; }
    ServerMode::Type serverMode() const { return m_serverMode; }
    bool connectedGlobal() const { return m_connectedGlobal; }
    bool connectedSpecific() const { return m_connectedSpecific; }
    bool updateAvailable() const { return m_updateAvailable; }
    QString yearBeginN0() const;
    QString yearEndN0() const;
    QString yearBeginN1() const;
    QString yearEndN1() const;
    QString yearBeginPrev() const;
    QString yearEndPrev() const;
    QString currentDate() const;
    const QString &myOmbrelDoc() const { return m_myOmbrelDoc; }
    ObjectListModelBase *cachedImages() const;
    ObjectListModelBase *downloadQueue() const;
    int pendingUploads() const { return m_pendingUploads; }

    const QString &configDir() const { return m_configDir; }
    const QString &appDir() const { return m_setup.appDir; }
    const QJsonObject &identity() const { return m_identity; }
    Socket *globalSocket() const { return m_globalSocket; }
    Socket *serviceSocket() const { return m_serviceSocket; }
    // The uploads waiting for their connection or their reply (diagnostics, tests).
    const UploadQueue &uploadQueue() const { return m_uploads; }
    // "%1/ombrel-launcher.exe" on Windows, "%1/ombrel-launcher" elsewhere: the file that is
    // written and the program that is started.
    QString launcherExecutablePath() const;

    // Addresses in the image store; empty when an input is empty (or a picture number below 1).
    QString hotelLogoUrl(const QString &hotelGuid) const;
    QString hotelPictureUrl(const QString &hotelGuid, int num) const;
    QString hotelSignatureUrl(const QString &hotelGuid) const;
    QString parentSignatureUrl(const QString &parentGuid) const;
    QString petPhotoUrl(const QString &petGuid) const;
    QString userAvatarUrl(const QString &userGuid) const;
    QString contactPhotoUrl(const QString &contactGuid) const;
    QString petInfoPhotoUrl(const QString &petInfoGuid) const;
    QString roomPreviewUrl(const QString &classGuid) const;
    QString hotelContractSignatureUrl(const QString &resaGuid) const;
    QString sitterContractSignatureUrl(const QString &contractGuid) const;
    QString trainerContractSignatureUrl(const QString &tcGuid) const;
    QString productThumbnailUrl(const QString &productGuid, bool fullsize) const;
    QString categoryThumbnailUrl(const QString &categoryGuid, bool fullsize) const;
    QString parentKeyPictureUrl(const QString &parentKeyGuid, bool fullsize) const;
    QString interCheckinPictureUrl(const QString &interventionGuid, bool fullsize) const;
    QString interCheckoutPictureUrl(const QString &interventionGuid, bool fullsize) const;
    QString parentInfoHomeAlarmPictureUrl(const QString &parentInfoGuid, bool fullsize) const;
    QString parentInfoHomeHintsPictureUrl(const QString &parentInfoGuid, bool fullsize) const;

    // The cache entry of `url` (created and fetched on a miss unless `lookupOnly`); null for an
    // empty URL or a lookup miss.
    ImageCacheEntry *getCachedImage(const QString &url, bool lookupOnly);
    // Fetches again the cached images an upload of `type` with `slug` may have changed.
    void refreshCachedImages(FileType::Type type, const QString &slug, bool lookupOnly);

    Q_INVOKABLE Ombrel::ImageCacheEntry *getCachedHotelLogo(const QString &hotelGuid);
    Q_INVOKABLE Ombrel::ImageCacheEntry *getCachedHotelPicture(const QString &hotelGuid, int num);
    Q_INVOKABLE Ombrel::ImageCacheEntry *getCachedHotelSignature(const QString &hotelGuid);
    Q_INVOKABLE Ombrel::ImageCacheEntry *getCachedParentSignature(const QString &parentGuid);
    Q_INVOKABLE Ombrel::ImageCacheEntry *getCachedPetPhoto(const QString &petGuid);
    Q_INVOKABLE Ombrel::ImageCacheEntry *getCachedContactPhoto(const QString &contactGuid);
    Q_INVOKABLE Ombrel::ImageCacheEntry *getCachedUserAvatar(const QString &userGuid);
    Q_INVOKABLE Ombrel::ImageCacheEntry *getCachedPetInfoPhoto(const QString &petInfoGuid);
    Q_INVOKABLE Ombrel::ImageCacheEntry *getCachedRoomPreview(const QString &classGuid);
    Q_INVOKABLE Ombrel::ImageCacheEntry *getCachedProductThumbnail(const QString &productGuid, bool fullsize);
    Q_INVOKABLE Ombrel::ImageCacheEntry *getCachedCategoryThumbnail(const QString &categoryGuid, bool fullsize);
    Q_INVOKABLE Ombrel::ImageCacheEntry *getCachedParentKeyPicture(const QString &parentKeyGuid, bool fullsize);
    Q_INVOKABLE Ombrel::ImageCacheEntry *getCachedInterCheckinPicture(const QString &interventionGuid, bool fullsize);
    Q_INVOKABLE Ombrel::ImageCacheEntry *getCachedInterCheckoutPicture(const QString &interventionGuid, bool fullsize);
    Q_INVOKABLE Ombrel::ImageCacheEntry *getCachedParentInfoHomeAlarmPicture(const QString &parentInfoGuid, bool fullsize);
    Q_INVOKABLE Ombrel::ImageCacheEntry *getCachedParentInfoHomeHintsPicture(const QString &parentInfoGuid, bool fullsize);
    Q_INVOKABLE Ombrel::ImageCacheEntry *getCachedHotelContractSignature(const QString &resaGuid);
    Q_INVOKABLE Ombrel::ImageCacheEntry *getCachedSitterContractSignature(const QString &contractGuid);
    Q_INVOKABLE Ombrel::ImageCacheEntry *getCachedTrainerContractSignature(const QString &tcGuid);

    Q_INVOKABLE void imagePicker(FileType::Type type, const QString &slug);
    Q_INVOKABLE void uploadImage(FileType::Type type, const QString &slug, const QByteArray &bytes, const QString &hotelGuid);
    Q_INVOKABLE void uploadImage(FileType::Type type, const QString &slug, const QByteArray &bytes);
    Q_INVOKABLE void uploadImage(FileType::Type type, const QString &slug, const QString &path, const QString &hotelGuid);
    Q_INVOKABLE void uploadImage(FileType::Type type, const QString &slug, const QString &path);
    Q_INVOKABLE void uploadImage(FileType::Type type, const QString &slug, Ombrel::DrawableArea *drawable, const QString &hotelGuid);
    Q_INVOKABLE void uploadImage(FileType::Type type, const QString &slug, Ombrel::DrawableArea *drawable);
    Q_INVOKABLE void removeImage(FileType::Type type, const QString &slug, const QString &hotelGuid);
    Q_INVOKABLE void removeImage(FileType::Type type, const QString &slug);

    Q_INVOKABLE void initBulkDownload(Ombrel::DownloadPack *pack);
    Q_INVOKABLE void openDownloadFolder(Ombrel::DownloadPack *pack);
    Q_INVOKABLE void saveDownloadAsZip(Ombrel::DownloadPack *pack);
    Q_INVOKABLE void clearDownloadFromQueue(Ombrel::DownloadPack *pack);

    // One step of a transfer chain: asks for the first file of the pack that is neither done,
    // given up nor held by another chain, after settling the files already present (and failing
    // those whose name is unsafe or taken); true when a transfer was asked for (sent, or waiting
    // for a connection to its server), false when the chain has nothing left to take.
    bool downloadNextEntry(DownloadPack *pack);
    // Keeps `object` under each of its identifiers (later objects replace earlier ones).
    void registerObject(RegisteredObject *object);
    const QHash<qint64, QPointer<RegisteredObject>> &objectsById() const { return m_objectsById; }
    const QHash<qint32, QPointer<RegisteredObject>> &objectsByIndex(int index) const { return m_objectsByIndex[index]; }

    // Makes `serverHost` the host in use and the first of the recent ones; a host that is no
    // valid server host (see isValidServerHost) is refused and changes nothing.
    Q_INVOKABLE void setCustomServerHost(const QString &serverHost);
    Q_INVOKABLE bool isValidServerHost(const QString &host) const;
    Q_INVOKABLE void proceedAppUpdate();
    Q_INVOKABLE QString getHostAndPort(ushort port) const;
    Q_INVOKABLE QString canonized(const QString &str) const;
    Q_INVOKABLE QString computeAge(const QString &birthday, const QString &reference) const;
    Q_INVOKABLE QString computeDuration(const QString &begin, const QString &end, bool night) const;
    Q_INVOKABLE QString computeTimeDiff(const QString &datetime, const QString &reference) const;

Q_SIGNALS:
    void serverHostChanged(const QString &serverHost);
    void serverHostsLastUsedChanged(const QStringList &serverHostsLastUsed);
    void serverHostConfigChanged(const QString &serverHostConfig);
    void serverHostFallbackChanged(const QString &serverHostFallback);
    void serverPortChanged(ushort serverPort);
    void serverModeChanged(ServerMode::Type serverMode);
    void connectedGlobalChanged(bool connectedGlobal);
    void connectedSpecificChanged(bool connectedSpecific);
    void updateAvailableChanged(bool updateAvailable);
    void yearBeginN0Changed();
    void yearEndN0Changed();
    void yearBeginN1Changed();
    void yearEndN1Changed();
    void yearBeginPrevChanged();
    void yearEndPrevChanged();
    void currentDateChanged();
    void loggedIn();
    void loggedOut();
    void imageRequested(FileType::Type type, const QString &slug);
    void downloadInitiated(const QString &title, int counter);
    void pendingUploadsChanged(int pendingUploads);

protected:
    explicit ClientBase(Application::Type appType, QObject *parent = nullptr);
    ClientBase(Application::Type appType, const Setup &setup, QObject *parent = nullptr);

    // For the derived application: the service port it wants (0: none); emits on change. A change
    // ends the session with the old port's establishment at once (connectedSpecific turns false):
    // the uploads it left were made for that establishment and are dropped, and an upload made
    // from then on waits for the new port's session.
    bool setServerPort(ushort serverPort);
    // Marks an update as available (once; emits on change).
    void setUpdateAvailable();

protected Q_SLOTS:
    void doRecomputeDates();
    void doReconnectGlobal();
    void doReconnectSpecific();
    void doDisconnectSpecific();
    void doTryDetectServerMode();

    virtual void onWsGlobalRecvFrame(const Ombrel::Frame &frame) = 0;
    virtual void onWsServiceRecvFrame(const Ombrel::Frame &frame) = 0;
    virtual void tryLogout();
    virtual QString currentHotelGuid() const;

private:
    void applyCeilings();
    void chooseServerHost();
    void startUpdateChecks();
    void onGlobalDisconnected();
    void onServiceDisconnected();
    // Opens `connection` at `url`, ending what it had open elsewhere as a disconnection would.
    void openConnection(UploadQueue::Connection connection, const QUrl &url);
    // The connection is gone (dropped, closed or replaced): no longer introduced, and what it left
    // unanswered goes out again after the next introduction.
    void connectionEnded(UploadQueue::Connection connection);
    void onServerModeChanged(ServerMode::Type serverMode);
    void onGlobalFrame(const Ombrel::Frame &frame);
    void onServiceFrame(const Ombrel::Frame &frame);
    // The handling both connections share; `connected` tells whether the frame was a CONNECT
    // reply without an error code.
    void handleSessionFrame(Socket *socket, const Frame &frame, bool *connected);
    void onAppUpdaterResponse(UpdaterResponse::Type response, const QByteArray &bytes);
    void onLauncherUpdaterResponse(UpdaterResponse::Type response, const QByteArray &bytes);
    void onUploadFileReply(const Ombrel::Frame &frame, UploadQueue::Connection connection);
    void onFileUploadedEvent(const Ombrel::Frame &frame);
    // Fills a store template: %1 the store's host and port, then `parts`; empty when one is.
    QString storeUrl(const QString &pattern, const QStringList &parts) const;
    // Lets go of the pictures no view shows, least recently asked for first, until the cache
    // holds no more than Setup::imageCacheMaxBytes; the entry asked for last stays.
    void trimImageCache();
    // The UPLOAD_FILE request, with the bytes as its one attachment unless it is a removal.
    // Writes the reply's body into the sink as it arrives.
    void streamInto(QNetworkReply *reply, DownloadTransfer *transfer);
    // Settles `entry` when it is present or cannot be fetched, else asks for its transfer (true).
    bool downloadEntry(DownloadPack *pack, DownloadEntry *entry, TakenNames &taken);
    // Hands the transfer to the network once its server has a connection for it; nothing when it
    // is no longer asked for (it ends here then).
    QNetworkReply *sendTransfer(DownloadTransfer &transfer);
    // A transfer sent is aborted, one waiting for a connection ends now, unsent.
    void stopTransfer(DownloadTransfer &transfer);
    // `reply` is null for a transfer that ended before it was sent.
    void onDownloadFinished(QNetworkReply *reply, DownloadTransfer &transfer);
    void retryOrGiveUp(DownloadPack *pack, DownloadEntry *entry, const QString &why);
    // The chain that held a transfer takes the next entry, or ends (also when the listeners of
    // the step took the root away).
    static void continueDownloadChain(const QPointer<ClientBase> &root, const QPointer<DownloadPack> &pack);
    // A new chain for the pack, counted when it takes a file.
    void startDownloadChain(DownloadPack *pack);
    // A chain lets go of an entry (done, given up, dropped or its pack gone): a new series of
    // attempts, and the packs that waited for it resume.
    static void releaseDownloadEntry(const QPointer<ClientBase> &root, DownloadEntry *entry);
    void endDownloadSteps();
    void sendUploadRequest(FileType::Type type, const QString &slug, const QString &hotelGuid, const QByteArray *bytes);
    // The bytes of a picture as the image store can show them: as given within its ceiling, else
    // prepared as the upload helper prepares pictures; empty, after one log line, when not even
    // that fits.
    QByteArray storablePicture(const QByteArray &bytes) const;
    // Whether a frame written now on `connection` reaches an introduced session.
    bool isIntroduced(UploadQueue::Connection connection) const;
    Socket *socketOf(UploadQueue::Connection connection) const;
    void sendUpload(UploadQueue::Connection connection, const Frame &frame);
    void sendWaitingUploads(UploadQueue::Connection connection);
    // The connection dropped before the server answered its uploads: they go out again after the
    // reconnection.
    void requeueUnansweredUploads(UploadQueue::Connection connection);
    // The sessions ended: what they left unanswered never goes out; `when` ends the log line.
    void endUploadSessions(bool global, bool service, const char *when);
    // The line of every drop of uploads the server has not answered, `when` telling what dropped
    // them: nothing is let go without a word.
    static void logDroppedUploads(const char *when, const UploadQueue::Unsettled &dropped);
    void notePendingUploads();
    QNetworkReply *getWithTimeout(const QString &url);
    // A detection request succeeded: a 2xx status with a body.
    static bool isDetectionAnswer(const QNetworkReply *reply, const QByteArray &body);
    void onProxifiedDetectionFinished(QNetworkReply *reply);
    void onLegacyDetectionFinished(QNetworkReply *reply);
    void setServerMode(ServerMode::Type serverMode);
    void setConnected(bool *flag, bool value, void (ClientBase::*signal)(bool));

    const Setup m_setup;
    const Application::Type m_appType;
    QString m_homeDirPath;
    QString m_serverHost;
    QStringList m_serverHostsLastUsed;
    QString m_serverHostConfig;
    QString m_serverHostFallback;
    ushort m_serverPort = 0;
    ServerMode::Type m_serverMode = ServerMode::UNDETECTED;
    bool m_connectedGlobal = false;
    bool m_connectedSpecific = false;
    bool m_updateAvailable = false;
    QDate m_yearBeginN0;
    QDate m_yearEndN0;
    QDate m_yearBeginN1;
    QDate m_yearEndN1;
    QDate m_yearBeginPrev;
    QDate m_yearEndPrev;
    QDate m_currentDate;
    QString m_myOmbrelDoc;
    ObjectListModel<ImageCacheEntry> *m_cachedImages = nullptr;
    ObjectListModel<DownloadPack> *m_downloadQueue = nullptr;
    // Parent of the transfers and retry pauses under way, ended first when the root goes.
    QObject *m_downloadSteps = new QObject(this);
    QString m_configDir;
    QSettings *m_settings = nullptr;
    QWebSocket *m_globalWebSocket = nullptr;
    QWebSocket *m_serviceWebSocket = nullptr;
    Socket *m_globalSocket = nullptr;
    Socket *m_serviceSocket = nullptr;
    AppUpdater *m_appUpdater = nullptr;
    AppUpdater *m_launcherUpdater = nullptr;
    QJsonObject m_identity;
    QNetworkAccessManager *m_network = nullptr;
    QTimer m_datesTimer;
    FileMd5Cache m_runningExecutableMd5;
    UploadQueue m_uploads;
    int m_pendingUploads = 0;
    quint64 m_imageUseClock = 0;
    qint64 m_imageCacheBytes = 0; // at least what the image cache holds
    QHash<qint64, QPointer<RegisteredObject>> m_objectsById;
    QHash<qint32, QPointer<RegisteredObject>> m_objectsByIndex[5];
};

} // namespace Ombrel
