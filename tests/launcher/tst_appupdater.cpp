/*
 * Tests AppUpdater in two parts: what it works out from its constructor inputs, and how it talks
 * to an update registry. The constructor inputs are the application mode, the argument list and
 * the app directory, from which it derives a title, an executable path, a mode read from the
 * launcher config file and a registry host. For the network part, a local RegistryStandIn (or a
 * ThrottlingRelay in front of one) is installed as the application-wide proxy. Each network test
 * builds an updater, watches updaterResponse, calls checkForUpdate and waits for exactly one
 * signal. It then checks the requests received, the URL forms tried (proxified, then legacy) and
 * the log lines. init and cleanup give every run a fresh app directory and remove any proxy left
 * installed.
 */
#include "launcher/appupdater.h"

#include "core/platform.h"

#include "support/logcapture.h"
#include "support/noise.h"
#include "support/registrystandin.h"
#include "support/signalrecorder.h"
#include "support/throttlingrelay.h"

#include <QCryptographicHash>
#include <QNetworkProxy>
#include <QProcess>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace Ombrel;
using Answer = RegistryStandIn::Answer;


namespace {

// Host passed as --registry in the network tests; its requests reach the local server only because
// that server is the application proxy, which receives them in absolute form, as the expected
// targets show.
const QString registryHost = QStringLiteral("registry.test");

// QVERIFY and QCOMPARE in a void helper only return from the helper on failure: the test is marked
// failed but the caller keeps running. Truncate makes sure no earlier content stays behind the new
// bytes.
void writeFileText(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

} // namespace

// The first group checks what the constructor and static lookups derive without any network. The
// second drives checkForUpdate against a local registry and checks answers, retries, time limits
// and size ceilings.
class TestAppUpdater : public QObject
{
    Q_OBJECT

private slots:
    // init and cleanup run around every row of a data-driven test, so each row starts with an
    // empty app directory and no proxy.
    void init();
    void cleanup();

    void applicationTable_data();
    void applicationTable();
    void launcherConfigFile_data();
    void launcherConfigFile();
    void registrySelection_data();
    void registrySelection();
    void keyLookupIsExact_data();
    void keyLookupIsExact();

    void requestBodyBytes_data();
    void requestBodyBytes();
    void unknownApplicationAnswersAtOnce();
    void answers_data();
    void answers();
    void refusedConnectionEndsInCheckImpossible();
    void reachableOnlyInLegacyForm();
    void downloadBytesAreDecodedFromBase64();
    void slowLineTakesTheWholeUpdate();
    void checksInFlightAnswerSeparately();
    void answerOverTheCeilingCountsAsUnanswered_data();
    void answerOverTheCeilingCountsAsUnanswered();
    void executableOverItsCeilingIsRefused();

private:
    // Recreated in init and dropped in cleanup, which also removes the directory and every config
    // file or executable a test wrote into it.
    QScopedPointer<QTemporaryDir> m_dir;
    QString appDir() const { return m_dir->path(); }
};

void TestAppUpdater::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

void TestAppUpdater::cleanup()
{
    // Several tests install a local server as the application-wide proxy; without this reset a
    // later test would send its traffic to a server that no longer listens.
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    m_dir.reset();
}

void TestAppUpdater::applicationTable_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("executable");
    QTest::newRow("launcher") << int(Application::OMBREL_LAUNCHER) << "Ombrel Launcher" << "ombrel-launcher";
    QTest::newRow("pms") << int(Application::OMBREL_PMS) << "Ombrel PMS" << "ombrel-pms";
    QTest::newRow("app") << int(Application::OMBREL_APP) << "myOmbrel" << "ombrel";
    QTest::newRow("bo") << int(Application::OMBREL_BO) << "Ombrel Back-Office" << "ombrel-bo";
    QTest::newRow("man") << int(Application::OMBREL_MAN) << "Ombrel Manager" << "ombrelman";
    // OMBREL_SRV and NB get neither a title nor an executable, so the expected path below is an
    // empty QString and not the bare directory.
    QTest::newRow("srv") << int(Application::OMBREL_SRV) << "" << "";
    QTest::newRow("nb") << int(Application::NB) << "" << "";
}

