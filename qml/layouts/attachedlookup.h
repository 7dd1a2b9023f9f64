#pragma once

#include <QtQml/qqml.h>
#include <QtQuick/QQuickItem>

namespace Ombrel {

// The attached object of type T that QML already made for `object`, or null; never creates one.
// Qt's own template caches the factory on first call, even when the type is not registered yet,
// which would blind every later lookup; this one only keeps a factory once it has found one.
template <typename T>
T *findLayoutAttached(const QObject *object)
{
    static QQmlAttachedPropertiesFunc factory = nullptr;
    if (!object)
        return nullptr;
    if (!factory)
        factory = qmlAttachedPropertiesFunction(nullptr, &T::staticMetaObject);
    if (!factory)
        return nullptr;
    return qobject_cast<T *>(qmlAttachedPropertiesObject(const_cast<QObject *>(object), factory, false));
}

// Every layout follows the children it lays out: a new child is watched, a leaving one is
// released, and either way the next polish pass lays the children out again.
template <typename Layout>
void followChildChange(Layout *layout, QQuickItem::ItemChange change, const QQuickItem::ItemChangeData &value)
{
    if (!value.item)
        return;
    if (change == QQuickItem::ItemChildAddedChange)
        layout->watchChild(value.item);
    else if (change == QQuickItem::ItemChildRemovedChange)
        layout->unwatchChild(value.item);
    else
        return;
    layout->polish();
}

} // namespace Ombrel
