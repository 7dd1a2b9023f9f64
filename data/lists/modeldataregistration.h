#pragma once
// QML registration of data objects, with every name taken from the classes themselves: uncreatable
// types named after the class (namespace left out), refused with "Model data  !", since QML only
// ever receives them. (The list wrappers and the two bases carry "QML.Element" and join the module
// "OmbrelTypes" through OMBREL_TYPES_MODULE_MEMBER, launcher/typesmodule.h.)

#include <QByteArray>
#include <QMetaObject>
#include <QString>
#include <QtQml>

namespace Ombrel {

// The class name without its namespace: "Ombrel::TagModeldata" gives "TagModeldata".
QByteArray modeldataQmlName(const QMetaObject &metaObject);
// The reason QML gives when asked to create a data object.
const QString &modeldataUncreatableReason();

template <typename... Types>
void registerModeldataTypes(const char *uri, int versionMajor, int versionMinor)
{
    (qmlRegisterUncreatableType<Types>(uri, versionMajor, versionMinor,
                                       modeldataQmlName(Types::staticMetaObject).constData(),
                                       modeldataUncreatableReason()),
     ...);
}

} // namespace Ombrel
