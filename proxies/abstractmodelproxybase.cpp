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
    // Kept for every list the proxy shows.
    setDynamicSortFilter(true);
    setFilterRole(0);
    if (!m_noSort) {
        setSortRole(0);
        sort(0, Qt::AscendingOrder);
    }
    if (m_model)
        attachModel();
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
    const QModelIndex proxyIndex = index(idx, 0, QModelIndex());
    if (!proxyIndex.isValid())
        return nullptr;
    return sourceItem(mapToSource(proxyIndex).row());
}

void AbstractModelProxyBase::classBegin()
{
}

void AbstractModelProxyBase::componentComplete()
{
    if (m_completed)
        return;
    m_completed = true;
    if (m_model)
        attachModel();
}

bool AbstractModelProxyBase::set_model(ObjectListModelBase *model)
{
    if (m_model == model)
        return false;
    m_model = model;
    // Before completion the list waits for componentComplete, like every other property.
    if (m_completed)
        attachModel();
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

// Shows the list held by `model`, or nothing: the proxy resets, then shows the list's rows
// filtered and sorted by the criteria it has.
void AbstractModelProxyBase::attachModel()
{
    for (QMetaObject::Connection &connection : m_attachedConnections)
        disconnect(connection);
    ObjectListModelBase *list = m_model.data();
    restartCanonizeCache();
    if (!list) {
        setSourceModel(nullptr);
        return;
    }
    // Texts of a list loaded again are mostly new: start the cache again with it.
    m_attachedConnections[0] =
        connect(list, &QAbstractItemModel::modelReset, this, &AbstractModelProxyBase::restartCanonizeCache);
    m_attachedConnections[1] =
        connect(list, &QAbstractItemModel::rowsInserted, this, &AbstractModelProxyBase::resizeCanonizeCache);
    setSourceModel(list);
    // After QAbstractProxyModel's own handler, which has already switched to an empty model.
    m_attachedConnections[2] =
        connect(list, &QObject::destroyed, this, &AbstractModelProxyBase::onAttachedListDestroyed);
}

ObjectListModelBase *AbstractModelProxyBase::attachedList() const
{
    return m_completed ? m_model.data() : nullptr;
}

QObject *AbstractModelProxyBase::sourceItem(int sourceRow) const
{
    ObjectListModelBase *list = attachedList();
    return list ? list->at(sourceRow) : nullptr;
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

void AbstractModelProxyBase::restartCanonizeCache()
{
    m_canonized.clear();
    resizeCanonizeCache();
}

void AbstractModelProxyBase::resizeCanonizeCache()
{
    const ObjectListModelBase *list = attachedList();
    const int rows = list ? list->rowCount(QModelIndex()) : 0;
    // Room for a few texts per row.
    m_canonized.setCapacity(qMax(4096, rows > (1 << 27) ? (1 << 29) : rows * 4));
}

} // namespace Ombrel
