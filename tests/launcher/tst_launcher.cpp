#include "launcher/app/instancelock.h"
#include "launcher/app/launcher.h"

#include "core/platform.h"

#include "support/filesizelimit.h"
#include "support/logcapture.h"
#include "support/registrystandin.h"
#include "support/signalrecorder.h"

#include <QDir>
#include <QNetworkProxy>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

using namespace Ombrel;
using Answer = RegistryStandIn::Answer;


namespace {

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

QStringList statusesOf(const SignalRecorder &recorder)
{
    QStringList statuses;
    for (int i = 0; i < recorder.names().size(); ++i) {
        if (recorder.names().at(i) == QLatin1String("statusChanged"))
            statuses.append(recorder.arguments().at(i).at(0).toString());
    }
    return statuses;
}

// Begins as an ELF image, so the launcher takes it for a program, but holds no valid header:
// starting it fails and the test process is not asked to quit; the installation itself is what
// these tests look at.
const QByteArray inertPayload = "\x7f" "ELF" + QByteArray("inert payload, not a program\n").repeated(64);

} // namespace

class TestLauncher : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void appArgument_data();
    void appArgument();
    void constructorLogsItsSettings();
    void statusByResponse_data();
    void statusByResponse();
    void equalStatusEmitsNothing();
    void launchAppWithUnknownApplication();
    void launchAppThroughRegistry_data();
    void launchAppThroughRegistry();

    void brokenPayloadIsNeverWritten_data();
    void brokenPayloadIsNeverWritten();
    void payloadOverTheExecutableCeilingIsNeverWritten();
    void installReplacesTheExecutable();
    void runningExecutableIsReplacedAtOnce();
    void installRetriesWhileTargetCannotBeReplaced();
    void installGivesUpAfterItsRetries();
    void instanceKeyPerUserAndPath();
    void failedWriteKeepsTheOldExecutable_data();
    void failedWriteKeepsTheOldExecutable();

private:
    QScopedPointer<QTemporaryDir> m_dir;
    QString appDir() const { return m_dir->path(); }
    QStringList args(const QString &app) const
    {
        return {QStringLiteral("ombrel-launcher"), "--app=" + app, QStringLiteral("--registry=registry.test")};
    }
};

void TestLauncher::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

void TestLauncher::cleanup()
{
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    m_dir.reset();
}

void TestLauncher::appArgument_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("configFile"); // "<none>": no file
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("title");

    QTest::newRow("option wins over the file") << QStringList{"prog", "--app=OMBREL_BO"} << QByteArray("OMBREL_MAN")
                                               << int(Application::OMBREL_BO) << "Ombrel Back-Office";
    QTest::newRow("lower case: the file decides") << QStringList{"prog", "--app=ombrel_bo"} << QByteArray("OMBREL_MAN\n")
                                                  << int(Application::OMBREL_MAN) << "Ombrel Manager";
    QTest::newRow("no key, no file") << QStringList{"prog", "--app=NOPE"} << QByteArray("<none>") << int(Application::UNKNOWN) << "";
    QTest::newRow("only the first counts") << QStringList{"prog", "--app=NOPE", "--app=OMBREL_PMS"} << QByteArray("<none>")
                                           << int(Application::UNKNOWN) << "";
    QTest::newRow("program path scanned") << QStringList{"--app=OMBREL_APP", "--app=OMBREL_PMS"} << QByteArray("<none>")
                                          << int(Application::OMBREL_APP) << "myOmbrel";
    QTest::newRow("case-sensitive option") << QStringList{"prog", "--APP=OMBREL_PMS"} << QByteArray("<none>") << int(Application::UNKNOWN) << "";
    QTest::newRow("no option: the file") << QStringList{"prog"} << QByteArray("OMBREL_PMS") << int(Application::OMBREL_PMS) << "Ombrel PMS";
}

void TestLauncher::appArgument()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, configFile);
    QFETCH(int, mode);
    QFETCH(QString, title);
    if (configFile != "<none>")
        writeBytes(AppUpdater::launcherConfigPath(appDir()), configFile);
    Launcher launcher(arguments << QStringLiteral("--registry=r"), appDir());
    QCOMPARE(int(launcher.appMode()), mode);
    QCOMPARE(launcher.baseTitle(), title);
    QVERIFY(launcher.status().isEmpty());
}

