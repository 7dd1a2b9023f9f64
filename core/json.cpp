#include "core/json.h"

#include <QCoreApplication>
#include <QVariantMap>

namespace Ombrel {

namespace {

void registerJsonObjectConversions()
{
    QMetaType::registerConverter<QVariantMap, JsonObject>(
        [](const QVariantMap &map) { return JsonObject(QJsonObject::fromVariantMap(map)); });
    QMetaType::registerConverter<QJsonObject, JsonObject>([](const QJsonObject &json) { return JsonObject(json); });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerJsonObjectConversions)

JsonObject::JsonObject(std::initializer_list<KeyVal> members)
{
    for (const KeyVal &member : members)
        insert(member.key(), member.value());
}

JsonObject::JsonObject(std::initializer_list<QPair<QString, QJsonValue>> members)
{
    for (const auto &member : members)
        insert(member.first, member.second);
}

JsonObject &JsonObject::operator=(const QJsonObject &json)
{
    m_json = json;
    return *this;
}

JsonObject &JsonObject::operator=(QJsonObject &&json)
{
    m_json = std::move(json);
    return *this;
}

void JsonObject::insert(const QString &key, const QJsonValue &value)
{
    if (value.isUndefined())
        m_json.remove(key);
    else
        m_json.insert(key, value);
}

JsonArray::JsonArray(std::initializer_list<JsonObject> objects)
{
    for (const JsonObject &object : objects)
        m_array.append(object.object());
}

JsonArray &JsonArray::operator=(const QJsonArray &array)
{
    m_array = array;
    return *this;
}

JsonArray &JsonArray::operator=(QJsonArray &&array)
{
    m_array = std::move(array);
    return *this;
}

void JsonArray::appendAll(const JsonArray &other)
{
    // Copy first: `other` may be this very array, which grows while we append.
    const QJsonArray source = other.m_array;
    for (int i = 0, n = source.size(); i < n; ++i)
        m_array.append(source.at(i));
}

void JsonArray::removeAt(int index)
{
    if (index >= 0 && index < m_array.size())
        m_array.removeAt(index);
}

void JsonArray::removeFirst()
{
    removeAt(0);
}

void JsonArray::removeLast()
{
    removeAt(m_array.size() - 1);
}

QJsonValue JsonArray::at(int index) const
{
    if (index < 0 || index >= m_array.size())
        return QJsonValue(QJsonValue::Undefined);
    return m_array.at(index);
}

QJsonObject jsonObjectFromBytes(const QByteArray &bytes)
{
    return QJsonDocument::fromJson(bytes).object();
}

QJsonObject jsonObjectFromText(const QString &text)
{
    return jsonObjectFromBytes(text.toUtf8());
}

QJsonArray jsonArrayFromBytes(const QByteArray &bytes)
{
    return QJsonDocument::fromJson(bytes).array();
}

QJsonArray jsonArrayFromText(const QString &text)
{
    return jsonArrayFromBytes(text.toUtf8());
}

QString jsonToText(const QJsonObject &object, bool indented)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(indented ? QJsonDocument::Indented : QJsonDocument::Compact));
}

QString jsonToText(const QJsonArray &array, bool indented)
{
    return QString::fromUtf8(QJsonDocument(array).toJson(indented ? QJsonDocument::Indented : QJsonDocument::Compact));
}

QJsonArray jsonArrayFromStringList(const QStringList &texts)
{
    return QJsonArray::fromStringList(texts);
}

QJsonArray concatJsonArrays(const QJsonArray &first, const QJsonArray &second)
{
    QJsonArray result = first;
    for (const QJsonValue &value : second)
        result.append(value);
    return result;
}

QStringList stringListFromJsonArray(const QJsonArray &array)
{
    QStringList texts;
    texts.reserve(array.size());
    for (const QJsonValue &value : array)
        texts.append(value.toString());
    return texts;
}

QSet<QString> stringSetFromJsonArray(const QJsonArray &array)
{
    QSet<QString> texts;
    texts.reserve(array.size());
    for (const QJsonValue &value : array)
        texts.insert(value.toString());
    return texts;
}

} // namespace Ombrel
