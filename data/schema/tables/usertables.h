/*
 * Declares platform-wide tables: staff users with their module access, rights and notification
 * settings, back-office agents, push device registrations, migration records, connection stats,
 * saved cards, MangoPay payment jobs, bills, and Google Calendar feeds and entries. Several tables
 * here declare no modules or no event flags, while UsersTableDef and AgendaFeedsTableDef use
 * ModuleFlag::ALL. Links go by field type. UserGuidField ties devices, feeds and entries to users.
 * ParentGuidField ties cards, jobs and bills to a client. HotelGuidField ties users, jobs and
 * bills to an establishment.
 */
#pragma once
// Users, agents and platform records: table definitions, one column per line in declaration order.
// The server schema's column tables as the server declares them; review a change as a diff of the
// schema dump (tests/schema/schema-golden.tsv).

#include "data/schema/tablemacros.h"

namespace Ombrel {

// Staff accounts. user_identifier is the login email and is UNIQUE, and user_password is a
// SecretField. Access is set by layers of BooleanField. user_disabled blocks access to the
// solution, per its hint. The user_using_module_* flags allow and bill access to one module each.
// The remaining user_manage_*, user_access_*, tour and course flags each grant one right.
// Notification preferences are one DurationField per module, and the two ApiTokenField columns
// hold the OAuth2 access and refresh tokens for Google API.
class UsersTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(UsersTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::ALL)
    OMBREL_TABLE_EVENTS(EventFlag::OAPP_INTERESTED | EventFlag::OPMS_INTERESTED | EventFlag::OMAN_INTERESTED)
    OMBREL_TABLE_PKEY(user_guid)

