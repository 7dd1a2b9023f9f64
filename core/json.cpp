/*
 * Implements the JSON wrappers and a check that runs before Qt parses any text. JsonObject and
 * JsonArray pass calls through to the Qt value they hold: an undefined value removes a member, and
 * an out-of-range index changes nothing. jsonTextFault scans the raw bytes with JsonTextScan, and
 * parseJson calls Qt's parser only when that scan finds no fault. Every reader shown goes through
 * parseJson, so a repeated key or a raw control character gives an empty result, the same as bytes
 * that do not parse.
 */
#include "core/json.h"

#include <QCoreApplication>
#include <QVariantMap>

#include <algorithm>
#include <vector>

namespace Ombrel {

namespace {

// Lets QVariant turn a QVariantMap or a QJsonObject into a JsonObject.
void registerJsonObjectConversions()
{
    QMetaType::registerConverter<QVariantMap, JsonObject>(
        [](const QVariantMap &map) { return JsonObject(QJsonObject::fromVariantMap(map)); });
    QMetaType::registerConverter<QJsonObject, JsonObject>([](const QJsonObject &json) { return JsonObject(json); });
}

} // namespace

// Runs once the QCoreApplication object has been constructed.
Q_COREAPP_STARTUP_FUNCTION(registerJsonObjectConversions)

JsonObject::JsonObject(std::initializer_list<KeyVal> members)
{
    // Each member goes through insert, so an undefined value is left out. When a key is listed
    // twice, the later entry wins, and a later undefined entry removes an earlier defined one.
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
    // For example, inserting an undefined value under "a" into {"a":1} leaves {}.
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
    // removeFirst and removeLast on an empty array pass 0 and -1, which fail this test, so they do
    // nothing.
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
    // For example, at(3) on a three-element array gives Undefined, and so do first() and last() on
    // an empty array.
    if (index < 0 || index >= m_array.size())
        return QJsonValue(QJsonValue::Undefined);
    return m_array.at(index);
}

namespace {

// Walks a JSON text's structure (strings, objects, arrays) and keeps, for every open object, its
// keys in one canonical UTF-8 form: the raw bytes of a key without escapes (they are what Qt
// decodes), the decoded text of a key with some. An object's keys are sorted and compared when it
// closes, or when the text ends while it is open (Qt has inserted them by then), so a hostile
// object of many keys costs n log n, not n². Strings are checked for raw control characters on
// the way.
class JsonTextScan
{
public:
    // Holds pointers into text's buffer without copying it, and unescaped keys point into it too,
    // so the text must outlive the scan.
    explicit JsonTextScan(const QByteArray &text)
        : m_pos(text.constData())
        , m_end(text.constData() + text.size())
    {
    }

    JsonTextFault fault()
    {
        // One pass that stops at the first fault. '{' opens a level expecting a key, '[' opens an
        // array level, and a comma inside an object makes the next string a key again.
        while (m_pos < m_end && m_fault == JsonTextFault::None) {
            const char c = *m_pos;
            if (c == '"')
                readString();
            else if (c == '{')
                m_levels.push_back({true, true, m_keys.size()});
            else if (c == '[')
                m_levels.push_back({false, false, m_keys.size()});
            else if (c == '}' || c == ']')
                closeLevel();
            else if (c == ',' && !m_levels.empty() && m_levels.back().object)
                m_levels.back().expectKey = true;
            // readString has already moved past the closing quote.
            if (c != '"')
                ++m_pos;
        }
        // Objects still open when the text ends are checked innermost first, because their keys
        // are already collected.
        while (!m_levels.empty() && m_fault == JsonTextFault::None)
            closeLevel();
        return m_fault;
    }

private:
    struct Level {
        bool object;
        bool expectKey;
        // Index in m_keys where this level's keys begin; keys of nested objects sit above it until
        // those objects close.
        size_t firstKey;
    };

