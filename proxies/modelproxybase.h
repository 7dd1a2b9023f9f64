#pragma once
// The typed proxy: reduces Qt's row callbacks to two tests on items of type T. One instantiation
// per item type; the proxies of the same item type share it.

#include "proxies/abstractmodelproxybase.h"

namespace Ombrel {

template <typename T>
class ModelProxyBase : public AbstractModelProxyBase
{
public:
    using Item = T;

    explicit ModelProxyBase(QObject *parent = nullptr, ObjectListModelBase *model = nullptr)
        : AbstractModelProxyBase(model, false, parent)
    {
    }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &) const override
    {
        T *item = qobject_cast<T *>(sourceItem(sourceRow));
        return item && isAcceptable(item);
    }

    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override
    {
        T *leftItem = qobject_cast<T *>(sourceItem(left.row()));
        if (!leftItem)
            return false;
        T *rightItem = qobject_cast<T *>(sourceItem(right.row()));
        if (!rightItem)
            return false;
        return isLessThan(leftItem, rightItem);
    }

    virtual bool isAcceptable(T *item) const = 0;
    virtual bool isLessThan(T *left, T *right) const = 0;
};

} // namespace Ombrel
