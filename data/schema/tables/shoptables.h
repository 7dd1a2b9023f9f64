/*
 * Declares the shop module's tables as TableDef subclasses. Each class gives its module flag, its
 * event flags and its primary key, then one OMBREL_COLUMN per column with a field type, a column
 * name, a kind (PR_KEY, MANDTY, NORMAL or NESTED), a French label and a remark, where " " means no
 * remark. Rows refer to each other through typed GUID fields, such as ProductGuidField or
 * OrderGuidField. A child table's reference to its parent order or receipt is the one marked
 * NESTED. Each class is paired with an OMBREL_TABLE_DEFINITION line in shoptables.cpp, which also
 * includes the moc output for these Q_OBJECT classes.
 */
#pragma once
// Shop: table definitions, one column per line in declaration order.
// The server schema's column tables as the server declares them; review a change as a diff of the
// schema dump (tests/schema/schema-golden.tsv).

#include "data/schema/tablemacros.h"

namespace Ombrel {

// Product categories. cat_nested uses CategoryGuidField, the same field type as this table's own
// key, so a category can point at another category. It is NORMAL, while cat_title is MANDTY.
class CategoryTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(CategoryTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::SHOP)
    OMBREL_TABLE_EVENTS(EventFlag::OPMS_INTERESTED | EventFlag::OMAN_INTERESTED)
    OMBREL_TABLE_PKEY(cat_guid)

    OMBREL_COLUMN(CategoryGuidField, cat_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(CategoryGuidField, cat_nested, NORMAL, "Référence catégorie imbriquée", " ")
    OMBREL_COLUMN(StringField, cat_title, MANDTY, "Titre catégorie", " ")
};

// Product catalogue rows. product_category and product_supplier are MANDTY references typed by the
// Category and Supplier GUID fields. The buy price is stored as three independent columns: HT
// price, tax rate and TTC price. They are followed by four resale tiers numbered 1 to 4, each with
// an HT price, a TTC price, a margin ratio and a label, in that order. The alert threshold and
// expiry delay are plain integers whose unit is given only by the remark argument: "unités" for
// the threshold and "jours" for the delay.
class ProductTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(ProductTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::SHOP)
    OMBREL_TABLE_EVENTS(EventFlag::OPMS_INTERESTED | EventFlag::OMAN_INTERESTED)
    OMBREL_TABLE_PKEY(product_guid)

