#pragma once
// The text formatting helpers' forms that read a JSON row of the schema: a client-information row
// (names and civility) or an address row. The members are found by the columns' names.

#include "core/formatting.h"
#include "core/json.h"

namespace Ombrel {

// First and last name of a `parent_infos` row; a missing member reads as empty.
QString formatPersonName(const JsonObject &client, bool requireBoth);
// The same with the civility of the row's `Gender` key (an exact key; anything else is UNKNOWN).
QString formatCivilName(const JsonObject &client, bool requireAll);
// The five address texts of an `addresses` row.
QString formatAddress(const JsonObject &address, bool multiLine);

} // namespace Ombrel