void TestAppUpdater::applicationTable()
{
    QFETCH(int, mode);
    QFETCH(QString, title);
    QFETCH(QString, executable);
    // The --registry argument settles the registry from the command line, so no host file is
    // needed in the app directory.
    AppUpdater updater(Application::Type(mode), {QStringLiteral("prog"), QStringLiteral("--registry=r")}, appDir());
    QCOMPARE(updater.appMode(), Application::Type(mode));
    QCOMPARE(updater.baseTitle(), title);
    // Linux builds name the executables without a suffix.
    QCOMPARE(updater.execFilePath(), executable.isEmpty() ? QString() : appDir() + '/' + executable);
    // The expected paths and platform hold only for a Linux build.
    QCOMPARE(updater.platform(), Platform::GNU_LINUX);
}

void TestAppUpdater::launcherConfigFile_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("content"); // "<none>": no file
    QTest::addColumn<int>("expected");
    // The file gives a mode only when the constructor got UNKNOWN. Its first line must be exactly
    // an enum key, surrounding blanks allowed, upper case, one word and unqualified.
    QTest::newRow("blanks and line end trimmed") << int(Application::UNKNOWN) << QByteArray("  OMBREL_BO\n") << int(Application::OMBREL_BO);
    QTest::newRow("lower case refused") << int(Application::UNKNOWN) << QByteArray("ombrel_bo\n") << int(Application::UNKNOWN);
    QTest::newRow("two words refused") << int(Application::UNKNOWN) << QByteArray("OMBREL_BO OMBREL_PMS") << int(Application::UNKNOWN);
    QTest::newRow("qualified key refused") << int(Application::UNKNOWN) << QByteArray("Application::OMBREL_BO") << int(Application::UNKNOWN);
    QTest::newRow("empty file") << int(Application::UNKNOWN) << QByteArray("") << int(Application::UNKNOWN);
    QTest::newRow("no file") << int(Application::UNKNOWN) << QByteArray("<none>") << int(Application::UNKNOWN);
    QTest::newRow("known mode ignores the file") << int(Application::OMBREL_PMS) << QByteArray("OMBREL_MAN") << int(Application::OMBREL_PMS);
    // Lines may end in CRLF; the second line is never read even though it also holds a valid key.
    QTest::newRow("first line only") << int(Application::UNKNOWN) << QByteArray("OMBREL_BO\r\nOMBREL_PMS\n") << int(Application::OMBREL_BO);
    // Opening a FIFO for reading waits for a writer, so an updater that opened it would hang this
    // row instead of failing it.
    QTest::newRow("a pipe is never opened") << int(Application::UNKNOWN) << QByteArray("<fifo>") << int(Application::UNKNOWN);
    // 10 bytes of valid first line plus 8192 blanks make 8202 bytes; the whole file is refused for
    // its size even though its first line alone would be accepted.
    QTest::newRow("larger than a configuration file") << int(Application::UNKNOWN) << QByteArray("OMBREL_BO\n") + QByteArray(8192, ' ')
                                                     << int(Application::UNKNOWN);
}

void TestAppUpdater::launcherConfigFile()
{
    QFETCH(int, mode);
    QFETCH(QByteArray, content);
    QFETCH(int, expected);
    if (content == "<fifo>")
        QCOMPARE(QProcess::execute(QStringLiteral("mkfifo"), {AppUpdater::launcherConfigPath(appDir())}), 0);
    else if (content != "<none>")
        writeFileText(AppUpdater::launcherConfigPath(appDir()), content);
    AppUpdater updater(Application::Type(mode), {QStringLiteral("prog"), QStringLiteral("--registry=r")}, appDir());
    QCOMPARE(int(updater.appMode()), expected);
    // A mode taken from the file must also update the title and executable name, not just appMode.
    if (expected == Application::OMBREL_BO) {
        QCOMPARE(updater.baseTitle(), QStringLiteral("Ombrel Back-Office"));
        QVERIFY(updater.execFilePath().endsWith(QLatin1String("/ombrel-bo")));
    }
}

