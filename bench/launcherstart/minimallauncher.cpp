// The floor of the launcher's start: the least a Qt Quick program does for the same road (a
// window, a one-second timer, the update check against the registry, the start of the installed
// application, the end), with nothing of the library. bench/launcher_start.py runs it beside the
// launcher. Built with FLOOR_REGISTERS_TYPES, it also registers as many QML types as the launcher's
// common module, before its own singleton as the launcher does.

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QtQml>

#ifdef FLOOR_REGISTERS_TYPES
#include "registeredfloortypes.h"
#endif

namespace {

QString argumentValue(const QString &prefix)
{
    const QStringList arguments = QCoreApplication::arguments();
    for (const QString &argument : arguments) {
        if (argument.startsWith(prefix))
            return argument.mid(prefix.size());
    }
    return QString();
}

QString fileMd5(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash hash(QCryptographicHash::Md5);
    hash.addData(&file);
    return QString::fromLatin1(hash.result().toHex());
}

} // namespace

// Asks the registry about the installed application, then starts it: the proxified address
// first, the legacy one when that brought no answer, as the launcher does.
class Starter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)

public:
    Starter()
        : m_registry(argumentValue(QStringLiteral("--registry=")))
        , m_execFilePath(QCoreApplication::applicationDirPath() + QStringLiteral("/ombrel-pms"))
    {
    }

    QString status() const { return m_status; }

    Q_INVOKABLE void launchApp() { check(false); }

signals:
    void statusChanged();

private:
    void check(bool legacy)
    {
        const QString url = legacy ? QStringLiteral("http://%1:13000/app_updater").arg(m_registry)
                                   : QStringLiteral("http://13000.%1/app_updater").arg(m_registry);
        QJsonObject body;
        body.insert(QStringLiteral("app_mode"), QStringLiteral("OMBREL_PMS"));
        body.insert(QStringLiteral("behavior"), QStringLiteral("DOWNLOAD"));
        body.insert(QStringLiteral("platform"), QStringLiteral("GNU_LINUX"));
        body.insert(QStringLiteral("cpu_arch"), QStringLiteral("X86_64"));
        body.insert(QStringLiteral("exec_md5"), fileMd5(m_execFilePath));
        QNetworkRequest request{QUrl(url)};
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        QNetworkReply *reply = m_network.post(request, QJsonDocument(body).toJson());
        connect(reply, &QNetworkReply::finished, this, [this, reply, legacy] {
            reply->deleteLater();
            const QString response = QJsonDocument::fromJson(reply->readAll()).object().value(QStringLiteral("response")).toString();
            if (response == QLatin1String("APP_UP_TO_DATE")) {
                setStatus(QStringLiteral("Application déjà à jour, lancement..."));
                if (QProcess::startDetached(m_execFilePath, QStringList()))
                    QCoreApplication::quit();
            } else if (!legacy) {
                check(true);
            } else {
                setStatus(QStringLiteral("Vérification impossible"));
            }
        });
    }

    void setStatus(const QString &status)
    {
        m_status = status;
        emit statusChanged();
    }

    QNetworkAccessManager m_network;
    QString m_registry;
    QString m_execFilePath;
    QString m_status;
};

int main(int argc, char *argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("MinimalLauncher"));
    QGuiApplication app(argc, argv);
    Starter starter;
#ifdef FLOOR_REGISTERS_TYPES
    registerFloorTypes();
#endif
    qmlRegisterSingletonInstance("MinimalLauncher", 1, 0, "Starter", &starter);
    QQmlApplicationEngine engine(QUrl(QStringLiteral("qrc:///minimallauncher.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    return app.exec();
}

#include "minimallauncher.moc"
