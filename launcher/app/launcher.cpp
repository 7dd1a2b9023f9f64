/*
 * Runs one launch from the registry's answer to a started program. launchApp sets the checking
 * status and asks the updater to check and download. The answer reaches onUpdaterResponse through
 * a direct connection and leads to a status, a start of the installed program, or a kept
 * executable that doProceedUpdate writes on a later timer. The install is retried on a timer while
 * the file cannot be opened or renamed, then doStartLocalApp starts the program detached and
 * quits. m_proceeding is shared by all three: it is set when an answer is taken, cleared only
 * where the update is unreadable or its install or start fails, and every answer in between is
 * ignored.
 */
#include "launcher/app/launcher.h"

#include "launcher/executableinstaller.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QProcessEnvironment>
#include <QTimer>

namespace Ombrel {

// Shown through the status property; the two ending in %1 get the error text through arg.
const QString Launcher::statusChecking = QStringLiteral("Vérification de mise à jour...");
const QString Launcher::statusUnknownApp = QStringLiteral("Impossible de lancer une application inconnue !");
const QString Launcher::statusCheckImpossible = QStringLiteral("Vérification impossible, problème de protocole !");
const QString Launcher::statusNotFound = QStringLiteral("Application non supportée sur cette plateforme !");
const QString Launcher::statusUpToDate = QStringLiteral("Application déjà à jour, lancement...");
const QString Launcher::statusDownloaded = QStringLiteral("Mise à jour récupérée, installation et lancement...");
const QString Launcher::statusStartFailed = QStringLiteral("Problème de lancement de l'application !\n%1");
const QString Launcher::statusBrokenUpdate = QStringLiteral("Mise à jour reçue illisible, application inchangée !");
const QString Launcher::statusInstallFailed = QStringLiteral("Échec de l'installation de la mise à jour !\n%1");

namespace LauncherDetail {

// Single-shot delays: the install runs from the event loop after the answer's handler has
// returned, and the start runs 50 ms after the file is written.
constexpr int installDelayMs = 1;
constexpr int startDelayMs = 50;

// Only the first argument starting with "--app=" counts, e.g. "--app=x" hands the Latin-1 bytes
// "x" to applicationFromKey; with none the mode is UNKNOWN.
Application::Type appModeFromArguments(const QStringList &arguments)
{
    static const QString prefix = QStringLiteral("--app=");
    for (const QString &argument : arguments) {
        if (argument.startsWith(prefix))
            return AppUpdater::applicationFromKey(argument.mid(prefix.size()).toLatin1());
    }
    return Application::UNKNOWN;
}

} // namespace LauncherDetail

Launcher::Launcher(QObject *parent)
    : Launcher(QCoreApplication::arguments(), QCoreApplication::applicationDirPath(), parent)
{
}

Launcher::Launcher(const QStringList &arguments, const QString &appDir, QObject *parent)
    : AppUpdater(LauncherDetail::appModeFromArguments(arguments), arguments, appDir, parent)
{
    // Direct, so the slot runs inside the emit and m_proceeding is checked and set before the
    // emitter goes on.
    connect(this, &AppUpdater::updaterResponse, this, &Launcher::onUpdaterResponse, Qt::DirectConnection);
    qInfo() << appMode();
    qInfo() << platform();
    qInfo() << registry();
    qInfo() << architecture();
    qInfo() << execFilePath();
}

// Returns whether the status changed; an equal status emits nothing.
bool Launcher::set_status(const QString &status)
{
    if (m_status == status)
        return false;
    m_status = status;
    emit statusChanged(m_status);
    return true;
}

void Launcher::launchApp()
{
    // Its answer would be ignored, and the status would no longer say what is under way.
    if (m_proceeding)
        return;
    set_status(statusChecking);
    checkForUpdate(UpdaterBehavior::DOWNLOAD, false);
}

void Launcher::onUpdaterResponse(UpdaterResponse::Type response, const QByteArray &bytes)
{
    qInfo() << "UPDATER RESPONSE" << response;
    if (m_proceeding) {
        qWarning().noquote() << ">>> [UPDATER] Answer ignored, the previous one is being installed or started";
        return;
    }
    switch (response) {
    case UpdaterResponse::APP_LOCAL_INVALID:
        set_status(statusUnknownApp);
        break;
    case UpdaterResponse::APP_CHECK_IMPOSSIBLE:
        set_status(statusCheckImpossible);
        break;
    case UpdaterResponse::APP_REMOTE_NOT_FOUND:
        set_status(statusNotFound);
        break;
    case UpdaterResponse::APP_UP_TO_DATE:
        // Taken before anyone hears of it: a listener of the status may hand over the next answer.
        m_proceeding = true;
        set_status(statusUpToDate);
        doStartLocalApp();
        break;
    case UpdaterResponse::APP_UPDATE_DOWNLOADED:
        m_proceeding = true;
        set_status(statusDownloaded);
        // An empty result is what marks the payload as unreadable.
        m_updateBytes = executableFromPayload(bytes);
        // A payload that does not decompress, or holds no program this desk can start, must never
        // replace a working installation.
        if (m_updateBytes.isEmpty() || !isProgramOfThisDesk(m_updateBytes)) {
            qWarning().noquote() << ">>> [UPDATER] Received update is" << (m_updateBytes.isEmpty() ? "unreadable," : "no program,")
                                 << bytes.size() << "bytes ignored";
            m_updateBytes.clear();
            m_proceeding = false;
            set_status(statusBrokenUpdate);
            break;
        }
        // Each accepted update starts its retries from zero, whatever an earlier one used.
        m_installRetries = 0;
        QTimer::singleShot(LauncherDetail::installDelayMs, this, &Launcher::doProceedUpdate);
        break;
    case UpdaterResponse::APP_UPDATE_AVAILABLE:
    case UpdaterResponse::UNKNOWN:
        break;
    }
}

void Launcher::doProceedUpdate()
{
    const ExecutableInstall install = ExecutableInstall::write(execFilePath(), m_updateBytes);
    switch (install.status) {
    case ExecutableInstall::Installed:
        // Written, the bytes are dropped before the start is scheduled.
        m_updateBytes.clear();
        QTimer::singleShot(LauncherDetail::startDelayMs, this, &Launcher::doStartLocalApp);
        return;
    case ExecutableInstall::OpenFailed:
    case ExecutableInstall::RenameFailed:
        // Typically the old executable is still running and its folder or file is locked, which
        // passes; a folder in its place or a read-only installation never does.
        if (m_installRetries < m_installRetryLimit) {
            ++m_installRetries;
            QTimer::singleShot(m_installRetryDelayMs, this, &Launcher::doProceedUpdate);
            return;
        }
        // Past the limit, the last open or rename error is reported as a failure, and the
        // installed program is left untouched.
        Q_FALLTHROUGH();
    case ExecutableInstall::WriteFailed:
        qWarning() << ">>> [UPDATER] Installation failed:" << install.error;
        m_updateBytes.clear();
        m_proceeding = false;
        set_status(statusInstallFailed.arg(install.error));
        return;
    }
}

void Launcher::doStartLocalApp()
{
    // Set on every start, whether the file was just written or already there; the call's result is
    // not checked.
    QFile::setPermissions(execFilePath(), executablePermissions);
    m_process.setProgram(execFilePath());
    m_process.setArguments(QStringList());
    m_process.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    // On success the flag stays set until the application quits; on failure it is cleared so that
    // a later launchApp can try again.
    if (m_process.startDetached()) {
        QCoreApplication::quit();
        return;
    }
    m_proceeding = false;
    set_status(statusStartFailed.arg(m_process.errorString()));
}

} // namespace Ombrel
