/*
 * A local HTTP server, reachable only on the loopback address, that stands in for the registry in
 * tests. Each connection's bytes are buffered until the header and the declared body have arrived,
 * then parsed into a Request, recorded, and answered with whatever the handler returns, by default
 * an up-to-date response. An answer can reply, drop the connection, hang, declare a length it
 * never completes, or stream a large body a chunk at a time. CONNECT requests are handed to a
 * tunnel handler or refused with 502. The server can install itself, or a closed port, as the
 * application's proxy.
 */
#include "registrystandin.h"

#include <QNetworkProxy>
#include <QTest>
#include <QTcpSocket>

namespace {

constexpr int maxHeaderBytes = 64 * 1024;
constexpr int maxBodyBytes = 64 * 1024 * 1024;

QByteArray jsonString(const QByteArray &text)
{
    // Only quotes and backslashes are escaped; every other byte goes in unchanged.
    QByteArray out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + '"';
}

} // namespace

QByteArray RegistryStandIn::Request::authority() const
{
    if (target.startsWith("http://")) {
        const int end = target.indexOf('/', 7);
        return target.mid(7, end < 0 ? -1 : end - 7);
    }
    return header("host");
}

QByteArray RegistryStandIn::Request::form() const
{
    const QByteArray hostPort = authority();
    // An explicit port 13000 marks the legacy form. A host starting with 13000. and carrying no
    // port marks the proxified form. Anything else gives an empty form.
    if (hostPort.endsWith(":13000"))
        return "legacy";
    if (hostPort.startsWith("13000.") && !hostPort.contains(':'))
        return "proxified";
    return QByteArray();
}

RegistryStandIn::Answer RegistryStandIn::Answer::json(const QByteArray &body, int status, const QByteArray &reason)
{
    Answer answer;
    answer.status = status;
    answer.reason = reason;
    answer.body = body;
    return answer;
}

RegistryStandIn::Answer RegistryStandIn::Answer::response(const QByteArray &key, int status)
{
    // The key is sent as the JSON value of response. Any status but 200 gets the reason Error.
    return json("{\"response\": " + jsonString(key) + "}", status, status == 200 ? "OK" : "Error");
}

RegistryStandIn::Answer RegistryStandIn::Answer::download(const QByteArray &compressed)
{
    // The compressed bytes travel base64-encoded in dl_bytes.
    return json("{\"response\": \"APP_UPDATE_DOWNLOADED\", \"dl_bytes\": " + jsonString(compressed.toBase64()) + "}");
}

RegistryStandIn::Answer RegistryStandIn::Answer::drop()
{
    Answer answer;
    answer.kind = Drop;
    return answer;
}

RegistryStandIn::Answer RegistryStandIn::Answer::hang()
{
    Answer answer;
    answer.kind = Hang;
    return answer;
}

RegistryStandIn::Answer RegistryStandIn::Answer::streamed(qint64 bytes, bool declare)
{
    Answer answer;
    answer.contentType = "application/octet-stream";
    answer.streamedBytes = bytes;
    answer.omitLength = !declare;
    return answer;
}

RegistryStandIn::Answer RegistryStandIn::Answer::partial(const QByteArray &body, qint64 declaredLength)
{
    Answer answer;
    answer.contentType = "application/octet-stream";
    answer.body = body;
    answer.declaredLength = declaredLength;
    // The declared length goes out with only `body`, and the connection stays open. The client is
    // left waiting for bytes that never come.
    answer.holdOpen = true;
    return answer;
}

void RegistryStandIn::Answer::addOverCeilingRows(const QByteArray &start)
{
    QTest::addColumn<Answer>("answer");
    // Both rows answer with 1 MiB. One only declares it and sends just `start`; the other sends
    // all of it with no length declared.
    QTest::newRow("declared length over") << partial(start, 1 << 20);
    QTest::newRow("no length, more bytes") << streamed(1 << 20, false);
}

