/*
 * Declares training contracts, which tie a parent to meetings, chosen options and payments for the
 * Trainer or Groomer module. TrainingContractsTableDef is the head row. The meetings, options and
 * pays tables each point at it through a NESTED TrainingContractGuidField column, and participants
 * point at a contract meeting through a NESTED TrainingContractMeetingGuidField. This gives two
 * levels below a contract. Only the head table declares event flags; the four dependent tables
 * declare modules and a key only.
 */
#pragma once
// Training contracts: table definitions, one column per line in declaration order.
// The server schema's column tables as the server declares them; review a change as a diff of the
// schema dump (tests/schema/schema-golden.tsv).

#include "data/schema/tablemacros.h"

namespace Ombrel {

// tc_module records whether the contract is for a Trainer course or a Groomer care, matching the
// TRAINER and GROOMER module flags. The lifecycle is a run of DateTimeField columns: requested,
// validated, invited to sign, signed, confirmed and canceled. There are two cancel reasons, one of
// them visible to the parent. Pricing combines a parent discount (a title plus a PercentField)
// with a one-off voucher whose kind is held in tc_voucher_unit. tc_total_price and tc_remain_price
// hold the total and the amount still due, in tc_currency.
class TrainingContractsTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(TrainingContractsTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::TRAINER | ModuleFlag::GROOMER)
    OMBREL_TABLE_EVENTS(EventFlag::OAPP_INTERESTED | EventFlag::OPMS_INTERESTED | EventFlag::OMAN_INTERESTED)
    OMBREL_TABLE_PKEY(tc_guid)

    OMBREL_COLUMN(TrainingContractGuidField, tc_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(ModuleField, tc_module, MANDTY, "Contrat cours Trainer ou soin Groomer", " ")
    OMBREL_COLUMN(IntegerField, tc_number, MANDTY, "Numéro de contrat", " ")
    OMBREL_COLUMN(ParentInfoGuidField, tc_parent, MANDTY, "Référence parent", " ")
    OMBREL_COLUMN(StringField, tc_parent_notes, NORMAL, "Notes du parent", " ")
    OMBREL_COLUMN(StringField, tc_trainer_notes, NORMAL, "Notes (globales) du trainer", " ")
    OMBREL_COLUMN(BooleanField, tc_reccuring, NORMAL, "Récurrent", " ")
    OMBREL_COLUMN(ApplicationField, tc_origin, NORMAL, "Origine de l’inscription", " ")
    OMBREL_COLUMN(DateTimeField, tc_requested, NORMAL, "Horodatage de la demande", " ")
    OMBREL_COLUMN(DateTimeField, tc_validated, NORMAL, "Horodatage de la validation par le pro", " ")
    OMBREL_COLUMN(DateTimeField, tc_invited, NORMAL, "Horodatage invitation signature contrat", " ")
    OMBREL_COLUMN(DateTimeField, tc_signed, NORMAL, "Horodatage signature contrat", " ")
    OMBREL_COLUMN(DateTimeField, tc_confirmed, NORMAL, "Horodatage de la confirmation", " ")
    OMBREL_COLUMN(DateTimeField, tc_canceled, NORMAL, "Horodatage de l’annulation", " ")
    OMBREL_COLUMN(StringField, tc_canceled_reason, NORMAL, "Motif de l’annulation", " ")
    OMBREL_COLUMN(StringField, tc_canceled_reason_parent, NORMAL, "Motif de l’annulation visible par le parent", " ")
    OMBREL_COLUMN(BooleanField, tc_deleted, NORMAL, "Contrat supprimé", " ")
    OMBREL_COLUMN(StringField, tc_parent_discount_title, NORMAL, "Nom de la réduction parent pour les cours/soins", " ")
    OMBREL_COLUMN(PercentField, tc_parent_discount_value, NORMAL, "Réduction parent pour les cours/soins", " ")
    OMBREL_COLUMN(DecimalField, tc_voucher_value, NORMAL, "Valeur de la remise exceptionnelle", " ")
    OMBREL_COLUMN(StringField, tc_voucher_label, NORMAL, "Nom de la remise exceptionnelle", " ")
    OMBREL_COLUMN(UnitField, tc_voucher_unit, NORMAL, "Type de remise exceptionnelle", " ")
    OMBREL_COLUMN(PriceField, tc_total_price, NORMAL, "Prix total TTC", " ")
    OMBREL_COLUMN(PriceField, tc_remain_price, NORMAL, "Reste à payer TTC", " ")
    OMBREL_COLUMN(StringField, tc_currency, NORMAL, "Devise des prix du contrat", " ")
    OMBREL_COLUMN(StringField, tc_mangopay_preauthid, NORMAL, "ID PreAuth MangoPay", " ")
};

// Links a contract to one row of MeetingsTableDef. The discount value and unit are hinted as
// computed by the BE. tcm_used_trainingpack_units counts the pack units consumed for this meeting,
// and tcm_canceled timestamps the cancellation of this participation only.
class TrainingContractMeetingsTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(TrainingContractMeetingsTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::TRAINER | ModuleFlag::GROOMER)
    OMBREL_TABLE_PKEY(tcm_guid)