    void closeLevel()
    {
        if (m_levels.empty())
            return;
        const size_t first = m_levels.back().firstKey;
        // Only this level's tail is sorted, since nested levels have already cut their keys away.
        std::sort(m_keys.begin() + qint64(first), m_keys.end());
        if (std::adjacent_find(m_keys.begin() + qint64(first), m_keys.end()) != m_keys.end())
            m_fault = JsonTextFault::RepeatedKey;
        // Drops this level's keys, so the enclosing object's keys become the tail of m_keys again.
        m_keys.resize(first);
        m_levels.pop_back();
    }

    // From the opening quote to past the closing one (or the end of the text).
    void readString()
    {
        const char *begin = ++m_pos;
        bool escaped = false;
        while (m_pos < m_end && *m_pos != '"') {
            // A backslash skips the next character, so an escaped quote does not end the string.
            // The skipped character is still checked for being a control character.
            if (*m_pos == '\\') {
                escaped = true;
                ++m_pos;
            }
            if (m_pos < m_end && uchar(*m_pos) < 0x20)
                m_fault = JsonTextFault::RawControlCharacter;
            ++m_pos;
        }
        // For a string with no closing quote, end stops at the end of the text.
        const char *end = qMin(m_pos, m_end);
        ++m_pos;
        // A string is taken as a key only right after '{' or after an object's comma; values and
        // array elements are passed over.
        if (m_levels.empty() || !m_levels.back().object || !m_levels.back().expectKey)
            return;
        m_levels.back().expectKey = false;
        m_keys.push_back(escaped ? decoded(begin, end) : QByteArray::fromRawData(begin, int(end - begin)));
    }

    // The text of a key with escapes, as UTF-8.
    static QByteArray decoded(const char *begin, const char *end)
    {
        QString text;
        const char *run = begin;
        for (const char *p = begin; p < end; ++p) {
            if (*p != '\\')
                continue;
            text += QString::fromUtf8(run, int(p - run));
            // A trailing backslash ends the key.
            if (++p >= end)
                break;
            static const char plain[] = "\"\\/bfnrt";
            static const char meant[] = "\"\\/\b\f\n\r\t";
            if (*p == 'u' && end - p > 4) {
                text += QChar(ushort(QByteArray(p + 1, 4).toUShort(nullptr, 16)));
                p += 4;
            } else if (const char *at = static_cast<const char *>(memchr(plain, *p, sizeof plain - 1))) {
                text += QLatin1Char(meant[at - plain]);
            }
            run = p + 1;
        }
        text += QString::fromUtf8(run, int(qMax<qint64>(0, end - run)));
        return text.toUtf8();
    }

    const char *m_pos;
    const char *const m_end;
    JsonTextFault m_fault = JsonTextFault::None;
    std::vector<Level> m_levels;
    std::vector<QByteArray> m_keys;
};

} // namespace

JsonTextFault jsonTextFault(const QByteArray &bytes)
{
    return JsonTextScan(bytes).fault();
}

bool hasDuplicateKeys(const QByteArray &bytes)
{
    return jsonTextFault(bytes) == JsonTextFault::RepeatedKey;
}

// The bytes are scanned once here, then Qt parses them a second time.
QJsonDocument parseJson(const QByteArray &bytes)
{
    if (jsonTextFault(bytes) != JsonTextFault::None)
        return QJsonDocument();
    return QJsonDocument::fromJson(bytes);
}

QJsonObject jsonObjectFromBytes(const QByteArray &bytes)
{
    return parseJson(bytes).object();
}

QJsonObject jsonObjectFromText(const QString &text)
{
    return jsonObjectFromBytes(text.toUtf8());
}

QJsonArray jsonArrayFromBytes(const QByteArray &bytes)
{
    return parseJson(bytes).array();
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
    // Duplicates collapse into one entry, and so do all non-string elements, since each gives the
    // empty text.
    for (const QJsonValue &value : array)
        texts.insert(value.toString());
    return texts;
}

} // namespace Ombrel
