/*
 * Serves one HTTP request per connection. Each accepted socket gets an entry in m_buffers, its
 * bytes pile up there, and every readyRead parses the buffer again from the start until the
 * headers and the Content-Length body are complete. The request then goes to the handler, and
 * finish() writes the answer with Connection: close and closes the socket. An entry in m_buffers
 * thus marks a connection still awaiting its answer; finish() removes it, and the disconnected
 * handler removes it too and deletes the socket.
 */
#include "minihttpserver.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QTimer>

HttpResponse HttpResponse::error(int status, const QByteArray &reason, const QString &message)
{
    HttpResponse response;
    response.status = status;
    response.reason = reason;
    // Example: the message "bad Content-Length" gives the body {"error":"bad Content-Length"}.
    response.body = QJsonDocument(QJsonObject{{QStringLiteral("error"), message}}).toJson(QJsonDocument::Compact);
    return response;
}

MiniHttpServer::MiniHttpServer(Handler handler, QObject *parent)
    : QObject(parent)
    , m_handler(std::move(handler))
{
    connect(&m_server, &QTcpServer::newConnection, this, &MiniHttpServer::onNewConnection);
}

bool MiniHttpServer::listen(const QHostAddress &address, quint16 port)
{
    return m_server.listen(address, port);
}

void MiniHttpServer::onNewConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        socket->setParent(this);
        // However the connection ends (answered, refused or aborted by the idle timer), its buffer
        // entry and the socket go away here.
        connect(socket, &QTcpSocket::disconnected, this, [this, socket]() {
            m_buffers.remove(socket);
            socket->deleteLater();
        });
        // Only connections still awaiting an answer count towards the 64; sockets already answered
        // and draining do not.
        if (m_buffers.size() >= maxConnections) {
            // The refused socket is never inserted and gets no readyRead handler or idle timer; it
            // closes once the 503 has been written.
            finish(socket, HttpResponse::error(503, "Service Unavailable", QStringLiteral("too many connections")));
            continue;
        }
        m_buffers.insert(socket, QByteArray());
        // A client that stops sending its request, or stops reading the answer, does not keep its
        // connection for ever; one that goes on, however slowly, does. The kernel's share of an
        // answer stays small, so that a slow reader's progress shows within the limit.
        socket->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, sendBufferBytes);
        // Parented to the socket, so it is deleted with it.
        auto *idle = new QTimer(socket);
        idle->setSingleShot(true);
        idle->setInterval(m_idleTimeoutMs);
        // abort() drops any unsent part of the answer at once.
        connect(idle, &QTimer::timeout, socket, [socket]() { socket->abort(); });
        connect(socket, &QTcpSocket::readyRead, this, [this, socket]() { onReadyRead(socket); });
        // Restarted once the request is handled: the time the answer took to make was no silence
        // of the client's.
        connect(socket, &QTcpSocket::readyRead, idle, qOverload<>(&QTimer::start));
        // Each chunk the kernel takes from the answer counts as activity, so a client that keeps
        // reading keeps restarting the timer.
        connect(socket, &QTcpSocket::bytesWritten, idle, qOverload<>(&QTimer::start));
        idle->start();
    }
}

void MiniHttpServer::onReadyRead(QTcpSocket *socket)
{
    // Sockets absent from m_buffers were answered already.
    if (!m_buffers.contains(socket)) {
        socket->readAll(); // already answered; ignore whatever follows
        return;
    }
    QByteArray &buffer = m_buffers[socket];
    // The buffer never grows past 16384 + 65536 + 8 = 81928 bytes, enough for the largest header
    // block, its 4-byte separator and the largest body; anything more stays in the socket.
    buffer += socket->read(maxHeaderBytes + maxBodyBytes + 8 - buffer.size());

    const int headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0) {
        // No blank line yet: wait for more, unless the headers already exceed 16 KiB.
        if (buffer.size() > maxHeaderBytes)
            finish(socket, HttpResponse::error(431, "Request Header Fields Too Large", QStringLiteral("headers too large")));
        return;
    }
    // The blank line came, but after more than 16 KiB of headers.
    if (headerEnd > maxHeaderBytes) {
        finish(socket, HttpResponse::error(431, "Request Header Fields Too Large", QStringLiteral("headers too large")));
        return;
    }

    HttpRequest request;
    // Lines are split on '\n'; trimming below removes the '\r' of each CRLF.
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    // Example: "HELLO" splits into one part and gets 400; "POST /x HTTP/1.1" gives three parts and
    // passes.
    if (requestLine.size() != 3 || !requestLine.at(2).startsWith("HTTP/1.") || requestLine.at(0).isEmpty()) {
        finish(socket, HttpResponse::error(400, "Bad Request", QStringLiteral("malformed request line")));
        return;
    }
    request.method = requestLine.at(0);
    request.target = requestLine.at(1);
    request.path = request.target;
    if (request.target.startsWith("http://")) {
        const int slash = request.target.indexOf('/', 7);
        request.path = slash < 0 ? QByteArray("/") : request.target.mid(slash);
    }
    const int query = request.path.indexOf('?');
    // The query string is dropped from path only; target keeps it.
    if (query >= 0)
        request.path.truncate(query);

    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const int colon = line.indexOf(':');
        // A line without a colon, or starting with one, has no header name.
        if (colon <= 0) {
            finish(socket, HttpResponse::error(400, "Bad Request", QStringLiteral("malformed header")));
            return;
        }
        // A repeated header keeps its last value.
        request.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }

    // Checked before Content-Length, so a request carrying both is refused with 411.
    if (request.headers.contains("transfer-encoding")) {
        finish(socket, HttpResponse::error(411, "Length Required", QStringLiteral("only bodies sized by Content-Length")));
        return;
    }
    // No Content-Length means an empty body.
    qlonglong length = 0;
    if (request.headers.contains("content-length")) {
        bool ok = false;
        length = request.headers.value("content-length").toLongLong(&ok);
        if (!ok || length < 0) {
            finish(socket, HttpResponse::error(400, "Bad Request", QStringLiteral("bad Content-Length")));
            return;
        }
    }
    if (length > maxBodyBytes) {
        finish(socket, HttpResponse::error(413, "Payload Too Large", QStringLiteral("request body too large")));
        return;
    }
    // The headers are parsed again on the next readyRead; the buffer is kept until the body is
    // complete.
    if (buffer.size() - (headerEnd + 4) < length)
        return; // wait for the rest of the body
    // Bytes past Content-Length are dropped.
    request.body = buffer.mid(headerEnd + 4, int(length));
    // The handler runs synchronously inside readyRead, and its answer is written right away.
    finish(socket, m_handler(request));
}

void MiniHttpServer::finish(QTcpSocket *socket, const HttpResponse &response)
{
    // Removed first, so whatever the client sends after this is read and discarded by
    // onReadyRead().
    m_buffers.remove(socket);
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + response.reason + "\r\n";
    head += "Content-Type: " + response.contentType + "\r\n";
    head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    for (const auto &header : response.extraHeaders)
        head += header.first + ": " + header.second + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head);
    socket->write(response.body);
    // Closes once everything written has gone out; the disconnected handler then deletes the
    // socket.
    socket->disconnectFromHost();
}
