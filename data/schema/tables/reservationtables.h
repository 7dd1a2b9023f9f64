/*
 * Declares the reservation table and its six child tables, all under ModuleFlag::HOTEL. Each child
 * row has its own guid key and a *_resa column of ReservationGuidField flagged NESTED, the same
 * field type as resa_guid. Nothing declared here limits how many room, pet, price, offer, option
 * or payment rows point at one reservation. Only ReservationsTableDef declares
 * OMBREL_TABLE_EVENTS; the children declare none. Many columns are noted as copied from catalogue
 * tables in roomtables.h at booking time. reservationtables.cpp holds the matching
 * OMBREL_TABLE_DEFINITION lines and the moc include.
 */
#pragma once
// Reservations: table definitions, one column per line in declaration order.
// The server schema's column tables as the server declares them; review a change as a diff of the
// schema dump (tests/schema/schema-golden.tsv).

#include "data/schema/tablemacros.h"

namespace Ombrel {

class ReservationsTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(ReservationsTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::HOTEL)
    OMBREL_TABLE_EVENTS(EventFlag::OAPP_INTERESTED | EventFlag::OPMS_INTERESTED | EventFlag::OMAN_INTERESTED)
    OMBREL_TABLE_PKEY(resa_guid)

    OMBREL_COLUMN(ReservationGuidField, resa_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(ParentInfoGuidField, resa_parent, MANDTY, "Référence parent", " ")
    OMBREL_COLUMN(DateField, resa_start, MANDTY, "Date de début", " ")
    OMBREL_COLUMN(DateField, resa_end, MANDTY, "Date de fin", " ")
    OMBREL_COLUMN(TimeField, resa_start_time, NORMAL, "Heure de début", " ")
    OMBREL_COLUMN(TimeField, resa_end_time, NORMAL, "Heure de fin", " ")
    OMBREL_COLUMN(IntegerField, resa_number, UNIQUE, "Numéro de réservation", "auto-généré")
    OMBREL_COLUMN(ApplicationField, resa_origin, NORMAL, "Origine de la réservation", "en front-office ou appli mobile")
    OMBREL_COLUMN(StringField, resa_currency, NORMAL, "Devise de la réservation", "copié au moment de la réservation")
    OMBREL_COLUMN(BookingField, resa_mode, NORMAL, "Mode de réservation", "copié au moment de la réservation")
    OMBREL_COLUMN(BooleanField, resa_room_priv, NORMAL, "Chambre privatisée", " ")
    OMBREL_COLUMN(PercentField, resa_arrival_redux, NORMAL, "Déduction journée d'entrée", "% ajouté en front-desk")
    OMBREL_COLUMN(PercentField, resa_departure_redux, NORMAL, "Déduction journée de sortie", "% ajouté en front-desk")
    OMBREL_COLUMN(DecimalField, resa_rebate_value, NORMAL, "Valeur réduction longue durée", "copié au moment de la réservation")
    OMBREL_COLUMN(UnitField, resa_rebate_unit, NORMAL, "Unité réduction longue durée", "copié au moment de la réservation")
    OMBREL_COLUMN(DecimalField, resa_voucher, NORMAL, "Remise exceptionelle", "ajouté en front-desk")
    OMBREL_COLUMN(StringField, resa_voucher_label, NORMAL, "Nom de la Remise exceptionelle", "ajouté en front-desk")
    OMBREL_COLUMN(UnitField, resa_voucher_unit, NORMAL, "Type de remise exceptionelle", "Montant ou %")
    OMBREL_COLUMN(PercentField, resa_discount_parent_opt_value, NORMAL, "Réduction parent pour les options", "copié au moment de la réservation")
    OMBREL_COLUMN(StringField, resa_discount_parent_opt_title, NORMAL, "Nom de la réduction parent pour les options", "copié au moment de la réservation")
    OMBREL_COLUMN(PercentField, resa_discount_parent_value, NORMAL, "Réduction parent pour les séjours", "copié au moment de la réservation")
    OMBREL_COLUMN(StringField, resa_discount_parent_title, NORMAL, "Nom de la réduction parent pour les séjours", "copié au moment de la réservation")
    OMBREL_COLUMN(PriceField, resa_total, NORMAL, "Prix total", "recalculé par algo")
    OMBREL_COLUMN(PriceField, resa_remain, NORMAL, "Reste à payer", "recalculé par algo")
    OMBREL_COLUMN(DateTimeField, resa_request, NORMAL, "Horodatage demande", "validation de la simulation")
    OMBREL_COLUMN(DateTimeField, resa_create, NORMAL, "Horodatage création", "validation de la réservation")
    OMBREL_COLUMN(DateTimeField, resa_confirm, NORMAL, "Horodatage confirmation", "après règlement des arrhes")
    OMBREL_COLUMN(DateTimeField, resa_checkin, NORMAL, "Horodatage check-in", "entrée de l'animal")
    OMBREL_COLUMN(DateTimeField, resa_checkout, NORMAL, "Horodatage check-out", "sortie de l'animal")
    OMBREL_COLUMN(DateTimeField, resa_invited, NORMAL, "Horodatage invitation signature contrat", " ")
    OMBREL_COLUMN(DateTimeField, resa_signed, NORMAL, "Horodatage signature contrat", " ")
    OMBREL_COLUMN(DateTimeField, resa_canceled, NORMAL, "Horodatage annulation", " ")
    OMBREL_COLUMN(BooleanField, resa_deleted, NORMAL, "Réservation supprimée", " ")
    OMBREL_COLUMN(TextBlkField, resa_notes, NORMAL, "Notes de l'hôtel", " ")
    OMBREL_COLUMN(TextBlkField, resa_notes_pet, NORMAL, "Notes du pet parent", " ")
    OMBREL_COLUMN(TextBlkField, resa_checkout_reason, NORMAL, "Raison de depart", " ")
    OMBREL_COLUMN(StringField, resa_canceled_reason, NORMAL, "Raison de l'annulation de la réservation interne", " ")
    OMBREL_COLUMN(StringField, resa_canceled_reason_parent, NORMAL, "Raison de l'annulation de la réservation visible par le parent", " ")
    OMBREL_COLUMN(BooleanField, resa_unread, NORMAL, "Notification", " ")
    OMBREL_COLUMN(BooleanField, resa_manual_stay_active, NORMAL, "Utiliser un séjour à prix manuel", " ")
    OMBREL_COLUMN(PriceField, resa_manual_stay_price, NORMAL, "Prix manuel spécifié", " ")
    OMBREL_COLUMN(StringField, resa_manual_stay_label, NORMAL, "Libellé du prix manuel", " ")
    OMBREL_COLUMN(StringField, resa_mangopay_preauthid, NORMAL, "ID PreAuth MangoPay", " ")
    OMBREL_COLUMN(ObjectField, resa_smsid_deposit, NORMAL, "ID SMSmode arrhes J-3", " ")
    OMBREL_COLUMN(ObjectField, resa_smsid_deposit_after, NORMAL, "ID SMSmode arrhes J+3", " ")
    OMBREL_COLUMN(ObjectField, resa_smsid_reminder, NORMAL, "ID SMSmode rappel J-1", " ")
    OMBREL_COLUMN(ObjectField, resa_smsid_thanks, NORMAL, "ID SMSmode remerciement J+1", " ")
};

// Room assignment rows. Each row carries its own start and end dates alongside the room it names.
// resaroom_hotswap is a second room reference, noted as used when the date or room changes during
// the stay. resaroom_room and resaroom_hotswap share the field type of room_guid.
class ResaRoomsTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(ResaRoomsTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::HOTEL)
    OMBREL_TABLE_PKEY(resaroom_guid)

