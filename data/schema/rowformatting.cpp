/*
 * Reads a client-information row or an address row by the names of the schema singleton's columns
 * and passes the texts to the formatting overloads. A gender key is turned into a Gender value by
 * matching it against the enumeration's meta-data names.
 */
#include "data/schema/rowformatting.h"

#include "data/objects/clients/clientenums.h"
#include "data/schema/databasedef.h"

#include <QMetaEnum>

#include <cstring>

namespace Ombrel {

namespace RowFormattingDetail {

// Only an exact key counts: no scope prefix, no case folding, no trimming.
Gender::Type genderOfKey(const QString &key)
{
    // The enumerator names from the meta-object are plain C strings, so the key is converted to
    // Latin-1 for a byte-by-byte comparison.
    const QByteArray latin1 = key.toLatin1();
    const QMetaEnum type = QMetaEnum::fromType<Gender::Type>();
    for (int i = 0; i < type.keyCount(); ++i) {
        if (std::strcmp(type.key(i), latin1.constData()) == 0)
            return Gender::Type(type.value(i));
    }
    // An unmatched key, including an empty one, gives the first enumerator in declaration order.
    return Gender::Type(type.value(0));
}

} // namespace RowFormattingDetail

QString formatPersonName(const JsonObject &client, bool requireBoth)
{
    const ParentInfoTableDef &table = DatabaseDef::instance()->parent_infos;
    return formatPersonName(client.get(&table.parentinfo_firstname), client.get(&table.parentinfo_lastname), requireBoth);
}

QString formatCivilName(const JsonObject &client, bool requireAll)
{
    const ParentInfoTableDef &table = DatabaseDef::instance()->parent_infos;
    // The gender is read by the column's name as text, not through get, so it can be matched
    // against enumerator names instead of being read as a typed value.
    const QString gender = client.value(table.parentinfo_gender.name()).toString();
    return formatCivilName(client.get(&table.parentinfo_firstname), client.get(&table.parentinfo_lastname),
                           RowFormattingDetail::genderOfKey(gender), requireAll);
}

QString formatAddress(const JsonObject &address, bool multiLine)
{
    const AddressesTableDef &table = DatabaseDef::instance()->addresses;
    return formatAddress(address.get(&table.address_street), address.get(&table.address_compl),
                         address.get(&table.address_zipcode), address.get(&table.address_city),
                         address.get(&table.address_comment), multiLine);
}

} // namespace Ombrel
