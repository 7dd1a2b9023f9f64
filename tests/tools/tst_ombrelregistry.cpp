// The registry stand-in executable, spoken to over raw sockets on an ephemeral loopback port.

#include "support/noise.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QElapsedTimer>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

namespace {

// One HTTP answer split at the first blank line: the status from the status line, the head without
// the blank line and the body after it.
struct RawAnswer {
    int status = 0;
    QByteArray head;
    QByteArray body;
};

// Builds the JSON body of an update query; an empty md5 gives an empty exec_md5 string.
QByteArray updateQuery(const QByteArray &app, const QByteArray &behavior, const QByteArray &md5)
{
    return "{\n    \"app_mode\": \"" + app + "\",\n    \"behavior\": \"" + behavior + "\",\n    \"cpu_arch\": \"X86_64\",\n"
           "    \"exec_md5\": \"" + md5 + "\",\n    \"platform\": \"GNU_LINUX\"\n}\n";
}

// A complete POST whose Content-Length is the body's size, so the server sees the request as
// whole.
QByteArray post(const QByteArray &target, const QByteArray &body)
{
    return "POST " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: "
           + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

} // namespace

class TestOmbrelRegistry : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void answers_data();
    void answers();
    void downloadCarriesTheBuildCompressed();
    void badRequests_data();
    void badRequests();
    void survivesAbruptClients();
    void slowReaderGetsTheWholeAnswer();
    void silentClientIsLetGo();

private:
    RawAnswer exchange(const QByteArray &request);

    // Folder of builds handed to the registry with --builds, removed with the test object.
    QTemporaryDir m_builds;
    QProcess m_registry;
    quint16 m_port = 0;
    // The build served under OMBREL_PMS, kept to compare digests and downloads against.
    QByteArray m_build;
};

void TestOmbrelRegistry::initTestCase()
{
    QVERIFY(m_builds.isValid());
    // Fifty copies of a small script; its MD5 is what the up-to-date rows send.
    m_build = QByteArray("#!/bin/sh\necho build 2\n").repeated(50);
    QFile file(m_builds.filePath("OMBREL_PMS"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(m_build);
    file.close();
    QVERIFY(QDir(m_builds.path()).mkpath("OMBREL_BO")); // a folder is no build

    // The registry executable is found through the environment; if it cannot be started, the wait
    // below fails the test case.
    const QString binary = qEnvironmentVariable("OMBREL_REGISTRY_BIN");
    // Port 0 lets the registry pick a free port, which it reports in its first output line.
    m_registry.start(binary, {"--builds", m_builds.path(), "--port", "0"});
    QVERIFY(m_registry.waitForReadyRead(30000));
    const QByteArray banner = m_registry.readLine();
    const QRegularExpressionMatch match = QRegularExpression("listening on 127\\.0\\.0\\.1:(\\d+),").match(QString::fromUtf8(banner));
    QVERIFY2(match.hasMatch(), banner.constData());
    m_port = quint16(match.captured(1).toUInt());
    QVERIFY(m_port != 0);
}

void TestOmbrelRegistry::cleanupTestCase()
{
    // kill() followed by a wait, so the process has ended before the test program does.
    m_registry.kill();
    m_registry.waitForFinished();
}

// Sends one raw request and collects everything until the server closes or stays silent for 5 s; a
// failed connect yields status 0, which fails any status comparison.
RawAnswer TestOmbrelRegistry::exchange(const QByteArray &request)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, m_port);
    if (!socket.waitForConnected(5000))
        return {};
    socket.write(request);
    QByteArray all;
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(5000))
        all += socket.readAll();
    // Bytes that arrive together with the close are read here, after the loop has seen the socket
    // leave ConnectedState.
    all += socket.readAll();
    RawAnswer answer;
    const int split = all.indexOf("\r\n\r\n");
    answer.head = all.left(split);
    // Without a blank line the whole text counts as the head and the body stays empty.
    answer.body = split < 0 ? QByteArray() : all.mid(split + 4);
    // "HTTP/1.1 " is 9 bytes, so e.g. "HTTP/1.1 404 Not Found" gives "404"; an empty answer gives
    // 0.
    answer.status = answer.head.mid(9, 3).toInt();
    return answer;
}

