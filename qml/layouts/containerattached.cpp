/*
 * Creates the per-child Container settings object, parented to the child QML attaches it to.
 */
#include "qml/layouts/containerattached.h"

QQuickContainerAttachedObject::QQuickContainerAttachedObject(QObject *parent)
    : QObject(parent)
{
}

QQuickContainerAttachedObject *QQuickContainerAttachedObject::qmlAttachedProperties(QObject *object)
{
    return new QQuickContainerAttachedObject(object);
}
