#include "client/httpjsonrestclient.h"

#include "core/json.h"
#include "core/networklog.h"
#include "core/replysize.h"
#include "core/replytimeout.h"

#include <QCoreApplication>
#include <QDebug>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslError>
#include <QTimer>

namespace Ombrel {

namespace {

// One manager for every client of the process; it dies with the application object.
QNetworkAccessManager *restNetwork()
{
    static QPointer<QNetworkAccessManager> network;
    if (!network)
        network = new QNetworkAccessManager(QCoreApplication::instance());
    return network;
}

} // namespace

HttpJsonRestClient::HttpJsonRestClient(Provider provider, QObject *parent)
    : QObject(parent)
    , m_provider(std::move(provider))
{
    Q_ASSERT_X(m_provider, "HttpJsonRestClient", "a client needs a provider");
}

std::optional<QNetworkRequest> HttpJsonRestClient::makeRequest(const QString &path) const
{
    const QPair<QString, QString> base = m_provider();
    const QUrl url = requestUrl(base.first, path);
    if (url.isEmpty()) {
        qWarning() << ">>> [NET] Request refused: its path leads away from the base's server";
        return std::nullopt;
    }
    const QByteArray authorization = base.second.toUtf8();
    if (!isSafeHeaderValue(authorization)) {
        // Sent as is, a line break would add headers of the value's choosing. The value is a
        // secret: never logged.
        qWarning() << ">>> [NET] Request refused: a header value holds a line break or a NUL";
        return std::nullopt;
    }
    QNetworkRequest request(url);
    request.setRawHeader("Authorization", authorization);
    request.setRawHeader("Content-Type", "application/json");
    request.setRawHeader("Accept", "application/json");
    return request;
}

QUrl HttpJsonRestClient::requestUrl(const QString &baseUrl, const QString &path)
{
    // The path follows the base as written: a service's path may hold a colon
    // ("people:searchContacts"), begin with the query ("?page=2") or complete one that the base
    // began ("search?key=K&q="). The "Authorization" value belongs to the base's server only: a
    // path that would change the scheme, the user, the host or the port ("@evil.test/x" after
    // the host makes it user info) is refused.
    const QUrl base(baseUrl);
    const QUrl url(baseUrl + path);
    if (!base.isValid() || !url.isValid() || url.scheme() != base.scheme() || url.userInfo() != base.userInfo()
        || url.host() != base.host() || url.port() != base.port())
        return QUrl();
    return url;
}

bool HttpJsonRestClient::isSafeHeaderValue(const QByteArray &value)
{
    return !value.contains('\r') && !value.contains('\n') && !value.contains('\0');
}

void HttpJsonRestClient::send(const QString &path, Callback callback, const std::function<QNetworkReply *(const QNetworkRequest &)> &sender)
{
    const std::optional<QNetworkRequest> request = makeRequest(path);
    if (!request) {
        // Like any other failure: status 0, later, on the GUI thread.
        QTimer::singleShot(0, this, [callback = std::move(callback)]() {
            if (callback)
                callback(QJsonDocument(), 0);
        });
        return;
    }
    watchReply(sender(*request), std::move(callback));
}

void HttpJsonRestClient::get(const QString &path, Callback callback)
{
    send(path, std::move(callback), [](const QNetworkRequest &request) { return restNetwork()->get(request); });
}

void HttpJsonRestClient::post(const QString &path, const QJsonDocument &document, Callback callback)
{
    send(path, std::move(callback), [body = document.toJson(QJsonDocument::Compact)](const QNetworkRequest &request) {
        return restNetwork()->post(request, body);
    });
}

void HttpJsonRestClient::put(const QString &path, const QJsonDocument &document, Callback callback)
{
    send(path, std::move(callback), [body = document.toJson(QJsonDocument::Compact)](const QNetworkRequest &request) {
        return restNetwork()->put(request, body);
    });
}

void HttpJsonRestClient::patch(const QString &path, const QJsonDocument &document, Callback callback)
{
    send(path, std::move(callback), [body = document.toJson(QJsonDocument::Compact)](const QNetworkRequest &request) {
        return restNetwork()->sendCustomRequest(request, "PATCH", body);
    });
}

void HttpJsonRestClient::remove(const QString &path, Callback callback)
{
    send(path, std::move(callback), [](const QNetworkRequest &request) { return restNetwork()->sendCustomRequest(request, "DELETE"); });
}

void HttpJsonRestClient::watchReply(QNetworkReply *reply, Callback callback)
{
    if (!reply)
        return;
    abortReplyWhenSilent(reply, m_timeoutMs, [reply]() {
        qWarning() << ">>> [NET] Request timed out :" << qPrintable(urlForLog(reply->url()));
    });
    connect(reply, &QNetworkReply::sslErrors, this, [](const QList<QSslError> &errors) {
        qWarning() << ">>> [NET] SSL errors :" << errors;
    });
    abortReplyBeyond(reply, m_maxReplyBytes, [max = m_maxReplyBytes](qint64 bytes) {
        qWarning() << ">>> [NET] Answer of" << bytes << "bytes over" << max << ", request aborted";
    });
    connect(reply, &QNetworkReply::finished, this, [reply, callback = std::move(callback)]() {
        if (callback && isRefusedForSize(reply)) {
            callback(QJsonDocument(), 0);
        } else if (callback) {
            if (reply->error() != QNetworkReply::NoError) {
                // Not the error text: it repeats the whole URL, query and all.
                qWarning() << ">>> [NET] Network error :" << qPrintable(replyFailureForLog(reply))
                           << reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString()
                           << qPrintable(urlForLog(reply->url()));
            }
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            const QJsonDocument document = parseJson(reply->readAll());
            callback(document, status);
        }
        reply->deleteLater();
    });
    // A reply whose client is gone is still released.
    connect(this, &QObject::destroyed, reply, &QObject::deleteLater);
}

} // namespace Ombrel