void TestLauncher::constructorLogsItsSettings()
{
    LogCapture log;
    Launcher launcher(args(QStringLiteral("OMBREL_BO")), appDir());
    QCOMPARE(log.lines(), (QStringList{">>> [UPDATER] Using update registry \"registry.test\" from CLI arguments",
                                       "Application::OMBREL_BO", "Platform::GNU_LINUX", "\"registry.test\"",
                                       "Architecture::" + enumKeyName<Architecture>(currentArchitecture()),
                                       "\"" + appDir() + "/ombrel-bo\""}));
}

void TestLauncher::statusByResponse_data()
{
    QTest::addColumn<int>("response");
    QTest::addColumn<QStringList>("statuses");
    QTest::newRow("local invalid") << int(UpdaterResponse::APP_LOCAL_INVALID) << QStringList{"Impossible de lancer une application inconnue !"};
    QTest::newRow("check impossible") << int(UpdaterResponse::APP_CHECK_IMPOSSIBLE) << QStringList{"Vérification impossible, problème de protocole !"};
    QTest::newRow("not found") << int(UpdaterResponse::APP_REMOTE_NOT_FOUND) << QStringList{"Application non supportée sur cette plateforme !"};
    QTest::newRow("update available: nothing") << int(UpdaterResponse::APP_UPDATE_AVAILABLE) << QStringList{};
    QTest::newRow("unknown: nothing") << int(UpdaterResponse::UNKNOWN) << QStringList{};
    // Nothing is installed here, so the start fails and says why on a second line.
    QTest::newRow("up to date, start fails") << int(UpdaterResponse::APP_UP_TO_DATE)
                                             << QStringList{"Application déjà à jour, lancement...", "Problème de lancement de l'application !\n"};
}

void TestLauncher::statusByResponse()
{
    QFETCH(int, response);
    QFETCH(QStringList, statuses);
    Launcher launcher(args(QStringLiteral("OMBREL_PMS")), appDir());
    SignalRecorder recorder;
    recorder.watch(&launcher, "statusChanged");
    LogCapture log;
    emit launcher.updaterResponse(UpdaterResponse::Type(response), QByteArray());
    QCOMPARE(log.lines().value(0), "UPDATER RESPONSE UpdaterResponse::" + enumKeyName<UpdaterResponse>(response));

    const QStringList actual = statusesOf(recorder);
    QCOMPARE(actual.size(), statuses.size());
    for (int i = 0; i < statuses.size(); ++i) {
        if (statuses.at(i).endsWith('\n')) {
            QVERIFY2(actual.at(i).startsWith(statuses.at(i)), qPrintable(actual.at(i)));
            QCOMPARE(actual.at(i).count('\n'), 1);
            QVERIFY(actual.at(i).size() > statuses.at(i).size()); // the process's own error text
        } else {
            QCOMPARE(actual.at(i), statuses.at(i));
        }
    }
    QCOMPARE(launcher.status(), actual.isEmpty() ? QString() : actual.last());
}

void TestLauncher::equalStatusEmitsNothing()
{
    Launcher launcher(args(QStringLiteral("OMBREL_PMS")), appDir());
    QSignalSpy spy(&launcher, &Launcher::statusChanged);
    emit launcher.updaterResponse(UpdaterResponse::APP_REMOTE_NOT_FOUND, QByteArray());
    emit launcher.updaterResponse(UpdaterResponse::APP_REMOTE_NOT_FOUND, QByteArray());
    QCOMPARE(spy.size(), 1);
    emit launcher.updaterResponse(UpdaterResponse::APP_CHECK_IMPOSSIBLE, QByteArray());
    QCOMPARE(spy.size(), 2);
}

void TestLauncher::launchAppWithUnknownApplication()
{
    RegistryStandIn registry;
    QVERIFY(registry.listen());
    registry.useAsApplicationProxy();
    Launcher launcher(args(QStringLiteral("NOPE")), appDir());
    SignalRecorder recorder;
    recorder.watch(&launcher, "statusChanged");
    launcher.launchApp();
    // Both steps happen before launchApp returns, and no request goes out.
    QCOMPARE(statusesOf(recorder), (QStringList{"Vérification de mise à jour...", "Impossible de lancer une application inconnue !"}));
    QTest::qWait(100);
    QCOMPARE(registry.requests().size(), 0);
}