    OMBREL_COLUMN(UserGuidField, user_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(HotelGuidField, user_hotel, MANDTY, "Référence hôtel d'activité", " ")
    OMBREL_COLUMN(EmailField, user_identifier, UNIQUE, "Email de connexion", " ")
    OMBREL_COLUMN(SecretField, user_password, NORMAL, "Mot de passe", " ")
    OMBREL_COLUMN(StringField, user_firstname, MANDTY, "Prénom", " ")
    OMBREL_COLUMN(StringField, user_lastname, MANDTY, "Nom", " ")
    OMBREL_COLUMN(BooleanField, user_hidden, NORMAL, "Invisible", "en front-office")
    OMBREL_COLUMN(BooleanField, user_disabled, NORMAL, "Désactivé", "Un utilisateur désactivé ne peut pas accéder à la solution")
    OMBREL_COLUMN(BooleanField, user_using_module_hotel, NORMAL, "Module - Hôtel", "Autoriser et facturer l'accès au module Hôtel")
    OMBREL_COLUMN(BooleanField, user_using_module_shop, NORMAL, "Module - Shop", "Autoriser et facturer l'accès au module Shop")
    OMBREL_COLUMN(BooleanField, user_using_module_sitter, NORMAL, "Module - Sitter", "Autoriser et facturer l'accès au module Sitter")
    OMBREL_COLUMN(BooleanField, user_using_module_trainer, NORMAL, "Module - Trainer", "Autoriser et facturer l'accès au module Trainer")
    OMBREL_COLUMN(BooleanField, user_manage_permissions, NORMAL, "Droits - gérer permissions", " ")
    OMBREL_COLUMN(BooleanField, user_manage_promotions, NORMAL, "Droits - gérer promotions", " ")
    OMBREL_COLUMN(BooleanField, user_manage_clients, NORMAL, "Droits - gérer clients", " ")
    OMBREL_COLUMN(BooleanField, user_manage_pets, NORMAL, "Droits - gérer animaux", " ")
    OMBREL_COLUMN(BooleanField, user_manage_resa, NORMAL, "Droits - gérer réservations", " ")
    OMBREL_COLUMN(BooleanField, user_manage_services, NORMAL, "Droits - gérer les services hôtel", " ")
    OMBREL_COLUMN(BooleanField, user_manage_rooms, NORMAL, "Droits - gérer chambres", " ")
    OMBREL_COLUMN(BooleanField, user_manage_prices, NORMAL, "Droits - gérer prix", " ")
    OMBREL_COLUMN(BooleanField, user_manage_info, NORMAL, "Droits - gérer informations", " ")
    OMBREL_COLUMN(BooleanField, user_manage_stocks, NORMAL, "Droits - gérer stocks boutique", " ")
    OMBREL_COLUMN(BooleanField, user_manage_sms, NORMAL, "Droits - gérer l'envoi de SMS", " ")
    OMBREL_COLUMN(BooleanField, user_manage_odocs, NORMAL, "Droits - gérer les contenus sur ODocs", " ")
    OMBREL_COLUMN(BooleanField, user_access_stats, NORMAL, "Droits - accès stats", " ")
    OMBREL_COLUMN(BooleanField, user_access_compta, NORMAL, "Droits - accès comptabilité", " ")
    OMBREL_COLUMN(BooleanField, user_manage_sitter_services, NORMAL, "Droits - gérer les services Sitter", " ")
    OMBREL_COLUMN(BooleanField, user_manage_contracts, NORMAL, "Droits - créer/accepter/refuser une réservation de contrat", " ")
    OMBREL_COLUMN(BooleanField, user_assign_tour, NORMAL, "Droits - gérer les affectations de tournée", " ")
    OMBREL_COLUMN(BooleanField, user_perform_tour, NORMAL, "Droits - effectuer des tournées", " ")
    OMBREL_COLUMN(BooleanField, user_manage_course_offer, NORMAL, "Droits - géner l'offre de cours", " ")
    OMBREL_COLUMN(BooleanField, user_manage_subscriptions, NORMAL, "Droits - ajouter/modifier des inscriptions", " ")
    OMBREL_COLUMN(BooleanField, user_manage_sessions, NORMAL, "Droits - créer/éditer des sessions", " ")
    OMBREL_COLUMN(BooleanField, user_animate_course, NORMAL, "Droits - animer des sessions", " ")
    OMBREL_COLUMN(PaletteField, user_palette, NORMAL, "Couleur assignée", " ")
    OMBREL_COLUMN(DurationField, user_notif_pref_hotel, NORMAL, "Notifications Pension", " ")
    OMBREL_COLUMN(DurationField, user_notif_pref_shop, NORMAL, "Notifications Boutique", " ")
    OMBREL_COLUMN(DurationField, user_notif_pref_sitter, NORMAL, "Notifications Sitter", " ")
    OMBREL_COLUMN(DurationField, user_notif_pref_trainer, NORMAL, "Notifications Trainer", " ")
    OMBREL_COLUMN(DurationField, user_notif_pref_groomer, NORMAL, "Notifications Groomer", " ")
    OMBREL_COLUMN(ApiTokenField, user_gapi_access_token, NORMAL, "Jeton d'accès OAuth2 pour Google API", " ")
    OMBREL_COLUMN(ApiTokenField, user_gapi_refresh_token, NORMAL, "Jeton de renouvellement OAuth2 pour Google API", " ")
};

// Back-office agents, kept apart from users. Each has a MANDTY email, a SecretField password and
// one agent_can_* BooleanField per permission. The table declares neither modules nor event flags.
class AgentsTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(AgentsTableDef)
    OMBREL_TABLE_PKEY(agent_guid)

