#include "data/schema/tables/clienttables.h"

#if OMBREL_SCHEMA_HAS_COLUMN_TYPES

namespace Ombrel {

OMBREL_TABLE_DEFINITION(ParentsTableDef)
OMBREL_TABLE_DEFINITION(ParentInfoTableDef)
OMBREL_TABLE_DEFINITION(ParentKeysTableDef)
OMBREL_TABLE_DEFINITION(ParentKeyUsesTableDef)
OMBREL_TABLE_DEFINITION(ContactsTableDef)
OMBREL_TABLE_DEFINITION(PetInfosContactsTableDef)
OMBREL_TABLE_DEFINITION(AddressesTableDef)

} // namespace Ombrel

#include "moc_clienttables.cpp"

#endif
