/*
 * Acts as the client's root object. Construction takes the process's own Setup or an injected one,
 * builds the image cache, settings, the global and service WebSockets and two updaters, picks the
 * server host, starts the date refresh, and then, unless startNothing is set, starts detecting the
 * server mode. Detection tries the proxified address form (port.host) and then the legacy one
 * (host:port), retrying until one answers. A found mode opens the global connection, and a new
 * service port opens the service connection. Frames from both sockets pass through
 * handleSessionFrame, which answers the greeting with the client's identity; the session counts as
 * connected only once the CONNECT reply succeeds and waiting uploads have been sent.
 */
#include "client/clientbase.h"

#include "client/downloadpack.h"
#include "client/imagecacheentry.h"
#include "client/serverhost.h"
#include "client/socket.h"
#include "core/datetimetext.h"
#include "core/fileutils.h"
#include "core/globalclock.h"
#include "core/platform.h"
#include "core/replysize.h"
#include "core/replytimeout.h"
#include "data/lists/objectlistmodel.h"
#include "data/schema/databasedef.h"
#include "launcher/appupdater.h"
#include "launcher/executableinstaller.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QQmlEngine>
#include <QSettings>
#include <QStandardPaths>
#include <QWebSocket>

namespace Ombrel {

namespace {

// Read back only on non-desktop platforms, in chooseServerHost; setCustomServerHost writes both
// keys on every platform.
const QString settingsHostKey = QStringLiteral("server_host");
const QString settingsHostsLastUsedKey = QStringLiteral("server_hosts_last_used");

// Stores the value and emits the argument-less notify signal only on change.
template <typename Signal>
void assignDate(ClientBase *root, QDate &member, const QDate &value, Signal signal)
{
    // With member equal to value nothing is stored and no signal fires, so repeated refreshes on
    // the same day stay silent.
    if (member == value)
        return;
    member = value;
    (root->*signal)();
}

} // namespace

// The real process's values; the other constructor accepts any Setup instead.
ClientBase::Setup ClientBase::processSetup()
{
    Setup setup;
    setup.arguments = QCoreApplication::arguments();
    setup.appDir = QCoreApplication::applicationDirPath();
    setup.executablePath = QCoreApplication::applicationFilePath();
    setup.platform = currentPlatform();
    return setup;
}

ClientBase::ClientBase(Application::Type appType, QObject *parent)
    : ClientBase(appType, processSetup(), parent)
{
}

// The order matters: the sockets and updaters must exist before applyCeilings and the deadline
// calls configure them, the identity must be filled before any greeting is answered, and the host
// must be chosen before detection builds its URLs from m_serverHost.
ClientBase::ClientBase(Application::Type appType, const Setup &setup, QObject *parent)
    : QObject(parent)
    , m_setup(setup)
    , m_appType(appType)
    , m_homeDirPath(QDir::homePath())
{
    // Registered so that these types can travel through queued connections and QVariant.
    qRegisterMetaType<Ombrel::Frame>("Ombrel::Frame");
    qRegisterMetaType<ServerMode::Type>("ServerMode::Type");

    m_myOmbrelDoc = readTextFile(QStringLiteral(":/res/myombrel_twins.html"));

    // Cached images are keyed by their URL; the download queue has no key.
    m_cachedImages = new ObjectListModel<ImageCacheEntry>(this, &ImageCacheEntry::imageUrl);
    m_downloadQueue = new ObjectListModel<DownloadPack>(this);

    m_configDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    m_settings = new QSettings(QStringLiteral("%1/config.ini").arg(m_configDir), QSettings::IniFormat, this);

    m_globalWebSocket = new QWebSocket(QString(), QWebSocketProtocol::Version13);
    m_globalSocket = new Socket(m_globalWebSocket, this);
    m_serviceWebSocket = new QWebSocket(QString(), QWebSocketProtocol::Version13);
    m_serviceSocket = new Socket(m_serviceWebSocket, this);
    // Both connections get the same open and pong deadlines and the same ping interval from the
    // setup.
    for (Socket *socket : {m_globalSocket, m_serviceSocket}) {
        socket->setDeadlines(m_setup.socketOpenTimeoutMs, m_setup.socketPongTimeoutMs);
        socket->setPingInterval(m_setup.socketPingIntervalMs);
    }
    // One updater for the running application's type and one for the launcher, both reading the
    // same arguments and directory.
    m_appUpdater = new AppUpdater(m_appType, m_setup.arguments, m_setup.appDir, this);
    m_launcherUpdater = new AppUpdater(Application::OMBREL_LAUNCHER, m_setup.arguments, m_setup.appDir, this);
    m_appUpdater->setRequestTimeout(m_setup.updateRequestTimeoutMs);
    m_launcherUpdater->setRequestTimeout(m_setup.updateRequestTimeoutMs);
    applyCeilings();
    // m_identity is the payload base for every CONNECT request sent in handleSessionFrame.
    m_identity.insert(ProtocolKeys::application, enumKeyName<Application>(m_appType));
    m_identity.insert(ProtocolKeys::version, QCoreApplication::applicationVersion());
    m_identity.insert(ProtocolKeys::architecture, enumKeyName<Architecture>(currentArchitecture()));
    m_identity.insert(ProtocolKeys::platform, enumKeyName<Platform>(m_setup.platform));
    // Keeps the QML engine from ever deleting this root object.
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);

