/*
 * Exercises ClientBase through TestClientRoot, together with the free functions it is built on:
 * server host selection and validation, server mode detection over HTTP, the global and service
 * WebSocket connections with their reconnect, open and ping deadlines, frame ceilings, update
 * checks, the hand-over to the launcher, and date texts. The network tests start a
 * SuiteServerStandIn, build a root with suiteSetup so delays are short, call
 * doTryDetectServerMode, then poll with the QTRY macros, because detection, tunnels and frames
 * only arrive through the event loop. init gives each test a fresh temporary folder and removes
 * the test-mode settings file. Both init and cleanup reset the GlobalClock time source, so a host
 * stored or a clock set by one test never reaches the next. LogCapture and SignalRecorder observe
 * log lines and signal order.
 */
#include "client/clientbase.h"
#include "client/serverhost.h"
#include "client/socket.h"
#include "core/fileutils.h"
#include "core/globalclock.h"
#include "core/platform.h"
#include "launcher/executableinstaller.h"

#include "support/logcapture.h"
#include "support/noise.h"
#include "support/programimages.h"
#include "support/signalrecorder.h"
#include "support/suiteserverstandin.h"
#include "support/testclientroot.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QProcess>
#include <QQmlEngine>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Ombrel;
using Wire = SuiteServerStandIn::WireFrame;

namespace {

// The instant fakeClock returns. Date tests set it before installing fakeClock into GlobalClock,
// then assign it again to move time without waiting. It outlives each test, which is why init and
// cleanup both clear the time source.
QDateTime fakeNow;
// Plain function with no arguments, so it can be handed to GlobalClock::setTimeSource as the clock
// the client reads.
QDateTime fakeClock()
{
    return fakeNow;
}

// Reconnect and detection retry delay for the suite setups. Tests wait three times this long to
// show that nothing further happens, and compare elapsed time against it.
constexpr int shortDelayMs = 300;

// A root of the stand-in's suite, in its own temporary folder, with short delays.
ClientBase::Setup suiteSetup(const QString &appDir, const QStringList &extraArguments = {})
{
    // Starts from the quiet setup for the given folder and only shortens delays and points the
    // client at the suite server.
    ClientBase::Setup setup = TestClientRoot::quietSetup(appDir);
    // Both the server and the update registry name SuiteServerStandIn::host, so detection
    // requests, tunnels and update requests all reach the one server the test started. Extra
    // arguments come after these two.
    setup.arguments = QStringList{QStringLiteral("--server=") + SuiteServerStandIn::host,
                                  QStringLiteral("--registry=") + SuiteServerStandIn::host}
        + extraArguments;
    setup.reconnectDelayMs = shortDelayMs;
    setup.detectionRetryMs = shortDelayMs;
    // A detection attempt gives up after two seconds, well inside the five-second default of the
    // QTRY macros, so a hanging request settles before a test stops polling.
    setup.detectionTimeoutMs = 2000;
    // With startNothing cleared, update checks run this soon after construction, so updateChecks
    // and related tests see them within a QTRY wait.
    setup.appUpdateDelayMs = 10;
    setup.launcherUpdateDelayMs = 20;
    setup.updateRequestTimeoutMs = 5000;
    return setup;
}

// Builds an EVENT frame for SuiteServerStandIn::push. The payload defaults to a null QJsonValue,
// which malformedMessagesAreDropped pushes unchanged.
Wire wireEvent(const QString &command, const QJsonValue &payload = QJsonValue())
{
    Wire frame;
    frame.type = QStringLiteral("EVENT");
    frame.command = command;
    frame.payload = payload;
    return frame;
}

// Turns received frames into "TYPE COMMAND" texts through enumKeyName, so a whole sequence
// compares in one QCOMPARE; a greeting reads "EVENT WELCOME_GREET".
QStringList commandsOf(const QList<Frame> &frames)
{
    QStringList result;
    for (const Frame &frame : frames)
        result << enumKeyName<FrameType>(frame.type()) + ' ' + enumKeyName<CommandType>(frame.command());
    return result;
}

// Test mode must be on before writableLocation is asked, so the path points at the test location
// rather than the user's own data. Removing config.ini there drops any server_host a previous test
// stored, which a phone root would otherwise read back at start.
void removeSettingsFile()
{
    QStandardPaths::setTestModeEnabled(true);
    QFile::remove(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/config.ini"));
}

} // namespace

// Each private slot is a Qt Test function; a slot ending in _data fills the rows its namesake
// fetches with QFETCH, and the test runs once per row.
class TestClientBase : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void flagsPerApplication_data();
    void flagsPerApplication();
    void defaultsAndIdentity();

    void hostSelection_data();
    void hostSelection();
    void hostSelectionSubprocess_data();
    void hostSelectionSubprocess();
    void hostFileThatIsNoRegularFile_data();
    void hostFileThatIsNoRegularFile();

    void detectionPerMode_data();
    void detectionPerMode();
    void detectionRetriesAndSwitches();
    void detectionTimesOut();
    void detectionReadsOnlyAPrefix();
    void detectionTakesNoErrorPage_data();
    void detectionTakesNoErrorPage();
    void realHostNamesReachTheServer_data();
    void realHostNamesReachTheServer();
    void invalidHostsAreNeverAsked();

    void greetConnectAndDispatch();
    void connectReplyForcingLogout();
    void connectReplyWithAnErrorIsNoSession();
    void dropReconnectsAfterTheDelay();
    void undetectedModeReopensNothing();
    void refusedTunnelReconnects();
    void silentServerIsAbortedAndTriedAgain();
    void unansweredPingDropsTheConnection();
    void serviceConnectionFollowsThePort();
    void appDeployed();
    void malformedMessagesAreDropped();
    void framesOverTheCeilingsAreRefused();

    void updateChecks();
    void updateChecksOfTheCompanionApp();
    void unreadableLauncherIsNeverWritten_data();
    void unreadableLauncherIsNeverWritten();
    void handOverToTheLauncher();

    void yearBounds();
    void datesRollOverByThemselves();
    void dateTexts_data();
    void dateTexts();

    void customServerHost();
    void serverHostValidity_data();
    void serverHostValidity();
    void invalidCustomServerHostIsRefused();

private:
    // Recreated in init and reset in cleanup, so every host file, launcher file and executable a
    // test writes is deleted before the next test starts.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestClientBase::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // A temporary folder that failed to be created would make every file check meaningless, so the
    // test stops here.
    QVERIFY(m_dir->isValid());
    removeSettingsFile();
    // Clears any time source a date test installed, so other tests read the real time.
    GlobalClock::instance()->setTimeSource(nullptr);
}

void TestClientBase::cleanup()
{
    // fakeClock keeps reading fakeNow after a date test ends; clearing the source here keeps later
    // tests and their timers off that frozen instant.
    GlobalClock::instance()->setTimeSource(nullptr);
    // Deleting the QTemporaryDir removes the folder with everything written into it.
    m_dir.reset();
}

void TestClientBase::flagsPerApplication_data()
{
    QTest::addColumn<Application::Type>("app");
    QTest::addColumn<QString>("flags"); // PC, mobile, pro, perso, internal
    // Neither PC nor mobile nor any profile flag: the launcher answers false to all five
    // questions.
    QTest::newRow("launcher") << Application::OMBREL_LAUNCHER << "00000";
    // Read in the column order: PMS is a PC application of the pro profile, "10100".
    QTest::newRow("pms") << Application::OMBREL_PMS << "10100";
    QTest::newRow("app") << Application::OMBREL_APP << "01010";
    QTest::newRow("bo") << Application::OMBREL_BO << "10001";
    QTest::newRow("man") << Application::OMBREL_MAN << "01100";
    QTest::newRow("srv") << Application::OMBREL_SRV << "00000";
}

// QString::number on each bool gives "1" or "0", so the five answers form one text compared with
// the row in a single QCOMPARE.
void TestClientBase::flagsPerApplication()
{
    QFETCH(Application::Type, app);
    QFETCH(QString, flags);
    TestClientRoot root(app, TestClientRoot::quietSetup(m_dir->path()));
    const QString actual = QString::number(root.isAppPC()) + QString::number(root.isAppMobile())
        + QString::number(root.isAppPro()) + QString::number(root.isAppPerso()) + QString::number(root.isAppInternal());
    QCOMPARE(actual, flags);
    QCOMPARE(root.appType(), app);
}

void TestClientBase::defaultsAndIdentity()
{
    // A default Setup pins the production timings in milliseconds, so changing one of them shows
    // up here.
    const ClientBase::Setup standard;
    QCOMPARE(standard.reconnectDelayMs, 5000);
    QCOMPARE(standard.detectionRetryMs, 10000);
    QCOMPARE(standard.appUpdateDelayMs, 5000);
    QCOMPARE(standard.launcherUpdateDelayMs, 10000);
    QCOMPARE(standard.datesRefreshMs, 60000);
    QCOMPARE(standard.socketOpenTimeoutMs, 20000);
    QCOMPARE(standard.socketPingIntervalMs, 60000);
    QCOMPARE(standard.socketPongTimeoutMs, 30000);

    TestClientRoot root(Application::OMBREL_BO, TestClientRoot::quietSetup(m_dir->path()));
    // Before any detection there is no mode, so no host and port can be built and no port is set.
    QCOMPARE(root.serverMode(), ServerMode::UNDETECTED);
    QCOMPARE(root.getHostAndPort(13001), QString());
    QCOMPARE(root.serverPort(), ushort(0));
    QVERIFY(!root.connectedGlobal());
    QVERIFY(!root.updateAvailable());
    QVERIFY(root.tables());
    QVERIFY(root.myOmbrelDoc().contains(QStringLiteral("<html")));
    QVERIFY(root.cachedImages());
    QVERIFY(root.downloadQueue());
    QCOMPARE(root.homeDirPath(), QDir::homePath());
    // QJsonObject returns its keys sorted, so the list is alphabetical whatever order the identity
    // was built in.
    QCOMPARE(root.identity().keys(), (QStringList{"application", "architecture", "platform", "version"}));
    QCOMPARE(root.identity().value("application").toString(), QStringLiteral("OMBREL_BO"));
    // The expected platform ties this check to a Linux build of the suite.
    QCOMPARE(root.identity().value("platform").toString(), QStringLiteral("GNU_LINUX"));
    QCOMPARE(root.canonized(QStringLiteral("  Élodie  ")), canonize(QStringLiteral("  Élodie  ")));
    // C++ ownership keeps a QML engine from deleting the root when a script drops its last
    // reference.
    QCOMPARE(QQmlEngine::objectOwnership(&root), QQmlEngine::CppOwnership);
    // The test never writes beside its own executable.
    QVERIFY(QFile::exists(m_dir->filePath("ombrel-launcher.cfg")));
    // The launcher path is built from the setup's folder, here the temporary one.
    QCOMPARE(root.launcherExecutablePath(), m_dir->filePath("ombrel-launcher"));
}

