/*
 * Asks an update registry over HTTP whether the installed executable of one suite application is
 * current, and hands the answer and any downloaded bytes back through the updaterResponse signal.
 * The constructor fixes the application mode, title and executable path from a static table. It
 * takes the registry host from the command line, then from a configuration file, then from a
 * built-in default. checkForUpdate posts a JSON description of platform, architecture and the
 * executable's MD5 to the proxified URL, guarded by a silence timeout and a size ceiling.
 * onReplyFinished parses the answer and, when no known response came back, retries once in legacy
 * form before giving up.
 */
#include "launcher/appupdater.h"

#include "client/serverhost.h"
#include "core/compression.h"
#include "core/fileutils.h"
#include "core/json.h"
#include "core/platform.h"
#include "core/replysize.h"
#include "core/replytimeout.h"

#include <QCoreApplication>
#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace Ombrel {

namespace AppUpdaterDetail {

// One suite application: its mode, its display title and the base name of its executable inside
// the application directory.
struct AppEntry {
    Application::Type mode;
    const char *title;
    const char *executable; // without the Windows suffix
};

// A mode absent from this table leaves baseTitle and execFilePath empty, and checkForUpdate then
// answers APP_LOCAL_INVALID without sending any request.
const AppEntry appTable[] = {
    {Application::OMBREL_LAUNCHER, "Ombrel Launcher", "ombrel-launcher"},
    {Application::OMBREL_PMS, "Ombrel PMS", "ombrel-pms"},
    {Application::OMBREL_APP, "myOmbrel", "ombrel"},
    {Application::OMBREL_BO, "Ombrel Back-Office", "ombrel-bo"},
    {Application::OMBREL_MAN, "Ombrel Manager", "ombrelman"},
};

// Linear scan of the key names Q_ENUM gives Holder::Type, compared byte for byte: "OMBREL_PMS"
// yields Application::OMBREL_PMS, while "ombrel_pms" or an empty key yields Holder::UNKNOWN, which
// every holder used with it has to declare.
template <typename Holder>
typename Holder::Type valueOfKey(const QByteArray &key)
{
    const QMetaEnum meta = QMetaEnum::fromType<typename Holder::Type>();
    for (int i = 0; i < meta.keyCount(); ++i) {
        if (key == meta.key(i))
            return static_cast<typename Holder::Type>(meta.value(i));
    }
    return Holder::UNKNOWN;
}

// The first argument that starts with `prefix`, without it; null when there is none.
QString firstOption(const QStringList &arguments, const QString &prefix)
{
    // The first match wins: with "--registry=a" followed by "--registry=b" the result is "a".
    for (const QString &argument : arguments) {
        if (argument.startsWith(prefix))
            return argument.mid(prefix.size());
    }
    return QString();
}

// The explicit namespace reaches the outer function; an unqualified call would find this one and
// recurse. Trimming drops the newline and spaces an edited file usually ends with, so a line
// "OMBREL_APP\n" still matches its key.
QString readConfigLine(const QString &path)
{
    return Ombrel::readConfigLine(path).trimmed();
}

// Empty means "not given", which is no refusal.
bool isRefusedHost(const QString &host)
{
    // Both registry sources pass through this test, so an absent option or a blank file line goes
    // on to the next source instead of being reported.
    return !host.isEmpty() && !isValidServerHost(host);
}

} // namespace AppUpdaterDetail

// Delegates to the full constructor with the process's own arguments and the directory of the
// running executable.
AppUpdater::AppUpdater(Application::Type appMode, QObject *parent)
    : AppUpdater(appMode, QCoreApplication::arguments(), QCoreApplication::applicationDirPath(), parent)
{
}