    connect(m_globalWebSocket, &QWebSocket::connected, this, []() { qInfo() << "CONNECTED TO GLOBAL SOCKET"; });
    connect(m_globalWebSocket, &QWebSocket::disconnected, this, &ClientBase::onGlobalDisconnected);
    connect(m_serviceWebSocket, &QWebSocket::connected, this, []() { qInfo() << "CONNECTED TO SERVICE SOCKET"; });
    connect(m_serviceWebSocket, &QWebSocket::disconnected, this, &ClientBase::onServiceDisconnected);
    connect(m_globalSocket, &Socket::recv, this, &ClientBase::onGlobalFrame);
    connect(m_serviceSocket, &Socket::recv, this, &ClientBase::onServiceFrame);
    // Queued, so the service reconnection runs after setServerPort has stored the port and
    // returned.
    connect(this, &ClientBase::serverPortChanged, this, &ClientBase::doReconnectSpecific, Qt::QueuedConnection);
    // The application says when its user leaves: the next session may be someone else's.
    connect(this, &ClientBase::loggedOut, this, [this]() { endUploadSessions(true, true, "at logout"); });

    // Single-shot, and restarted at the end of doRecomputeDates, so the dates refresh every
    // datesRefreshMs.
    m_datesTimer.setSingleShot(true);
    m_datesTimer.setInterval(m_setup.datesRefreshMs);
    connect(&m_datesTimer, &QTimer::timeout, this, &ClientBase::doRecomputeDates);
    // Fills the dates at once instead of waiting a full interval.
    doRecomputeDates();

    qInfo() << ">>> [DB] App config directory path" << m_configDir;
    QDir().mkpath(m_configDir);

    chooseServerHost();

    if (isDesktopPlatform(m_setup.platform) && !m_setup.startNothing)
        startUpdateChecks();

    // Connected before detection starts, so no mode change is missed.
    connect(this, &ClientBase::serverModeChanged, this, &ClientBase::onServerModeChanged);
    if (!m_setup.startNothing)
        doTryDetectServerMode();
}

// Both updaters take launcherMaxBytes as their executable limit, whichever application type they
// serve.
void ClientBase::applyCeilings()
{
    m_globalSocket->setMaxBodyBytes(m_setup.maxFrameBodyBytes);
    m_serviceSocket->setMaxBodyBytes(m_setup.maxFrameBodyBytes);
    for (AppUpdater *updater : {m_appUpdater, m_launcherUpdater}) {
        updater->setMaxReplyBytes(m_setup.updateMaxReplyBytes);
        updater->setMaxExecutableBytes(m_setup.launcherMaxBytes);
    }
}

ClientBase::~ClientBase()
{
    // Download steps end before the WebSockets are cut off from this object.
    endDownloadSteps();
    // The WebSockets outlive this object until their deferred deletion: nothing they still
    // report may reach a root that is gone.
    m_globalWebSocket->disconnect(this);
    m_serviceWebSocket->disconnect(this);
    // Only uploads that were never settled are logged as dropped.
    logDroppedUploads("at closing", m_uploads.unsettled());
}