void TestClientBase::hostSelection_data()
{
    QTest::addColumn<Platform::Type>("platform");
    QTest::addColumn<QString>("appDir");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("launcherFileExists");
    // The writes columns use "-" for "write nothing", kept apart from an empty text.
    QTest::addColumn<QString>("hostFile"); // "-": no file
    QTest::addColumn<QString>("settingsHost");
    QTest::addColumn<QStringList>("settingsLastUsed");
    QTest::addColumn<QString>("writesLauncher"); // "-": nothing
    QTest::addColumn<QString>("writesHostFile"); // "-": nothing
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("config");
    QTest::addColumn<QStringList>("lastUsed");
    QTest::addColumn<QStringList>("refused");

    // Short alias for the rows that run on a Linux desktop.
    const auto linux = Platform::GNU_LINUX;
    // "-x" is ignored and the first --server wins over the second and over the host file; the host
    // file's trimmed text is still reported as the configured host.
    QTest::newRow("argument beats the host file") << linux << "/opt/a" << QStringList{"-x", "--server=cli.host", "--server=second"} << true
                                                  << " file.host\n" << "" << QStringList() << "-" << "-" << "cli.host"
                                                  << "command line arg" << "file.host" << QStringList() << QStringList();
    // Spaces and the newline around the host file text are trimmed; the settings host and recent
    // list are not consulted on a desktop platform.
    QTest::newRow("host file, trimmed") << linux << "/opt/a" << QStringList() << true << " file.host\n" << "s" << QStringList{"x"}
                                        << "-" << "-" << "file.host" << "app installed config file" << "file.host" << QStringList() << QStringList();
    // A folder ending in "_PROD" with no host file gets the fallback written into a new host file,
    // and that file then counts as the source.
    QTest::newRow("_PROD without host file") << linux << "/opt/a_PROD" << QStringList() << true << "-" << "" << QStringList() << "-"
                                             << "fallback.host" << "fallback.host" << "app installed config file"
                                             << "fallback.host" << QStringList() << QStringList();
    // An existing host file wins over the folder suffix, and nothing is written.
    QTest::newRow("_PROD with a host file") << linux << "/opt/a_PROD" << QStringList() << true << "mine" << "" << QStringList()
                                            << "-" << "-" << "mine" << "app installed config file" << "mine" << QStringList() << QStringList();
    // The suffix is matched case-sensitively: "_prod" writes nothing and falls to the common
    // fallback.
    QTest::newRow("_prod in lower case") << linux << "/opt/a_prod" << QStringList() << true << "-" << "" << QStringList() << "-"
                                         << "-" << "fallback.host" << "common fallback" << "" << QStringList() << QStringList();
    // A "_TEST" folder writes the test host instead of the fallback.
    QTest::newRow("_TEST") << Platform::MS_WINDOWS << "C:/a_TEST" << QStringList() << true << "-" << "" << QStringList() << "-"
                           << "test.host" << "test.host" << "app installed config file" << "test.host" << QStringList() << QStringList();
    // With no launcher file, its text is the application type, here OMBREL_PMS from the inputs.
    QTest::newRow("launcher file missing") << Platform::APPLE_OSX << "/Applications/a" << QStringList() << false << "-" << ""
                                           << QStringList() << "OMBREL_PMS" << "-" << "fallback.host" << "common fallback" << ""
                                           << QStringList() << QStringList();
    // A host file holding only blanks counts as empty and is not reported as refused.
    QTest::newRow("empty host file") << linux << "/opt/a" << QStringList() << true << "  \n" << "" << QStringList() << "-" << "-"
                                     << "fallback.host" << "common fallback" << "" << QStringList() << QStringList();
    // On Android arguments and the folder suffix are ignored; without a settings host the fallback
    // is used.
    QTest::newRow("mobile, no settings") << Platform::GOOGLE_ANDROID << "/data/a_PROD" << QStringList{"--server=x"} << false << "-"
                                         << "" << QStringList() << "-" << "-" << "fallback.host" << "common fallback" << ""
                                         << QStringList() << QStringList();
    // On iOS the settings host and its recent list are taken, and a host file present is ignored.
    QTest::newRow("mobile, settings") << Platform::APPLE_IOS << "/var/a" << QStringList() << false << "file" << "user.host"
                                      << QStringList{"a", "b"} << "-" << "-" << "user.host" << "user settings" << ""
                                      << QStringList{"a", "b"} << QStringList();

    // A value that is no plain host is set aside for the next source, never used.
    const QString evil = QStringLiteral("--server=user:pw@evil.test:8080/x#");
    // The first --server is refused and no later --server is tried, even a valid one; the host
    // file is used and the refusal names its source.
    QTest::newRow("invalid argument: the host file") << linux << "/opt/a" << QStringList{evil, "--server=later.host"} << true
                                                     << "file.host" << "" << QStringList() << "-" << "-" << "file.host"
                                                     << "app installed config file" << "file.host" << QStringList()
                                                     << QStringList{"command line arg"};
    // A host with a port is refused, leaving the common fallback.
    QTest::newRow("invalid host file: the fallback") << linux << "/opt/a" << QStringList() << true << "evil.test:8080\n" << ""
                                                     << QStringList() << "-" << "-" << "fallback.host" << "common fallback" << ""
                                                     << QStringList() << QStringList{"app installed config file"};
    // Refused sources are listed in the order they were tried.
    QTest::newRow("argument and host file invalid") << linux << "/opt/a" << QStringList{evil} << true << "a b" << "" << QStringList()
                                                    << "-" << "-" << "fallback.host" << "common fallback" << "" << QStringList()
                                                    << QStringList{"command line arg", "app installed config file"};
    // An empty --server= counts as no argument, not as a refusal.
    QTest::newRow("empty argument is no refusal") << linux << "/opt/a" << QStringList{"--server="} << true << "file.host" << ""
                                                  << QStringList() << "-" << "-" << "file.host" << "app installed config file"
                                                  << "file.host" << QStringList() << QStringList();
    // Names a site configured that Qt builds URLs with: used as they are.
    QTest::newRow("accented argument") << linux << "/opt/a" << QStringList{QStringLiteral("--server=chenil-l\u00e9o.fr")} << true << "-"
                                       << "" << QStringList() << "-" << "-" << QStringLiteral("chenil-l\u00e9o.fr") << "command line arg"
                                       << "" << QStringList() << QStringList();
    // An underscore is accepted, since internal names use it.
    QTest::newRow("host file with an underscore") << linux << "/opt/a" << QStringList() << true << "srv_pension\n" << "" << QStringList()
                                                  << "-" << "-" << "srv_pension" << "app installed config file" << "srv_pension"
                                                  << QStringList() << QStringList();
    // A final dot is kept as typed, and an underscore name in the recent list survives filtering.
    QTest::newRow("settings with a final dot") << Platform::GOOGLE_ANDROID << "/var/a" << QStringList() << false << "-"
                                               << "suite.example.fr." << QStringList{"srv_pension"} << "-" << "-" << "suite.example.fr."
                                               << "user settings" << "" << QStringList{"srv_pension"} << QStringList();
    // IPv6 literals are refused even in brackets.
    QTest::newRow("IPv6 literal in the host file: the fallback") << linux << "/opt/a" << QStringList() << true << "[::1]\n" << ""
                                                                 << QStringList() << "-" << "-" << "fallback.host" << "common fallback" << ""
                                                                 << QStringList() << QStringList{"app installed config file"};
    // Invalid entries of the recent list are dropped one by one ("b c", "evil.test/x"), keeping
    // "a" and "b"; the invalid settings host is refused after the list, and the fallback is used.
    QTest::newRow("mobile, invalid settings") << Platform::GOOGLE_ANDROID << "/var/a" << QStringList() << false << "-"
                                              << "http://evil.test" << QStringList{"a", "b c", "b", "evil.test/x"} << "-" << "-"
                                              << "fallback.host" << "common fallback" << "" << QStringList{"a", "b"}
                                              << QStringList{"recent hosts of the user settings", "user settings"};
}

void TestClientBase::hostSelection()
{
    QFETCH(Platform::Type, platform);
    QFETCH(QString, appDir);
    QFETCH(QStringList, arguments);
    QFETCH(bool, launcherFileExists);
    QFETCH(QString, hostFile);
    QFETCH(QString, settingsHost);
    QFETCH(QStringList, settingsLastUsed);
    QFETCH(QString, writesLauncher);
    QFETCH(QString, writesHostFile);
    QFETCH(QString, host);
    QFETCH(QString, source);
    QFETCH(QString, config);
    QFETCH(QStringList, lastUsed);
    QFETCH(QStringList, refused);

    // The inputs hold everything chooseServerHost reads, so each row checks the choice without any
    // file or process.
    ServerHostInputs in;
    in.platform = platform;
    in.appType = Application::OMBREL_PMS;
    in.appDir = appDir;
    in.arguments = arguments;
    in.launcherFileExists = launcherFileExists;
    // "-" stands for a missing host file, which is a null QString, not an empty one.
    in.hostFileText = hostFile == "-" ? QString() : hostFile;
    in.settingsHost = settingsHost;
    in.settingsHostsLastUsed = settingsLastUsed;
    in.fallbackHost = QStringLiteral("fallback.host");
    in.testHost = QStringLiteral("test.host");
    const ServerHostChoice choice = chooseServerHost(in);
    // QCOMPARE takes a null and an empty QString as equal, so the isNull checks that follow are
    // what tell "write nothing" from "write an empty text".
    QCOMPARE(choice.launcherFileText, writesLauncher == "-" ? QString() : writesLauncher);
    QCOMPARE(choice.launcherFileText.isNull(), writesLauncher == "-");
    QCOMPARE(choice.hostFileText, writesHostFile == "-" ? QString() : writesHostFile);
    QCOMPARE(choice.hostFileText.isNull(), writesHostFile == "-");
    QCOMPARE(choice.serverHost, host);
    QCOMPARE(choice.source, source);
    QCOMPARE(choice.serverHostConfig, config);
    QCOMPARE(choice.serverHostsLastUsed, lastUsed);
    // The fallback is reported whatever source won, so callers can show it.
    QCOMPARE(choice.serverHostFallback, QStringLiteral("fallback.host"));
    QCOMPARE(choice.refusedSources, refused);
}