    OMBREL_COLUMN(AgentGuidField, agent_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(EmailField, agent_email, MANDTY, "Email", " ")
    OMBREL_COLUMN(SecretField, agent_password, NORMAL, "Mot de passe", " ")
    OMBREL_COLUMN(BooleanField, agent_can_manage_agents_team, NORMAL, "Permission de gérer les agents", " ")
    OMBREL_COLUMN(BooleanField, agent_can_register_service, NORMAL, "Permission de créer des établissements", " ")
    OMBREL_COLUMN(BooleanField, agent_can_view_tech_stats, NORMAL, "Permission de voir les stats tech", " ")
    OMBREL_COLUMN(BooleanField, agent_can_reset_tech_stats, NORMAL, "Permission de vider les stats tech", " ")
    OMBREL_COLUMN(BooleanField, agent_can_read_service_db, NORMAL, "Permission de consulter les bases pro", " ")
    OMBREL_COLUMN(BooleanField, agent_can_write_service_db, NORMAL, "Permission de modifier les bases pro", " ")
    OMBREL_COLUMN(BooleanField, agent_can_read_myombrel_db, NORMAL, "Permission de consulter la base myOmbrel", " ")
    OMBREL_COLUMN(BooleanField, agent_can_write_myombrel_db, NORMAL, "Permission de modifier la base myOmbrel", " ")
    OMBREL_COLUMN(BooleanField, agent_can_use_deployer, NORMAL, "Permission de déployer une mise à jour", " ")
    OMBREL_COLUMN(BooleanField, agent_can_list_mpay_jobs, NORMAL, "Permission de consulter les tâches MangoPay", " ")
    OMBREL_COLUMN(BooleanField, agent_can_list_sessions, NORMAL, "Permission de consulter les sessions actives", " ")
};

// Push registration tokens per user. The token is hinted as generated by Firebase, and
// device_registration_timestamp holds the last timestamp, per its label. Neither the user nor the
// token column is UNIQUE, so one user may have several rows.
class DeviceRegistrationsTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(DeviceRegistrationsTableDef)
    OMBREL_TABLE_PKEY(device_registration_guid)

    OMBREL_COLUMN(DeviceRegistrationGuidField, device_registration_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(StringField, device_registration_token, MANDTY, "Jeton d'enregistrement", "Généré par Firebase")
    OMBREL_COLUMN(UserGuidField, device_registration_user, MANDTY, "Utilisateur associé", " ")
    OMBREL_COLUMN(DateTimeField, device_registration_timestamp, MANDTY, "Dernier horodatage", " ")
};

// One row per migration. The key identifies the migration, and mig_done holds the time it was
// executed, per its label.
class MigrationsTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(MigrationsTableDef)
    OMBREL_TABLE_PKEY(mig_guid)

    OMBREL_COLUMN(MigrationGuidField, mig_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(DateTimeField, mig_done, NORMAL, "Horodatage d'exécution de la migration", " ")
};

// Connection counters per application type. counter holds the number of connections and
// last_update the last connection. Unlike the other tables in this file, the columns carry no
// prefix, and uid is the key.
class StatsTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(StatsTableDef)
    OMBREL_TABLE_PKEY(uid)

    OMBREL_COLUMN(StatGuidField, uid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(StringField, type, NORMAL, "Type d'application", " ")
    OMBREL_COLUMN(IntegerField, counter, NORMAL, "Nombre de connection", " ")
    OMBREL_COLUMN(DateTimeField, last_update, NORMAL, "Dernière connection", " ")
};

// Payment cards of a client, keyed by CardIdField rather than a guid type. card_ephemeral marks a
// card to be deactivated once the payment ends, and card_used timestamps its use. OAPP_INTERESTED
// is the only event flag declared.
class CardsTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(CardsTableDef)
    OMBREL_TABLE_EVENTS(EventFlag::OAPP_INTERESTED)
    OMBREL_TABLE_PKEY(card_id)

    OMBREL_COLUMN(CardIdField, card_id, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(ParentGuidField, card_parent, MANDTY, "Détenteur de la carte", " ")
    OMBREL_COLUMN(StringField, card_label, NORMAL, "Nom donné à la carte par le client", " ")
    OMBREL_COLUMN(BooleanField, card_ephemeral, NORMAL, "Si la carte doit être désactivée à la fin du paiement", " ")
    OMBREL_COLUMN(DateTimeField, card_used, NORMAL, "Horodatage de l'utilisation de la carte", " ")
};

// MangoPay workflow jobs. job_type tells the workflows apart, and job_state holds the step within
// one. The MangoPay IDs of the establishment and the client are strings stored beside their guid
// references. A job points at its reservation by a table name plus a generic GuidField, so the
// reservation table is not fixed by a field type. The amount and both fees are IntegerField in
// cents, so a payment of 25.00 is stored as 2500. The last nine columns carry terminal and browser
// data for 3DSv2.
class MangopayJobsTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(MangopayJobsTableDef)
    OMBREL_TABLE_EVENTS(EventFlag::OAPP_INTERESTED)
    OMBREL_TABLE_PKEY(job_id)

