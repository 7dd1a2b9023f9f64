#pragma once

#include <functional>

class QNetworkReply;

namespace Ombrel {

// Every request to the outside has a time limit: the reply is aborted (and so finishes with an
// error) when it has not finished within `milliseconds`; `onTimeout` runs just before, for a log
// line. The timer dies with the reply.
void abortReplyAfter(QNetworkReply *reply, int milliseconds, std::function<void()> onTimeout = {});

} // namespace Ombrel