void TestClientBase::hostSelectionSubprocess_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("hostFileWritten");
    QTest::addColumn<QString>("line");
    // The probe's fallback is read from defaultServerHost rather than repeated as text, so the
    // expected lines follow it.
    const QString fallback = defaultServerHost();
    QTest::newRow("_PROD") << "app_PROD" << QStringList() << true
                           << QStringLiteral(">>> [NET] Using server \"%1\" (from app installed config file)").arg(fallback);
    QTest::newRow("_prod") << "app_prod" << QStringList() << false
                           << QStringLiteral(">>> [NET] Using server \"%1\" (from common fallback)").arg(fallback);
    QTest::newRow("_TEST") << "app_TEST" << QStringList() << true
                           << QStringLiteral(">>> [NET] Using server \"%1\" (from app installed config file)").arg(testServerHost());
    QTest::newRow("--server=") << "app_PROD" << QStringList{"--server=cli.example"} << true
                               << QStringLiteral(">>> [NET] Using server \"cli.example\" (from command line arg)");
}

void TestClientBase::hostSelectionSubprocess()
{
    QFETCH(QString, folder);
    QFETCH(QStringList, arguments);
    QFETCH(bool, hostFileWritten);
    QFETCH(QString, line);

    // The probe is a separate program whose path comes from the environment; its folder name
    // decides what it picks.
    const QString probe = qEnvironmentVariable("OMBREL_CLIENTROOT_PROBE");
    QVERIFY2(QFile::exists(probe), "OMBREL_CLIENTROOT_PROBE names the probe program");
    const QString dir = m_dir->filePath(folder);
    QVERIFY(QDir().mkpath(dir));
    // A copy, not a link: the application folder follows the real executable.
    const QString copy = dir + QStringLiteral("/probe");
    // QFile::copy refuses to overwrite, which is safe here because each test gets a fresh folder.
    QVERIFY(QFile::copy(probe, copy));

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The "Using server" line is logged at info level, which the default rules hide; this rule
    // sends it to stderr.
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*.info=true"));
    process.setProcessEnvironment(environment);
    process.start(copy, arguments);
    // Thirty seconds leaves room for a loaded machine; a hung probe fails the test instead of
    // blocking it.
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    const QString output = QString::fromUtf8(process.readAllStandardError());
    QVERIFY2(output.contains(line), qPrintable(output));
    // Only the "_PROD", "_TEST" and command-line rows write a host file, matching the hostWritten
    // column.
    QCOMPARE(QFile::exists(dir + QStringLiteral("/ombrel_hostname.cfg")), hostFileWritten);
    QCOMPARE(QFile(dir + QStringLiteral("/ombrel-launcher.cfg")).exists(), true);
    // The probe finds no launcher file in its new folder, so it writes its own type, read back
    // here byte for byte.
    QFile launcherFile(dir + QStringLiteral("/ombrel-launcher.cfg"));
    QVERIFY(launcherFile.open(QIODevice::ReadOnly));
    QCOMPARE(launcherFile.readAll(), QByteArray("OMBREL_PMS"));
}

void TestClientBase::hostFileThatIsNoRegularFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("pipe") << "pipe";
    QTest::newRow("link to a device") << "device";
    QTest::newRow("large file") << "large";
}

void TestClientBase::hostFileThatIsNoRegularFile()
{
    QFETCH(QString, kind);
    // An installation folder whose name asks for the host file to be written when it is missing:
    // what is there is neither read whole, nor blocks start-up, nor is written over.
    const QString appDir = m_dir->filePath(QStringLiteral("app_PROD"));
    QVERIFY(QDir().mkpath(appDir));
    const QString hostFile = appDir + QStringLiteral("/ombrel_hostname.cfg");
    // Opening a named pipe for reading blocks until a writer appears, so start-up would hang if
    // the client opened it like a file.
    if (kind == "pipe")
        QCOMPARE(QProcess::execute(QStringLiteral("mkfifo"), {hostFile}), 0);
    else if (kind == "device")
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), hostFile));
    else
        QVERIFY(writeFile(hostFile, QByteArray("big.host\n") + QByteArray(1 << 20, ' ')));
    QVERIFY(writeFile(appDir + QStringLiteral("/ombrel-launcher.cfg"), "OMBREL_PMS")); // read once, nothing to write
    // Taken before the root exists, to prove afterwards that the file kept its kind and size.
    const QFileInfo before(hostFile);
    LogCapture log;
    TestClientRoot root(Application::OMBREL_PMS, TestClientRoot::quietSetup(appDir));
    // None of the three kinds is used: the default host is chosen and no configured host is
    // reported.
    QCOMPARE(root.serverHost(), defaultServerHost());
    QCOMPARE(root.serverHostConfig(), QString());
    QCOMPARE(log.count(">>> [FILE]"), 3); // the root and its two updaters each look once
    const QFileInfo after(hostFile);
    // The link, pipe or large file is still what it was, so nothing was written over it.
    QCOMPARE(after.isSymLink(), before.isSymLink());
    QCOMPARE(after.isFile(), before.isFile());
    QCOMPARE(after.size(), before.size());
}

void TestClientBase::detectionPerMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<ServerMode::Type>("expected");
    QTest::addColumn<QList<QByteArray>>("forms");
    QTest::addColumn<QByteArray>("tunnel");
    QTest::addColumn<QString>("hostAndPort");
    // A proxified server answers the first form; the tunnel names the port as a subdomain on port
    // 80.
    QTest::newRow("proxified") << int(SuiteServerStandIn::Proxified) << ServerMode::PROXIFIED << QList<QByteArray>{"proxified"}
                               << QByteArray("13001.suite.test:80") << "13001.suite.test";
    // A legacy server is only found after the proxified form fails, and the port follows the host
    // after a colon.
    QTest::newRow("legacy") << int(SuiteServerStandIn::Legacy) << ServerMode::LEGACY
                            << QList<QByteArray>{"proxified", "legacy"} << QByteArray("suite.test:13001") << "suite.test:13001";
}

void TestClientBase::detectionPerMode()
{
    QFETCH(int, mode);
    QFETCH(ServerMode::Type, expected);
    QFETCH(QList<QByteArray>, forms);
    QFETCH(QByteArray, tunnel);
    QFETCH(QString, hostAndPort);

    SuiteServerStandIn server;
    QVERIFY(server.start());
    // The mode is set before the root exists, so the first detection sees it.
    server.setMode(SuiteServerStandIn::Mode(mode));
    TestClientRoot root(Application::OMBREL_PMS, suiteSetup(m_dir->path()));
    QSignalSpy modeChanged(&root, &ClientBase::serverModeChanged);
    QSignalSpy connected(&root, &ClientBase::connectedGlobalChanged);
    // Detection starts only on this call, and each result arrives through the event loop.
    root.doTryDetectServerMode();
    QTRY_COMPARE(root.serverMode(), expected);
    // One detection, one change of mode.
    QCOMPARE(modeChanged.size(), 1);
    QCOMPARE(server.detectionForms(), forms);
    // Once detected, the host and port for 13001 take the form of the row's mode.
    QCOMPARE(root.getHostAndPort(13001), hostAndPort);

    // The global connection opens by itself once the mode is known, without another call.
    QTRY_VERIFY(root.connectedGlobal());
    QCOMPARE(connected.size(), 1);
    // Exactly one tunnel, named as the row expects.
    QCOMPARE(server.tunnels(), QList<QByteArray>{tunnel});
}

void TestClientBase::detectionRetriesAndSwitches()
{
    SuiteServerStandIn server;
    QVERIFY(server.start());
    // With no mode served both forms fail, so each attempt asks proxified then legacy.
    server.setMode(SuiteServerStandIn::None);
    TestClientRoot root(Application::OMBREL_PMS, suiteSetup(m_dir->path()));
    QSignalSpy modeChanged(&root, &ClientBase::serverModeChanged);
    LogCapture log;
    root.doTryDetectServerMode();
    QTRY_VERIFY(server.detectionForms().size() >= 4); // a failed attempt, then the retry
    // The first four forms show the order inside an attempt and that the retry repeats it.
    QCOMPARE(server.detectionForms().mid(0, 4), (QList<QByteArray>{"proxified", "legacy", "proxified", "legacy"}));
    QCOMPARE(modeChanged.size(), 0);
    QVERIFY(log.count(">>> [NET] Failed to detect LEGACY server !") >= 1);
    // No mode, no tunnel.
    QVERIFY(server.tunnels().isEmpty());

    // The change is only seen by the next retry, one short delay later.
    server.setMode(SuiteServerStandIn::Legacy);
    QTRY_COMPARE(root.serverMode(), ServerMode::LEGACY);
    QCOMPARE(modeChanged.size(), 1);
    QVERIFY(log.count(">>> [NET] Successfully detected LEGACY server") == 1);
    const int attempts = server.detectionForms().size();
    // Three retry delays pass with no new form, showing retries stop once a mode is found.
    QTest::qWait(3 * shortDelayMs);
    QCOMPARE(server.detectionForms().size(), attempts); // found: no further attempt
}

void TestClientBase::detectionTimesOut()
{
    SuiteServerStandIn server;
    QVERIFY(server.start());
    // Every request hangs, so only the detection timeout ends an attempt.
    server.http().setHandler([](const RegistryStandIn::Request &) { return RegistryStandIn::Answer::hang(); });
    ClientBase::Setup setup = suiteSetup(m_dir->path());
    // A 200 ms timeout per form and a one-minute retry leave exactly one attempt inside the test.
    setup.detectionTimeoutMs = 200;
    setup.detectionRetryMs = 60000;
    TestClientRoot root(Application::OMBREL_PMS, setup);
    LogCapture log;
    QElapsedTimer clock;
    clock.start();
    root.doTryDetectServerMode();
    QTRY_COMPARE_WITH_TIMEOUT(log.count(">>> [NET] Failed to detect LEGACY server !"), 1, 5000);
    // Two forms of 200 ms each, asked one after the other: at least 400 ms pass before the failure
    // is logged.
    QVERIFY(clock.elapsed() >= 400);
    // Exactly the two forms of that single attempt reach the server.
    QCOMPARE(server.http().requests().size(), 2);
    QCOMPARE(root.serverMode(), ServerMode::UNDETECTED);
}

