#pragma once
// Thin wrappers over Qt's JSON types for rows whose member names are column names: objects built
// from lists of key/value pairs in which an absent (undefined) value leaves the member out,
// members read and written by column, and walks over arrays of rows.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QMetaType>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <type_traits>
#include <utility>

namespace Ombrel {

class FieldDef;
class JsonArray;
class TableDef;

// The JSON key of a column: its name; the empty text for no column.
QString jsonKeyOf(const FieldDef *column);
// The JSON key of a sub-list of a table's rows: the table's name; the empty text for no table.
QString jsonKeyOf(const TableDef *table);

class JsonObject
{
public:
    // One member to be inserted; an undefined value stands for "no member".
    class KeyVal
    {
    public:
        // Restricted to a real QString key so that a braced {"key", value} list stays the
        // (QString, QJsonValue) pair form of JsonObject's constructors.
        template <typename Key, std::enable_if_t<std::is_same<std::decay_t<Key>, QString>::value, int> = 0>
        KeyVal(Key &&key, QJsonValue value) : m_key(std::forward<Key>(key)), m_value(std::move(value)) {}
        KeyVal(const FieldDef *column, const JsonArray &array, bool present);
        // A sub-list of the table's rows, under the table's name.
        KeyVal(const TableDef *table, const JsonArray &array, bool present);
        // The value in the column's JSON form, written as the column's wrapper writes it.
        template <typename F, typename Rules = typename F::ValueRules>
        KeyVal(const F *column, const typename Rules::Value &value, bool present)
            : m_key(jsonKeyOf(column)), m_value(present ? Rules::write(value) : QJsonValue(QJsonValue::Undefined))
        {}
        KeyVal(const KeyVal &) = default;
        KeyVal(KeyVal &&) = default;
        KeyVal &operator=(const KeyVal &) = default;
        KeyVal &operator=(KeyVal &&) = default;
        virtual ~KeyVal() = default;

        const QString &key() const { return m_key; }
        const QJsonValue &value() const { return m_value; }

    private:
        QString m_key;
        QJsonValue m_value;
    };

    JsonObject() = default;
    JsonObject(const JsonObject &) = default;
    JsonObject(JsonObject &&) = default;
    JsonObject(const QJsonObject &json) : m_json(json) {} // NOLINT: a wrapper of its Qt type
    JsonObject(QJsonObject &&json) : m_json(std::move(json)) {} // NOLINT
    JsonObject(std::initializer_list<KeyVal> members);
    JsonObject(std::initializer_list<QPair<QString, QJsonValue>> members);
    virtual ~JsonObject() = default;

    JsonObject &operator=(const JsonObject &) = default;
    JsonObject &operator=(JsonObject &&) = default;
    JsonObject &operator=(const QJsonObject &json);
    JsonObject &operator=(QJsonObject &&json);

    void clear() { m_json = QJsonObject(); }
    int size() const { return m_json.size(); }
    bool isEmpty() const { return m_json.isEmpty(); }

    // Undefined when the key is absent.
    QJsonValue value(const QString &key) const { return m_json.value(key); }
    // Sets the member; an undefined value removes the key instead.
    void insert(const QString &key, const QJsonValue &value);
    void insert(const KeyVal &member) { insert(member.key(), member.value()); }

    // The column's member as an array; empty when absent or not an array.
    JsonArray array(const FieldDef *column) const;
    // The sub-list of the table's rows (the member named like the table); empty when absent or not
    // an array.
    JsonArray array(const TableDef *table) const;
    void insert(const FieldDef *column, const JsonArray &array);

    // The column's member read as the column's wrapper reads it (text, integer, date, date-time ...).
    template <typename F, typename Rules = typename F::ValueRules>
    typename Rules::Value get(const F *column) const
    {
        return Rules::read(m_json.value(jsonKeyOf(column)));
    }

    QJsonObject toObject() const { return m_json; }
    const QJsonObject &object() const { return m_json; }

    QJsonObject::const_iterator begin() const { return m_json.constBegin(); }
    QJsonObject::const_iterator end() const { return m_json.constEnd(); }

