#pragma once
// Proxies over the shop's suppliers, products, stock entries and categories.

#include "data/objects/establishment/shopmodeldata.h"
#include "proxies/proxycriteria.h"

#include <QHash>
#include <QJsonObject>

namespace Ombrel {

class SupplierModelProxy : public ModelProxyBase<SupplierModeldataLite>
{
    Q_OBJECT
    OMBREL_PROXY_CRITERION(QString, filter, setFilter, QString())
    OMBREL_PROXY_CRITERION(QString, section, setSection, QString())

public:
    explicit SupplierModelProxy(QObject *parent = nullptr);

protected:
    bool isAcceptable(SupplierModeldataLite *item) const override;
    bool isLessThan(SupplierModeldataLite *left, SupplierModeldataLite *right) const override;
};

// The category paths a view hands over (category guid to its full path text), read as a table
// once per change rather than per row.
class CategoryPaths
{
public:
    void rebuild(const QJsonObject &fullpaths);
    // The path of a category; a null text when it has none.
    QString pathOf(const QString &category) const { return m_paths.value(category); }
    // A product of `productCategory` belongs under `selected`: always while the selected
    // category has no path, else when the product's path starts with the selected one.
    bool contains(const QString &selected, const QString &productCategory) const;

private:
    QHash<QString, QString> m_paths;
};

class ProductModelProxy : public ModelProxyBase<ProductModeldataLite>
{
    Q_OBJECT
    OMBREL_PROXY_CRITERION(QString, filter, setFilter, QString())
    OMBREL_PROXY_CRITERION(QString, supplier, setSupplier, QString())
    OMBREL_PROXY_CRITERION(QString, category, setCategory, QString())
    // Not a plain criterion: its change rebuilds the path table before invalidating.
    Q_PROPERTY(QJsonObject fullpaths READ fullpaths WRITE setFullpaths NOTIFY fullpathsChanged FINAL)
    OMBREL_PROXY_CRITERION(bool, strictMode, setStrictMode, false)
    OMBREL_PROXY_CRITERION(bool, onSaleOnly, setOnSaleOnly, false)

public:
    explicit ProductModelProxy(QObject *parent = nullptr);

    QJsonObject fullpaths() const { return m_fullpaths; }
    void setFullpaths(const QJsonObject &fullpaths);

Q_SIGNALS:
    void fullpathsChanged();

protected:
    bool isAcceptable(ProductModeldataLite *item) const override;
    bool isLessThan(ProductModeldataLite *left, ProductModeldataLite *right) const override;

private:
    void rebuildPaths();

    QJsonObject m_fullpaths;
    CategoryPaths m_paths;
};

class StockModelProxy : public ModelProxyBase<StockModeldata>
{
    Q_OBJECT
    OMBREL_PROXY_CRITERION(QString, productGuid, setProductGuid, QString())
    OMBREL_PROXY_CRITERION(bool, onlySellable, setOnlySellable, false)

public:
    explicit StockModelProxy(QObject *parent = nullptr);

protected:
    bool isAcceptable(StockModeldata *item) const override;
    bool isLessThan(StockModeldata *left, StockModeldata *right) const override;
};

class CategoryModelProxy : public ModelProxyBase<CategoryModeldataLite>
{
    Q_OBJECT
    OMBREL_PROXY_CRITERION(QString, category, setCategory, QString())

public:
    explicit CategoryModelProxy(QObject *parent = nullptr);

protected:
    bool isAcceptable(CategoryModeldataLite *item) const override;
    bool isLessThan(CategoryModeldataLite *left, CategoryModeldataLite *right) const override;
};

} // namespace Ombrel
