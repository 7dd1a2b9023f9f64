#pragma once
// What a log line may show of a network request. User info and query are where passwords,
// access tokens and signatures travel, and a reply's error text repeats the whole URL: log lines
// show the URL without them and the error code instead of the text.

#include <QString>

class QNetworkReply;
class QUrl;

namespace Ombrel {

QString urlForLog(const QUrl &url);

// "<error key>, status <HTTP status>" of a finished reply, as "ContentNotFoundError, status 404".
QString replyFailureForLog(const QNetworkReply *reply);

} // namespace Ombrel
