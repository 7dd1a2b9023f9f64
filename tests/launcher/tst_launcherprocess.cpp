// The real launcher executable, copied into temporary application folders and run as a child
// process against a registry stand-in on the loopback address.

#include "support/programimages.h"
#include "support/registrystandin.h"

#include <QDir>
#include <QProcess>
#include <QSharedMemory>
#include <QSystemSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_LINUX
#include <csignal>
#include <grp.h>
#include <sys/prctl.h>
#include <unistd.h>
#endif

using Answer = RegistryStandIn::Answer;

namespace {

constexpr quint16 registryPort = 13000;
const QString lockRefused = QStringLiteral(">>> [LOCK] Can't start more than one instance of the application");
const QString lockTaken = QStringLiteral(">>> [LOCK] Application instance started successfully");

// The launcher and the registry under test are built like this test. They start a Qt Quick
// window, a second or two on two cores busy with other tests, so the bounds on waiting for them
// are far above that; with AddressSanitizer (and its slow unwinder for leak stacks) they start
// several times slower, so every bound grows with it. A passing run waits for the event, never
// for the bound.
#if defined(__SANITIZE_ADDRESS__)
constexpr int slowdown = 10;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int slowdown = 10;
#else
constexpr int slowdown = 1;
#endif
#else
constexpr int slowdown = 1;
#endif

constexpr int bound(int milliseconds)
{
    return milliseconds * slowdown;
}

// A child that dies with this test: when the test process is killed (a CTest timeout, a crash),
// no launcher stays behind holding the registry's port or its lock.
class ChildProcess : public QProcess
{
public:
    // Another account to run the child as (a test run as root only); -1: this process's own.
    int userId = -1;

protected:
    void setupChildProcess() override
    {
#ifdef Q_OS_LINUX
        if (userId >= 0 && (::setgroups(0, nullptr) != 0 || ::setgid(gid_t(userId)) != 0 || ::setuid(uid_t(userId)) != 0))
            ::_exit(126);
        const pid_t parent = getppid();
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) // the test died before the request took effect
            ::_exit(127);
#endif
    }
};

// The launcher's lock key: the path's MD5 and the user's id.
QString lockKey(const QString &executablePath, uint userId)
{
    return QString::fromLatin1(QCryptographicHash::hash(executablePath.toUtf8(), QCryptographicHash::Md5).toHex())
        + QLatin1Char('-') + QString::number(userId);
}

constexpr uint otherUserId = 65534; // "nobody"

QByteArray fakeApp(const QByteArray &version)
{
    // Leaves a mark beside itself when it runs, so the test knows which build was started.
    return "#!/bin/sh\necho " + version + " > \"$(dirname \"$0\")/ran-" + version + "\"\n";
}

bool writeExecutable(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return false;
    file.close();
    return file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace

class TestLauncherProcess : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void upToDateStartsTheApplicationAndQuits();
    void updateIsInstalledAndStarted_data();
    void updateIsInstalledAndStarted();
    void brokenPayloadLeavesTheInstallationAlone_data();
    void brokenPayloadLeavesTheInstallationAlone();
    void secondInstanceFromTheSamePathIsRefused();
    void newStartAfterANormalQuit();
    void killedLauncherDoesNotBlockTheNextStart();
    void anotherUserIsNotLockedOut();
    void endToEndWithTheRegistryTool();

private:
    // A folder holding a copy of the launcher (a copy, not a link: the application folder is
    // where the running executable really lies).
    QString makeAppDir();
    QProcess *startLauncher(const QString &dir, const QStringList &arguments = {}, int userId = -1);
    bool waitForLine(QProcess *process, const QString &line, int timeoutMs = bound(30000));
    bool waitForExit(QProcess *process, int timeoutMs = bound(45000));

    QString m_binary;
    QList<QTemporaryDir *> m_dirs;
    QList<QProcess *> m_processes;
    QHash<QProcess *, QByteArray> m_output;
    RegistryStandIn *m_registry = nullptr;
};

void TestLauncherProcess::initTestCase()
{
    m_binary = qEnvironmentVariable("OMBREL_LAUNCHER_BIN");
    QVERIFY2(QFileInfo(m_binary).isExecutable(), "OMBREL_LAUNCHER_BIN must name the built launcher");
}

void TestLauncherProcess::init()
{
    m_registry = new RegistryStandIn(this);
    // The launcher reaches the registry in its legacy form on the fixed port; another run may
    // hold it for a moment.
    QElapsedTimer waited;
    waited.start();
    while (!m_registry->listen(registryPort)) {
        QVERIFY2(waited.elapsed() < 30000, "127.0.0.1:13000 stays busy");
        QTest::qWait(200);
    }
}

