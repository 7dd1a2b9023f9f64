/*
 * Formats network details for log lines: the URL without user info or query, and a reply's error
 * key with its HTTP status.
 */
#include "core/networklog.h"

#include <QMetaEnum>
#include <QNetworkReply>
#include <QUrl>

namespace Ombrel {

QString urlForLog(const QUrl &url)
{
    return url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery);
}

QString replyFailureForLog(const QNetworkReply *reply)
{
    // A code outside the enum has no key and is logged as UnknownError; a reply with no HTTP
    // status shows status 0.
    const char *key = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(reply->error());
    return QStringLiteral("%1, status %2")
        .arg(key ? QLatin1String(key) : QLatin1String("UnknownError"))
        .arg(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt());
}

} // namespace Ombrel
