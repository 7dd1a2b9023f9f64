/*
 * Declares the sitter-contract tables as TableDef subclasses, using the same macros as the shop
 * tables: module flag, event flags, primary key, then one OMBREL_COLUMN per column. A contract row
 * owns its options, payments, pets and services through NESTED ContractGuidField columns.
 * Interventions point at a contract with a MANDTY reference instead and carry their own event
 * flags. Intervention tasks join an intervention to a contract service. Many pricing columns are
 * snapshots whose remarks say they are copied from the visit category or the service. Each class
 * is paired with an OMBREL_TABLE_DEFINITION line in sittercontracttables.cpp.
 */
#pragma once
// Sitter contracts: table definitions, one column per line in declaration order.
// The server schema's column tables as the server declares them; review a change as a diff of the
// schema dump (tests/schema/schema-golden.tsv).

#include "data/schema/tablemacros.h"

namespace Ombrel {

// Pet-sitting contracts. This is the only table in these files whose event flags include
// OAPP_INTERESTED. The lifecycle is kept as separate timestamps (requested, validated, invited,
// signed, confirmed, finished, canceled), with two cancel reasons, one labelled as visible to the
// parent. The contract_visit_* columns say they are copied from the visit category: base price, a
// single-rate flag, included counts and supplements for all, dog, cat, horse and other. The rebate
// and voucher each pair a value with a UnitField whose remark says amount or %. Per their remarks,
// the total and remaining prices are recalculated by an algorithm.
class ContractsTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(ContractsTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::SITTER)
    OMBREL_TABLE_EVENTS(EventFlag::OAPP_INTERESTED | EventFlag::OPMS_INTERESTED | EventFlag::OMAN_INTERESTED)
    OMBREL_TABLE_PKEY(contract_guid)

