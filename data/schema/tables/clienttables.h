/*
 * Declares the table classes for shared client accounts, per-establishment client records, client
 * keys and their uses, contacts, the join between pet records and contacts, and addresses. Each
 * class is assembled from the same macros as the other table headers: a table macro, module and
 * optional event flags, a primary key, then one OMBREL_COLUMN per column. ParentInfoTableDef
 * references ParentsTableDef through a ParentGuidField column. ParentKeysTableDef references
 * ParentInfoTableDef, and ParentKeyUsesTableDef nests under ParentKeysTableDef.
 * PetInfosContactsTableDef links PetInfo records to ContactsTableDef rows. The module flags differ
 * per table (ALL, SITTER, HOTEL, TRAINER|GROOMER), so not every table belongs to every module.
 */
#pragma once
// Clients, keys, practitioners and addresses: table definitions, one column per line in declaration order.
// The server schema's column tables as the server declares them; review a change as a diff of the
// schema dump (tests/schema/schema-golden.tsv).

#include "data/schema/tablemacros.h"

namespace Ombrel {

// Shared client account, the only table here whose events flag is OAPP_INTERESTED. It has 37
// columns, all carrying the same hint string. Only the first and last names are MANDTY.
// parent_email is flagged UNIQUE, which makes it the only UNIQUE column in these headers. Contact,
// emergency-contact and tax columns appear in the same order as in ParentInfoTableDef, which keeps
// the two layouts easy to compare. The password column uses SecretField, and the favourite hotels
// are held in a single ArrayField.
class ParentsTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(ParentsTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::ALL)
    OMBREL_TABLE_EVENTS(EventFlag::OAPP_INTERESTED)
    OMBREL_TABLE_PKEY(parent_guid)