AppUpdater::AppUpdater(Application::Type appMode, const QStringList &arguments, const QString &appDir, QObject *parent)
    : QObject(parent)
    , m_platform(currentPlatform())
    , m_architecture(currentArchitecture())
    , m_appMode(appMode)
    , m_appDir(appDir)
{
    // Both enums travel through signals; registering them under these names lets queued
    // connections and QVariant carry them.
    qRegisterMetaType<UpdaterResponse::Type>("UpdaterResponse::Type");
    qRegisterMetaType<UpdaterBehavior::Type>("UpdaterBehavior::Type");

    // Only a caller passing UNKNOWN has the mode read from the launcher configuration file; a key
    // that is absent or unknown there keeps UNKNOWN, which matches no table row.
    if (m_appMode == Application::UNKNOWN) {
        const QString key = AppUpdaterDetail::readConfigLine(launcherConfigPath(m_appDir));
        m_appMode = applicationFromKey(key.toLatin1());
    }

    // No break is needed: the table lists each mode once, so at most one row sets the title and
    // path.
    for (const AppUpdaterDetail::AppEntry &entry : AppUpdaterDetail::appTable) {
        if (entry.mode != m_appMode)
            continue;
        m_baseTitle = QString::fromUtf8(entry.title);
        // For example the directory "/opt/suite" with OMBREL_PMS gives "/opt/suite/ombrel-pms", or
        // "/opt/suite/ombrel-pms.exe" on Windows.
        m_execFilePath = QStringLiteral("%1/%2").arg(m_appDir, QLatin1String(entry.executable));
        if (m_platform == Platform::MS_WINDOWS)
            m_execFilePath += QLatin1String(".exe");
    }

    // The registry decides which executable gets installed: a value that is no plain host name
    // (a port, a path, credentials ...) is set aside, unlogged, for the next source.
    const QString fromCli = AppUpdaterDetail::firstOption(arguments, QStringLiteral("--registry="));
    // A refused value only logs a warning and leaves m_registry empty, so the file and then the
    // default are still consulted.
    if (AppUpdaterDetail::isRefusedHost(fromCli)) {
        qWarning() << ">>> [UPDATER] Ignored an update registry that is no host name or IPv4 address, from CLI arguments";
    } else if (!fromCli.isNull()) {
        m_registry = fromCli;
        qInfo() << ">>> [UPDATER] Using update registry" << m_registry << "from CLI arguments";
    }
    if (m_registry.isEmpty()) {
        const QString fromFile = AppUpdaterDetail::readConfigLine(hostConfigPath(m_appDir));
        if (AppUpdaterDetail::isRefusedHost(fromFile)) {
            qWarning() << ">>> [UPDATER] Ignored an update registry that is no host name or IPv4 address, from app-level config file";
        } else {
            m_registry = fromFile;
            qInfo() << ">>> [UPDATER] Using update registry" << m_registry << "from app-level config file";
        }
    }
    // Reached when neither source gave a usable host, including a configuration line that was
    // present but blank.
    if (m_registry.isEmpty()) {
        m_registry = defaultServerHost();
        qInfo() << ">>> [UPDATER] Using update registry" << m_registry << "as fallback";
    }
}

AppUpdater::~AppUpdater()
{
    // Replies die with the network manager, after the derived parts of this object: none of
    // them may call back into a half-destroyed updater.
    const auto replies = m_network.findChildren<QNetworkReply *>();
    // Only connections to this object are cut; the replies stay children of m_network and are
    // destroyed with it after this body has run.
    for (QNetworkReply *reply : replies)
        disconnect(reply, nullptr, this, nullptr);
}

void AppUpdater::setRequestTimeout(int milliseconds)
{
    // Clamped to at least one millisecond: 0 and -5 both become 1, so abortReplyWhenSilent is
    // always given a positive period.
    m_requestTimeoutMs = qMax(1, milliseconds);
}

QByteArray AppUpdater::executableFromPayload(const QByteArray &payload) const
{
    // The ceiling is read at call time, so setMaxExecutableBytes affects later calls only.
    return uncompressBounded(payload, m_maxExecutableBytes);
}

Application::Type AppUpdater::applicationFromKey(const QByteArray &key)
{
    return AppUpdaterDetail::valueOfKey<Application>(key);
}

UpdaterResponse::Type AppUpdater::responseFromKey(const QByteArray &key)
{
    return AppUpdaterDetail::valueOfKey<UpdaterResponse>(key);
}

QString AppUpdater::launcherConfigPath(const QString &appDir)
{
    return QStringLiteral("%1/ombrel-launcher.cfg").arg(appDir);
}

QString AppUpdater::hostConfigPath(const QString &appDir)
{
    return QStringLiteral("%1/ombrel_hostname.cfg").arg(appDir);
}