void TestOmbrelRegistry::answers_data()
{
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QByteArray>("query");
    QTest::addColumn<QByteArray>("response");
    // Hex MD5 of the served build; the up-to-date rows send this digest.
    const QByteArray same = QCryptographicHash::hash(m_build, QCryptographicHash::Md5).toHex();
    // Any 32-digit digest other than the build's stands for an installed build that differs.
    const QByteArray other = QByteArray(32, 'a');
    // With the same digest the answer is up to date even when DOWNLOAD is asked for.
    QTest::newRow("same digest") << QByteArray("/app_updater") << updateQuery("OMBREL_PMS", "DOWNLOAD", same) << QByteArray("APP_UP_TO_DATE");
    QTest::newRow("same digest, upper case") << QByteArray("/app_updater") << updateQuery("OMBREL_PMS", "ONLY_CHECK", same.toUpper())
                                             << QByteArray("APP_UP_TO_DATE");
    QTest::newRow("other, only check") << QByteArray("/app_updater") << updateQuery("OMBREL_PMS", "ONLY_CHECK", other)
                                       << QByteArray("APP_UPDATE_AVAILABLE");
    QTest::newRow("nothing installed") << QByteArray("/app_updater") << updateQuery("OMBREL_PMS", "ONLY_CHECK", "")
                                       << QByteArray("APP_UPDATE_AVAILABLE");
    QTest::newRow("no build") << QByteArray("/app_updater") << updateQuery("OMBREL_MAN", "DOWNLOAD", other) << QByteArray("APP_REMOTE_NOT_FOUND");
    QTest::newRow("a folder is no build") << QByteArray("/app_updater") << updateQuery("OMBREL_BO", "DOWNLOAD", other)
                                          << QByteArray("APP_REMOTE_NOT_FOUND");
    QTest::newRow("proxy form, proxified") << QByteArray("http://13000.registry.test/app_updater")
                                           << updateQuery("OMBREL_PMS", "ONLY_CHECK", other) << QByteArray("APP_UPDATE_AVAILABLE");
    QTest::newRow("proxy form, legacy") << QByteArray("http://registry.test:13000/app_updater")
                                        << updateQuery("OMBREL_PMS", "DOWNLOAD", same) << QByteArray("APP_UP_TO_DATE");
}

void TestOmbrelRegistry::answers()
{
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, query);
    QFETCH(QByteArray, response);
    const RawAnswer answer = exchange(post(target, query));
    QCOMPARE(answer.status, 200);
    const QJsonObject body = QJsonDocument::fromJson(answer.body).object();
    QCOMPARE(body.value("response").toString().toUtf8(), response);
    // No row expects a download: each is up to date, only a check, or without a build.
    QVERIFY(!body.contains("dl_bytes"));
}

