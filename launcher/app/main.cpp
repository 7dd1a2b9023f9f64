/*
 * Starts the launcher process. It sets the application's organisation and name, then refuses to
 * run when the instance lock on its executable path is already held. Otherwise it publishes a
 * Launcher object and the common QML types, loads the launcher window and runs the event loop
 * until it ends.
 */
#include "launcher/app/instancelock.h"
#include "launcher/app/launcher.h"
#include "launcher/commonmodule.h"

#include "ombrel_deployment.h"

#include <QDebug>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QUrl>

int main(int argc, char *argv[])
{
    QCoreApplication::setOrganizationName(QString::fromUtf8(Ombrel::Deployment::organisationName));
    QCoreApplication::setOrganizationDomain(QString::fromUtf8(Ombrel::Deployment::organisationDomain));
    QCoreApplication::setApplicationName(QStringLiteral("OmbrelLauncher"));
    QCoreApplication::setApplicationVersion(QStringLiteral("3.6.4"));

    QGuiApplication app(argc, argv);

    // The lock is keyed on the full path of the running executable, and `lock` stays in scope
    // until main returns.
    Ombrel::InstanceLock lock(QCoreApplication::applicationFilePath());
    if (!lock.tryLock()) {
        qWarning() << ">>> [LOCK] Can't start more than one instance of the application";
        return -1;
    }
    qInfo() << ">>> [LOCK] Application instance started successfully";

    // Declared outside the engine's inner block, so the engine, together with every QML object
    // bound to this singleton, is destroyed before the launcher is.
    Ombrel::Launcher launcher;
    Ombrel::registerCommonModule();
    qmlRegisterSingletonInstance("OmbrelLauncher", 1, 0, "Launcher", &launcher);

    int exitCode = 0;
    {
        QQmlApplicationEngine engine(QUrl(QStringLiteral("qrc:///ui_launcher.qml")));
        // Without its window nothing would ever start the check: end instead of idling unseen.
        if (engine.rootObjects().isEmpty()) {
            qWarning() << ">>> [ERROR] The launcher window could not be loaded";
            return 1;
        }
        exitCode = app.exec();
    }
    return exitCode;
}