DatabaseDef *ClientBase::tables() const
{
    return DatabaseDef::instance();
}

ObjectListModelBase *ClientBase::cachedImages() const
{
    return m_cachedImages;
}

ObjectListModelBase *ClientBase::downloadQueue() const
{
    return m_downloadQueue;
}

// Each date is kept as a QDate and turned into storage text on every read.
QString ClientBase::yearBeginN0() const { return formatStorageDate(m_yearBeginN0); }
QString ClientBase::yearEndN0() const { return formatStorageDate(m_yearEndN0); }
QString ClientBase::yearBeginN1() const { return formatStorageDate(m_yearBeginN1); }
QString ClientBase::yearEndN1() const { return formatStorageDate(m_yearEndN1); }
QString ClientBase::yearBeginPrev() const { return formatStorageDate(m_yearBeginPrev); }
QString ClientBase::yearEndPrev() const { return formatStorageDate(m_yearEndPrev); }
QString ClientBase::currentDate() const { return formatStorageDate(m_currentDate); }

// The ".exe" suffix is added only on MS_WINDOWS; every other platform gets the bare name in the
// application directory.
QString ClientBase::launcherExecutablePath() const
{
    return m_setup.platform == Platform::MS_WINDOWS ? QStringLiteral("%1/ombrel-launcher.exe").arg(m_setup.appDir)
                                                    : QStringLiteral("%1/ombrel-launcher").arg(m_setup.appDir);
}

// Does nothing at this level. handleSessionFrame still calls it when the server demands a logout.
void ClientBase::tryLogout()
{
}

// A null string: no hotel is known at this level.
QString ClientBase::currentHotelGuid() const
{
    return QString();
}

// ---- host selection ----

void ClientBase::chooseServerHost()
{
    const QString launcherFile = AppUpdater::launcherConfigPath(m_setup.appDir);
    const QString hostFile = AppUpdater::hostConfigPath(m_setup.appDir);
    const bool desktop = isDesktopPlatform(m_setup.platform);
    // Gathers fresh inputs on each call, so a second call sees whatever the writes left on disk.
    // Desktops read the launcher and host files; other platforms read the settings.
    const auto inputs = [&]() {
        ServerHostInputs in;
        in.platform = m_setup.platform;
        in.appType = m_appType;
        in.appDir = m_setup.appDir;
        in.arguments = m_setup.arguments;
        in.fallbackHost = defaultServerHost();
        in.testHost = testServerHost();
        if (desktop) {
            in.launcherFileExists = QFileInfo::exists(launcherFile);
            in.hostFileText = QFileInfo::exists(hostFile) ? readConfigLine(hostFile) : QString();
        } else {
            in.settingsHost = m_settings->value(settingsHostKey).toString();
            in.settingsHostsLastUsed = m_settings->value(settingsHostsLastUsedKey).toStringList();
        }
        return in;
    };

    // A choice may ask for the launcher or host file to be written. A null text means no write,
    // while an empty one is still written.
    ServerHostChoice choice = Ombrel::chooseServerHost(inputs());
    const bool writes = !choice.launcherFileText.isNull() || !choice.hostFileText.isNull();
    if (!choice.launcherFileText.isNull())
        writeTextFile(launcherFile, choice.launcherFileText);
    if (!choice.hostFileText.isNull())
        writeTextFile(hostFile, choice.hostFileText);
    if (writes) // what is on disk now, whether the writes succeeded or not
        choice = Ombrel::chooseServerHost(inputs());

    // All four host fields come from one choice, so they always agree with each other.
    m_serverHost = choice.serverHost;
    m_serverHostConfig = choice.serverHostConfig;
    m_serverHostsLastUsed = choice.serverHostsLastUsed;
    m_serverHostFallback = choice.serverHostFallback;
    for (const QString &source : qAsConst(choice.refusedSources))
        qWarning().noquote() << ">>> [NET] Ignored a server host that is no host name or IPv4 address, from" << source;
    qInfo().nospace() << ">>> [NET] Using server " << m_serverHost << " (from " << qPrintable(choice.source) << ")";
}

