#pragma once
// A slow line on 127.0.0.1, started by a test: every connection accepted on its port is forwarded
// to a target port on 127.0.0.1, each direction at most at its rate, in order. It reads each side
// only as fast as it passes the bytes on (with small socket buffers), so what a client writes
// waits on the client's side, as behind a real slow line, and a reply the server sent arrives
// long after. Put in front of a proxy stand-in, it slows down every request of the test.

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTimer>

class QTcpSocket;

class ThrottlingRelay : public QObject
{
    Q_OBJECT

public:
    explicit ThrottlingRelay(QObject *parent = nullptr);
    ~ThrottlingRelay() override;

    // Listens on 127.0.0.1 (a free port) and forwards to `targetPort` there.
    bool listen(quint16 targetPort);
    quint16 port() const { return m_port; }

    // Bytes per second from the client to the server (up) and back (down); 0 passes them as they
    // come, a negative rate passes nothing (a line that hangs).
    void setRates(qint64 upBytesPerSecond, qint64 downBytesPerSecond);
    // A line that is cut (true): every connection is dropped and new ones are refused, the port
    // no longer listening; back (false): the same port accepts connections again.
    bool setCut(bool cut);
    // Points Qt's application-wide proxy at this relay, whose target is then a proxy stand-in;
    // the destructor restores "no proxy".
    void useAsApplicationProxy();

    // Bytes passed on so far, each way.
    qint64 bytesUp() const { return m_bytesUp; }
    qint64 bytesDown() const { return m_bytesDown; }

private:
    struct Link {
        QPointer<QTcpSocket> client;
        QPointer<QTcpSocket> server;
        double upCredit = 0;
        double downCredit = 0;
    };

    void onNewConnection();
    void tick();
    // Moves what `credit` allows from one side to the other; closes the far side once the near
    // one is closed and drained.
    void pass(QTcpSocket *from, QTcpSocket *to, double &credit, qint64 rate, double seconds, qint64 &counter);

    bool listenOn(quint16 port);

    QTcpServer m_server;
    quint16 m_port = 0;
    quint16 m_targetPort = 0;
    qint64 m_upRate = 0;
    qint64 m_downRate = 0;
    QList<Link> m_links;
    QTimer m_ticker;
    QElapsedTimer m_clock;
    qint64 m_lastTickNs = 0;
    qint64 m_bytesUp = 0;
    qint64 m_bytesDown = 0;
    bool m_isProxy = false;
};