RegistryStandIn::RegistryStandIn(QObject *parent)
    : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &RegistryStandIn::onNewConnection);
    // Until a test sets its own, every request gets an up-to-date response.
    setAnswer(Answer::response("APP_UP_TO_DATE"));
}

RegistryStandIn::~RegistryStandIn()
{
    // Only the proxy set by useAsApplicationProxy is reset here. useRefusingApplicationProxy
    // leaves m_isProxy unset.
    if (m_isProxy)
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
}

bool RegistryStandIn::listen(quint16 port)
{
    // Never reachable from outside the machine.
    return m_server.listen(QHostAddress(QHostAddress::LocalHost), port);
}

void RegistryStandIn::setAnswer(const Answer &answer)
{
    // Each request gets a copy of the same answer, whatever it asks for.
    m_handler = [answer](const Request &) { return answer; };
}

QList<QByteArray> RegistryStandIn::forms() const
{
    QList<QByteArray> result;
    for (const Request &request : m_requests)
        result.append(request.form());
    return result;
}

void RegistryStandIn::useAsApplicationProxy()
{
    m_isProxy = true;
    // Sends the application's traffic to this server, so requests arrive in absolute form or as
    // CONNECT.
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), port()));
}

void RegistryStandIn::useRefusingApplicationProxy()
{
    // Bind and release a port: nothing listens there right afterwards.
    QTcpServer probe;
    probe.listen(QHostAddress(QHostAddress::LocalHost), 0);
    const quint16 closedPort = probe.serverPort();
    // Closing frees the port, so a proxy there has its connections refused.
    probe.close();
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), closedPort));
}

void RegistryStandIn::onNewConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        socket->setParent(this);
        m_buffers.insert(socket, QByteArray());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket]() { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket]() {
            m_buffers.remove(socket);
            socket->deleteLater();
        });
    }
}

void RegistryStandIn::onReadyRead(QTcpSocket *socket)
{
    // A socket whose buffer was removed has been answered or handed to a tunnel, so its later
    // bytes are ignored.
    if (!m_buffers.contains(socket))
        return;
    QByteArray &buffer = m_buffers[socket];
    buffer += socket->readAll();

    const int headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0) {
        // If no header end appears within the first 64 KiB, the request is refused with 431.
        if (buffer.size() > maxHeaderBytes)
            writeAnswer(socket, Answer::json("{}", 431, "Request Header Fields Too Large"));
        return;
    }

    Request request;
    // Lines are split at LF and then trimmed, so both CRLF and bare LF work. Header names are
    // lowercased.
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    // A request line needs exactly a method, a target and an HTTP/1 version; otherwise 400 is
    // sent.
    if (requestLine.size() != 3 || !requestLine.at(2).startsWith("HTTP/1.")) {
        writeAnswer(socket, Answer::json("{}", 400, "Bad Request"));
        return;
    }
    request.method = requestLine.at(0);
    request.target = requestLine.at(1);
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const int colon = line.indexOf(':');
        if (colon > 0)
            request.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }

    if (request.method == "CONNECT") {
        openTunnel(socket, request);
        return;
    }

    bool ok = true;
    const QByteArray lengthText = request.header("content-length");
    // No Content-Length counts as an empty body. Text that is not a number, a negative length, or
    // more than 64 MiB gets 413.
    const qlonglong length = lengthText.isEmpty() ? 0 : lengthText.toLongLong(&ok);
    if (!ok || length < 0 || length > maxBodyBytes) {
        writeAnswer(socket, Answer::json("{}", 413, "Payload Too Large"));
        return;
    }
    // Waits for further readyRead calls until the whole body is buffered. Bytes past the body are
    // dropped along with the buffer.
    if (buffer.size() - (headerEnd + 4) < length)
        return; // the body is still on its way
    request.body = buffer.mid(headerEnd + 4, int(length));
    buffer.clear();

    // The request is recorded and the answer chosen before requestReceived is emitted; only then
    // is the answer written. Without a handler, the connection is dropped.
    m_requests.append(request);
    const Answer answer = m_handler ? m_handler(request) : Answer::drop();
    emit requestReceived();
    writeAnswer(socket, answer);
}

