/*
 * Declares the table classes for bills, bill lines, bill extra lines, bill payment movements and
 * standalone payments. Each class is a TableDef subclass built entirely from macros. OMBREL_TABLE
 * names the class, OMBREL_TABLE_MODULES and OMBREL_TABLE_EVENTS set its module and event flags,
 * and OMBREL_TABLE_PKEY names the key column. Each OMBREL_COLUMN gives a field type, a column
 * name, a flag, a label and a hint. The three bill child tables point back to a bill through a
 * BillGuidField column flagged NESTED. Every class here has a matching OMBREL_TABLE_DEFINITION in
 * the .cpp file.
 */
#pragma once
// Bills and payments: table definitions, one column per line in declaration order.
// The server schema's column tables as the server declares them; review a change as a diff of the
// schema dump (tests/schema/schema-golden.tsv).

#include "data/schema/tablemacros.h"

namespace Ombrel {

class BillsTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(BillsTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::ALL)
    OMBREL_TABLE_EVENTS(EventFlag::OPMS_INTERESTED | EventFlag::OMAN_INTERESTED)
    OMBREL_TABLE_PKEY(bill_guid)

    OMBREL_COLUMN(BillGuidField, bill_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(ModuleField, bill_module, MANDTY, "Module ayant émis la facture", " ")
    OMBREL_COLUMN(ReservationGuidField, bill_resa, NORMAL, "Référence réservation", " ")
    OMBREL_COLUMN(OrderGuidField, bill_order, NORMAL, "Référence commande", " ")
    OMBREL_COLUMN(ContractGuidField, bill_contract, NORMAL, "Référence contrat de service", " ")
    OMBREL_COLUMN(TrainingContractGuidField, bill_training_contract, NORMAL, "Référence contrat de cours/soin", " ")
    OMBREL_COLUMN(ParentServicePackGuidField, bill_parent_service_pack, NORMAL, "Référence pack service parent", " ")
    OMBREL_COLUMN(ParentVisitPackGuidField, bill_parent_visit_pack, NORMAL, "Référence pack visite parent", " ")
    OMBREL_COLUMN(ParentTrainingPackGuidField, bill_parent_training_pack, NORMAL, "Référence pack cours/soin parent", " ")
    OMBREL_COLUMN(TextBlkField, bill_hotel, MANDTY, "Infos hôtel facture", " ")
    OMBREL_COLUMN(TextBlkField, bill_client, MANDTY, "Infos client facture", " ")
    OMBREL_COLUMN(TextBlkField, bill_legal, MANDTY, "Infos légales facture", " ")
    OMBREL_COLUMN(DateField, bill_date, MANDTY, "Date d'émission facture", " ")
    OMBREL_COLUMN(IntegerField, bill_number, MANDTY, "Numéro de facture", "auto-généré")
    OMBREL_COLUMN(StringField, bill_replaces, NORMAL, "Facture remplacée", " ")
    OMBREL_COLUMN(BooleanField, bill_canceled, NORMAL, "Facture annulée", " ")
    OMBREL_COLUMN(BooleanField, bill_crediting, NORMAL, "Facture d'avoir", " ")
    OMBREL_COLUMN(TextBlkField, bill_span, NORMAL, "Bornes facture", " ")
    OMBREL_COLUMN(TextBlkField, bill_animals, NORMAL, "Animaux  facture", " ")
    OMBREL_COLUMN(StringField, bill_total_ht, NORMAL, "Grand total HT facture", " ")
    OMBREL_COLUMN(StringField, bill_total_tax_1, NORMAL, "Grand total taxe 1 facture", " ")
    OMBREL_COLUMN(StringField, bill_total_tax_2, NORMAL, "Grand total taxe 2 facture", " ")
    OMBREL_COLUMN(StringField, bill_total_tax_3, NORMAL, "Grand total taxe 3 facture", " ")
    OMBREL_COLUMN(StringField, bill_total_ttc, NORMAL, "Grand total TTC facture", " ")
    OMBREL_COLUMN(StringField, bill_remain_ht, NORMAL, "Reste à payer HT facture", " ")
    OMBREL_COLUMN(StringField, bill_remain_tax_1, NORMAL, "Reste à payer taxe 1 facture", " ")
    OMBREL_COLUMN(StringField, bill_remain_tax_2, NORMAL, "Reste à payer taxe 2 facture", " ")
    OMBREL_COLUMN(StringField, bill_remain_tax_3, NORMAL, "Reste à payer taxe 3 facture", " ")
    OMBREL_COLUMN(StringField, bill_remain_ttc, NORMAL, "Reste à payer TTC facture", " ")
};

// One priced line of a bill. billline_bill has the same field type as bills.bill_guid and is
// flagged NESTED, so each line hangs under one bill. The line number is hinted as
// auto-incremented. No OMBREL_TABLE_EVENTS is declared, unlike BillsTableDef. The unit price, the
// quantity and the five totals (HT, three taxes, TTC) are all StringField, matching the bill-level
// amount columns.
class BillLinesTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(BillLinesTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::ALL)
    OMBREL_TABLE_PKEY(billline_guid)

