/*
 * Declares the sitter module's tables as TableDef subclasses, each built only from table macros:
 * the class name, module flags, event flags and primary-key column, then one OMBREL_COLUMN per
 * column giving field type, column name, kind flag, a French label and a French hint (a single
 * space when there is none). Tables link to one another by sharing a key's field type; for
 * example, a ServiceGuidField or VisitCategoryGuidField column uses the same type as the key of
 * ServicesTableDef or VisitCategoriesTableDef. All offer tables here declare the OPMS and OMAN
 * event flags, and the two parent pack tables also add OAPP_INTERESTED.
 */
#pragma once
// Sitter services: table definitions, one column per line in declaration order.
// The server schema's column tables as the server declares them; review a change as a diff of the
// schema dump (tests/schema/schema-golden.tsv).

#include "data/schema/tablemacros.h"

namespace Ombrel {

// Sitter services offered for sale. After the descriptive columns and the internal and available
// flags, pricing starts from service_base_price, the only MANDTY column, hinted as per visit. It
// is followed by four accept flags, service_use_common (labelled single pricing), and three groups
// of five columns in the order all, dog, cat, horse, other. These groups give the count included
// in the base price, the maximum count, and the supplement per animal. VisitCategoriesTableDef
// repeats this layout from the base price onward, so a column added to one group should keep the
// same position in both tables.
class ServicesTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(ServicesTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::SITTER)
    OMBREL_TABLE_EVENTS(EventFlag::OPMS_INTERESTED | EventFlag::OMAN_INTERESTED)
    OMBREL_TABLE_PKEY(service_guid)

    OMBREL_COLUMN(ServiceGuidField, service_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(StringField, service_title, NORMAL, "Titre", " ")
    OMBREL_COLUMN(StringField, service_description, NORMAL, "Description", " ")
    OMBREL_COLUMN(BooleanField, service_internal, NORMAL, "Affiché uniquement dans le PMS", " ")
    OMBREL_COLUMN(BooleanField, service_available, NORMAL, "Disponible à la vente", " ")
    OMBREL_COLUMN(ServiceCategoryField, service_category, NORMAL, "Catégorie", "Exemple : promenade, repas, médicament, toilettage, autre")
    OMBREL_COLUMN(PriceField, service_base_price, MANDTY, "Prix de base TTC", "par visite")
    OMBREL_COLUMN(BooleanField, service_accept_dog, NORMAL, "Accepte chien", " ")
    OMBREL_COLUMN(BooleanField, service_accept_cat, NORMAL, "Accepte chat", " ")
    OMBREL_COLUMN(BooleanField, service_accept_horse, NORMAL, "Accepte cheval", " ")
    OMBREL_COLUMN(BooleanField, service_accept_other, NORMAL, "Accepte NAC", " ")
    OMBREL_COLUMN(BooleanField, service_use_common, NORMAL, "Tarification unique", " ")
    OMBREL_COLUMN(IntegerField, service_incl_all, NORMAL, "Nb inclus animaux", "dans tarif de base")
    OMBREL_COLUMN(IntegerField, service_incl_dog, NORMAL, "Nb inclus chien", "dans tarif de base")
    OMBREL_COLUMN(IntegerField, service_incl_cat, NORMAL, "Nb inclus chat", "dans tarif de base")
    OMBREL_COLUMN(IntegerField, service_incl_horse, NORMAL, "Nb inclus cheval", "dans tarif de base")
    OMBREL_COLUMN(IntegerField, service_incl_other, NORMAL, "Nb inclus NAC", "dans tarif de base")
    OMBREL_COLUMN(IntegerField, service_max_all, NORMAL, "Nb max animaux", "au total")
    OMBREL_COLUMN(IntegerField, service_max_dog, NORMAL, "Nb max chien", "au total")
    OMBREL_COLUMN(IntegerField, service_max_cat, NORMAL, "Nb max chat", "au total")
    OMBREL_COLUMN(IntegerField, service_max_horse, NORMAL, "Nb max cheval", "au total")
    OMBREL_COLUMN(IntegerField, service_max_other, NORMAL, "Nb max NAC", "au total")
    OMBREL_COLUMN(PriceField, service_suppl_all, NORMAL, "Supplément animal TTC", "par animal")
    OMBREL_COLUMN(PriceField, service_suppl_dog, NORMAL, "Supplément chien TTC", "par animal")
    OMBREL_COLUMN(PriceField, service_suppl_cat, NORMAL, "Supplément chat TTC", "par animal")
    OMBREL_COLUMN(PriceField, service_suppl_horse, NORMAL, "Supplément cheval TTC", "par animal")
    OMBREL_COLUMN(PriceField, service_suppl_other, NORMAL, "Supplément NAC TTC", "par animal")
};

// A pack sells one service a number of times. servpack_service shares ServiceGuidField with the
// services key, servpack_price is the only MANDTY column, and servpack_quantity is labelled as how
// many times the service can be performed. The service reference is declared NORMAL, whereas
// ParentServicePacksTableDef declares its service reference MANDTY.
class ServicePacksTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(ServicePacksTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::SITTER)
    OMBREL_TABLE_EVENTS(EventFlag::OPMS_INTERESTED | EventFlag::OMAN_INTERESTED)
    OMBREL_TABLE_PKEY(servpack_guid)

