#include "data/fields/wrapperdef.h"

#include "data/lists/recordwatch.h"

#include <QCoreApplication>
#include <QQmlEngine>

namespace Ombrel {

WrapperDef::WrapperDef(QObject *parent)
    : QObject(parent)
{
    // QML never deletes an object that has a parent, so a wrapper held by its data object is safe
    // as it is; marking it too would give every column of every row its own QML data block (some
    // 160 bytes, 40% of a loaded row). A wrapper made without a parent is marked.
    if (!parent)
        QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
}

QEvent::Type WrapperDef::typingEndedEvent()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

// Sent, not posted: the rows must be announced within the step that ends the typing, right after
// its value signals, as a signal would be. A wrapper nobody filters ignores it.
void WrapperDef::announceTypingEnded()
{
    QEvent ended(typingEndedEvent());
    QCoreApplication::sendEvent(this, &ended);
}

QObject *WrapperDef::recordWatch()
{
    return RecordWatch::of(this);
}

QEvent::Type WrapperDef::reloadedEvent()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

// Sent, not posted, for the same reason: whoever holds something for the record drops it within
// the step, before anything else (a bound of the box) can act on the record's new values.
void WrapperDef::announceReloaded()
{
    QEvent reloaded(reloadedEvent());
    QCoreApplication::sendEvent(this, &reloaded);
}

} // namespace Ombrel
