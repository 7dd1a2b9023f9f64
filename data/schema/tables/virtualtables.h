/*
 * Declares four table definitions for values that the descriptions call computed or virtual: a
 * catch-all of computed and per-request fields, the agenda events, the change events and the
 * stay-simulation input. Each class pairs OMBREL_TABLE and OMBREL_TABLE_INSTANCE with its column
 * lines, and virtualtables.cpp gives each instance a short name (fake, events, change_events,
 * simu_resa) and a description. A column line carries its field class, its member name, a flag
 * (NORMAL, PR_KEY or MANDTY) and two French label strings. OMBREL_COLUMN_AS adds a quoted name
 * that differs from the member name.
 */
#pragma once
// Computed fields and virtual tables: table definitions, one column per line in declaration order.
// The server schema's column tables as the server declares them; review a change as a diff of the
// schema dump (tests/schema/schema-golden.tsv).

#include "data/schema/tablemacros.h"

namespace Ombrel {

// A pool of unrelated columns, all flagged NORMAL, with no key declared. It holds values computed
// by SQL (participant lists, task and visit counts, first and last visit dates), options and texts
// the user sets (mail, SMS, attachment, overbooking), deposit and remainder amounts with parent
// fees, URLs and settings sent to other apps, and short helper names such as when, who, nb and
// date. The OMBREL_COLUMN_AS lines map del to DELETE, sql_row_id to _rowid_, upload_ members to
// type and slug, and stat_ members to TYPE, TOTAL, title, Y_N_M and pack. from_datetime and
// to_datetime reuse the quoted names of the date columns from and to, but with a date-time field.
class FakeTable : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(FakeTable)
    OMBREL_TABLE_INSTANCE(FakeTable)

