/*
 * Declares each catalogue entity as a Lite type for the lists plus a Full type for the detail
 * load, with a list wrapper over the Lite type. Each column line binds a member to a table and
 * column of the schema. A joined line binds to another table's column, so the row carries a copy
 * of that value. Stock has a single type because ProductModeldataFull holds its rows through
 * StockModeldataListWrapper. That wrapper therefore has to be declared before
 * ProductModeldataFull.
 */
#pragma once
// The shop's catalogue: categories, products with their stock batches (a full product carries them
// as a sub-list), and suppliers. A product row carries its supplier's name and a stock row its
// product's title, joined by the server. Only categories refresh their list rows on reload.

#include "data/objects/modeldata.h"

namespace Ombrel {

// The nested column holds another category's guid, so the categories link to one another through
// this column alone. Moving a category only changes nested, which is in the changed-by list.
class CategoryModeldataLite : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(CategoryModeldataLite, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(CategoryGuidWrapper, guid, categories, cat_guid)
    OMBREL_MODELDATA_COLUMN(StringWrapper, title, categories, cat_title)
    OMBREL_MODELDATA_COLUMN(CategoryGuidWrapper, nested, categories, cat_nested)
    // What the category tree and lists show and sort by.
    OMBREL_MODELDATA_CHANGED_BY(&title, &nested)

public:
    // The title as last loaded.
    QString getGenericDisplay() const override;
};

// Declares no column beyond the Lite type's: the full load of a category reads the same three
// columns.
class CategoryModeldataFull : public CategoryModeldataLite
{
    Q_OBJECT
    OMBREL_MODELDATA(CategoryModeldataFull, CategoryModeldataLite)
};

// Holds Lite rows, so a list never carries more than the key, the title and the nested guid.
class CategoryModeldataLiteListWrapper : public ListModelWrapper<CategoryModeldataLite>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(CategoryModeldataLiteListWrapper, CategoryModeldataLite)
};

// A stock batch of one product: its dates, its counts (quantity, available, pending, sold), an
// optional promotion given as a value with its unit plus a code, and whether it is on sale. The
// changed-by list omits quantity, pending, sold and the promotion, so editing only those does not
// refresh a list row.
class StockModeldata : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(StockModeldata, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(StockGuidWrapper, guid, stocks, stock_guid)
    OMBREL_MODELDATA_COLUMN(StringWrapper, tracking, stocks, stock_tracking)
    OMBREL_MODELDATA_COLUMN(DateWrapper, receipt, stocks, stock_receipt)
    OMBREL_MODELDATA_COLUMN(DateWrapper, expiry, stocks, stock_expiry)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, quantity, stocks, stock_quantity)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, available, stocks, stock_available)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, pending, stocks, stock_pending)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, sold, stocks, stock_sold)
    OMBREL_MODELDATA_COLUMN(DecimalWrapper, promoValue, stocks, stock_promo_value)
    OMBREL_MODELDATA_COLUMN(UnitWrapper, promoUnit, stocks, stock_promo_unit)
    OMBREL_MODELDATA_COLUMN(StringWrapper, promoCode, stocks, stock_promo_code)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, selling, stocks, stock_selling)
    OMBREL_MODELDATA_COLUMN(ProductGuidWrapper, productGuid, stocks, stock_product)
    OMBREL_MODELDATA_JOINED(StringWrapper, productTitle, products, product_title)
    // What the stock lists filter and sort by.
    OMBREL_MODELDATA_CHANGED_BY(&productGuid, &selling, &available, &expiry, &receipt)

public:
    // "tracking (product title)", as last loaded.
    QString getGenericDisplay() const override;
};

// Declared ahead of the product types because ProductModeldataFull's sub-list line names this
// wrapper as its type.
class StockModeldataListWrapper : public ListModelWrapper<StockModeldata>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(StockModeldataListWrapper, StockModeldata)
};

// Lite already carries the four sale slots as a tax-included price with its label, numbered one to
// four. The Full type adds the tax-excluded price and ratio of the same numbered slot.
// supplierName binds to suppliers.supplier_social_res, the same column as
// SupplierModeldataLite::socialReason. The description, identifiers and prices are loaded for
// lists but do not refresh a row.
class ProductModeldataLite : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(ProductModeldataLite, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(ProductGuidWrapper, guid, products, product_guid)
    OMBREL_MODELDATA_COLUMN(CategoryGuidWrapper, category, products, product_category)
    OMBREL_MODELDATA_COLUMN(SupplierGuidWrapper, supplier, products, product_supplier)
    OMBREL_MODELDATA_JOINED(StringWrapper, supplierName, suppliers, supplier_social_res)
    OMBREL_MODELDATA_COLUMN(StringWrapper, title, products, product_title)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, description, products, product_desc)
    OMBREL_MODELDATA_COLUMN(StringWrapper, idInternal, products, product_id_in)
    OMBREL_MODELDATA_COLUMN(StringWrapper, barCode, products, product_barcode)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, sellPriceTtc1, products, product_sell_1_price_ttc)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, sellPriceTtc2, products, product_sell_2_price_ttc)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, sellPriceTtc3, products, product_sell_3_price_ttc)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, sellPriceTtc4, products, product_sell_4_price_ttc)
    OMBREL_MODELDATA_COLUMN(StringWrapper, sellLabel1, products, product_sell_1_label)
    OMBREL_MODELDATA_COLUMN(StringWrapper, sellLabel2, products, product_sell_2_label)
    OMBREL_MODELDATA_COLUMN(StringWrapper, sellLabel3, products, product_sell_3_label)
    OMBREL_MODELDATA_COLUMN(StringWrapper, sellLabel4, products, product_sell_4_label)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, available, products, product_available)
    // What the product lists filter, search and sort by.
    OMBREL_MODELDATA_CHANGED_BY(&title, &supplier, &available, &category)