    OMBREL_COLUMN(ParentGuidField, parent_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(GenderField, parent_gender, NORMAL, "Civilité", "myOmbrel")
    OMBREL_COLUMN(StringField, parent_firstname, MANDTY, "Prénom", "myOmbrel")
    OMBREL_COLUMN(StringField, parent_lastname, MANDTY, "Nom de famille", "myOmbrel")
    OMBREL_COLUMN(PhoneField, parent_phone_mob, NORMAL, "Téléphone mobile", "myOmbrel")
    OMBREL_COLUMN(PhoneField, parent_phone_home, NORMAL, "Téléphone domicile", "myOmbrel")
    OMBREL_COLUMN(PhoneField, parent_phone_other, NORMAL, "Téléphone autre", "myOmbrel")
    OMBREL_COLUMN(EmailField, parent_email, UNIQUE, "Email", "myOmbrel")
    OMBREL_COLUMN(StringField, parent_address, NORMAL, "Adresse", "myOmbrel")
    OMBREL_COLUMN(StringField, parent_address_compl, NORMAL, "Compl. adresse", "myOmbrel")
    OMBREL_COLUMN(StringField, parent_city, NORMAL, "Ville", "myOmbrel")
    OMBREL_COLUMN(StringField, parent_zipcode, NORMAL, "Code postal", "myOmbrel")
    OMBREL_COLUMN(CountryField, parent_country, NORMAL, "Pays", "myOmbrel")
    OMBREL_COLUMN(StringField, parent_emcy_firstname, NORMAL, "Contact d'urgence - prénom", "myOmbrel")
    OMBREL_COLUMN(StringField, parent_emcy_lastname, NORMAL, "Contact d'urgence - nom", "myOmbrel")
    OMBREL_COLUMN(PhoneField, parent_emcy_phone, NORMAL, "Contact d'urgence - téléphone", "myOmbrel")
    OMBREL_COLUMN(EmailField, parent_emcy_email, NORMAL, "Contact d'urgence - email", "myOmbrel")
    OMBREL_COLUMN(StringField, parent_emcy_address, NORMAL, "Contact d'urgence - adresse", "myOmbrel")
    OMBREL_COLUMN(StringField, parent_emcy_address_compl, NORMAL, "Contact d'urgence - compl. d'adresse", "myOmbrel")
    OMBREL_COLUMN(StringField, parent_emcy_city, NORMAL, "Contact d'urgence - ville", "myOmbrel")
    OMBREL_COLUMN(StringField, parent_emcy_zipcode, NORMAL, "Contact d'urgence - code postal", "myOmbrel")
    OMBREL_COLUMN(CountryField, parent_emcy_country, NORMAL, "Contact d'urgence - pays", "myOmbrel")
    OMBREL_COLUMN(StringField, parent_emcy_note, NORMAL, "Contact d'urgence - remarque", "myOmbrel")
    OMBREL_COLUMN(StringField, parent_social_res, NORMAL, "Raison sociale", "myOmbrel")
    OMBREL_COLUMN(StringField, parent_tax_1_name, NORMAL, "Nom de la taxe 1", "myOmbrel")
    OMBREL_COLUMN(StringField, parent_tax_1_number, NORMAL, "Numéro de taxe 1", "myOmbrel")
    OMBREL_COLUMN(StringField, parent_tax_2_name, NORMAL, "Nom de la taxe 2", "myOmbrel")
    OMBREL_COLUMN(StringField, parent_tax_2_number, NORMAL, "Numéro de taxe 2", "myOmbrel")
    OMBREL_COLUMN(StringField, parent_tax_3_name, NORMAL, "Nom de la taxe 3", "myOmbrel")
    OMBREL_COLUMN(StringField, parent_tax_3_number, NORMAL, "Numéro de taxe 3", "myOmbrel")
    OMBREL_COLUMN(CountryField, parent_nationality, NORMAL, "Nationalité", "myOmbrel")
    OMBREL_COLUMN(DateField, parent_birthday, NORMAL, "Date de naissance", "myOmbrel")
    OMBREL_COLUMN(SecretField, parent_password, NORMAL, "Mot de passe APP", "myOmbrel")
    OMBREL_COLUMN(StringField, parent_mangopay_id, NORMAL, "ID MangoPay", "myOmbrel")
    OMBREL_COLUMN(DateTimeField, parent_created, NORMAL, "Date de créeation compte Mongopay", "myOmbrel")
    OMBREL_COLUMN(CardIdField, parent_fav_card_id, NORMAL, "ID de carte MangoPay favorite", "myOmbrel")
    OMBREL_COLUMN(ArrayField, parent_fav_hotels, NORMAL, "Liste de réf. d'hôtels favoris", "myOmbrel")
};

// Per-establishment client record. Every column other than the key is flagged NORMAL, including
// parentinfo_parent, the ParentGuidField link to a shared client account. A record can therefore
// exist without that link, and its names and contact details are not MANDTY. The contact,
// emergency and tax columns mirror ParentsTableDef under a parentinfo_ prefix. They are followed
// by home-access details, a credit balance held as PriceField, and five discount pairs (stays,
// options, sitter, trainer, groomer). Each pair is a PercentField value hinted in percent plus a
// StringField title.
class ParentInfoTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(ParentInfoTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::ALL)
    OMBREL_TABLE_EVENTS(EventFlag::OPMS_INTERESTED | EventFlag::OMAN_INTERESTED)
    OMBREL_TABLE_PKEY(parentinfo_guid)

