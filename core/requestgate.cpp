#include "core/requestgate.h"

#include <QNetworkReply>
#include <QTimer>
#include <QUrl>

#include <memory>
#include <utility>

namespace Ombrel {

RequestGate::RequestGate(QObject *parent, int connectionsPerServer)
    : QObject(parent)
    , m_connectionsPerServer(qMax(1, connectionsPerServer))
{
}

QString RequestGate::serverOf(const QUrl &url)
{
    // As Qt groups its connections: the default port counts as written.
    const QString scheme = url.scheme().toLower();
    const int port = url.port(scheme == QLatin1String("https") ? 443 : 80);
    return scheme + QStringLiteral("://") + url.host() + QLatin1Char(':') + QString::number(port);
}

void RequestGate::send(const QUrl &url, QObject *owner, std::function<QNetworkReply *()> send)
{
    const QString server = serverOf(url);
    Server &state = m_servers[server];
    state.waiting.enqueue(Waiting{owner, std::move(send)});
    if (state.waiting.size() == 1 && state.sending < m_connectionsPerServer)
        pump(server); // nothing before it: sent now, as if there were no gate
}

int RequestGate::sending(const QUrl &url) const
{
    return m_servers.value(serverOf(url)).sending;
}

int RequestGate::waiting(const QUrl &url) const
{
    return m_servers.value(serverOf(url)).waiting.size();
}

void RequestGate::pump(const QString &server)
{
    for (;;) {
        auto it = m_servers.find(server);
        if (it == m_servers.end())
            return;
        if (it->waiting.isEmpty()) {
            if (it->sending == 0 && !it->pumpQueued)
                m_servers.erase(it);
            return;
        }
        if (it->sending >= m_connectionsPerServer)
            return;
        const Waiting next = it->waiting.dequeue();
        if (!next.owner)
            continue;
        // The connection counts as taken while `send` runs: it may ask for more (a chain's next
        // file), which then waits its turn instead of going out on the same connection. The
        // hash is looked up again after it.
        ++it->sending;
        if (QNetworkReply *reply = next.send())
            occupy(server, reply);
        else
            --m_servers[server].sending;
    }
}

void RequestGate::occupy(const QString &server, QNetworkReply *reply)
{
    // Once, whichever comes first, however often the reply says it finished.
    auto released = std::make_shared<bool>(false);
    const auto release = [this, server, released]() {
        if (std::exchange(*released, true))
            return;
        this->release(server);
    };
    connect(reply, &QNetworkReply::finished, this, release);
    connect(reply, &QObject::destroyed, this, release);
}

void RequestGate::release(const QString &server)
{
    auto it = m_servers.find(server);
    if (it == m_servers.end())
        return;
    --it->sending;
    if (it->waiting.isEmpty() || it->pumpQueued) {
        if (it->waiting.isEmpty() && it->sending == 0 && !it->pumpQueued)
            m_servers.erase(it);
        return;
    }
    // The next request goes out once the finished reply's own handlers are through: they run
    // listeners that may take away what waits, and Qt frees the connection in that time.
    it->pumpQueued = true;
    QTimer::singleShot(0, this, [this, server]() {
        auto queued = m_servers.find(server);
        if (queued == m_servers.end())
            return;
        queued->pumpQueued = false;
        pump(server);
    });
}

} // namespace Ombrel
