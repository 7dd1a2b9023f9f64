#pragma once
// Read-only properties of the basket rows, which are plain objects rather than data objects: QML
// only reads them, the basket alone writes them. The getter returns a reference, so that a text
// property can serve as the key getter of an ObjectListModel; the notify signal carries the new
// value; the private setter stores and signals only a different value.

#include "qml/qmlpropertymacros.h"

#include <QObject>

#define OMBREL_BASKET_PROPERTY(Type, name, ...)                                                    \
    Q_PROPERTY(Type name READ name NOTIFY name##Changed FINAL)                                     \
public:                                                                                            \
    const Type &name() const { return m_##name; }                                                  \
    Q_SIGNAL void name##Changed(Type name);                                                        \
                                                                                                   \
private:                                                                                           \
    bool set_##name(const Type &name) OMBREL_PROPERTY_STORE_(name)                                 \
    Type m_##name{__VA_ARGS__};
