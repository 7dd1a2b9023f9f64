#pragma once
// One protocol connection: drives a WebSocket, sends each frame as one binary message, emits
// every frame it receives, pings the peer every minute while the connection is open and keeps
// what the peer said of itself. Closing the WebSocket is its owner's business; opening goes
// through `open`, which watches it.

#include "client/frame.h"
#include "core/enums.h"

#include <QDateTime>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWebSocket>


namespace Ombrel {

class Socket : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Protocol::Type protocol READ protocol FINAL)
    Q_PROPERTY(Application::Type application READ application NOTIFY applicationChanged FINAL)
    Q_PROPERTY(Platform::Type platform READ platform NOTIFY platformChanged FINAL)
    Q_PROPERTY(Architecture::Type architecture READ architecture NOTIFY architectureChanged FINAL)
    Q_PROPERTY(QString version READ version NOTIFY versionChanged FINAL)
    Q_PROPERTY(QString session READ session NOTIFY sessionChanged FINAL)
    Q_PROPERTY(QDateTime creation READ creation NOTIFY creationChanged FINAL)
    Q_PROPERTY(QDateTime lastUsed READ lastUsed NOTIFY lastUsedChanged FINAL)
    Q_PROPERTY(int nbFrames READ nbFrames NOTIFY nbFramesChanged FINAL)

public:
    static constexpr int pingIntervalMs = 60000;
    static constexpr int defaultOpenTimeoutMs = 20000;
    static constexpr int defaultPongTimeoutMs = 30000;

    // Takes over the WebSocket: it is scheduled for deletion with this object.
    explicit Socket(QWebSocket *webSocket, QObject *parent = nullptr);
    ~Socket() override;

    Protocol::Type protocol() const { return m_protocol; }
    Application::Type application() const { return m_application; }
    Platform::Type platform() const { return m_platform; }
    Architecture::Type architecture() const { return m_architecture; }
    const QString &version() const { return m_version; }
    const QString &session() const { return m_session; }
    const QDateTime &creation() const { return m_creation; }
    const QDateTime &lastUsed() const { return m_lastUsed; }
    int nbFrames() const { return m_nbFrames; }

    QWebSocket *webSocket() const { return m_webSocket; }

    // The largest frame body sent or received (FrameCodec::defaultMaxBodyBytes unless set); the
    // WebSocket refuses any incoming message that could not hold less, and closes the connection.
    qint64 maxBodyBytes() const { return m_maxBodyBytes; }
    void setMaxBodyBytes(qint64 maxBodyBytes);

    // Opens the WebSocket at `url`. A peer that is silent must not hold the connection for good:
    // not connected within the opening deadline, or a ping left without a pong past the pong
    // deadline, and the WebSocket is aborted, which its owner sees as a disconnection. A large
    // frame on a slow line holds the pong back in either direction, so progress is a sign of life
    // too: each WebSocket frame received and each byte of this side's own frames written restart
    // the pong deadline. A ping sent while this side's data still waits to be written asks for no
    // pong: its deadline only asks that the data moves, and ends when all of it is written.
    void open(const QUrl &url);
    void setDeadlines(int openTimeoutMs, int pongTimeoutMs);
    void setPingInterval(int milliseconds);

    // The peer's application, architecture, platform and version, from a CONNECT reply.
    void updateIdentity(const QJsonObject &identity);
    void touch();

    // A copy of the value for a log line: every member whose name speaks of a password, a token
    // or an authentication, and every column that tells the way into a client's home
    // (isHomeAccess), at any depth, has its value masked.
    static QJsonValue maskedForLog(const QJsonValue &value);
    // The schema's columns that hold how to get into a client's home whatever the row: access,
    // alarm and security information, hints, where the keys are and what was done with them, and
    // the place comment of an agenda event, which carries them to a sitter's visit.
    static const QSet<QString> &homeAccessColumns();
    // Whether `column` of `row` tells the way into a client's home: one of homeAccessColumns, or
    // the comment of an address that is a client's home ("Digicode B1234, alarme 3388"). A row
    // that does not say which kind of address it is (an edit carries its changed columns only)
    // may be a home's: its comment is masked too.
    static bool isHomeAccess(const QJsonObject &row, const QString &column);

public Q_SLOTS:
    void send(const Ombrel::Frame &frame);

Q_SIGNALS:
    void applicationChanged(Application::Type application);
    void platformChanged(Platform::Type platform);
    void architectureChanged(Architecture::Type architecture);
    void versionChanged(const QString &version);
    void sessionChanged(const QString &session);
    void creationChanged(const QDateTime &creation);
    void lastUsedChanged(const QDateTime &lastUsed);
    void nbFramesChanged(int nbFrames);
    void recv(const Ombrel::Frame &frame);
    // Every frame handed to `send`, whether or not the connection is open (diagnostics, tests).
    void sent(const Ombrel::Frame &frame);

private Q_SLOTS:
    void onWebSockBinaryMsgRecv(const QByteArray &message);

private:
    void logFrame(const char *tag, const Frame &frame) const;
    void applyIncomingLimits();
    void onWebSocketDisconnected();
    void ping();
    void onBytesWritten(qint64 bytes);
    void onPongDeadline();
    void keepPongDeadlineAlive();
    void abortSilentPeer(const QString &logLine);

    Protocol::Type m_protocol = Protocol::V2;
    Application::Type m_application = Application::UNKNOWN;
    Platform::Type m_platform = Platform::UNKNOWN;
    Architecture::Type m_architecture = Architecture::UNKNOWN;
    QString m_version;
    QString m_session;
    QDateTime m_creation;
    QDateTime m_lastUsed;
    int m_nbFrames = 0;
    qint64 m_maxBodyBytes = 0;
    QPointer<QWebSocket> m_webSocket;
    QTimer m_pingTimer;
    QTimer m_openDeadline;
    QTimer m_pongDeadline;
    qint64 m_pingBytesUnwritten = 0;
    bool m_watchingOwnData = false;
};

} // namespace Ombrel
