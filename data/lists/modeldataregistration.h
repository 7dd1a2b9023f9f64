#pragma once
// QML registration of data objects and list wrappers, with every name taken from the classes
// themselves, never typed again:
// - data objects: uncreatable types named after the class (namespace left out), refused with
//   "Model data  !", since QML only ever receives them;
// - classes that carry a "QML.Element" class info (AbstractModeldata, AbstractListModelWrapper and
//   every typed list wrapper): registered under that name through Qt's class-info registration,
//   which reads "QML.Creatable" / "QML.UncreatableReason" from the class's own class infos only.
//   The two bases are refused with "Abstract base class !"; a typed list wrapper, being abstract,
//   is refused with Qt's own text.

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

template <typename... Types>
void registerQmlElementTypes(const char *uri, int versionMajor)
{
    qmlRegisterTypesAndRevisions<Types...>(uri, versionMajor);
}

} // namespace Ombrel