    OMBREL_COLUMN(ParentInfoGuidField, parentinfo_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(ParentGuidField, parentinfo_parent, NORMAL, "Lien avec un parent myOmbrel en base partagée", " ")
    OMBREL_COLUMN(GenderField, parentinfo_gender, NORMAL, "Civilité client", " ")
    OMBREL_COLUMN(StringField, parentinfo_firstname, NORMAL, "Prénom client", " ")
    OMBREL_COLUMN(StringField, parentinfo_lastname, NORMAL, "Nom de famille client", " ")
    OMBREL_COLUMN(PhoneField, parentinfo_phone_mob, NORMAL, "Téléphone mobile client", " ")
    OMBREL_COLUMN(PhoneField, parentinfo_phone_home, NORMAL, "Téléphone domicile client", " ")
    OMBREL_COLUMN(PhoneField, parentinfo_phone_other, NORMAL, "Téléphone autre client", " ")
    OMBREL_COLUMN(EmailField, parentinfo_email, NORMAL, "Email client", " ")
    OMBREL_COLUMN(StringField, parentinfo_address, NORMAL, "Adresse client", " ")
    OMBREL_COLUMN(StringField, parentinfo_address_compl, NORMAL, "Compl. adresse client", " ")
    OMBREL_COLUMN(StringField, parentinfo_city, NORMAL, "Ville client", " ")
    OMBREL_COLUMN(StringField, parentinfo_zipcode, NORMAL, "Code postal client", " ")
    OMBREL_COLUMN(CountryField, parentinfo_country, NORMAL, "Pays client", " ")
    OMBREL_COLUMN(StringField, parentinfo_emcy_firstname, NORMAL, "Contact d'urgence - prénom", " ")
    OMBREL_COLUMN(StringField, parentinfo_emcy_lastname, NORMAL, "Contact d'urgence - nom", " ")
    OMBREL_COLUMN(PhoneField, parentinfo_emcy_phone, NORMAL, "Contact d'urgence - téléphone", " ")
    OMBREL_COLUMN(EmailField, parentinfo_emcy_email, NORMAL, "Contact d'urgence - email", " ")
    OMBREL_COLUMN(StringField, parentinfo_emcy_address, NORMAL, "Contact d'urgence - adresse", " ")
    OMBREL_COLUMN(StringField, parentinfo_emcy_address_compl, NORMAL, "Contact d'urgence - compl. d'adresse", " ")
    OMBREL_COLUMN(StringField, parentinfo_emcy_city, NORMAL, "Contact d'urgence - ville", " ")
    OMBREL_COLUMN(StringField, parentinfo_emcy_zipcode, NORMAL, "Contact d'urgence - code postal", " ")
    OMBREL_COLUMN(CountryField, parentinfo_emcy_country, NORMAL, "Contact d'urgence - pays", " ")
    OMBREL_COLUMN(StringField, parentinfo_emcy_note, NORMAL, "Contact d'urgence - remarque", " ")
    OMBREL_COLUMN(StringField, parentinfo_social_res, NORMAL, "Raison sociale", " ")
    OMBREL_COLUMN(StringField, parentinfo_tax_1_name, NORMAL, "Nom de la taxe 1", " ")
    OMBREL_COLUMN(StringField, parentinfo_tax_1_number, NORMAL, "Numéro de taxe 1", " ")
    OMBREL_COLUMN(StringField, parentinfo_tax_2_name, NORMAL, "Nom de la taxe 2", " ")
    OMBREL_COLUMN(StringField, parentinfo_tax_2_number, NORMAL, "Numéro de taxe 2", " ")
    OMBREL_COLUMN(StringField, parentinfo_tax_3_name, NORMAL, "Nom de la taxe 3", " ")
    OMBREL_COLUMN(StringField, parentinfo_tax_3_number, NORMAL, "Numéro de taxe 3", " ")
    OMBREL_COLUMN(TextBlkField, parentinfo_home_access_info, NORMAL, "Informations d'accès au logement", " ")
    OMBREL_COLUMN(BooleanField, parentinfo_home_has_alarm, NORMAL, "Logement avec alarme", " ")
    OMBREL_COLUMN(TextBlkField, parentinfo_home_secu_info, NORMAL, "Informations de sécurité du logement", " ")
    OMBREL_COLUMN(TextBlkField, parentinfo_home_hints, NORMAL, "Conseils du parent pour le logement", " ")
    OMBREL_COLUMN(OriginField, parentinfo_discover, NORMAL, "Découvert via", " ")
    OMBREL_COLUMN(PriceField, parentinfo_credit, NORMAL, "Solde avoirs client", " ")
    OMBREL_COLUMN(DateField, parentinfo_register, NORMAL, "Date inscription", " ")
    OMBREL_COLUMN(TextBlkField, parentinfo_notes, NORMAL, "Notes de l'hôtel", " ")
    OMBREL_COLUMN(PercentField, parentinfo_resa_discount, NORMAL, "Réduction parent pour les séjours", "en %")
    OMBREL_COLUMN(StringField, parentinfo_resa_discount_title, NORMAL, "Nom de la réduction parent pour les séjours", " ")
    OMBREL_COLUMN(PercentField, parentinfo_opt_discount, NORMAL, "Réduction parent pour les options", "en %")
    OMBREL_COLUMN(StringField, parentinfo_opt_discount_title, NORMAL, "Nom de la réduction parent pour les options", " ")
    OMBREL_COLUMN(PercentField, parentinfo_service_discount, NORMAL, "Réduction parent pour les services Sitter", "en %")
    OMBREL_COLUMN(StringField, parentinfo_service_discount_title, NORMAL, "Nom de la réduction parent pour les services Sitter", " ")
    OMBREL_COLUMN(PercentField, parentinfo_trainer_discount, NORMAL, "Réduction parent pour les services Trainer", "en %")
    OMBREL_COLUMN(StringField, parentinfo_trainer_discount_title, NORMAL, "Nom de la réduction parent pour les services Trainer", " ")
    OMBREL_COLUMN(PercentField, parentinfo_groomer_discount, NORMAL, "Réduction parent pour les services Groomer", "en %")
    OMBREL_COLUMN(StringField, parentinfo_groomer_discount_title, NORMAL, "Nom de la réduction parent pour les services Groomer", " ")
    OMBREL_COLUMN(BooleanField, parentinfo_blacklist, NORMAL, "Black-listé", " ")
    OMBREL_COLUMN(StringField, parentinfo_blacklist_reason, NORMAL, "Raison du black-list", " ")
    OMBREL_COLUMN(TriStateField, parentinfo_disabled, NORMAL, "Décedé", " ")
    OMBREL_COLUMN(BooleanField, parentinfo_no_sms, NORMAL, "Le client ne veut pas recevoir de SMS", " ")
};

// Keys a client hands over, limited to the SITTER module. parentkey_parent is flagged MANDTY and
// uses ParentInfoGuidField, so a key belongs to a per-establishment client record rather than to
// the shared account. Besides the key and its owner, a key carries only a short label and a longer
// TextBlk description.
class ParentKeysTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(ParentKeysTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::SITTER)
    OMBREL_TABLE_EVENTS(EventFlag::OPMS_INTERESTED | EventFlag::OMAN_INTERESTED)
    OMBREL_TABLE_PKEY(parentkey_guid)

