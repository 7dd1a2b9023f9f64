/*
 * Calling registerQmlItemsForTests makes these types importable from QML. The abstract bases and
 * enum holders are registered as uncreatable, so QML can use their names and enum values, but
 * creating one fails with the given message.
 */
#pragma once
// The presentation items under their QML names, for tests that load QML before the application's
// own module registration exists in them.

#include "qml/drawablearea.h"
#include "qml/numbervalidator.h"
#include "qml/ringarc.h"
#include "qml/roundedrectangle.h"
#include "qml/theme.h"
#include "qml/windowiconhelper.h"

#include <QtQml>

inline void registerQmlItemsForTests()
{
    // All types share module OmbrelCommon at version 1.0, so QML imports them with "import
    // OmbrelCommon 1.0".
    const char *uri = "OmbrelCommon";
    // One message shared by the abstract bases, which QML may name but never create.
    const QString abstract = QStringLiteral("Abstract base class !");
    qmlRegisterUncreatableType<QQmlAbstractGradientMaterial>(uri, 1, 0, "AbstractGradientMaterial", abstract);
    qmlRegisterUncreatableType<QQmlAbstractMaterial>(uri, 1, 0, "AbstractMaterial", abstract);
    qmlRegisterType<QQmlFlatColorMaterial>(uri, 1, 0, "FlatColorMaterial");
    qmlRegisterType<QQmlHorizontalGradientMaterial>(uri, 1, 0, "HorizontalGradientMaterial");
    qmlRegisterType<QQmlVerticalGradientMaterial>(uri, 1, 0, "VerticalGradientMaterial");
    qmlRegisterType<QQuickRoundedRectangleItem>(uri, 1, 0, "RoundedRectangle");
    qmlRegisterType<QQuickWindowIconHelper>(uri, 1, 0, "WindowIconHelper");
    qmlRegisterType<Ombrel::DrawableArea>(uri, 1, 0, "DrawableArea");
    qmlRegisterType<Ombrel::NumberValidator>(uri, 1, 0, "NumberValidator");
    qmlRegisterType<RingArc>(uri, 1, 0, "RingArc");
    qmlRegisterUncreatableType<AgendaPalette>(uri, 1, 0, "AgendaPalette", QStringLiteral("Enum-class !"));
    // Registering the enum's meta-type under this qualified name lets the meta-type system find it
    // by that name.
    qRegisterMetaType<AgendaPalette::Type>("AgendaPalette::Type");
    qmlRegisterUncreatableType<Country>(uri, 1, 0, "Country", QStringLiteral("Enum-class !"));
    qRegisterMetaType<Country::Type>("Country::Type");
    qmlRegisterUncreatableType<Ombrel::ClientBase>(uri, 1, 0, "ClientBase", abstract);
    // Every engine gets the one program-owned instance.
    qmlRegisterSingletonType<Ombrel::Theme>(uri, 1, 0, "Theme", [](QQmlEngine *, QJSEngine *) -> QObject * {
        return Ombrel::Theme::instance();
    });
}