void TestLauncherProcess::cleanup()
{
    for (QProcess *process : qAsConst(m_processes)) {
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished(bound(5000));
        }
        delete process;
    }
    m_processes.clear();
    m_output.clear();
    // A launcher killed above left its segment behind; remove it as the next launcher would,
    // so that test runs do not pile up shared memory.
    for (QTemporaryDir *dir : qAsConst(m_dirs)) {
        for (const uint user : {uint(::getuid()), otherUserId}) {
            const QString key = lockKey(dir->filePath(QStringLiteral("ombrel-launcher")), user);
            QSharedMemory stale(key);
            if (stale.attach(QSharedMemory::ReadOnly))
                stale.detach();
            // The segment's guard semaphore, left by a killed creator: taking it over in create
            // mode makes this process its owner, which removes it on destruction.
            QSystemSemaphore guard(key, 1, QSystemSemaphore::Create);
        }
    }
    qDeleteAll(m_dirs);
    m_dirs.clear();
    delete m_registry;
    m_registry = nullptr;
}

QString TestLauncherProcess::makeAppDir()
{
    auto *dir = new QTemporaryDir;
    m_dirs.append(dir);
    if (!dir->isValid() || !QFile::copy(m_binary, dir->filePath(QStringLiteral("ombrel-launcher"))))
        return QString();
    return dir->path();
}

QProcess *TestLauncherProcess::startLauncher(const QString &dir, const QStringList &arguments, int userId)
{
    auto *process = new ChildProcess;
    process->userId = userId;
    m_processes.append(process);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    process->setProcessEnvironment(env);
    process->setWorkingDirectory(dir);
    connect(process, &QProcess::readyReadStandardError, this, [this, process]() { m_output[process] += process->readAllStandardError(); });
    process->start(dir + QStringLiteral("/ombrel-launcher"),
                   arguments.isEmpty() ? QStringList{QStringLiteral("--app=OMBREL_PMS"), QStringLiteral("--registry=127.0.0.1")} : arguments);
    return process;
}

bool TestLauncherProcess::waitForLine(QProcess *process, const QString &line, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        const QStringList lines = QString::fromUtf8(m_output.value(process)).split('\n');
        if (lines.contains(line))
            return true;
        QTest::qWait(20);
    }
    qWarning().noquote() << "waited in vain for" << line << "in:\n" << m_output.value(process);
    return false;
}

bool TestLauncherProcess::waitForExit(QProcess *process, int timeoutMs)
{
    if (process->state() == QProcess::NotRunning)
        return true;
    QSignalSpy finished(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished));
    // The stand-in answers from this event loop, so the wait must keep it running.
    const bool ok = finished.wait(timeoutMs) || process->state() == QProcess::NotRunning;
    if (!ok)
        qWarning().noquote() << "launcher still running; its log:\n" << m_output.value(process);
    return ok;
}

void TestLauncherProcess::upToDateStartsTheApplicationAndQuits()
{
    const QString dir = makeAppDir();
    QVERIFY(!dir.isEmpty());
    QVERIFY(writeExecutable(dir + "/ombrel-pms", fakeApp("v1")));
    m_registry->setAnswer(Answer::response("APP_UP_TO_DATE"));

    QProcess *launcher = startLauncher(dir);
    QVERIFY(waitForExit(launcher));
    QCOMPARE(launcher->exitStatus(), QProcess::NormalExit);
    QCOMPARE(launcher->exitCode(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(dir + "/ran-v1"), bound(20000));
    QVERIFY(m_output.value(launcher).contains("UPDATER RESPONSE UpdaterResponse::APP_UP_TO_DATE"));
    // The proxified form does not reach this stand-in; the legacy one does, with the digest.
    QCOMPARE(m_registry->forms(), QList<QByteArray>{"legacy"});
    QVERIFY(m_registry->requests().first().body.contains(
        QCryptographicHash::hash(fakeApp("v1"), QCryptographicHash::Md5).toHex()));
}

void TestLauncherProcess::updateIsInstalledAndStarted_data()
{
    QTest::addColumn<QByteArray>("update");
    QTest::addColumn<QString>("mark"); // left beside the program when it runs; empty: none
    QTest::newRow("a script with LF line ends") << fakeApp("v2") << "ran-v2";
    // This desk's own kind of program: the launcher quits only once the system started it.
    QFile program(QStringLiteral("/bin/true"));
    QVERIFY(program.open(QIODevice::ReadOnly));
    QTest::newRow("a program of this desk's processor") << program.readAll() << "";
}

void TestLauncherProcess::updateIsInstalledAndStarted()
{
    QFETCH(QByteArray, update);
    QFETCH(QString, mark);
    const QString dir = makeAppDir();
    QVERIFY(!dir.isEmpty());
    QVERIFY(writeExecutable(dir + "/ombrel-pms", fakeApp("v1")));
    const Answer answer = Answer::download(qCompress(update));
    m_registry->setAnswer(answer);

    QProcess *launcher = startLauncher(dir);
    QVERIFY(waitForExit(launcher));
    QCOMPARE(launcher->exitCode(), 0);

    // Exactly what the registry sent: the base64 "dl_bytes", uncompressed.
    const QJsonObject sent = QJsonDocument::fromJson(answer.body).object();
    const QByteArray expected = qUncompress(QByteArray::fromBase64(sent.value("dl_bytes").toString().toLatin1()));
    QCOMPARE(fileBytes(dir + "/ombrel-pms"), expected);
    QVERIFY(!(QFile::permissions(dir + "/ombrel-pms") & QFileDevice::WriteOther));
    QVERIFY(QFileInfo(dir + "/ombrel-pms").isExecutable());
    if (!mark.isEmpty())
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(dir + "/" + mark), bound(20000));
    QVERIFY(!QFile::exists(dir + "/ran-v1"));
}

