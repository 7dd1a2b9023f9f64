/*
 * Filters and orders the shop's suppliers, products, stock entries and categories. The product
 * proxy resolves categories through a path table. That table is rebuilt, and the list invalidated,
 * each time a new fullpaths object is assigned. A category passes when the product's path starts
 * with the selected category's path.
 */
#include "proxies/shop/shopproxies.h"

namespace Ombrel {

SupplierModelProxy::SupplierModelProxy(QObject *parent)
    : ModelProxyBase(parent)
{
}

bool SupplierModelProxy::isAcceptable(SupplierModeldataLite *item) const
{
    // The section is tested against the supplier's name, the same text the filter and sort use.
    if (!m_section.isEmpty() && !inSection(item->socialReason.oldValue(), m_section))
        return false;
    return m_filter.isEmpty() || matchText(item->socialReason.oldValue(), m_filter);
}

bool SupplierModelProxy::isLessThan(SupplierModeldataLite *left, SupplierModeldataLite *right) const
{
    return lessText(left->socialReason.oldValue(), right->socialReason.oldValue());
}

void CategoryPaths::rebuild(const QJsonObject &fullpaths)
{
    // Clearing first drops categories absent from the new object.
    m_paths.clear();
    for (auto it = fullpaths.constBegin(); it != fullpaths.constEnd(); ++it)
        m_paths.insert(it.key(), it.value().toString());
}

bool CategoryPaths::contains(const QString &selected, const QString &productCategory) const
{
    const QString selectedPath = pathOf(selected);
    // A selected category with no known path filters nothing.
    if (selectedPath.isNull())
        return true;
    const QString productPath = pathOf(productCategory);
    // A product without a path is hidden. For example, a selected path "Food" keeps products whose
    // path is "Food/Dry".
    return !productPath.isNull() && productPath.startsWith(selectedPath);
}

ProductModelProxy::ProductModelProxy(QObject *parent)
    : ModelProxyBase(parent)
{
    // Connected once here so every accepted setFullpaths rebuilds the table before rows are tested
    // again.
    connect(this, &ProductModelProxy::fullpathsChanged, this, &ProductModelProxy::rebuildPaths);
}

void ProductModelProxy::setFullpaths(const QJsonObject &fullpaths)
{
    // The signal, and so the rebuild, fires only when assignCriterion reports a change.
    if (assignCriterion(m_fullpaths, fullpaths))
        emit fullpathsChanged();
}

void ProductModelProxy::rebuildPaths()
{
    m_paths.rebuild(m_fullpaths);
    invalidate();
}

bool ProductModelProxy::isAcceptable(ProductModeldataLite *item) const
{
    if (!m_filter.isEmpty() && !matchText(item->title.oldValue(), m_filter))
        return false;
    if (!m_supplier.isEmpty() && m_supplier != item->supplier.oldValue())
        return false;
    if (m_onSaleOnly && !item->available.oldValue())
        return false;
    // Strict mode needs an exact category match; with an empty category it keeps only products
    // without a category.
    if (m_strictMode)
        return item->category.oldValue() == m_category;
    if (m_category.isEmpty())
        return true;
    return m_paths.contains(m_category, item->category.oldValue());
}

bool ProductModelProxy::isLessThan(ProductModeldataLite *left, ProductModeldataLite *right) const
{
    return lessText(left->title.oldValue(), right->title.oldValue());
}

StockModelProxy::StockModelProxy(QObject *parent)
    : ModelProxyBase(parent)
{
}

bool StockModelProxy::isAcceptable(StockModeldata *item) const
{
    if (!m_productGuid.isEmpty() && m_productGuid != item->productGuid.oldValue())
        return false;
    // Without the sellable restriction, every stock entry of the product is kept.
    if (!m_onlySellable)
        return true;
    if (!item->selling.oldValue())
        return false;
    return item->available.oldValue() > 0;
}

bool StockModelProxy::isLessThan(StockModeldata *left, StockModeldata *right) const
{
    // The general list shows the newest receipt first. The sellable list puts the earliest expiry
    // first and, for equal expiry, the oldest receipt.
    if (!m_onlySellable)
        return right->receipt.oldValue() < left->receipt.oldValue();
    if (left->expiry.oldValue() != right->expiry.oldValue())
        return left->expiry.oldValue() < right->expiry.oldValue();
    return left->receipt.oldValue() < right->receipt.oldValue();
}

CategoryModelProxy::CategoryModelProxy(QObject *parent)
    : ModelProxyBase(parent)
{
}

bool CategoryModelProxy::isAcceptable(CategoryModeldataLite *item) const
{
    // An empty category shows the entries whose nested value is empty.
    return item->nested.oldValue() == m_category;
}

bool CategoryModelProxy::isLessThan(CategoryModeldataLite *left, CategoryModeldataLite *right) const
{
    return lessText(left->title.oldValue(), right->title.oldValue());
}

} // namespace Ombrel
