#pragma once
// The property-object walk: the objects of class T held by the properties that an object's class
// declares beyond a given owner class, in property index order. Tables list their columns and the
// schema its tables this way, so that declaring a member property is all it takes to be listed.

#include <QByteArray>
#include <QList>
#include <QMetaObject>
#include <QMetaProperty>
#include <QObject>
#include <QVariant>

namespace Ombrel {

// Properties named "...Merged" are views built from other members, never members themselves.
inline bool isMergedPropertyName(const char *name)
{
    return QByteArray::fromRawData(name, int(qstrlen(name))).endsWith("Merged");
}

// `owner`'s own properties and those of its bases are skipped; a property whose value is not an
// object of class T (or is null) is left out.
template <typename T, typename Container = QList<T *>>
Container collectPropertyObjects(const QObject *object, const QMetaObject &owner, bool skipMerged = true)
{
    Container found;
    const QMetaObject *meta = object->metaObject();
    const int count = meta->propertyCount();
    found.reserve(count - owner.propertyCount());
    for (int index = owner.propertyCount(); index < count; ++index) {
        const QMetaProperty property = meta->property(index);
        if (skipMerged && isMergedPropertyName(property.name()))
            continue;
        const QVariant value = property.read(object);
        QObject *pointer = nullptr;
        if (QMetaType::typeFlags(value.userType()) & QMetaType::PointerToQObject)
            pointer = *static_cast<QObject *const *>(value.constData());
        else if (value.canConvert<T *>())
            pointer = value.value<T *>();
        if (T *item = qobject_cast<T *>(pointer))
            found.append(item);
    }
    return found;
}

} // namespace Ombrel