    OMBREL_COLUMN(TrainingContractMeetingGuidField, tcm_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(TrainingContractGuidField, tcm_trainingcontract, NESTED, "Référence du contrat", " ")
    OMBREL_COLUMN(MeetingGuidField, tcm_meeting, MANDTY, "Référence du meeting", " ")
    OMBREL_COLUMN(DecimalField, tcm_training_discount_value, NORMAL, "Valeur de la réduction", "calculé par le BE")
    OMBREL_COLUMN(UnitField, tcm_training_discount_unit, NORMAL, "Type de réduction (montant ou %)", "calculé par le BE")
    OMBREL_COLUMN(IntegerField, tcm_used_trainingpack_units, NORMAL, "Nombre d'unités de forfait Trainer/Groomer consommées pour ce meeting", " ")
    OMBREL_COLUMN(DateTimeField, tcm_canceled, NORMAL, "Horodatage de l’annulation de la particpation ", " ")
    OMBREL_COLUMN(ObjectField, tcm_reminder_smsid, NORMAL, "ID SMSmode rappel J-1", " ")
};

// One row per participant in a contract meeting, with optional pet and parent references.
// tcmp_state holds attendance (its hint refers to taking the roll call), and tcmp_trainer_notes
// feeds the pet's progress record, per its label.
class TrainingContractMeetingParticipantsTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(TrainingContractMeetingParticipantsTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::TRAINER | ModuleFlag::GROOMER)
    OMBREL_TABLE_PKEY(tcmp_guid)

    OMBREL_COLUMN(TrainingContractMeetingParticipantGuidField, tcmp_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(TrainingContractMeetingGuidField, tcmp_trainingcontractmeeting, NESTED, "Référence du contrat", " ")
    OMBREL_COLUMN(PetInfoGuidField, tcmp_pet, NORMAL, "Référence de l’animal concerné", " ")
    OMBREL_COLUMN(ParentInfoGuidField, tcmp_parent, NORMAL, "Référence du parent concerné", " ")
    OMBREL_COLUMN(ParticipantStateField, tcmp_state, NORMAL, "Etat participation", "faire l'appel")
    OMBREL_COLUMN(TextBlkField, tcmp_trainer_notes, NORMAL, "Notes que le trainer donne sur l’animal, permettant d’alimenter la fiche de progression de l’animal", " ")
};

// Options attached to a contract. The title, repeat flag and unit price are hinted as set when the
// option is added, and no column references TrainingOptionsTableDef. tco_coef multiplies the price
// of each occurrence. ParentTrainingPackOptionsTableDef has the same shape.
class TrainingContractOptionsTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(TrainingContractOptionsTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::TRAINER | ModuleFlag::GROOMER)
    OMBREL_TABLE_PKEY(tco_guid)

    OMBREL_COLUMN(TrainingContractOptionGuidField, tco_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(TrainingContractGuidField, tco_trainingcontract, NESTED, "Référence contrat cours/soin", " ")
    OMBREL_COLUMN(StringField, tco_title, NORMAL, "Titre", "défini au moment de l'ajout")
    OMBREL_COLUMN(BooleanField, tco_repeat, NORMAL, "Répétée à chaque cours/soin", "défini au moment de l'ajout")
    OMBREL_COLUMN(PriceField, tco_price, NORMAL, "Prix unitaire", "défini au moment de l'ajout")
    OMBREL_COLUMN(DecimalField, tco_coef, NORMAL, "Coefficient", "multiplie le prix de chaque occurence")
};

// Join rows between a contract and a payment, so one contract can carry several payments.
// ParentTrainingPacksPaysTableDef has the same shape for bought packs.
class TrainingContractPaysTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(TrainingContractPaysTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::TRAINER | ModuleFlag::GROOMER)
    OMBREL_TABLE_PKEY(tcp_guid)

    OMBREL_COLUMN(TrainingContractPayGuidField, tcp_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(TrainingContractGuidField, tcp_trainingcontract, NESTED, "Référence contrat cours/soin", " ")
    OMBREL_COLUMN(PaymentGuidField, tcp_payment, MANDTY, "Référence paiement", " ")
};

} // namespace Ombrel
