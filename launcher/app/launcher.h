#pragma once

#include "launcher/appupdater.h"

#include <QByteArray>
#include <QProcess>
#include <QString>

namespace Ombrel {

// The controller behind the launcher window: checks the chosen application with the registry,
// installs the executable the registry sends, starts the application detached and quits.
class Launcher : public AppUpdater
{
    Q_OBJECT
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)

public:
    // The application comes from the first "--app=" argument of the process.
    explicit Launcher(QObject *parent = nullptr);
    // The same with the arguments and the application directory given.
    Launcher(const QStringList &arguments, const QString &appDir, QObject *parent = nullptr);

    const QString &status() const { return m_status; }

    Q_INVOKABLE void launchApp();

    // An executable that cannot be replaced yet (still running, locked) is tried again every
    // `installRetryDelayMs`, at most `installRetryLimit` times; then the install fails with the
    // last reason and the installed program stays as it is.
    static constexpr int defaultInstallRetryLimit = 120;
    int installRetryLimit() const { return m_installRetryLimit; }
    void setInstallRetryLimit(int limit) { m_installRetryLimit = qMax(0, limit); }
    int installRetryDelayMs() const { return m_installRetryDelayMs; }
    void setInstallRetryDelayMs(int milliseconds) { m_installRetryDelayMs = qMax(1, milliseconds); }

    static const QString statusChecking;
    static const QString statusUnknownApp;
    static const QString statusCheckImpossible;
    static const QString statusNotFound;
    static const QString statusUpToDate;
    static const QString statusDownloaded;
    static const QString statusStartFailed; // %1: the process's error text
    static const QString statusBrokenUpdate;
    static const QString statusInstallFailed; // %1: the file's error text

Q_SIGNALS:
    void statusChanged(const QString &status);

protected Q_SLOTS:
    void onUpdaterResponse(UpdaterResponse::Type response, const QByteArray &bytes);
    void doProceedUpdate();
    void doStartLocalApp();

private:
    bool set_status(const QString &status);

    QString m_status;
    QProcess m_process;
    QByteArray m_updateBytes;
    // From an answer taken until its installation or start has failed: a registry answering again
    // meanwhile would write another program beside it, or start a second one.
    bool m_proceeding = false;
    int m_installRetries = 0;
    int m_installRetryLimit = defaultInstallRetryLimit;
    int m_installRetryDelayMs = 1000;
};

} // namespace Ombrel