void TestOmbrelRegistry::downloadCarriesTheBuildCompressed()
{
    // A digest of zeros differs from the build's, so DOWNLOAD brings the build itself.
    const RawAnswer answer = exchange(post("/app_updater", updateQuery("OMBREL_PMS", "DOWNLOAD", QByteArray(32, '0'))));
    QCOMPARE(answer.status, 200);
    const QJsonObject body = QJsonDocument::fromJson(answer.body).object();
    QCOMPARE(body.value("response").toString(), QStringLiteral("APP_UPDATE_DOWNLOADED"));
    // Strict decoding turns any stray character into an empty result, which the next check
    // catches.
    const QByteArray compressed = QByteArray::fromBase64(body.value("dl_bytes").toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    QVERIFY(!compressed.isEmpty());
    // The bytes must uncompress to exactly the file written in initTestCase().
    QCOMPARE(qUncompress(compressed), m_build);
}

void TestOmbrelRegistry::badRequests_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("status");
    // A valid body, so each row fails only for the reason its name gives.
    const QByteArray good = updateQuery("OMBREL_PMS", "DOWNLOAD", "");
    QTest::newRow("GET") << QByteArray("GET /app_updater HTTP/1.1\r\nHost: x\r\n\r\n") << 405;
    QTest::newRow("other path") << post("/other", good) << 404;
    QTest::newRow("path escaping") << post("/../app_updater", good) << 404;
    QTest::newRow("not JSON") << post("/app_updater", "nonsense") << 400;
    QTest::newRow("JSON array") << post("/app_updater", "[1, 2]") << 400;
    QTest::newRow("lower-case key") << post("/app_updater", updateQuery("ombrel_pms", "DOWNLOAD", "")) << 400;
    QTest::newRow("key leaving the folder") << post("/app_updater", updateQuery("../OMBREL_PMS", "DOWNLOAD", "")) << 400;
    QTest::newRow("absolute key") << post("/app_updater", updateQuery("/etc/passwd", "DOWNLOAD", "")) << 400;
    QTest::newRow("bad behaviour") << post("/app_updater", updateQuery("OMBREL_PMS", "EVERYTHING", "")) << 400;
    QTest::newRow("bad digest") << post("/app_updater", updateQuery("OMBREL_PMS", "DOWNLOAD", "xyz")) << 400;
    QTest::newRow("digest not a text") << post("/app_updater", "{\"app_mode\": \"OMBREL_PMS\", \"behavior\": \"DOWNLOAD\", \"exec_md5\": 5}") << 400;
    QTest::newRow("bad request line") << QByteArray("HELLO\r\n\r\n") << 400;
    // A Content-Length below zero is refused before any body is awaited.
    QTest::newRow("negative length") << QByteArray("POST /app_updater HTTP/1.1\r\nContent-Length: -5\r\n\r\n") << 400;
    // 999999999 exceeds the 64 KiB body limit, so the 413 comes from the header alone, without the
    // body ever being sent.
    QTest::newRow("huge length") << QByteArray("POST /app_updater HTTP/1.1\r\nContent-Length: 999999999\r\n\r\n") << 413;
    // Any Transfer-Encoding is refused with 411, whatever its value.
    QTest::newRow("chunked") << QByteArray("POST /app_updater HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n") << 411;
    // Over 16 KiB with no blank line: the server gives up on the headers as soon as its buffer
    // passes that limit.
    QTest::newRow("endless headers") << "POST /app_updater HTTP/1.1\r\n" + QByteArray("X-Pad: ").append(QByteArray(20000, 'x')) << 431;
}

void TestOmbrelRegistry::badRequests()
{
    QFETCH(QByteArray, request);
    QFETCH(int, status);
    const RawAnswer answer = exchange(request);
    QCOMPARE(answer.status, status);
    // Every error answer carries a JSON body with an "error" key.
    QVERIFY(QJsonDocument::fromJson(answer.body).object().contains("error"));
    // The registry must still be running after the malformed request.
    QCOMPARE(m_registry.state(), QProcess::Running);
}

void TestOmbrelRegistry::survivesAbruptClients()
{
    // The request is 56 bytes, so the prefixes run from 10 bytes (i = 0) to 55 (i = 15), and
    // rounds 16 to 19 send all 56; none finishes its 100-byte body before the abort.
    for (int i = 0; i < 20; ++i) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, m_port);
        QVERIFY(socket.waitForConnected(5000));
        socket.write(QByteArray("POST /app_updater HTTP/1.1\r\nContent-Length: 100\r\n\r\n{\"app").left(10 + i * 3));
        socket.waitForBytesWritten(1000);
        // abort() drops the connection at once, leaving the server with a half-read request.
        socket.abort();
    }
    // A well-formed request after all the aborted ones must still be answered; OMBREL_MAN has no
    // build, and that answer is still a 200.
    const RawAnswer answer = exchange(post("/app_updater", updateQuery("OMBREL_MAN", "ONLY_CHECK", "")));
    QCOMPARE(answer.status, 200);
    QCOMPARE(m_registry.state(), QProcess::Running);
}

namespace {

// A registry of its own with a short idle limit, serving `build` for OMBREL_APP.
struct ShortIdleRegistry {
    QTemporaryDir builds;
    QProcess process;
    quint16 port = 0;

