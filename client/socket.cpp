/*
 * Wraps one QWebSocket that carries Frame messages. Outgoing and incoming messages go through
 * FrameCodec under the m_maxBodyBytes ceiling, and each frame is logged with its secret and
 * home-access values masked. A repeating ping timer, a single-shot open deadline and a single-shot
 * pong deadline abort a peer that falls silent. The pong deadline works with m_pingBytesUnwritten
 * and m_watchingOwnData, so a connection whose only written bytes are pings does not count as
 * alive. updateIdentity and touch keep the peer's declared identity and its usage counters, and
 * emit a signal for each change.
 */
#include "client/socket.h"

#include "client/framecodec.h"
#include "data/fields/enumhelper.h"
#include "data/schema/databasedef.h"
#include "data/schema/tables/virtualtables.h"

#include <QDebug>
#include <QJsonArray>
#include <QLoggingCategory>
#include <QWebSocket>

namespace Ombrel {

namespace {

// Stands in for every secret value in a log line, whatever the value's JSON type.
const QString maskedText = QStringLiteral("***");

// What a client's ping with no payload puts on the wire: two header bytes and the masking key.
constexpr qint64 pingFrameBytes = 6;

// A key is secret when its name holds one of these words in any case ("userPassword", "AuthKey"),
// or when the row makes it a home-access column.
bool isSecretKey(const QJsonObject &object, const QString &key)
{
    static const QLatin1String words[] = {QLatin1String("password"), QLatin1String("pwd"), QLatin1String("token"),
                                          QLatin1String("auth")};
    for (const QLatin1String &word : words) {
        if (key.contains(word, Qt::CaseInsensitive))
            return true;
    }
    return Socket::isHomeAccess(object, key);
}

// Reads the enum stored under `key` through EnumHelper and casts the result to the holder's type.
template <typename Holder>
typename Holder::Type keyOf(const QJsonObject &object, const QString &key)
{
    return typename Holder::Type(EnumHelper<Holder>::fromJson(object.value(key)));
}

} // namespace

Socket::Socket(QWebSocket *webSocket, QObject *parent)
    : QObject(parent)
    , m_creation(QDateTime::currentDateTimeUtc())
    , m_webSocket(webSocket)
{
    // Registered so the identity change signals can carry these enums across queued connections.
    qRegisterMetaType<Application::Type>("Application::Type");
    qRegisterMetaType<Platform::Type>("Platform::Type");
    qRegisterMetaType<Architecture::Type>("Architecture::Type");
    connect(m_webSocket, &QWebSocket::binaryMessageReceived, this, &Socket::onWebSockBinaryMsgRecv);
    connect(m_webSocket, &QWebSocket::disconnected, this, &Socket::onWebSocketDisconnected);
    // Also applies the incoming size limits to the web socket.
    setMaxBodyBytes(FrameCodec::defaultMaxBodyBytes);
    // The ping timer runs from the start, but ping() does nothing until the socket is connected.
    connect(&m_pingTimer, &QTimer::timeout, this, &Socket::ping);
    m_pingTimer.setInterval(pingIntervalMs);
    m_pingTimer.start();

    m_openDeadline.setSingleShot(true);
    m_openDeadline.setInterval(defaultOpenTimeoutMs);
    m_pongDeadline.setSingleShot(true);
    m_pongDeadline.setInterval(defaultPongTimeoutMs);
    connect(&m_openDeadline, &QTimer::timeout, this, [this]() {
        abortSilentPeer(QStringLiteral(">>> [NET] Connection not open after %1 ms, aborted").arg(m_openDeadline.interval()));
    });
    connect(&m_pongDeadline, &QTimer::timeout, this, &Socket::onPongDeadline);
    // Once connected, the open deadline is done; a pong ends the wait that the pong deadline
    // stands for.
    connect(m_webSocket, &QWebSocket::connected, &m_openDeadline, &QTimer::stop);
    connect(m_webSocket, &QWebSocket::pong, &m_pongDeadline, &QTimer::stop);
    // A peer that delivers frames is alive even if its pong is still behind them, so each frame
    // pushes back an active deadline.
    connect(m_webSocket, &QWebSocket::binaryFrameReceived, this, &Socket::keepPongDeadlineAlive);
    connect(m_webSocket, &QWebSocket::textFrameReceived, this, &Socket::keepPongDeadlineAlive);
    connect(m_webSocket, &QWebSocket::bytesWritten, this, &Socket::onBytesWritten);
}

const QSet<QString> &Socket::homeAccessColumns()
{
    // Built once, on the first call, from the schema's column names.
    static const QSet<QString> columns = []() {
        const DatabaseDef *schema = DatabaseDef::instance();
        const auto &client = schema->parent_infos;
        return QSet<QString>{
            client.parentinfo_home_access_info.name(),
            client.parentinfo_home_has_alarm.name(),
            client.parentinfo_home_secu_info.name(),
            client.parentinfo_home_hints.name(),
            schema->parent_keys.parentkey_description.name(),
            schema->parent_key_uses.parentkeyuse_comment.name(),
            AgendaEventVirtualTableDef::instance()->event_location_comment.name(),
        };
    }();
    return columns;
}

bool Socket::isHomeAccess(const QJsonObject &row, const QString &column)
{
    if (homeAccessColumns().contains(column))
        return true;
    const auto &addresses = DatabaseDef::instance()->addresses;
    if (column != addresses.address_comment.name())
        return false;
    // An address comment counts as home access only in a row whose type is CLIENT_HOME or UNKNOWN.
    const int kind = EnumHelper<AddressType>::fromJson(row.value(addresses.address_type.name()));
    return kind == AddressType::CLIENT_HOME || kind == AddressType::UNKNOWN;
}

Socket::~Socket()
{
    // Freed later rather than at once, so a Socket destroyed inside one of the web socket's own
    // signals does not free it under its caller.
    if (m_webSocket)
        m_webSocket->deleteLater();
}

void Socket::setMaxBodyBytes(qint64 maxBodyBytes)
{
    m_maxBodyBytes = maxBodyBytes;
    applyIncomingLimits();
}

void Socket::applyIncomingLimits()
{
    if (!m_webSocket)
        return;
    // A message is one WebSocket frame or several: both limits are the largest message that can
    // carry a body within the ceiling, so Qt refuses a larger one before it buffers it.
    const quint64 message = quint64(qMax<qint64>(0, FrameCodec::maxMessageBytes(m_maxBodyBytes)));
    m_webSocket->setMaxAllowedIncomingMessageSize(qMin(message, QWebSocket::maxIncomingMessageSize()));
    m_webSocket->setMaxAllowedIncomingFrameSize(qMin(message, QWebSocket::maxIncomingFrameSize()));
}

void Socket::onWebSocketDisconnected()
{
    m_openDeadline.stop();
    m_pongDeadline.stop();
    // The ping bytes still queued on a dropped connection will never be written.
    m_pingBytesUnwritten = 0;
    if (m_webSocket && m_webSocket->closeCode() == QWebSocketProtocol::CloseCodeTooMuchData)
        qWarning() << ">>> [ERROR] message over" << m_webSocket->maxAllowedIncomingMessageSize() << "bytes, connection closed";
}

void Socket::open(const QUrl &url)
{
    if (!m_webSocket)
        return;
    // A fresh connection starts with no ping awaiting its pong.
    m_pongDeadline.stop();
    m_pingBytesUnwritten = 0;
    m_openDeadline.start();
    m_webSocket->open(url);
}

void Socket::setDeadlines(int openTimeoutMs, int pongTimeoutMs)
{
    // Intervals stay at least 1 ms, because a 0 ms QTimer would fire on every pass of the event
    // loop.
    m_openDeadline.setInterval(qMax(1, openTimeoutMs));
    m_pongDeadline.setInterval(qMax(1, pongTimeoutMs));
}

void Socket::setPingInterval(int milliseconds)
{
    // start() with an interval also restarts the count from now.
    m_pingTimer.start(qMax(1, milliseconds));
}

void Socket::ping()
{
    // Written while the connection opens, a ping would come before the upgrade request and spoil
    // the handshake.
    if (!m_webSocket || m_webSocket->state() != QAbstractSocket::ConnectedState)
        return;
    // A ping queued behind this side's own data cannot be answered before that data is through:
    // until then the deadline only asks that the data moves.
    const bool ownDataWaiting = m_webSocket->bytesToWrite() > 0;
    m_webSocket->ping(QByteArray());
    // Counted so onBytesWritten can tell this ping's bytes from real data.
    m_pingBytesUnwritten += pingFrameBytes;
    // One outstanding deadline at a time: a later ping does not push back an unanswered one.
    if (!m_pongDeadline.isActive()) {
        // For example, a ping sent while 40 KB of this side's data waits only requires, when the
        // deadline fires, that this data has left.
        m_watchingOwnData = ownDataWaiting;
        m_pongDeadline.start();
    }
}

void Socket::onPongDeadline()
{
    const int milliseconds = m_pongDeadline.interval();
    if (!m_watchingOwnData) {
        abortSilentPeer(QStringLiteral(">>> [NET] Ping not answered within %1 ms, connection aborted").arg(milliseconds));
    } else if (m_webSocket && m_webSocket->bytesToWrite() > 0) {
        // A peer that stops reading holds this side's data for good.
        abortSilentPeer(QStringLiteral(">>> [NET] Nothing written within %1 ms, connection aborted").arg(milliseconds));
    }
    // Otherwise the data is through: the next ping asks for its pong in time.
}

void Socket::onBytesWritten(qint64 bytes)
{
    // A ping's own bytes are written even to a peer that reads nothing: they prove nothing.
    const qint64 pingBytes = qMin(bytes, m_pingBytesUnwritten);
    // With 6 ping bytes pending, a write of 10 bytes takes 6 for the ping, and the remaining 4
    // prove progress; a write of 4 bytes leaves 2 ping bytes pending and proves nothing.
    m_pingBytesUnwritten -= pingBytes;
    if (bytes > pingBytes)
        keepPongDeadlineAlive();
}

void Socket::keepPongDeadlineAlive()
{
    // Only a running deadline is pushed back, so traffic never starts one while no ping waits.
    if (m_pongDeadline.isActive())
        m_pongDeadline.start();
}

void Socket::abortSilentPeer(const QString &logLine)
{
    // A connection that is already down is neither logged nor aborted again.
    if (!m_webSocket || m_webSocket->state() == QAbstractSocket::UnconnectedState)
        return;
    qWarning().noquote() << logLine;
    m_webSocket->abort();
}

void Socket::updateIdentity(const QJsonObject &identity)
{
    const Application::Type application = keyOf<Application>(identity, ProtocolKeys::application);
    const Architecture::Type architecture = keyOf<Architecture>(identity, ProtocolKeys::architecture);
    const Platform::Type platform = keyOf<Platform>(identity, ProtocolKeys::platform);
    const QString version = identity.value(ProtocolKeys::version).toString();
    // Each field emits its signal only when its value changes.
    if (m_application != application) {
        m_application = application;
        emit applicationChanged(m_application);
    }
    if (m_architecture != architecture) {
        m_architecture = architecture;
        emit architectureChanged(m_architecture);
    }
    if (m_platform != platform) {
        m_platform = platform;
        emit platformChanged(m_platform);
    }
    if (m_version != version) {
        m_version = version;
        emit versionChanged(m_version);
    }
}

void Socket::touch()
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // lastUsed emits only when the time moved; the frame count emits at every call.
    if (m_lastUsed != now) {
        m_lastUsed = now;
        emit lastUsedChanged(m_lastUsed);
    }
    ++m_nbFrames;
    emit nbFramesChanged(m_nbFrames);
}