void TestClientBase::detectionReadsOnlyAPrefix()
{
    SuiteServerStandIn server;
    QVERIFY(server.start());
    // A detection answer of 64 MiB: the client needs to know only that a body came.
    const qint64 huge = qint64(64) << 20;
    // Only the probe path streams the large body; any other path gets an empty 404.
    server.http().setHandler([huge](const RegistryStandIn::Request &request) {
        return request.target.endsWith("/what_is_my_ua") ? RegistryStandIn::Answer::streamed(huge, false)
                                                          : RegistryStandIn::Answer::json(QByteArray(), 404, "Not Found");
    });
    TestClientRoot root(Application::OMBREL_PMS, suiteSetup(m_dir->path()));
    root.doTryDetectServerMode();
    QTRY_COMPARE(root.serverMode(), ServerMode::PROXIFIED);
    // The stream ends before its end, and under an eighth was sent (8 MiB), so the client closed
    // the transfer once a body had begun.
    QTRY_VERIFY(server.http().streamEnded());
    QVERIFY(!server.http().lastStream().complete);
    QVERIFY2(server.http().lastStream().sent < huge / 8, qPrintable(QString::number(server.http().lastStream().sent)));
    // The probe is asked once: the first proxified form already settled the mode, with no retry.
    int probes = 0;
    for (const RegistryStandIn::Request &request : server.http().requests())
        probes += request.target.endsWith("/what_is_my_ua") ? 1 : 0;
    QCOMPARE(probes, 1);
}

void TestClientBase::detectionTakesNoErrorPage_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    // Each row is a reply that is not a working detection answer.
    QTest::newRow("404 page") << 404 << QByteArray("<html><body>Not Found</body></html>");
    QTest::newRow("server error page") << 500 << QByteArray("oops");
    QTest::newRow("captive portal redirect") << 302 << QByteArray("<html>Please log in</html>");
    // A 200 with no body is refused too, since a body must come.
    QTest::newRow("success without a body") << 200 << QByteArray();
}

void TestClientBase::detectionTakesNoErrorPage()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    // A legacy server: the proxified form gets the page, which must not settle the mode.
    SuiteServerStandIn server;
    QVERIFY(server.start());
    server.setMode(SuiteServerStandIn::Legacy);
    // The failure page goes to the proxified form only; the legacy form still answers.
    server.setDetectionFailure(status, body);
    TestClientRoot root(Application::OMBREL_PMS, suiteSetup(m_dir->path()));
    LogCapture log;
    root.doTryDetectServerMode();
    QTRY_COMPARE(root.serverMode(), ServerMode::LEGACY);
    // Proxified is asked and rejected, legacy then detected, in that order within one attempt.
    QCOMPARE(server.detectionForms(), (QList<QByteArray>{"proxified", "legacy"}));
    // The rejection is logged once and never reported as a success.
    QCOMPARE(log.count(">>> [NET] Failed to detect PROXIFIED server !"), 1);
    QCOMPARE(log.count(">>> [NET] Successfully detected PROXIFIED server"), 0);

    // Error pages in both forms: nothing is detected, and detection keeps trying.
    server.setMode(SuiteServerStandIn::None);
    // With nothing served, a fresh detection resets the mode to UNDETECTED.
    root.doTryDetectServerMode();
    QTRY_COMPARE(root.serverMode(), ServerMode::UNDETECTED);
    // Two forms from the first run plus two per later attempt: six forms mean detection failed and
    // then retried at least once.
    QTRY_VERIFY(server.detectionForms().size() >= 6);
}

void TestClientBase::realHostNamesReachTheServer_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QByteArray>("authority");
    // An accented name reaches the server in the ASCII form the row gives.
    QTest::newRow("accented domain") << QStringLiteral("chenil-l\u00e9o.fr") << QByteArray("13000.xn--chenil-lo-i4a.fr");
    // An underscore passes through unchanged.
    QTest::newRow("internal name with an underscore") << QStringLiteral("srv_pension") << QByteArray("13000.srv_pension");
    // The final dot is kept in the authority.
    QTest::newRow("final dot") << QStringLiteral("suite.example.fr.") << QByteArray("13000.suite.example.fr.");
}

void TestClientBase::realHostNamesReachTheServer()
{
    QFETCH(QString, host);
    QFETCH(QByteArray, authority);
    SuiteServerStandIn server;
    QVERIFY(server.start());
    ClientBase::Setup setup = suiteSetup(m_dir->path());
    // Replaces both suite arguments with just this server, so the host comes from the command
    // line.
    setup.arguments = QStringList{QStringLiteral("--server=") + host};
    TestClientRoot root(Application::OMBREL_PMS, setup);
    // The root keeps the name as typed; only the request carries the converted form.
    QCOMPARE(root.serverHost(), host);
    root.doTryDetectServerMode();
    QTRY_COMPARE(root.serverMode(), ServerMode::PROXIFIED);
    // The first request's authority shows the form the name takes on the wire.
    QCOMPARE(server.http().requests().first().authority(), authority);
}

void TestClientBase::invalidHostsAreNeverAsked()
{
    SuiteServerStandIn server;
    QVERIFY(server.start());
    // The host file names the suite server, so a refused argument falls back to a host that
    // answers.
    QFile hostFile(m_dir->filePath("ombrel_hostname.cfg"));
    QVERIFY(hostFile.open(QIODevice::WriteOnly));
    hostFile.write(SuiteServerStandIn::host.toUtf8());
    hostFile.close();
    ClientBase::Setup setup = suiteSetup(m_dir->path());
    // A server with credentials, port, path and fragment, and a registry with a path: both must be
    // refused.
    setup.arguments = QStringList{QStringLiteral("--server=user:secret@evil.test:8080/x#"), QStringLiteral("--registry=evil.test/x")};
    LogCapture log;
    TestClientRoot root(Application::OMBREL_PMS, setup);
    QCOMPARE(root.serverHost(), SuiteServerStandIn::host);
    root.doTryDetectServerMode();
    QTRY_VERIFY(root.connectedGlobal());
    // No request path carries the refused name, so it was never asked.
    for (const RegistryStandIn::Request &request : server.http().requests())
        QVERIFY2(!request.target.contains("evil"), request.target.constData());
    QCOMPARE(server.tunnels(), QList<QByteArray>{"13001.suite.test:80"});
    // Each refusal names its source, never the refused text.
    QCOMPARE(log.count(">>> [NET] Ignored a server host that is no host name or IPv4 address, from command line arg"), 1);
    QCOMPARE(log.count(">>> [UPDATER] Ignored an update registry that is no host name or IPv4 address, from CLI arguments"), 2);
    // Joined once so both checks below cover every captured line.
    const QString all = log.lines().join(QLatin1Char('\n'));
    QVERIFY(!all.contains(QLatin1String("secret")));
    QVERIFY(!all.contains(QLatin1String("evil")));
}

void TestClientBase::greetConnectAndDispatch()
{
    SuiteServerStandIn server;
    QVERIFY(server.start());
    // The reply carries an auth_token to show it never reaches the log lines checked below.
    server.setConnectReply(QString(), QJsonObject{{"application", "OMBREL_SRV"}, {"platform", "GNU_LINUX"},
                                                  {"architecture", "X86_64"}, {"version", "9.1"}, {"auth_token", "hidden"}});
    TestClientRoot root(Application::OMBREL_PMS, suiteSetup(m_dir->path()));
    LogCapture log;
    root.doTryDetectServerMode();
    QTRY_VERIFY(root.connectedGlobal());

    // The client sends its CONNECT as a REQUEST over the global tunnel, once.
    const auto connects = server.receivedCommands("CONNECT");
    QCOMPARE(connects.size(), 1);
    QCOMPARE(connects.first().target, QByteArray("13001.suite.test:80"));
    QCOMPARE(connects.first().frame.type, QStringLiteral("REQUEST"));
    const QJsonObject request = connects.first().frame.payload.toObject();
    // The keys come back sorted; ssid is present and empty because no session exists yet.
    QCOMPARE(request.keys(), (QStringList{"application", "architecture", "platform", "ssid", "version"}));
    QCOMPARE(request.value("ssid").toString(), QString());
    QCOMPARE(request.value("application").toString(), QStringLiteral("OMBREL_PMS"));
    // A CONNECT request carries no metadata.
    QVERIFY(connects.first().frame.metadata.isNull());

    // The greeting and the reply both reach the application, in arrival order.
    QCOMPARE(commandsOf(root.globalFrames), (QStringList{"EVENT WELCOME_GREET", "REPLY CONNECT"}));
    // The server's application and version are read from the reply payload.
    QCOMPARE(root.globalSocket()->application(), Application::OMBREL_SRV);
    QCOMPARE(root.globalSocket()->version(), QStringLiteral("9.1"));
    // No force_logout in the reply, so no logout.
    QCOMPARE(root.logoutCalls, 0);
    QCOMPARE(log.count("CONNECTED TO GLOBAL SOCKET"), 1);
    const QStringList received = log.linesStartingWith(">>> [RECV]");
    QCOMPARE(received.size(), 2);
    // Received frames are logged without the token.
    QVERIFY(!received.join(' ').contains("hidden"));

    // A second reply changes nothing; every frame still reaches the application.
    QSignalSpy connected(&root, &ClientBase::connectedGlobalChanged);
    Wire again;
    again.type = QStringLiteral("REPLY");
    again.command = QStringLiteral("CONNECT");
    again.payload = QJsonObject{{"application", "OMBREL_SRV"}};
    server.push(again);
    server.push(wireEvent("OBJECT_CHANGED", QJsonObject{{"x", 1}}));
    // Two frames from connecting, the second reply and the event make four; the second reply does
    // not connect again.
    QTRY_COMPARE(root.globalFrames.size(), 4);
    QCOMPARE(connected.size(), 0);
    QCOMPARE(root.globalFrames.last().payload(), QJsonValue(QJsonObject{{"x", 1}}));
}

