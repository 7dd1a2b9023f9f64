#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QString>

#include <functional>

class QNetworkReply;
class QUrl;

namespace Ombrel {

// Hands requests to a network access manager no faster than it sends them. Qt opens a few
// connections to one server (scheme, host and port) and keeps any further request in a queue of
// its own, unseen: its time limits would run while it waits unsent, and Qt gives no signal when
// it goes out. Every request to the manager goes through its gate, which keeps the requests
// beyond Qt's connections waiting in the order they were asked for and sends each when a
// connection frees, so that its clocks start when it is sent.
class RequestGate : public QObject
{
    Q_OBJECT

public:
    // The connections QNetworkAccessManager opens to one server.
    static constexpr int qtConnectionsPerServer = 6;

    explicit RequestGate(QObject *parent = nullptr, int connectionsPerServer = qtConnectionsPerServer);

    // `send` makes the request to `url`'s server and returns its reply, or null when there is
    // nothing to send any more. It runs now when a connection is free and nothing waits, else in
    // turn once one frees; never once `owner` is gone. The connection counts as taken from the
    // moment `send` runs (a request it asks for meanwhile waits its turn) until the reply
    // finishes or is destroyed.
    void send(const QUrl &url, QObject *owner, std::function<QNetworkReply *()> send);

    // Requests sent and unfinished, and requests waiting, for `url`'s server.
    int sending(const QUrl &url) const;
    int waiting(const QUrl &url) const;

private:
    struct Waiting {
        QPointer<QObject> owner;
        std::function<QNetworkReply *()> send;
    };
    struct Server {
        int sending = 0;
        QQueue<Waiting> waiting;
        bool pumpQueued = false;
    };

    static QString serverOf(const QUrl &url);
    // Sends what waits for `server` while connections are free.
    void pump(const QString &server);
    // Keeps the connection counted (taken before `send` ran) until `reply` finishes or goes.
    void occupy(const QString &server, QNetworkReply *reply);
    void release(const QString &server);

    const int m_connectionsPerServer;
    QHash<QString, Server> m_servers;
};

} // namespace Ombrel
