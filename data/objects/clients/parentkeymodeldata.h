#pragma once
// The keys of clients' homes that a pet sitter keeps, and each use of a key. A key row carries,
// joined by the server, its owner's names and the values of its last use; the full key also
// carries every use as a sub-list, independent of those last-use columns.

#include "data/objects/modeldata.h"

namespace Ombrel {

class ParentKeyUseModeldata : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(ParentKeyUseModeldata, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(ParentKeyUseGuidWrapper, guid, parent_key_uses, parentkeyuse_guid)
    OMBREL_MODELDATA_COLUMN(ParentKeyGuidWrapper, parentKeyGuid, parent_key_uses, parentkeyuse_parentkey)
    OMBREL_MODELDATA_COLUMN(DateTimeWrapper, datetime, parent_key_uses, parentkeyuse_datetime)
    OMBREL_MODELDATA_COLUMN(StringWrapper, comment, parent_key_uses, parentkeyuse_comment)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, taken, parent_key_uses, parentkeyuse_taken)
    OMBREL_MODELDATA_COLUMN(UserGuidWrapper, authorGuid, parent_key_uses, parentkeyuse_author)
    OMBREL_MODELDATA_JOINED(StringWrapper, authorFirstname, users, user_firstname)
    OMBREL_MODELDATA_JOINED(StringWrapper, authorLastname, users, user_lastname)
    OMBREL_MODELDATA_CHANGED_BY(&datetime)
};

class ParentKeyUseModeldataListWrapper : public ListModelWrapper<ParentKeyUseModeldata>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(ParentKeyUseModeldataListWrapper, ParentKeyUseModeldata)
};

class ParentKeyModeldataLite : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(ParentKeyModeldataLite, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(ParentKeyGuidWrapper, guid, parent_keys, parentkey_guid)
    OMBREL_MODELDATA_COLUMN(ParentInfoGuidWrapper, parentGuid, parent_keys, parentkey_parent)
    OMBREL_MODELDATA_JOINED(StringWrapper, parentFirstname, parent_infos, parentinfo_firstname)
    OMBREL_MODELDATA_JOINED(StringWrapper, parentLastname, parent_infos, parentinfo_lastname)
    OMBREL_MODELDATA_COLUMN(StringWrapper, label, parent_keys, parentkey_label)
    OMBREL_MODELDATA_JOINED(DateTimeWrapper, lastUseDatetime, parent_key_uses, parentkeyuse_datetime)
    OMBREL_MODELDATA_JOINED(StringWrapper, lastUseComment, parent_key_uses, parentkeyuse_comment)
    OMBREL_MODELDATA_JOINED(BooleanWrapper, lastUseTaken, parent_key_uses, parentkeyuse_taken)
    OMBREL_MODELDATA_JOINED(UserGuidWrapper, lastUseAuthorGuid, parent_key_uses, parentkeyuse_author)
    OMBREL_MODELDATA_JOINED(StringWrapper, lastUseAuthorFirstname, users, user_firstname)
    OMBREL_MODELDATA_JOINED(StringWrapper, lastUseAuthorLastname, users, user_lastname)
    // What the key lists search, filter (the keys a sitter holds) and sort by.
    OMBREL_MODELDATA_CHANGED_BY(&label, &parentGuid, &lastUseAuthorGuid, &lastUseAuthorFirstname,
                                &lastUseAuthorLastname, &lastUseTaken)

public:
    // "Porte du jardin (MARTIN)": the label and the owner's last name in upper case.
    QString getGenericDisplay() const override;
};

class ParentKeyModeldataFull : public ParentKeyModeldataLite
{
    Q_OBJECT
    OMBREL_MODELDATA(ParentKeyModeldataFull, ParentKeyModeldataLite)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, description, parent_keys, parentkey_description)
    OMBREL_MODELDATA_SUBLIST(Ombrel::ParentKeyUseModeldataListWrapper, ParentKeyUseSublist, uses, parent_key_uses)
};

class ParentKeyModeldataLiteListWrapper : public ListModelWrapper<ParentKeyModeldataLite>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(ParentKeyModeldataLiteListWrapper, ParentKeyModeldataLite)
};

} // namespace Ombrel
