#pragma once
// Declarations of the dashboard's read-only rows, one line per property, in property order. Each
// line also reads its value: the member's initialiser reads the row's JSON object, which the
// constructor exposes through `m_source` for the time the members are built, so the order of the
// lines is the order of reading and a computed value (declared after what it uses) sees the values
// read before it. Values are held typed; dates and times are shown as their storage texts.
//
//     class DashboardPromo : public QObject
//     {
//         Q_OBJECT
//         OMBREL_DASHBOARD_ROW(DashboardPromo)
//         OMBREL_ROW_TEXT(guid, "offer_guid")
//         OMBREL_ROW_DATE(begin, "offer_valid_start")
//         ...
//     };
//
// and, in the source file, OMBREL_DASHBOARD_ROW_DEFINITION(DashboardPromo).

#include "core/datetimetext.h"
#include "core/json.h"
#include "data/fields/enumhelper.h"

#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QTime>

namespace Ombrel {
namespace DashboardJson {

// The reading rules of the rows: anything missing or of another JSON type gives the default.
inline QString text(const QJsonObject &json, const char *key)
{
    const QJsonValue value = json.value(QLatin1String(key));
    return value.isString() ? value.toString() : QString();
}
inline int integer(const QJsonObject &json, const char *key) { return json.value(QLatin1String(key)).toInt(0); }
inline double number(const QJsonObject &json, const char *key) { return json.value(QLatin1String(key)).toDouble(0); }
inline bool boolean(const QJsonObject &json, const char *key) { return json.value(QLatin1String(key)).toBool(false); }
inline QDateTime dateTime(const QJsonObject &json, const char *key) { return parseStorageDateTime(text(json, key)); }
inline QDate date(const QJsonObject &json, const char *key) { return parseStorageDate(text(json, key)); }
inline QTime time(const QJsonObject &json, const char *key) { return parseStorageTime(text(json, key)); }
template <typename Holder>
int enumeration(const QJsonObject &json, const char *key)
{
    return EnumHelper<Holder>::fromJson(json.value(QLatin1String(key)));
}

} // namespace DashboardJson
} // namespace Ombrel

#define OMBREL_DASHBOARD_ROW(Class) \
public: \
    explicit Class(const ::Ombrel::JsonObject &json, QObject *parent = nullptr); \
\
private: \
    /* Only set while the constructor builds the members. */ \
    const QJsonObject *m_source;

#define OMBREL_DASHBOARD_ROW_DEFINITION(Class) \
    Class::Class(const ::Ombrel::JsonObject &json, QObject *parent) \
        : QObject(parent) \
        , m_source(&json.object()) \
    { \
        m_source = nullptr; \
    }

#define OMBREL_ROW_PLAIN_(Type, name, reading) \
    Q_PROPERTY(Type name READ name CONSTANT FINAL) \
public: \
    Type name() const { return m_##name; } \
\
private: \
    Type m_##name = reading;

#define OMBREL_ROW_TEXT(name, key) OMBREL_ROW_PLAIN_(QString, name, ::Ombrel::DashboardJson::text(*m_source, key))
#define OMBREL_ROW_INT(name, key) OMBREL_ROW_PLAIN_(int, name, ::Ombrel::DashboardJson::integer(*m_source, key))
#define OMBREL_ROW_NUMBER(name, key) OMBREL_ROW_PLAIN_(double, name, ::Ombrel::DashboardJson::number(*m_source, key))
#define OMBREL_ROW_BOOL(name, key) OMBREL_ROW_PLAIN_(bool, name, ::Ombrel::DashboardJson::boolean(*m_source, key))
// An enumeration read by its key text, shown as its integer value.
#define OMBREL_ROW_ENUM(Holder, name, key) \
    OMBREL_ROW_PLAIN_(int, name, ::Ombrel::DashboardJson::enumeration<Holder>(*m_source, key))

// A typed value shown as text; `<name>Value()` gives the value itself.
#define OMBREL_ROW_HELD_(Held, name, key, read, format) \
    Q_PROPERTY(QString name READ name CONSTANT FINAL) \
public: \
    QString name() const { return format(m_##name); } \
    const Held &name##Value() const { return m_##name; } \
\
private: \
    Held m_##name = read(*m_source, key);

#define OMBREL_ROW_DATETIME(name, key) \
    OMBREL_ROW_HELD_(QDateTime, name, key, ::Ombrel::DashboardJson::dateTime, ::Ombrel::formatStorageDateTime)
#define OMBREL_ROW_DATE(name, key) \
    OMBREL_ROW_HELD_(QDate, name, key, ::Ombrel::DashboardJson::date, ::Ombrel::formatStorageDate)
#define OMBREL_ROW_TIME(name, key) \
    OMBREL_ROW_HELD_(QTime, name, key, ::Ombrel::DashboardJson::time, ::Ombrel::formatStorageTime)