    OMBREL_COLUMN(ParentKeyGuidField, parentkey_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(ParentInfoGuidField, parentkey_parent, MANDTY, "Référence parent", " ")
    OMBREL_COLUMN(StringField, parentkey_label, NORMAL, "Libellé clé", " ")
    OMBREL_COLUMN(TextBlkField, parentkey_description, NORMAL, "Description clé", "Comment trouver la clé, où la restituer, etc")
};

// History of uses of a client key, nested under ParentKeysTableDef through parentkeyuse_parentkey,
// in the SITTER module with no events declared. Each row records the user, a timestamp, a comment
// and the parentkeyuse_taken boolean. The hint on parentkeyuse_taken states a borrowing rule, but
// this declaration only defines the column and does not enforce that rule.
class ParentKeyUsesTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(ParentKeyUsesTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::SITTER)
    OMBREL_TABLE_PKEY(parentkeyuse_guid)

    OMBREL_COLUMN(ParentKeyUseGuidField, parentkeyuse_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(ParentKeyGuidField, parentkeyuse_parentkey, NESTED, "Référence clé parent", " ")
    OMBREL_COLUMN(UserGuidField, parentkeyuse_author, NORMAL, "Référence utilisateur", " ")
    OMBREL_COLUMN(DateTimeField, parentkeyuse_datetime, NORMAL, "Horodatage utilisation", " ")
    OMBREL_COLUMN(StringField, parentkeyuse_comment, NORMAL, "Commentaire de l'utilisation", " ")
    OMBREL_COLUMN(BooleanField, parentkeyuse_taken, NORMAL, "La clé est prise", "non empruntable tant qu'elle n'est pas rendue")
};

// Contacts for the HOTEL module, with only the first and last names flagged MANDTY. Its address
// columns follow the same street, complement, zip code, city, country set as the client tables,
// though the zip code here comes before the city.
class ContactsTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(ContactsTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::HOTEL)
    OMBREL_TABLE_EVENTS(EventFlag::OPMS_INTERESTED | EventFlag::OMAN_INTERESTED)
    OMBREL_TABLE_PKEY(contact_guid)

