#pragma once
// The native half of the QML module "OmbrelCommon" 1.0 (the component files are the other half).

#include <QString>

class QJSEngine;
class QObject;
class QQmlEngine;

namespace Ombrel {

// Why QML may not create a type; the texts are what the QML engine reports to a file that tries.
namespace UncreatableReason {
inline const QString abstractBase = QStringLiteral("Abstract base class !");
inline const QString attachedObject = QStringLiteral("Attached-object class !");
inline const QString enumClass = QStringLiteral("Enum-class !");
inline const QString modelData = QStringLiteral("Model data  !");
} // namespace UncreatableReason

inline constexpr char commonModuleUri[] = "OmbrelCommon";

// Registers every native type of "OmbrelCommon" 1.0, group by group, in a fixed order. Called
// once by the program entry, before any QML file is loaded. The list grows as types are added.
void registerCommonModule();

// The one program-owned theme instance, the same for every engine.
QObject *themeSingletonProvider(QQmlEngine *engine, QJSEngine *scriptEngine);

} // namespace Ombrel
