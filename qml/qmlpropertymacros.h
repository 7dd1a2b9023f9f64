#pragma once
// Property families of the presentation items, declared once. moc expands these macros (it sees
// their definitions through this header), so a class still carries its own literal Q_OBJECT and
// gets ordinary meta-properties. Each macro ends in `private:`; declaration order is property
// order, signal order and member order alike.
//
// The write rule of every settable property: an equal value is refused (false, nothing emitted);
// otherwise the value is stored, the notify signal carries the new value and the slot returns
// true. Equality is the type's own `==`, so a NaN double always counts as a change.

#include <QObject>

// The body shared by every writer: the parameter carries the property's own name.
#define OMBREL_PROPERTY_STORE_(name)                                                               \
    {                                                                                              \
        if (m_##name == name)                                                                      \
            return false;                                                                          \
        m_##name = name;                                                                           \
        Q_EMIT name##Changed(m_##name);                                                            \
        return true;                                                                               \
    }

// The same rule for a notify signal without argument; `value` names the writer's parameter.
#define OMBREL_BARE_PROPERTY_STORE_(name, value)                                                   \
    {                                                                                              \
        if (m_##name == value)                                                                     \
            return false;                                                                          \
        m_##name = value;                                                                          \
        Q_EMIT name##Changed();                                                                    \
        return true;                                                                               \
    }

// Read-write: getter, `set_<name>` slot, `<name>Changed(value)` signal, member with its initial
// value (the trailing arguments; empty means value-initialised).
#define OMBREL_RW_PROPERTY(Type, name, ...)                                                        \
    Q_PROPERTY(Type name READ name WRITE set_##name NOTIFY name##Changed)                          \
public:                                                                                            \
    Type name() const { return m_##name; }                                                         \
    Q_SLOT bool set_##name(Type name) OMBREL_PROPERTY_STORE_(name)                                  \
    Q_SIGNAL void name##Changed(Type name);                                                        \
                                                                                                   \
private:                                                                                           \
    Type m_##name{__VA_ARGS__};

// Read-only from QML but changing: getter, notify signal, and `update_<name>` following the write
// rule, for the C++ code that computes the value (the class itself, or the layout that owns it).
#define OMBREL_RO_PROPERTY(Type, name, ...)                                                        \
    Q_PROPERTY(Type name READ name NOTIFY name##Changed)                                           \
public:                                                                                            \
    Type name() const { return m_##name; }                                                         \
    Q_SIGNAL void name##Changed(Type name);                                                        \
    bool update_##name(Type name) OMBREL_PROPERTY_STORE_(name)                                      \
                                                                                                   \
private:                                                                                           \
    Type m_##name{__VA_ARGS__};

// Constant: getter and member, no signal.
#define OMBREL_CONSTANT_PROPERTY(Type, name, ...)                                                  \
    Q_PROPERTY(Type name READ name CONSTANT)                                                       \
public:                                                                                            \
    Type name() const { return m_##name; }                                                         \
                                                                                                   \
private:                                                                                           \
    Type m_##name{__VA_ARGS__};
