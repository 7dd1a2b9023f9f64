#include "client/httpjsonrestclient.h"

#include "core/json.h"
#include "core/replysize.h"
#include "core/replytimeout.h"

#include <QCoreApplication>
#include <QDebug>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslError>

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

QNetworkRequest HttpJsonRestClient::makeRequest(const QString &path) const
{
    const QPair<QString, QString> base = m_provider();
    QNetworkRequest request(QUrl(base.first + path));
    request.setRawHeader("Authorization", base.second.toUtf8());
    request.setRawHeader("Content-Type", "application/json");
    request.setRawHeader("Accept", "application/json");
    return request;
}

void HttpJsonRestClient::get(const QString &path, Callback callback)
{
    watchReply(restNetwork()->get(makeRequest(path)), std::move(callback));
}

void HttpJsonRestClient::post(const QString &path, const QJsonDocument &document, Callback callback)
{
    watchReply(restNetwork()->post(makeRequest(path), document.toJson(QJsonDocument::Compact)),
               std::move(callback));
}

void HttpJsonRestClient::put(const QString &path, const QJsonDocument &document, Callback callback)
{
    watchReply(restNetwork()->put(makeRequest(path), document.toJson(QJsonDocument::Compact)),
               std::move(callback));
}

void HttpJsonRestClient::patch(const QString &path, const QJsonDocument &document, Callback callback)
{
    watchReply(restNetwork()->sendCustomRequest(makeRequest(path), "PATCH",
                                                document.toJson(QJsonDocument::Compact)),
               std::move(callback));
}

void HttpJsonRestClient::remove(const QString &path, Callback callback)
{
    watchReply(restNetwork()->sendCustomRequest(makeRequest(path), "DELETE"), std::move(callback));
}

void HttpJsonRestClient::watchReply(QNetworkReply *reply, Callback callback)
{
    if (!reply)
        return;
    abortReplyAfter(reply, m_timeoutMs, [reply]() {
        qWarning() << ">>> [NET] Request timed out :" << reply->url().toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery);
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
                qWarning() << ">>> [NET] Network error :" << reply->error() << reply->errorString()
                           << reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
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