    OMBREL_COLUMN(ServicePackGuidField, servpack_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(ServiceGuidField, servpack_service, NORMAL, "Service", " ")
    OMBREL_COLUMN(PriceField, servpack_price, MANDTY, "Prix de vente TTC", " ")
    OMBREL_COLUMN(IntegerField, servpack_quantity, NORMAL, "Quantité", "le nombre de fois que le service peut être réalisé")
};

// Weekly schedule rows. servsched_weekday picks the day, and servsched_timespans is an ArrayField
// whose hint describes a list of time pairs. No column links a row to a service or a user, and no
// column apart from the key is MANDTY.
class ServiceSchedulesTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(ServiceSchedulesTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::SITTER)
    OMBREL_TABLE_EVENTS(EventFlag::OPMS_INTERESTED | EventFlag::OMAN_INTERESTED)
    OMBREL_TABLE_PKEY(servsched_guid)

    OMBREL_COLUMN(ServiceScheduleGuidField, servsched_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(ArrayField, servsched_timespans, NORMAL, "Plages horaires", "liste de paires d'horaires")
    OMBREL_COLUMN(WeekdayField, servsched_weekday, NORMAL, "Jour de la semaine", " ")
};

// Named date ranges with their own timespans, such as a holiday period as the title hint shows.
// The range runs from servextrasched_first_day to servextrasched_last_day, both DateField. The
// timespans use the same ArrayField list-of-pairs form as ServiceSchedulesTableDef.
// servextrasched_title is declared UNIQUE, and it is the only UNIQUE column in this file.
class ServiceExtraSchedulesTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(ServiceExtraSchedulesTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::SITTER)
    OMBREL_TABLE_EVENTS(EventFlag::OPMS_INTERESTED | EventFlag::OMAN_INTERESTED)
    OMBREL_TABLE_PKEY(servextrasched_guid)

    OMBREL_COLUMN(ServiceExtraScheduleGuidField, servextrasched_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(StringField, servextrasched_title, UNIQUE, "Titre", "exemple: Vacances de Pâques")
    OMBREL_COLUMN(DateField, servextrasched_first_day, NORMAL, "Date de début", " ")
    OMBREL_COLUMN(DateField, servextrasched_last_day, NORMAL, "Date de fin", " ")
    OMBREL_COLUMN(ArrayField, servextrasched_timespans, NORMAL, "Plages horaires", "liste de paires d'horaires")
};

// Visit categories priced like services. From visitcat_base_price onward, the columns follow the
// ServicesTableDef order (base price, four accept flags, use_common, then the incl, max and suppl
// groups) under the visitcat_ prefix. The description here is a TextBlkField, and there are no
// internal, available or category columns. VisitCategoryGuidField, the key type, is reused by the
// visit pack, visit service and parent visit pack tables below.
class VisitCategoriesTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(VisitCategoriesTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::SITTER)
    OMBREL_TABLE_EVENTS(EventFlag::OPMS_INTERESTED | EventFlag::OMAN_INTERESTED)
    OMBREL_TABLE_PKEY(visitcat_guid)

