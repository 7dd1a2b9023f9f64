#include "proxies/abstractmodelproxybase.h"

#include "data/fields/textfields.h"

namespace Ombrel {

AbstractModelProxyBase::AbstractModelProxyBase(ObjectListModelBase *model, bool noSort, QObject *parent)
    : QSortFilterProxyModel(parent)
    , m_model(model)
    , m_noSort(noSort)
    , m_completed(model != nullptr)
    , m_collator(ProxyPredicates::frenchCollator())
{
    applySourceModel();
    connect(this, &QAbstractItemModel::rowsInserted, this, &AbstractModelProxyBase::doRecomputeLength);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &AbstractModelProxyBase::doRecomputeLength);
    connect(this, &QAbstractItemModel::rowsMoved, this, &AbstractModelProxyBase::doRecomputeLength);
    connect(this, &QAbstractItemModel::layoutChanged, this, &AbstractModelProxyBase::doRecomputeLength);
    connect(this, &QAbstractItemModel::dataChanged, this, &AbstractModelProxyBase::doRecomputeLength);
    connect(this, &QAbstractItemModel::modelReset, this, &AbstractModelProxyBase::doRecomputeLength);
    doRecomputeLength();
}

AbstractModelProxyBase::~AbstractModelProxyBase() = default;

QObject *AbstractModelProxyBase::get(int idx) const
{
    if (!m_model || !m_attached)
        return nullptr;
    const QModelIndex proxyIndex = index(idx, 0, QModelIndex());
    if (!proxyIndex.isValid())
        return nullptr;
    return m_attached->at(mapToSource(proxyIndex).row());
}

void AbstractModelProxyBase::classBegin()
{
}

void AbstractModelProxyBase::componentComplete()
{
    m_completed = true;
    applySourceModel();
}

bool AbstractModelProxyBase::set_model(ObjectListModelBase *model)
{
    if (m_model == model)
        return false;
    m_model = model;
    // Before completion the list waits for componentComplete, like every other property.
    if (m_completed)
        attach(model);
    emit modelChanged(model);
    return true;
}

void AbstractModelProxyBase::doRecomputeLength()
{
    const int count = rowCount(QModelIndex());
    if (count == m_length)
        return;
    m_length = count;
    emit lengthChanged(count);
}

void AbstractModelProxyBase::applySourceModel()
{
    if (!m_model || m_attached || sourceModel())
        return;
    attach(m_model);
}

// Shows `list`, or nothing: the proxy resets, then shows the list's rows filtered and sorted by
// the criteria it has.
void AbstractModelProxyBase::attach(ObjectListModelBase *list)
{
    for (QMetaObject::Connection &connection : m_attachedConnections)
        disconnect(connection);
    m_attached = list;
    m_canonized.clear();
    resizeCanonizeCache();
    if (!list) {
        setSourceModel(nullptr);
        return;
    }
    // Texts of a list loaded again are mostly new: start the cache again with it.
    m_attachedConnections[0] = connect(list, &QAbstractItemModel::modelReset, this, [this] {
        m_canonized.clear();
        resizeCanonizeCache();
    });
    m_attachedConnections[1] =
        connect(list, &QAbstractItemModel::rowsInserted, this, &AbstractModelProxyBase::resizeCanonizeCache);
    setSourceModel(list);
    // After QAbstractProxyModel's own handler, which has already switched to an empty model.
    m_attachedConnections[2] =
        connect(list, &QObject::destroyed, this, &AbstractModelProxyBase::onAttachedListDestroyed);
    if (m_sortingSet)
        return;
    m_sortingSet = true;
    setDynamicSortFilter(true);
    setFilterRole(0);
    if (m_noSort)
        return;
    setSortRole(0);
    sort(0, Qt::AscendingOrder);
}

QObject *AbstractModelProxyBase::sourceItem(int sourceRow) const
{
    return m_attached ? m_attached->at(sourceRow) : nullptr;
}

bool AbstractModelProxyBase::matchText(const QString &text, const QString &filter) const
{
    return ProxyPredicates::keyContains(m_canonized.key(text), filter);
}

bool AbstractModelProxyBase::matchTextCaseSensitive(const QString &text, const QString &filter) const
{
    return m_canonized.key(text).contains(filter, Qt::CaseSensitive);
}

void AbstractModelProxyBase::onAttachedListDestroyed()
{
    m_canonized.clear();
    // The source is already Qt's empty model; views and `length` learn it through a reset.
    beginResetModel();
    endResetModel();
}

void AbstractModelProxyBase::resizeCanonizeCache()
{
    const int rows = m_attached ? m_attached->rowCount(QModelIndex()) : 0;
    // Room for a few texts per row.
    m_canonized.setCapacity(qMax(4096, rows > (1 << 27) ? (1 << 29) : rows * 4));
}

} // namespace Ombrel