void TestClientBase::connectReplyForcingLogout()
{
    SuiteServerStandIn server;
    QVERIFY(server.start());
    // force_logout asks the client to log out while the connection is still made.
    server.setConnectReply(QString(), QJsonObject{{"force_logout", true}, {"version", "2"}});
    TestClientRoot root(Application::OMBREL_PMS, suiteSetup(m_dir->path()));
    root.doTryDetectServerMode();
    // The session is set up, then logout runs once, and the version is still taken.
    QTRY_VERIFY(root.connectedGlobal());
    QCOMPARE(root.logoutCalls, 1);
    QCOMPARE(root.globalSocket()->version(), QStringLiteral("2"));
}

void TestClientBase::connectReplyWithAnErrorIsNoSession()
{
    SuiteServerStandIn server;
    QVERIFY(server.start());
    // The same payload with an error code: the error decides, not the payload.
    server.setConnectReply(QStringLiteral("NOT_AUTHORIZED"), QJsonObject{{"force_logout", true}, {"version", "2"}});
    TestClientRoot root(Application::OMBREL_PMS, suiteSetup(m_dir->path()));
    QSignalSpy connected(&root, &ClientBase::connectedGlobalChanged);
    root.doTryDetectServerMode();
    // Greeting plus the error reply; the reply still reaches the application.
    QTRY_COMPARE(root.globalFrames.size(), 2);
    QCOMPARE(root.globalFrames.last().errorCode(), int(ErrorCode::NOT_AUTHORIZED));
    // Logout is called on the error, but no session begins and the version stays empty.
    QCOMPARE(root.logoutCalls, 1);
    QVERIFY(!root.connectedGlobal());
    QCOMPARE(connected.size(), 0);
    QCOMPARE(root.globalSocket()->version(), QString());
    QCOMPARE(server.openConnections(), 1); // left open
}

void TestClientBase::dropReconnectsAfterTheDelay()
{
    SuiteServerStandIn server;
    QVERIFY(server.start());
    TestClientRoot root(Application::OMBREL_PMS, suiteSetup(m_dir->path()));
    root.doTryDetectServerMode();
    QTRY_VERIFY(root.connectedGlobal());

    // Records every connected change in order, to show one drop and one reconnect.
    SignalRecorder recorder;
    recorder.watch(&root, "connectedGlobalChanged");
    LogCapture log;
    // From before the drop: the reconnection comes the delay after the disconnection at least
    // (less the little a coarse timer may fire early), however late this thread sees either.
    QElapsedTimer clock;
    clock.start();
    // Closes the connection from the server side.
    server.dropAll();
    QTRY_VERIFY(!root.connectedGlobal());
    QCOMPARE(log.count("DISCONNECTED FROM GLOBAL SOCKET"), 1);
    // Right after the drop no new tunnel exists yet: the reconnection waits for the delay.
    QCOMPARE(server.tunnels().size(), 1);
    QTRY_VERIFY(root.connectedGlobal());
    // At least 250 ms: the 300 ms delay less 50 ms of timer slack.
    QVERIFY(clock.elapsed() >= shortDelayMs - 50);
    QCOMPARE(server.tunnels().size(), 2);
    // One change for the drop, one for the reconnection.
    QCOMPARE(recorder.names(), (QStringList{"connectedGlobalChanged", "connectedGlobalChanged"}));
    // The new connection introduces itself again with a second CONNECT.
    QCOMPARE(server.receivedCommands("CONNECT").size(), 2);
}

void TestClientBase::undetectedModeReopensNothing()
{
    SuiteServerStandIn server;
    QVERIFY(server.start());
    TestClientRoot root(Application::OMBREL_PMS, suiteSetup(m_dir->path()));
    root.doTryDetectServerMode();
    QTRY_VERIFY(root.connectedGlobal());
    // The server goes away for detection: a later failed attempt takes the mode back.
    server.setMode(SuiteServerStandIn::None);
    // A new detection that fails takes the mode back to UNDETECTED.
    root.doTryDetectServerMode();
    QTRY_COMPARE(root.serverMode(), ServerMode::UNDETECTED);
    QCOMPARE(root.getHostAndPort(13001), QString());
    // The drop's reconnection then has no mode to build a tunnel from.
    server.dropAll();
    QTRY_VERIFY(!root.connectedGlobal());
    const int tunnels = server.tunnels().size();
    QTest::qWait(3 * shortDelayMs);
    QCOMPARE(server.tunnels().size(), tunnels); // the reconnection ran and opened nothing
}

void TestClientBase::refusedTunnelReconnects()
{
    SuiteServerStandIn server;
    QVERIFY(server.start());
    // Every tunnel is refused, so the connection never opens.
    server.setRefuseTunnels(true);
    TestClientRoot root(Application::OMBREL_PMS, suiteSetup(m_dir->path()));
    LogCapture log;
    root.doTryDetectServerMode();
    // The first tunnel is asked, refused, and reported as a disconnection.
    QTRY_COMPARE(server.tunnels().size(), 1);
    QTRY_VERIFY(log.count("DISCONNECTED FROM GLOBAL SOCKET") >= 1);
    QTRY_VERIFY(server.tunnels().size() >= 2); // tried again after the delay
    QVERIFY(!root.connectedGlobal());

    // Once tunnels are accepted, the next retry connects without any other call.
    server.setRefuseTunnels(false);
    QTRY_VERIFY(root.connectedGlobal());
}

void TestClientBase::silentServerIsAbortedAndTriedAgain()
{
    SuiteServerStandIn server;
    QVERIFY(server.start());
    // The server accepts tunnels but never completes them, so only the open deadline ends the
    // wait.
    server.setSilent(true);
    ClientBase::Setup setup = suiteSetup(m_dir->path());
    // Far above any pause of a loaded machine: a connection that answers opens within it.
    constexpr int openMs = 2000;
    // The deadline is set explicitly so the log text and the elapsed check below can use it.
    setup.socketOpenTimeoutMs = openMs;
    TestClientRoot root(Application::OMBREL_PMS, setup);
    LogCapture log;
    QElapsedTimer clock;
    clock.start();
    root.doTryDetectServerMode();
    QTRY_COMPARE(server.tunnels().size(), 1);
    // Thirty seconds leaves room for a loaded machine before giving up.
    QTRY_COMPARE_WITH_TIMEOUT(log.count("DISCONNECTED FROM GLOBAL SOCKET"), 1, 30000);
    // Coarse timers fire up to 5 % early.
    QVERIFY(clock.elapsed() >= openMs * 95 / 100);
    // The abort line names the deadline in milliseconds.
    QCOMPARE(log.count(QStringLiteral(">>> [NET] Connection not open after %1 ms, aborted").arg(openMs)), 1);
    QVERIFY(!root.connectedGlobal());
    QTRY_COMPARE(server.tunnels().size(), 2); // the usual reconnection
    // Deadline then reconnect delay: at least (2000 + 300) × 95 / 100 = 2185 ms.
    QVERIFY(clock.elapsed() >= (openMs + shortDelayMs) * 95 / 100);

    server.setSilent(false);
    // With the server answering again, a later attempt connects.
    QTRY_VERIFY_WITH_TIMEOUT(root.connectedGlobal(), 30000);
    const int aborts = log.count(">>> [NET] Connection not open");
    // Waiting past a full open deadline would log another abort if a timer from an earlier attempt
    // were still armed.
    QTest::qWait(openMs + 600);
    QCOMPARE(log.count(">>> [NET] Connection not open"), aborts); // no deadline left behind
    QVERIFY(root.connectedGlobal());
}

void TestClientBase::unansweredPingDropsTheConnection()
{
    SuiteServerStandIn server;
    QVERIFY(server.start());
    ClientBase::Setup setup = suiteSetup(m_dir->path());
    // The stand-in answers in this thread: a deadline far above any pause of a loaded machine.
    constexpr int pongMs = 2000;
    // Pings every 100 ms, each given two seconds for its pong.
    setup.socketPingIntervalMs = 100;
    setup.socketPongTimeoutMs = pongMs;
    TestClientRoot root(Application::OMBREL_PMS, setup);
    root.doTryDetectServerMode();
    QTRY_VERIFY(root.connectedGlobal());
    LogCapture log;
    // Many pings pass, all answered, without any reconnection.
    QTest::qWait(pongMs + 800); // many pings, each answered within its deadline
    QVERIFY(root.connectedGlobal());
    // Still the first tunnel: no drop happened.
    QCOMPARE(server.tunnels().size(), 1);
    QCOMPARE(log.count(">>> [NET] Ping not answered"), 0);

    SignalRecorder recorder;
    recorder.watch(&root, "connectedGlobalChanged");
    // The server stops answering pings while keeping the connection.
    server.freezeAll();
    // The pong deadline ends the connection and the line names it in milliseconds.
    QTRY_COMPARE_WITH_TIMEOUT(log.count(QStringLiteral(">>> [NET] Ping not answered within %1 ms, connection aborted").arg(pongMs)), 1, 30000);
    QTRY_COMPARE(log.count("DISCONNECTED FROM GLOBAL SOCKET"), 1);
    // The usual reconnection opens a second tunnel and sends CONNECT again.
    QTRY_VERIFY(root.connectedGlobal()); // made again on a new connection
    QCOMPARE(recorder.names(), (QStringList{"connectedGlobalChanged", "connectedGlobalChanged"}));
    QCOMPARE(server.tunnels().size(), 2);
    QCOMPARE(server.receivedCommands("CONNECT").size(), 2);
}