void TestLauncher::launchAppThroughRegistry_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QStringList>("statuses");
    QTest::newRow("not found") << Answer::response("APP_REMOTE_NOT_FOUND")
                               << QStringList{"Vérification de mise à jour...", "Application non supportée sur cette plateforme !"};
    QTest::newRow("update available") << Answer::response("APP_UPDATE_AVAILABLE") << QStringList{"Vérification de mise à jour..."};
    QTest::newRow("nonsense") << Answer::json("nonsense")
                              << QStringList{"Vérification de mise à jour...", "Vérification impossible, problème de protocole !"};
}

void TestLauncher::launchAppThroughRegistry()
{
    QFETCH(Answer, answer);
    QFETCH(QStringList, statuses);
    RegistryStandIn registry;
    QVERIFY(registry.listen());
    registry.useAsApplicationProxy();
    registry.setAnswer(answer);
    Launcher launcher(args(QStringLiteral("OMBREL_PMS")), appDir());
    SignalRecorder recorder;
    recorder.watch(&launcher, "statusChanged");
    launcher.launchApp();
    QTRY_COMPARE(statusesOf(recorder), statuses);
    QTest::qWait(200);
    QCOMPARE(statusesOf(recorder), statuses);
    // The request asks for the executable.
    QVERIFY(registry.requests().first().body.contains("\"behavior\": \"DOWNLOAD\""));
}

void TestLauncher::brokenPayloadIsNeverWritten_data()
{
    QTest::addColumn<QByteArray>("received");
    QTest::newRow("not compressed") << QByteArray("\x00\x00\x10\x00garbage that is no zlib stream", 34);
    QTest::newRow("nothing received") << QByteArray();
    QTest::newRow("compressed nothing") << qCompress(QByteArray());
    QTest::newRow("truncated stream") << qCompress(inertPayload).left(20);
    QTest::newRow("an error page") << qCompress("<!DOCTYPE html>\n<html><body><h1>503 Service Unavailable</h1></body></html>\n");
    QTest::newRow("a file of another kind") << qCompress(QByteArray("PK\x03\x04", 4) + QByteArray(512, 'z'));
    QTest::newRow("a program's bytes not at the start") << qCompress("\n#!/bin/sh\necho update\n");
}

void TestLauncher::brokenPayloadIsNeverWritten()
{
    QFETCH(QByteArray, received);
    Launcher launcher(args(QStringLiteral("OMBREL_PMS")), appDir());
    const QByteArray installed = "#!/bin/sh\necho installed\n";
    writeBytes(launcher.execFilePath(), installed);
    SignalRecorder recorder;
    recorder.watch(&launcher, "statusChanged");

    emit launcher.updaterResponse(UpdaterResponse::APP_UPDATE_DOWNLOADED, received);
    QTest::qWait(300);
    QCOMPARE(statusesOf(recorder), (QStringList{"Mise à jour récupérée, installation et lancement...", Launcher::statusBrokenUpdate}));
    QCOMPARE(fileBytes(launcher.execFilePath()), installed);
    QCOMPARE(QDir(appDir()).entryList(QDir::Files | QDir::Hidden), QStringList{"ombrel-pms"});
}

void TestLauncher::payloadOverTheExecutableCeilingIsNeverWritten()
{
    Launcher launcher(args(QStringLiteral("OMBREL_PMS")), appDir());
    const QByteArray installed = "#!/bin/sh\necho installed\n";
    writeBytes(launcher.execFilePath(), installed);
    launcher.setMaxExecutableBytes(inertPayload.size() - 1);
    SignalRecorder recorder;
    recorder.watch(&launcher, "statusChanged");
    emit launcher.updaterResponse(UpdaterResponse::APP_UPDATE_DOWNLOADED, qCompress(inertPayload));
    QTest::qWait(300);
    QCOMPARE(statusesOf(recorder), (QStringList{"Mise à jour récupérée, installation et lancement...", Launcher::statusBrokenUpdate}));
    QCOMPARE(fileBytes(launcher.execFilePath()), installed);
}

