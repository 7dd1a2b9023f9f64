#pragma once
// Conversions between the values of an enum holder's `Type` and their key texts, through the
// holder's meta-enumeration. Whatever is not a declared key or value becomes the holder's first
// enumerator (the key that means "no value"), read from the meta-enumeration rather than assumed
// to be -1.
//
// Keys are looked up exactly as given: no case folding, no trimming, no "Holder::" qualification.
// Normalising a user's text is the column types' business, never this one's, so that JSON from the
// server is read as strictly here as everywhere else.

#include <QJsonValue>
#include <QLatin1String>
#include <QMetaEnum>
#include <QMetaObject>
#include <QString>

namespace Ombrel {

template <typename E>
class EnumHelper
{
public:
    // The holder's "Type", looked up once.
    static const QMetaEnum &metaEnum()
    {
        static const QMetaEnum meta = E::staticMetaObject.enumerator(E::staticMetaObject.indexOfEnumerator("Type"));
        return meta;
    }

    // The first declared enumerator: what every unknown key or value turns into.
    static int firstValue() { return metaEnum().value(0); }

    // The value whose key is exactly the text; the first enumerator otherwise (the empty text
    // included).
    static int fromString(const QString &key)
    {
        // Keys are ASCII: a text with characters outside Latin-1 can equal none of them.
        const QMetaEnum &meta = metaEnum();
        for (int index = 0, count = meta.keyCount(); index < count; ++index) {
            if (key == QLatin1String(meta.key(index)))
                return meta.value(index);
        }
        return firstValue();
    }

    // A JSON string is looked up unchanged; any other JSON value gives the first enumerator.
    static int fromJson(const QJsonValue &json) { return fromString(json.isString() ? json.toString() : QString()); }

    // The value itself when declared, the first enumerator otherwise.
    static int validate(int value)
    {
        const QMetaEnum &meta = metaEnum();
        for (int index = 0, count = meta.keyCount(); index < count; ++index) {
            if (meta.value(index) == value)
                return value;
        }
        return firstValue();
    }

    // The key of the value (the first declared one where keys share a value); the empty text for
    // an undeclared value.
    static QString toString(int value) { return QLatin1String(metaEnum().valueToKey(value)); }
};

} // namespace Ombrel
