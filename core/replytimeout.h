#pragma once

#include <QtGlobal>

#include <functional>

class QNetworkReply;

namespace Ombrel {

// Every request to the outside has a time limit: the reply is aborted (and so finishes with an
// error) when it has not finished within `milliseconds`; `onTimeout` runs just before, for a log
// line. The timer dies with the reply. For a request whose answer is a few bytes at most.
void abortReplyAfter(QNetworkReply *reply, int milliseconds, std::function<void()> onTimeout = {});

// How much longer than its limit of silence a transfer may last in all.
constexpr int replyGuardFactor = 60;

// A limit of silence, for a request whose answer (or body) may be large: the reply is aborted when
// `silenceMs` pass without a byte received or sent, so a slow line still finishes a large transfer
// and a stalled one does not hold it. A transfer that keeps trickling is aborted all the same after
// `totalMs` in all (replyGuardFactor × `silenceMs` unless given). `onTimeout` runs just before either
// abort, for a log line; the timers die with the reply. The clocks start now: for a reply Qt may
// keep waiting for a connection (more than six requests to one server at once), call it when the
// request goes out (RequestGate), or it is timed while unsent.
void abortReplyWhenSilent(QNetworkReply *reply, int silenceMs, std::function<void()> onTimeout = {}, qint64 totalMs = 0);

} // namespace Ombrel
