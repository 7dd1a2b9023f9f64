/*
 * Relays each connection accepted on a loopback port to the target port, moving bytes only on a 5
 * ms precise timer rather than on readyRead, so each tick decides how much passes.
 * onNewConnection() pairs the accepted socket with a new outgoing one in a Link. tick() measures
 * the time since the previous tick, drops links whose sockets are gone or both closed, and calls
 * pass() once per direction. Each Link keeps a fractional byte credit per direction, while the
 * shared counters add up what passed; listen() must come first, since it starts both the clock and
 * the timer.
 */
#include "throttlingrelay.h"

#include <QNetworkProxy>
#include <QTcpSocket>

#include <sys/socket.h>

namespace {

// Small buffers on the relay's side: the kernel would otherwise take megabytes off the client's
// hands at once, which no slow line does.
constexpr int socketBufferBytes = 16 * 1024;
// Every 5 ms the bytes due are moved; at 10000 bytes per second that is 50 bytes a tick.
constexpr int tickMs = 5;
// After a stall of the event loop the line does not make up for lost time in one burst.
constexpr double maxBurstSeconds = 0.05;

// Caps both Qt's own read buffer and the kernel's, so once 16 KiB wait unread on this side, the
// peer's writes back up on the peer.
void useSmallBuffers(QTcpSocket *socket)
{
    socket->setReadBufferSize(socketBufferBytes);
    socket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, socketBufferBytes);
}

} // namespace

ThrottlingRelay::ThrottlingRelay(QObject *parent)
    : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &ThrottlingRelay::onNewConnection);
    connect(&m_ticker, &QTimer::timeout, this, &ThrottlingRelay::tick);
    m_ticker.setTimerType(Qt::PreciseTimer);
}

ThrottlingRelay::~ThrottlingRelay()
{
    // Undone only when this relay set the proxy, so a relay used plainly leaves the application
    // proxy alone.
    if (m_isProxy)
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    for (const Link &link : qAsConst(m_links)) {
        if (link.client)
            link.client->abort();
        if (link.server)
            link.server->abort();
    }
}

bool ThrottlingRelay::listen(quint16 targetPort)
{
    m_targetPort = targetPort;
    // Port 0 makes the system pick a free port; it is kept in m_port so that setCut(false) can
    // listen on the same one again.
    if (!listenOn(0))
        return false;
    m_port = m_server.serverPort();
    // The clock starts with the ticker and m_lastTickNs is 0, so the first tick measures from
    // here.
    m_clock.start();
    m_ticker.start(tickMs);
    return true;
}

bool ThrottlingRelay::listenOn(quint16 port)
{
    if (!m_server.listen(QHostAddress(QHostAddress::LocalHost), port))
        return false;
    // Accepted connections take the listening socket's receive buffer: set before any arrives.
    const int bytes = socketBufferBytes;
    ::setsockopt(int(m_server.socketDescriptor()), SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes);
    return true;
}

bool ThrottlingRelay::setCut(bool cut)
{
    // Already listening counts as success; otherwise the port from listen() is taken again, which
    // fails if something else has taken it meanwhile.
    if (!cut)
        return m_server.isListening() || listenOn(m_port);
    m_server.close();
    // Aborted sockets stay in m_links; the next tick finds both sides unconnected and deletes
    // them.
    for (const Link &link : qAsConst(m_links)) {
        if (link.client)
            link.client->abort();
        if (link.server)
            link.server->abort();
    }
    return true;
}

void ThrottlingRelay::setRates(qint64 upBytesPerSecond, qint64 downBytesPerSecond)
{
    m_upRate = upBytesPerSecond;
    m_downRate = downBytesPerSecond;
}

void ThrottlingRelay::useAsApplicationProxy()
{
    m_isProxy = true;
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), port()));
}

void ThrottlingRelay::onNewConnection()
{
    while (QTcpSocket *client = m_server.nextPendingConnection()) {
        client->setParent(this);
        useSmallBuffers(client);
        auto *server = new QTcpSocket(this);
        // Without this, once useAsApplicationProxy() is in force, the outgoing socket would itself
        // be sent through the application proxy, that is, back into this relay.
        server->setProxy(QNetworkProxy::NoProxy);
        // The server side gets the same small buffers as soon as its connection is up.
        connect(server, &QTcpSocket::connected, server, [server]() { useSmallBuffers(server); });
        server->connectToHost(QHostAddress(QHostAddress::LocalHost), m_targetPort);
        Link link;
        link.client = client;
        link.server = server;
        m_links.append(link);
    }
}

void ThrottlingRelay::tick()
{
    const qint64 now = m_clock.nsecsElapsed();
    // Seconds since the previous tick, e.g. 0.005 for a tick on time; an event-loop stall yields
    // more, which pass() caps.
    const double seconds = double(now - m_lastTickNs) / 1e9;
    m_lastTickNs = now;
    for (int i = 0; i < m_links.size(); ++i) {
        Link &link = m_links[i];
        // A QPointer turns null when its socket is deleted; such a link, or one whose sides are
        // both closed, is removed, and i steps back so the next link is not skipped.
        if (!link.client || !link.server || (link.client->state() == QAbstractSocket::UnconnectedState
                                             && link.server->state() == QAbstractSocket::UnconnectedState)) {
            if (link.client)
                link.client->deleteLater();
            if (link.server)
                link.server->deleteLater();
            m_links.removeAt(i--);
            continue;
        }
        // Nothing moves while the outgoing side is still connecting; the client's bytes wait on
        // its side.
        if (link.server->state() == QAbstractSocket::ConnectingState || link.server->state() == QAbstractSocket::HostLookupState)
            continue;
        // Up first, then down, each with its own credit and counter.
        pass(link.client, link.server, link.upCredit, m_upRate, seconds, m_bytesUp);
        pass(link.server, link.client, link.downCredit, m_downRate, seconds, m_bytesDown);
    }
}

void ThrottlingRelay::pass(QTcpSocket *from, QTcpSocket *to, double &credit, qint64 rate, double seconds, qint64 &counter)
{
    if (rate < 0)
        return; // the line is down
    // No more than the far side takes: a peer that stops reading holds the line up.
    qint64 allowed = qMin(from->bytesAvailable(), qMax<qint64>(0, socketBufferBytes - to->bytesToWrite()));
    // Rate 0 skips the credit and passes all that the buffer bound allows.
    if (rate > 0) {
        // Example: 10000 B/s and a 0.005 s tick add 50 bytes, capped at 500 (0.05 s worth), so a
        // one-second stall still passes at most 500 at once. The 1-byte floor matters below 20
        // B/s: at 10 B/s credit grows 0.05 a tick and one byte passes every 20 ticks.
        credit = qMin(credit + rate * seconds, qMax(1.0, rate * maxBurstSeconds));
        allowed = qMin(allowed, qint64(credit));
    }
    // Reading only what is written keeps unread bytes on the near side, where they press back on
    // the sender.
    if (allowed > 0 && to->state() == QAbstractSocket::ConnectedState) {
        const QByteArray bytes = from->read(allowed);
        to->write(bytes);
        counter += bytes.size();
        // Only the bytes actually read are charged, so unused credit carries over to the next
        // tick, up to the cap.
        if (rate > 0)
            credit -= bytes.size();
    }
    // A closed socket can still hold unread bytes; the far side is closed only after they have all
    // been passed on, and disconnectFromHost() lets already written bytes go out first.
    if (from->state() == QAbstractSocket::UnconnectedState && from->bytesAvailable() == 0
        && to->state() == QAbstractSocket::ConnectedState)
        to->disconnectFromHost();
}
