/*
 * Declares the catalogue tables for rooms, closures, opening hours and pricing. ClassesTableDef is
 * the hub: rooms, class closures, base prices, price periods and family discounts each hold a
 * ClassGuidField reference to it. CalendarRoomTableDef refers to rooms by RoomGuidField. The two
 * schedule tables use ModuleFlag::ALL and the rest use HOTEL. Options, rebates, offers, class
 * supplements and discounts have counterpart columns in reservationtables.h, noted as copied at
 * booking. roomtables.cpp holds one OMBREL_TABLE_DEFINITION per class plus the moc include that
 * Q_OBJECT requires.
 */
#pragma once
// Rooms, schedules and pricing: table definitions, one column per line in declaration order.
// The server schema's column tables as the server declares them; review a change as a diff of the
// schema dump (tests/schema/schema-golden.tsv).

#include "data/schema/tablemacros.h"

namespace Ombrel {

// class_title is UNIQUE, and class_is_internal is the only MANDTY column. Per the labels,
// class_use_suppl bills each extra animal at class_pet_suppl in place of the family discount kept
// in DiscountsTableDef. class_overflow allows going beyond class_places for animals of one family.
// class_is_grouped bills per room, and class_is_daycare marks one-day stays.
class ClassesTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(ClassesTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::HOTEL)
    OMBREL_TABLE_EVENTS(EventFlag::OPMS_INTERESTED | EventFlag::OMAN_INTERESTED)
    OMBREL_TABLE_PKEY(class_guid)

    OMBREL_COLUMN(ClassGuidField, class_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(StringField, class_title, UNIQUE, "Titre classe", " ")
    OMBREL_COLUMN(TextBlkField, class_desc, NORMAL, "Description classe", " ")
    OMBREL_COLUMN(AnimalField, class_pet_type, NORMAL, "Type d'animaux dans la classe", " ")
    OMBREL_COLUMN(PriceField, class_priv_suppl, NORMAL, "Suppl. privatisation classe", " ")
    OMBREL_COLUMN(PriceField, class_pet_suppl, NORMAL, "Prix par animal supplémentaire", "mutuellement exclusif avec remise famille")
    OMBREL_COLUMN(IntegerField, class_places, NORMAL, "Nombre places max classe", " ")
    OMBREL_COLUMN(IntegerField, class_overflow, NORMAL, "Dépassement autorisé dans la classe", "pour animaux de même famille")
    OMBREL_COLUMN(BooleanField, class_can_priv, NORMAL, "Classe privatisable", " ")
    OMBREL_COLUMN(BooleanField, class_use_suppl, NORMAL, "Facturation à l'animal supplémentaire", "au lieu de remise famille")
    OMBREL_COLUMN(BooleanField, class_is_grouped, NORMAL, "Classe en tarif groupé", "facturé à la chambre")
    OMBREL_COLUMN(BooleanField, class_is_daycare, NORMAL, "Classe garderie de jour", "séjour d'une journée")
    OMBREL_COLUMN(BooleanField, class_is_internal, MANDTY, "Classe interne", "invisible sur myOmbrel")
    OMBREL_COLUMN(BooleanField, class_is_disable, NORMAL, "Classe désactivée", "invisible sur myOmbrel")
};

// Each room belongs to one class through the MANDTY room_class column, and room_title is UNIQUE.
// Four separate booleans mark a room usable, visible, buffer or disabled. room_priority is noted
// as ignored when 0.
class RoomsTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(RoomsTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::HOTEL)
    OMBREL_TABLE_EVENTS(EventFlag::OPMS_INTERESTED | EventFlag::OMAN_INTERESTED)
    OMBREL_TABLE_PKEY(room_guid)