void TestLauncher::installReplacesTheExecutable()
{
    Launcher launcher(args(QStringLiteral("OMBREL_MAN")), appDir());
    writeBytes(launcher.execFilePath(), "old build");
    QVERIFY(QFile::setPermissions(launcher.execFilePath(), QFileDevice::Permissions(0x7777)));
    SignalRecorder recorder;
    recorder.watch(&launcher, "statusChanged");

    emit launcher.updaterResponse(UpdaterResponse::APP_UPDATE_DOWNLOADED, qCompress(inertPayload));
    QTRY_COMPARE(statusesOf(recorder).size(), 2);
    const QStringList statuses = statusesOf(recorder);
    QCOMPARE(statuses.first(), QStringLiteral("Mise à jour récupérée, installation et lancement..."));
    QVERIFY2(statuses.last().startsWith(QStringLiteral("Problème de lancement de l'application !\n")), qPrintable(statuses.last()));

    QCOMPARE(fileBytes(launcher.execFilePath()), inertPayload);
    // Runnable by everyone, replaceable by the owner only.
    const QFileDevice::Permissions expected = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
        | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser | QFileDevice::ReadGroup
        | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    QCOMPARE(QFile::permissions(launcher.execFilePath()), expected);
    QCOMPARE(QDir(appDir()).entryList(QDir::Files | QDir::Hidden), QStringList{"ombrelman"});
}

void TestLauncher::runningExecutableIsReplacedAtOnce()
{
    Launcher launcher(args(QStringLiteral("OMBREL_PMS")), appDir());
    // The old program still runs from the file (writing into it would fail with "text file busy").
    QVERIFY(QFile::copy(QStringLiteral("/bin/sleep"), launcher.execFilePath()));
    QProcess old;
    old.start(launcher.execFilePath(), {QStringLiteral("30")});
    QVERIFY(old.waitForStarted());
    QFile busy(launcher.execFilePath());
    QVERIFY(!busy.open(QIODevice::WriteOnly | QIODevice::Append));

    emit launcher.updaterResponse(UpdaterResponse::APP_UPDATE_DOWNLOADED, qCompress(inertPayload));
    QTRY_COMPARE_WITH_TIMEOUT(fileBytes(launcher.execFilePath()), inertPayload, 500);
    QCOMPARE(old.state(), QProcess::Running);
    old.kill();
    old.waitForFinished();
}

void TestLauncher::installRetriesWhileTargetCannotBeReplaced()
{
    Launcher launcher(args(QStringLiteral("OMBREL_BO")), appDir());
    // A folder in the executable's place cannot be replaced by a file, as a locked one.
    QVERIFY(QDir().mkpath(launcher.execFilePath() + "/busy"));
    SignalRecorder recorder;
    recorder.watch(&launcher, "statusChanged");

    emit launcher.updaterResponse(UpdaterResponse::APP_UPDATE_DOWNLOADED, qCompress(inertPayload));
    QTest::qWait(2300); // two retries at least
    QCOMPARE(statusesOf(recorder), QStringList{"Mise à jour récupérée, installation et lancement..."});
    QVERIFY(QFileInfo(launcher.execFilePath()).isDir());

    QVERIFY(QDir(launcher.execFilePath()).removeRecursively());
    QTRY_COMPARE_WITH_TIMEOUT(fileBytes(launcher.execFilePath()), inertPayload, 3000);
    QTRY_COMPARE(statusesOf(recorder).size(), 2);
}

