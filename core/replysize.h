#pragma once
// Bounds on what a reply from the outside may make the client hold. A reader that needs the whole
// body sets a ceiling: the reply is aborted as soon as its declared length (Content-Length) or the
// bytes received pass it, so a server that sends more than it is worth costs nothing beyond the
// ceiling. A probe that only needs a few bytes keeps a prefix and aborts the rest.

#include <QByteArray>

#include <functional>

class QNetworkReply;

namespace Ombrel {

// Aborts `reply` once its declared length or the bytes received pass `maxBytes`; `onRefused` runs
// just before with the size that passed, for a log line. The reply then finishes with
// OperationCanceledError and isRefusedForSize tells it from other failures. Call before any
// reader connects to readyRead: the bytes received are what the reply holds unread plus what a
// streaming reader took out of it (countTakenBytes).
void abortReplyBeyond(QNetworkReply *reply, qint64 maxBytes, std::function<void(qint64 bytes)> onRefused = {});
bool isRefusedForSize(const QNetworkReply *reply);
// For a reader that takes the body out as it arrives: the bytes it took.
void countTakenBytes(QNetworkReply *reply, qint64 bytes);

// Keeps the first `maxBytes` of the body as they arrive, then aborts the reply (Qt buffers no more
// than that meanwhile). Call before connecting to `finished`; replyPrefix gives what was kept.
void keepReplyPrefix(QNetworkReply *reply, int maxBytes);
QByteArray replyPrefix(QNetworkReply *reply);

} // namespace Ombrel