    OMBREL_COLUMN(RoomGuidField, room_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(ClassGuidField, room_class, MANDTY, "Référence classe", " ")
    OMBREL_COLUMN(StringField, room_title, UNIQUE, "Nom de la chambre", " ")
    OMBREL_COLUMN(BooleanField, room_usable, NORMAL, "Chambre utilisable", " ")
    OMBREL_COLUMN(BooleanField, room_visible, NORMAL, "Chambre visible", "sur myOmbrel")
    OMBREL_COLUMN(BooleanField, room_buffer, NORMAL, "Chambre tampon", " ")
    OMBREL_COLUMN(BooleanField, room_disable, NORMAL, "Chambre désactivée", " ")
    OMBREL_COLUMN(IntegerField, room_priority, NORMAL, "Priorité de la chambre", "ignoré si 0")
};

// Class closure ranges: both dates are MANDTY, while the class reference is NORMAL.
class CalendarClassTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(CalendarClassTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::HOTEL)
    OMBREL_TABLE_EVENTS(EventFlag::OPMS_INTERESTED | EventFlag::OMAN_INTERESTED)
    OMBREL_TABLE_PKEY(classcal_guid)

    OMBREL_COLUMN(CalendarClassGuidField, classcal_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(ClassGuidField, classcal_class, NORMAL, "Référence class", " ")
    OMBREL_COLUMN(DateField, classcal_start, MANDTY, "Date de début de fermeture", " ")
    OMBREL_COLUMN(DateField, classcal_end, MANDTY, "Date de fin de fermeture", " ")
};

// Same shape as CalendarClassTableDef, but for a single room: the room reference is NORMAL and
// both dates are MANDTY.
class CalendarRoomTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(CalendarRoomTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::HOTEL)
    OMBREL_TABLE_EVENTS(EventFlag::OPMS_INTERESTED | EventFlag::OMAN_INTERESTED)
    OMBREL_TABLE_PKEY(roomcal_guid)

    OMBREL_COLUMN(CalendarRoomGuidField, roomcal_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(RoomGuidField, roomcal_room, NORMAL, "Référence chambre", " ")
    OMBREL_COLUMN(DateField, roomcal_start, MANDTY, "Date de début de fermeture", " ")
    OMBREL_COLUMN(DateField, roomcal_end, MANDTY, "Date de fin de fermeture", " ")
};

// Weekly opening hours: each row has one weekday and an ArrayField of time pairs. With
// ExtraScheduleTableDef and OffersTableDef, it is one of three tables here flagged
// OAPP_INTERESTED. sched_weekday is not declared UNIQUE.
class ScheduleTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(ScheduleTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::ALL)
    OMBREL_TABLE_EVENTS(EventFlag::OAPP_INTERESTED | EventFlag::OPMS_INTERESTED | EventFlag::OMAN_INTERESTED)
    OMBREL_TABLE_PKEY(sched_guid)

    OMBREL_COLUMN(ScheduleGuidField, sched_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(WeekdayField, sched_weekday, NORMAL, "Jour de la semaine", " ")
    OMBREL_COLUMN(ArrayField, sched_timespans, NORMAL, "Plages horaires", "liste de paires d'horaires")
};

// Special periods with a UNIQUE title, a first and last day and their own time pairs.
// extrasched_forbid is noted as refusing animals during the period.
class ExtraScheduleTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(ExtraScheduleTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::ALL)
    OMBREL_TABLE_EVENTS(EventFlag::OAPP_INTERESTED | EventFlag::OPMS_INTERESTED | EventFlag::OMAN_INTERESTED)
    OMBREL_TABLE_PKEY(extrasched_guid)

    OMBREL_COLUMN(ExtraScheduleGuidField, extrasched_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(StringField, extrasched_title, UNIQUE, "Titre période spéciale", " ")
    OMBREL_COLUMN(DateField, extrasched_first_day, NORMAL, "Date de début période spéciale", " ")
    OMBREL_COLUMN(DateField, extrasched_last_day, NORMAL, "Date de fin période spéciale", " ")
    OMBREL_COLUMN(ArrayField, extrasched_timespans, NORMAL, "Plages horaires période spéciale", "liste de paires d'horaires")
    OMBREL_COLUMN(BooleanField, extrasched_forbid, NORMAL, "Animaux refusés dans la période", " ")
};

// Yearly base price per class, with all three data columns MANDTY. It is the only table here whose
// events are OPMS_INTERESTED alone. No class and year pair is declared unique.
class BasePricesTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(BasePricesTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::HOTEL)
    OMBREL_TABLE_EVENTS(EventFlag::OPMS_INTERESTED)
    OMBREL_TABLE_PKEY(bp_guid)