    OMBREL_COLUMN(ContractGuidField, contract_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(IntegerField, contract_number, MANDTY, "Numéro de contrat", " ")
    OMBREL_COLUMN(ParentInfoGuidField, contract_parent, MANDTY, "Référence parent", " ")
    OMBREL_COLUMN(StringField, contract_parent_notes, NORMAL, "Notes du parent", " ")
    OMBREL_COLUMN(StringField, contract_sitter_notes, NORMAL, "Notes du pet-sitter", " ")
    OMBREL_COLUMN(BooleanField, contract_reccuring, NORMAL, "Récurrent", " ")
    OMBREL_COLUMN(ApplicationField, contract_origin, NORMAL, "Origine du contrat", "en front-office ou appli mobile")
    OMBREL_COLUMN(DateTimeField, contract_requested, NORMAL, "Horodatage de la demande", "assistant résa")
    OMBREL_COLUMN(DateTimeField, contract_validated, NORMAL, "Horodatage de la validation", "validation opérateur")
    OMBREL_COLUMN(DateTimeField, contract_invited, NORMAL, "Horodatage invitation signature contrat", " ")
    OMBREL_COLUMN(DateTimeField, contract_signed, NORMAL, "Horodatage signature contrat", " ")
    OMBREL_COLUMN(DateTimeField, contract_confirmed, NORMAL, "Horodatage de la confirmation", "paiement des arrhes")
    OMBREL_COLUMN(DateTimeField, contract_finished, NORMAL, "Horodatage de la cloture", "clôture des prestations")
    OMBREL_COLUMN(DateTimeField, contract_canceled, NORMAL, "Horodatage de l'annulation", "annulation du contrat")
    OMBREL_COLUMN(StringField, contract_canceled_reason, NORMAL, "Raison de l'annulation", "annulation du contrat")
    OMBREL_COLUMN(StringField, contract_canceled_reason_parent, NORMAL, "Raison de l'annulation visible par le parent", "annulation du contrat")
    OMBREL_COLUMN(BooleanField, contract_deleted, NORMAL, "Contrat supprimé", " ")
    OMBREL_COLUMN(VisitCategoryGuidField, contract_visit_guid, NORMAL, "Référence de la catégorie", "copié de la catégorie")
    OMBREL_COLUMN(StringField, contract_visit_title, NORMAL, "Titre de la catégorie", "copié de la catégorie")
    OMBREL_COLUMN(PriceField, contract_visit_base_price, MANDTY, "Prix de base TTC", "copié de la catégorie")
    OMBREL_COLUMN(BooleanField, contract_visit_use_common, NORMAL, "Tarification unique", "copié de la catégorie")
    OMBREL_COLUMN(IntegerField, contract_visit_incl_all, NORMAL, "Nb inclus animaux", "copié de la catégorie")
    OMBREL_COLUMN(IntegerField, contract_visit_incl_dog, NORMAL, "Nb inclus chien", "copié de la catégorie")
    OMBREL_COLUMN(IntegerField, contract_visit_incl_cat, NORMAL, "Nb inclus chat", "copié de la catégorie")
    OMBREL_COLUMN(IntegerField, contract_visit_incl_horse, NORMAL, "Nb inclus cheval", "copié de la catégorie")
    OMBREL_COLUMN(IntegerField, contract_visit_incl_other, NORMAL, "Nb inclus NAC", "copié de la catégorie")
    OMBREL_COLUMN(PriceField, contract_visit_suppl_all, NORMAL, "Supplément animal TTC", "copié de la catégorie")
    OMBREL_COLUMN(PriceField, contract_visit_suppl_dog, NORMAL, "Supplément chien TTC", "copié de la catégorie")
    OMBREL_COLUMN(PriceField, contract_visit_suppl_cat, NORMAL, "Supplément chat TTC", "copié de la catégorie")
    OMBREL_COLUMN(PriceField, contract_visit_suppl_horse, NORMAL, "Supplément cheval TTC", "copié de la catégorie")
    OMBREL_COLUMN(PriceField, contract_visit_suppl_other, NORMAL, "Supplément NAC TTC", "copié de la catégorie")
    OMBREL_COLUMN(DecimalField, contract_visit_rebate_value, NORMAL, "Valeur du rabais par visite", "ajouté en front-desk")
    OMBREL_COLUMN(UnitField, contract_visit_rebate_unit, NORMAL, "Unité du rabais par visite", "Montant ou %")
    OMBREL_COLUMN(IntegerField, contract_used_visitpack_units, NORMAL, "Nombre d'unités de forfait consommées", " ")
    OMBREL_COLUMN(StringField, contract_parent_discount_title, NORMAL, "Nom de la réduction parent pour les services", " ")
    OMBREL_COLUMN(PercentField, contract_parent_discount_value, NORMAL, "Réduction parent pour les services", " ")
    OMBREL_COLUMN(DecimalField, contract_voucher_value, NORMAL, "Remise exceptionelle", "ajouté en front-desk")
    OMBREL_COLUMN(StringField, contract_voucher_label, NORMAL, "Nom de la Remise exceptionelle", "ajouté en front-desk")
    OMBREL_COLUMN(UnitField, contract_voucher_unit, NORMAL, "Type de remise exceptionelle", "Montant ou %")
    OMBREL_COLUMN(PriceField, contract_total_price, NORMAL, "Prix total TTC", "recalculé par algo")
    OMBREL_COLUMN(PriceField, contract_remain_price, NORMAL, "Reste à payer TTC", "recalculé par algo")
    OMBREL_COLUMN(StringField, contract_currency, NORMAL, "Devise du contrat", "copié au moment de la réservation")
};

// Options added to a contract, tied to it by the NESTED contractopt_contract. Title, repeat flag
// and unit price are fixed when the option is added. Per its remark, contractopt_coef multiplies
// the price of each occurrence. For example, a price of 10 with a coefficient of 1.5 gives 15 per
// occurrence.
class ContractOptionsTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(ContractOptionsTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::SITTER)
    OMBREL_TABLE_PKEY(contractopt_guid)

    OMBREL_COLUMN(ContractOptionGuidField, contractopt_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(ContractGuidField, contractopt_contract, NESTED, "Référence contrat", " ")
    OMBREL_COLUMN(StringField, contractopt_title, NORMAL, "Titre", "défini au moment de l'ajout")
    OMBREL_COLUMN(BooleanField, contractopt_repeat, NORMAL, "Répétée à chaque visite", "défini au moment de l'ajout")
    OMBREL_COLUMN(PriceField, contractopt_price, NORMAL, "Prix unitaire", "défini au moment de l'ajout")
    OMBREL_COLUMN(DecimalField, contractopt_coef, NORMAL, "Coefficient", "multiplie le prix de chaque occurence")
};

// Payments on a contract, tied to it by the NESTED contractpay_contract. contractpay_deposit marks
// a payment as a deposit, and contract_confirmed's remark ties confirmation to the deposit being
// paid. A cancellation is recorded on the row through a timestamp and a reason. Apart from the
// deposit flag, the columns match OrderPayTableDef.
class ContractPaysTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(ContractPaysTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::SITTER)
    OMBREL_TABLE_PKEY(contractpay_guid)