    OMBREL_COLUMN(BillLineGuidField, billline_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(BillGuidField, billline_bill, NESTED, "Référence facture", " ")
    OMBREL_COLUMN(IntegerField, billline_number, MANDTY, "Numéro de ligne", "auto-incrémenté")
    OMBREL_COLUMN(TextBlkField, billline_label, MANDTY, "Libellé de ligne", " ")
    OMBREL_COLUMN(StringField, billline_price_ht, NORMAL, "PU HT ligne", " ")
    OMBREL_COLUMN(StringField, billline_price_ttc, NORMAL, "PU TTC ligne", " ")
    OMBREL_COLUMN(StringField, billline_quantity, NORMAL, "Quantité ligne", " ")
    OMBREL_COLUMN(StringField, billline_total_ht, NORMAL, "Total HT ligne", " ")
    OMBREL_COLUMN(StringField, billline_total_tax_1, NORMAL, "Total taxe 1 ligne", " ")
    OMBREL_COLUMN(StringField, billline_total_tax_2, NORMAL, "Total taxe 2 ligne", " ")
    OMBREL_COLUMN(StringField, billline_total_tax_3, NORMAL, "Total taxe 3 ligne", " ")
    OMBREL_COLUMN(StringField, billline_total_ttc, NORMAL, "Total TTC ligne", " ")
};

// Free-form extra rows of a bill, nested under a bill the same way as bill lines and numbered per
// bill. The five content columns are TextBlkField and are flagged NORMAL. No events are declared.
class BillExtraLinesTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(BillExtraLinesTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::ALL)
    OMBREL_TABLE_PKEY(billextraline_guid)

    OMBREL_COLUMN(BillExtraLineGuidField, billextraline_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(BillGuidField, billextraline_bill, NESTED, "Référence facture", " ")
    OMBREL_COLUMN(IntegerField, billextraline_number, MANDTY, "Numéro de ligne", "auto-incrémenté")
    OMBREL_COLUMN(TextBlkField, billextraline_content1, NORMAL, "Contenu colonne 1", " ")
    OMBREL_COLUMN(TextBlkField, billextraline_content2, NORMAL, "Contenu colonne 1", " ")
    OMBREL_COLUMN(TextBlkField, billextraline_content3, NORMAL, "Contenu colonne 1", " ")
    OMBREL_COLUMN(TextBlkField, billextraline_content4, NORMAL, "Contenu colonne 1", " ")
    OMBREL_COLUMN(TextBlkField, billextraline_content5, NORMAL, "Contenu colonne 1", " ")
};

// Payment or adjustment movements recorded on a bill, nested under the bill by billpay_bill.
// billpay_type is the only MANDTY column besides the key and number. Cancellation is recorded as a
// DateField in billpay_canceled, alongside a free-text reason, rather than as a boolean.
// billpay_deposit flags movements made on a deposit.
class BillPayTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(BillPayTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::ALL)
    OMBREL_TABLE_PKEY(billpay_guid)

    OMBREL_COLUMN(BillPayGuidField, billpay_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(BillGuidField, billpay_bill, NESTED, "Référence facture", " ")
    OMBREL_COLUMN(IntegerField, billpay_number, MANDTY, "Numéro de ligne", "auto-incrémenté")
    OMBREL_COLUMN(StringField, billpay_type, MANDTY, "Libellé mouvement", " ")
    OMBREL_COLUMN(StringField, billpay_price, NORMAL, "Montant mouvement", " ")
    OMBREL_COLUMN(BooleanField, billpay_deposit, NORMAL, "Mouvement sur arrhes", " ")
    OMBREL_COLUMN(DateField, billpay_date, NORMAL, "Date  mouvement", " ")
    OMBREL_COLUMN(DateField, billpay_canceled, NORMAL, "Mouvement annulé", " ")
    OMBREL_COLUMN(StringField, billpay_reason, NORMAL, "Raison annulation", " ")
};

// Standalone payments with no bill reference column. This is the only class in this header that
// declares neither OMBREL_TABLE_MODULES nor OMBREL_TABLE_EVENTS. Unlike the bill tables, the
// amount uses PriceField and the timestamps use DateTimeField. payment_type is a PaymentField, and
// payment_deposit marks a payment made as a deposit.
class PaymentsTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(PaymentsTableDef)
    OMBREL_TABLE_PKEY(payment_guid)

    OMBREL_COLUMN(PaymentGuidField, payment_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(PaymentField, payment_type, MANDTY, "Moyen de paiement", " ")
    OMBREL_COLUMN(DateTimeField, payment_done, MANDTY, "Horodatage", " ")
    OMBREL_COLUMN(StringField, payment_comment, NORMAL, "Détails", " ")
    OMBREL_COLUMN(PriceField, payment_amount, MANDTY, "Montant", " ")
    OMBREL_COLUMN(DateTimeField, payment_canceled, NORMAL, "Horodatage", " ")
    OMBREL_COLUMN(StringField, payment_cancel_reason, NORMAL, "Raison de l’annulation", " ")
    OMBREL_COLUMN(BooleanField, payment_deposit, NORMAL, "Correspond à des arrhes", " ")
};

} // namespace Ombrel
