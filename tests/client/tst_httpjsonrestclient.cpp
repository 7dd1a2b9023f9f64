#include "client/httpjsonrestclient.h"

#include "support/logcapture.h"
#include "support/registrystandin.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonObject>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QtTest>

#include <memory>

using namespace Ombrel;

Q_DECLARE_METATYPE(RegistryStandIn::Answer)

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
    // Plain concatenation: a trailing and a leading slash give two.
    HttpJsonRestClient client([this]() { return qMakePair(base() + QStringLiteral("/api/"), QStringLiteral("Bearer t0k")); });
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
    QCOMPARE(request.target, QByteArray("/api//pets?x=1"));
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
    QTRY_VERIFY_WITH_TIMEOUT(answered.called, 5000);
    QVERIFY(clock.elapsed() < 3000);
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
    QTest::addColumn<RegistryStandIn::Answer>("answer");
    QTest::newRow("declared length over") << RegistryStandIn::Answer::partial("{}", 1 << 20);
    QTest::newRow("no length, more bytes") << RegistryStandIn::Answer::streamed(1 << 20, false);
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

QTEST_MAIN(TestHttpJsonRestClient)
#include "tst_httpjsonrestclient.moc"
