#pragma once

#include <QCoreApplication>
#include <QEvent>

// Runs the deferred deletions a list model scheduled, as the event loop would on its next turn.
inline void flushDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
