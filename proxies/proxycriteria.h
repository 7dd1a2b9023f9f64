#pragma once
// Declaration macros of the proxies' criteria: one line per filter property, in property order,
// each declaring the property, its accessor, its setter, its NOTIFY signal, the member with its
// default, and the connection of the signal to the proxy's full invalidate(). invalidate() (never
// the filter-only invalidation) runs synchronously, so `length` is right when the write returns.
//
//     class PetModelProxy : public ModelProxyBase<PetModeldataLite>
//     {
//         Q_OBJECT
//         OMBREL_PROXY_CRITERION(QString, filter, setFilter, QString())     // plain WRITE
//         OMBREL_PROXY_SLOT_CRITERION(QString, section, QString())          // slot set_section
//         OMBREL_PROXY_ENUM_CRITERION(AnimalType, type, setType)            // int, validated
//         OMBREL_PROXY_DAY_CRITERION(when, setWhen)                         // "yyyy-MM-dd"
//         ...
//     };
//
// Plain setters emit a signal without argument; set_ slots return whether the value changed and
// emit it. moc expands these macros (it sees their definitions through this header), so every
// class still carries a literal Q_OBJECT.

#include "core/datetimetext.h"
#include "data/fields/enumhelper.h"
#include "proxies/modelproxybase.h"

#include <QDate>
#include <QString>

#include <type_traits>

namespace Ombrel {

// A member that exists for its initialiser: it runs one step of construction at its place in the
// declaration order.
struct ProxyHook
{
    explicit ProxyHook(bool) {}
};

template <typename Proxy, typename... Args>
bool invalidateOn(Proxy *proxy, void (Proxy::*notify)(Args...))
{
    QObject::connect(proxy, notify, proxy, &QSortFilterProxyModel::invalidate);
    return true;
}

template <typename V>
bool assignCriterion(V &member, const V &value)
{
    if (member == value)
        return false;
    member = value;
    return true;
}

} // namespace Ombrel

#define OMBREL_PROXY_HOOK_(name) \
    ::Ombrel::ProxyHook hook_##name{::Ombrel::invalidateOn(this, &std::remove_pointer_t<decltype(this)>::name##Changed)};

// A criterion with a plain WRITE accessor; its signal has no argument.
#define OMBREL_PROXY_CRITERION(Type, name, Setter, initial) \
    Q_PROPERTY(Type name READ name WRITE Setter NOTIFY name##Changed FINAL) \
public: \
    Type name() const { return m_##name; } \
    void Setter(const Type &value) \
    { \
        if (::Ombrel::assignCriterion(m_##name, value)) \
            Q_EMIT name##Changed(); \
    } \
Q_SIGNALS: \
    void name##Changed(); \
\
protected: \
    Type m_##name = initial; \
\
private: \
    OMBREL_PROXY_HOOK_(name) \
\
public:

// A criterion written by the slot set_<name>, which returns whether the value changed; its signal
// carries the new value.
#define OMBREL_PROXY_SLOT_CRITERION(Type, name, initial) \
    Q_PROPERTY(Type name READ name WRITE set_##name NOTIFY name##Changed FINAL) \
public: \
    Type name() const { return m_##name; } \
public Q_SLOTS: \
    bool set_##name(Type value) \
    { \
        if (!::Ombrel::assignCriterion(m_##name, value)) \
            return false; \
        Q_EMIT name##Changed(m_##name); \
        return true; \
    } \
Q_SIGNALS: \
    void name##Changed(Type name); \
\
protected: \
    Type m_##name = initial; \
\
private: \
    OMBREL_PROXY_HOOK_(name) \
\
public:

// An int criterion holding a value of Holder::Type: a value the enumeration does not declare is
// stored as its first value (UNKNOWN). Default UNKNOWN (-1); plain WRITE.
#define OMBREL_PROXY_ENUM_CRITERION(Holder, name, Setter) \
    Q_PROPERTY(int name READ name WRITE Setter NOTIFY name##Changed FINAL) \
public: \
    int name() const { return m_##name; } \
    void Setter(int value) \
    { \
        if (::Ombrel::assignCriterion(m_##name, ::Ombrel::EnumHelper<Holder>::validate(value))) \
            Q_EMIT name##Changed(); \
    } \
Q_SIGNALS: \
    void name##Changed(); \
\
protected: \
    int m_##name = -1; \
\
private: \
    OMBREL_PROXY_HOOK_(name) \
\
public:

// A day, text in QML ("yyyy-MM-dd", the head of a longer text; empty for no day), held as a date
// and compared by day. Plain WRITE.
#define OMBREL_PROXY_DAY_CRITERION(name, Setter) \
    Q_PROPERTY(QString name READ name WRITE Setter NOTIFY name##Changed FINAL) \
public: \
    QString name() const { return ::Ombrel::formatStorageDate(m_##name); } \
    void Setter(const QString &text) \
    { \
        if (::Ombrel::assignCriterion(m_##name, ::Ombrel::parseStorageDate(text))) \
            Q_EMIT name##Changed(); \
    } \
Q_SIGNALS: \
    void name##Changed(); \
\
protected: \
    QDate m_##name; \
\
private: \
    OMBREL_PROXY_HOOK_(name) \
\
public:

namespace Ombrel {

// The wrapper an own/portal pair stands for: the own one wherever its loaded value is set. The
// same choice as the data objects' merged views, without a cast per row.
template <typename W>
const W &mergedOf(const W &own, const W &portal)
{
    return own.isDefault() ? portal : own;
}

} // namespace Ombrel