void TestClientBase::serviceConnectionFollowsThePort()
{
    SuiteServerStandIn server;
    QVERIFY(server.start());
    TestClientRoot root(Application::OMBREL_PMS, suiteSetup(m_dir->path()));
    // No port, no service connection; with a mode still undetected, none either.
    QVERIFY(!root.setServerPort(0));
    QVERIFY(root.setServerPort(14000));
    QTest::qWait(100);
    // 100 ms with no tunnel: an undetected mode opens nothing.
    QVERIFY(server.tunnels().isEmpty());

    root.doTryDetectServerMode();
    QTRY_VERIFY(root.connectedGlobal());
    // Detection connects the global socket only; the port set earlier does not open a service
    // connection.
    QVERIFY(!root.connectedSpecific());
    // Setting a port once the mode is known opens the service tunnel on that port.
    QVERIFY(root.setServerPort(14001));
    QTRY_VERIFY(root.connectedSpecific());
    QVERIFY(server.tunnels().contains("14001.suite.test:80"));
    // The service connection goes through the same greeting and CONNECT as the global one.
    QCOMPARE(commandsOf(root.serviceFrames), (QStringList{"EVENT WELCOME_GREET", "REPLY CONNECT"}));
    QCOMPARE(server.receivedCommands("CONNECT").last().target, QByteArray("14001.suite.test:80"));

    // An APP_DEPLOYED event on the service connection only reaches the application.
    server.push(wireEvent("APP_DEPLOYED", QJsonObject()), "14001");
    QTRY_COMPARE(root.serviceFrames.size(), 3);
    // Unlike the global connection, the service one does not start an update check from
    // APP_DEPLOYED.
    QVERIFY(!root.updateAvailable());

    QSignalSpy port(&root, &ClientBase::serverPortChanged);
    // Disconnecting resets the port to 0 and emits the change once.
    root.doDisconnectSpecific();
    QCOMPARE(port.size(), 1);
    QCOMPARE(port.first().first().value<ushort>(), ushort(0));
    QTRY_VERIFY(!root.connectedSpecific());
    // The close uses code 1000 with reason LOGOUT.
    QTRY_COMPARE(server.closes(), QStringList{"14001.suite.test:80 1000 LOGOUT"});
    const int tunnels = server.tunnels().size();
    QTest::qWait(3 * shortDelayMs);
    QCOMPARE(server.tunnels().size(), tunnels); // no port: not reopened
    QVERIFY(root.connectedGlobal());

    root.doDisconnectSpecific(); // already 0: closes again, no signal
    QCOMPARE(port.size(), 1);
}

void TestClientBase::appDeployed()
{
    SuiteServerStandIn server;
    QVERIFY(server.start());
    ClientBase::Setup setup = suiteSetup(m_dir->path());
    // Writing the executable path in the setup gives the running build known contents, so the test
    // can compute its digest.
    QFile executable(setup.executablePath);
    QVERIFY(executable.open(QIODevice::WriteOnly));
    executable.write("the running build");
    executable.close();
    // Hex MD5 of those contents, the form exec_md5 carries.
    const QString digest = QString::fromLatin1(QCryptographicHash::hash("the running build", QCryptographicHash::Md5).toHex());

    TestClientRoot root(Application::OMBREL_PMS, setup);
    root.doTryDetectServerMode();
    QTRY_VERIFY(root.connectedGlobal());
    QSignalSpy update(&root, &ClientBase::updateAvailableChanged);
    // A matching digest means no update.
    server.push(wireEvent("APP_DEPLOYED", QJsonObject{{"exec_md5", digest}}));
    QTRY_COMPARE(root.globalFrames.size(), 3);
    QVERIFY(!root.updateAvailable());
    // The digest is kept between events, and taken again once the executable changed.
    QVERIFY(executable.open(QIODevice::WriteOnly));
    executable.write("the running build, replaced");
    executable.close();
    const QString replaced = QString::fromLatin1(QCryptographicHash::hash("the running build, replaced", QCryptographicHash::Md5).toHex());
    server.push(wireEvent("APP_DEPLOYED", QJsonObject{{"exec_md5", replaced}}));
    QTRY_COMPARE(root.globalFrames.size(), 4);
    QVERIFY(!root.updateAvailable());
    // An event without a digest counts as an update.
    server.push(wireEvent("APP_DEPLOYED", QJsonObject()));
    QTRY_VERIFY(root.updateAvailable());
    // A mismatched digest after that emits nothing more: the update is already available, so the
    // signal fired once in all.
    server.push(wireEvent("APP_DEPLOYED", QJsonObject{{"exec_md5", "0123"}}));
    QTRY_COMPARE(root.globalFrames.size(), 6);
    QCOMPARE(update.size(), 1);
}

void TestClientBase::malformedMessagesAreDropped()
{
    SuiteServerStandIn server;
    QVERIFY(server.start());
    TestClientRoot root(Application::OMBREL_PMS, suiteSetup(m_dir->path()));
    root.doTryDetectServerMode();
    QTRY_VERIFY(root.connectedGlobal());
    LogCapture log;
    // Bytes that are no frame at all.
    server.pushRaw(QByteArray("not a message"));
    Wire unknown = wireEvent("NO_SUCH_COMMAND");
    server.push(unknown);
    server.push(wireEvent("OBJECT_CHANGED"));
    // Only OBJECT_CHANGED joins the two connection frames: the raw bytes and the unknown command
    // are both dropped.
    QTRY_COMPARE(root.globalFrames.size(), 3);
    // One error line for the three pushes, and the connection stays up.
    QCOMPARE(log.count(">>> [ERROR] bad read typeId 0 true"), 1);
    QVERIFY(root.connectedGlobal());
}

void TestClientBase::framesOverTheCeilingsAreRefused()
{
    SuiteServerStandIn server;
    QVERIFY(server.start());
    ClientBase::Setup setup = suiteSetup(m_dir->path());
    // A 64 KiB ceiling applies to both sockets, as the next two lines show.
    setup.maxFrameBodyBytes = 64 * 1024;
    TestClientRoot root(Application::OMBREL_PMS, setup);
    root.doTryDetectServerMode();
    QTRY_VERIFY(root.connectedGlobal());
    QCOMPARE(root.globalSocket()->maxBodyBytes(), qint64(64 * 1024));
    QCOMPARE(root.serviceSocket()->maxBodyBytes(), qint64(64 * 1024));
    LogCapture log;

    // A body of 256 KiB in a message of a few hundred bytes, then a frame of 1000 empty parts:
    // each refused with one line, the connection goes on.
    Wire large = wireEvent("OBJECT_CHANGED", QJsonObject{{"n", 1}});
    // A 256 KiB body, four times the ceiling.
    large.attachments.append({2, QByteArray(256 * 1024, '\0')});
    server.push(large);
    Wire parts = wireEvent("OBJECT_CHANGED", QJsonObject{{"n", 2}});
    // A thousand empty parts, each under the ceiling, refused for their count.
    for (int i = 0; i < 1000; ++i)
        parts.attachments.append({9, QByteArray()});
    server.push(parts);
    server.push(wireEvent("OBJECT_CHANGED", QJsonObject{{"n", 3}}));
    // Only the third frame reaches the application after the two refused ones.
    QTRY_COMPARE(root.globalFrames.size(), 3);
    QCOMPARE(root.globalFrames.last().payload(), QJsonValue(QJsonObject{{"n", 3}}));
    // Exactly two error lines, one for each refusal.
    QCOMPARE(log.count(">>> [ERROR]"), 2);
    QCOMPARE(log.count(">>> [ERROR] bad read body size"), 1);
    QCOMPARE(log.count(">>> [ERROR] bad read parts"), 1);
    QVERIFY(root.connectedGlobal());

    // A message larger than any body within the ceiling could make: the WebSocket closes the
    // connection before buffering it, and the client connects again.
    const QByteArray noise = noiseBytes(256 * 1024, 1);
    // Cleared so the count below sees only the message over the ceiling.
    log.clear();
    server.pushRaw(noise);
    QTRY_VERIFY(!root.connectedGlobal());
    // One line for the oversized message, then the client reconnects.
    QCOMPARE(log.count(">>> [ERROR] message over"), 1);
    QTRY_VERIFY(root.connectedGlobal());
    QCOMPARE(root.globalFrames.size(), 5); // greeted and introduced again, nothing else
}

void TestClientBase::updateChecks()
{
    SuiteServerStandIn server;
    QVERIFY(server.start());
    QStringList modes;
    // A script that is a real program, so the launcher checks accept it.
    const QByteArray launcher("#!/bin/sh\necho new launcher\n");
    // The launcher check gets the compressed script; the application check gets an update answer.
    server.setUpdaterHandler([&modes, launcher](const RegistryStandIn::Request &request) {
        const QString mode = QJsonDocument::fromJson(request.body).object().value("app_mode").toString();
        modes << mode;
        return mode == "OMBREL_LAUNCHER" ? RegistryStandIn::Answer::download(qCompress(launcher))
                                         : RegistryStandIn::Answer::response("APP_UPDATE_AVAILABLE");
    });
    ClientBase::Setup setup = suiteSetup(m_dir->path());
    // Without this the root starts no update check.
    setup.startNothing = false;
    LogCapture log;
    TestClientRoot root(Application::OMBREL_PMS, setup);
    QSignalSpy update(&root, &ClientBase::updateAvailableChanged);
    QTRY_VERIFY(root.updateAvailable());
    // The launcher is written once decompressed, at the root's launcher path.
    QTRY_VERIFY(QFile::exists(root.launcherExecutablePath()));
    QFile written(root.launcherExecutablePath());
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), launcher);
    // The written launcher is made executable.
    QCOMPARE(int(written.permissions()), int(executablePermissions));
    QCOMPARE(update.size(), 1);
    // Two checks: the application and the launcher.
    QCOMPARE(modes.size(), 2);
    QVERIFY(modes.contains("OMBREL_PMS"));
    QVERIFY(modes.contains("OMBREL_LAUNCHER"));
    QCOMPARE(log.count(">>> [UPDATER] App update response : UpdaterResponse::APP_UPDATE_AVAILABLE"), 1);
}

void TestClientBase::updateChecksOfTheCompanionApp()
{
    SuiteServerStandIn server;
    QVERIFY(server.start());
    QStringList modes;
    server.setUpdaterHandler([&modes](const RegistryStandIn::Request &request) {
        modes << QJsonDocument::fromJson(request.body).object().value("app_mode").toString();
        return RegistryStandIn::Answer::response("APP_UP_TO_DATE");
    });
    ClientBase::Setup setup = suiteSetup(m_dir->path());
    setup.startNothing = false;
    // OMBREL_APP checks only itself and never the launcher.
    TestClientRoot root(Application::OMBREL_APP, setup);
    QTRY_COMPARE(modes.size(), 1);
    // 200 ms more shows no second check comes.
    QTest::qWait(200);
    QCOMPARE(modes, QStringList{"OMBREL_APP"});
    QVERIFY(!root.updateAvailable());
}

