/*
 * Keeps each reply's size-check state in dynamic properties on the reply, so it lives and dies
 * with it. abortReplyBeyond compares the ceiling with the declared length, Qt's received count,
 * and what a streaming reader took plus what waits unread. It marks the reply refused before
 * aborting it. keepReplyPrefix caps Qt's read buffer and moves bytes into a kept prefix on each
 * readyRead, aborting once the prefix is full; replyPrefix tops it up from what is still unread.
 */
#include "core/replysize.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QVariant>

#include <memory>

namespace Ombrel {

namespace {

// The reply itself carries what its size checks found, so nothing outlives it.
const char refusedProperty[] = "ombrelRefusedForSize";
const char takenProperty[] = "ombrelTakenBytes";
const char prefixProperty[] = "ombrelPrefix";
const char prefixLimitProperty[] = "ombrelPrefixLimit";

// Appends to the kept prefix what is still missing of it.
QByteArray takePrefix(QNetworkReply *reply)
{
    QByteArray kept = reply->property(prefixProperty).toByteArray();
    const int limit = reply->property(prefixLimitProperty).toInt();
    // A closed reply is not read again, and the read asks only for the room left: with a limit of
    // 512 and 300 kept, it takes at most 212.
    if (reply->isOpen() && kept.size() < limit) {
        kept += reply->read(limit - kept.size());
        reply->setProperty(prefixProperty, kept);
    }
    return kept;
}

} // namespace

void abortReplyBeyond(QNetworkReply *reply, qint64 maxBytes, std::function<void(qint64 bytes)> onRefused)
{
    // The three handlers share this one check; the refused flag and isFinished let it act at most
    // once, so onRefused runs once even when several signals pass the ceiling.
    const auto refuseAbove = std::make_shared<std::function<void(qint64)>>([reply, maxBytes, onRefused = std::move(onRefused)](qint64 bytes) {
        if (bytes <= maxBytes || isRefusedForSize(reply) || reply->isFinished())
            return;
        reply->setProperty(refusedProperty, true);
        if (onRefused)
            onRefused(bytes);
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, refuseAbove]() {
        const QVariant declared = reply->header(QNetworkRequest::ContentLengthHeader);
        if (declared.isValid())
            (*refuseAbove)(declared.toLongLong());
    });
    // Qt reports progress at most every 100 ms: a fast sender would be read whole before it.
    QObject::connect(reply, &QIODevice::readyRead, reply, [reply, refuseAbove]() {
        (*refuseAbove)(reply->property(takenProperty).toLongLong() + reply->bytesAvailable());
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [refuseAbove](qint64 received, qint64) { (*refuseAbove)(received); });
}

void countTakenBytes(QNetworkReply *reply, qint64 bytes)
{
    reply->setProperty(takenProperty, reply->property(takenProperty).toLongLong() + bytes);
}

bool isRefusedForSize(const QNetworkReply *reply)
{
    return reply->property(refusedProperty).toBool();
}

void keepReplyPrefix(QNetworkReply *reply, int maxBytes)
{
    reply->setProperty(prefixLimitProperty, maxBytes);
    reply->setReadBufferSize(maxBytes);
    QObject::connect(reply, &QIODevice::readyRead, reply, [reply, maxBytes]() {
        if (takePrefix(reply).size() >= maxBytes && reply->isRunning())
            reply->abort();
    });
}

QByteArray replyPrefix(QNetworkReply *reply)
{
    return takePrefix(reply);
}

} // namespace Ombrel
