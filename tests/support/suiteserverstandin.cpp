/*
 * Runs a RegistryStandIn as the application-wide proxy. Its HTTP handler routes detection, updater
 * and all other requests. Its tunnel handler accepts CONNECT targets that fit the mode and hands
 * each socket to a QWebSocketServer. Each new WebSocket is matched back to its CONNECT target
 * through the peer port and kept in `m_connections`; received frames, closes and tunnels are
 * recorded for the test. Frames are parts made of a type byte, a big-endian 32-bit length and the
 * data. The first part is a type-1 JSON header. The whole frame is qCompress-ed and then mapped
 * byte by byte through a substitution table.
 */
#include "suiteserverstandin.h"

#include "ombrel_deployment.h"

#include <QDataStream>
#include <QJsonDocument>
#include <QTcpSocket>
#include <QWebSocket>

namespace {

// `backward` is the inverse of `forward`, built by writing i at position forward[i]. decode undoes
// encode only while the deployment table maps 256 inputs to 256 distinct bytes.
struct Substitution {
    unsigned char forward[256];
    unsigned char backward[256];
    Substitution()
    {
        for (int i = 0; i < 256; ++i) {
            forward[i] = Ombrel::Deployment::scramblerTable[i];
            backward[forward[i]] = static_cast<unsigned char>(i);
        }
    }
};

// A function-local static, so the tables are built once, on first use.
const Substitution &substitution()
{
    static const Substitution table;
    return table;
}

// Takes the bytes by value and maps each one through `table`; the caller's array is left
// untouched.
QByteArray substitute(QByteArray bytes, const unsigned char *table)
{
    for (char &c : bytes)
        c = static_cast<char>(table[static_cast<unsigned char>(c)]);
    return bytes;
}

} // namespace

const QString SuiteServerStandIn::host = QStringLiteral("suite.test");