    OMBREL_COLUMN(MangopayJobGuidField, job_id, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(MpayJobTypeField, job_type, MANDTY, "Type de job", "différencie les workflows")
    OMBREL_COLUMN(MpayJobStateField, job_state, MANDTY, "Etat du job", "étape du workflow")
    OMBREL_COLUMN(DateTimeField, job_timestamp, MANDTY, "Création du job", " ")
    OMBREL_COLUMN(HotelGuidField, job_hotel_guid, MANDTY, "Référence de l'établissement", " ")
    OMBREL_COLUMN(StringField, job_hotel_userid, NORMAL, "ID MangoPay User de l'établissement", " ")
    OMBREL_COLUMN(StringField, job_hotel_walletid, NORMAL, "ID Mangopay Wallet de l'établissement", " ")
    OMBREL_COLUMN(StringField, job_hotel_accountid, NORMAL, "ID Mangopay BANK de l'établissement", " ")
    OMBREL_COLUMN(ParentGuidField, job_parent_guid, NORMAL, "Référence du client", " ")
    OMBREL_COLUMN(StringField, job_parent_userid, NORMAL, "ID MangoPay User du client", " ")
    OMBREL_COLUMN(StringField, job_card_id, NORMAL, "ID Mangopay CB du client", " ")
    OMBREL_COLUMN(ObjectField, job_resa_simu, NORMAL, "Simulation de résa à valider", " ")
    OMBREL_COLUMN(StringField, job_resa_table, NORMAL, "Nom de la table des réservations", " ")
    OMBREL_COLUMN(GuidField, job_resa_guid, NORMAL, "Référence de la réservation", " ")
    OMBREL_COLUMN(IntegerField, job_resa_num, NORMAL, "Numéro de la réservation", " ")
    OMBREL_COLUMN(BooleanField, job_is_deposit, NORMAL, "Paiement des arrhes", " ")
    OMBREL_COLUMN(IntegerField, job_amount, NORMAL, "Montant du paiement", "en centimes")
    OMBREL_COLUMN(IntegerField, job_hotel_fees, NORMAL, "Montant de la commission supportée par l'établissement", "en centimes")
    OMBREL_COLUMN(IntegerField, job_parent_fees, NORMAL, "Montant de la commission supportée par le client", "en centimes")
    OMBREL_COLUMN(StringField, job_preauth_id, NORMAL, "ID Mangopay de la pré-auth", " ")
    OMBREL_COLUMN(StringField, job_payin_id, NORMAL, "ID Mangopay du pay-in", " ")
    OMBREL_COLUMN(StringField, job_payout_id, NORMAL, "ID Mangopay du pay-out", " ")
    OMBREL_COLUMN(StringField, job_result_code, NORMAL, "Code retour", " ")
    OMBREL_COLUMN(StringField, job_result_message, NORMAL, "Message de retour", " ")
    OMBREL_COLUMN(BooleanField, job_use_3ds2, NORMAL, "L'application supporte 3DSv2", "pour 3DSv2")
    OMBREL_COLUMN(StringField, job_url_3ds, NORMAL, "URL de redirection", "pour 3DSv2")
    OMBREL_COLUMN(StringField, job_ip_address, NORMAL, "Adresse IP du terminal", "pour 3DSv2")
    OMBREL_COLUMN(StringField, job_locale_code, NORMAL, "Code géographique", "pour 3DSv2")
    OMBREL_COLUMN(StringField, job_user_agent, NORMAL, "User Agent HTTP", "pour 3DSv2")
    OMBREL_COLUMN(StringField, job_http_accept_header, NORMAL, "Header Accept HTTP", "pour 3DSv2")
    OMBREL_COLUMN(IntegerField, job_screen_width, NORMAL, "Largeur d'écran", "pour 3DSv2")
    OMBREL_COLUMN(IntegerField, job_screen_height, NORMAL, "Hauteur d'écran", "pour 3DSv2")
    OMBREL_COLUMN(IntegerField, job_timezone_offset, NORMAL, "Décalage horaire", "pour 3DSv2")
};

class MyOmbrelBillsTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(MyOmbrelBillsTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::HOTEL)
    OMBREL_TABLE_PKEY(mybill_guid)