    OMBREL_COLUMN(VisitCategoryGuidField, visitcat_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(StringField, visitcat_title, NORMAL, "Titre de la catégorie", " ")
    OMBREL_COLUMN(TextBlkField, visitcat_description, NORMAL, "Description de la catégorie", " ")
    OMBREL_COLUMN(PriceField, visitcat_base_price, MANDTY, "Prix de base TTC", "par visite")
    OMBREL_COLUMN(BooleanField, visitcat_accept_dog, NORMAL, "Accepte chien", " ")
    OMBREL_COLUMN(BooleanField, visitcat_accept_cat, NORMAL, "Accepte chat", " ")
    OMBREL_COLUMN(BooleanField, visitcat_accept_horse, NORMAL, "Accepte cheval", " ")
    OMBREL_COLUMN(BooleanField, visitcat_accept_other, NORMAL, "Accepte NAC", " ")
    OMBREL_COLUMN(BooleanField, visitcat_use_common, NORMAL, "Tarification unique", " ")
    OMBREL_COLUMN(IntegerField, visitcat_incl_all, NORMAL, "Nb inclus animaux", "dans tarif de base")
    OMBREL_COLUMN(IntegerField, visitcat_incl_dog, NORMAL, "Nb inclus chien", "dans tarif de base")
    OMBREL_COLUMN(IntegerField, visitcat_incl_cat, NORMAL, "Nb inclus chat", "dans tarif de base")
    OMBREL_COLUMN(IntegerField, visitcat_incl_horse, NORMAL, "Nb inclus cheval", "dans tarif de base")
    OMBREL_COLUMN(IntegerField, visitcat_incl_other, NORMAL, "Nb inclus NAC", "dans tarif de base")
    OMBREL_COLUMN(IntegerField, visitcat_max_all, NORMAL, "Nb max animaux", "au total")
    OMBREL_COLUMN(IntegerField, visitcat_max_dog, NORMAL, "Nb max chien", "au total")
    OMBREL_COLUMN(IntegerField, visitcat_max_cat, NORMAL, "Nb max chat", "au total")
    OMBREL_COLUMN(IntegerField, visitcat_max_horse, NORMAL, "Nb max cheval", "au total")
    OMBREL_COLUMN(IntegerField, visitcat_max_other, NORMAL, "Nb max NAC", "au total")
    OMBREL_COLUMN(PriceField, visitcat_suppl_all, NORMAL, "Supplément animal TTC", "par animal")
    OMBREL_COLUMN(PriceField, visitcat_suppl_dog, NORMAL, "Supplément chien TTC", "par animal")
    OMBREL_COLUMN(PriceField, visitcat_suppl_cat, NORMAL, "Supplément chat TTC", "par animal")
    OMBREL_COLUMN(PriceField, visitcat_suppl_horse, NORMAL, "Supplément cheval TTC", "par animal")
    OMBREL_COLUMN(PriceField, visitcat_suppl_other, NORMAL, "Supplément NAC TTC", "par animal")
};

// Priced add-ons for visits. Both visitopt_price and visitopt_repeated are MANDTY. The repeated
// flag is labelled as multiplying the price by the number of visits, and its hint rules that out
// for a percentage. TrainingOptionsTableDef has the same pair of columns as to_price and
// to_repeated.
class VisitOptionsTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(VisitOptionsTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::SITTER)
    OMBREL_TABLE_EVENTS(EventFlag::OPMS_INTERESTED | EventFlag::OMAN_INTERESTED)
    OMBREL_TABLE_PKEY(visitopt_guid)

    OMBREL_COLUMN(VisitOptionGuidField, visitopt_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(StringField, visitopt_title, NORMAL, "Titre de l'option", " ")
    OMBREL_COLUMN(PriceField, visitopt_price, MANDTY, "Prix unitaire de l'option", " ")
    OMBREL_COLUMN(BooleanField, visitopt_repeated, MANDTY, "Prix multiplié par le nb de visites", "impossible si pourcentage")
};

// Packs of visits in one category. visitpack_visitcat is a MANDTY VisitCategoryGuidField
// reference, and every other column apart from the key is MANDTY as well.
class VisitPacksTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(VisitPacksTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::SITTER)
    OMBREL_TABLE_EVENTS(EventFlag::OPMS_INTERESTED | EventFlag::OMAN_INTERESTED)
    OMBREL_TABLE_PKEY(visitpack_guid)

