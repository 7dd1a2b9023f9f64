#pragma once
// The schema that the library's data objects bind their columns to: the declaration macros of
// data/lists/modeldatamacros.h look up `ombrelSchema()` unqualified from the class, which finds
// this one for every class of the Ombrel namespace.

#include "data/schema/databasedef.h"

namespace Ombrel {

inline DatabaseDef *ombrelSchema()
{
    return DatabaseDef::instance();
}

} // namespace Ombrel