    OMBREL_COLUMN(BasePriceGuidField, bp_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(ClassGuidField, bp_class, MANDTY, "Référence classe", " ")
    OMBREL_COLUMN(IntegerField, bp_year, MANDTY, "Année concernée", " ")
    OMBREL_COLUMN(PriceField, bp_price, MANDTY, "Prix sur l'année", " ")
};

// Price periods per class, with a UNIQUE title, MANDTY start, end and value, a minimum number of
// days and an enabled flag. ResaPricesTableDef rows use the same title, date and value shape.
class PricesTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(PricesTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::HOTEL)
    OMBREL_TABLE_EVENTS(EventFlag::OPMS_INTERESTED | EventFlag::OMAN_INTERESTED)
    OMBREL_TABLE_PKEY(price_guid)

    OMBREL_COLUMN(PriceGuidField, price_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(ClassGuidField, price_class, MANDTY, "Référence classe", " ")
    OMBREL_COLUMN(StringField, price_title, UNIQUE, "Titre période de prix", " ")
    OMBREL_COLUMN(DateField, price_start, MANDTY, "Début période de prix", " ")
    OMBREL_COLUMN(DateField, price_end, MANDTY, "Fin période de prix", " ")
    OMBREL_COLUMN(PriceField, price_value, MANDTY, "Prix sur la période", " ")
    OMBREL_COLUMN(IntegerField, price_min_days, NORMAL, "Nb jours minimum", " ")
    OMBREL_COLUMN(BooleanField, price_enabled, NORMAL, "Période de prix active", " ")
};

// Family discount per class, by number of animals: discount_number is UNIQUE. discount_value is
// read with discount_unit, which is noted as an amount per day per animal or a percent.
// ResaPricesTableDef copies this value/unit pair.
class DiscountsTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(DiscountsTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::HOTEL)
    OMBREL_TABLE_EVENTS(EventFlag::OPMS_INTERESTED | EventFlag::OMAN_INTERESTED)
    OMBREL_TABLE_PKEY(discount_guid)

    OMBREL_COLUMN(DiscountGuidField, discount_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(ClassGuidField, discount_class, MANDTY, "Référence classe", " ")
    OMBREL_COLUMN(IntegerField, discount_number, UNIQUE, "Nombre d'animaux", " ")
    OMBREL_COLUMN(DecimalField, discount_value, MANDTY, "Valeur du rabais", " ")
    OMBREL_COLUMN(UnitField, discount_unit, MANDTY, "Type de rabais", "montant/jour/animal ou %")
};

// Supplements, one price per animal type and weight; both columns are UNIQUE, and the weight is
// noted as being in the local unit. resapet_fee_suppl holds a weight supplement copied at booking.
class FeesTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(FeesTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::HOTEL)
    OMBREL_TABLE_EVENTS(EventFlag::OPMS_INTERESTED | EventFlag::OMAN_INTERESTED)
    OMBREL_TABLE_PKEY(fee_guid)

    OMBREL_COLUMN(FeeGuidField, fee_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(AnimalField, fee_animal, UNIQUE, "Type d'animal", " ")
    OMBREL_COLUMN(WeightField, fee_weight, UNIQUE, "Poids de l'animal", "en unité de poids locale")
    OMBREL_COLUMN(PriceField, fee_price, MANDTY, "Supplément de prix", " ")
};

// Option catalogue with a UNIQUE title and a MANDTY unit price. opt_usable and opt_public
// separately control availability and visibility. ResaOptionsTableDef copies the title and price.
class OptionsTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(OptionsTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::HOTEL)
    OMBREL_TABLE_EVENTS(EventFlag::OPMS_INTERESTED | EventFlag::OMAN_INTERESTED)
    OMBREL_TABLE_PKEY(opt_guid)