// The registry is chosen in order: the first --registry= argument, then the host file, then
// defaultServerHost(). Each stage that is reached logs one line. An empty value moves on to the
// next stage without trying later arguments, and an invalid value is logged as ignored without its
// text.
void TestAppUpdater::registrySelection_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("hostFile"); // "<none>": no file
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("logLines");

    const QString cli = QStringLiteral(">>> [UPDATER] Using update registry \"%1\" from CLI arguments");
    const QString file = QStringLiteral(">>> [UPDATER] Using update registry \"%1\" from app-level config file");
    const QString fallback = QStringLiteral(">>> [UPDATER] Using update registry \"%1\" as fallback");
    const QString def = defaultServerHost();

    QTest::newRow("command line wins over the file")
        << QStringList{"prog", "--registry=cli.example"} << QByteArray("file.example") << "cli.example" << QStringList{cli.arg("cli.example")};
    QTest::newRow("first occurrence wins")
        << QStringList{"prog", "--registry=first", "--registry=second"} << QByteArray("<none>") << "first" << QStringList{cli.arg("first")};
    // The scan starts at argument 0, so a program path that looks like an option still counts, and
    // "zero" wins over "one".
    QTest::newRow("program path scanned too")
        << QStringList{"--registry=zero", "--registry=one"} << QByteArray("<none>") << "zero" << QStringList{cli.arg("zero")};
    QTest::newRow("case-sensitive option")
        << QStringList{"prog", "--REGISTRY=x"} << QByteArray(" file.example \n") << "file.example" << QStringList{file.arg("file.example")};
    // The first occurrence is taken even when empty; "--registry=later" is never used, and the CLI
    // line is logged with an empty host before the file is tried.
    QTest::newRow("empty option: the file")
        << QStringList{"prog", "--registry=", "--registry=later"} << QByteArray("file.example")
        << "file.example" << QStringList{cli.arg(""), file.arg("file.example")};
    QTest::newRow("empty option, no file: fallback")
        << QStringList{"prog", "--registry="} << QByteArray("<none>") << def
        << QStringList{cli.arg(""), file.arg(""), fallback.arg(def)};
    // With no CLI option there is no CLI line, but the file stage always logs, here with an empty
    // host since no file exists.
    QTest::newRow("nothing: file line with empty host, then fallback")
        << QStringList{"prog"} << QByteArray("<none>") << def << QStringList{file.arg(""), fallback.arg(def)};
    QTest::newRow("blank file: fallback")
        << QStringList{"prog"} << QByteArray("  \n") << def << QStringList{file.arg(""), fallback.arg(def)};

    // The registry decides what gets installed: anything but a plain host is set aside, unlogged.
    const QString ignoredCli = QStringLiteral(">>> [UPDATER] Ignored an update registry that is no host name or IPv4 address, from CLI arguments");
    const QString ignoredFile = QStringLiteral(">>> [UPDATER] Ignored an update registry that is no host name or IPv4 address, from app-level config file");
    // Credentials, a port, a path or a fragment make the value invalid. As with an empty one, the
    // next argument is not tried and the choice falls to the file.
    QTest::newRow("invalid option: the file")
        << QStringList{"prog", "--registry=user:pw@evil.test:8080/x#", "--registry=later.example"} << QByteArray("file.example")
        << "file.example" << QStringList{ignoredCli, file.arg("file.example")};
    QTest::newRow("invalid file: fallback")
        << QStringList{"prog"} << QByteArray("evil.test:8080/x\n") << def << QStringList{ignoredFile, fallback.arg(def)};
    QTest::newRow("both invalid: fallback")
        << QStringList{"prog", "--registry=evil.test/x"} << QByteArray("http://evil.test") << def
        << QStringList{ignoredCli, ignoredFile, fallback.arg(def)};
    QTest::newRow("IPv4 address") << QStringList{"prog", "--registry=192.168.1.20"} << QByteArray("<none>") << "192.168.1.20"
                                  << QStringList{cli.arg("192.168.1.20")};
}

void TestAppUpdater::registrySelection()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, hostFile);
    QFETCH(QString, expected);
    QFETCH(QStringList, logLines);
    if (hostFile != "<none>")
        writeFileText(AppUpdater::hostConfigPath(appDir()), hostFile);

    // Created before the updater because the constructor itself logs the registry choice.
    LogCapture log;
    AppUpdater updater(Application::OMBREL_PMS, arguments, appDir());
    QCOMPARE(updater.registry(), expected);
    // Only the updater's own lines are compared, in order, so other logging cannot break the test.
    QCOMPARE(log.linesStartingWith(QStringLiteral(">>> [UPDATER]")), logLines);
}