    OMBREL_COLUMN(ArrayField, training_contract_meetings_participants, NORMAL, "participants à un événement", "calculé par SQL")
    OMBREL_COLUMN(IntegerField, contractserv_task_count, NORMAL, "nombre de tâches pour ce service", "calculé par SQL")
    OMBREL_COLUMN(ArrayField, service_types_list, NORMAL, "types de services à effectuer", "calculé par SQL")
    OMBREL_COLUMN(ArrayField, pet_names_list, NORMAL, "liste des noms d'animaux", "calculé par SQL")
    OMBREL_COLUMN(ObjectField, pet_types, NORMAL, "nb d'animaux par type", "calculé par SQL")
    OMBREL_COLUMN(IntegerField, contract_inter_nb, NORMAL, "nombre de visites du contrat Sitter", "calculé par SQL")
    OMBREL_COLUMN(DateField, contract_first_inter_date, NORMAL, "date de la première visit du contrat Sitter", "calculé par SQL")
    OMBREL_COLUMN(DateField, contract_last_inter_date, NORMAL, "date de la dernière visit du contrat Sitter", "calculé par SQL")
    OMBREL_COLUMN(IntegerField, tcm_participant_count, NORMAL, "nombre de participants dans un évènement d'un contrat Trainer/Groomer", "calculé par SQL")
    OMBREL_COLUMN(BooleanField, nomail, NORMAL, "ne pas envoyer de mail", "option activée par l'utilisateur")
    OMBREL_COLUMN(BooleanField, sendmail, NORMAL, "envoyer un mail", "option activée par l'utilisateur")
    OMBREL_COLUMN(TextBlkField, sendmail_msg, NORMAL, "envoyer un mail personnalisé", "saisi par l'utilisateur")
    OMBREL_COLUMN(BooleanField, sendsms, NORMAL, "envoyer un SMS", "option activée par l'utilisateur")
    OMBREL_COLUMN(TextBlkField, sendsms_msg, NORMAL, "envoyer un SMS personnalisé", "saisi par l'utilisateur")
    OMBREL_COLUMN(BooleanField, sendattach, NORMAL, "envoyer une pièce jointe", "option activée par l'utilisateur")
    OMBREL_COLUMN(BooleanField, allow_overbooking, NORMAL, "autoriser le surbooking", " ")
    OMBREL_COLUMN(StringField, filename, NORMAL, "nom de fichier", "pour téléchargement")
    OMBREL_COLUMN(UrlField, external_url, NORMAL, "URL publique du fichier", "pour consultation")
    OMBREL_COLUMN(DateField, when, NORMAL, "date sélectionnée", " ")
    OMBREL_COLUMN(UserGuidField, who, NORMAL, "utilisateur assigné", " ")
    OMBREL_COLUMN(DateField, from, NORMAL, "début de la plage de date", " ")
    OMBREL_COLUMN(DateField, to, NORMAL, "fin de la plage de date", " ")
    OMBREL_COLUMN(BooleanField, found, NORMAL, "résultat trouvé", " ")
    OMBREL_COLUMN(StringField, card_id, NORMAL, "ID Mangopay CB du client", " ")
    OMBREL_COLUMN(BooleanField, card_ephemeral, NORMAL, "Si la carte doit être désactivée à la fin du paiement", " ")
    OMBREL_COLUMN(PriceField, oapp_deposit, NORMAL, "Montant des arrhes à payer", "brut")
    OMBREL_COLUMN(PriceField, oapp_deposit_parent_fees, NORMAL, "Montant des frais parent relatifs aux ahrres", " ")
    OMBREL_COLUMN(PriceField, oapp_deposit_total, NORMAL, "Total des ahrres à régler", "deposit + deposit parent fees")
    OMBREL_COLUMN(PriceField, oapp_remain_parent_fees, NORMAL, "Montant des frais parent relatifs au reste à régler", " ")
    OMBREL_COLUMN(PriceField, oapp_remain_total, NORMAL, "Total du reste à régler", "remain + remain parent fees")
    OMBREL_COLUMN(PriceField, oapp_preauth_amount, NORMAL, "Montant préautorisé", "récupéré dans le job MPAY")
    OMBREL_COLUMN(TableExportFormatField, table_export_format, NORMAL, "Format de l'export", "CSV, XLSX, ODS, ...")
    OMBREL_COLUMN(ModuleField, module, NORMAL, "Module", " ")
    OMBREL_COLUMN(IntegerField, nb, NORMAL, "Nombre", " ")
    OMBREL_COLUMN(UrlField, amazon_s3_base_url, NORMAL, "URL de base pour les fichiers sur S3", "envoyé au OPMS/OMAN")
    OMBREL_COLUMN(UrlField, webpage_list_connections, NORMAL, "URL de la page des session actives", "envoyé au BO")
    OMBREL_COLUMN(UrlField, webpage_list_mpay_jobs, NORMAL, "URL de la page des tâches MPAY", "envoyé au BO")
    OMBREL_COLUMN(UrlField, webpage_app_deployer, NORMAL, "URL de la page de mise à jour", "envoyé au BO")
    OMBREL_COLUMN(UrlField, webpage_what_is_my_ua, NORMAL, "URL de la page de test WebView", "envoyé a OAPP")
    OMBREL_COLUMN(UrlField, mangopay_api_base_url, NORMAL, "URL de base de l'API MangoPay", "envoyé a OAPP")
    OMBREL_COLUMN(StringField, mangopay_api_auth_header, NORMAL, "Entête d'authentification pour l'API MangoPay", "envoyé a OAPP")
    OMBREL_COLUMN(ArrayField, entries, NORMAL, " ", " ")
    OMBREL_COLUMN(IntegerField, sell_price_idx, NORMAL, " ", " ")
    OMBREL_COLUMN(BooleanField, done, NORMAL, " ", " ")
    OMBREL_COLUMN(DateField, date, NORMAL, " ", " ")
    OMBREL_COLUMN(StringField, checksum, NORMAL, " ", " ")
    OMBREL_COLUMN(BooleanField, recompute_total, NORMAL, "Trigger total recomputation on object", " ")
    OMBREL_COLUMN(BooleanField, recompute_remain, NORMAL, "Trigger remain recomputation on object", " ")
    OMBREL_COLUMN(BooleanField, multiple, NORMAL, "Mettre le même horaire sur plusieurs visites sitter", " ")
    OMBREL_COLUMN(ArrayField, documents_tags, NORMAL, "Liste de tags d'un document", " ")
    OMBREL_COLUMN(IntegerField, contract_pdf_size, NORMAL, "Taille du contrat PDF", "en octets")
    OMBREL_COLUMN(BooleanField, locked_by_bill, NORMAL, "Contrat verrouillé par une facture", " ")
    OMBREL_COLUMN(BooleanField, locked_by_sign, NORMAL, "Contrat verrouillé par une signature", " ")
    OMBREL_COLUMN(BooleanField, can_bypass, NORMAL, "Verrouillage contrat peut être ignoré", " ")
    OMBREL_COLUMN(EmailField, email_installation, NORMAL, "Adresse email de l'envoi de l'installer Ombrel", " ")
    OMBREL_COLUMN_AS(IntegerField, sql_row_id, "_rowid_", NORMAL, " ", " ")
    OMBREL_COLUMN_AS(BooleanField, del, "DELETE", NORMAL, " ", " ")
    OMBREL_COLUMN_AS(DateTimeField, from_datetime, "from", NORMAL, " ", " ")
    OMBREL_COLUMN_AS(DateTimeField, to_datetime, "to", NORMAL, " ", " ")
    OMBREL_COLUMN_AS(UploadFileField, upload_type, "type", NORMAL, "type du fichier", "pour UPLOAD_FILE")
    OMBREL_COLUMN_AS(StringField, upload_slug, "slug", NORMAL, "slug du fichier", "pour UPLOAD_FILE")
    OMBREL_COLUMN_AS(PaymentField, stat_pay_type, "TYPE", NORMAL, "type de payment", "pour STATS")
    OMBREL_COLUMN_AS(PriceField, stat_total, "TOTAL", NORMAL, "total du payment", "pour STATS")
    OMBREL_COLUMN_AS(StringField, stat_title, "title", NORMAL, "titre de la stat", "pour STATS")
    OMBREL_COLUMN_AS(StringField, stat_y_m, "Y_N_M", NORMAL, "année et mois du payment", "pour STATS")
    OMBREL_COLUMN_AS(BooleanField, stat_pack, "pack", NORMAL, "la stat concerne un forfait", "pour STATS")
};

