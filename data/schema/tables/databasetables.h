/*
 * Gathers every table header and lists all schema tables in one X-macro, so code that needs every
 * table can expand the list once instead of naming each class. The thirteen includes make every
 * listed class visible wherever this header is included. A table class declared elsewhere only
 * appears in the schema once it has an entry in this list.
 */
#pragma once
// The tables of the schema singleton in declaration order: class, name, description, shared.
// The server schema's tables as the server declares them; review a change as a diff of the schema
// dump (tests/schema/schema-golden.tsv).

#include "data/schema/tables/establishmenttables.h"
#include "data/schema/tables/usertables.h"
#include "data/schema/tables/clienttables.h"
#include "data/schema/tables/animaltables.h"
#include "data/schema/tables/roomtables.h"
#include "data/schema/tables/documenttables.h"
#include "data/schema/tables/reservationtables.h"
#include "data/schema/tables/billingtables.h"
#include "data/schema/tables/shoptables.h"
#include "data/schema/tables/sittertables.h"
#include "data/schema/tables/sittercontracttables.h"
#include "data/schema/tables/trainingtables.h"
#include "data/schema/tables/trainingcontracttables.h"

// The caller defines X(Class, name, description, shared) before expanding this list. Table names
// do not always follow the class names (PetInfosContactsTableDef is contact_petinfos,
// DiscountsTableDef is discount), so use the second argument as the table name. Thirteen entries
// are marked shared (true): agenda_feeds, agents, cards, device_registrations, external_docs,
// hotels, migrations, mpay_jobs, myombrel_bills, parents, pets, stats and users. Every other entry
// is false. Every line ends in a backslash except the last, so appending an entry means adding a
// backslash to the current last line.
#define OMBREL_DATABASE_TABLES(X) \
    X(AddressesTableDef, addresses, "Adresses", false) \
    X(AgendaFeedsTableDef, agenda_feeds, "Agenda synchronisé", true) \
    X(AgendaEntriesTableDef, agenda_entries, "Evénement synchronisé", false) \
    X(AgentsTableDef, agents, "Agents", true) \
    X(BasePricesTableDef, base_prices, "Prix de base", false) \
    X(BillExtraLinesTableDef, bill_extralines, "Lignes supplémentaires de facture", false) \
    X(BillLinesTableDef, bill_lines, "Lignes de facture", false) \
    X(BillPayTableDef, bill_pays, "Règlement de facture", false) \
    X(BillsTableDef, bills, "Factures", false) \
    X(CalendarClassTableDef, calendar_class, "Calendrier classe", false) \
    X(CalendarRoomTableDef, calendar_room, "Calendrier chambre", false) \
    X(CardsTableDef, cards, "Cartes MangoPay", true) \
    X(CategoryTableDef, categories, "Catégories", false) \
    X(ClassesTableDef, classes, "Classes de chambre", false) \
    X(PetInfosContactsTableDef, contact_petinfos, "Contact lié aux animaux", false) \
    X(ContactsTableDef, contacts, "Contacts", false) \
    X(ContractOptionsTableDef, contract_options, "Options d'un contrat", false) \
    X(ContractPaysTableDef, contract_pays, "Paiements d'un contrat", false) \
    X(ContractPetsTableDef, contract_pets, "Animaux d'un contrat", false) \
    X(ContractServicesTableDef, contract_services, "Services d'un contrat", false) \
    X(ContractsTableDef, contracts, "Contrats de service", false) \
    X(DeviceRegistrationsTableDef, device_registrations, "Jetons d'enregistrement", true) \
    X(DiscountsTableDef, discount, "Remise famille", false) \
    X(DocumentTagsTableDef, documents_tags, "Tags documents", false) \
    X(ExternalDocumentsTableDef, external_docs, "Documents externes (myOmbrel)", true) \
    X(ExtraScheduleTableDef, extra_schedule, "Horaires exceptionels", false) \
    X(FeesTableDef, fees, "Suppléments au poids", false) \
    X(HotelsTableDef, hotels, "Hôtels", true) \
    X(InternalDocumentsTableDef, internal_docs, "Documents internes (Ombrel pro)", false) \
    X(InterventionTasksTableDef, intervention_tasks, "Tâches d'un passage", false) \
    X(InterventionsTableDef, interventions, "Passages", false) \
    X(MeetingsTableDef, meetings, "Évènements cours", false) \
    X(MigrationsTableDef, migrations, "Migrations", true) \
    X(MangopayJobsTableDef, mpay_jobs, "Jobs MangoPay", true) \
    X(MyOmbrelBillsTableDef, myombrel_bills, "Factures myOmbrel", true) \
    X(OffersTableDef, offers, "Promotions", false) \
    X(OptionsTableDef, options, "Options payantes", false) \
    X(OrderLineTableDef, order_lines, "Lignes de commande", false) \
    X(OrderPayTableDef, order_pays, "Paiements sur commande", false) \
    X(OrderTableDef, orders, "Commandes", false) \
    X(ParentInfoTableDef, parent_infos, "Infos clients", false) \
    X(ParentKeyUsesTableDef, parent_key_uses, "Utilisations des clés des parents", false) \
    X(ParentKeysTableDef, parent_keys, "Clés des parents", false) \
    X(ParentServicePacksTableDef, parent_service_packs, "Forfaits service achetés", false) \
    X(ParentTrainingPacksTableDef, parent_training_packs, "Forfaits cours achetés", false) \
    X(ParentTrainingPackOptionsTableDef, parent_training_packs_options, "Option d'un forfait cours acheté", false) \
    X(ParentTrainingPacksPaysTableDef, parent_training_packs_pays, "Paiements d'un forfait acheté", false) \
    X(ParentTrainingPacksTrainingsTableDef, parent_training_packs_trainings, "Cours d'un forfait acheté", false) \
    X(ParentVisitPacksTableDef, parent_visit_packs, "Forfaits visite achetés", false) \
    X(ParentsTableDef, parents, "Clients", true) \
    X(PaymentsTableDef, payments, "Paiements", false) \
    X(PetInfoTableDef, pet_infos, "Info animaux", false) \
    X(PetTagsTableDef, pet_tags, "Étiquettes animaux", false) \
    X(PetTagsPetsTableDef, pet_tags_pets, "Animaux d'une étiquette", false) \
    X(PetsTableDef, pets, "Animaux", true) \
    X(PricesTableDef, prices, "Prix par période", false) \
    X(ProductTableDef, products, "Produits", false) \
    X(RebatesTableDef, rebates, "Réductions séjour long", false) \
    X(ReceiptLineTableDef, receipt_lines, "Lignes de BL", false) \
    X(ReceiptPayTableDef, receipt_pays, "Lignes de payment du BL", false) \
    X(ReceiptTableDef, receipts, "Bons de livraison", false) \
    X(ResaOffersTableDef, resa_offers, "Promotions appliquées", false) \
    X(ResaOptionsTableDef, resa_opts, "Options sélectionnées", false) \
    X(ResaPaysTableDef, resa_pays, "Paiments enregistrés", false) \
    X(ResaPetsTableDef, resa_pets, "Animaux rattachés", false) \
    X(ResaPricesTableDef, resa_prices, "Prix périodes concernées", false) \
    X(ResaRoomsTableDef, resa_rooms, "Chambres reservées", false) \
    X(ReservationsTableDef, reservations, "Réservations", false) \
    X(RoomsTableDef, rooms, "Chambres d'hôtel", false) \
    X(ScheduleTableDef, schedule, "Horaires d'ouvertures", false) \
    X(ServiceExtraSchedulesTableDef, service_extra_schedules, "Créneaux de tournée exceptionels", false) \
    X(ServicePacksTableDef, service_packs, "Forfaits disponibles", false) \
    X(ServiceSchedulesTableDef, service_schedules, "Créneaux de tournée réguliers", false) \
    X(ServicesTableDef, services, "Services", false) \
    X(StatsTableDef, stats, "Stats", true) \
    X(StockTableDef, stocks, "Stocks", false) \
    X(SupplierTableDef, suppliers, "Fournisseurs", false) \
    X(TagsTableDef, tags, "Tags", false) \
    X(TaskTableDef, tasks, "Tâches personalisées", false) \
    X(TrainingContractMeetingsTableDef, training_contract_meetings, "Évènements d'un contrat de cours", false) \
    X(TrainingContractMeetingParticipantsTableDef, training_contract_meetings_participants, "Participants d'un évènement", false) \
    X(TrainingContractOptionsTableDef, training_contract_options, "Options d'un contrat cours", false) \
    X(TrainingContractPaysTableDef, training_contract_pays, "Paiements d'un contrat cours", false) \
    X(TrainingContractsTableDef, training_contracts, "Contrats cours", false) \
    X(TrainingDiscountsTableDef, training_discounts, "Réductions cours", false) \
    X(TrainingOptionsTableDef, training_options, "Options cours", false) \
    X(TrainingPackTrainingsTableDef, training_pack_trainings, "Cours d'un forfait cours", false) \
    X(TrainingPacksTableDef, training_packs, "Forfaits cours", false) \
    X(TrainingsTableDef, trainings, "Offres de cours", false) \
    X(UsersTableDef, users, "Utilisateurs", true) \
    X(VisitCategoriesTableDef, visit_categories, "Catégories visites", false) \
    X(VisitOptionsTableDef, visit_options, "Options visites", false) \
    X(VisitPacksTableDef, visit_packs, "Forfaits visites", false) \
    X(VisitServicesTableDef, visit_services, "Services incl. visites", false)
