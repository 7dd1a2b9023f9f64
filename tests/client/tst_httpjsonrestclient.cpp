#include "client/httpjsonrestclient.h"
#include "core/replytimeout.h"

#include "support/logcapture.h"
#include "support/registrystandin.h"
#include "support/throttlingrelay.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QtTest>

#include <memory>

using namespace Ombrel;


namespace {

struct Answered {
    bool called = false;
    QJsonDocument document;
    int status = -1;
};

HttpJsonRestClient::Callback recordInto(Answered *answered)
{
    return [answered](const QJsonDocument &document, int status) {
        answered->called = true;
        answered->document = document;
        answered->status = status;
    };
}

// A TLS listener with a test-only self-signed certificate: the client does not trust it.
class TlsStandIn : public QTcpServer
{
public:
    bool start()
    {
        QFile crt(QStringLiteral(OMBREL_TEST_DATA "/standin-tls.crt"));
        QFile key(QStringLiteral(OMBREL_TEST_DATA "/standin-tls.key"));
        if (!crt.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly))
            return false;
        m_certificate = QSslCertificate(crt.readAll());
        m_key = QSslKey(key.readAll(), QSsl::Rsa);
        return listen(QHostAddress::LocalHost);
    }
    int handshakes = 0;

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QSslSocket(this);
        socket->setSocketDescriptor(descriptor);
        socket->setLocalCertificate(m_certificate);
        socket->setPrivateKey(m_key);
        connect(socket, &QSslSocket::encrypted, this, [this]() { ++handshakes; });
        connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        socket->startServerEncryption();
    }

private:
    QSslCertificate m_certificate;
    QSslKey m_key;
};

} // namespace

class TestHttpJsonRestClient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void verbsHeadersAndBodies_data();
    void verbsHeadersAndBodies();
    void providerAskedPerRequest();
    void errorStatusKeepsItsJson();
    void nonJsonBodyIsNull();
    void emptyCallbackStillSends();
    void stalledRequestFailsWithStatusZero();
    void droppedConnectionIsStatusZero();
    void sslErrorsAreStatusZero();
    void noCallbackOnceTheClientIsGone();
    void answerOverTheCeilingIsStatusZero_data();
    void answerOverTheCeilingIsStatusZero();
    void requestUrls_data();
    void requestUrls();
    void headerValuesWithLineBreaksAreRefused_data();
    void headerValuesWithLineBreaksAreRefused();
    void pathLeavingTheServerIsRefused_data();
    void pathLeavingTheServerIsRefused();
    void pathsReachTheServerAsWritten_data();
    void pathsReachTheServerAsWritten();
    void slowAnswerWithinTheSilenceLimit();
    void tricklingAnswerMeetsTheGuard();
    void logLinesHoldNoSecret();

private:
    std::unique_ptr<RegistryStandIn> m_server;
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server->port()); }
};

void TestHttpJsonRestClient::init()
{
    m_server = std::make_unique<RegistryStandIn>();
    QVERIFY(m_server->listen());
    m_server->setAnswer(RegistryStandIn::Answer::json(R"({"ok":true})"));
}

void TestHttpJsonRestClient::verbsHeadersAndBodies_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<bool>("hasBody");
    QTest::newRow("GET") << QByteArray("GET") << false;
    QTest::newRow("POST") << QByteArray("POST") << true;
    QTest::newRow("PUT") << QByteArray("PUT") << true;
    QTest::newRow("PATCH") << QByteArray("PATCH") << true;
    QTest::newRow("DELETE") << QByteArray("DELETE") << false;
}