// Each key is looked up in both enums. A key from one enum gives UNKNOWN in the other, as
// OMBREL_MAN does for responses.
void TestAppUpdater::keyLookupIsExact_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<int>("application");
    QTest::addColumn<int>("response");
    QTest::newRow("exact") << QByteArray("OMBREL_MAN") << int(Application::OMBREL_MAN) << int(UpdaterResponse::UNKNOWN);
    QTest::newRow("response key") << QByteArray("APP_UP_TO_DATE") << int(Application::UNKNOWN) << int(UpdaterResponse::APP_UP_TO_DATE);
    QTest::newRow("lower case") << QByteArray("app_up_to_date") << int(Application::UNKNOWN) << int(UpdaterResponse::UNKNOWN);
    QTest::newRow("trailing blank") << QByteArray("APP_UP_TO_DATE ") << int(Application::UNKNOWN) << int(UpdaterResponse::UNKNOWN);
    QTest::newRow("qualified") << QByteArray("UpdaterResponse::APP_UP_TO_DATE") << int(Application::UNKNOWN) << int(UpdaterResponse::UNKNOWN);
    // The array holds 11 bytes: the 9 of OMBREL_BO, a NUL and 'x'. A lookup that stopped at the
    // NUL would find OMBREL_BO, so UNKNOWN here shows the full length is compared.
    QTest::newRow("embedded NUL") << QByteArray("OMBREL_BO\0x", 11) << int(Application::UNKNOWN) << int(UpdaterResponse::UNKNOWN);
    QTest::newRow("empty") << QByteArray() << int(Application::UNKNOWN) << int(UpdaterResponse::UNKNOWN);
}

void TestAppUpdater::keyLookupIsExact()
{
    QFETCH(QByteArray, key);
    QFETCH(int, application);
    QFETCH(int, response);
    QCOMPARE(int(AppUpdater::applicationFromKey(key)), application);
    QCOMPARE(int(AppUpdater::responseFromKey(key)), response);
}

void TestAppUpdater::requestBodyBytes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("behavior");
    QTest::addColumn<QByteArray>("installed"); // "<none>": no executable
    QTest::addColumn<QByteArray>("appKey");
    QTest::addColumn<QByteArray>("behaviorKey");
    QTest::newRow("back office, nothing installed") << int(Application::OMBREL_BO) << int(UpdaterBehavior::DOWNLOAD)
                                                    << QByteArray("<none>") << QByteArray("OMBREL_BO") << QByteArray("DOWNLOAD");
    QTest::newRow("pms installed, only check") << int(Application::OMBREL_PMS) << int(UpdaterBehavior::ONLY_CHECK)
                                               << QByteArray("old build\n") << QByteArray("OMBREL_PMS") << QByteArray("ONLY_CHECK");
    QTest::newRow("manager, empty file") << int(Application::OMBREL_MAN) << int(UpdaterBehavior::DOWNLOAD)
                                         << QByteArray("") << QByteArray("OMBREL_MAN") << QByteArray("DOWNLOAD");
}

void TestAppUpdater::requestBodyBytes()
{
    // cpu_arch in the expected body is fixed to X86_64, so other machines would fail on that field
    // alone.
    if (QSysInfo::currentCpuArchitecture() != QLatin1String("x86_64"))
        QSKIP("the expected body names a 64-bit x86 processor");
    QFETCH(int, mode);
    QFETCH(int, behavior);
    QFETCH(QByteArray, installed);
    QFETCH(QByteArray, appKey);
    QFETCH(QByteArray, behaviorKey);

    RegistryStandIn registry;
    QVERIFY(registry.listen());
    // Requests for registryHost now go to this local server whatever the name resolves to.
    registry.useAsApplicationProxy();
    AppUpdater updater(Application::Type(mode), {QStringLiteral("prog"), "--registry=" + registryHost}, appDir());
    QByteArray md5;
    if (installed != "<none>") {
        // The file is written after construction because its path comes from the updater; the hash
        // in the body shows the file is read at check time, not when the updater is built.
        writeFileText(updater.execFilePath(), installed);
        md5 = QCryptographicHash::hash(installed, QCryptographicHash::Md5).toHex();
    }

    QSignalSpy spy(&updater, &AppUpdater::updaterResponse);
    updater.checkForUpdate(UpdaterBehavior::Type(behavior), false);
    // Waits for the updaterResponse signal; the body is checked whatever the answer was.
    QVERIFY(spy.wait(5000));
    QCOMPARE(registry.requests().size(), 1);

    const RegistryStandIn::Request &request = registry.requests().first();
    QCOMPARE(request.method, QByteArray("POST"));
    // Proxified form: the number comes before the host name, where the legacy form in answers()
    // puts it after the host as a port.
    QCOMPARE(request.target, QByteArray("http://13000.registry.test/app_updater"));
    QCOMPARE(request.header("content-type"), QByteArray("application/json"));
    // Compared byte for byte, so key order, four-space indentation and the final newline all
    // matter.
    const QByteArray expected = "{\n"
                                "    \"app_mode\": \"" + appKey + "\",\n"
                                "    \"behavior\": \"" + behaviorKey + "\",\n"
                                "    \"cpu_arch\": \"X86_64\",\n"
                                "    \"exec_md5\": \"" + md5 + "\",\n"
                                "    \"platform\": \"GNU_LINUX\"\n"
                                "}\n";
    QCOMPARE(request.body, expected);
}

