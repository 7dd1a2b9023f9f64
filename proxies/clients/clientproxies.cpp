/*
 * Filters and sorts the client side's lists. Each proxy's isAcceptable runs its tests in turn and
 * returns at the first that decides, and isLessThan orders the items that pass. The two document
 * proxies share their category and link tests through acceptsDocument and their order through
 * documentBefore, and the owner-info and contact proxies share personBefore. The Info proxies read
 * each field through mergedOf with its Alt twin, and the others read oldValue directly.
 */
#include "proxies/clients/clientproxies.h"

namespace Ombrel {

namespace {

// The category and link tests both document proxies share, after their own visibility tests.
template <typename Doc>
bool acceptsDocument(const Doc *item, int onlyCategory, const QString &linkTable, const QString &linkGuid)
{
    // -1 accepts any category; any other value must equal the item's category exactly.
    if (onlyCategory != -1 && onlyCategory != item->docCategory.oldValue())
        return false;
    // If either link criterion is set, both are compared. Setting linkTable alone therefore keeps
    // only documents whose docLinkGuid is also empty.
    if (linkTable.isEmpty() && linkGuid.isEmpty())
        return true;
    return linkTable == item->docLinkTable.oldValue() && linkGuid == item->docLinkGuid.oldValue();
}

// Titles in order (`titleOrder` compares the left title with the right one); among equal titles
// the latest upload first.
template <typename Doc>
bool documentBefore(int titleOrder, const Doc *left, const Doc *right)
{
    // Example: a titleOrder of -3 puts left first. A titleOrder of 0 falls through to the upload
    // time, where a left upload later than the right one returns true.
    if (titleOrder != 0)
        return titleOrder < 0;
    return right->docUploadedWhen.oldValue() < left->docUploadedWhen.oldValue();
}

// Family names, then first names, as a reader compares them. Family names a reader takes for the
// same ("DUPONT", "Dupont") are then told apart as written, so that people keep one order
// whatever order the list gives them.
template <typename Compare>
bool personBefore(Compare compare, const QString &leftFamily, const QString &leftFirst, const QString &rightFamily,
                  const QString &rightFirst)
{
    // Each compare returns negative, zero or positive, and only zero passes on to the next key.
    if (const int c = compare(leftFamily, rightFamily))
        return c < 0;
    if (const int c = compare(leftFirst, rightFirst))
        return c < 0;
    // QString's operator< compares UTF-16 code units, so "DUPONT" ('U' is 0x55) sorts before
    // "Dupont" ('u' is 0x75). If the names are identical as written, neither person comes before
    // the other.
    return leftFamily < rightFamily;
}

} // namespace

PetModelProxy::PetModelProxy(QObject *parent)
    : ModelProxyBase(parent)
{
}

bool PetModelProxy::isAcceptable(PetModeldataLite *item) const
{
    // Only TriState::YES counts as disabled; any other state is kept.
    if (m_hideDisabled && item->disabled.oldValue() == TriState::YES)
        return false;
    // -1 accepts every animal type.
    if (m_type != -1 && m_type != item->type.oldValue())
        return false;
    // The owner guid is compared exactly, not searched as a text.
    if (!m_owner.isEmpty() && m_owner != item->ownerGuid.oldValue())
        return false;
    // The section test and the text filter both use the animal's name.
    if (!m_section.isEmpty() && !inSection(item->name.oldValue(), m_section))
        return false;
    return m_filter.isEmpty() || matchText(item->name.oldValue(), m_filter);
}

bool PetModelProxy::isLessThan(PetModeldataLite *left, PetModeldataLite *right) const
{
    return lessText(left->name.oldValue(), right->name.oldValue());
}

ParentModelProxy::ParentModelProxy(QObject *parent)
    : ModelProxyBase(parent)
{
}

bool ParentModelProxy::isAcceptable(ParentModeldataLite *item) const
{
    // The section tests the last name only, while the text filter below accepts a match in either
    // name.
    if (!m_section.isEmpty() && !inSection(item->lastname.oldValue(), m_section))
        return false;
    if (m_filter.isEmpty())
        return true;
    return matchText(item->firstname.oldValue(), m_filter) || matchText(item->lastname.oldValue(), m_filter);
}

bool ParentModelProxy::isLessThan(ParentModeldataLite *left, ParentModeldataLite *right) const
{
    // Sorted by last name alone, so two owners with the same last name are equivalent for the
    // sort.
    return lessText(left->lastname.oldValue(), right->lastname.oldValue());
}

PetInfoModelProxy::PetInfoModelProxy(QObject *parent)
    : ModelProxyBase(parent)
{
}

bool PetInfoModelProxy::isAcceptable(PetInfoModeldataLite *item) const
{
    // The type and the name are each merged with their Alt twin. The merged name is fetched once
    // and serves both the section test and the text filter.
    if (m_type != -1 && m_type != mergedOf(item->type, item->typeAlt).oldValue())
        return false;
    if (!m_owner.isEmpty() && m_owner != item->ownerGuid.oldValue())
        return false;
    const QString &name = mergedOf(item->name, item->nameAlt).oldValue();
    if (!m_section.isEmpty() && !inSection(name, m_section))
        return false;
    if (!m_filter.isEmpty() && !matchText(name, m_filter))
        return false;
    // Without onlyUsable, blacklisted and disabled animals both stay.
    if (!m_onlyUsable)
        return true;
    if (item->blacklist.oldValue())
        return false;
    return mergedOf(item->disabled, item->disabledAlt).oldValue() != TriState::YES;
}

bool PetInfoModelProxy::isLessThan(PetInfoModeldataLite *left, PetInfoModeldataLite *right) const
{
    return lessText(mergedOf(left->name, left->nameAlt).oldValue(), mergedOf(right->name, right->nameAlt).oldValue());
}

ParentInfoModelProxy::ParentInfoModelProxy(QObject *parent)
    : ModelProxyBase(parent)
{
}

bool ParentInfoModelProxy::isAcceptable(ParentInfoModeldataLite *item) const
{
    if (!m_section.isEmpty() && !inSection(mergedOf(item->lastname, item->lastnameAlt).oldValue(), m_section))
        return false;
    // Here onlyUsable removes blacklisted owners only; unlike animals, owners get no disabled
    // test.
    if (m_onlyUsable && item->blacklist.oldValue())
        return false;
    if (m_filter.isEmpty())
        return true;
    // The filter accepts a match on any of six merged fields. matchPhone is given the merged phone
    // field itself rather than its text.
    return matchText(mergedOf(item->firstname, item->firstnameAlt).oldValue(), m_filter)
        || matchText(mergedOf(item->lastname, item->lastnameAlt).oldValue(), m_filter)
        || matchText(mergedOf(item->email, item->emailAlt).oldValue(), m_filter)
        || matchPhone(&mergedOf(item->phoneMob, item->phoneMobAlt), m_filter)
        || matchPhone(&mergedOf(item->phoneHome, item->phoneHomeAlt), m_filter)
        || matchPhone(&mergedOf(item->phoneOther, item->phoneOtherAlt), m_filter);
}

bool ParentInfoModelProxy::isLessThan(ParentInfoModeldataLite *left, ParentInfoModeldataLite *right) const
{
    return personBefore([this](const QString &l, const QString &r) { return compareText(l, r); },
                        mergedOf(left->lastname, left->lastnameAlt).oldValue(),
                        mergedOf(left->firstname, left->firstnameAlt).oldValue(),
                        mergedOf(right->lastname, right->lastnameAlt).oldValue(),
                        mergedOf(right->firstname, right->firstnameAlt).oldValue());
}

UserModelProxy::UserModelProxy(QObject *parent)
    : ModelProxyBase(parent)
{
}

bool UserModelProxy::isAcceptable(UserModeldataLite *item) const
{
    // A hidden user is still listed when it is the current user.
    if (item->hidden.oldValue() && item->guid.oldValue() != m_currentUserGuid)
        return false;
    // Asking for valid sitters or valid trainers also drops disabled users, even while
    // hideDisabled is false.
    if ((m_hideDisabled || m_validSitter || m_validTrainer) && item->disabled.oldValue())
        return false;
    // A valid sitter needs both usingModuleSitter and performTour, and a valid trainer needs both
    // of its two flags in the same way.
    if (m_validSitter && !(item->usingModuleSitter.oldValue() && item->performTour.oldValue()))
        return false;
    if (m_validTrainer && !(item->usingModuleTrainer.oldValue() && item->animateCourse.oldValue()))
        return false;
    if (m_filter.isEmpty())
        return true;
    return matchText(item->firstname.oldValue(), m_filter) || matchText(item->lastname.oldValue(), m_filter)
        || matchText(item->email.oldValue(), m_filter);
}

bool UserModelProxy::isLessThan(UserModeldataLite *left, UserModeldataLite *right) const
{
    // The current user sorts before everyone else whatever the last name: with "Zola" as the
    // current user and "Abel" as another user, "Zola" comes first.
    const bool leftCurrent = left->guid.oldValue() == m_currentUserGuid;
    const bool rightCurrent = right->guid.oldValue() == m_currentUserGuid;
    if (leftCurrent != rightCurrent)
        return leftCurrent;
    return lessText(left->lastname.oldValue(), right->lastname.oldValue());
}

ContactsModelProxy::ContactsModelProxy(QObject *parent)
    : ModelProxyBase(parent)
{
}

bool ContactsModelProxy::isAcceptable(ContactModeldata *item) const
{
    // Items whose del() is true are never shown.
    if (item->del())
        return false;
    // Unlike the animal proxies, -1 here rejects every contact, so nothing shows until a type is
    // set.
    if (m_type == -1 || m_type != item->contactType.oldValue())
        return false;
    if (m_filter.isEmpty())
        return true;
    // The filter searches the last name and the company, not the first name.
    return matchText(item->contactLastname.oldValue(), m_filter) || matchText(item->contactCompany.oldValue(), m_filter);
}

bool ContactsModelProxy::isLessThan(ContactModeldata *left, ContactModeldata *right) const
{
    return personBefore([this](const QString &l, const QString &r) { return compareText(l, r); },
                        left->contactLastname.oldValue(), left->contactFirstname.oldValue(),
                        right->contactLastname.oldValue(), right->contactFirstname.oldValue());
}

InternalDocModelProxy::InternalDocModelProxy(QObject *parent)
    : ModelProxyBase(parent)
{
}

bool InternalDocModelProxy::isAcceptable(InternalDocModeldata *item) const
{
    // A document counts as deleted when docDeletedWhen holds a valid date-time. Archived and
    // deleted documents stay hidden unless their flag asks for them.
    if (!m_showArchived && item->docArchived.oldValue())
        return false;
    if (!m_showDeleted && item->docDeletedWhen.oldValue().isValid())
        return false;
    return acceptsDocument(item, m_onlyCategory, m_linkTable, m_linkGuid);
}

bool InternalDocModelProxy::isLessThan(InternalDocModeldata *left, InternalDocModeldata *right) const
{
    return documentBefore(compareText(left->docTitle.oldValue(), right->docTitle.oldValue()), left, right);
}

ExternalDocModelProxy::ExternalDocModelProxy(QObject *parent)
    : ModelProxyBase(parent)
{
}

bool ExternalDocModelProxy::isAcceptable(ExternalDocModeldata *item) const
{
    // An external document counts as imported when docImportedWhen is valid.
    if (!m_showImported && item->docImportedWhen.oldValue().isValid())
        return false;
    if (!m_showDeleted && item->docDeletedWhen.oldValue().isValid())
        return false;
    return acceptsDocument(item, m_onlyCategory, m_linkTable, m_linkGuid);
}

bool ExternalDocModelProxy::isLessThan(ExternalDocModeldata *left, ExternalDocModeldata *right) const
{
    return documentBefore(compareText(left->docTitle.oldValue(), right->docTitle.oldValue()), left, right);
}

TagModelProxy::TagModelProxy(QObject *parent)
    : ModelProxyBase(parent)
{
}

bool TagModelProxy::isAcceptable(TagModeldata *) const
{
    // Every tag is kept; this proxy only sorts.
    return true;
}

bool TagModelProxy::isLessThan(TagModeldata *left, TagModeldata *right) const
{
    return lessText(left->tagLabel.oldValue(), right->tagLabel.oldValue());
}

} // namespace Ombrel
