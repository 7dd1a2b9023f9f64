/*
 * Filters and sorts two lists for display, clients' keys and agenda feeds. Each proxy's
 * isAcceptable tests one item against its criteria, reading each field's oldValue, and isLessThan
 * orders the items that pass by label or by feed title.
 */
#include "proxies/clients/clientkeyproxies.h"

namespace Ombrel {

ParentKeyModelProxy::ParentKeyModelProxy(QObject *parent)
    : ModelProxyBase(parent)
{
}

bool ParentKeyModelProxy::isAcceptable(ParentKeyModeldataLite *item) const
{
    if (!m_filter.isEmpty() && !matchText(item->label.oldValue(), m_filter))
        return false;
    // The client's guid is searched like a text (a hyphen in the proxy's guid matches nothing).
    if (!m_parentGuid.isEmpty() && !matchText(item->parentGuid.oldValue(), m_parentGuid))
        return false;
    // With no sitter set, every key that passed the text tests stays. With one set, a key stays
    // only if that sitter used it last and lastUseTaken is true.
    if (m_currentSitterGuid.isEmpty())
        return true;
    if (item->lastUseAuthorGuid.oldValue() != m_currentSitterGuid)
        return false;
    return item->lastUseTaken.oldValue();
}

bool ParentKeyModelProxy::isLessThan(ParentKeyModeldataLite *left, ParentKeyModeldataLite *right) const
{
    return lessText(left->label.oldValue(), right->label.oldValue());
}

AgendaFeedModelProxy::AgendaFeedModelProxy(QObject *parent)
    : ModelProxyBase(parent)
{
}

bool AgendaFeedModelProxy::isAcceptable(AgendaFeedModeldata *item) const
{
    if (item->feedRemoval.oldValue())
        return false;
    // No owner chosen means no feed is shown, not every feed.
    if (m_ownerGuid.isEmpty())
        return false;
    return item->feedOwner.oldValue() == m_ownerGuid;
}

bool AgendaFeedModelProxy::isLessThan(AgendaFeedModeldata *left, AgendaFeedModeldata *right) const
{
    return lessText(left->feedTitle.oldValue(), right->feedTitle.oldValue());
}

} // namespace Ombrel
