// The JSON helpers' forms keyed by a column definition.

#include "core/json.h"
#include "data/fields/fielddef.h"

namespace Ombrel {

QString jsonKeyOf(const FieldDef *column)
{
    // A null column gives the empty key.
    return column ? column->name() : QString();
}

// Without a column, or when not present, the value is undefined rather than an empty array.
JsonObject::KeyVal::KeyVal(const FieldDef *column, const JsonArray &array, bool present)
    : m_key(jsonKeyOf(column))
    , m_value(present && column ? QJsonValue(array.array()) : QJsonValue(QJsonValue::Undefined))
{
}

JsonArray JsonObject::array(const FieldDef *column) const
{
    if (!column)
        return JsonArray();
    // A member that is missing or is not a JSON array gives an empty array.
    const QJsonValue member = m_json.value(column->name());
    return member.isArray() ? JsonArray(member.toArray()) : JsonArray();
}

void JsonObject::insert(const FieldDef *column, const JsonArray &array)
{
    // Without a column nothing is written; an existing member of that name is replaced.
    if (column)
        m_json.insert(column->name(), array.array());
}

} // namespace Ombrel