void TestAppUpdater::unknownApplicationAnswersAtOnce()
{
    RegistryStandIn registry;
    QVERIFY(registry.listen());
    registry.useAsApplicationProxy();
    // With an UNKNOWN mode the updater answers APP_LOCAL_INVALID synchronously with an empty
    // payload and sends nothing, though it still logs the checking line.
    AppUpdater updater(Application::UNKNOWN, {QStringLiteral("prog"), "--registry=" + registryHost}, appDir());
    QSignalSpy spy(&updater, &AppUpdater::updaterResponse);
    LogCapture log;
    updater.checkForUpdate(UpdaterBehavior::DOWNLOAD, false);
    // Already there when the call returns.
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.first().at(0).value<UpdaterResponse::Type>(), UpdaterResponse::APP_LOCAL_INVALID);
    QVERIFY(spy.first().at(1).toByteArray().isEmpty());
    QCOMPARE(log.lines(), QStringList{">>> [UPDATER] Checking for updates on \"registry.test\" in PROXIFIED mode"});
    // Gives a late request or a second signal time to show up before both counts are rechecked.
    QTest::qWait(100);
    QCOMPARE(registry.requests().size(), 0);
    QCOMPARE(spy.size(), 1);
}

void TestAppUpdater::answers_data()
{
    QTest::addColumn<Answer>("answer");
    // Number of attempts expected. It is 1 when the proxified form gets a usable answer, and 2
    // when that form fails and the legacy form is tried and fails too. setAnswer gives both forms
    // the same answer.
    QTest::addColumn<int>("requests");
    QTest::addColumn<int>("response");

    QTest::newRow("known answer") << Answer::response("APP_UP_TO_DATE") << 1 << int(UpdaterResponse::APP_UP_TO_DATE);
    QTest::newRow("not found") << Answer::response("APP_REMOTE_NOT_FOUND") << 1 << int(UpdaterResponse::APP_REMOTE_NOT_FOUND);
    QTest::newRow("update available") << Answer::response("APP_UPDATE_AVAILABLE") << 1 << int(UpdaterResponse::APP_UPDATE_AVAILABLE);
    QTest::newRow("local invalid from the registry") << Answer::response("APP_LOCAL_INVALID") << 1 << int(UpdaterResponse::APP_LOCAL_INVALID);
    // The HTTP status does not decide: a 500 whose JSON names a known key is accepted as that
    // answer with no retry.
    QTest::newRow("HTTP 500 naming a known key") << Answer::response("APP_UP_TO_DATE", 500) << 1 << int(UpdaterResponse::APP_UP_TO_DATE);
    QTest::newRow("not JSON") << Answer::json("<html>Bad gateway</html>", 502, "Bad Gateway") << 2 << int(UpdaterResponse::APP_CHECK_IMPOSSIBLE);
    QTest::newRow("JSON array") << Answer::json("[\"APP_UP_TO_DATE\"]") << 2 << int(UpdaterResponse::APP_CHECK_IMPOSSIBLE);
    // An answer counts only if it is an object whose "response" member is a string matching a key
    // exactly. UNKNOWN is refused like an unmatched key and leads to the legacy attempt.
    QTest::newRow("UNKNOWN key") << Answer::response("UNKNOWN") << 2 << int(UpdaterResponse::APP_CHECK_IMPOSSIBLE);
    QTest::newRow("lower-case key") << Answer::response("app_up_to_date") << 2 << int(UpdaterResponse::APP_CHECK_IMPOSSIBLE);
    QTest::newRow("response not a text") << Answer::json("{\"response\": 3}") << 2 << int(UpdaterResponse::APP_CHECK_IMPOSSIBLE);
    QTest::newRow("no response member") << Answer::json("{}") << 2 << int(UpdaterResponse::APP_CHECK_IMPOSSIBLE);
    QTest::newRow("connection dropped") << Answer::drop() << 2 << int(UpdaterResponse::APP_CHECK_IMPOSSIBLE);
    QTest::newRow("no answer: time limit") << Answer::hang() << 2 << int(UpdaterResponse::APP_CHECK_IMPOSSIBLE);
}