    OMBREL_COLUMN(ContactGuidField, contact_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(ContactField, contact_type, NORMAL, "Contact - type", " ")
    OMBREL_COLUMN(StringField, contact_firstname, MANDTY, "Contact - prénom", " ")
    OMBREL_COLUMN(StringField, contact_lastname, MANDTY, "Contact - nom", " ")
    OMBREL_COLUMN(StringField, contact_company, NORMAL, "Contact - établissement", " ")
    OMBREL_COLUMN(EmailField, contact_email, NORMAL, "Contact - email", " ")
    OMBREL_COLUMN(PhoneField, contact_phone, NORMAL, "Contact - téléphone", " ")
    OMBREL_COLUMN(StringField, contact_address, NORMAL, "Contact - adresse", " ")
    OMBREL_COLUMN(StringField, contact_address_compl, NORMAL, "Contact - compl. adresse", " ")
    OMBREL_COLUMN(StringField, contact_zipcode, NORMAL, "Contact - code postal", " ")
    OMBREL_COLUMN(StringField, contact_city, NORMAL, "Contact - ville", " ")
    OMBREL_COLUMN(CountryField, contact_country, NORMAL, "Contact - pays", " ")
};

// Join table for the HOTEL module, with no events declared. Each row nests under a pet record
// through pic_petinfo and must name a contact through the MANDTY pic_contact. One pet record can
// therefore list several contacts, each contact in its own row.
class PetInfosContactsTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(PetInfosContactsTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::HOTEL)
    OMBREL_TABLE_PKEY(pic_guid)

    OMBREL_COLUMN(PetInfoContactGuidField, pic_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(PetInfoGuidField, pic_petinfo, NESTED, "Identifiant fiche animal", " ")
    OMBREL_COLUMN(ContactGuidField, pic_contact, MANDTY, "Référence contact", " ")
};

// Typed addresses for the TRAINER and GROOMER modules, with events for both OPMS and OMAN.
// address_type is the only MANDTY column. The remaining location columns are NORMAL, ending with a
// TextBlk comment whose hint says it helps locate the place.
class AddressesTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(AddressesTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::TRAINER | ModuleFlag::GROOMER)
    OMBREL_TABLE_EVENTS(EventFlag::OPMS_INTERESTED | EventFlag::OMAN_INTERESTED)
    OMBREL_TABLE_PKEY(address_guid)

    OMBREL_COLUMN(AddressGuidField, address_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(AddressField, address_type, MANDTY, "Type d’adresse", " ")
    OMBREL_COLUMN(StringField, address_street, NORMAL, "Adresse", " ")
    OMBREL_COLUMN(StringField, address_compl, NORMAL, "Complément d’adresse", " ")
    OMBREL_COLUMN(StringField, address_city, NORMAL, "Ville", " ")
    OMBREL_COLUMN(StringField, address_zipcode, NORMAL, "Code postal", " ")
    OMBREL_COLUMN(CountryField, address_country, NORMAL, "Pays", " ")
    OMBREL_COLUMN(TextBlkField, address_comment, NORMAL, "Commentaire", "Informations supplémentaires pour trouver le lieu")
};

} // namespace Ombrel