QJsonValue Socket::maskedForLog(const QJsonValue &value)
{
    if (value.isObject()) {
        const QJsonObject row = value.toObject();
        QJsonObject object = row;
        for (auto it = object.begin(); it != object.end(); ++it)
            it.value() = isSecretKey(row, it.key()) ? QJsonValue(maskedText) : maskedForLog(it.value());
        return object;
    }
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        for (auto it = array.begin(); it != array.end(); ++it)
            *it = maskedForLog(*it);
        return array;
    }
    return value;
}

void Socket::logFrame(const char *tag, const Frame &frame) const
{
    // Building the masked copy of a large payload costs more than the encoding itself.
    if (!QLoggingCategory::defaultCategory()->isInfoEnabled())
        return;
    // The command, type and error code are logged by their enum names, and the payload and
    // metadata only as masked copies.
    qInfo() << tag << this << m_protocol << CommandType::Type(frame.command()) << FrameType::Type(frame.type())
            << ErrorCode::Type(frame.errorCode()) << maskedForLog(frame.payload()) << maskedForLog(frame.metadata());
    // One line for all of them: a frame's attachments are counted, never listed.
    if (frame.attachments().isEmpty())
        return;
    qInfo() << ">>>>>>>> ATTACHEMENT :" << frame.attachments().size() << "attachments," << frame.attachmentBytes() << "bytes";
}

void Socket::send(const Ombrel::Frame &frame)
{
    logFrame(">>> [SEND]", frame);
    const QByteArray message = FrameCodec::encodeMessage(frame, m_maxBodyBytes);
    // An empty encoding is not sent, yet sent() is still emitted for the frame.
    if (m_webSocket && !message.isEmpty())
        m_webSocket->sendBinaryMessage(message);
    emit sent(frame);
}

void Socket::onWebSockBinaryMsgRecv(const QByteArray &message)
{
    Frame frame;
    // A message that does not decode within the ceiling is dropped, with no log line and no
    // signal.
    if (!FrameCodec::decodeMessage(message, &frame, m_maxBodyBytes))
        return;
    logFrame(">>> [RECV]", frame);
    emit recv(frame);
}

} // namespace Ombrel
