#pragma once

#include "core/enums.h"
#include "launcher/updaterenums.h"

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QStringList>

class QNetworkReply;

namespace Ombrel {

// Asks the update registry whether one suite application is current and, on request, receives
// its new executable. The launcher derives from it; the client session holds updaters of its own.
class AppUpdater : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Platform::Type platform READ platform CONSTANT)
    Q_PROPERTY(Architecture::Type architecture READ architecture CONSTANT)
    Q_PROPERTY(Application::Type appMode READ appMode CONSTANT)
    Q_PROPERTY(QString registry READ registry NOTIFY registryChanged)
    Q_PROPERTY(QString baseTitle READ baseTitle CONSTANT)
    Q_PROPERTY(QString execFilePath READ execFilePath CONSTANT)

public:
    static constexpr int registryPort = 13000;
    static constexpr int defaultRequestTimeoutMs = 30000;
    // The registry's answer carries a whole executable in base64: far above any real one, far
    // below what would exhaust memory. Its uncompressed executable has a ceiling of its own.
    static constexpr qint64 defaultMaxReplyBytes = qint64(256) << 20;
    static constexpr qint64 defaultMaxExecutableBytes = qint64(512) << 20;

    // Reads "--registry=" from the process's arguments and the configuration files beside the
    // running executable.
    explicit AppUpdater(Application::Type appMode, QObject *parent = nullptr);
    // The same with the arguments and the application directory given, so that a caller (or a
    // test) decides what the updater sees.
    AppUpdater(Application::Type appMode, const QStringList &arguments, const QString &appDir, QObject *parent = nullptr);
    ~AppUpdater() override;

    Platform::Type platform() const { return m_platform; }
    Architecture::Type architecture() const { return m_architecture; }
    Application::Type appMode() const { return m_appMode; }
    const QString &registry() const { return m_registry; }
    const QString &baseTitle() const { return m_baseTitle; }
    const QString &execFilePath() const { return m_execFilePath; }
    const QString &appDir() const { return m_appDir; }

    // One check: the proxified form first (legacy false), then, when that brought no known
    // answer, one retry in the legacy form. Ends in exactly one `updaterResponse`.
    void checkForUpdate(UpdaterBehavior::Type behavior, bool legacy);

    // A request that neither sends nor receives anything for this long is aborted and counts as
    // unanswered (see abortReplyWhenSilent).
    int requestTimeout() const { return m_requestTimeoutMs; }
    void setRequestTimeout(int milliseconds);

    // An answer larger than this (declared or received) is aborted and counts as unanswered.
    qint64 maxReplyBytes() const { return m_maxReplyBytes; }
    void setMaxReplyBytes(qint64 bytes) { m_maxReplyBytes = bytes; }
    qint64 maxExecutableBytes() const { return m_maxExecutableBytes; }
    void setMaxExecutableBytes(qint64 bytes) { m_maxExecutableBytes = bytes; }
    // The executable a downloaded payload holds (Qt's compressed form); empty when it does not
    // uncompress or would pass maxExecutableBytes.
    QByteArray executableFromPayload(const QByteArray &payload) const;

    // The value of an exact, case-sensitive key; UNKNOWN for anything else.
    static Application::Type applicationFromKey(const QByteArray &key);
    static UpdaterResponse::Type responseFromKey(const QByteArray &key);

    // "%1/ombrel-launcher.cfg" and "%1/ombrel_hostname.cfg" in the application directory.
    static QString launcherConfigPath(const QString &appDir);
    static QString hostConfigPath(const QString &appDir);

Q_SIGNALS:
    void registryChanged(const QString &registry);
    void updaterResponse(UpdaterResponse::Type response, const QByteArray &bytes = QByteArray());

private:
    void onReplyFinished(QNetworkReply *reply, UpdaterBehavior::Type behavior, bool legacy);
    QByteArray requestBody(UpdaterBehavior::Type behavior) const;

    Platform::Type m_platform;
    Architecture::Type m_architecture;
    Application::Type m_appMode;
    QString m_registry;
    QString m_baseTitle;
    QString m_execFilePath;
    QString m_appDir;
    int m_requestTimeoutMs = defaultRequestTimeoutMs;
    qint64 m_maxReplyBytes = defaultMaxReplyBytes;
    qint64 m_maxExecutableBytes = defaultMaxExecutableBytes;
    QNetworkAccessManager m_network;
};

} // namespace Ombrel
