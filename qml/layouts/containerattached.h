#pragma once

#include "qml/layouts/layoutproperty.h"

#include <QObject>
#include <QtQml/qqml.h>

// What a child tells the row, column, stack and grid containers about itself. QML creates it
// on first use of `Container.xxx`; a child without one reads as all defaults.
class QQuickContainerAttachedObject : public QObject
{
    Q_OBJECT
    OMBREL_RW_PROPERTY(int, forcedWidth, 0)
    OMBREL_RW_PROPERTY(int, forcedHeight, 0)
    OMBREL_RW_PROPERTY(int, verticalStretch, 0)
    OMBREL_RW_PROPERTY(int, horizontalStretch, 0)
    OMBREL_RW_PROPERTY(bool, ignored, false)

public:
    explicit QQuickContainerAttachedObject(QObject *parent = nullptr);

    static QQuickContainerAttachedObject *qmlAttachedProperties(QObject *object);
};

QML_DECLARE_TYPEINFO(QQuickContainerAttachedObject, QML_HAS_ATTACHED_PROPERTIES)