    OMBREL_COLUMN(ProductGuidField, product_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(CategoryGuidField, product_category, MANDTY, "Référence catégorie", " ")
    OMBREL_COLUMN(SupplierGuidField, product_supplier, MANDTY, "Référence fournisseur", " ")
    OMBREL_COLUMN(StringField, product_title, MANDTY, "Libellé produit", " ")
    OMBREL_COLUMN(TextBlkField, product_desc, NORMAL, "Description produit", " ")
    OMBREL_COLUMN(StringField, product_id_in, NORMAL, "Référence interne produit", " ")
    OMBREL_COLUMN(StringField, product_id_ex, NORMAL, "Référence fournisseur produit", " ")
    OMBREL_COLUMN(StringField, product_barcode, NORMAL, "Code-barre produit", " ")
    OMBREL_COLUMN(PriceField, product_buy_price_ht, NORMAL, "Prix d'achat HT produit", " ")
    OMBREL_COLUMN(PercentField, product_buy_tax_rate, NORMAL, "Taux de taxe à l'achat produit", " ")
    OMBREL_COLUMN(PriceField, product_buy_price_ttc, NORMAL, "Prix d'achat TTC produit", " ")
    OMBREL_COLUMN(PriceField, product_sell_1_price_ht, NORMAL, "Prix de vente HT 1 produit", " ")
    OMBREL_COLUMN(PriceField, product_sell_1_price_ttc, NORMAL, "Prix de vente TTC 1 produit", " ")
    OMBREL_COLUMN(PercentField, product_sell_1_ratio, NORMAL, "Coef marge revente 1 produit", " ")
    OMBREL_COLUMN(StringField, product_sell_1_label, NORMAL, "Libellé revente 1 produit", " ")
    OMBREL_COLUMN(PriceField, product_sell_2_price_ht, NORMAL, "Prix de vente HT 2 produit", " ")
    OMBREL_COLUMN(PriceField, product_sell_2_price_ttc, NORMAL, "Prix de vente TTC 2 produit", " ")
    OMBREL_COLUMN(PercentField, product_sell_2_ratio, NORMAL, "Coef marge revente 2 produit", " ")
    OMBREL_COLUMN(StringField, product_sell_2_label, NORMAL, "Libellé revente 2 produit", " ")
    OMBREL_COLUMN(PriceField, product_sell_3_price_ht, NORMAL, "Prix de vente HT 3 produit", " ")
    OMBREL_COLUMN(PriceField, product_sell_3_price_ttc, NORMAL, "Prix de vente TTC 3 produit", " ")
    OMBREL_COLUMN(PercentField, product_sell_3_ratio, NORMAL, "Coef marge revente 3 produit", " ")
    OMBREL_COLUMN(StringField, product_sell_3_label, NORMAL, "Libellé revente 3 produit", " ")
    OMBREL_COLUMN(PriceField, product_sell_4_price_ht, NORMAL, "Prix de vente HT 4 produit", " ")
    OMBREL_COLUMN(PriceField, product_sell_4_price_ttc, NORMAL, "Prix de vente TTC 4 produit", " ")
    OMBREL_COLUMN(PercentField, product_sell_4_ratio, NORMAL, "Coef marge revente 4 produit", " ")
    OMBREL_COLUMN(StringField, product_sell_4_label, NORMAL, "Libellé revente 4 produit", " ")
    OMBREL_COLUMN(IntegerField, product_stock_threshold, NORMAL, "Seuil d'alerte stock produit", "unités")
    OMBREL_COLUMN(IntegerField, product_stock_expiry, NORMAL, "Délai d'alerte expiration produit", "jours")
    OMBREL_COLUMN(BooleanField, product_available, NORMAL, "Disponible produit", " ")
};

// Stock batches. Each row belongs to one product through the MANDTY stock_product, and carries its
// own order or lot string, a receipt date and an expiry date. The four quantity columns (received,
// available, pending, sold) are all MANDTY integers in units. A promotion is a DecimalField value
// paired with a UnitField. Per its remark, a filled stock_promo_code marks the promotion as
// manual. Order lines point at a stock row through StockGuidField, not at the product directly.
class StockTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(StockTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::SHOP)
    OMBREL_TABLE_EVENTS(EventFlag::OPMS_INTERESTED | EventFlag::OMAN_INTERESTED)
    OMBREL_TABLE_PKEY(stock_guid)

    OMBREL_COLUMN(StockGuidField, stock_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(ProductGuidField, stock_product, MANDTY, "Référence produit", " ")
    OMBREL_COLUMN(StringField, stock_tracking, NORMAL, "N° commande / lot", " ")
    OMBREL_COLUMN(DateField, stock_receipt, NORMAL, "Date de réception", " ")
    OMBREL_COLUMN(DateField, stock_expiry, NORMAL, "Date d'expiration", " ")
    OMBREL_COLUMN(IntegerField, stock_quantity, MANDTY, "Quantité reçue", "unités")
    OMBREL_COLUMN(IntegerField, stock_available, MANDTY, "Quantité en stock", "unités")
    OMBREL_COLUMN(IntegerField, stock_pending, MANDTY, "Quantité encours", "unités")
    OMBREL_COLUMN(IntegerField, stock_sold, MANDTY, "Quantité vendue", "unités")
    OMBREL_COLUMN(DecimalField, stock_promo_value, NORMAL, "Valeur de la solde", " ")
    OMBREL_COLUMN(UnitField, stock_promo_unit, NORMAL, "Unité de la solde", " ")
    OMBREL_COLUMN(StringField, stock_promo_code, NORMAL, "Code promo du stock", "si renseigné, promo manuelle")
    OMBREL_COLUMN(BooleanField, stock_selling, NORMAL, "Stock en vente", " ")
};

// Suppliers, referenced by product_supplier. Apart from the key, supplier_social_res is the only
// MANDTY column. Tax registrations are three numbered name and number pairs of plain strings.
// Phone, email and country use dedicated field types (PhoneField, EmailField, CountryField), while
// the street, city and zip code are plain strings.
class SupplierTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(SupplierTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::SHOP)
    OMBREL_TABLE_EVENTS(EventFlag::OPMS_INTERESTED | EventFlag::OMAN_INTERESTED)
    OMBREL_TABLE_PKEY(supplier_guid)