void TestClientBase::unreadableLauncherIsNeverWritten_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<qint64>("ceiling");
    QTest::addColumn<QString>("reason"); // as the log line gives it; empty: no line
    // The default ceiling for a downloaded launcher.
    const qint64 standard = ClientBase::Setup().launcherMaxBytes;
    const QString unreadable = QStringLiteral("unreadable,");
    const QString noProgram = QStringLiteral("no program,");
    // A valid compressed stream whose size prefix is then altered.
    QByteArray lying = qCompress(QByteArray(100, 'x'));
    lying[0] = char(0x7f); // claims about 2 GB
    QTest::newRow("not compressed") << QByteArray("plain bytes, no zlib stream") << standard << unreadable;
    QTest::newRow("size prefix beyond reach") << lying << standard << unreadable;
    // An empty download is skipped with no reason line.
    QTest::newRow("empty") << QByteArray() << standard << QString();
    // 8192 bytes once decompressed against an 8191-byte ceiling: one byte too many.
    QTest::newRow("over the launcher ceiling") << qCompress(QByteArray(8192, 'x')) << qint64(8191) << unreadable;
    // What a registry's builds folder may hold in the launcher's place.
    QTest::newRow("an error page") << qCompress("<!DOCTYPE html>\n<html><body><h1>404 Not Found</h1></body></html>\n") << standard
                                   << noProgram;
    // A ZIP header and padding: decompresses fine but is no program.
    QTest::newRow("a ZIP") << qCompress(QByteArray("PK\x03\x04\x14\x00", 6) + QByteArray(600, 'z')) << standard << noProgram;
    QTest::newRow("plain text") << qCompress("Ombrel launcher 2.4, release notes\n") << standard << noProgram;
    // A program built for another processor is refused like one that is no program.
    QTest::newRow("a program of another processor") << qCompress(ProgramImages::elfOfAnotherProcessor()) << standard << noProgram;
}

void TestClientBase::unreadableLauncherIsNeverWritten()
{
    QFETCH(QByteArray, payload);
    QFETCH(qint64, ceiling);
    QFETCH(QString, reason);
    SuiteServerStandIn server;
    QVERIFY(server.start());
    int launcherChecks = 0;
    // Only launcher checks get the row's payload; the application stays up to date.
    server.setUpdaterHandler([&](const RegistryStandIn::Request &request) {
        if (QJsonDocument::fromJson(request.body).object().value("app_mode").toString() != "OMBREL_LAUNCHER")
            return RegistryStandIn::Answer::response("APP_UP_TO_DATE");
        ++launcherChecks;
        return RegistryStandIn::Answer::download(payload);
    });
    ClientBase::Setup setup = suiteSetup(m_dir->path());
    setup.startNothing = false;
    setup.launcherMaxBytes = ceiling;
    // An old launcher is already there, to prove it is never replaced.
    const QString path = m_dir->filePath("ombrel-launcher");
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old launcher");
    old.close();
    LogCapture log;
    // OMBREL_BO runs on PC and checks the launcher.
    TestClientRoot root(Application::OMBREL_BO, setup);
    // One launcher response, logged once, whatever came.
    QTRY_COMPARE(log.count(">>> [UPDATER] Launcher update response :"), 1);
    QCOMPARE(launcherChecks, 1);
    QVERIFY(old.open(QIODevice::ReadOnly));
    // The old launcher is intact in every row.
    QCOMPARE(old.readAll(), QByteArray("old launcher"));
    QCOMPARE(log.count(">>> [UPDATER] Received launcher is"), reason.isEmpty() ? 0 : 1);
    if (!reason.isEmpty())
        QCOMPARE(log.count(QStringLiteral(">>> [UPDATER] Received launcher is %1 %2 bytes ignored").arg(reason).arg(payload.size())), 1);
}

void TestClientBase::handOverToTheLauncher()
{
    const QString record = m_dir->filePath("arguments.txt");
    const QString script = m_dir->filePath("ombrel-launcher");
    QFile file(script);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The script writes each argument it receives on its own line into the record.
    file.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\n").arg(record).toUtf8());
    file.close();
    QVERIFY(file.setPermissions(executablePermissions));

    TestClientRoot root(Application::OMBREL_PMS, suiteSetup(m_dir->path()));
    // The custom host becomes the registry handed to the launcher.
    root.setCustomServerHost(QStringLiteral("chosen.host"));
    root.proceedAppUpdate();
    // "--app=OMBREL_PMS\n" is 17 bytes and "--registry=chosen.host\n" 23, so 40 bytes means both
    // lines were written.
    QTRY_VERIFY(QFileInfo(record).size() >= 40);
    QFile out(record);
    QVERIFY(out.open(QIODevice::ReadOnly));
    QCOMPARE(out.readAll(), QByteArray("--app=OMBREL_PMS\n--registry=chosen.host\n"));

    // Not on a phone.
    ClientBase::Setup mobile = suiteSetup(m_dir->path());
    // On Android no launcher is started.
    mobile.platform = Platform::GOOGLE_ANDROID;
    QFile::remove(record);
    TestClientRoot phone(Application::OMBREL_APP, mobile);
    phone.proceedAppUpdate();
    // 200 ms with no record shows nothing ran.
    QTest::qWait(200);
    QVERIFY(!QFile::exists(record));
}

void TestClientBase::yearBounds()
{
    // Thirty seconds before a year ends, so the year ranges are about to move.
    fakeNow = QDateTime(QDate(2026, 12, 31), QTime(23, 59, 30));
    GlobalClock::instance()->setTimeSource(&fakeClock);
    // The root computes its dates from the installed clock at construction.
    TestClientRoot root(Application::OMBREL_PMS, TestClientRoot::quietSetup(m_dir->path()));
    QCOMPARE(root.currentDate(), QStringLiteral("2026-12-31"));
    QCOMPARE(root.yearBeginN0(), QStringLiteral("2026-01-01"));
    QCOMPARE(root.yearEndN0(), QStringLiteral("2026-12-31"));
    QCOMPARE(root.yearBeginN1(), QStringLiteral("2027-01-01"));
    QCOMPARE(root.yearEndN1(), QStringLiteral("2027-12-31"));
    QCOMPARE(root.yearBeginPrev(), QStringLiteral("2025-01-01"));
    QCOMPARE(root.yearEndPrev(), QStringLiteral("2025-12-31"));

    SignalRecorder recorder;
    // Watching every signal of the root, so any unexpected change shows.
    recorder.watch(&root);
    // Same clock: recomputing emits nothing.
    root.doRecomputeDates();
    QVERIFY(recorder.names().isEmpty());

    // Ten seconds into the next year: every date moves, each signal once, in this order.
    fakeNow = QDateTime(QDate(2027, 1, 1), QTime(0, 0, 10));
    root.doRecomputeDates();
    QCOMPARE(recorder.names(), (QStringList{"currentDateChanged", "yearBeginN0Changed", "yearEndN0Changed", "yearBeginN1Changed",
                                            "yearEndN1Changed", "yearBeginPrevChanged", "yearEndPrevChanged"}));
    QCOMPARE(root.yearEndPrev(), QStringLiteral("2026-12-31"));
    QCOMPARE(root.yearBeginN1(), QStringLiteral("2028-01-01"));

    recorder.clear();
    fakeNow = QDateTime(QDate(2027, 1, 2), QTime(0, 0, 1)); // midnight within the year
    root.doRecomputeDates();
    // A new day inside the same year changes only the current date.
    QCOMPARE(recorder.names(), QStringList{"currentDateChanged"});
    QCOMPARE(root.currentDate(), QStringLiteral("2027-01-02"));
}

void TestClientBase::datesRollOverByThemselves()
{
    fakeNow = QDateTime(QDate(2030, 12, 31), QTime(23, 59, 59));
    GlobalClock::instance()->setTimeSource(&fakeClock);
    ClientBase::Setup setup = TestClientRoot::quietSetup(m_dir->path());
    // Dates refresh every 50 ms without any call from the test.
    setup.datesRefreshMs = 50;
    TestClientRoot root(Application::OMBREL_PMS, setup);
    QSignalSpy year(&root, &ClientBase::yearBeginN0Changed);
    // Moving the clock across the year is enough; the refresh timer finds it.
    fakeNow = QDateTime(QDate(2031, 1, 1), QTime(0, 0, 1));
    QTRY_COMPARE(root.yearBeginN0(), QStringLiteral("2031-01-01"));
    // Later refreshes with the same clock emit nothing more.
    QTest::qWait(200);
    QCOMPARE(year.size(), 1);
}

void TestClientBase::dateTexts_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("night");
    QTest::addColumn<QString>("expected");
    // Age in days up to 29, singular for 0 and 1.
    QTest::newRow("age same day") << "age" << "2024-05-01" << "2024-05-01" << false << "0 jour";
    QTest::newRow("age 1 day") << "age" << "2024-05-01" << "2024-05-02" << false << "1 jour";
    QTest::newRow("age 29 days") << "age" << "2024-05-01" << "2024-05-30" << false << "29 jours";
    // 30 days give one month.
    QTest::newRow("age 30 days") << "age" << "2024-05-01" << "2024-05-31" << false << "1 mois";
    // 364 days give 12 months, as whole 30-day months do: 364 / 30 = 12.
    QTest::newRow("age 364 days") << "age" << "2023-01-01" << "2023-12-31" << false << "12 mois";
    // 365 days give one year.
    QTest::newRow("age 365 days") << "age" << "2023-01-01" << "2024-01-01" << false << "1 an";
    QTest::newRow("age 730 days") << "age" << "2022-01-01" << "2024-01-01" << false << "2 ans";
    // A reference before the birthday, or no birthday, gives an empty text.
    QTest::newRow("age reference before") << "age" << "2024-05-02" << "2024-05-01" << false << "";
    QTest::newRow("age empty birthday") << "age" << "" << "2024-05-01" << false << "";
    // Nights count the day difference; days count both ends, so the same span gives "2 jours".
    QTest::newRow("one night") << "duration" << "2024-05-01" << "2024-05-02" << true << "1 nuit";
    QTest::newRow("two days") << "duration" << "2024-05-01" << "2024-05-02" << false << "2 jours";
    QTest::newRow("no night") << "duration" << "2024-05-01" << "2024-05-01" << true << "0 nuit";
    QTest::newRow("one day") << "duration" << "2024-05-01" << "2024-05-01" << false << "1 jour";
    QTest::newRow("three nights") << "duration" << "2024-05-01" << "2024-05-04" << true << "3 nuits";
    // A duration that ends before it starts gives an empty text.
    QTest::newRow("duration backwards") << "duration" << "2024-05-04" << "2024-05-01" << true << "";
    // Thirty seconds ahead still reads as now.
    QTest::newRow("now") << "diff" << "2024-05-01 10:00:30" << "2024-05-01 10:00:00" << false << "maintenant";
    QTest::newRow("in 2h") << "diff" << "2024-05-01 12:00:00" << "2024-05-01 10:00:00" << false << "dans 2h";
    // The first date earlier than the second reads as a time ago, in days, hours and minutes.
    QTest::newRow("1d 3h 5m ago") << "diff" << "2024-05-01 10:00:00" << "2024-05-02 13:05:00" << false << "il y a 1j 3h 5m";
    // An unparsable date reads as now.
    QTest::newRow("unparsable") << "diff" << "soon" << "2024-05-01 10:00:00" << false << "maintenant";
    // The difference is the three hours shown by the clock times.
    QTest::newRow("across the spring change") << "diff" << "2024-03-31 04:00:00" << "2024-03-31 01:00:00" << false << "dans 3h";
    // A century has 36,500 days plus 24 leap days, giving 36,524.
    QTest::newRow("a century") << "diff" << "2124-05-01 10:00:00" << "2024-05-01 10:00:00" << false << "dans 36524j";
}

