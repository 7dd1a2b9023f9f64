#pragma once
// Just enough HTTP/1.1 for a registry: one request per connection, a body sized by
// Content-Length, an answer, then the connection is closed. Every limit is explicit so that a
// bad client gets an error status rather than exhausting the server.

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QTcpServer>

#include <functional>

class QTcpSocket;

struct HttpRequest {
    QByteArray method;
    QByteArray target;
    QByteArray path; // the target's path, also when the target is an absolute URI (proxy form)
    QHash<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
};

struct HttpResponse {
    int status = 200;
    QByteArray reason = "OK";
    QByteArray body;
    QByteArray contentType = "application/json";
    QList<QPair<QByteArray, QByteArray>> extraHeaders;

    static HttpResponse error(int status, const QByteArray &reason, const QString &message);
};

class MiniHttpServer : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<HttpResponse(const HttpRequest &)>;

    static constexpr int maxHeaderBytes = 16 * 1024;
    static constexpr int maxBodyBytes = 64 * 1024;
    static constexpr int maxConnections = 64;
    static constexpr int defaultIdleTimeoutMs = 30000;
    static constexpr int sendBufferBytes = 256 * 1024;

    explicit MiniHttpServer(Handler handler, QObject *parent = nullptr);

    // A connection that neither sends nor takes a byte for this long is closed; a slow client
    // that keeps reading a large answer keeps its connection.
    int idleTimeoutMs() const { return m_idleTimeoutMs; }
    void setIdleTimeoutMs(int milliseconds) { m_idleTimeoutMs = qMax(1, milliseconds); }

    bool listen(const QHostAddress &address, quint16 port);
    quint16 port() const { return m_server.serverPort(); }
    QString errorString() const { return m_server.errorString(); }

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    void finish(QTcpSocket *socket, const HttpResponse &response);

    QTcpServer m_server;
    Handler m_handler;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    int m_idleTimeoutMs = defaultIdleTimeoutMs;
};
