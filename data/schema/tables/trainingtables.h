/*
 * Declares the Trainer and Groomer offer (trainings, packs, discounts, options, scheduled
 * meetings) and the packs a parent has bought. TrainingGuidField ties pack contents, discounts,
 * meetings and bought-pack contents to TrainingsTableDef. ParentTrainingPackGuidField ties the
 * options, payments and trainings of a bought pack to ParentTrainingPacksTableDef through NESTED
 * columns. Several tables hold copies rather than references, per their hints: meetings copy
 * training fields, and a bought pack copies the module, title and price of the pack offer.
 */
#pragma once
// Training offer and bought packs: table definitions, one column per line in declaration order.
// The server schema's column tables as the server declares them; review a change as a diff of the
// schema dump (tests/schema/schema-golden.tsv).

#include "data/schema/tablemacros.h"

namespace Ombrel {

// A course (Trainer) or a care (Groomer), selected by the MANDTY training_module.
// training_duration is in minutes, and training_single_price is the base price for one animal. The
// title-to-module fields are the ones MeetingsTableDef is hinted to copy.
class TrainingsTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(TrainingsTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::TRAINER | ModuleFlag::GROOMER)
    OMBREL_TABLE_EVENTS(EventFlag::OPMS_INTERESTED | EventFlag::OMAN_INTERESTED)
    OMBREL_TABLE_PKEY(training_guid)

    OMBREL_COLUMN(TrainingGuidField, training_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(StringField, training_title, MANDTY, "Libellé du cours/soin", " ")
    OMBREL_COLUMN(TextBlkField, training_description, NORMAL, "Description du cours/soin", " ")
    OMBREL_COLUMN(AnimalField, training_pet_type, NORMAL, "Type d’animaux acceptés", " ")
    OMBREL_COLUMN(IntegerField, training_nb_participants, NORMAL, "Nombre total d’animaux/personnes acceptés", " ")
    OMBREL_COLUMN(IntegerField, training_duration, NORMAL, "Durée (en minutes)", " ")
    OMBREL_COLUMN(PriceField, training_single_price, NORMAL, "Prix de base du cours/soin pour un seul animal", " ")
    OMBREL_COLUMN(BooleanField, training_internal, NORMAL, "Affiché uniquement dans le PMS", " ")
    OMBREL_COLUMN(BooleanField, training_available, NORMAL, "Disponible à la vente", " ")
    OMBREL_COLUMN(ModuleField, training_module, MANDTY, "Cours Trainer ou soin Groomer", " ")
};

// Pack offers, with a name, a sale price, a DurationField after which a bought pack expires, and
// the module; all four are MANDTY. The trainings a pack includes are held in
// TrainingPackTrainingsTableDef, not here.
class TrainingPacksTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(TrainingPacksTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::TRAINER | ModuleFlag::GROOMER)
    OMBREL_TABLE_EVENTS(EventFlag::OPMS_INTERESTED | EventFlag::OMAN_INTERESTED)
    OMBREL_TABLE_PKEY(tp_guid)

    OMBREL_COLUMN(TrainingPackGuidField, tp_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(StringField, tp_title, MANDTY, "Nom", " ")
    OMBREL_COLUMN(PriceField, tp_price, MANDTY, "Prix de vente", " ")
    OMBREL_COLUMN(DurationField, tp_duration, MANDTY, "Durée au bout de laquelle le forfait expire", " ")
    OMBREL_COLUMN(ModuleField, tp_module, MANDTY, "Module Trainer ou Groomer", " ")
};

// Contents of a pack offer, NESTED under the pack. Each row names one training and how many of it
// the pack includes. For example, a pack with 10 sessions of one course and 2 of another is two
// rows, with tpt_quantity set to 10 and 2.
class TrainingPackTrainingsTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(TrainingPackTrainingsTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::TRAINER | ModuleFlag::GROOMER)
    OMBREL_TABLE_PKEY(tpt_guid)

    OMBREL_COLUMN(TrainingPackTrainingGuidField, tpt_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(TrainingPackGuidField, tpt_trainingpack, NESTED, "Référence du forfait", " ")
    OMBREL_COLUMN(TrainingGuidField, tpt_training, MANDTY, "Référence du cours/soin inclus", " ")
    OMBREL_COLUMN(IntegerField, tpt_quantity, MANDTY, "Nombre de cours/soin de ce type inclus", " ")
};

// Group discounts for a training. td_participant_count is labelled as the minimum number of
// participants for the row to apply, and td_unit says whether td_value is an amount or a
// percentage. No column is UNIQUE, so one training can have several rows, for example thresholds
// of 3 and 5 participants.
class TrainingDiscountsTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(TrainingDiscountsTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::TRAINER | ModuleFlag::GROOMER)
    OMBREL_TABLE_EVENTS(EventFlag::OPMS_INTERESTED | EventFlag::OMAN_INTERESTED)
    OMBREL_TABLE_PKEY(td_guid)