void TestAppUpdater::answers()
{
    QFETCH(Answer, answer);
    QFETCH(int, requests);
    QFETCH(int, response);

    RegistryStandIn registry;
    QVERIFY(registry.listen());
    registry.useAsApplicationProxy();
    registry.setAnswer(answer);
    AppUpdater updater(Application::OMBREL_PMS, {QStringLiteral("prog"), "--registry=" + registryHost}, appDir());
    // The stand-in answers in this thread: a limit far above any pause of a loaded machine, so
    // that only the row that never answers meets it.
    constexpr int limitMs = 1500;
    updater.setRequestTimeout(limitMs);

    QSignalSpy spy(&updater, &AppUpdater::updaterResponse);
    LogCapture log;
    QElapsedTimer clock;
    clock.start();
    updater.checkForUpdate(UpdaterBehavior::DOWNLOAD, false);
    QVERIFY(spy.wait(30000));
    // After the first signal, waits a little longer so that a second answer or a third request
    // would be counted.
    QTest::qWait(100); // no second answer, no third request
    QCOMPARE(spy.size(), 1);
    QCOMPARE(int(spy.first().at(0).value<UpdaterResponse::Type>()), response);
    QVERIFY(spy.first().at(1).toByteArray().isEmpty());
    // One "Checking for updates on" line is logged per attempt, so its count equals the attempts
    // the updater made.
    QCOMPARE(log.count(QStringLiteral(">>> [UPDATER] Checking for updates on")), requests);
    if (answer.kind == Answer::Drop) {
        // Qt's HTTP code resends a request whose connection closed before any answer; what
        // counts is that the updater itself made two attempts.
        QVERIFY(registry.requests().size() >= requests);
        return;
    }
    QCOMPARE(registry.requests().size(), requests);
    // The legacy form is tried only after the proxified one has failed, never first.
    const QList<QByteArray> forms = requests == 1 ? QList<QByteArray>{"proxified"} : QList<QByteArray>{"proxified", "legacy"};
    QCOMPARE(registry.forms(), forms);
    QCOMPARE(registry.requests().last().target,
             requests == 1 ? QByteArray("http://13000.registry.test/app_updater") : QByteArray("http://registry.test:13000/app_updater"));
    // Each form given up after the limit set (a coarse timer fires up to 5 % early), long before
    // the default one.
    if (answer.kind == Answer::Hang)
        QVERIFY2(clock.elapsed() >= 2 * limitMs * 95 / 100 && clock.elapsed() < AppUpdater::defaultRequestTimeoutMs,
                 qPrintable(QString::number(clock.elapsed())));
}

void TestAppUpdater::refusedConnectionEndsInCheckImpossible()
{
    // No server listens behind this proxy, so both attempts fail at connection level without any
    // HTTP answer.
    RegistryStandIn::useRefusingApplicationProxy();
    AppUpdater updater(Application::OMBREL_BO, {QStringLiteral("prog"), "--registry=" + registryHost}, appDir());
    QSignalSpy spy(&updater, &AppUpdater::updaterResponse);
    LogCapture log;
    updater.checkForUpdate(UpdaterBehavior::ONLY_CHECK, false);
    QVERIFY(spy.wait(5000));
    QTest::qWait(100);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.first().at(0).value<UpdaterResponse::Type>(), UpdaterResponse::APP_CHECK_IMPOSSIBLE);
    // Two attempts, proxified first, each with its answer line.
    QCOMPARE(log.linesStartingWith(QStringLiteral(">>> [UPDATER]")),
             (QStringList{">>> [UPDATER] Checking for updates on \"registry.test\" in PROXIFIED mode",
                          ">>> [UPDATER] Check response 0 \"\" 0 bytes of data",
                          ">>> [UPDATER] Checking for updates on \"registry.test\" in LEGACY mode",
                          ">>> [UPDATER] Check response 0 \"\" 0 bytes of data"}));
}