    OMBREL_COLUMN(MyOmbrelBillGuidField, mybill_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(IntegerField, mybill_number, MANDTY, "Numéro", "auto-généré")
    OMBREL_COLUMN(DateField, mybill_date, MANDTY, "Date d'émission", " ")
    OMBREL_COLUMN(ModuleField, mybill_module, MANDTY, "Module ayant émis la facture", " ")
    OMBREL_COLUMN(BooleanField, mybill_refund, NORMAL, "Avoir", " ")
    OMBREL_COLUMN(StringField, mybill_payin_id, NORMAL, "ID Mangopay du pay-in", " ")
    OMBREL_COLUMN(StringField, mybill_parent_userid, NORMAL, "ID MangoPay User du client", " ")
    OMBREL_COLUMN(TextBlkField, mybill_label, MANDTY, "Libellé", " ")
    OMBREL_COLUMN(ParentGuidField, mybill_parent, MANDTY, "Prénom", " ")
    OMBREL_COLUMN(GenderField, mybill_parent_gender, NORMAL, "Civilité", " ")
    OMBREL_COLUMN(StringField, mybill_parent_firstname, MANDTY, "Prénom", " ")
    OMBREL_COLUMN(StringField, mybill_parent_lastname, MANDTY, "Nom de famille", " ")
    OMBREL_COLUMN(EmailField, mybill_parent_email, UNIQUE, "Email", " ")
    OMBREL_COLUMN(PhoneField, mybill_parent_phone, NORMAL, "Téléphone", " ")
    OMBREL_COLUMN(StringField, mybill_parent_address, NORMAL, "Adresse", " ")
    OMBREL_COLUMN(StringField, mybill_parent_address_compl, NORMAL, "Compl. adresse", " ")
    OMBREL_COLUMN(StringField, mybill_parent_city, NORMAL, "Ville", " ")
    OMBREL_COLUMN(StringField, mybill_parent_zipcode, NORMAL, "Code postal", " ")
    OMBREL_COLUMN(CountryField, mybill_parent_country, NORMAL, "Pays", " ")
    OMBREL_COLUMN(HotelGuidField, mybill_hotel, MANDTY, "Référence de l'établissement", " ")
    OMBREL_COLUMN(IntegerField, mybill_resa_number, MANDTY, "Numéro de réservation", " ")
    OMBREL_COLUMN(PriceField, mybill_total_ht, NORMAL, "Total HT", " ")
    OMBREL_COLUMN(PriceField, mybill_total_tax, NORMAL, "Total TVA", " ")
    OMBREL_COLUMN(PriceField, mybill_total_ttc, NORMAL, "Total TTC", " ")
    OMBREL_COLUMN(StringField, mybill_currency, NORMAL, "Devise", " ")
};

// Google Calendar feeds owned by a user. feed_gapi_uid is the calendar's identifier there. The
// four feed_show_* flags choose which kinds of events appear (hotel check in and out, sitter
// visits, trainer sessions, personal tasks), and the matching feed_assignee_* columns filter each
// kind by assigned user. feed_removal asks for the calendar to be deleted, and feed_dirty, a
// DateTimeField, marks that it must be synchronised.
class AgendaFeedsTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(AgendaFeedsTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::ALL)
    OMBREL_TABLE_EVENTS(EventFlag::OPMS_INTERESTED | EventFlag::OMAN_INTERESTED)
    OMBREL_TABLE_PKEY(feed_id)

