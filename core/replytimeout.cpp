#include "core/replytimeout.h"

#include <QNetworkReply>
#include <QTimer>

#include <climits>
#include <memory>

namespace Ombrel {

namespace {

// A single-shot timer of the reply that aborts it, stopped when the reply finishes.
QTimer *startAbortTimer(QNetworkReply *reply, qint64 milliseconds, const std::shared_ptr<std::function<void()>> &onTimeout)
{
    auto *limit = new QTimer(reply);
    limit->setSingleShot(true);
    QObject::connect(limit, &QTimer::timeout, reply, [reply, onTimeout]() {
        if (reply->isFinished())
            return;
        if (*onTimeout)
            (*onTimeout)();
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, limit, &QTimer::stop);
    limit->start(int(qBound<qint64>(1, milliseconds, INT_MAX)));
    return limit;
}

} // namespace

void abortReplyAfter(QNetworkReply *reply, int milliseconds, std::function<void()> onTimeout)
{
    startAbortTimer(reply, milliseconds, std::make_shared<std::function<void()>>(std::move(onTimeout)));
}

void abortReplyWhenSilent(QNetworkReply *reply, int silenceMs, std::function<void()> onTimeout, qint64 totalMs)
{
    const auto callback = std::make_shared<std::function<void()>>(std::move(onTimeout));
    const qint64 silence = qMax(1, silenceMs);
    QTimer *silent = startAbortTimer(reply, silence, callback);
    startAbortTimer(reply, totalMs > 0 ? totalMs : silence * replyGuardFactor, callback);
    // Progress in either direction: the headers, each block of the body, each block of a request
    // body sent.
    const auto progress = [silent]() {
        if (silent->isActive())
            silent->start();
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, silent, progress);
    QObject::connect(reply, &QIODevice::readyRead, silent, progress);
    QObject::connect(reply, &QNetworkReply::downloadProgress, silent, progress);
    QObject::connect(reply, &QNetworkReply::uploadProgress, silent, progress);
}

} // namespace Ombrel