void TestAppUpdater::reachableOnlyInLegacyForm()
{
    RegistryStandIn registry;
    QVERIFY(registry.listen());
    registry.useAsApplicationProxy();
    // The handler sees every request; only the legacy form gets a valid answer, so success needs
    // the retry.
    registry.setHandler([](const RegistryStandIn::Request &request) {
        return request.form() == "legacy" ? Answer::response("APP_UP_TO_DATE")
                                           : Answer::json("<html>no route</html>", 502, "Bad Gateway");
    });
    AppUpdater updater(Application::OMBREL_APP, {QStringLiteral("prog"), "--registry=" + registryHost}, appDir());
    QSignalSpy spy(&updater, &AppUpdater::updaterResponse);
    LogCapture log;
    updater.checkForUpdate(UpdaterBehavior::DOWNLOAD, false);
    QVERIFY(spy.wait(5000));
    QTest::qWait(100);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.first().at(0).value<UpdaterResponse::Type>(), UpdaterResponse::APP_UP_TO_DATE);
    QCOMPARE(registry.forms(), (QList<QByteArray>{"proxified", "legacy"}));
    // The last answer line carries the legacy reply's status, reason phrase and body length.
    QCOMPARE(log.linesStartingWith(QStringLiteral(">>> [UPDATER] Check response")).last(),
             QStringLiteral(">>> [UPDATER] Check response 200 \"OK\" 30 bytes of data"));
}

void TestAppUpdater::downloadBytesAreDecodedFromBase64()
{
    // 19 bytes repeated 100 times gives 1900 bytes of executable, compressed with qCompress before
    // it is handed to the registry.
    const QByteArray executable = QByteArray("#!/bin/sh\necho new\n").repeated(100);
    const QByteArray compressed = qCompress(executable);
    RegistryStandIn registry;
    QVERIFY(registry.listen());
    registry.useAsApplicationProxy();
    registry.setAnswer(Answer::download(compressed));
    AppUpdater updater(Application::OMBREL_PMS, {QStringLiteral("prog"), "--registry=" + registryHost}, appDir());
    QSignalSpy spy(&updater, &AppUpdater::updaterResponse);
    updater.checkForUpdate(UpdaterBehavior::DOWNLOAD, false);
    QVERIFY(spy.wait(5000));
    QCOMPARE(spy.first().at(0).value<UpdaterResponse::Type>(), UpdaterResponse::APP_UPDATE_DOWNLOADED);
    // Passed on still compressed.
    QCOMPARE(spy.first().at(1).toByteArray(), compressed);
    QCOMPARE(registry.requests().size(), 1);
}

