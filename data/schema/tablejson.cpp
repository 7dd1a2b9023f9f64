// The JSON helpers' forms keyed by a table definition: sub-lists of rows travel under the name of
// their table.

#include "core/json.h"
#include "data/schema/tabledef.h"

namespace Ombrel {

QString jsonKeyOf(const TableDef *table)
{
    return table ? table->name() : QString();
}

JsonObject::KeyVal::KeyVal(const TableDef *table, const JsonArray &array, bool present)
    : m_key(jsonKeyOf(table))
    , m_value(present && table ? QJsonValue(array.array()) : QJsonValue(QJsonValue::Undefined))
{
}

JsonArray JsonObject::array(const TableDef *table) const
{
    if (!table)
        return JsonArray();
    const QJsonValue member = m_json.value(table->name());
    return member.isArray() ? JsonArray(member.toArray()) : JsonArray();
}

} // namespace Ombrel