    OMBREL_COLUMN(VisitPackGuidField, visitpack_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(VisitCategoryGuidField, visitpack_visitcat, MANDTY, "Référence de la catégorie de visites", " ")
    OMBREL_COLUMN(PriceField, visitpack_price, MANDTY, "Nb inclus NAC", "dans tarif de base")
    OMBREL_COLUMN(IntegerField, visitpack_quantity, MANDTY, "Nb max chien", "au total")
};

// Link rows between a visit category and a service. The category reference is MANDTY and the
// service reference is NORMAL. Neither column is UNIQUE, so one category or one service may appear
// in many rows.
class VisitServicesTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(VisitServicesTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::SITTER)
    OMBREL_TABLE_EVENTS(EventFlag::OPMS_INTERESTED | EventFlag::OMAN_INTERESTED)
    OMBREL_TABLE_PKEY(visitserv_guid)

    OMBREL_COLUMN(VisitServiceGuidField, visitserv_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(VisitCategoryGuidField, visitserv_visitcat, MANDTY, "Référence de la catégorie de visites", " ")
    OMBREL_COLUMN(ServiceGuidField, visitserv_service, NORMAL, "Référence du service", " ")
};

// Service packs bought by a parent. The service and the buying parent are MANDTY references. Per
// their hints, total_qty holds the quantity at purchase and remain_qty the quantity left now. The
// four pay_ columns record the amount, the payment means, a timestamp and a free comment.
class ParentServicePacksTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(ParentServicePacksTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::SITTER)
    OMBREL_TABLE_EVENTS(EventFlag::OAPP_INTERESTED | EventFlag::OPMS_INTERESTED | EventFlag::OMAN_INTERESTED)
    OMBREL_TABLE_PKEY(parentservpack_guid)

    OMBREL_COLUMN(ParentServicePackGuidField, parentservpack_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(ServiceGuidField, parentservpack_service, MANDTY, "Référence service", " ")
    OMBREL_COLUMN(ParentInfoGuidField, parentservpack_parent, MANDTY, "Référence parent acheteur", " ")
    OMBREL_COLUMN(IntegerField, parentservpack_total_qty, NORMAL, "Quantité totale", "initialement")
    OMBREL_COLUMN(IntegerField, parentservpack_remain_qty, NORMAL, "Quantité restante", "actuellement")
    OMBREL_COLUMN(PriceField, parentservpack_pay_amount, NORMAL, "Montant payé", " ")
    OMBREL_COLUMN(PaymentField, parentservpack_pay_type, NORMAL, "Moyen de paiement", " ")
    OMBREL_COLUMN(DateTimeField, parentservpack_pay_done, NORMAL, "Horodatage du paiement", " ")
    OMBREL_COLUMN(StringField, parentservpack_pay_comment, NORMAL, "Détails du paiement", " ")
};

// Visit packs bought by a parent. The layout matches ParentServicePacksTableDef column for column,
// with parentvisitpack_visitcat in place of the service reference, and it declares the same event
// flags.
class ParentVisitPacksTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(ParentVisitPacksTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::SITTER)
    OMBREL_TABLE_EVENTS(EventFlag::OAPP_INTERESTED | EventFlag::OPMS_INTERESTED | EventFlag::OMAN_INTERESTED)
    OMBREL_TABLE_PKEY(parentvisitpack_guid)

    OMBREL_COLUMN(ParentVisitPackGuidField, parentvisitpack_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(VisitCategoryGuidField, parentvisitpack_visitcat, MANDTY, "Référence catégorie de visites", " ")
    OMBREL_COLUMN(ParentInfoGuidField, parentvisitpack_parent, MANDTY, "Référence parent acheteur", " ")
    OMBREL_COLUMN(IntegerField, parentvisitpack_total_qty, NORMAL, "Quantité totale", "initialement")
    OMBREL_COLUMN(IntegerField, parentvisitpack_remain_qty, NORMAL, "Quantité restante", "actuellement")
    OMBREL_COLUMN(PriceField, parentvisitpack_pay_amount, NORMAL, "Montant payé", " ")
    OMBREL_COLUMN(PaymentField, parentvisitpack_pay_type, NORMAL, "Moyen de paiement", " ")
    OMBREL_COLUMN(DateTimeField, parentvisitpack_pay_done, NORMAL, "Horodatage du paiement", " ")
    OMBREL_COLUMN(StringField, parentvisitpack_pay_comment, NORMAL, "Détails du paiement", " ")
};

} // namespace Ombrel