void TestClientBase::dateTexts()
{
    QFETCH(QString, function);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, night);
    QFETCH(QString, expected);
    TestClientRoot root(Application::OMBREL_PMS, TestClientRoot::quietSetup(m_dir->path()));
    QString actual;
    // Picks the function named by the row; anything else goes to computeTimeDiff.
    if (function == "age")
        actual = root.computeAge(a, b);
    else if (function == "duration")
        actual = root.computeDuration(a, b, night);
    else
        actual = root.computeTimeDiff(a, b);
    QCOMPARE(actual, expected);
}

void TestClientBase::customServerHost()
{
    QFile hostFile(m_dir->filePath("ombrel_hostname.cfg"));
    QVERIFY(hostFile.open(QIODevice::WriteOnly));
    // The host file names the installation's host, which becomes the configured host.
    hostFile.write("install.host\n");
    hostFile.close();
    TestClientRoot root(Application::OMBREL_PMS, TestClientRoot::quietSetup(m_dir->path()));
    QCOMPARE(root.serverHost(), QStringLiteral("install.host"));
    QCOMPARE(root.serverHostConfig(), QStringLiteral("install.host"));
    // The fallback stays the default whatever was configured.
    QCOMPARE(root.serverHostFallback(), defaultServerHost());

    SignalRecorder recorder;
    recorder.watch(&root, "serverHostChanged");
    recorder.watch(&root, "serverHostsLastUsedChanged");
    // The current host again changes nothing, so nothing is emitted.
    root.setCustomServerHost(QStringLiteral("install.host"));
    QVERIFY(recorder.names().isEmpty());

    // Three changes, each emitting both signals: six in all; "a.host" is moved to the front
    // instead of added twice.
    root.setCustomServerHost(QStringLiteral("a.host"));
    root.setCustomServerHost(QStringLiteral("b.host"));
    root.setCustomServerHost(QStringLiteral("a.host"));
    QCOMPARE(root.serverHostsLastUsed(), (QStringList{"a.host", "b.host"}));
    QCOMPARE(recorder.names().size(), 6);

    // The default host is not added to the recent list.
    root.setCustomServerHost(defaultServerHost());
    QCOMPARE(root.serverHost(), defaultServerHost());
    QCOMPARE(root.serverHostsLastUsed(), (QStringList{"a.host", "b.host"}));
    // Nor is the configured installation host.
    root.setCustomServerHost(QStringLiteral("install.host"));
    QCOMPARE(root.serverHostsLastUsed(), (QStringList{"a.host", "b.host"}));

    // Choices are stored in config.ini of the config folder.
    QSettings stored(root.configDir() + QStringLiteral("/config.ini"), QSettings::IniFormat);
    QCOMPARE(stored.value("server_host").toString(), QStringLiteral("install.host"));
    QCOMPARE(stored.value("server_hosts_last_used").toStringList(), (QStringList{"a.host", "b.host"}));

    // A phone reads them back at start.
    ClientBase::Setup mobile = TestClientRoot::quietSetup(m_dir->path());
    mobile.platform = Platform::GOOGLE_ANDROID;
    // An Android root reads the stored host and list back at start.
    TestClientRoot phone(Application::OMBREL_APP, mobile);
    QCOMPARE(phone.serverHost(), QStringLiteral("install.host"));
    QCOMPARE(phone.serverHostsLastUsed(), (QStringList{"a.host", "b.host"}));
}

void TestClientBase::serverHostValidity_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("valid");
    QTest::newRow("single label") << "localhost" << true;
    QTest::newRow("name") << "suite.example-1.test" << true;
    QTest::newRow("upper case") << "Suite.Test" << true;
    QTest::newRow("ipv4") << "192.168.0.10" << true;
    QTest::newRow("ipv4 zeros") << "0.0.0.0" << true;
    QTest::newRow("digits inside a name") << "10.host" << true;
    // A 63-character label is the longest accepted.
    QTest::newRow("longest label") << QString(63, QLatin1Char('a')) + ".test" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blank inside") << "suite .test" << false;
    QTest::newRow("leading blank") << " suite.test" << false;
    QTest::newRow("with a port") << "suite.test:8080" << false;
    QTest::newRow("with a scheme") << "http://suite.test" << false;
    QTest::newRow("with a path") << "suite.test/x" << false;
    QTest::newRow("with credentials") << "user:secret@suite.test" << false;
    QTest::newRow("query") << "suite.test?a=1" << false;
    // IPv6 is refused with or without brackets.
    QTest::newRow("ipv6") << "::1" << false;
    QTest::newRow("bracketed ipv6") << "[::1]" << false;
    // An empty label between dots is refused.
    QTest::newRow("empty label") << "suite..test" << false;
    // Names that sites use and Qt builds URLs with.
    QTest::newRow("trailing dot") << "suite.test." << true;
    QTest::newRow("trailing dot of the field") << "suite.example.fr." << true;
    QTest::newRow("underscore") << "suite_1.test" << true;
    QTest::newRow("internal name with an underscore") << "srv_pension" << true;
    QTest::newRow("accented") << QStringLiteral("h\u00f4te.test") << true;
    QTest::newRow("accented domain") << QStringLiteral("chenil-l\u00e9o.fr") << true;
    QTest::newRow("accented domain in its ASCII form") << "xn--chenil-lo-i4a.fr" << true;
    // Qt 5 would send these to another domain ("strasse.de", "ελλάσ.gr"): the site types the
    // ASCII form.
    QTest::newRow("sharp s") << QStringLiteral("stra\u00dfe.de") << false;
    // The ASCII form of the same name is accepted.
    QTest::newRow("sharp s in its ASCII form") << "xn--strae-oqa.de" << true;
    QTest::newRow("capital sharp s") << QStringLiteral("STRA\u1e9eE.de") << false;
    QTest::newRow("final sigma") << QStringLiteral("\u03b5\u03bb\u03bb\u03ac\u03c2.gr") << false;
    QTest::newRow("final sigma in its ASCII form") << "xn--hxarsa0b.gr" << true;
    QTest::newRow("sigma inside a word") << QStringLiteral("\u03c3\u03bf\u03c6\u03af\u03b1.gr") << true;
    QTest::newRow("leading hyphen") << "-suite.test" << false;
    QTest::newRow("trailing hyphen") << "suite-.test" << false;
    // 64 characters in one label is one too many.
    QTest::newRow("label too long") << QString(64, QLatin1Char('a')) + ".test" << false;
    // Six blocks of 50 "a" and a dot are 306 characters, cut to 254: over the 253 allowed.
    QTest::newRow("name too long") << QString(50, QLatin1Char('a')).append(QLatin1Char('.')).repeated(6).left(254) << false;
    // An invisible zero-width character is refused.
    QTest::newRow("invisible character") << QStringLiteral("suite\u200b.test") << false;
    QTest::newRow("percent-encoded dot") << "suite%2etest" << false;
    QTest::newRow("fragment") << "suite.test#x" << false;
    QTest::newRow("ipv6 with a port") << "[::1]:8080" << false;
    // IPv4 needs four decimal numbers from 0 to 255, with no leading zero or hexadecimal.
    QTest::newRow("octet above 255") << "192.168.0.256" << false;
    QTest::newRow("three numbers") << "10.0.1" << false;
    QTest::newRow("one number") << "3232235530" << false;
    QTest::newRow("leading zero") << "10.0.0.010" << false;
    QTest::newRow("hexadecimal part") << "0x7f.0.0.1" << false;
    // A final newline is refused rather than trimmed.
    QTest::newRow("control character") << QStringLiteral("suite.test\n") << false;
}

void TestClientBase::serverHostValidity()
{
    QFETCH(QString, host);
    QFETCH(bool, valid);
    // The free function and the root's method must give the same answer.
    QCOMPARE(isValidServerHost(host), valid);
    TestClientRoot root(Application::OMBREL_PMS, TestClientRoot::quietSetup(m_dir->path()));
    QCOMPARE(root.isValidServerHost(host), valid);
}

void TestClientBase::invalidCustomServerHostIsRefused()
{
    ClientBase::Setup mobile = TestClientRoot::quietSetup(m_dir->path());
    mobile.platform = Platform::GOOGLE_ANDROID;
    TestClientRoot root(Application::OMBREL_APP, mobile);
    // A valid host first, so the refusal can be shown to leave it in place.
    root.setCustomServerHost(QStringLiteral("kept.host"));
    const QStringList recent = root.serverHostsLastUsed();

    SignalRecorder recorder;
    recorder.watch(&root, "serverHostChanged");
    recorder.watch(&root, "serverHostsLastUsedChanged");
    LogCapture log;
    // Credentials and a path: refused without a signal or any stored change.
    root.setCustomServerHost(QStringLiteral("user:secret@evil.test/x"));
    QVERIFY(recorder.names().isEmpty());
    QCOMPARE(root.serverHost(), QStringLiteral("kept.host"));
    QCOMPARE(root.serverHostsLastUsed(), recent);
    QSettings stored(root.configDir() + QStringLiteral("/config.ini"), QSettings::IniFormat);
    QCOMPARE(stored.value("server_host").toString(), QStringLiteral("kept.host"));
    // The refusal is logged without the text, which may hold a password.
    QCOMPARE(log.count(QStringLiteral(">>> [NET] Refused")), 1);
    // No captured line carries the credentials.
    QVERIFY(!log.lines().join(QLatin1Char('\n')).contains(QLatin1String("secret")));
}

// A QCoreApplication without a GUI is enough for these tests.
QTEST_GUILESS_MAIN(TestClientBase)
#include "tst_clientbase.moc"