void TestHttpJsonRestClient::verbsHeadersAndBodies()
{
    QFETCH(QByteArray, method);
    QFETCH(bool, hasBody);
    // The path follows the base as written.
    HttpJsonRestClient client([this]() { return qMakePair(base() + QStringLiteral("/api"), QStringLiteral("Bearer t0k")); });
    const QJsonDocument sent(QJsonObject{{QStringLiteral("name"), QStringLiteral("Médor")}, {QStringLiteral("n"), 2}});
    Answered answered;
    if (method == "GET")
        client.get(QStringLiteral("/pets?x=1"), recordInto(&answered));
    else if (method == "POST")
        client.post(QStringLiteral("/pets?x=1"), sent, recordInto(&answered));
    else if (method == "PUT")
        client.put(QStringLiteral("/pets?x=1"), sent, recordInto(&answered));
    else if (method == "PATCH")
        client.patch(QStringLiteral("/pets?x=1"), sent, recordInto(&answered));
    else
        client.remove(QStringLiteral("/pets?x=1"), recordInto(&answered));
    QTRY_VERIFY(answered.called);
    QCOMPARE(answered.status, 200);
    QCOMPARE(answered.document.object().value(QStringLiteral("ok")).toBool(), true);

    QCOMPARE(m_server->requests().size(), 1);
    const RegistryStandIn::Request &request = m_server->requests().first();
    QCOMPARE(request.method, method);
    QCOMPARE(request.target, QByteArray("/api/pets?x=1"));
    QCOMPARE(request.header("Authorization"), QByteArray("Bearer t0k"));
    QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
    QCOMPARE(request.header("Accept"), QByteArray("application/json"));
    QCOMPARE(request.body, hasBody ? sent.toJson(QJsonDocument::Compact) : QByteArray());
}

void TestHttpJsonRestClient::providerAskedPerRequest()
{
    int calls = 0;
    HttpJsonRestClient client([this, &calls]() {
        ++calls;
        return qMakePair(base(), QStringLiteral("token-%1").arg(calls));
    });
    Answered first, second;
    client.get(QStringLiteral("/a"), recordInto(&first));
    client.get(QStringLiteral("/b"), recordInto(&second));
    QTRY_VERIFY(first.called && second.called);
    QCOMPARE(calls, 2);
    QStringList tokens;
    for (const auto &request : m_server->requests())
        tokens << QString::fromUtf8(request.header("Authorization"));
    tokens.sort();
    QCOMPARE(tokens, (QStringList{QStringLiteral("token-1"), QStringLiteral("token-2")}));
}

void TestHttpJsonRestClient::errorStatusKeepsItsJson()
{
    m_server->setAnswer(RegistryStandIn::Answer::json(R"({"error":"missing"})", 404, "Not Found"));
    HttpJsonRestClient client([this]() { return qMakePair(base(), QString()); });
    LogCapture log;
    Answered answered;
    client.get(QStringLiteral("/nothing"), recordInto(&answered));
    QTRY_VERIFY(answered.called);
    QCOMPARE(answered.status, 404);
    QCOMPARE(answered.document.object().value(QStringLiteral("error")).toString(), QStringLiteral("missing"));
    QCOMPARE(log.count(QStringLiteral(">>> [NET] Network error :")), 1);
}

void TestHttpJsonRestClient::nonJsonBodyIsNull()
{
    RegistryStandIn::Answer answer = RegistryStandIn::Answer::json("<html>oops</html>", 200);
    answer.contentType = "text/html";
    m_server->setAnswer(answer);
    HttpJsonRestClient client([this]() { return qMakePair(base(), QString()); });
    Answered answered;
    client.get(QStringLiteral("/page"), recordInto(&answered));
    QTRY_VERIFY(answered.called);
    QCOMPARE(answered.status, 200);
    QVERIFY(answered.document.isNull());
}

void TestHttpJsonRestClient::emptyCallbackStillSends()
{
    HttpJsonRestClient client([this]() { return qMakePair(base(), QString()); });
    LogCapture log;
    client.post(QStringLiteral("/fire"), QJsonDocument(QJsonObject()), HttpJsonRestClient::Callback());
    QTRY_COMPARE(m_server->requests().size(), 1);
    QTest::qWait(50);
    QCOMPARE(log.count(QStringLiteral(">>> [NET]")), 0);
}

