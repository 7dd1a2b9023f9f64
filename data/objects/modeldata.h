#pragma once
// What the header of a data object of the library includes: the data-object base, the declaration
// macros (modeldatamacros.h), the typed list wrappers (listwrapper.h), every column type with its
// wrapper, and the schema that the column lines bind to.

#include "data/fields/enumfields.h"
#include "data/fields/fields.h"
#include "data/fields/referencefields.h"
#include "data/lists/listwrapper.h"
#include "data/lists/modeldatamacros.h"
#include "data/schema/databasedef.h"
#include "data/schema/tables/virtualtables.h"

namespace Ombrel {

// The schema that the column, joined-column, triple and sub-list lines of the library's data
// objects name their tables in. Values that belong to no stored table bind to FakeTable's columns
// with OMBREL_MODELDATA_BOUND.
inline DatabaseDef *ombrelSchema()
{
    return DatabaseDef::instance();
}

} // namespace Ombrel