    // Writes the build file, starts the registry on a free port with the given idle limit and
    // reads the port from its banner; false on any failed step.
    bool start(const QByteArray &build, int idleMs)
    {
        QFile file(builds.filePath(QStringLiteral("OMBREL_APP")));
        if (!file.open(QIODevice::WriteOnly) || file.write(build) != build.size())
            return false;
        file.close();
        process.start(qEnvironmentVariable("OMBREL_REGISTRY_BIN"),
                      {"--builds", builds.path(), "--port", "0", "--idle-timeout", QString::number(idleMs)});
        if (!process.waitForReadyRead(30000))
            return false;
        const QRegularExpressionMatch match = QRegularExpression("listening on 127\\.0\\.0\\.1:(\\d+),").match(QString::fromUtf8(process.readLine()));
        // If the banner does not match, captured() is empty, and port 0 makes start() return
        // false.
        port = quint16(match.captured(1).toUInt());
        return port != 0;
    }
    // Runs on leaving the test function, also when a check has returned early.
    ~ShortIdleRegistry()
    {
        process.kill();
        process.waitForFinished();
    }
};

} // namespace

// A large answer read slowly is read whole: the idle limit measures silence, not length.
void TestOmbrelRegistry::slowReaderGetsTheWholeAnswer()
{
    const QByteArray build = noiseBytes(3 << 20, 16);
    // Far above any pause of a loaded machine, which this reader, slow on purpose, may be held for.
    constexpr int idleMs = 1500;
    ShortIdleRegistry registry;
    QVERIFY(registry.start(build, idleMs));

    QTcpSocket socket;
    // Qt keeps at most 64 KiB unread, so the kernel buffer fills and the server's writes stall
    // between reads.
    socket.setReadBufferSize(64 * 1024);
    socket.connectToHost(QHostAddress::LocalHost, registry.port);
    QVERIFY(socket.waitForConnected(5000));
    // Little kept on this side at once, as behind a slow line.
    socket.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 64 * 1024);
    socket.write(post("/app_updater", updateQuery("OMBREL_APP", "DOWNLOAD", "")));
    QByteArray all;
    QElapsedTimer clock;
    clock.start();
    // 64 KiB every 80 ms at most: the 4.2 MB of the answer take 5 s and more, several times the
    // idle limit in all, never silent for long.
    while (socket.state() == QAbstractSocket::ConnectedState && clock.elapsed() < 60000) {
        socket.waitForReadyRead(200);
        // At most 64 KiB per round, then an 80 ms pause.
        all += socket.read(64 * 1024);
        QThread::msleep(80);
    }
    all += socket.readAll();
    // More than 4.5 s shows the connection lasted three idle limits and was not closed for its
    // length.
    QVERIFY2(clock.elapsed() > 3 * idleMs, qPrintable(QString::number(clock.elapsed())));
    // Everything after the header block; the whole answer must have arrived for the JSON to parse.
    const QByteArray body = all.mid(all.indexOf("\r\n\r\n") + 4);
    const QJsonObject answer = QJsonDocument::fromJson(body).object();
    QCOMPARE(answer.value("response").toString(), QStringLiteral("APP_UPDATE_DOWNLOADED"));
    // Decoded from Base64 and uncompressed, the answer must give back the build byte for byte.
    QCOMPARE(qUncompress(QByteArray::fromBase64(answer.value("dl_bytes").toString().toLatin1())), build);
}

void TestOmbrelRegistry::silentClientIsLetGo()
{
    ShortIdleRegistry registry;
    // A 300 ms idle limit; the build's contents do not matter here.
    QVERIFY(registry.start("#!/bin/sh\n", 300));
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, registry.port);
    QVERIFY(socket.waitForConnected(5000));
    // Promises 100 body bytes, sends 5, then stays silent.
    socket.write("POST /app_updater HTTP/1.1\r\nContent-Length: 100\r\n\r\n{\"app");
    QElapsedTimer clock;
    clock.start();
    // The server must drop the connection on its own; QTRY keeps the event loop running so the
    // socket sees the close.
    QTRY_COMPARE_WITH_TIMEOUT(socket.state(), QAbstractSocket::UnconnectedState, 30000);
    // At least 250 ms, just under the 300 ms limit, shows the close came from the idle timer and
    // not from the request itself.
    QVERIFY2(clock.elapsed() >= 250, qPrintable(QString::number(clock.elapsed())));
}

QTEST_GUILESS_MAIN(TestOmbrelRegistry)
#include "tst_ombrelregistry.moc"
