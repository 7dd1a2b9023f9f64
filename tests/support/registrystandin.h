#pragma once
// A loopback stand-in for the update registry with its own small HTTP/1.1 server code. It can
// also act as the application-wide HTTP proxy, so that a test sees both address forms of the
// registry ("http://13000.host/..." and "http://host:13000/...") without DNS or fixed ports.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QTcpServer>

#include <functional>

class QTcpSocket;

class RegistryStandIn : public QObject
{
    Q_OBJECT

public:
    struct Request {
        QByteArray method;
        QByteArray target; // as sent: absolute through a proxy, else a path
        QHash<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;

        QByteArray header(const QByteArray &name) const { return headers.value(name.toLower()); }
        // "host" or "host:port" of the absolute target, else of the Host header.
        QByteArray authority() const;
        // "proxified" for 13000.<host> on the default port, "legacy" for <host>:13000, else "".
        QByteArray form() const;
    };

    struct Answer {
        enum Kind { Reply, Drop, Hang };
        Kind kind = Reply;
        int status = 200;
        QByteArray reason = "OK";
        QByteArray body;
        QByteArray contentType = "application/json";
        // The Content-Length sent: the body's size (with what is streamed) unless set; with
        // `omitLength` none is sent and the body ends with the connection.
        qint64 declaredLength = -1;
        bool omitLength = false;
        // Filler bytes written after `body` as the peer reads them, never held whole.
        qint64 streamedBytes = 0;
        // After the body, the connection stays open and silent (a declared length not reached).
        bool holdOpen = false;

        static Answer json(const QByteArray &body, int status = 200, const QByteArray &reason = "OK");
        // {"response": key}
        static Answer response(const QByteArray &key, int status = 200);
        // {"response": "APP_UPDATE_DOWNLOADED", "dl_bytes": base64 of `compressed`}
        static Answer download(const QByteArray &compressed);
        static Answer drop();
        static Answer hang();
        // `bytes` of filler, streamed; `declare` false sends no Content-Length.
        static Answer streamed(qint64 bytes, bool declare = true);
        // `body`, then silence, while the header declares `declaredLength`.
        static Answer partial(const QByteArray &body, qint64 declaredLength);
        // The column "answer" with the two ways an answer passes a ceiling of a few KiB: 1 MiB
        // declared of which only `start` comes, and 1 MiB streamed without a declared length.
        static void addOverCeilingRows(const QByteArray &start);
    };

    // How the last streamed answer ended: filler bytes handed to the connection, and whether
    // all of them were (false when the peer closed first).
    struct StreamEnd {
        qint64 sent = 0;
        bool complete = false;
    };

    using Handler = std::function<Answer(const Request &)>;
    // Asked for every CONNECT request (the stand-in acting as a tunnelling proxy): true when it
    // takes the connection over (it answers the request itself); false refuses the tunnel.
    using TunnelHandler = std::function<bool(const Request &, QTcpSocket *)>;

    explicit RegistryStandIn(QObject *parent = nullptr);
    ~RegistryStandIn() override;

    // Listens on 127.0.0.1; port 0 picks a free one.
    bool listen(quint16 port = 0);
    quint16 port() const { return m_server.serverPort(); }

    void setHandler(Handler handler) { m_handler = std::move(handler); }
    void setTunnelHandler(TunnelHandler handler) { m_tunnelHandler = std::move(handler); }
    // Answers every request with the same answer.
    void setAnswer(const Answer &answer);

    const QList<Request> &requests() const { return m_requests; }
    QList<QByteArray> forms() const;
    void clear() { m_requests.clear(); }
    // Set once a streamed answer has ended; reset by the next one.
    bool streamEnded() const { return m_streamEnded; }
    StreamEnd lastStream() const { return m_lastStream; }

    // Points Qt's application-wide proxy at this stand-in; the destructor restores "no proxy".
    void useAsApplicationProxy();
    // The proxy setting for a port where nothing listens (connection refused).
    static void useRefusingApplicationProxy();

Q_SIGNALS:
    void requestReceived();

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    void writeAnswer(QTcpSocket *socket, const Answer &answer);
    void openTunnel(QTcpSocket *socket, const Request &request);
    void streamFiller(QTcpSocket *socket, qint64 bytes);

    QTcpServer m_server;
    Handler m_handler;
    TunnelHandler m_tunnelHandler;
    QList<Request> m_requests;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    bool m_isProxy = false;
    bool m_streamEnded = false;
    StreamEnd m_lastStream;
};

Q_DECLARE_METATYPE(RegistryStandIn::Answer)
