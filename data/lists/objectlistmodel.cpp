#include "data/lists/objectlistmodel.h"

ObjectListModelBase::ObjectListModelBase(QObject *parent)
    : QAbstractListModel(parent)
{
    // Listeners (proxies, owners, QML) only want to know that something changed, whatever it was.
    connect(this, &QAbstractItemModel::dataChanged, this, &ObjectListModelBase::changed);
    connect(this, &QAbstractItemModel::modelReset, this, &ObjectListModelBase::changed);
    connect(this, &QAbstractItemModel::rowsInserted, this, &ObjectListModelBase::changed);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &ObjectListModelBase::changed);
}