    OMBREL_COLUMN(ResaRoomGuidField, resaroom_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(ReservationGuidField, resaroom_resa, NESTED, "Référence réservation", " ")
    OMBREL_COLUMN(RoomGuidField, resaroom_room, MANDTY, "Référence chambre", " ")
    OMBREL_COLUMN(DateField, resaroom_start, MANDTY, "Entrée dans la chambre", " ")
    OMBREL_COLUMN(DateField, resaroom_end, MANDTY, "Sortie de la chambre ", " ")
    OMBREL_COLUMN(BooleanField, resaroom_exclusive, NORMAL, "Chambre exclusive", " ")
    OMBREL_COLUMN(RoomGuidField, resaroom_hotswap, NORMAL, "Changement de chambre", "si chg. date/chambre pendant séjour")
};

// Pet rows point at the pet through PetInfoGuidField and keep the pet's type, gender, weight and
// its sterilized, isolation and insurance flags, noted as copied when the pet is added.
// resapet_type and resapet_weight use AnimalField and WeightField, like fee_animal and fee_weight
// in FeesTableDef. resapet_fee_suppl holds the weight supplement copied at booking.
class ResaPetsTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(ResaPetsTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::HOTEL)
    OMBREL_TABLE_PKEY(resapet_guid)

    OMBREL_COLUMN(ResaPetGuidField, resapet_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(ReservationGuidField, resapet_resa, NESTED, "Référence réservation", " ")
    OMBREL_COLUMN(PetInfoGuidField, resapet_pet, MANDTY, "Référence animal", " ")
    OMBREL_COLUMN(AnimalField, resapet_type, NORMAL, "Type d'animal", "copié au moment de l'ajout")
    OMBREL_COLUMN(GenderField, resapet_gender, NORMAL, "Sexe de l'animal chat, chien et N.A.C", "copié au moment de l'ajout")
    OMBREL_COLUMN(WeightField, resapet_weight, NORMAL, "Poids de l'animal", "copié au moment de l'ajout")
    OMBREL_COLUMN(PriceField, resapet_fee_suppl, NORMAL, "Supplément poids", "copié au moment de la réservation")
    OMBREL_COLUMN(BooleanField, resapet_sterilized, NORMAL, "Animal stérilisé / castré", "copié au moment de l'ajout")
    OMBREL_COLUMN(BooleanField, resapet_isolate, NORMAL, "Animal devant être isolé", "copié au moment de l'ajout")
    OMBREL_COLUMN(BooleanField, resapet_insured, NORMAL, "Animal assuré", "copié au moment de l'ajout")
};

// Price period rows, each a titled date span with a price; the MANDTY columns are title, begin,
// end and value. The remaining columns match class_is_grouped, class_use_suppl, class_pet_suppl
// and class_priv_suppl by name and field type, plus the DiscountsTableDef value/unit pair, all
// noted as copied at booking. resaprice_yield is noted as computed at that time.
class ResaPricesTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(ResaPricesTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::HOTEL)
    OMBREL_TABLE_PKEY(resaprice_guid)