SuiteServerStandIn::SuiteServerStandIn(QObject *parent)
    : QObject(parent)
    , m_ws(QStringLiteral("suite stand-in"), QWebSocketServer::NonSecureMode)
{
    // Until setUpdaterHandler is called, every "/app_updater" request is answered APP_UP_TO_DATE.
    m_updaterHandler = [](const RegistryStandIn::Request &) { return RegistryStandIn::Answer::response("APP_UP_TO_DATE"); };
    m_http.setHandler([this](const RegistryStandIn::Request &request) {
        // Matching on the suffix works for both absolute proxy targets and plain paths.
        if (request.target.endsWith("/what_is_my_ua")) {
            const QByteArray form = request.form();
            m_detectionForms.append(form);
            const bool answers = (m_mode == Proxified && form == "proxified") || (m_mode == Legacy && form == "legacy");
            return answers ? RegistryStandIn::Answer::json("Mozilla/5.0 (stand-in)", 200)
                           : RegistryStandIn::Answer::json(m_detectionFailureBody, m_detectionFailureStatus, "Failed");
        }
        if (request.target.endsWith("/app_updater")) {
            ++m_updaterRequests;
            return m_updaterHandler(request);
        }
        // The target is recorded before any handler runs, so fileRequests also lists requests
        // answered 404.
        m_fileRequests.append(request.target);
        if (m_fileHandler)
            return m_fileHandler(request);
        return RegistryStandIn::Answer::json(QByteArray(), 404, "Not Found");
    });
    // Every CONNECT target is recorded, including refused ones. Returning false leaves the refusal
    // reply to RegistryStandIn.
    m_http.setTunnelHandler([this](const RegistryStandIn::Request &request, QTcpSocket *socket) {
        m_tunnels.append(request.target);
        if (m_refuseTunnels || !acceptsTunnel(request.target))
            return false;
        // The 200 line must go out before the socket is handed over, because the client's
        // WebSocket handshake follows on the same socket.
        socket->write("HTTP/1.1 200 Connection established\r\n\r\n");
        // Incoming bytes are read and discarded, so the handshake never gets an answer. The socket
        // deletes itself on disconnect.
        if (m_silent) {
            connect(socket, &QTcpSocket::readyRead, socket, [socket]() { socket->readAll(); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            return true;
        }
        // QWebSocketServer produces a new QWebSocket, so the client's port is the only key that
        // links it back to this target and tunnel.
        m_targetsByPeerPort.insert(socket->peerPort(), request.target);
        m_tunnelsByPeerPort.insert(socket->peerPort(), socket);
        m_ws.handleConnection(socket);
        return true;
    });
    connect(&m_ws, &QWebSocketServer::newConnection, this, &SuiteServerStandIn::onNewWebSocket);
}

SuiteServerStandIn::~SuiteServerStandIn()
{
    // QPointer is null for sockets already deleted after their disconnect.
    for (const auto &connection : qAsConst(m_connections)) {
        if (connection.first)
            connection.first->abort();
    }
}

bool SuiteServerStandIn::start()
{
    if (!m_http.listen(0))
        return false;
    // Listening comes first, so the proxy is pointed at a port that is already bound.
    m_http.useAsApplicationProxy();
    return true;
}

void SuiteServerStandIn::setConnectReply(const QString &errorCode, const QJsonObject &payload, const QByteArray &targetPart)
{
    const ConnectReply reply{targetPart, errorCode, payload};
    // An empty `targetPart` replaces the default and forgets the targeted replies. Otherwise the
    // reply is prepended, so the latest one wins in connectReplyFor.
    if (targetPart.isEmpty()) {
        m_connectReply = reply;
        m_connectRepliesByTarget.clear();
    } else {
        m_connectRepliesByTarget.prepend(reply);
    }
}

SuiteServerStandIn::ConnectReply SuiteServerStandIn::connectReplyFor(const QByteArray &target) const
{
    // The first entry whose part occurs in the target is the latest one set. Example:
    // "13001.suite.test:80" matches a reply set for "13001"; if nothing matches, the default is
    // used.
    for (const ConnectReply &reply : m_connectRepliesByTarget) {
        if (target.contains(reply.targetPart))
            return reply;
    }
    return m_connectReply;
}

bool SuiteServerStandIn::acceptsTunnel(const QByteArray &target) const
{
    const QByteArray suite = host.toLatin1();
    switch (m_mode) {
    case Proxified: {
        // "<port>.suite.test:80"
        if (!target.endsWith("." + suite + ":80"))
            return false;
        // Example: "13001.suite.test:80" leaves "13001", which parses, so the tunnel is accepted.
        // "x.suite.test:80", or a number above 65535, fails the parse.
        bool ok = false;
        target.left(target.indexOf('.')).toUShort(&ok);
        return ok;
    }
    case Legacy: {
        // "suite.test:<port>"
        if (!target.startsWith(suite + ":"))
            return false;
        // Example: "suite.test:13001" leaves "13001" after the colon.
        bool ok = false;
        target.mid(suite.size() + 1).toUShort(&ok);
        return ok;
    }
    // In None mode no tunnel is accepted.
    case None:
        break;
    }
    return false;
}

void SuiteServerStandIn::onNewWebSocket()
{
    while (QWebSocket *socket = m_ws.nextPendingConnection()) {
        socket->setParent(this);
        // Applied only here, so a new frame size reaches connections opened afterwards.
        if (m_outgoingFrameBytes > 0)
            socket->setOutgoingFrameSize(m_outgoingFrameBytes);
        // Yields an empty target when the port is unknown.
        const QByteArray target = m_targetsByPeerPort.value(socket->peerPort());
        m_connections.append({QPointer<QWebSocket>(socket), target});
        connect(socket, &QWebSocket::disconnected, this, [this, socket, target]() {
            // A bare abnormal drop with no reason is not recorded; any proper close, or one with a
            // reason, is.
            if (socket->closeCode() != QWebSocketProtocol::CloseCodeAbnormalDisconnection || !socket->closeReason().isEmpty())
                m_closes << QStringLiteral("%1 %2 %3").arg(QString::fromLatin1(target)).arg(int(socket->closeCode())).arg(socket->closeReason());
            socket->deleteLater();
        });
        connect(socket, &QWebSocket::binaryMessageReceived, this, [this, socket, target](const QByteArray &message) {
            WireFrame frame;
            // Undecodable messages are neither recorded nor signalled.
            if (!decode(message, &frame))
                return;
            m_received.append({target, frame});
            // Only REQUEST CONNECT is answered. The frame is recorded, the reply is sent, and then
            // frameReceived is emitted.
            if (frame.type == QLatin1String("REQUEST") && frame.command == QLatin1String("CONNECT")) {
                WireFrame reply;
                reply.type = QStringLiteral("REPLY");
                reply.command = QStringLiteral("CONNECT");
                const ConnectReply answer = connectReplyFor(target);
                reply.errorCode = answer.errorCode;
                reply.payload = answer.payload;
                socket->sendBinaryMessage(encode(reply));
            }
            emit frameReceived();
        });
        if (m_greet) {
            WireFrame greet;
            greet.type = QStringLiteral("EVENT");
            greet.command = QStringLiteral("WELCOME_GREET");
            // QJsonValue() is Null, not Undefined, so encode writes "payload": null.
            greet.payload = QJsonValue();
            socket->sendBinaryMessage(encode(greet));
        }
        emit connectionOpened();
    }
}

void SuiteServerStandIn::push(const WireFrame &frame, const QByteArray &targetPart)
{
    pushRaw(encode(frame), targetPart);
}

void SuiteServerStandIn::pushRaw(const QByteArray &message, const QByteArray &targetPart)
{
    for (const auto &connection : qAsConst(m_connections)) {
        // An empty `targetPart` is contained in every target, so the message goes to all connected
        // sockets.
        if (connection.first && connection.first->state() == QAbstractSocket::ConnectedState
            && connection.second.contains(targetPart))
            connection.first->sendBinaryMessage(message);
    }
}

void SuiteServerStandIn::drop(const QByteArray &targetPart)
{
    for (const auto &connection : qAsConst(m_connections)) {
        if (connection.first && connection.second.contains(targetPart))
            connection.first->abort();
    }
}

void SuiteServerStandIn::freezeAll()
{
    // The WebSocket reads its TCP socket on readyRead: without that signal nothing received is
    // processed, and no pong goes back.
    for (const auto &connection : qAsConst(m_connections)) {
        if (!connection.first)
            continue;
        // Blocking the tunnel's signals stops readyRead, so the WebSocket on top of it stops
        // processing. Tunnels opened later are unaffected.
        if (QTcpSocket *tunnel = m_tunnelsByPeerPort.value(connection.first->peerPort()))
            tunnel->blockSignals(true);
    }
}

void SuiteServerStandIn::setDetectionFailure(int status, const QByteArray &body)
{
    m_detectionFailureStatus = status;
    m_detectionFailureBody = body;
}

int SuiteServerStandIn::openConnections() const
{
    int count = 0;
    for (const auto &connection : m_connections) {
        if (connection.first && connection.first->state() == QAbstractSocket::ConnectedState)
            ++count;
    }
    return count;
}

QList<SuiteServerStandIn::Received> SuiteServerStandIn::receivedCommands(const QString &command) const
{
    QList<Received> result;
    for (const Received &received : m_received) {
        if (received.frame.command == command)
            result.append(received);
    }
    return result;
}

// Clears only the records, including m_http's request list. Mode, handlers and connect replies
// stay.
void SuiteServerStandIn::clearRecords()
{
    m_tunnels.clear();
    m_detectionForms.clear();
    m_received.clear();
    m_closes.clear();
    m_updaterRequests = 0;
    m_fileRequests.clear();
    m_http.clear();
}

QByteArray SuiteServerStandIn::encode(const WireFrame &frame)
{
    QJsonObject header;
    header.insert(QStringLiteral("type"), frame.type);
    header.insert(QStringLiteral("command"), frame.command);
    // An empty error code and Undefined values are left out of the header; a Null value is
    // written.
    if (!frame.errorCode.isEmpty())
        header.insert(QStringLiteral("error_code"), frame.errorCode);
    if (!frame.payload.isUndefined())
        header.insert(QStringLiteral("payload"), frame.payload);
    if (!frame.metadata.isUndefined())
        header.insert(QStringLiteral("metadata"), frame.metadata);

    QByteArray body;
    // QDataStream writes big-endian by default. Example: a 40-byte header gives 01 00 00 00 28
    // followed by the JSON. Attachment types are cut to 8 bits.
    QDataStream out(&body, QIODevice::WriteOnly); // big-endian
    const QByteArray headerBytes = QJsonDocument(header).toJson(QJsonDocument::Compact);
    out << quint8(1) << qint32(headerBytes.size());
    out.writeRawData(headerBytes.constData(), headerBytes.size());
    for (const auto &attachment : frame.attachments) {
        out << quint8(attachment.first) << qint32(attachment.second.size());
        out.writeRawData(attachment.second.constData(), attachment.second.size());
    }
    // Compression comes first and substitution second; decode reverses that order.
    return substitute(qCompress(body), substitution().forward);
}

bool SuiteServerStandIn::decode(const QByteArray &message, WireFrame *frame)
{
    // qUncompress returns an empty array on bad input, which yields no parts and so false.
    const QByteArray body = qUncompress(substitute(message, substitution().backward));
    QDataStream in(body);
    QList<QPair<int, QByteArray>> parts;
    while (!in.atEnd()) {
        quint8 type = 0;
        qint32 length = 0;
        in >> type >> length;
        // The length is checked against the body before allocating. A short read rejects the
        // message.
        if (in.status() != QDataStream::Ok || length < 0 || length > body.size())
            return false;
        QByteArray data(length, Qt::Uninitialized);
        if (in.readRawData(data.data(), length) != length)
            return false;
        parts.append({type, data});
    }
    // The first part must be the type-1 header. The remaining parts become attachments, in order.
    // A header that is not a JSON object yields empty strings.
    if (parts.isEmpty() || parts.first().first != 1)
        return false;
    const QJsonObject header = QJsonDocument::fromJson(parts.takeFirst().second).object();
    frame->type = header.value(QStringLiteral("type")).toString();
    frame->command = header.value(QStringLiteral("command")).toString();
    frame->errorCode = header.value(QStringLiteral("error_code")).toString();
    frame->payload = header.value(QStringLiteral("payload"));
    frame->metadata = header.value(QStringLiteral("metadata"));
    frame->attachments = parts;
    return true;
}
