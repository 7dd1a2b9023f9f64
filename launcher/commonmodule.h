#pragma once
// The QML module "OmbrelCommon" 1.0 as the program registers it: one table of rows, each naming a
// class of the library, its QML name, its kind of registration and, for types that QML must not
// create, the reason QML reports. Rows keep their place in the table before their class is built;
// such a row registers nothing until its class exists.

#include <QByteArray>
#include <QString>
#include <QVector>

class QJSEngine;
class QObject;
class QQmlEngine;

namespace Ombrel {

// The four texts QML reports when asked to create a type it must not build.
extern const QString QmlReasonAbstractBase;   // abstract bases and bases QML must not build
extern const QString QmlReasonAttachedObject; // attached objects of the layout containers
extern const QString QmlReasonEnumClass;      // enumeration holders
extern const QString QmlReasonModelData;      // schema classes, records and other objects handed to QML

enum class QmlRegistrationKind { Creatable, Singleton, Uncreatable };

struct CommonModuleRow
{
    using Apply = void (*)(const CommonModuleRow& row);

    int group = 0;
    QmlRegistrationKind kind = QmlRegistrationKind::Uncreatable;
    QByteArray qmlName;
    QString reason;      // empty unless the kind is Uncreatable
    QByteArray className; // the C++ class, empty while it is not built yet
    Apply apply = nullptr;

    bool isBuilt() const { return apply != nullptr; }
};

// Every row, in registration order (groups one after the other, rows in their group's order).
const QVector<CommonModuleRow>& commonModuleRows();

// Registers every built row of the table under "OmbrelCommon" 1.0, in table order; an enumeration
// holder's row also makes the holder's enum known to the meta-type system as "<Holder>::Type".
// Called once, before the first QML engine loads anything.
void registerCommonModule();

// The one shared theme, whatever the engine; the theme marks itself as owned by the program.
QObject* themeSingletonProvider(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

// A new trainer utilities object each time an engine asks (once per engine); the engine owns it.
QObject* trainerUtilsSingletonProvider(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

// Puts the component library of the resources on an engine's import path, so that one import of
// "OmbrelCommon" 1.0 gives both the registered types and the component files.
void addCommonImportPath(QQmlEngine* engine);

} // namespace Ombrel
