/*
 * Makes the layout classes known to QML under one module URI at version 1.0. Attached-settings
 * classes and enum holders are registered as uncreatable types, so any attempt to create one fails
 * with a fixed reason text. The containers are registered as creatable items. A QML name drops a
 * leading QQuick or QQml from the class name unless a name is given. registerLayoutTypes runs the
 * three groups in turn.
 */
#include "qml/layouts/layoutregistration.h"

#include "core/enums.h"

#include "qml/layouts/containerattached.h"
#include "qml/layouts/extraanchors.h"
#include "qml/layouts/gridcontainer.h"
#include "qml/layouts/layoutdirections.h"
#include "qml/layouts/linearcontainers.h"
#include "qml/layouts/tablecontainer.h"

#include <QMetaType>
#include <QtQml/qqml.h>

namespace OmbrelLayoutRegistration {

const QString &attachedReason()
{
    static const QString reason = QStringLiteral("Attached-object class !");
    return reason;
}

const QString &enumReason()
{
    static const QString reason = QStringLiteral("Enum-class !");
    return reason;
}

// QML sees a layout class under its class name without the toolkit-style prefix, unless it is
// given a name of its own.
QByteArray qmlName(const QMetaObject &meta, const char *ownName = nullptr)
{
    if (ownName)
        return QByteArray(ownName);
    // For example, QQuickGridContainer becomes GridContainer, and a class name with neither prefix
    // stays whole.
    QByteArray name(meta.className());
    for (const char *prefix : {"QQuick", "QQml"}) {
        if (name.startsWith(prefix))
            return name.mid(int(qstrlen(prefix)));
    }
    return name;
}

template <typename T>
void registerAttached(const char *uri, const char *ownName = nullptr)
{
    qmlRegisterUncreatableType<T>(uri, 1, 0, qmlName(T::staticMetaObject, ownName).constData(), attachedReason());
}

// Besides the QML name, the holder's enum becomes a meta-type named after the holder, so values
// can travel in queued signals and variants.
template <typename Holder>
void registerEnumHolder(const char *uri)
{
    static_assert(Ombrel::isSoundEnumHolder<Holder>(), "a holder declares enum Type : int");
    qmlRegisterUncreatableType<Holder>(uri, 1, 0, qmlName(Holder::staticMetaObject).constData(), enumReason());
    const QByteArray typeName = QByteArray(Holder::staticMetaObject.className()) + "::Type";
    // The meta-type name is global while the QML type is tied to a URI, so a call for a second URI
    // finds the name already known and skips it.
    if (QMetaType::type(typeName.constData()) == QMetaType::UnknownType)
        qRegisterMetaType<typename Holder::Type>(typeName.constData());
}

template <typename T>
void registerItem(const char *uri, const char *ownName = nullptr)
{
    qmlRegisterType<T>(uri, 1, 0, qmlName(T::staticMetaObject, ownName).constData());
}

} // namespace OmbrelLayoutRegistration

namespace Ombrel {

void registerLayoutAttachedTypes(const char *uri)
{
    using namespace OmbrelLayoutRegistration;
    // TableCell and Container replace the prefix-stripped class names, while QQuickExtraAnchors is
    // seen as ExtraAnchors.
    registerAttached<QQmlTableAttachedObject>(uri, "TableCell");
    registerAttached<QQuickContainerAttachedObject>(uri, "Container");
    registerAttached<QQuickExtraAnchors>(uri);
}

void registerLayoutEnumTypes(const char *uri)
{
    using namespace OmbrelLayoutRegistration;
    registerEnumHolder<FlowDirections>(uri);
    registerEnumHolder<HorizontalDirections>(uri);
    registerEnumHolder<QQmlTableCellPosH>(uri);
    registerEnumHolder<QQmlTableCellPosV>(uri);
    registerEnumHolder<VerticalDirections>(uri);
}

void registerLayoutItemTypes(const char *uri)
{
    using namespace OmbrelLayoutRegistration;
    // The table division is seen as TableDiv, not as its prefix-stripped class name.
    registerItem<QQmlTableDivision>(uri, "TableDiv");
    registerItem<QQuickColumnContainer>(uri);
    registerItem<QQuickGridContainer>(uri);
    registerItem<QQuickRowContainer>(uri);
    registerItem<QQuickStackContainer>(uri);
    registerItem<QQuickTableContainer>(uri);
}

void registerLayoutTypes(const char *uri)
{
    // Attached types come first, then enums, then the items.
    registerLayoutAttachedTypes(uri);
    registerLayoutEnumTypes(uri);
    registerLayoutItemTypes(uri);
}

} // namespace Ombrel