// One row per agenda event, keyed on event_guid. It is the only column flagged PR_KEY and the one
// that OMBREL_TABLE_PKEY names, and event_date is the only column flagged MANDTY. Most
// descriptions mark columns as copied or generated from the linked object, which may be a
// reservation, a visit or a class, referenced by event_linked_guid, its number and its label.
// event_done, event_capacity and event_filling are computed, and event_module is left unset for
// personal events. The assignee columns carry the user's id, first name, last name and palette,
// and the location columns carry a full address, a country and a comment.
class AgendaEventVirtualTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(AgendaEventVirtualTableDef)
    OMBREL_TABLE_INSTANCE(AgendaEventVirtualTableDef)
    OMBREL_TABLE_PKEY(event_guid)

    OMBREL_COLUMN(EventGuidField, event_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(ModuleField, event_module, NORMAL, "Module d'origine", "non défini pour les événements personels")
    OMBREL_COLUMN(DateField, event_date, MANDTY, "Date de l'événement", "copié")
    OMBREL_COLUMN(TimeField, event_time_begin, NORMAL, "Heure de début", "copié")
    OMBREL_COLUMN(TimeField, event_time_end, NORMAL, "Heure de fin", "copié ou calculé")
    OMBREL_COLUMN(StringField, event_title, NORMAL, "Titre de l'événement", "généré ou saisie")
    OMBREL_COLUMN(StringField, event_description, NORMAL, "Description", "saisie ")
    OMBREL_COLUMN(BooleanField, event_done, NORMAL, "Terminé", "calculé pour check-in/out, visite, etc")
    OMBREL_COLUMN(IntegerField, event_capacity, NORMAL, "Nombre de places", "calculé")
    OMBREL_COLUMN(IntegerField, event_filling, NORMAL, "Places occupées", "calculé")
    OMBREL_COLUMN(UserGuidField, event_assignee_guid, NORMAL, "Référence assigné", "Pet Sitter ou autre")
    OMBREL_COLUMN(StringField, event_assignee_firstname, NORMAL, "Prénom assigné", "copié")
    OMBREL_COLUMN(StringField, event_assignee_lastname, NORMAL, "Nom assigné", "copié")
    OMBREL_COLUMN(PaletteField, event_assignee_palette, NORMAL, "Couleur assigné", "copié")
    OMBREL_COLUMN(StringField, event_linked_guid, NORMAL, "Référence objet lié", "résa, visite, cours, etc")
    OMBREL_COLUMN(IntegerField, event_linked_number, NORMAL, "Numéro objet lié", "copié")
    OMBREL_COLUMN(StringField, event_linked_label, NORMAL, "Libellé objet lié", "copié ou généré")
    OMBREL_COLUMN(StringField, event_location_label, NORMAL, "Libellé lieu", "copié ou généré")
    OMBREL_COLUMN(StringField, event_location_addr, NORMAL, "Adresse lieu", "copié ou généré")
    OMBREL_COLUMN(StringField, event_location_addrcompl, NORMAL, "Complément lieu", "copié ou généré")
    OMBREL_COLUMN(StringField, event_location_zipcode, NORMAL, "Code postal lieu", "copié ou généré")
    OMBREL_COLUMN(StringField, event_location_city, NORMAL, "Ville lieu", "copié ou généré")
    OMBREL_COLUMN(CountryField, event_location_country, NORMAL, "Pays lieu", "copié ou généré")
    OMBREL_COLUMN(TextBlkField, event_location_comment, NORMAL, "Commentaire lieu", "copié ou généré")
    OMBREL_COLUMN(BooleanField, event_private, NORMAL, "Privé", "copié ou généré")
};