    OMBREL_COLUMN(TrainingDiscountGuidField, td_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(TrainingGuidField, td_training, MANDTY, "Référence du cours/soin concerné", " ")
    OMBREL_COLUMN(IntegerField, td_participant_count, NORMAL, "Nombre de participant min. applicable", " ")
    OMBREL_COLUMN(DecimalField, td_value, NORMAL, "Valeur de la réduction", " ")
    OMBREL_COLUMN(UnitField, td_unit, NORMAL, "Type de réduction (montant ou %)", " ")
};

// Option offers per module, with module, title, price and repeated all MANDTY. to_repeated is
// labelled as multiplying the price by the number of sessions, and its hint rules that out for a
// percentage. Contract and bought-pack option rows keep their own title, repeat and price columns
// instead of referencing this table.
class TrainingOptionsTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(TrainingOptionsTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::TRAINER | ModuleFlag::GROOMER)
    OMBREL_TABLE_EVENTS(EventFlag::OPMS_INTERESTED | EventFlag::OMAN_INTERESTED)
    OMBREL_TABLE_PKEY(to_guid)

    OMBREL_COLUMN(TrainingOptionGuidField, to_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(ModuleField, to_module, MANDTY, "Module Trainer ou Groomer", " ")
    OMBREL_COLUMN(StringField, to_title, MANDTY, "Libellé", " ")
    OMBREL_COLUMN(PriceField, to_price, MANDTY, "Prix unitaire", " ")
    OMBREL_COLUMN(BooleanField, to_repeated, MANDTY, "Prix multiplié par le nb de cours/soin", "impossible si pourcentage")
};

// A scheduled session of one training, dated by meeting_date and meeting_start_time, with an
// optional trainer (a UserGuidField) and address. The columns from title to module are hinted as
// copied from the training by the fronts. Duration and single price are MANDTY here, although they
// are NORMAL on TrainingsTableDef. meeting_canceled timestamps a cancellation, and separate email
// and SMS columns hold the reason text.
class MeetingsTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(MeetingsTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::TRAINER | ModuleFlag::GROOMER)
    OMBREL_TABLE_EVENTS(EventFlag::OPMS_INTERESTED | EventFlag::OMAN_INTERESTED)
    OMBREL_TABLE_PKEY(meeting_guid)

    OMBREL_COLUMN(MeetingGuidField, meeting_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(UserGuidField, meeting_trainer, NORMAL, "Professionel affecté à cette rencontre", " ")
    OMBREL_COLUMN(TrainingGuidField, meeting_training, MANDTY, "Cours/soin dispensé lors de cette rencontre", " ")
    OMBREL_COLUMN(StringField, meeting_title, MANDTY, "Titre", "copié du cours/soin par les fronts")
    OMBREL_COLUMN(TextBlkField, meeting_description, NORMAL, "Description", "copié du cours/soin par les fronts")
    OMBREL_COLUMN(AnimalField, meeting_pet_type, NORMAL, "Type d’animaux acceptés", "copié du cours/soin par les fronts")
    OMBREL_COLUMN(IntegerField, meeting_nb_participants, NORMAL, "Nombre total d’animaux/personnes acceptés", "copié du cours/soin par les fronts")
    OMBREL_COLUMN(IntegerField, meeting_duration, MANDTY, "Durée en minutes", "copié du cours/soin par les fronts")
    OMBREL_COLUMN(PriceField, meeting_single_price, MANDTY, "Prix de base pour 1 pet/personne", "copié du cours/soin par les fronts")
    OMBREL_COLUMN(ModuleField, meeting_module, NORMAL, "Évènement Trainer ou Groomer", "copié du cours/soin par les fronts")
    OMBREL_COLUMN(TextBlkField, meeting_compl, NORMAL, "Détail de la session", " ")
    OMBREL_COLUMN(DateField, meeting_date, MANDTY, "Date", " ")
    OMBREL_COLUMN(TimeField, meeting_start_time, MANDTY, "Horaire de début", " ")
    OMBREL_COLUMN(AddressGuidField, meeting_address, NORMAL, "Lieu", " ")
    OMBREL_COLUMN(DateTimeField, meeting_canceled, NORMAL, "Horodatage de l’annulation", " ")
    OMBREL_COLUMN(StringField, meeting_sendmail_msg, NORMAL, "Raison dans l'email de l'annulation d'une session", " ")
    OMBREL_COLUMN(StringField, meeting_sendsms_msg, NORMAL, "Raison dans le sms de l'annulation d'une session", " ")
};

// A pack bought by a parent. No column references TrainingPacksTableDef, so the pack's module,
// title and price are held here as copies, per their hints. The voucher value, label and unit
// follow the same pattern as TrainingContractsTableDef. The total and remaining price are hinted
// as recomputed after each change, and ptp_expires is hinted as worked out from the validity
// duration of the offer.
class ParentTrainingPacksTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(ParentTrainingPacksTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::TRAINER | ModuleFlag::GROOMER)
    OMBREL_TABLE_EVENTS(EventFlag::OAPP_INTERESTED | EventFlag::OPMS_INTERESTED | EventFlag::OMAN_INTERESTED)
    OMBREL_TABLE_PKEY(ptp_guid)