void TestLauncherProcess::brokenPayloadLeavesTheInstallationAlone_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("reason"); // as the log line gives it
    const QString noProgram = QStringLiteral("no program");
    QTest::newRow("not compressed") << QByteArray("this is not Qt's compressed form") << "unreadable";
    // A registry serving what its builds folder holds, where a build should be.
    QTest::newRow("an error page, compressed")
        << qCompress("<html><head><title>404 Not Found</title></head><body>Not Found</body></html>\n") << noProgram;
    // Builds for other desks, and a script this one cannot run.
    using namespace ProgramImages;
    QTest::newRow("an ELF of another processor") << qCompress(elfOfAnotherProcessor()) << noProgram;
    QTest::newRow("a 32-bit ELF of another processor") << qCompress(elf32OfAnotherProcessor()) << noProgram;
    QTest::newRow("a Windows image") << qCompress(windowsImage(peX86_64)) << noProgram;
    QTest::newRow("a Mach-O for x86-64") << qCompress(machO(machOX86_64)) << noProgram;
    QTest::newRow("a Mach-O for arm64") << qCompress(machO(machOArm64)) << noProgram;
    QTest::newRow("a universal Mach-O") << qCompress(universalMachO({machOX86_64, machOArm64})) << noProgram;
    QTest::newRow("a script with Windows line ends") << qCompress(fakeApp("v2").replace("\n", "\r\n")) << noProgram;
}

void TestLauncherProcess::brokenPayloadLeavesTheInstallationAlone()
{
    QFETCH(QByteArray, payload);
    QFETCH(QString, reason);
    const QString dir = makeAppDir();
    QVERIFY(!dir.isEmpty());
    QVERIFY(writeExecutable(dir + "/ombrel-pms", fakeApp("v1")));
    m_registry->setAnswer(Answer::download(payload));

    QProcess *launcher = startLauncher(dir);
    QVERIFY(waitForLine(launcher, QStringLiteral("UPDATER RESPONSE UpdaterResponse::APP_UPDATE_DOWNLOADED")));
    QVERIFY(waitForLine(launcher, QStringLiteral(">>> [UPDATER] Received update is %1, %2 bytes ignored")
                                      .arg(reason).arg(payload.size())));
    QTest::qWait(1500);
    // Still open, showing its status; nothing written, nothing started.
    QCOMPARE(launcher->state(), QProcess::Running);
    QCOMPARE(fileBytes(dir + "/ombrel-pms"), fakeApp("v1"));
    QVERIFY(!QFile::exists(dir + "/ran-v1"));
    QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden), (QStringList{"ombrel-launcher", "ombrel-pms"}));
}

void TestLauncherProcess::secondInstanceFromTheSamePathIsRefused()
{
    const QString dir = makeAppDir();
    const QString elsewhere = makeAppDir();
    QVERIFY(!dir.isEmpty() && !elsewhere.isEmpty());
    m_registry->setAnswer(Answer::response("APP_REMOTE_NOT_FOUND")); // the first one stays open

    QProcess *first = startLauncher(dir);
    QVERIFY(waitForLine(first, lockTaken));

    QProcess *second = startLauncher(dir);
    QVERIFY(waitForExit(second));
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 255); // -1
    const QStringList secondLines = QString::fromUtf8(m_output.value(second)).split('\n');
    QVERIFY2(secondLines.contains(lockRefused), m_output.value(second));
    QVERIFY(!secondLines.contains(lockTaken));

    // Another path, another key.
    QProcess *copy = startLauncher(elsewhere);
    QVERIFY(waitForLine(copy, lockTaken));
    QTest::qWait(300);
    QCOMPARE(copy->state(), QProcess::Running);
    QCOMPARE(first->state(), QProcess::Running);
}