void TestHttpJsonRestClient::stalledRequestFailsWithStatusZero()
{
    m_server->setAnswer(RegistryStandIn::Answer::hang());
    HttpJsonRestClient client([this]() { return qMakePair(base(), QString()); });
    client.setTimeoutMs(200);
    Answered answered;
    QElapsedTimer clock;
    clock.start();
    client.get(QStringLiteral("/slow"), recordInto(&answered));
    QTRY_VERIFY_WITH_TIMEOUT(answered.called, 20000);
    // By its limit, far sooner than by the default one, whatever pauses a loaded machine adds.
    QVERIFY(clock.elapsed() < HttpJsonRestClient::defaultTimeoutMs / 3);
    QCOMPARE(answered.status, 0);
    QVERIFY(answered.document.isNull());
}

void TestHttpJsonRestClient::droppedConnectionIsStatusZero()
{
    m_server->setAnswer(RegistryStandIn::Answer::drop());
    HttpJsonRestClient client([this]() { return qMakePair(base(), QString()); });
    Answered answered;
    client.get(QStringLiteral("/drop"), recordInto(&answered));
    QTRY_VERIFY(answered.called);
    QCOMPARE(answered.status, 0);
    QVERIFY(answered.document.isNull());
}

void TestHttpJsonRestClient::sslErrorsAreStatusZero()
{
    if (!QSslSocket::supportsSsl())
        QSKIP("no TLS back end");
    TlsStandIn tls;
    QVERIFY(tls.start());
    HttpJsonRestClient client([&tls]() { return qMakePair(QStringLiteral("https://127.0.0.1:%1").arg(tls.serverPort()), QString()); });
    LogCapture log;
    Answered answered;
    client.get(QStringLiteral("/secure"), recordInto(&answered));
    QTRY_VERIFY_WITH_TIMEOUT(answered.called, 10000);
    QCOMPARE(answered.status, 0);
    QVERIFY(answered.document.isNull());
    QCOMPARE(log.count(QStringLiteral(">>> [NET] SSL errors :")), 1);
    QCOMPARE(log.count(QStringLiteral(">>> [NET] Network error :")), 1);
}

void TestHttpJsonRestClient::noCallbackOnceTheClientIsGone()
{
    m_server->setAnswer(RegistryStandIn::Answer::hang());
    auto *client = new HttpJsonRestClient([this]() { return qMakePair(base(), QString()); });
    Answered answered;
    client->get(QStringLiteral("/late"), recordInto(&answered));
    QTRY_COMPARE(m_server->requests().size(), 1);
    delete client;
    QTest::qWait(100);
    QVERIFY(!answered.called);
}

void TestHttpJsonRestClient::answerOverTheCeilingIsStatusZero_data()
{
    RegistryStandIn::Answer::addOverCeilingRows("{}");
}

void TestHttpJsonRestClient::answerOverTheCeilingIsStatusZero()
{
    QFETCH(RegistryStandIn::Answer, answer);
    m_server->setAnswer(answer);
    HttpJsonRestClient client([this]() { return qMakePair(base(), QStringLiteral("Bearer t0k")); });
    QCOMPARE(client.maxReplyBytes(), HttpJsonRestClient::defaultMaxReplyBytes);
    client.setMaxReplyBytes(4096);
    LogCapture log;
    int calls = 0;
    Answered answered;
    client.get(QStringLiteral("/big"), [&](const QJsonDocument &document, int status) {
        ++calls;
        recordInto(&answered)(document, status);
    });
    QTRY_VERIFY(answered.called);
    QCOMPARE(answered.status, 0);
    QVERIFY(answered.document.isNull());
    QTest::qWait(100);
    QCOMPARE(calls, 1);
    QCOMPARE(log.linesStartingWith(QStringLiteral(">>> [NET]")).size(), 1);
    QCOMPARE(log.count(QStringLiteral(">>> [NET] Answer of")), 1);
    QVERIFY(!log.lines().join(' ').contains(QStringLiteral("t0k")));
}