    OMBREL_COLUMN(ParentTrainingPackGuidField, ptp_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(ParentInfoGuidField, ptp_parent, MANDTY, "Référence du parent", " ")
    OMBREL_COLUMN(ModuleField, ptp_trainingpack_module, MANDTY, "Titre du forfait", "Copié depuis l'offre de forfait")
    OMBREL_COLUMN(StringField, ptp_trainingpack_title, MANDTY, "Module du forfait", "Copié depuis l'offre de forfait")
    OMBREL_COLUMN(PriceField, ptp_trainingpack_price, MANDTY, "Prix du forfait", "Copié depuis l'offre de forfait")
    OMBREL_COLUMN(DecimalField, ptp_voucher_value, NORMAL, "Valeur de la remise exceptionnelle", " ")
    OMBREL_COLUMN(StringField, ptp_voucher_label, NORMAL, "Nom de la remise exceptionnelle", " ")
    OMBREL_COLUMN(UnitField, ptp_voucher_unit, NORMAL, "Type de remise exceptionnelle", " ")
    OMBREL_COLUMN(PriceField, ptp_total_price, NORMAL, "Prix total TTC", "recalculé après chaque modification")
    OMBREL_COLUMN(PriceField, ptp_remain_price, NORMAL, "Reste à payer TTC", "recalculé après chaque modification")
    OMBREL_COLUMN(StringField, ptp_currency, MANDTY, "Devise des prix du forfait", " ")
    OMBREL_COLUMN(BooleanField, ptp_ext_billed, NORMAL, "Facturation externe à Ombrel", " ")
    OMBREL_COLUMN(DateTimeField, ptp_requested, MANDTY, "Acquisition du forfait", " ")
    OMBREL_COLUMN(DateTimeField, ptp_canceled, MANDTY, "Annulation du forfait", " ")
    OMBREL_COLUMN(BooleanField, ptp_deleted, NORMAL, "Forfait supprimé", " ")
    OMBREL_COLUMN(DateField, ptp_expires, MANDTY, "Expiration du forfait", "à calculer d'après la durée de validité de l'offre de forfait")
};

// Options of a bought pack, NESTED under it, with the same title, repeat, price and coefficient
// columns as TrainingContractOptionsTableDef.
class ParentTrainingPackOptionsTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(ParentTrainingPackOptionsTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::TRAINER | ModuleFlag::GROOMER)
    OMBREL_TABLE_PKEY(ptpo_guid)

    OMBREL_COLUMN(ParentTrainingPackOptionGuidField, ptpo_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(ParentTrainingPackGuidField, ptpo_parenttrainingpack, NESTED, "Identifiant forfait acheté", " ")
    OMBREL_COLUMN(StringField, ptpo_title, NORMAL, "Titre", "défini au moment de l'ajout")
    OMBREL_COLUMN(BooleanField, ptpo_repeat, NORMAL, "Répétée à chaque cours/soin", "défini au moment de l'ajout")
    OMBREL_COLUMN(PriceField, ptpo_price, NORMAL, "Prix unitaire", "défini au moment de l'ajout")
    OMBREL_COLUMN(DecimalField, ptpo_coef, NORMAL, "Coefficient", "multiplie le prix de chaque occurence")
};

// Join rows between a bought pack and its payments, shaped like TrainingContractPaysTableDef.
class ParentTrainingPacksPaysTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(ParentTrainingPacksPaysTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::TRAINER | ModuleFlag::GROOMER)
    OMBREL_TABLE_PKEY(ptpp_guid)

    OMBREL_COLUMN(ParentTrainingPackPayGuidField, ptpp_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(ParentTrainingPackGuidField, ptpp_parenttrainingpack, NESTED, "Identifiant forfait acheté", " ")
    OMBREL_COLUMN(PaymentGuidField, ptpp_payment, MANDTY, "Référence paiement", " ")
};

// Per-training counters of a bought pack. By their labels, ptpt_initial_qty is the quantity bought
// and ptpt_remain_qty the quantity left. For example, a row bought at 10 with 3 sessions used
// reads 10 and 7.
class ParentTrainingPacksTrainingsTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(ParentTrainingPacksTrainingsTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::TRAINER | ModuleFlag::GROOMER)
    OMBREL_TABLE_PKEY(ptpt_guid)

    OMBREL_COLUMN(ParentTrainingPackTrainingGuidField, ptpt_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(ParentTrainingPackGuidField, ptpt_parenttrainingpack, NESTED, "Identifiant forfait acheté", " ")
    OMBREL_COLUMN(TrainingGuidField, ptpt_training, MANDTY, "Référence du cours/soin inclus", " ")
    OMBREL_COLUMN(IntegerField, ptpt_initial_qty, NORMAL, "Quantité initiale achetée", " ")
    OMBREL_COLUMN(IntegerField, ptpt_remain_qty, NORMAL, "Quantité actuelle restante", " ")
};

} // namespace Ombrel