    OMBREL_COLUMN(ResaPriceGuidField, resaprice_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(ReservationGuidField, resaprice_resa, NESTED, "Référence réservation", " ")
    OMBREL_COLUMN(StringField, resaprice_title, MANDTY, "Titre période", " ")
    OMBREL_COLUMN(DateField, resaprice_begin, MANDTY, "Début de période", " ")
    OMBREL_COLUMN(DateField, resaprice_end, MANDTY, "Fin de période", " ")
    OMBREL_COLUMN(PriceField, resaprice_value, MANDTY, "Prix sur la période", " ")
    OMBREL_COLUMN(BooleanField, resaprice_yield, NORMAL, "Le tarif est un yield", "calculé au moment de la réservation")
    OMBREL_COLUMN(BooleanField, resaprice_grouped, NORMAL, "Le tarif est groupé", "copié au moment de la réservation")
    OMBREL_COLUMN(BooleanField, resaprice_use_suppl, NORMAL, "Animal supplémentaire", "copié au moment de la réservation")
    OMBREL_COLUMN(PriceField, resaprice_pet_suppl, NORMAL, "Supplément animal", "copié au moment de la réservation")
    OMBREL_COLUMN(PriceField, resaprice_priv_suppl, NORMAL, "Supplément privatisation", "copié au moment de la réservation")
    OMBREL_COLUMN(DecimalField, resaprice_discount_value, NORMAL, "Valeur remise famille", "copié au moment de la réservation")
    OMBREL_COLUMN(UnitField, resaprice_discount_unit, NORMAL, "Unité remise famille", "copié au moment de la réservation")
};

// Holds an applied offer's title, GiftField type and amount, with no OfferGuidField back to
// OffersTableDef. Per its note, resaoffer_amount is read according to resaoffer_type, as an
// amount, a percent or days/nights.
class ResaOffersTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(ResaOffersTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::HOTEL)
    OMBREL_TABLE_PKEY(resaoffer_guid)