    OMBREL_COLUMN(SupplierGuidField, supplier_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(StringField, supplier_social_res, MANDTY, "Raison sociale fournisseur", " ")
    OMBREL_COLUMN(StringField, supplier_reg_number, NORMAL, "N° SIRET fournisseur", " ")
    OMBREL_COLUMN(StringField, supplier_tax_1_name, NORMAL, "Nom de la taxe 1 fournisseur", " ")
    OMBREL_COLUMN(StringField, supplier_tax_1_number, NORMAL, "Numéro de taxe 1 fournisseur", " ")
    OMBREL_COLUMN(StringField, supplier_tax_2_name, NORMAL, "Nom de la taxe 2 fournisseur", " ")
    OMBREL_COLUMN(StringField, supplier_tax_2_number, NORMAL, "Numéro de taxe 2 fournisseur", " ")
    OMBREL_COLUMN(StringField, supplier_tax_3_name, NORMAL, "Nom de la taxe 3 fournisseur", " ")
    OMBREL_COLUMN(StringField, supplier_tax_3_number, NORMAL, "Numéro de taxe 3 fournisseur", " ")
    OMBREL_COLUMN(StringField, supplier_firstname, NORMAL, "Prénom contact fournisseur", " ")
    OMBREL_COLUMN(StringField, supplier_lastname, NORMAL, "Nom contact fournisseur", " ")
    OMBREL_COLUMN(PhoneField, supplier_phone, NORMAL, "Téléphone fournisseur", " ")
    OMBREL_COLUMN(EmailField, supplier_email, NORMAL, "Email fournisseur", " ")
    OMBREL_COLUMN(StringField, supplier_address, NORMAL, "Adresse fournisseur", " ")
    OMBREL_COLUMN(StringField, supplier_address_compl, NORMAL, "Compl. adresse fournisseur", " ")
    OMBREL_COLUMN(StringField, supplier_city, NORMAL, "Ville fournisseur", " ")
    OMBREL_COLUMN(StringField, supplier_zipcode, NORMAL, "Code postal fournisseur", " ")
    OMBREL_COLUMN(CountryField, supplier_country, NORMAL, "Pays fournisseur", " ")
};

// Shop orders. order_client is a ParentInfoGuidField, the same type the sitter contracts use for
// contract_parent. The lifecycle is kept as five separate timestamps (started, placed, prepared,
// withdrawn, canceled), not as one status column. The rebate is split into value, label and unit.
// Delivery, total and remaining amount are PriceFields. Per their remarks, order_origin is copied
// from socket metadata and order_currency is copied at reservation time. Order lines, order
// payments and receipts all refer back here through OrderGuidField.
class OrderTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(OrderTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::SHOP)
    OMBREL_TABLE_EVENTS(EventFlag::OPMS_INTERESTED | EventFlag::OMAN_INTERESTED)
    OMBREL_TABLE_PKEY(order_guid)

    OMBREL_COLUMN(OrderGuidField, order_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(ParentInfoGuidField, order_client, MANDTY, "Référence client", " ")
    OMBREL_COLUMN(IntegerField, order_number, MANDTY, "Numéro de commande", " ")
    OMBREL_COLUMN(ApplicationField, order_origin, NORMAL, "Origine de la commande", "copié depuis les métadonnées socket")
    OMBREL_COLUMN(DateTimeField, order_started, NORMAL, "Horodatage création commande", " ")
    OMBREL_COLUMN(DateTimeField, order_placed, NORMAL, "Horodatage validation commande", " ")
    OMBREL_COLUMN(DateTimeField, order_prepared, NORMAL, "Horodatage commande prête", " ")
    OMBREL_COLUMN(DateTimeField, order_withdrawn, NORMAL, "Horodatage retrait commande", " ")
    OMBREL_COLUMN(DateTimeField, order_canceled, NORMAL, "Horodatage annulation commande", " ")
    OMBREL_COLUMN(StringField, order_details, NORMAL, "Note de la commande", " ")
    OMBREL_COLUMN(DecimalField, order_rebate_value, NORMAL, "Valeur de la remise", " ")
    OMBREL_COLUMN(StringField, order_rebate_label, NORMAL, "Libellé de la remise", " ")
    OMBREL_COLUMN(UnitField, order_rebate_unit, NORMAL, "Unité de la remise", " ")
    OMBREL_COLUMN(PriceField, order_delivery, NORMAL, "Frais de livraison", " ")
    OMBREL_COLUMN(PriceField, order_total, NORMAL, "Total TTC commande", " ")
    OMBREL_COLUMN(PriceField, order_remain, NORMAL, "Reste à payer TTC commande", " ")
    OMBREL_COLUMN(StringField, order_currency, NORMAL, "Devise de la commande", "copié au moment de la réservation")
};

// Lines of an order, tied to it by the NESTED orderline_order. Like every NESTED child table in
// these files, it declares no OMBREL_TABLE_EVENTS line. The title is copied at order time. Per its
// remark, the unit price is computed with stock promotions applied, and it is stored on the line
// next to the quantity. orderline_stock is only NORMAL. The remark on the promo code says it is
// activated afterwards.
class OrderLineTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(OrderLineTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::SHOP)
    OMBREL_TABLE_PKEY(orderline_guid)

