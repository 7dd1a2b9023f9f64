/*
 * Declares the client-side proxies. Each class names its criteria with OMBREL_PROXY_CRITERION,
 * OMBREL_PROXY_SLOT_CRITERION or OMBREL_PROXY_ENUM_CRITERION. These give the m_ fields that the
 * .cpp reads, and every class overrides isAcceptable and isLessThan from ModelProxyBase over its
 * own item type. Text and boolean criteria carry their defaults in the macro, while the enum
 * criteria carry none and the .cpp compares them with -1.
 */
#pragma once
// Proxies over the client side's lists: animals, owners, users, contacts, documents and tags.

#include "data/objects/clients/clientenums.h"
#include "data/objects/clients/contactmodeldata.h"
#include "data/objects/clients/documentmodeldata.h"
#include "data/objects/clients/parentinfomodeldata.h"
#include "data/objects/clients/parentmodeldata.h"
#include "data/objects/clients/petinfomodeldata.h"
#include "data/objects/clients/petmodeldata.h"
#include "data/objects/clients/usermodeldata.h"
#include "proxies/proxycriteria.h"

namespace Ombrel {

// Animals filtered by text, by name section, by owner guid, by type and by disabled state, then
// sorted by name.
class PetModelProxy : public ModelProxyBase<PetModeldataLite>
{
    Q_OBJECT
    OMBREL_PROXY_CRITERION(QString, filter, setFilter, QString())
    OMBREL_PROXY_CRITERION(QString, section, setSection, QString())
    OMBREL_PROXY_CRITERION(QString, owner, setOwner, QString())
    OMBREL_PROXY_ENUM_CRITERION(AnimalType, type, setType)
    OMBREL_PROXY_CRITERION(bool, hideDisabled, setHideDisabled, false)

public:
    explicit PetModelProxy(QObject *parent = nullptr);

protected:
    bool isAcceptable(PetModeldataLite *item) const override;
    bool isLessThan(PetModeldataLite *left, PetModeldataLite *right) const override;
};

// Owners filtered on first and last names and sorted by last name. Filter and section are declared
// with the slot variant of the criterion macro.
class ParentModelProxy : public ModelProxyBase<ParentModeldataLite>
{
    Q_OBJECT
    OMBREL_PROXY_SLOT_CRITERION(QString, filter, QString())
    OMBREL_PROXY_SLOT_CRITERION(QString, section, QString())

public:
    explicit ParentModelProxy(QObject *parent = nullptr);

protected:
    bool isAcceptable(ParentModeldataLite *item) const override;
    bool isLessThan(ParentModeldataLite *left, ParentModeldataLite *right) const override;
};

// The same criteria as PetModelProxy, over Info items whose fields are merged with their Alt
// twins. Here onlyUsable drops blacklisted or disabled animals.
class PetInfoModelProxy : public ModelProxyBase<PetInfoModeldataLite>
{
    Q_OBJECT
    OMBREL_PROXY_CRITERION(QString, filter, setFilter, QString())
    OMBREL_PROXY_CRITERION(QString, section, setSection, QString())
    OMBREL_PROXY_CRITERION(QString, owner, setOwner, QString())
    OMBREL_PROXY_ENUM_CRITERION(AnimalType, type, setType)
    OMBREL_PROXY_CRITERION(bool, onlyUsable, setOnlyUsable, false)

public:
    explicit PetInfoModelProxy(QObject *parent = nullptr);

protected:
    bool isAcceptable(PetInfoModeldataLite *item) const override;
    bool isLessThan(PetInfoModeldataLite *left, PetInfoModeldataLite *right) const override;
};

// Owner info searched on names, email and three phones. Here onlyUsable drops blacklisted owners
// only.
class ParentInfoModelProxy : public ModelProxyBase<ParentInfoModeldataLite>
{
    Q_OBJECT
    OMBREL_PROXY_SLOT_CRITERION(QString, filter, QString())
    OMBREL_PROXY_SLOT_CRITERION(QString, section, QString())
    OMBREL_PROXY_CRITERION(bool, onlyUsable, setOnlyUsable, false)

public:
    explicit ParentInfoModelProxy(QObject *parent = nullptr);

protected:
    bool isAcceptable(ParentInfoModeldataLite *item) const override;
    bool isLessThan(ParentInfoModeldataLite *left, ParentInfoModeldataLite *right) const override;
};

// Users. The current user's guid both keeps a hidden current user in the list and sorts it first,
// and validSitter and validTrainer each require the module and the matching activity.
class UserModelProxy : public ModelProxyBase<UserModeldataLite>
{
    Q_OBJECT
    OMBREL_PROXY_CRITERION(QString, filter, setFilter, QString())
    OMBREL_PROXY_CRITERION(QString, currentUserGuid, setCurrentUserGuid, QString())
    OMBREL_PROXY_CRITERION(bool, hideDisabled, setHideDisabled, false)
    OMBREL_PROXY_CRITERION(bool, validSitter, setValidSitter, false)
    OMBREL_PROXY_CRITERION(bool, validTrainer, setValidTrainer, false)

public:
    explicit UserModelProxy(QObject *parent = nullptr);

protected:
    bool isAcceptable(UserModeldataLite *item) const override;
    bool isLessThan(UserModeldataLite *left, UserModeldataLite *right) const override;
};

// Contacts of one type; the type must be set for any contact to show.
class ContactsModelProxy : public ModelProxyBase<ContactModeldata>
{
    Q_OBJECT
    OMBREL_PROXY_CRITERION(QString, filter, setFilter, QString())
    OMBREL_PROXY_ENUM_CRITERION(ContactType, type, setType)

public:
    explicit ContactsModelProxy(QObject *parent = nullptr);

protected:
    bool isAcceptable(ContactModeldata *item) const override;
    bool isLessThan(ContactModeldata *left, ContactModeldata *right) const override;
};

// Documents filtered by link, category and archived or deleted state, then sorted by title and,
// among equal titles, latest upload first.
class InternalDocModelProxy : public ModelProxyBase<InternalDocModeldata>
{
    Q_OBJECT
    OMBREL_PROXY_CRITERION(QString, linkTable, setLinkTable, QString())
    OMBREL_PROXY_CRITERION(QString, linkGuid, setLinkGuid, QString())
    OMBREL_PROXY_ENUM_CRITERION(DocCategory, onlyCategory, setOnlyCategory)
    OMBREL_PROXY_CRITERION(bool, showArchived, setShowArchived, false)
    OMBREL_PROXY_CRITERION(bool, showDeleted, setShowDeleted, false)

public:
    explicit InternalDocModelProxy(QObject *parent = nullptr);

protected:
    bool isAcceptable(InternalDocModeldata *item) const override;
    bool isLessThan(InternalDocModeldata *left, InternalDocModeldata *right) const override;
};

// Works like InternalDocModelProxy, with an imported state in place of the archived state.
class ExternalDocModelProxy : public ModelProxyBase<ExternalDocModeldata>
{
    Q_OBJECT
    OMBREL_PROXY_CRITERION(QString, linkTable, setLinkTable, QString())
    OMBREL_PROXY_CRITERION(QString, linkGuid, setLinkGuid, QString())
    OMBREL_PROXY_ENUM_CRITERION(DocCategory, onlyCategory, setOnlyCategory)
    OMBREL_PROXY_CRITERION(bool, showDeleted, setShowDeleted, false)
    OMBREL_PROXY_CRITERION(bool, showImported, setShowImported, false)

public:
    explicit ExternalDocModelProxy(QObject *parent = nullptr);

protected:
    bool isAcceptable(ExternalDocModeldata *item) const override;
    bool isLessThan(ExternalDocModeldata *left, ExternalDocModeldata *right) const override;
};

// Tags, all kept and sorted by label; this proxy has no criteria.
class TagModelProxy : public ModelProxyBase<TagModeldata>
{
    Q_OBJECT

public:
    explicit TagModelProxy(QObject *parent = nullptr);

protected:
    bool isAcceptable(TagModeldata *item) const override;
    bool isLessThan(TagModeldata *left, TagModeldata *right) const override;
};

} // namespace Ombrel