// A large update on a slow line is taken whole: the time limit measures silence, not length.
void TestAppUpdater::slowLineTakesTheWholeUpdate()
{
    const QByteArray executable = noiseBytes(200 * 1000, 14);
    const QByteArray compressed = qCompress(executable);
    RegistryStandIn registry;
    QVERIFY(registry.listen());
    // The registry is not the proxy here; the relay is, and it forwards to the registry's port at
    // a capped rate.
    registry.setAnswer(Answer::download(compressed));
    // About 270 KB of answer at 40 KB/s at most: more than four times the limit in all, which is
    // far above any pause of a loaded machine (the line is relayed by this thread).
    constexpr int limitMs = 1500;
    ThrottlingRelay line;
    QVERIFY(line.listen(registry.port()));
    line.setRates(0, 40 * 1000);
    line.useAsApplicationProxy();
    AppUpdater updater(Application::OMBREL_PMS, {QStringLiteral("prog"), "--registry=" + registryHost}, appDir());
    updater.setRequestTimeout(limitMs);
    QSignalSpy spy(&updater, &AppUpdater::updaterResponse);
    LogCapture log;
    QElapsedTimer clock;
    clock.start();
    updater.checkForUpdate(UpdaterBehavior::DOWNLOAD, false);
    QVERIFY(spy.wait(60000));
    // More than 3 × 1500 = 4500 ms passed in one request, yet no time limit fired, because data
    // kept arriving.
    QVERIFY2(clock.elapsed() > 3 * limitMs, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(spy.first().at(0).value<UpdaterResponse::Type>(), UpdaterResponse::APP_UPDATE_DOWNLOADED);
    QCOMPARE(spy.first().at(1).toByteArray(), compressed);
    QCOMPARE(registry.requests().size(), 1);
    // No "No answer" line means the limit never fired, not even once with a successful retry
    // behind it.
    QCOMPARE(log.count(QStringLiteral(">>> [UPDATER] No answer")), 0);
}

void TestAppUpdater::checksInFlightAnswerSeparately()
{
    RegistryStandIn registry;
    QVERIFY(registry.listen());
    registry.useAsApplicationProxy();
    // The handler tells the two checks apart by their body, so each answer can be matched to its
    // check.
    registry.setHandler([](const RegistryStandIn::Request &request) {
        return request.body.contains("ONLY_CHECK") ? Answer::response("APP_UPDATE_AVAILABLE") : Answer::response("APP_UP_TO_DATE");
    });
    AppUpdater updater(Application::OMBREL_PMS, {QStringLiteral("prog"), "--registry=" + registryHost}, appDir());
    SignalRecorder recorder;
    recorder.watch(&updater, "updaterResponse");
    // The second check starts before the first is answered; both are in flight on one updater at
    // once.
    updater.checkForUpdate(UpdaterBehavior::ONLY_CHECK, false);
    updater.checkForUpdate(UpdaterBehavior::DOWNLOAD, false);
    QTRY_COMPARE(recorder.names().size(), 2);
    QTest::qWait(100);
    QCOMPARE(recorder.names().size(), 2);
    QList<int> responses;
    for (const QVariantList &arguments : recorder.arguments())
        responses.append(arguments.at(0).toInt());
    // Sorted because the two answers may arrive in either order; only the pair matters.
    std::sort(responses.begin(), responses.end());
    QCOMPARE(responses, (QList<int>{UpdaterResponse::APP_UP_TO_DATE, UpdaterResponse::APP_UPDATE_AVAILABLE}));
}

void TestAppUpdater::answerOverTheCeilingCountsAsUnanswered_data()
{
    // The rows, one Answer per row, come from a shared helper; its argument is the start of the
    // JSON they send.
    Answer::addOverCeilingRows("{\"response\": ");
}

void TestAppUpdater::answerOverTheCeilingCountsAsUnanswered()
{
    QFETCH(Answer, answer);
    RegistryStandIn registry;
    QVERIFY(registry.listen());
    registry.useAsApplicationProxy();
    registry.setAnswer(answer);
    AppUpdater updater(Application::OMBREL_PMS, {QStringLiteral("prog"), "--registry=" + registryHost}, appDir());
    // The default ceiling is checked first, then lowered to 4096 bytes so the rows need not send
    // huge answers.
    QCOMPARE(updater.maxReplyBytes(), AppUpdater::defaultMaxReplyBytes);
    updater.setMaxReplyBytes(4096);
    QSignalSpy spy(&updater, &AppUpdater::updaterResponse);
    LogCapture log;
    updater.checkForUpdate(UpdaterBehavior::DOWNLOAD, false);
    QVERIFY(spy.wait(5000));
    QTest::qWait(100);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.first().at(0).value<UpdaterResponse::Type>(), UpdaterResponse::APP_CHECK_IMPOSSIBLE);
    // An oversized answer is treated as no answer: the legacy form is tried, then the check ends
    // as impossible.
    QCOMPARE(registry.requests().size(), 2); // each form tried once, each cut short
    QCOMPARE(log.count(QStringLiteral(">>> [UPDATER] Answer of")), 2);
}

void TestAppUpdater::executableOverItsCeilingIsRefused()
{
    AppUpdater updater(Application::OMBREL_PMS, {QStringLiteral("prog"), "--registry=" + registryHost}, appDir());
    // No network here; executableFromPayload undoes qCompress and refuses a result over the
    // ceiling by returning an empty array.
    QCOMPARE(updater.maxExecutableBytes(), AppUpdater::defaultMaxExecutableBytes);
    const QByteArray executable(8192, 'e');
    QCOMPARE(updater.executableFromPayload(qCompress(executable)), executable);
    // Set one byte below the 8192-byte executable, so the same payload that just passed is now
    // refused.
    updater.setMaxExecutableBytes(8191);
    QVERIFY(updater.executableFromPayload(qCompress(executable)).isEmpty());
}

// A QCoreApplication without GUI is enough; its event loop, run by the waits, carries the network
// signals.
QTEST_GUILESS_MAIN(TestAppUpdater)
#include "tst_appupdater.moc"