void TestLauncherProcess::newStartAfterANormalQuit()
{
    const QString dir = makeAppDir();
    QVERIFY(!dir.isEmpty());
    QVERIFY(writeExecutable(dir + "/ombrel-pms", fakeApp("v1")));
    m_registry->setAnswer(Answer::response("APP_UP_TO_DATE"));
    for (int run = 0; run < 2; ++run) {
        QProcess *launcher = startLauncher(dir);
        QVERIFY(waitForExit(launcher));
        QCOMPARE(launcher->exitCode(), 0);
        QVERIFY(m_output.value(launcher).contains(lockTaken.toUtf8()));
    }
}

void TestLauncherProcess::killedLauncherDoesNotBlockTheNextStart()
{
    const QString dir = makeAppDir();
    QVERIFY(!dir.isEmpty());
    m_registry->setAnswer(Answer::response("APP_REMOTE_NOT_FOUND"));

    QProcess *crashed = startLauncher(dir);
    QVERIFY(waitForLine(crashed, lockTaken));
    crashed->kill(); // SIGKILL: no destructor runs, the segment stays behind
    QVERIFY(crashed->waitForFinished(bound(5000)));
    QCOMPARE(crashed->exitStatus(), QProcess::CrashExit);

    QProcess *next = startLauncher(dir);
    QVERIFY(waitForLine(next, lockTaken));
    // And the lock works again for the new owner.
    QProcess *third = startLauncher(dir);
    QVERIFY(waitForExit(third));
    QCOMPARE(third->exitCode(), 255);
}

void TestLauncherProcess::anotherUserIsNotLockedOut()
{
    if (::getuid() != 0)
        QSKIP("starting a launcher as another user needs root");
    const QString dir = makeAppDir();
    QVERIFY(!dir.isEmpty());
    // The other account must reach the copy; the folder stays writable by its owner only.
    QVERIFY(QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                           | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                           | QFileDevice::ExeOther));
    m_registry->setAnswer(Answer::response("APP_REMOTE_NOT_FOUND")); // each one stays open

    QProcess *mine = startLauncher(dir);
    QVERIFY(waitForLine(mine, lockTaken));

    // Another user of the machine starts the same installed launcher: it runs beside mine.
    QProcess *theirs = startLauncher(dir, {}, int(otherUserId));
    QVERIFY(waitForLine(theirs, lockTaken));
    QTest::qWait(300);
    QCOMPARE(theirs->state(), QProcess::Running);
    QCOMPARE(mine->state(), QProcess::Running);

    // Still one per user: a second one of theirs is refused, mine is unaffected.
    QProcess *theirsAgain = startLauncher(dir, {}, int(otherUserId));
    QVERIFY(waitForExit(theirsAgain));
    QCOMPARE(theirsAgain->exitCode(), 255);
    QVERIFY2(QString::fromUtf8(m_output.value(theirsAgain)).split('\n').contains(lockRefused), m_output.value(theirsAgain));
    QCOMPARE(mine->state(), QProcess::Running);
}

void TestLauncherProcess::endToEndWithTheRegistryTool()
{
    // The registry executable instead of the in-process stand-in.
    delete m_registry;
    m_registry = nullptr;
    const QString registryBinary = qEnvironmentVariable("OMBREL_REGISTRY_BIN");
    QVERIFY(QFileInfo(registryBinary).isExecutable());

    const QString dir = makeAppDir();
    const QString builds = makeAppDir();
    QVERIFY(!dir.isEmpty() && !builds.isEmpty());
    QVERIFY(writeExecutable(dir + "/ombrel-bo", fakeApp("old")));
    QVERIFY(writeExecutable(builds + "/OMBREL_BO", fakeApp("new")));

    auto *registry = new ChildProcess;
    m_processes.append(registry);
    registry->setProcessChannelMode(QProcess::MergedChannels);
    registry->start(registryBinary, {QStringLiteral("--builds"), builds});
    QVERIFY(registry->waitForReadyRead(bound(30000)));
    QVERIFY(registry->readAll().startsWith("ombrel-registry: listening on 127.0.0.1:13000"));

    QProcess *launcher = startLauncher(dir, {QStringLiteral("--app=OMBREL_BO"), QStringLiteral("--registry=127.0.0.1")});
    QVERIFY(waitForExit(launcher));
    QCOMPARE(launcher->exitCode(), 0);
    QCOMPARE(fileBytes(dir + "/ombrel-bo"), fakeApp("new"));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(dir + "/ran-new"), bound(20000));

    // A second run finds it current.
    QProcess *again = startLauncher(dir, {QStringLiteral("--app=OMBREL_BO"), QStringLiteral("--registry=127.0.0.1")});
    QVERIFY(waitForExit(again));
    QVERIFY(m_output.value(again).contains("UPDATER RESPONSE UpdaterResponse::APP_UP_TO_DATE"));
}

QTEST_GUILESS_MAIN(TestLauncherProcess)
#include "tst_launcherprocess.moc"