void RegistryStandIn::openTunnel(QTcpSocket *socket, const Request &request)
{
    // The socket leaves the buffers and loses every connection to this object, including its
    // deletion on disconnect. From here, only the tunnel handler or the refusal below decides its
    // end.
    m_buffers.remove(socket);
    m_requests.append(request);
    disconnect(socket, nullptr, this, nullptr);
    // Whoever takes the tunnel over owns the socket's signals from now on.
    const bool taken = m_tunnelHandler && m_tunnelHandler(request, socket);
    emit requestReceived();
    if (taken)
        return;
    // Refused: the socket deletes itself once the 502 is written and the connection closes.
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    socket->write("HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    socket->disconnectFromHost();
}

void RegistryStandIn::writeAnswer(QTcpSocket *socket, const Answer &answer)
{
    // One answer per connection: any later bytes on it are ignored.
    m_buffers.remove(socket);
    switch (answer.kind) {
    case Answer::Hang:
        return; // keep the connection open and silent
    case Answer::Drop:
        // abort drops the connection at once, without writing anything still queued.
        socket->abort();
        socket->deleteLater();
        return;
    case Answer::Reply:
        break;
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + answer.reason + "\r\n";
    head += "Content-Type: " + answer.contentType + "\r\n";
    if (!answer.omitLength) {
        // A declared length takes precedence over the real one: partial(start, 1 << 20) announces
        // 1048576 bytes while sending only `start`. Otherwise the length counts the body plus the
        // streamed bytes.
        const qint64 length = answer.declaredLength >= 0 ? answer.declaredLength : answer.body.size() + answer.streamedBytes;
        head += "Content-Length: " + QByteArray::number(length) + "\r\n";
    }
    head += "Connection: close\r\n\r\n";
    socket->write(head + answer.body);
    // A streamed answer closes once its last byte is queued, and a held one stays open. Every
    // other answer closes after its body.
    if (answer.streamedBytes > 0)
        streamFiller(socket, answer.streamedBytes);
    else if (!answer.holdOpen)
        socket->disconnectFromHost();
}

void RegistryStandIn::streamFiller(QTcpSocket *socket, qint64 bytes)
{
    // Written a chunk at a time as the connection drains, so a large answer costs no memory here
    // and stops where the peer stops reading.
    static const QByteArray chunk(64 * 1024, 'x');
    // Only the latest stream is tracked: a new one resets the count and end flag left by any
    // earlier stream.
    m_streamEnded = false;
    m_lastStream = StreamEnd();
    const auto feed = [this, socket, bytes]() {
        // Tops the queue up while fewer than four chunks (256 KiB) wait to be written, and each
        // bytesWritten signal tops it up again. 1 MiB goes out as 16 chunks of 64 KiB.
        while (m_lastStream.sent < bytes && socket->bytesToWrite() < 4 * chunk.size()) {
            const qint64 size = qMin<qint64>(chunk.size(), bytes - m_lastStream.sent);
            socket->write(chunk.constData(), size);
            m_lastStream.sent += size;
        }
        // The complete flag keeps later bytesWritten signals from disconnecting a second time.
        if (m_lastStream.sent == bytes && !m_lastStream.complete) {
            m_lastStream.complete = true;
            socket->disconnectFromHost();
        }
    };
    connect(socket, &QTcpSocket::bytesWritten, this, feed);
    // Set when the connection closes, whether or not all the bytes went out.
    connect(socket, &QTcpSocket::disconnected, this, [this]() { m_streamEnded = true; });
    // The first chunks go out now; the rest follow as bytesWritten reports progress.
    feed();
}