// A change record with three columns, all flagged NORMAL, and no key declared: the name of the
// table that changed, the data as an object field, and the kind of change as an EventActionField.
// virtualtables.cpp registers it under the name change_events.
class ChangeEventVirtualTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(ChangeEventVirtualTableDef)
    OMBREL_TABLE_INSTANCE(ChangeEventVirtualTableDef)

    OMBREL_COLUMN(StringField, table, NORMAL, "Table", " ")
    OMBREL_COLUMN(ObjectField, data, NORMAL, "Données", " ")
    OMBREL_COLUMN(EventActionField, action, NORMAL, "Action", " ")
};

// The input of a stay simulation. The animal type, the arrival and departure dates and the list of
// animal ids are the four columns flagged MANDTY, while the client id, the arrival and departure
// times and the request for private lodging are flagged NORMAL. According to their descriptions,
// the client id and the animal ids are either internal ids or the other app's ids, depending on
// which app sends them.
class SimuResaTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(SimuResaTableDef)
    OMBREL_TABLE_INSTANCE(SimuResaTableDef)

    OMBREL_COLUMN(AnimalField, animal_type, MANDTY, "Type d'animaux à héberger", " ")
    OMBREL_COLUMN(GuidField, client_guid, NORMAL, "Identifiant du client", "interne ou myOmbrel suivant l'app")
    OMBREL_COLUMN(DateField, date_arrival, MANDTY, "Date de début de séjour", " ")
    OMBREL_COLUMN(DateField, date_departure, MANDTY, "Date de fin de séjour", " ")
    OMBREL_COLUMN(ArrayField, animals_guids_list, MANDTY, "Identifiants des animaux", "interne ou myOmbrel suivant l'app")
    OMBREL_COLUMN(TimeField, time_arrival, NORMAL, "Horaire d'arrivée", " ")
    OMBREL_COLUMN(TimeField, time_departure, NORMAL, "Horaire de départ", " ")
    OMBREL_COLUMN(BooleanField, wants_privatized, NORMAL, "Demande de logement privatif", " ")
};

} // namespace Ombrel