    OMBREL_COLUMN(ContractPayGuidField, contractpay_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(ContractGuidField, contractpay_contract, NESTED, "Référence contrat", " ")
    OMBREL_COLUMN(BooleanField, contractpay_deposit, NORMAL, "Arrhes", " ")
    OMBREL_COLUMN(PriceField, contractpay_amount, NORMAL, "Montant", " ")
    OMBREL_COLUMN(PaymentField, contractpay_type, NORMAL, "Moyen de paiement", " ")
    OMBREL_COLUMN(DateTimeField, contractpay_done, NORMAL, "Horodatage", " ")
    OMBREL_COLUMN(StringField, contractpay_comment, NORMAL, "Détails", " ")
    OMBREL_COLUMN(DateTimeField, contractpay_canceled, NORMAL, "Annulé", " ")
    OMBREL_COLUMN(StringField, contractpay_reason, NORMAL, "Raison", " ")
};

// Pets covered by a contract. Each row pairs the NESTED contract reference with one MANDTY
// PetInfoGuidField. The animal type is also stored here as an AnimalField copied from the pet, per
// its remark.
class ContractPetsTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(ContractPetsTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::SITTER)
    OMBREL_TABLE_PKEY(contractpet_guid)

    OMBREL_COLUMN(ContractPetGuidField, contractpet_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(ContractGuidField, contractpet_contract, NESTED, "Référence contrat", " ")
    OMBREL_COLUMN(PetInfoGuidField, contractpet_pet, MANDTY, "Référence animal", " ")
    OMBREL_COLUMN(AnimalField, contractpet_type, MANDTY, "Type d'animal", "copié")
};

// Services booked in a contract. contractserv_service is the MANDTY reference to the service.
// contractserv_pets is an ArrayField listing the animals concerned. contractserv_included_in_visit
// is computed at order time. The pricing block mirrors the contract's contract_visit_* snapshot,
// copied from the service instead of the visit category: base price, single-rate flag, included
// counts and supplements per animal kind, plus a coefficient. Intervention tasks point here
// through ContractServiceGuidField.
class ContractServicesTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(ContractServicesTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::SITTER)
    OMBREL_TABLE_PKEY(contractserv_guid)

    OMBREL_COLUMN(ContractServiceGuidField, contractserv_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(ContractGuidField, contractserv_contract, NESTED, "Référence contrat", " ")
    OMBREL_COLUMN(ServiceGuidField, contractserv_service, MANDTY, "Référence service", " ")
    OMBREL_COLUMN(ArrayField, contractserv_pets, NORMAL, "Animaux concernés", "par l'exécution du service dans le contrat")
    OMBREL_COLUMN(BooleanField, contractserv_included_in_visit, NORMAL, "Inclus dans la visite", "calculé à la commande")
    OMBREL_COLUMN(IntegerField, contractserv_used_servpack_units, NORMAL, "Nombre d'unités de forfait consommées", " ")
    OMBREL_COLUMN(StringField, contractserv_title, NORMAL, "Titre du service dans ce contrat", "copié du service")
    OMBREL_COLUMN(PriceField, contractserv_base_price, NORMAL, "Prix de base", "copié du service")
    OMBREL_COLUMN(BooleanField, contractserv_use_common, NORMAL, "Tarification unique", "copié du service")
    OMBREL_COLUMN(IntegerField, contractserv_incl_all, NORMAL, "Nb inclus animaux", "copié du service")
    OMBREL_COLUMN(IntegerField, contractserv_incl_dog, NORMAL, "Nb inclus chien", "copié du service")
    OMBREL_COLUMN(IntegerField, contractserv_incl_cat, NORMAL, "Nb inclus chat", "copié du service")
    OMBREL_COLUMN(IntegerField, contractserv_incl_horse, NORMAL, "Nb inclus cheval", "copié du service")
    OMBREL_COLUMN(IntegerField, contractserv_incl_other, NORMAL, "Nb inclus NAC", "copié du service")
    OMBREL_COLUMN(PriceField, contractserv_suppl_all, NORMAL, "Supplément animal TTC", "copié du service")
    OMBREL_COLUMN(PriceField, contractserv_suppl_dog, NORMAL, "Supplément chien TTC", "copié du service")
    OMBREL_COLUMN(PriceField, contractserv_suppl_cat, NORMAL, "Supplément chat TTC", "copié du service")
    OMBREL_COLUMN(PriceField, contractserv_suppl_horse, NORMAL, "Supplément cheval TTC", "copié du service")
    OMBREL_COLUMN(PriceField, contractserv_suppl_other, NORMAL, "Supplément NAC TTC", "copié du service")
    OMBREL_COLUMN(DecimalField, contractserv_coef, NORMAL, "Coefficient", " ")
};

// Scheduled visits under a contract. inter_contract is MANDTY, not NESTED, and this table declares
// its own event flags. Two time ranges are kept: the range requested by the parent and the
// estimated range set by the manager when building the round. Check-in and check-out each record a
// timestamp, a GPS latitude and longitude as DecimalFields, sitter notes and an ObjectField SMS
// identifier.
class InterventionsTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(InterventionsTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::SITTER)
    OMBREL_TABLE_EVENTS(EventFlag::OPMS_INTERESTED | EventFlag::OMAN_INTERESTED)
    OMBREL_TABLE_PKEY(inter_guid)

