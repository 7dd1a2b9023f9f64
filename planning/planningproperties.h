#pragma once
// Property families of the planning objects, declared once (moc expands these macros; each class
// keeps its literal Q_OBJECT). Every writer stores and notifies only when the value differs and
// returns whether it did. Dates and times are held typed and shown to QML as their storage texts
// ("yyyy-MM-dd", "hh:mm"): reading an invalid value gives the empty text, writing parses the head
// of the text and keeps the invalid value for anything else.

#include "core/datetimetext.h"
#include "qml/qmlpropertymacros.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QTime>

// Read-write, with a `set_<name>` writer and a notify signal without argument.
#define OMBREL_BARE_NOTIFY_PROPERTY(Type, name, ...)                                              \
    Q_PROPERTY(Type name READ name WRITE set_##name NOTIFY name##Changed FINAL)                    \
public:                                                                                            \
    const Type &name() const { return m_##name; }                                                  \
    bool set_##name(const Type &value) OMBREL_BARE_PROPERTY_STORE_(name, value)                    \
    Q_SIGNAL void name##Changed();                                                                 \
                                                                                                   \
private:                                                                                           \
    Type m_##name{__VA_ARGS__};

// A typed value shown as text: the getter formats, `<name>Value()` gives the value itself and the
// private `store_<name>` writes it.
#define OMBREL_TEXT_HELD_VALUE_(Held, name, format)                                                \
public:                                                                                            \
    QString name() const { return format(m_##name); }                                              \
    const Held &name##Value() const { return m_##name; }                                           \
    Q_SIGNAL void name##Changed();                                                                 \
                                                                                                   \
private:                                                                                           \
    bool store_##name(const Held &value) OMBREL_BARE_PROPERTY_STORE_(name, value)                  \
    Held m_##name;

#define OMBREL_TEXT_HELD_PROPERTY_(Held, name, parse, format)                                      \
    Q_PROPERTY(QString name READ name WRITE set_##name NOTIFY name##Changed FINAL)                 \
public:                                                                                            \
    bool set_##name(const QString &text) { return store_##name(parse(text)); }                     \
    OMBREL_TEXT_HELD_VALUE_(Held, name, format)

// A time of day written and read as "hh:mm".
#define OMBREL_TIME_TEXT_PROPERTY(name)                                                            \
    OMBREL_TEXT_HELD_PROPERTY_(QTime, name, ::Ombrel::parseStorageTime, ::Ombrel::formatStorageTime)

// A day written and read as "yyyy-MM-dd".
#define OMBREL_DATE_TEXT_PROPERTY(name)                                                            \
    OMBREL_TEXT_HELD_PROPERTY_(QDate, name, ::Ombrel::parseStorageDate, ::Ombrel::formatStorageDate)

// Outputs computed by the class itself: read-only for everyone else.
#define OMBREL_TIME_TEXT_OUTPUT(name)                                                              \
    Q_PROPERTY(QString name READ name NOTIFY name##Changed FINAL)                                  \
    OMBREL_TEXT_HELD_VALUE_(QTime, name, ::Ombrel::formatStorageTime)

#define OMBREL_DATE_TEXT_OUTPUT(name)                                                              \
    Q_PROPERTY(QString name READ name NOTIFY name##Changed FINAL)                                  \
    OMBREL_TEXT_HELD_VALUE_(QDate, name, ::Ombrel::formatStorageDate)