void TestHttpJsonRestClient::requestUrls_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("url"); // empty: refused
    // Nothing is added, removed or normalised.
    QTest::newRow("slash on both sides") << "http://h.test/api/" << "/pets?x=1" << "http://h.test/api//pets?x=1";
    QTest::newRow("slash on neither side") << "http://h.test/api" << "pets" << "http://h.test/apipets";
    QTest::newRow("base without a slash") << "http://h.test/api" << "/pets" << "http://h.test/api/pets";
    QTest::newRow("host alone") << "http://h.test:8080" << "/a/b" << "http://h.test:8080/a/b";
    QTest::newRow("network path stays a path") << "http://h.test/api/" << "//evil.test/x" << "http://h.test/api///evil.test/x";
    QTest::newRow("dot segments as written") << "http://h.test/api/" << "../../../admin" << "http://h.test/api/../../../admin";
    QTest::newRow("a URL after the base is a path") << "http://h.test/api/" << "http://evil.test/x" << "http://h.test/api/http://evil.test/x";
    QTest::newRow("a scheme after the base is a path") << "http://h.test/api/" << "javascript:alert(1)" << "http://h.test/api/javascript:alert(1)";
    QTest::newRow("colon in a path") << "https://people.test/v1/" << "people:searchContacts?query=Durand"
                                     << "https://people.test/v1/people:searchContacts?query=Durand";
    QTest::newRow("colon in a path, no query") << "https://people.test/v1/" << "contactGroups:batchGet"
                                               << "https://people.test/v1/contactGroups:batchGet";
    QTest::newRow("query alone") << "http://h.test/v1/pets" << "?page=2" << "http://h.test/v1/pets?page=2";
    QTest::newRow("query the base began") << "http://h.test/v1/search?key=K&q=" << "Rex" << "http://h.test/v1/search?key=K&q=Rex";
    QTest::newRow("user info of the base kept") << "http://u:p@h.test/api" << "/pets" << "http://u:p@h.test/api/pets";
    // The "Authorization" value goes to the base's server only.
    QTest::newRow("user info refused") << "http://h.test" << "@evil.test/x" << "";
    QTest::newRow("longer host refused") << "http://h.test" << ".evil.test/x" << "";
    QTest::newRow("other port refused") << "http://h.test" << ":8081/x" << "";
    QTest::newRow("port made longer refused") << "http://h.test:80" << "81/x" << "";
    QTest::newRow("invalid URL refused") << "http://127.0.0.1:1234" << "http://127.0.0.1:1234/elsewhere" << "";
    QTest::newRow("no base refused") << "" << "http://evil.test/x" << "";
}

void TestHttpJsonRestClient::requestUrls()
{
    QFETCH(QString, base);
    QFETCH(QString, path);
    QFETCH(QString, url);
    QCOMPARE(HttpJsonRestClient::requestUrl(base, path).toString(), url);
}

void TestHttpJsonRestClient::headerValuesWithLineBreaksAreRefused_data()
{
    QTest::addColumn<QString>("authorization");
    QTest::newRow("CR LF") << QStringLiteral("Bearer abc\r\nX-Injected: 1");
    QTest::newRow("LF") << QStringLiteral("Bearer abc\nX-Injected: 1");
    QTest::newRow("CR") << QStringLiteral("Bearer abc\rX-Injected: 1");
    QTest::newRow("NUL") << QString::fromLatin1("Bearer abc\0X-Injected", 21);
}