    OMBREL_COLUMN(OrderLineGuidField, orderline_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(OrderGuidField, orderline_order, NESTED, "Référence commande", " ")
    OMBREL_COLUMN(StockGuidField, orderline_stock, NORMAL, "Référence stock produit", " ")
    OMBREL_COLUMN(StringField, orderline_title, MANDTY, "Libellé produit", "copié à la commande")
    OMBREL_COLUMN(IntegerField, orderline_quantity, MANDTY, "Quantité produit", " ")
    OMBREL_COLUMN(StringField, orderline_promocode, NORMAL, "Code promo appliqué", "activé à postériori")
    OMBREL_COLUMN(PriceField, orderline_price, MANDTY, "Prix unitaire produit", "calculé en tenant compte des soldes")
};

// Payments against an order, tied to it by the NESTED orderpay_order. A cancellation is recorded
// on the same row through the orderpay_canceled timestamp and orderpay_reason. The columns match
// ContractPaysTableDef except for its deposit flag, so changes to one payment shape may need
// mirroring in the other.
class OrderPayTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(OrderPayTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::SHOP)
    OMBREL_TABLE_PKEY(orderpay_guid)

    OMBREL_COLUMN(OrderPayGuidField, orderpay_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(OrderGuidField, orderpay_order, NESTED, "Référence commande", " ")
    OMBREL_COLUMN(PriceField, orderpay_amount, NORMAL, "Montant", " ")
    OMBREL_COLUMN(PaymentField, orderpay_type, NORMAL, "Moyen", " ")
    OMBREL_COLUMN(DateTimeField, orderpay_done, NORMAL, "Horodatage", " ")
    OMBREL_COLUMN(StringField, orderpay_comment, NORMAL, "Détails", " ")
    OMBREL_COLUMN(DateTimeField, orderpay_canceled, NORMAL, "Annulé", " ")
    OMBREL_COLUMN(StringField, orderpay_reason, NORMAL, "Raison", " ")
};

class ReceiptTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(ReceiptTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::SHOP)
    OMBREL_TABLE_EVENTS(EventFlag::OPMS_INTERESTED | EventFlag::OMAN_INTERESTED)
    OMBREL_TABLE_PKEY(receipt_guid)