void TestLauncher::installGivesUpAfterItsRetries()
{
    Launcher launcher(args(QStringLiteral("OMBREL_BO")), appDir());
    QCOMPARE(launcher.installRetryLimit(), 120);
    QCOMPARE(launcher.installRetryDelayMs(), 1000);
    launcher.setInstallRetryLimit(3);
    launcher.setInstallRetryDelayMs(50);
    // A folder in the executable's place never becomes replaceable.
    QVERIFY(QDir().mkpath(launcher.execFilePath() + "/busy"));
    SignalRecorder recorder;
    recorder.watch(&launcher, "statusChanged");
    LogCapture log;

    emit launcher.updaterResponse(UpdaterResponse::APP_UPDATE_DOWNLOADED, qCompress(inertPayload));
    QTRY_COMPARE(statusesOf(recorder).size(), 2);
    const QString failure = statusesOf(recorder).last();
    QVERIFY2(failure.startsWith(QStringLiteral("Échec de l'installation de la mise à jour !\n")), qPrintable(failure));
    QVERIFY(failure.size() > Launcher::statusInstallFailed.size() - 2); // the reason follows
    QCOMPARE(log.count(QStringLiteral(">>> [UPDATER] Installation failed:")), 1);
    QTest::qWait(300);
    QCOMPARE(statusesOf(recorder).size(), 2); // no attempt after the last
    QVERIFY(QFileInfo(launcher.execFilePath() + "/busy").isDir());
    QCOMPARE(QDir(appDir()).entryList(QDir::Files | QDir::Hidden), QStringList());

    // A new update starts a new series of attempts.
    QVERIFY(QDir(launcher.execFilePath()).removeRecursively());
    emit launcher.updaterResponse(UpdaterResponse::APP_UPDATE_DOWNLOADED, qCompress(inertPayload));
    QTRY_COMPARE(fileBytes(launcher.execFilePath()), inertPayload);
}

void TestLauncher::instanceKeyPerUserAndPath()
{
    const QString path = QStringLiteral("/opt/ombrel/ombrel-launcher");
    const QString digest = QString::fromLatin1(QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Md5).toHex());
    QCOMPARE(InstanceLock::keyFor(path, QStringLiteral("1000")), digest + QStringLiteral("-1000"));
    QVERIFY(InstanceLock::keyFor(path, QStringLiteral("0")) != InstanceLock::keyFor(path, QStringLiteral("1000")));
    QVERIFY(InstanceLock::keyFor(path, QStringLiteral("0")) != InstanceLock::keyFor(path + QLatin1Char('2'), QStringLiteral("0")));
    QCOMPARE(InstanceLock::currentUserId(), QString::number(::getuid()));
}

void TestLauncher::failedWriteKeepsTheOldExecutable_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("spaceLeft"); // bytes a file may still grow to
    QTest::addColumn<QString>("reason"); // empty: the file's own error text
    const QByteArray large = inertPayload.repeated(64);
    QTest::newRow("the copy falls short") << large << 16 * 1024
                                          << QStringLiteral("écriture incomplète (16384 octets sur %1)").arg(large.size());
    // Its last bytes wait in the file's buffer until the replacement, which would not tell.
    QTest::newRow("the last buffered bytes fall short") << inertPayload << 1024 << QString();
}

void TestLauncher::failedWriteKeepsTheOldExecutable()
{
    QFETCH(QByteArray, payload);
    QFETCH(int, spaceLeft);
    QFETCH(QString, reason);
    // A file-size limit below the payload's size makes the copy fail, as a full disk.
    const FileSizeLimit limit{rlim_t(spaceLeft)};
    QVERIFY(limit.isActive());

    Launcher launcher(args(QStringLiteral("OMBREL_PMS")), appDir());
    const QByteArray installed = "#!/bin/sh\necho installed\n";
    writeBytes(launcher.execFilePath(), installed);
    SignalRecorder recorder;
    recorder.watch(&launcher, "statusChanged");

    emit launcher.updaterResponse(UpdaterResponse::APP_UPDATE_DOWNLOADED, qCompress(payload));
    QTRY_COMPARE(statusesOf(recorder).size(), 2);
    const QString failure = statusesOf(recorder).last();
    const QString prefix = QStringLiteral("Échec de l'installation de la mise à jour !\n");
    QVERIFY2(failure.startsWith(prefix) && failure.size() > prefix.size(), qPrintable(failure));
    if (!reason.isEmpty())
        QCOMPARE(failure, prefix + reason);
    QTest::qWait(200);
    QCOMPARE(statusesOf(recorder).size(), 2); // no start, no retry
    QCOMPARE(fileBytes(launcher.execFilePath()), installed);
    QCOMPARE(QDir(appDir()).entryList(QDir::Files | QDir::Hidden), QStringList{"ombrel-pms"});
}

QTEST_GUILESS_MAIN(TestLauncher)
#include "tst_launcher.moc"
