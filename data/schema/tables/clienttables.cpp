#include "data/schema/tables/clienttables.h"

namespace Ombrel {

OMBREL_TABLE_DEFINITION(ParentsTableDef)
OMBREL_TABLE_DEFINITION(ParentInfoTableDef)
OMBREL_TABLE_DEFINITION(ParentKeysTableDef)
OMBREL_TABLE_DEFINITION(ParentKeyUsesTableDef)
OMBREL_TABLE_DEFINITION(ContactsTableDef)
OMBREL_TABLE_DEFINITION(PetInfosContactsTableDef)
OMBREL_TABLE_DEFINITION(AddressesTableDef)

} // namespace Ombrel

// Compiled with its tables rather than in the one unit that gathers every other moc output.
#include "moc_clienttables.cpp"
