/*
 * Declares the key and agenda-feed proxies. Each criterion macro gives the field that isAcceptable
 * reads (m_filter, m_parentGuid, m_currentSitterGuid, m_ownerGuid), and each of these defaults to
 * an empty QString.
 */
#pragma once
// Proxies over the clients' keys and the users' agenda feeds.

#include "data/objects/clients/agendafeedmodeldata.h"
#include "data/objects/clients/parentkeymodeldata.h"
#include "proxies/proxycriteria.h"

namespace Ombrel {

// Keys filtered by label text, by parent guid and by the sitter who last used them, then sorted by
// label.
class ParentKeyModelProxy : public ModelProxyBase<ParentKeyModeldataLite>
{
    Q_OBJECT
    OMBREL_PROXY_CRITERION(QString, filter, setFilter, QString())
    OMBREL_PROXY_CRITERION(QString, parentGuid, setParentGuid, QString())
    OMBREL_PROXY_CRITERION(QString, currentSitterGuid, setCurrentSitterGuid, QString())

public:
    explicit ParentKeyModelProxy(QObject *parent = nullptr);

protected:
    bool isAcceptable(ParentKeyModeldataLite *item) const override;
    bool isLessThan(ParentKeyModeldataLite *left, ParentKeyModeldataLite *right) const override;
};

// Feeds of one owner only, with removed feeds left out, sorted by title.
class AgendaFeedModelProxy : public ModelProxyBase<AgendaFeedModeldata>
{
    Q_OBJECT
    OMBREL_PROXY_CRITERION(QString, ownerGuid, setOwnerGuid, QString())

public:
    explicit AgendaFeedModelProxy(QObject *parent = nullptr);

protected:
    bool isAcceptable(AgendaFeedModeldata *item) const override;
    bool isLessThan(AgendaFeedModeldata *left, AgendaFeedModeldata *right) const override;
};

} // namespace Ombrel