public:
    // "title (supplier name)", as last loaded.
    QString getGenericDisplay() const override;
};

// Adds the buy side (tax-excluded price, tax rate, tax-included price), each sale slot's
// tax-excluded price and ratio, the stock threshold and expiry counts, and the product's stock
// batches as a StockModeldata sub-list. The wrapper type is written fully qualified in the
// sub-list line.
class ProductModeldataFull : public ProductModeldataLite
{
    Q_OBJECT
    OMBREL_MODELDATA(ProductModeldataFull, ProductModeldataLite)
    OMBREL_MODELDATA_COLUMN(StringWrapper, idExternal, products, product_id_ex)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, buyPriceHt, products, product_buy_price_ht)
    OMBREL_MODELDATA_COLUMN(PercentWrapper, buyTaxRate, products, product_buy_tax_rate)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, buyPriceTtc, products, product_buy_price_ttc)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, sellPriceHt1, products, product_sell_1_price_ht)
    OMBREL_MODELDATA_COLUMN(PercentWrapper, sellRatio1, products, product_sell_1_ratio)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, sellPriceHt2, products, product_sell_2_price_ht)
    OMBREL_MODELDATA_COLUMN(PercentWrapper, sellRatio2, products, product_sell_2_ratio)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, sellPriceHt3, products, product_sell_3_price_ht)
    OMBREL_MODELDATA_COLUMN(PercentWrapper, sellRatio3, products, product_sell_3_ratio)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, sellPriceHt4, products, product_sell_4_price_ht)
    OMBREL_MODELDATA_COLUMN(PercentWrapper, sellRatio4, products, product_sell_4_ratio)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, stockThreshold, products, product_stock_threshold)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, stockExpiry, products, product_stock_expiry)
    OMBREL_MODELDATA_SUBLIST(Ombrel::StockModeldataListWrapper, StockSublist, stocks, stocks)
};

// Holds Lite rows, so the buy prices and stock batches are absent until a product is loaded in
// full.
class ProductModeldataLiteListWrapper : public ListModelWrapper<ProductModeldataLite>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(ProductModeldataLiteListWrapper, ProductModeldataLite)
};

// Only socialReason is in the changed-by list. Editing the phone, email, city or country updates
// the row's values but does not refresh its place in a list.
class SupplierModeldataLite : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(SupplierModeldataLite, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(SupplierGuidWrapper, guid, suppliers, supplier_guid)
    OMBREL_MODELDATA_COLUMN(StringWrapper, socialReason, suppliers, supplier_social_res)
    OMBREL_MODELDATA_COLUMN(PhoneWrapper, phone, suppliers, supplier_phone)
    OMBREL_MODELDATA_COLUMN(EmailWrapper, email, suppliers, supplier_email)
    OMBREL_MODELDATA_COLUMN(StringWrapper, city, suppliers, supplier_city)
    OMBREL_MODELDATA_COLUMN(CountryWrapper, country, suppliers, supplier_country)
    // What the supplier lists search, file under a letter and sort by.
    OMBREL_MODELDATA_CHANGED_BY(&socialReason)

public:
    // The company name as last loaded.
    QString getGenericDisplay() const override;
};

// Adds the registration number, three tax name and number pairs, the contact's first and last
// names, and the street address with its postal code. City and country stay on the Lite type.
class SupplierModeldataFull : public SupplierModeldataLite
{
    Q_OBJECT
    OMBREL_MODELDATA(SupplierModeldataFull, SupplierModeldataLite)
    OMBREL_MODELDATA_COLUMN(StringWrapper, regNumber, suppliers, supplier_reg_number)
    OMBREL_MODELDATA_COLUMN(StringWrapper, tax1Name, suppliers, supplier_tax_1_name)
    OMBREL_MODELDATA_COLUMN(StringWrapper, tax1Number, suppliers, supplier_tax_1_number)
    OMBREL_MODELDATA_COLUMN(StringWrapper, tax2Name, suppliers, supplier_tax_2_name)
    OMBREL_MODELDATA_COLUMN(StringWrapper, tax2Number, suppliers, supplier_tax_2_number)
    OMBREL_MODELDATA_COLUMN(StringWrapper, tax3Name, suppliers, supplier_tax_3_name)
    OMBREL_MODELDATA_COLUMN(StringWrapper, tax3Number, suppliers, supplier_tax_3_number)
    OMBREL_MODELDATA_COLUMN(StringWrapper, firstname, suppliers, supplier_firstname)
    OMBREL_MODELDATA_COLUMN(StringWrapper, lastname, suppliers, supplier_lastname)
    OMBREL_MODELDATA_COLUMN(StringWrapper, address, suppliers, supplier_address)
    OMBREL_MODELDATA_COLUMN(StringWrapper, addressCompl, suppliers, supplier_address_compl)
    OMBREL_MODELDATA_COLUMN(StringWrapper, zipCode, suppliers, supplier_zipcode)
};

// Holds Lite rows; the tax identifiers and contact details appear only once a supplier is loaded
// in full.
class SupplierModeldataLiteListWrapper : public ListModelWrapper<SupplierModeldataLite>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(SupplierModeldataLiteListWrapper, SupplierModeldataLite)
};

} // namespace Ombrel
