#pragma once
// A loopback stand-in for the suite's application server, reached through the application-wide
// HTTP proxy (see RegistryStandIn): it answers the detection endpoint "/what_is_my_ua" in the
// mode it is set to, serves "/app_updater", and accepts WebSocket connections through CONNECT
// tunnels for the address form of its mode. It greets each connection, answers CONNECT requests,
// pushes events and malformed messages, drops or refuses connections, and records everything.
//
// It speaks the protocol from its own code (its own parts, compression and substitution, Qt's
// JSON): a fault shared with the client's codec cannot hide behind a symmetric one.

#include "registrystandin.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWebSocketServer>

class QTcpSocket;
class QWebSocket;

class SuiteServerStandIn : public QObject
{
    Q_OBJECT

public:
    enum Mode { Proxified, Legacy, None };

    struct WireFrame {
        QString type;
        QString command;
        QString errorCode; // empty: none
        QJsonValue payload = QJsonValue(QJsonValue::Undefined);
        QJsonValue metadata = QJsonValue(QJsonValue::Undefined);
        QList<QPair<int, QByteArray>> attachments;
    };

    struct Received {
        QByteArray target; // the CONNECT target of the connection ("13001.suite.test:80" ...)
        WireFrame frame;
    };

    static const QString host; // "suite.test"

    explicit SuiteServerStandIn(QObject *parent = nullptr);
    ~SuiteServerStandIn() override;

    // Listens on 127.0.0.1 (free port) and becomes the application-wide proxy.
    bool start();
    RegistryStandIn &http() { return m_http; }

    Mode mode() const { return m_mode; }
    void setMode(Mode mode) { m_mode = mode; }
    void setGreeting(bool greet) { m_greet = greet; }
    void setRefuseTunnels(bool refuse) { m_refuseTunnels = refuse; }
    // Accepts new tunnels and then says nothing: the WebSocket handshake is never answered.
    void setSilent(bool silent) { m_silent = silent; }
    // The answer to a detection form the mode does not serve: 404 with an empty body unless set
    // (an error page, a captive portal ...).
    void setDetectionFailure(int status, const QByteArray &body);
    // The CONNECT reply: its error code ("" for none) and payload, on every connection (which
    // forgets the replies set for some), or only on those whose target contains `targetPart`: a
    // demand made in one connection's reply then cannot reach the client first by the other.
    void setConnectReply(const QString &errorCode, const QJsonObject &payload, const QByteArray &targetPart = QByteArray());
    // The size of the WebSocket frames its messages are cut into (Qt's default, 512 KiB, unless
    // set), for connections opened from now on: a slow line then shows a large message's progress
    // frame by frame.
    void setOutgoingFrameBytes(quint64 bytes) { m_outgoingFrameBytes = bytes; }
    // The "/app_updater" answers.
    void setUpdaterHandler(RegistryStandIn::Handler handler) { m_updaterHandler = std::move(handler); }
    // Every other HTTP request (the image store, download files): 404 with an empty body unless
    // a handler answers; `fileRequests` lists their targets in order.
    void setFileHandler(RegistryStandIn::Handler handler) { m_fileHandler = std::move(handler); }
    QList<QByteArray> fileRequests() const { return m_fileRequests; }

    // Sends to every open connection whose target contains `targetPart` (all when empty).
    void push(const WireFrame &frame, const QByteArray &targetPart = QByteArray());
    void pushRaw(const QByteArray &message, const QByteArray &targetPart = QByteArray());
    // Aborts every open connection whose target contains `targetPart`.
    void drop(const QByteArray &targetPart);
    void dropAll() { drop(QByteArray()); }
    // Stops reading every open connection, as a peer that hangs: pings go unanswered. Later
    // connections are served as usual.
    void freezeAll();
    int openConnections() const;

    QList<QByteArray> tunnels() const { return m_tunnels; }
    // "<target> <close code> <reason>" of every connection the client closed.
    QStringList closes() const { return m_closes; }
    QList<QByteArray> detectionForms() const { return m_detectionForms; }
    const QList<Received> &received() const { return m_received; }
    QList<Received> receivedCommands(const QString &command) const;
    int updaterRequests() const { return m_updaterRequests; }
    void clearRecords();

    // The codec, written independently of the client's.
    static QByteArray encode(const WireFrame &frame);
    static bool decode(const QByteArray &message, WireFrame *frame);

Q_SIGNALS:
    void frameReceived();
    void connectionOpened();

private:
    struct ConnectReply
    {
        QByteArray targetPart;
        QString errorCode;
        QJsonObject payload;
    };

    bool acceptsTunnel(const QByteArray &target) const;
    ConnectReply connectReplyFor(const QByteArray &target) const;
    void onNewWebSocket();

    RegistryStandIn m_http;
    QWebSocketServer m_ws;
    Mode m_mode = Proxified;
    bool m_greet = true;
    bool m_refuseTunnels = false;
    bool m_silent = false;
    int m_detectionFailureStatus = 404;
    QByteArray m_detectionFailureBody;
    QHash<quint16, QPointer<QTcpSocket>> m_tunnelsByPeerPort;
    ConnectReply m_connectReply;
    QList<ConnectReply> m_connectRepliesByTarget; // the latest set first
    RegistryStandIn::Handler m_updaterHandler;
    RegistryStandIn::Handler m_fileHandler;
    QList<QByteArray> m_fileRequests;
    QHash<quint16, QByteArray> m_targetsByPeerPort;
    QList<QPair<QPointer<QWebSocket>, QByteArray>> m_connections;
    QList<QByteArray> m_tunnels;
    QList<QByteArray> m_detectionForms;
    QList<Received> m_received;
    QStringList m_closes;
    int m_updaterRequests = 0;
    quint64 m_outgoingFrameBytes = 0;
};