    OMBREL_COLUMN(InterventionGuidField, inter_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(ContractGuidField, inter_contract, MANDTY, "Référence contrat", "Contrat qui régit ce passage")
    OMBREL_COLUMN(UserGuidField, inter_sitter, NORMAL, "Pet-sitter affecté", "Pet-sitter qui réalise ce passage")
    OMBREL_COLUMN(DateField, inter_date, NORMAL, "Date", "Date à laquelle le passage doit être réalisé")
    OMBREL_COLUMN(TimeField, inter_requested_begin_time, NORMAL, "Début de la plage horaire demandée", "par le parent")
    OMBREL_COLUMN(TimeField, inter_requested_end_time, NORMAL, "Fin de la plage horaire demandée", "par le parent")
    OMBREL_COLUMN(TimeField, inter_estimated_begin_time, NORMAL, "Début de la plage horaire estimée", "Défini par le responsable lors de la création de la tournée")
    OMBREL_COLUMN(TimeField, inter_estimated_end_time, NORMAL, "Fin de la plage horaire estimée", "Défini par le responsable lors de la création de la tournée")
    OMBREL_COLUMN(DateTimeField, inter_checkin_datetime, NORMAL, "Horodatage du check-in", "par le pet-sitter")
    OMBREL_COLUMN(DecimalField, inter_checkin_gps_lat, NORMAL, "Latitude du check-in", "par le pet-sitter")
    OMBREL_COLUMN(DecimalField, inter_checkin_gps_lon, NORMAL, "Longitude du check-in", "par le pet-sitter")
    OMBREL_COLUMN(TextBlkField, inter_checkin_sitter_notes, NORMAL, "Notes du pet-sitter sur le check-in", " ")
    OMBREL_COLUMN(ObjectField, inter_checkin_smsid, NORMAL, "ID SMSmode checkin", " ")
    OMBREL_COLUMN(DateTimeField, inter_checkout_datetime, NORMAL, "Horodatage du check-out", "par le pet-sitter")
    OMBREL_COLUMN(DecimalField, inter_checkout_gps_lat, NORMAL, "Latitude du check-out", "par le pet-sitter")
    OMBREL_COLUMN(DecimalField, inter_checkout_gps_lon, NORMAL, "Longitude du check-out", "par le pet-sitter")
    OMBREL_COLUMN(TextBlkField, inter_checkout_sitter_notes, NORMAL, "Notes du pet-sitter sur le check-out", " ")
    OMBREL_COLUMN(ObjectField, inter_checkout_smsid, NORMAL, "ID SMSmode checkout", " ")
};

// Service tasks to perform during one visit. This is the only table in these files with two NESTED
// columns: one to the intervention and one to the contract service. A row therefore links one
// visit to one booked service, and intertask_done records whether it was performed.
class InterventionTasksTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(InterventionTasksTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::SITTER)
    OMBREL_TABLE_PKEY(intertask_guid)

    OMBREL_COLUMN(InterventionTaskGuidField, intertask_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(InterventionGuidField, intertask_inter, NESTED, "Référence passage", " ")
    OMBREL_COLUMN(ContractServiceGuidField, intertask_contractserv, NESTED, "Référence service de contrat", " ")
    OMBREL_COLUMN(BooleanField, intertask_done, NORMAL, "Réalisé", " ")
};

// Stand-alone tasks, declared with ModuleFlag::ALL and their own event flags. No column references
// a contract or intervention. Only the date is MANDTY. The begin and end times and the assignee
// are marked optional in their remarks. Per its remark, task_private anonymises the task for other
// users. The notification preference is a DurationField.
class TaskTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(TaskTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::ALL)
    OMBREL_TABLE_EVENTS(EventFlag::OPMS_INTERESTED | EventFlag::OMAN_INTERESTED)
    OMBREL_TABLE_PKEY(task_guid)

    OMBREL_COLUMN(TaskGuidField, task_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(DateField, task_date, MANDTY, "Date tâche", " ")
    OMBREL_COLUMN(TimeField, task_time_begin, NORMAL, "Heure début tâche", "optionel")
    OMBREL_COLUMN(TimeField, task_time_end, NORMAL, "Heure fin tâche", "optionel")
    OMBREL_COLUMN(TextBlkField, task_details, NORMAL, "Détails tâche", " ")
    OMBREL_COLUMN(UserGuidField, task_assignee, NORMAL, "Tâche assignée à", "optionel")
    OMBREL_COLUMN(BooleanField, task_private, NORMAL, "Privé", "anonymisé pour les autres")
    OMBREL_COLUMN(DurationField, task_notif_pref, NORMAL, "Préférence de notification pour cette tâche", " ")
};

} // namespace Ombrel