    OMBREL_COLUMN(AgendaFeedGuidField, feed_id, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(UserGuidField, feed_owner, MANDTY, "Référence propriétaire du flux", " ")
    OMBREL_COLUMN(StringField, feed_title, MANDTY, "Titre de l'agenda", "sur Google Calendar")
    OMBREL_COLUMN(ApiUuidField, feed_gapi_uid, NORMAL, "Identifiant du calendrier", "sur Google Calendar")
    OMBREL_COLUMN(BooleanField, feed_show_hotel, NORMAL, "Voir les événements Pet Hotel", "résa check in/out")
    OMBREL_COLUMN(BooleanField, feed_show_sitter, NORMAL, "Voir les événements Sitter", "visites")
    OMBREL_COLUMN(BooleanField, feed_show_trainer, NORMAL, "Voir les événements Trainer ", "sessions")
    OMBREL_COLUMN(BooleanField, feed_show_custom, NORMAL, "Voir les événements perso ", "tâches")
    OMBREL_COLUMN(UserGuidField, feed_assignee_hotel, NORMAL, "Filtrage assignations Pet Hotel", " ")
    OMBREL_COLUMN(UserGuidField, feed_assignee_sitter, NORMAL, "Filtrage assignations Sitter", " ")
    OMBREL_COLUMN(UserGuidField, feed_assignee_trainer, NORMAL, "Filtrage assignations Trainer", " ")
    OMBREL_COLUMN(UserGuidField, feed_assignee_custom, NORMAL, "Filtrage assignations tâches perso", " ")
    OMBREL_COLUMN(BooleanField, feed_removal, NORMAL, "Le calendrier doit être supprimé", " ")
    OMBREL_COLUMN(DateTimeField, feed_dirty, NORMAL, "Le calendrier doit être synchronisé", " ")
};

// Events for Google Calendar. The title, details, begin, end and location describe the calendar
// event. ae_assignee and the ae_link_table and ae_link_object pair (a table name plus a generic
// GuidField, as in MangopayJobsTableDef) are hinted as serving filtering and sync. ae_jobs is an
// ObjectField of sync request timestamps keyed by feed reference, so one entry can hold a request
// for several feeds. The table declares no module or event flags.
class AgendaEntriesTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(AgendaEntriesTableDef)
    OMBREL_TABLE_PKEY(ae_uuid)

    OMBREL_COLUMN(AgendaEntryGuidField, ae_uuid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(StringField, ae_title, NORMAL, "Titre de l'événement", "sur Google Calendar")
    OMBREL_COLUMN(TextBlkField, ae_details, NORMAL, "Description de l'événement", "sur Google Calendar")
    OMBREL_COLUMN(DateTimeField, ae_begin, NORMAL, "Horodatage début de l'événement", "sur Google Calendar")
    OMBREL_COLUMN(DateTimeField, ae_end, NORMAL, "Horodatage fin de l'événement", "sur Google Calendar")
    OMBREL_COLUMN(StringField, ae_location, NORMAL, "Localistation de l'événement", "sur Google Calendar")
    OMBREL_COLUMN(UserGuidField, ae_assignee, NORMAL, "Assignation de l'événement", "pour filtrage")
    OMBREL_COLUMN(StringField, ae_link_table, NORMAL, "Table lié à l'événement", "pour filtrage et synchro")
    OMBREL_COLUMN(GuidField, ae_link_object, NORMAL, "Objet lié à l'événement", "pour filtrage et synchro")
    OMBREL_COLUMN(BooleanField, ae_private, NORMAL, "L'événement est privé", " ")
    OMBREL_COLUMN(BooleanField, ae_removal, NORMAL, "L'événement doit être supprimé", " ")
    OMBREL_COLUMN(ObjectField, ae_jobs, NORMAL, "Les horodatage de demande de synchro", "(par référence de feed)")
};

} // namespace Ombrel
