#include "core/replytimeout.h"

#include <QNetworkReply>
#include <QTimer>

namespace Ombrel {

void abortReplyAfter(QNetworkReply *reply, int milliseconds, std::function<void()> onTimeout)
{
    auto *limit = new QTimer(reply);
    limit->setSingleShot(true);
    QObject::connect(limit, &QTimer::timeout, reply, [reply, onTimeout = std::move(onTimeout)]() {
        if (onTimeout)
            onTimeout();
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, limit, &QTimer::stop);
    limit->start(qMax(1, milliseconds));
}

} // namespace Ombrel