void ClientBase::setCustomServerHost(const QString &serverHost)
{
    // The same host changes nothing: no write and no signal.
    if (serverHost == m_serverHost)
        return;
    if (!Ombrel::isValidServerHost(serverHost)) {
        // The text is not logged: what a user types there may hold anything.
        qWarning() << ">>> [NET] Refused a server host that is no host name or IPv4 address";
        return;
    }
    // The new host is stored and announced before the recent-hosts list is rebuilt.
    m_serverHost = serverHost;
    m_settings->setValue(settingsHostKey, m_serverHost);
    emit serverHostChanged(m_serverHost);

    // Most recent first, with the configured and fallback hosts left out and duplicates dropped
    // while keeping their first occurrence. For the list [b, a], a new host a, and configured host
    // c: [a, b, a] becomes [a, b]. A host equal to the configured one is left out of the list as
    // well.
    QStringList hosts;
    hosts.reserve(m_serverHostsLastUsed.size() + 1);
    hosts << serverHost << m_serverHostsLastUsed;
    hosts.removeAll(m_serverHostConfig);
    hosts.removeAll(m_serverHostFallback);
    hosts.removeDuplicates();
    m_serverHostsLastUsed = hosts;
    emit serverHostsLastUsedChanged(m_serverHostsLastUsed);

    // Written to disk at once rather than when the settings object is destroyed.
    m_settings->setValue(settingsHostsLastUsedKey, m_serverHostsLastUsed);
    m_settings->sync();
}

bool ClientBase::isValidServerHost(const QString &host) const
{
    return Ombrel::isValidServerHost(host);
}

QString ClientBase::canonized(const QString &str) const
{
    return canonize(str);
}

// ---- server-mode detection ----

QString ClientBase::getHostAndPort(ushort port) const
{
    // For port 8080 and host h, PROXIFIED gives "8080.h" and LEGACY gives "h:8080". UNDETECTED
    // gives a null string, which is why both reconnect methods return early in that mode.
    switch (m_serverMode) {
    case ServerMode::PROXIFIED:
        return QStringLiteral("%1.%2").arg(port).arg(m_serverHost);
    case ServerMode::LEGACY:
        return QStringLiteral("%1:%2").arg(m_serverHost).arg(port);
    case ServerMode::UNDETECTED:
        break;
    }
    return QString();
}

QNetworkReply *ClientBase::getWithTimeout(const QString &url)
{
    // Created on the first detection only, and parented to this object.
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    QNetworkReply *reply = m_network->get(QNetworkRequest(QUrl(url)));
    // A server that accepts the connection and never answers would stall detection for good.
    abortReplyAfter(reply, m_setup.detectionTimeoutMs);
    // Detection only asks whether a body came: a server that sends a large one is cut short.
    keepReplyPrefix(reply, detectionPrefixBytes);
    return reply;
}

bool ClientBase::isDetectionAnswer(const QNetworkReply *reply, const QByteArray &body)
{
    // An error page (a 404, a captive portal's refusal) has a body too: only a success status
    // says that the server itself answered.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A 2xx status and a non-empty body are both required.
    return status >= 200 && status < 300 && !body.isEmpty();
}

// Each detection round tries the proxified form first.
void ClientBase::doTryDetectServerMode()
{
    qInfo() << ">>> [NET] Trying to detect PROXIFIED server...";
    QNetworkReply *reply = getWithTimeout(QStringLiteral("http://%1.%2/what_is_my_ua").arg(httpPort).arg(m_serverHost));
    connect(reply, &QNetworkReply::finished, this, [this, reply]() { onProxifiedDetectionFinished(reply); });
}