// Built anew for each request, so the MD5 describes the executable as it is at the moment of the
// check, not as it was at construction.
QByteArray AppUpdater::requestBody(UpdaterBehavior::Type behavior) const
{
    QJsonObject request;
    request.insert(QStringLiteral("app_mode"), enumKeyName<Application>(m_appMode));
    request.insert(QStringLiteral("behavior"), enumKeyName<UpdaterBehavior>(behavior));
    request.insert(QStringLiteral("platform"), enumKeyName<Platform>(m_platform));
    request.insert(QStringLiteral("cpu_arch"), enumKeyName<Architecture>(m_architecture));
    // An executable that cannot be read is sent as an empty digest: "nothing installed".
    request.insert(QStringLiteral("exec_md5"), fileMd5Hex(m_execFilePath));
    return QJsonDocument(request).toJson(QJsonDocument::Indented);
}

void AppUpdater::checkForUpdate(UpdaterBehavior::Type behavior, bool legacy)
{
    qInfo() << ">>> [UPDATER] Checking for updates on" << m_registry << "in" << (legacy ? "LEGACY mode" : "PROXIFIED mode");

    // An empty path means the mode found no table row, so there is nothing local to compare: the
    // answer is given at once and no request is sent.
    if (m_execFilePath.isEmpty()) {
        emit updaterResponse(UpdaterResponse::APP_LOCAL_INVALID, QByteArray());
        return;
    }

    const QString url = legacy ? QStringLiteral("http://%1:%2/app_updater").arg(m_registry).arg(registryPort)
                               : QStringLiteral("http://%1.%2/app_updater").arg(registryPort).arg(m_registry);
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    // The reply is created by m_network and stays its child until onReplyFinished schedules its
    // deletion.
    QNetworkReply *reply = m_network.post(request, requestBody(behavior));

    // The registry is outside the program: a request that stalls must not leave the launcher
    // waiting forever, so it is aborted and handled like any unanswered request. Silence is what
    // counts: an update of several megabytes takes minutes on a slow line.
    abortReplyWhenSilent(reply, m_requestTimeoutMs, [ms = m_requestTimeoutMs]() {
        qWarning() << ">>> [UPDATER] No answer after" << ms << "ms of silence, request aborted";
    });
    abortReplyBeyond(reply, m_maxReplyBytes, [max = m_maxReplyBytes](qint64 bytes) {
        qWarning() << ">>> [UPDATER] Answer of" << bytes << "bytes over" << max << ", request aborted";
    });

    // behavior and legacy are captured so the handler can retry with the same behavior and knows
    // whether this answer is already the retry's.
    connect(reply, &QNetworkReply::finished, this, [this, reply, behavior, legacy]() {
        onReplyFinished(reply, behavior, legacy);
    });
}

void AppUpdater::onReplyFinished(QNetworkReply *reply, UpdaterBehavior::Type behavior, bool legacy)
{
    // deleteLater rather than delete: the reply is still read below and is freed only once control
    // is back in the event loop.
    reply->deleteLater();

    // Without any HTTP answer, as after a refused connection or an abort, the status attribute is
    // invalid and reads as 0, and the reason is empty.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    QJsonObject answer;
    {
        // The raw answer (up to maxReplyBytes) is let go as soon as it is parsed.
        const QByteArray body = isRefusedForSize(reply) ? QByteArray() : reply->readAll();
        qInfo() << ">>> [UPDATER] Check response" << status << reason << body.size() << "bytes of data";
        answer = jsonObjectFromBytes(body);
    }
    // An answer without a string "response" field ends as UNKNOWN, just like a key the enum does
    // not know.
    const QJsonValue responseValue = answer.value(QStringLiteral("response"));
    const UpdaterResponse::Type response =
        responseValue.isString() ? responseFromKey(responseValue.toString().toUtf8()) : UpdaterResponse::UNKNOWN;

    // The retry passes legacy true, so recursion stops after one level: a second unknown answer
    // takes the else branch and emits APP_CHECK_IMPOSSIBLE.
    if (response == UpdaterResponse::UNKNOWN) {
        if (!legacy)
            checkForUpdate(behavior, true);
        else
            emit updaterResponse(UpdaterResponse::APP_CHECK_IMPOSSIBLE, QByteArray());
        return;
    }

    // take removes the base64 text and the object is then emptied, so only the decoded bytes stay
    // held while slots run; a missing or non-string "dl_bytes" gives empty bytes.
    const QByteArray base64 = answer.take(QStringLiteral("dl_bytes")).toString().toLatin1();
    answer = QJsonObject();
    emit updaterResponse(response, QByteArray::fromBase64(base64));
}

} // namespace Ombrel