void TestHttpJsonRestClient::headerValuesWithLineBreaksAreRefused()
{
    QFETCH(QString, authorization);
    HttpJsonRestClient client([this, authorization]() { return qMakePair(base(), authorization); });
    LogCapture log;
    Answered answered;
    client.post(QStringLiteral("/pets"), QJsonDocument(QJsonObject()), recordInto(&answered));
    QVERIFY(!answered.called); // later, like every answer
    QTRY_VERIFY(answered.called);
    QCOMPARE(answered.status, 0);
    QVERIFY(answered.document.isNull());
    QTest::qWait(50);
    QVERIFY(m_server->requests().isEmpty());
    QCOMPARE(log.count(QStringLiteral(">>> [NET] Request refused")), 1);
    const QString all = log.lines().join(QLatin1Char('\n'));
    QVERIFY(!all.contains(QLatin1String("abc")));
    QVERIFY(!all.contains(QLatin1String("Injected")));

    // A clean value goes out as it is.
    HttpJsonRestClient clean([this]() { return qMakePair(base(), QStringLiteral("Bearer abc")); });
    Answered sent;
    clean.get(QStringLiteral("/pets"), recordInto(&sent));
    QTRY_VERIFY(sent.called);
    QCOMPARE(sent.status, 200);
}

void TestHttpJsonRestClient::pathLeavingTheServerIsRefused_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("a URL of its own") << QStringLiteral("http://127.0.0.1:%1/elsewhere").arg(m_server->port());
    QTest::newRow("user info") << QStringLiteral("@evil.test/x");
    QTest::newRow("another port") << QStringLiteral("1/x");
}

void TestHttpJsonRestClient::pathLeavingTheServerIsRefused()
{
    QFETCH(QString, path);
    HttpJsonRestClient client([this]() { return qMakePair(base(), QStringLiteral("Bearer t0k")); });
    LogCapture log;
    Answered answered;
    client.get(path, recordInto(&answered));
    QTRY_VERIFY(answered.called);
    QCOMPARE(answered.status, 0);
    QTest::qWait(50);
    QVERIFY(m_server->requests().isEmpty());
    QCOMPARE(log.lines().size(), 1);
    QCOMPARE(log.count(QStringLiteral(">>> [NET] Request refused")), 1);
}

void TestHttpJsonRestClient::pathsReachTheServerAsWritten_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("target");
    QTest::newRow("colon in a path") << "/v1/" << "people:searchContacts?query=Durand" << QByteArray("/v1/people:searchContacts?query=Durand");
    QTest::newRow("batch call") << "/v1/" << "contactGroups:batchGet" << QByteArray("/v1/contactGroups:batchGet");
    QTest::newRow("query alone") << "/v1/pets" << "?page=2" << QByteArray("/v1/pets?page=2");
    QTest::newRow("query the base began") << "/v1/search?key=K&q=" << "Rex" << QByteArray("/v1/search?key=K&q=Rex");
}

void TestHttpJsonRestClient::pathsReachTheServerAsWritten()
{
    QFETCH(QString, base);
    QFETCH(QString, path);
    QFETCH(QByteArray, target);
    HttpJsonRestClient client([this, base]() { return qMakePair(this->base() + base, QStringLiteral("Bearer t0k")); });
    Answered answered;
    client.get(path, recordInto(&answered));
    QTRY_VERIFY(answered.called);
    QCOMPARE(answered.status, 200);
    QCOMPARE(m_server->requests().size(), 1);
    QCOMPARE(m_server->requests().first().target, target);
    QCOMPARE(m_server->requests().first().header("Authorization"), QByteArray("Bearer t0k"));
}

void TestHttpJsonRestClient::slowAnswerWithinTheSilenceLimit()
{
    // 300 KB at 40 KB/s at most: five times the limit in all, never silent for long. The limit is
    // far above any pause of a loaded machine, which the line, relayed by this thread, stops for.
    constexpr int silenceMs = 1500;
    const QByteArray body = "{\"data\":\"" + QByteArray(300 * 1000, 'd') + "\"}";
    m_server->setAnswer(RegistryStandIn::Answer::json(body));
    ThrottlingRelay line;
    QVERIFY(line.listen(m_server->port()));
    line.setRates(0, 40 * 1000);
    HttpJsonRestClient client([&line]() { return qMakePair(QStringLiteral("http://127.0.0.1:%1").arg(line.port()), QString()); });
    client.setTimeoutMs(silenceMs);
    Answered answered;
    QElapsedTimer clock;
    clock.start();
    client.get(QStringLiteral("/large"), recordInto(&answered));
    QTRY_VERIFY_WITH_TIMEOUT(answered.called, 60000);
    QCOMPARE(answered.status, 200);
    QCOMPARE(answered.document.object().value(QStringLiteral("data")).toString().size(), 300 * 1000);
    QVERIFY2(clock.elapsed() > 3 * silenceMs, qPrintable(QString::number(clock.elapsed())));
}