void ClientBase::onProxifiedDetectionFinished(QNetworkReply *reply)
{
    // The body is read before deleteLater. The deletion is deferred, so the status attribute can
    // still be read just below.
    const QByteArray body = replyPrefix(reply);
    reply->deleteLater();
    if (isDetectionAnswer(reply, body)) {
        qInfo() << ">>> [NET] Successfully detected PROXIFIED server";
        setServerMode(ServerMode::PROXIFIED);
        return;
    }
    qWarning() << ">>> [NET] Failed to detect PROXIFIED server !";
    qInfo() << ">>> [NET] Trying to detect LEGACY server...";
    QNetworkReply *legacy = getWithTimeout(QStringLiteral("http://%1:%2/what_is_my_ua").arg(m_serverHost).arg(httpPort));
    connect(legacy, &QNetworkReply::finished, this, [this, legacy]() { onLegacyDetectionFinished(legacy); });
}

void ClientBase::onLegacyDetectionFinished(QNetworkReply *reply)
{
    const QByteArray body = replyPrefix(reply);
    reply->deleteLater();
    if (isDetectionAnswer(reply, body)) {
        qInfo() << ">>> [NET] Successfully detected LEGACY server";
        setServerMode(ServerMode::LEGACY);
        return;
    }
    qWarning() << ">>> [NET] Failed to detect LEGACY server !";
    // Setting UNDETECTED when already undetected emits nothing. The retry repeats until one form
    // answers.
    setServerMode(ServerMode::UNDETECTED);
    QTimer::singleShot(m_setup.detectionRetryMs, this, &ClientBase::doTryDetectServerMode);
}

void ClientBase::setServerMode(ServerMode::Type serverMode)
{
    if (m_serverMode == serverMode)
        return;
    // serverModeChanged fires only on a real change, so onServerModeChanged reconnects once per
    // new mode.
    m_serverMode = serverMode;
    emit serverModeChanged(m_serverMode);
}

// ---- connections ----

bool ClientBase::setServerPort(ushort serverPort)
{
    // Returns false and ends nothing when the port is unchanged. setServerPort(0) on an already
    // cleared port is therefore a no-op.
    if (m_serverPort == serverPort)
        return false;
    // The session with the old port's establishment ends here, its connection open or not: what
    // it left is dropped, and what is made from now on waits for the new port's session.
    endUploadSessions(false, true, "at a change of service port");
    // The service flag drops before the port changes, so nothing sees the new port while still
    // marked connected.
    setConnected(&m_connectedSpecific, false, &ClientBase::connectedSpecificChanged);
    m_serverPort = serverPort;
    emit serverPortChanged(m_serverPort);
    return true;
}

void ClientBase::onServerModeChanged(ServerMode::Type serverMode)
{
    qInfo() << ">>> [DB] App server mode changed" << serverMode;
    // Queued, and only while the global socket is down and a mode is known.
    if (!m_connectedGlobal && serverMode != ServerMode::UNDETECTED)
        QMetaObject::invokeMethod(this, &ClientBase::doReconnectGlobal, Qt::QueuedConnection);
}

void ClientBase::doReconnectGlobal()
{
    if (m_serverMode == ServerMode::UNDETECTED)
        return;
    openConnection(UploadQueue::Global, QUrl(QStringLiteral("ws://%1").arg(getHostAndPort(globalSocketPort))));
}

void ClientBase::doReconnectSpecific()
{
    // Port 0 means no service establishment: nothing is opened.
    if (m_serverPort == 0 || m_serverMode == ServerMode::UNDETECTED)
        return;
    openConnection(UploadQueue::Service, QUrl(QStringLiteral("ws://%1").arg(getHostAndPort(m_serverPort))));
}

void ClientBase::openConnection(UploadQueue::Connection connection, const QUrl &url)
{
    const QWebSocket *webSocket = connection == UploadQueue::Global ? m_globalWebSocket : m_serviceWebSocket;
    // A session already introduced there (a reconnection timed before another one) goes on.
    if (isIntroduced(connection) && webSocket->requestUrl() == url)
        return;
    // Qt drops a socket it opens again without telling that it went: its end is taken as its
    // disconnection, before anything is written on the new one.
    if (webSocket->state() != QAbstractSocket::UnconnectedState)
        connectionEnded(connection);
    // Opened through the Socket wrapper, which carries the deadlines and ceilings set at
    // construction.
    socketOf(connection)->open(url);
}