    OMBREL_COLUMN(ReceiptGuidField, receipt_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(OrderGuidField, receipt_order, MANDTY, "Référence commande", " ")
    OMBREL_COLUMN(TextBlkField, receipt_hotel, MANDTY, "Infos hôtel", " ")
    OMBREL_COLUMN(TextBlkField, receipt_client, MANDTY, "Infos client", " ")
    OMBREL_COLUMN(TextBlkField, receipt_legal, MANDTY, "Infos légales", " ")
    OMBREL_COLUMN(DateField, receipt_date, MANDTY, "Date d'émission", " ")
    OMBREL_COLUMN(IntegerField, receipt_number, MANDTY, "Numéro de BL", "auto-généré")
    OMBREL_COLUMN(StringField, receipt_replaces, NORMAL, "Remplace", " ")
    OMBREL_COLUMN(BooleanField, receipt_canceled, NORMAL, "Annulé", " ")
    OMBREL_COLUMN(StringField, receipt_total_ht, NORMAL, "Grand total HT", " ")
    OMBREL_COLUMN(StringField, receipt_total_tax_1, NORMAL, "Grand total taxe 1", " ")
    OMBREL_COLUMN(StringField, receipt_total_tax_2, NORMAL, "Grand total taxe 2", " ")
    OMBREL_COLUMN(StringField, receipt_total_tax_3, NORMAL, "Grand total taxe 3", " ")
    OMBREL_COLUMN(StringField, receipt_total_ttc, NORMAL, "Grand total TTC", " ")
    OMBREL_COLUMN(StringField, receipt_remain_ht, NORMAL, "Reste à payer HT", " ")
    OMBREL_COLUMN(StringField, receipt_remain_tax_1, NORMAL, "Reste à payer taxe 1", " ")
    OMBREL_COLUMN(StringField, receipt_remain_tax_2, NORMAL, "Reste à payer taxe 2", " ")
    OMBREL_COLUMN(StringField, receipt_remain_tax_3, NORMAL, "Reste à payer taxe 3", " ")
    OMBREL_COLUMN(StringField, receipt_remain_ttc, NORMAL, "Reste à payer TTC", " ")
};

// Lines of a receipt, tied to it by the NESTED receiptline_receipt. Per its remark, the line
// number is auto-incremented. Every price, quantity and total column here is a StringField. For
// example, receiptline_quantity is text, whereas orderline_quantity is an IntegerField. The
// per-line totals use the same HT, three tax slots and TTC split as the receipt's grand totals.
class ReceiptLineTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(ReceiptLineTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::SHOP)
    OMBREL_TABLE_PKEY(receiptline_guid)

    OMBREL_COLUMN(ReceiptLineGuidField, receiptline_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(ReceiptGuidField, receiptline_receipt, NESTED, "Référence BL", " ")
    OMBREL_COLUMN(IntegerField, receiptline_number, MANDTY, "Ligne", "auto-incrémenté")
    OMBREL_COLUMN(TextBlkField, receiptline_label, MANDTY, "Libellé", " ")
    OMBREL_COLUMN(StringField, receiptline_price_ht, NORMAL, "PU HT", " ")
    OMBREL_COLUMN(StringField, receiptline_price_ttc, NORMAL, "PU TTC", " ")
    OMBREL_COLUMN(StringField, receiptline_quantity, NORMAL, "Qté", " ")
    OMBREL_COLUMN(StringField, receiptline_total_ht, NORMAL, "Tot HT", " ")
    OMBREL_COLUMN(StringField, receiptline_total_tax_1, NORMAL, "Tot taxe 1", " ")
    OMBREL_COLUMN(StringField, receiptline_total_tax_2, NORMAL, "Tot taxe 2", " ")
    OMBREL_COLUMN(StringField, receiptline_total_tax_3, NORMAL, "Tot taxe 3", " ")
    OMBREL_COLUMN(StringField, receiptline_total_ttc, NORMAL, "Tot TTC", " ")
};

// Payment movements printed on a receipt, tied to it by the NESTED receiptpay_receipt. This is the
// only table in this file declared with ModuleFlag::ALL rather than SHOP. The movement type is a
// plain label string, not a PaymentField, and the amount is a string. The movement date and the
// cancellation date are DateFields, not the DateTimeFields used by order payments.
class ReceiptPayTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(ReceiptPayTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::ALL)
    OMBREL_TABLE_PKEY(receiptpay_guid)

    OMBREL_COLUMN(ReceiptPaysGuidField, receiptpay_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(ReceiptGuidField, receiptpay_receipt, NESTED, "Référence BL", " ")
    OMBREL_COLUMN(IntegerField, receiptpay_number, MANDTY, "Numéro de ligne", "auto-incrémenté")
    OMBREL_COLUMN(StringField, receiptpay_type, MANDTY, "Libellé mouvement", " ")
    OMBREL_COLUMN(StringField, receiptpay_price, NORMAL, "Montant mouvement", " ")
    OMBREL_COLUMN(BooleanField, receiptpay_deposit, NORMAL, "Mouvement sur arrhes", " ")
    OMBREL_COLUMN(DateField, receiptpay_date, NORMAL, "Date  mouvement", " ")
    OMBREL_COLUMN(DateField, receiptpay_canceled, NORMAL, "Mouvement annulé", " ")
    OMBREL_COLUMN(StringField, receiptpay_reason, NORMAL, "Raison annulation", " ")
};

} // namespace Ombrel