    OMBREL_COLUMN(ResaOfferGuidField, resaoffer_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(ReservationGuidField, resaoffer_resa, NESTED, "Référence réservation", " ")
    OMBREL_COLUMN(StringField, resaoffer_title, MANDTY, "Titre promotion", " ")
    OMBREL_COLUMN(GiftField, resaoffer_type, MANDTY, "Type promotion", " ")
    OMBREL_COLUMN(DecimalField, resaoffer_amount, NORMAL, "Valeur promotion", "montant, %, jour/nuit, en fct. du type")
};

// Options booked for one pet, keyed by PetGuidField. Title and price are copies of OptionsTableDef
// columns, and no option reference is kept. resaopt_dates is an ArrayField of dates still to
// perform and resaopt_dones an ObjectField map of dates done. resaopt_coef is noted as multiplying
// the price of each occurrence.
class ResaOptionsTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(ResaOptionsTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::HOTEL)
    OMBREL_TABLE_PKEY(resaopt_guid)

    OMBREL_COLUMN(ResaOptionGuidField, resaopt_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(ReservationGuidField, resaopt_resa, NESTED, "Référence réservation", " ")
    OMBREL_COLUMN(PetGuidField, resaopt_pet, MANDTY, "Référence animal", " ")
    OMBREL_COLUMN(StringField, resaopt_title, NORMAL, "Titre service", "copié au moment de l'ajout")
    OMBREL_COLUMN(PriceField, resaopt_price, NORMAL, "Prix service", "copié au moment de l'ajout")
    OMBREL_COLUMN(DecimalField, resaopt_coef, NORMAL, "Coefficient service", "multiplie le prix de chaque occurence")
    OMBREL_COLUMN(ArrayField, resaopt_dates, NORMAL, "Dates service", "liste de dates 'à faire'")
    OMBREL_COLUMN(ObjectField, resaopt_dones, NORMAL, "Servcice effectué", "map des dates 'faites'")
};

// Payment rows; resapay_deposit marks the deposit payment and no column here is MANDTY.
// Cancellation is recorded as the resapay_canceled timestamp plus resapay_reason rather than as a
// boolean.
class ResaPaysTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(ResaPaysTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::HOTEL)
    OMBREL_TABLE_PKEY(resapay_guid)

    OMBREL_COLUMN(ResaPayGuidField, resapay_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(ReservationGuidField, resapay_resa, NESTED, "Référence réservation", " ")
    OMBREL_COLUMN(PriceField, resapay_amount, NORMAL, "Montant du paiement", " ")
    OMBREL_COLUMN(BooleanField, resapay_deposit, NORMAL, "Paiement des arrhes", " ")
    OMBREL_COLUMN(PaymentField, resapay_type, NORMAL, "Moyen de paiement", " ")
    OMBREL_COLUMN(DateTimeField, resapay_done, NORMAL, "Horodatage du paiement", " ")
    OMBREL_COLUMN(StringField, resapay_comment, NORMAL, "Commentaire du paiement", " ")
    OMBREL_COLUMN(DateTimeField, resapay_canceled, NORMAL, "Paiement annulé", " ")
    OMBREL_COLUMN(StringField, resapay_reason, NORMAL, "Raison d'annulation du paiement", " ")
};

} // namespace Ombrel