void TestHttpJsonRestClient::tricklingAnswerMeetsTheGuard()
{
    // A byte now and then, for ever: never silent for the limit, stopped by the guard in all. The
    // limit is far above any pause of a loaded machine, which the line, relayed by this thread,
    // stops for; the guard comes at three limits, a little early at most (a coarse timer).
    constexpr int silenceMs = 1500;
    constexpr int guardMs = 3 * silenceMs;
    m_server->setAnswer(RegistryStandIn::Answer::streamed(1 << 20));
    ThrottlingRelay line;
    QVERIFY(line.listen(m_server->port()));
    line.setRates(0, 2000);
    QNetworkAccessManager network;
    QNetworkReply *reply = network.get(QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/trickle").arg(line.port()))));
    int timeouts = 0;
    abortReplyWhenSilent(reply, silenceMs, [&timeouts]() { ++timeouts; }, guardMs);
    QElapsedTimer clock;
    clock.start();
    QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 60000);
    const qint64 elapsed = clock.elapsed();
    QVERIFY2(elapsed >= guardMs * 9 / 10 && elapsed < guardMs + 10000, qPrintable(QString::number(elapsed)));
    QCOMPARE(reply->error(), QNetworkReply::OperationCanceledError);
    QCOMPARE(timeouts, 1);
    QVERIFY(line.bytesDown() > 1000);
    delete reply;
}

void TestHttpJsonRestClient::logLinesHoldNoSecret()
{
    m_server->setAnswer(RegistryStandIn::Answer::json(R"({"error":"missing"})", 404, "Not Found"));
    HttpJsonRestClient client([this]() {
        return qMakePair(QStringLiteral("http://user:pa55word@127.0.0.1:%1/api").arg(m_server->port()), QStringLiteral("Bearer t0k"));
    });
    LogCapture log;
    Answered answered;
    client.get(QStringLiteral("/pets?access_token=s3cret"), recordInto(&answered));
    QTRY_VERIFY(answered.called);
    QCOMPARE(answered.status, 404);
    QCOMPARE(m_server->requests().first().target, QByteArray("/api/pets?access_token=s3cret"));
    const QStringList lines = log.linesStartingWith(QStringLiteral(">>> [NET] Network error :"));
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains(QLatin1String("ContentNotFoundError, status 404")), qPrintable(lines.first()));
    QVERIFY2(lines.first().contains(QStringLiteral("http://127.0.0.1:%1/api/pets").arg(m_server->port())), qPrintable(lines.first()));

    m_server->setAnswer(RegistryStandIn::Answer::hang());
    client.setTimeoutMs(100);
    Answered late;
    client.get(QStringLiteral("/slow?access_token=s3cret"), recordInto(&late));
    QTRY_VERIFY(late.called);
    QCOMPARE(log.count(QStringLiteral(">>> [NET] Request timed out :")), 1);
    const QString all = log.lines().join(QLatin1Char('\n'));
    QVERIFY2(!all.contains(QLatin1String("s3cret")), qPrintable(all));
    QVERIFY2(!all.contains(QLatin1String("pa55word")), qPrintable(all));
    QVERIFY2(!all.contains(QLatin1String("t0k")), qPrintable(all));
}

QTEST_MAIN(TestHttpJsonRestClient)
#include "tst_httpjsonrestclient.moc"
