#pragma once

#include <QJsonDocument>
#include <QNetworkRequest>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class QNetworkReply;

namespace Ombrel {

// Calls JSON web services: each request takes its base URL and "Authorization" value from the
// owner's provider (asked once per request, so both may change), and hands the parsed answer and
// the HTTP status to the callback on the GUI thread. Every failure reaches the callback too: no
// HTTP answer gives status 0, a body that is not JSON a null document, an answer larger than
// maxReplyBytes status 0 and a null document. The request's URL is the base followed by the path
// as written (no separator added or removed, nothing normalised). A request whose path would lead
// to another scheme, user, host or port than the base's, or whose "Authorization" value holds a
// line break or a NUL, is never sent: it fails with status 0.
class HttpJsonRestClient : public QObject
{
    Q_OBJECT

public:
    // (base URL, authorization value)
    using Provider = std::function<QPair<QString, QString>()>;
    using Callback = std::function<void(const QJsonDocument &document, int status)>;

    static constexpr int defaultTimeoutMs = 30000;
    // Far above any answer of the services, far below what would exhaust memory.
    static constexpr qint64 defaultMaxReplyBytes = qint64(32) << 20;

    HttpJsonRestClient(Provider provider, QObject *parent = nullptr);

    // A request that neither sends nor receives anything for this long is aborted (status 0; see
    // abortReplyWhenSilent).
    int timeoutMs() const { return m_timeoutMs; }
    void setTimeoutMs(int timeoutMs) { m_timeoutMs = timeoutMs; }
    // A larger answer (declared or received) is aborted (status 0).
    qint64 maxReplyBytes() const { return m_maxReplyBytes; }
    void setMaxReplyBytes(qint64 maxReplyBytes) { m_maxReplyBytes = maxReplyBytes; }

    void get(const QString &path, Callback callback);
    void post(const QString &path, const QJsonDocument &document, Callback callback);
    void put(const QString &path, const QJsonDocument &document, Callback callback);
    void patch(const QString &path, const QJsonDocument &document, Callback callback);
    void remove(const QString &path, Callback callback);

    // `baseUrl` followed by `path`; empty when that URL is invalid or its scheme, user info, host
    // or port differ from the base's.
    static QUrl requestUrl(const QString &baseUrl, const QString &path);
    // No CR, LF or NUL, which would end the header early.
    static bool isSafeHeaderValue(const QByteArray &value);

private:
    // Nothing when the request must not go out (logged, without the values).
    std::optional<QNetworkRequest> makeRequest(const QString &path) const;
    void send(const QString &path, Callback callback, const std::function<QNetworkReply *(const QNetworkRequest &)> &sender);
    void watchReply(QNetworkReply *reply, Callback callback);

    Provider m_provider;
    int m_timeoutMs = defaultTimeoutMs;
    qint64 m_maxReplyBytes = defaultMaxReplyBytes;
};

} // namespace Ombrel