void ClientBase::connectionEnded(UploadQueue::Connection connection)
{
    if (connection == UploadQueue::Global)
        setConnected(&m_connectedGlobal, false, &ClientBase::connectedGlobalChanged);
    else
        setConnected(&m_connectedSpecific, false, &ClientBase::connectedSpecificChanged);
    // Uploads sent but unanswered on this connection go back to waiting, to be sent again once a
    // session is introduced.
    requeueUnansweredUploads(connection);
}

void ClientBase::doDisconnectSpecific()
{
    // Sessions end first, then the port is cleared, so the close below cannot trigger a
    // reconnection: doReconnectSpecific returns for port 0.
    endUploadSessions(false, true, "at logout");
    setServerPort(0);
    m_serviceWebSocket->close(QWebSocketProtocol::CloseCodeNormal, QStringLiteral("LOGOUT"));
}

// Emits the new value only when the flag actually changes.
void ClientBase::setConnected(bool *flag, bool value, void (ClientBase::*signal)(bool))
{
    if (*flag == value)
        return;
    *flag = value;
    (this->*signal)(value);
}

void ClientBase::onGlobalDisconnected()
{
    qInfo() << "DISCONNECTED FROM GLOBAL SOCKET";
    connectionEnded(UploadQueue::Global);
    // The delayed reconnection still checks the mode when it runs, so an undetected server gets no
    // attempt.
    QTimer::singleShot(m_setup.reconnectDelayMs, this, &ClientBase::doReconnectGlobal);
}

void ClientBase::onServiceDisconnected()
{
    qInfo() << "DISCONNECTED FROM SERVICE SOCKET";
    connectionEnded(UploadQueue::Service);
    QTimer::singleShot(m_setup.reconnectDelayMs, this, &ClientBase::doReconnectSpecific);
}

// connected becomes true only for a CONNECT reply without error. The greeting is answered with the
// identity plus the socket's session id. Upload replies are routed by which socket they came on.
void ClientBase::handleSessionFrame(Socket *socket, const Frame &frame, bool *connected)
{
    *connected = false;
    if (frame.type() == FrameType::EVENT && frame.command() == CommandType::WELCOME_GREET) {
        QJsonObject payload = m_identity;
        payload.insert(ProtocolKeys::ssid, socket->session());
        socket->send(Frame(FrameType::REQUEST, CommandType::CONNECT, payload, QJsonValue()));
    } else if (frame.type() == FrameType::REPLY && frame.command() == CommandType::CONNECT) {
        const QJsonObject payload = frame.payload().toObject();
        // A refused introduction is no session: the peer's word about itself is not taken and
        // the connection does not count as usable, but a demanded logout is still honoured.
        if (frame.errorCode() == ErrorCode::NONE)
            socket->updateIdentity(payload);
        if (payload.value(ProtocolKeys::forceLogout) == QJsonValue(true)) {
            // The session is over for the user: nothing made in it goes out on either connection.
            endUploadSessions(true, true, "at a logout demanded by the server");
            tryLogout();
        }
        *connected = frame.errorCode() == ErrorCode::NONE;
    } else if (frame.type() == FrameType::REPLY && frame.command() == CommandType::UPLOAD_FILE) {
        onUploadFileReply(frame, socket == m_globalSocket ? UploadQueue::Global : UploadQueue::Service);
    } else if (frame.type() == FrameType::EVENT && frame.command() == CommandType::FILE_UPLOADED) {
        onFileUploadedEvent(frame);
    }
}

void ClientBase::onGlobalFrame(const Ombrel::Frame &frame)
{
    bool connected = false;
    handleSessionFrame(m_globalSocket, frame, &connected);
    if (connected) {
        // What waited goes out before anything the application sends on hearing of the session,
        // so that a newer upload of the same picture comes last.
        sendWaitingUploads(UploadQueue::Global);
        setConnected(&m_connectedGlobal, true, &ClientBase::connectedGlobalChanged);
    }
    // Checked on every global frame, whatever handleSessionFrame did with it.
    if (frame.type() == FrameType::EVENT && frame.command() == CommandType::APP_DEPLOYED) {
        const QString deployed = frame.payload().toObject().value(ProtocolKeys::execMd5).toString();
        // Hashed again only when the file changed: events may come often, the executable is large.
        const QString running = m_runningExecutableMd5.md5Hex(m_setup.executablePath);
        // A null hash, for an unreadable executable, never flags an update.
        if (!running.isNull() && running != deployed)
            setUpdateAvailable();
    }
    // Every frame still reaches onWsGlobalRecvFrame, after the session handling.
    onWsGlobalRecvFrame(frame);
}