    friend bool operator==(const JsonObject &a, const JsonObject &b) { return a.m_json == b.m_json; }
    friend bool operator!=(const JsonObject &a, const JsonObject &b) { return a.m_json != b.m_json; }

private:
    QJsonObject m_json;
};

class JsonArray
{
public:
    JsonArray() = default;
    JsonArray(const JsonArray &) = default;
    JsonArray(JsonArray &&) = default;
    JsonArray(const QJsonArray &array) : m_array(array) {} // NOLINT: a wrapper of its Qt type
    JsonArray(QJsonArray &&array) : m_array(std::move(array)) {} // NOLINT
    JsonArray(std::initializer_list<JsonObject> objects);
    virtual ~JsonArray() = default;

    JsonArray &operator=(const JsonArray &) = default;
    JsonArray &operator=(JsonArray &&) = default;
    JsonArray &operator=(const QJsonArray &array);
    JsonArray &operator=(QJsonArray &&array);

    void clear() { m_array = QJsonArray(); }
    int size() const { return m_array.size(); }
    bool isEmpty() const { return m_array.isEmpty(); }

    bool contains(const QJsonValue &value) const { return m_array.contains(value); }
    bool contains(const JsonObject &object) const { return m_array.contains(object.object()); }
    bool contains(const JsonArray &array) const { return m_array.contains(array.m_array); }

    void append(const QJsonValue &value) { m_array.append(value); }
    void append(const JsonObject &object) { m_array.append(object.object()); }
    void append(const JsonArray &array) { m_array.append(array.m_array); }
    void prepend(const QJsonValue &value) { m_array.prepend(value); }
    void prepend(const JsonObject &object) { m_array.prepend(object.object()); }
    void prepend(const JsonArray &array) { m_array.prepend(array.m_array); }
    void insert(int index, const QJsonValue &value) { m_array.insert(index, value); }
    void insert(int index, const JsonObject &object) { m_array.insert(index, object.object()); }
    void insert(int index, const JsonArray &array) { m_array.insert(index, array.m_array); }
    // Every element of `other`, one by one; appending an array to itself doubles it.
    void appendAll(const JsonArray &other);

    // Out-of-range indexes and empty arrays change nothing.
    void removeAt(int index);
    void removeFirst();
    void removeLast();

    // Undefined when there is no such element.
    QJsonValue at(int index) const;
    QJsonValue first() const { return at(0); }
    QJsonValue last() const { return at(m_array.size() - 1); }
    // Empty when the array is empty or the element is not an object.
    JsonObject firstObject() const { return first().toObject(); }
    JsonObject lastObject() const { return last().toObject(); }

    QJsonArray toArray() const { return m_array; }
    const QJsonArray &array() const { return m_array; }

    QJsonArray::const_iterator begin() const { return m_array.constBegin(); }
    QJsonArray::const_iterator end() const { return m_array.constEnd(); }

    friend bool operator==(const JsonArray &a, const JsonArray &b) { return a.m_array == b.m_array; }
    friend bool operator!=(const JsonArray &a, const JsonArray &b) { return a.m_array != b.m_array; }

private:
    QJsonArray m_array;
};

namespace Impl {

// An input iterator over a JSON container whose elements are handed out converted to Value.
template <typename Iterator, typename Value>
class AbstractWrapper
{
public:
    explicit AbstractWrapper(Iterator position) : m_position(position) {}
    virtual ~AbstractWrapper() = default;

    virtual Value value() const = 0;

