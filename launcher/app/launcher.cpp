#include "launcher/app/launcher.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QProcessEnvironment>
#include <QSaveFile>
#include <QTimer>

namespace Ombrel {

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

constexpr int installDelayMs = 1;
constexpr int startDelayMs = 50;
constexpr int retryDelayMs = 1000;

Application::Type appModeFromArguments(const QStringList &arguments)
{
    static const QString prefix = QStringLiteral("--app=");
    for (const QString &argument : arguments) {
        if (argument.startsWith(prefix))
            return AppUpdater::applicationFromKey(argument.mid(prefix.size()).toLatin1());
    }
    return Application::UNKNOWN;
}

// Owner read/write/execute, everyone else read/execute: runnable by all, replaceable by the
// owner only.
constexpr QFileDevice::Permissions executablePermissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner
    | QFileDevice::ExeOwner | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser
    | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;

} // namespace LauncherDetail

Launcher::Launcher(QObject *parent)
    : Launcher(QCoreApplication::arguments(), QCoreApplication::applicationDirPath(), parent)
{
}

Launcher::Launcher(const QStringList &arguments, const QString &appDir, QObject *parent)
    : AppUpdater(LauncherDetail::appModeFromArguments(arguments), arguments, appDir, parent)
{
    connect(this, &AppUpdater::updaterResponse, this, &Launcher::onUpdaterResponse, Qt::DirectConnection);
    qInfo() << appMode();
    qInfo() << platform();
    qInfo() << registry();
    qInfo() << architecture();
    qInfo() << execFilePath();
}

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
    set_status(statusChecking);
    checkForUpdate(UpdaterBehavior::DOWNLOAD, false);
}

void Launcher::onUpdaterResponse(UpdaterResponse::Type response, const QByteArray &bytes)
{
    qInfo() << "UPDATER RESPONSE" << response;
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
        set_status(statusUpToDate);
        doStartLocalApp();
        break;
    case UpdaterResponse::APP_UPDATE_DOWNLOADED:
        set_status(statusDownloaded);
        m_updateBytes = qUncompress(bytes);
        // A payload that does not decompress must never replace a working installation.
        if (m_updateBytes.isEmpty()) {
            qWarning() << ">>> [UPDATER] Received update is unreadable," << bytes.size() << "bytes ignored";
            set_status(statusBrokenUpdate);
            break;
        }
        QTimer::singleShot(LauncherDetail::installDelayMs, this, &Launcher::doProceedUpdate);
        break;
    case UpdaterResponse::APP_UPDATE_AVAILABLE:
    case UpdaterResponse::UNKNOWN:
        break;
    }
}

void Launcher::doProceedUpdate()
{
    // The new executable goes to a temporary file beside the installed one and replaces it only
    // once every byte is on disk, so a failed installation leaves the old program runnable.
    QSaveFile file(execFilePath());
    if (!file.open(QIODevice::WriteOnly)) {
        // Typically the old executable is still running and its folder or file is locked.
        QTimer::singleShot(LauncherDetail::retryDelayMs, this, &Launcher::doProceedUpdate);
        return;
    }
    const qint64 written = file.write(m_updateBytes);
    if (written != m_updateBytes.size()) {
        // A short write (a full disk, a size limit) is no error to the file object, and it
        // would commit the truncated copy: this check is what keeps the old program.
        const QString error = file.error() != QFileDevice::NoError
            ? file.errorString()
            : QStringLiteral("écriture incomplète (%1 octets sur %2)").arg(qMax<qint64>(written, 0)).arg(m_updateBytes.size());
        file.cancelWriting();
        qWarning() << ">>> [UPDATER] Installation failed:" << error;
        set_status(statusInstallFailed.arg(error));
        return;
    }
    if (!file.commit()) {
        if (file.error() == QFileDevice::RenameError) {
            // The copy is complete but the installed file cannot be replaced yet.
            QTimer::singleShot(LauncherDetail::retryDelayMs, this, &Launcher::doProceedUpdate);
            return;
        }
        qWarning() << ">>> [UPDATER] Installation failed:" << file.errorString();
        set_status(statusInstallFailed.arg(file.errorString()));
        return;
    }
    m_updateBytes.clear();
    QTimer::singleShot(LauncherDetail::startDelayMs, this, &Launcher::doStartLocalApp);
}

void Launcher::doStartLocalApp()
{
    QFile::setPermissions(execFilePath(), LauncherDetail::executablePermissions);
    m_process.setProgram(execFilePath());
    m_process.setArguments(QStringList());
    m_process.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    if (m_process.startDetached()) {
        QCoreApplication::quit();
        return;
    }
    set_status(statusStartFailed.arg(m_process.errorString()));
}

} // namespace Ombrel