void ClientBase::onServiceFrame(const Ombrel::Frame &frame)
{
    bool connected = false;
    handleSessionFrame(m_serviceSocket, frame, &connected);
    if (connected) {
        // As on the global connection, waiting uploads go out before the connected flag is raised.
        sendWaitingUploads(UploadQueue::Service);
        setConnected(&m_connectedSpecific, true, &ClientBase::connectedSpecificChanged);
    }
    onWsServiceRecvFrame(frame);
}

// ---- updates ----

void ClientBase::setUpdateAvailable()
{
    // A one-way flag: nothing here ever sets it back to false.
    if (m_updateAvailable)
        return;
    m_updateAvailable = true;
    emit updateAvailableChanged(true);
}

void ClientBase::startUpdateChecks()
{
    // Only non-OMBREL_APP types check the launcher, and that check downloads it, while the
    // application check only asks. Each single-shot uses its updater as the context, so the call
    // is dropped if the updater is gone.
    if (m_appType != Application::OMBREL_APP) {
        connect(m_launcherUpdater, &AppUpdater::updaterResponse, this, &ClientBase::onLauncherUpdaterResponse);
        QTimer::singleShot(m_setup.launcherUpdateDelayMs, m_launcherUpdater,
                           [updater = m_launcherUpdater]() { updater->checkForUpdate(UpdaterBehavior::DOWNLOAD, false); });
    }
    connect(m_appUpdater, &AppUpdater::updaterResponse, this, &ClientBase::onAppUpdaterResponse);
    QTimer::singleShot(m_setup.appUpdateDelayMs, m_appUpdater,
                       [updater = m_appUpdater]() { updater->checkForUpdate(UpdaterBehavior::ONLY_CHECK, false); });
}

void ClientBase::onAppUpdaterResponse(UpdaterResponse::Type response, const QByteArray &)
{
    qInfo() << ">>> [UPDATER] App update response :" << response;
    if (response == UpdaterResponse::APP_UPDATE_AVAILABLE)
        setUpdateAvailable();
}

void ClientBase::onLauncherUpdaterResponse(UpdaterResponse::Type response, const QByteArray &bytes)
{
    qInfo() << ">>> [UPDATER] Launcher update response :" << response << bytes.size();
    // Only a downloaded update that carries bytes goes on to installation.
    if (response != UpdaterResponse::APP_UPDATE_DOWNLOADED || bytes.isEmpty())
        return;
    // A payload that does not uncompress, or holds no program this desk can start, must never
    // replace a working launcher.
    const QByteArray executable = m_launcherUpdater->executableFromPayload(bytes);
    if (executable.isEmpty() || !isProgramOfThisDesk(executable)) {
        qWarning() << ">>> [UPDATER] Received launcher is" << (executable.isEmpty() ? "unreadable," : "no program,") << bytes.size()
                   << "bytes ignored";
        return;
    }
    // A failed install is only logged; the old launcher is left to the installer's handling.
    const ExecutableInstall install = ExecutableInstall::write(launcherExecutablePath(), executable);
    if (install.status != ExecutableInstall::Installed)
        qWarning() << ">>> [UPDATER] Launcher installation failed:" << install.error;
}

void ClientBase::proceedAppUpdate()
{
    if (!isDesktopPlatform(m_setup.platform))
        return;
    // The launcher is told which application to start and which registry host to ask. The
    // application quits only if the launcher actually started.
    QProcess process;
    process.setProgram(launcherExecutablePath());
    process.setArguments({QStringLiteral("--app=%1").arg(enumKeyName<Application>(m_appType)),
                          QStringLiteral("--registry=%1").arg(m_serverHost)});
    process.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    if (process.startDetached())
        QCoreApplication::quit();
}

// ---- dates ----

