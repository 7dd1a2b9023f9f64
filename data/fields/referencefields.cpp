/*
 * Defines each reference type's createWrapper from the type list, ignoring its table names.
 */
#include "data/fields/referencefields.h"

namespace Ombrel {

#define OMBREL_REFERENCE_FIELD_FACTORY(Name, table) OMBREL_FIELD_WRAPPER(Name##Field, Name##Wrapper)
OMBREL_REFERENCE_FIELD_TYPES(OMBREL_REFERENCE_FIELD_FACTORY)
#undef OMBREL_REFERENCE_FIELD_FACTORY

} // namespace Ombrel