    Value operator*() const { return value(); }
    AbstractWrapper &operator++()
    {
        ++m_position;
        return *this;
    }
    bool operator==(const AbstractWrapper &other) const { return m_position == other.m_position; }
    bool operator!=(const AbstractWrapper &other) const { return m_position != other.m_position; }

protected:
    Iterator m_position;
};

// Rows of an array: an element that is not an object is an empty object.
class QJsonObjectsArrayWrapper : public AbstractWrapper<QJsonArray::const_iterator, QJsonObject>
{
public:
    using AbstractWrapper::AbstractWrapper;
    QJsonObject value() const override { return (*m_position).toObject(); }
};

class JsonObjectsArrayWrapper : public AbstractWrapper<QJsonArray::const_iterator, JsonObject>
{
public:
    using AbstractWrapper::AbstractWrapper;
    JsonObject value() const override { return (*m_position).toObject(); }
};

// Texts of an array: an element that is not a string is the empty text.
class StringsArrayWrapper : public AbstractWrapper<QJsonArray::const_iterator, QString>
{
public:
    using AbstractWrapper::AbstractWrapper;
    QString value() const override { return (*m_position).toString(); }
};

// Members of an object as (key, value) pairs.
class QJsonObjectMembersWrapper : public AbstractWrapper<QJsonObject::const_iterator, QPair<QString, QJsonValue>>
{
public:
    using AbstractWrapper::AbstractWrapper;
    QPair<QString, QJsonValue> value() const override { return { m_position.key(), m_position.value() }; }
};

// A range-for view: `for (const QJsonObject &row : jsonObjectsOf(array))`.
template <typename Wrapper, typename Container>
class WrappedRange
{
public:
    explicit WrappedRange(const Container &container) : m_container(container) {}
    Wrapper begin() const { return Wrapper(m_container.constBegin()); }
    Wrapper end() const { return Wrapper(m_container.constEnd()); }

private:
    Container m_container; // implicitly shared: keeps the iterated data alive
};

} // namespace Impl

inline Impl::WrappedRange<Impl::QJsonObjectsArrayWrapper, QJsonArray> jsonObjectsOf(const QJsonArray &array)
{
    return Impl::WrappedRange<Impl::QJsonObjectsArrayWrapper, QJsonArray>(array);
}
inline Impl::WrappedRange<Impl::JsonObjectsArrayWrapper, QJsonArray> jsonObjectWrappersOf(const QJsonArray &array)
{
    return Impl::WrappedRange<Impl::JsonObjectsArrayWrapper, QJsonArray>(array);
}
inline Impl::WrappedRange<Impl::StringsArrayWrapper, QJsonArray> jsonStringsOf(const QJsonArray &array)
{
    return Impl::WrappedRange<Impl::StringsArrayWrapper, QJsonArray>(array);
}
inline Impl::WrappedRange<Impl::QJsonObjectMembersWrapper, QJsonObject> jsonMembersOf(const QJsonObject &object)
{
    return Impl::WrappedRange<Impl::QJsonObjectMembersWrapper, QJsonObject>(object);
}

// What Qt 5's parser takes and then mishandles, so outside JSON holding it is refused before Qt
// parses it: an object that names a key twice (keys compared as decoded text; Qt keeps the last
// value and leaks the array or object it replaces), and a control character written raw inside a
// string, which JSON forbids (Qt compares keys only up to a raw NUL, so an object holding such
// keys has them out of order and misses them on lookup). The text's validity is not judged
// otherwise, and the scan stops at the first fault.
enum class JsonTextFault { None, RepeatedKey, RawControlCharacter };
JsonTextFault jsonTextFault(const QByteArray &bytes);
// Whether the first fault of the text is a repeated key.
bool hasDuplicateKeys(const QByteArray &bytes);
// Qt's parser behind that refusal: a null document for a text with a fault, as for one that does
// not parse.
QJsonDocument parseJson(const QByteArray &bytes);

// Parsing never reports an error: bytes that are not a JSON object (array) give an empty one, and
// so do bytes with a fault (parseJson).
QJsonObject jsonObjectFromBytes(const QByteArray &bytes);
QJsonObject jsonObjectFromText(const QString &text);
QJsonArray jsonArrayFromBytes(const QByteArray &bytes);
QJsonArray jsonArrayFromText(const QString &text);

QString jsonToText(const QJsonObject &object, bool indented);
QString jsonToText(const QJsonArray &array, bool indented);

QJsonArray jsonArrayFromStringList(const QStringList &texts);
QJsonArray concatJsonArrays(const QJsonArray &first, const QJsonArray &second);
// Elements that are not strings give the empty text.
QStringList stringListFromJsonArray(const QJsonArray &array);
QSet<QString> stringSetFromJsonArray(const QJsonArray &array);

} // namespace Ombrel

// QML hands a JavaScript object to an invokable taking a JsonObject as a QVariantMap: the
// conversion is registered when the application object is built (core/json.cpp).
Q_DECLARE_METATYPE(Ombrel::JsonObject)