    OMBREL_COLUMN(OptionGuidField, opt_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(StringField, opt_title, UNIQUE, "Titre option", " ")
    OMBREL_COLUMN(PriceField, opt_price, MANDTY, "Prix unitaire option", " ")
    OMBREL_COLUMN(BooleanField, opt_usable, NORMAL, "Option disponible", " ")
    OMBREL_COLUMN(BooleanField, opt_public, NORMAL, "Option visible", "sur myOmbrel")
};

// Long-stay reductions keyed by a UNIQUE minimum duration. Each has a value/unit pair and four
// booleans choosing which species it covers (dogs, cats, others, horses). ReservationsTableDef
// copies the pair into resa_rebate_value and resa_rebate_unit.
class RebatesTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(RebatesTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::HOTEL)
    OMBREL_TABLE_EVENTS(EventFlag::OPMS_INTERESTED | EventFlag::OMAN_INTERESTED)
    OMBREL_TABLE_PKEY(reduc_guid)

    OMBREL_COLUMN(RebateGuidField, reduc_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(IntegerField, reduc_duration, UNIQUE, "Durée minimale du séjour", " ")
    OMBREL_COLUMN(DecimalField, reduc_value, MANDTY, "Valeur de la réduction", " ")
    OMBREL_COLUMN(UnitField, reduc_unit, MANDTY, "Type de réduction", " ")
    OMBREL_COLUMN(BooleanField, reduc_for_dogs, NORMAL, "Réduction pour chiens", " ")
    OMBREL_COLUMN(BooleanField, reduc_for_cats, NORMAL, "Réduction pour chats", " ")
    OMBREL_COLUMN(BooleanField, reduc_for_others, NORMAL, "Réduction pour N.A.C", " ")
    OMBREL_COLUMN(BooleanField, reduc_for_horses, NORMAL, "Réduction pour chevaux", " ")
};

// Promotions: offer_type (GiftField) decides how offer_amount is read, per its note.
// offer_valid_start and offer_valid_end bound validity and are MANDTY. offer_resa_min,
// offer_resa_max and offer_resa_full describe the booking range, and offer_broadcast is a NORMAL
// date. ResaOffersTableDef copies the title, type and amount.
class OffersTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(OffersTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::HOTEL)
    OMBREL_TABLE_EVENTS(EventFlag::OAPP_INTERESTED | EventFlag::OPMS_INTERESTED | EventFlag::OMAN_INTERESTED)
    OMBREL_TABLE_PKEY(offer_guid)

    OMBREL_COLUMN(OfferGuidField, offer_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(GiftField, offer_type, MANDTY, "Type de promo", " ")
    OMBREL_COLUMN(StringField, offer_title, MANDTY, "Titre offre", " ")
    OMBREL_COLUMN(TextBlkField, offer_description, NORMAL, "Description", " ")
    OMBREL_COLUMN(DateField, offer_broadcast, NORMAL, "Date diffusion", " ")
    OMBREL_COLUMN(DateField, offer_valid_start, MANDTY, "Début validité", " ")
    OMBREL_COLUMN(DateField, offer_valid_end, MANDTY, "Fin validité", " ")
    OMBREL_COLUMN(DateField, offer_resa_min, NORMAL, "Plage résa - début", " ")
    OMBREL_COLUMN(DateField, offer_resa_max, NORMAL, "Plage résa - fin", " ")
    OMBREL_COLUMN(BooleanField, offer_resa_full, NORMAL, "Plage résa - complète", " ")
    OMBREL_COLUMN(DecimalField, offer_amount, NORMAL, "Réduction", "montant, %, jour/nuit, en fct. du type")
};

} // namespace Ombrel
