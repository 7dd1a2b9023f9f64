#pragma once

#include "client/clientenums.h"
#include "client/frame.h"
#include "core/enums.h"
#include "data/lists/objectlistmodel.h"
#include "launcher/updaterenums.h"

#include <QDate>
#include <QJsonObject>
#include <QObject>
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
class DownloadPack;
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

public:
    static constexpr ushort httpPort = 13000;
    static constexpr ushort globalSocketPort = 13001;

    // What a root sees of its process and how long it waits; tests give their own.
    struct Setup {
        QStringList arguments;
        QString appDir;          // where the executable and its configuration files lie
        QString executablePath;  // the running program, compared with the digest of a new build
        Platform::Type platform = Platform::UNKNOWN;
        bool startNothing = false; // no detection and no update check at construction
        int reconnectDelayMs = 5000;
        int detectionRetryMs = 10000;
        int detectionTimeoutMs = 10000;
        int appUpdateDelayMs = 5000;
        int launcherUpdateDelayMs = 10000;
        int updateRequestTimeoutMs = 30000;
        int datesRefreshMs = 60000;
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

    const QString &configDir() const { return m_configDir; }
    const QString &appDir() const { return m_setup.appDir; }
    const QJsonObject &identity() const { return m_identity; }
    Socket *globalSocket() const { return m_globalSocket; }
    Socket *serviceSocket() const { return m_serviceSocket; }
    // "%1/ombrel-launcher.exe" on Windows, "%1/ombrel-launcher" elsewhere: the file that is
    // written and the program that is started.
    QString launcherExecutablePath() const;

    Q_INVOKABLE void setCustomServerHost(const QString &serverHost);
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

protected:
    explicit ClientBase(Application::Type appType, QObject *parent = nullptr);
    ClientBase(Application::Type appType, const Setup &setup, QObject *parent = nullptr);

    // For the derived application: the service port it wants (0: none); emits on change.
    bool setServerPort(ushort serverPort);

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
    void chooseServerHost();
    void startUpdateChecks();
    void onGlobalDisconnected();
    void onServiceDisconnected();
    void onServerModeChanged(ServerMode::Type serverMode);
    void onGlobalFrame(const Ombrel::Frame &frame);
    void onServiceFrame(const Ombrel::Frame &frame);
    // The handling both connections share; `connected` tells whether the frame was a CONNECT
    // reply without an error code.
    void handleSessionFrame(Socket *socket, const Frame &frame, bool *connected);
    void onAppUpdaterResponse(UpdaterResponse::Type response, const QByteArray &bytes);
    void onLauncherUpdaterResponse(UpdaterResponse::Type response, const QByteArray &bytes);
    void onUploadFileReply(const Ombrel::Frame &frame);
    void onFileUploadedEvent(const Ombrel::Frame &frame);
    QNetworkReply *getWithTimeout(const QString &url);
    void onProxifiedDetectionFinished(QNetworkReply *reply);
    void onLegacyDetectionFinished(QNetworkReply *reply);
    void setServerMode(ServerMode::Type serverMode);
    void setConnected(bool *flag, bool value, void (ClientBase::*signal)(bool));
    void setUpdateAvailable();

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
};

} // namespace Ombrel