void ClientBase::doRecomputeDates()
{
    // For today's year Y, N0 is Y, N1 is Y + 1 and Prev is Y − 1, each from the first of January
    // to the thirty-first of December.
    const QDate today = GlobalClock::instance()->currentDateTime().date();
    assignDate(this, m_currentDate, today, &ClientBase::currentDateChanged);
    const int year = today.year();
    assignDate(this, m_yearBeginN0, QDate(year, 1, 1), &ClientBase::yearBeginN0Changed);
    assignDate(this, m_yearEndN0, QDate(year, 12, 31), &ClientBase::yearEndN0Changed);
    assignDate(this, m_yearBeginN1, QDate(year + 1, 1, 1), &ClientBase::yearBeginN1Changed);
    assignDate(this, m_yearEndN1, QDate(year + 1, 12, 31), &ClientBase::yearEndN1Changed);
    assignDate(this, m_yearBeginPrev, QDate(year - 1, 1, 1), &ClientBase::yearBeginPrevChanged);
    assignDate(this, m_yearEndPrev, QDate(year - 1, 12, 31), &ClientBase::yearEndPrevChanged);
    // One timer, restarted: a call from outside does not start a second refresh chain.
    m_datesTimer.start();
}

QString ClientBase::computeAge(const QString &birthday, const QString &reference) const
{
    const QDate from = parseStorageDate(birthday);
    const QDate to = parseStorageDate(reference);
    // An unreadable date, or a reference before the birthday, gives an empty string.
    if (!from.isValid() || !to.isValid() || to < from)
        return QString();
    const qint64 days = from.daysTo(to);
    // Uses 365-day years and 30-day months, with no calendar arithmetic. 400 days gives "1 an",
    // 730 gives "2 ans", 45 gives "1 mois", and 1 gives "1 jour".
    if (days >= 365) {
        const qint64 years = days / 365;
        return (years >= 2 ? QStringLiteral("%1 ans") : QStringLiteral("%1 an")).arg(years);
    }
    if (days >= 30)
        return QStringLiteral("%1 mois").arg(days / 30);
    return (days >= 2 ? QStringLiteral("%1 jours") : QStringLiteral("%1 jour")).arg(days);
}

QString ClientBase::computeDuration(const QString &begin, const QString &end, bool night) const
{
    const QDate from = parseStorageDate(begin);
    const QDate to = parseStorageDate(end);
    if (!from.isValid() || !to.isValid() || to < from)
        return QString();
    const qint64 days = from.daysTo(to);
    // Nights count the days between the dates, while days count both ends. The same date twice
    // gives "0 nuit" or "1 jour".
    if (night)
        return (days >= 2 ? QStringLiteral("%1 nuits") : QStringLiteral("%1 nuit")).arg(days);
    const qint64 count = days + 1;
    return (count >= 2 ? QStringLiteral("%1 jours") : QStringLiteral("%1 jour")).arg(count);
}

QString ClientBase::computeTimeDiff(const QString &datetime, const QString &reference) const
{
    const QDateTime when = parseStorageDateTime(datetime);
    const QDateTime from = parseStorageDateTime(reference);
    // Wall clocks compared as written; 64 bits, so that distant dates cannot wrap around.
    const qint64 signedSeconds = (when.isValid() && from.isValid()) ? from.secsTo(when) : 0;
    const qint64 seconds = qAbs(signedSeconds);
    if (seconds < 60)
        return QStringLiteral("maintenant");
    // 90061 seconds is 1 day, 1 hour and 1 minute: "dans 1j 1h 1m". Units that are zero are
    // skipped. At 60 seconds or more at least one unit is written, so the chop below always
    // removes the trailing space.
    const qint64 days = seconds / 86400;
    const qint64 hours = (seconds % 86400) / 3600;
    const qint64 minutes = (seconds % 3600) / 60;
    QString text = signedSeconds > 0 ? QStringLiteral("dans ") : QStringLiteral("il y a ");
    if (days >= 1)
        text += QStringLiteral("%1j ").arg(days);
    if (hours >= 1)
        text += QStringLiteral("%1h ").arg(hours);
    if (minutes >= 1)
        text += QStringLiteral("%1m ").arg(minutes);
    text.chop(1);
    return text;
}

} // namespace Ombrel
