/*
 * Declares four tables: pets, a pet information table whose columns mirror those of pets and add
 * some of its own, tags, and a link between tags and pet information rows. Each class sets its
 * modules, interested applications and key column, then lists its columns. Their order is
 * construction order, property order and the order that fields() returns. Changing a column line
 * changes what every property walk over these tables sees.
 */
#pragma once
// Animals and animal tags: table definitions, one column per line in declaration order.
// The server schema's column tables as the server declares them; review a change as a diff of the
// schema dump (tests/schema/schema-golden.tsv).

#include "data/schema/tablemacros.h"

namespace Ombrel {

// The modules come to 1 | 4 | 8 | 16 = 29, which is ALL (31) without SHOP (2). Events go only to
// OAPP_INTERESTED (1). The key column comes first and is the only PR_KEY. Name, type, gender and
// sterilized are flagged MANDTY, while the owner reference is flagged NORMAL. The column order
// differs from the information table's: feeding and treatment come before details here, and grippe
// and rhinopneumonie are swapped. Code that pairs the two tables' columns must therefore match
// them by name, not by position.
class PetsTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(PetsTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::HOTEL | ModuleFlag::SITTER | ModuleFlag::TRAINER | ModuleFlag::GROOMER)
    OMBREL_TABLE_EVENTS(EventFlag::OAPP_INTERESTED)
    OMBREL_TABLE_PKEY(pet_guid)

    OMBREL_COLUMN(PetGuidField, pet_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(ParentGuidField, pet_parent_owner, NORMAL, "Référence parent", "myOmbrel")
    OMBREL_COLUMN(StringField, pet_name, MANDTY, "Nom animal", "myOmbrel")
    OMBREL_COLUMN(AnimalField, pet_type, MANDTY, "Type animal", "myOmbrel")
    OMBREL_COLUMN(GenderField, pet_gender, MANDTY, "Sexe animal", "myOmbrel")
    OMBREL_COLUMN(StringField, pet_race, NORMAL, "Race animal", "myOmbrel")
    OMBREL_COLUMN(StringField, pet_color, NORMAL, "Couleur animal", "myOmbrel")
    OMBREL_COLUMN(StringField, pet_ident, NORMAL, "Numéro d'identification animal", "myOmbrel")
    OMBREL_COLUMN(StringField, pet_sire, NORMAL, "Numéro S.I.R.E du cheval", "myOmbrel")
    OMBREL_COLUMN(DateField, pet_birthday, NORMAL, "Date de naissance animal", "myOmbrel")
    OMBREL_COLUMN(WeightField, pet_weight, NORMAL, "Poids animal", "myOmbrel")
    OMBREL_COLUMN(TriStateField, pet_sterilized, MANDTY, "Animal Stérilisé / castré", "myOmbrel")
    OMBREL_COLUMN(DateField, pet_vax_typhus, NORMAL, "Animal vacciné typhus", "myOmbrel")
    OMBREL_COLUMN(DateField, pet_vax_leucosis, NORMAL, "Animal vacciné leucose", "myOmbrel")
    OMBREL_COLUMN(DateField, pet_vax_coryza, NORMAL, "Animal vacciné coryza", "myOmbrel")
    OMBREL_COLUMN(DateField, pet_vax_rage, NORMAL, "Animal vacciné rage", "myOmbrel")
    OMBREL_COLUMN(DateField, pet_vax_parvovirose, NORMAL, "Animal vacciné parovirose", "myOmbrel")
    OMBREL_COLUMN(DateField, pet_vax_rubarth_sickness, NORMAL, "Animal vacciné maladie de Rubarth", "myOmbrel")
    OMBREL_COLUMN(DateField, pet_vax_kennel_cough, NORMAL, "Animal vacciné toux du chenil", "myOmbrel")
    OMBREL_COLUMN(DateField, pet_vax_carre_distemper, NORMAL, "Animal vacciné maladie de Carré", "myOmbrel")
    OMBREL_COLUMN(DateField, pet_vax_leptospirosis, NORMAL, "Animal vacciné leptospirose", "myOmbrel")
    OMBREL_COLUMN(DateField, pet_vax_leishmaniasis, NORMAL, "Animal vacciné leishmaniose", "myOmbrel")
    OMBREL_COLUMN(DateField, pet_vax_tetanos, NORMAL, "Animal vacciné tétanos", "myOmbrel")
    OMBREL_COLUMN(DateField, pet_vax_grippe, NORMAL, "Animal vacciné grippe", "myOmbrel")
    OMBREL_COLUMN(DateField, pet_vax_rhinopneumonie, NORMAL, "Animal vacciné rhinopneumonie", "myOmbrel")
    OMBREL_COLUMN(DateField, pet_vax_vermifuge, NORMAL, "Animal vermifugé", "myOmbrel")
    OMBREL_COLUMN(DateField, pet_vax_external_parasite, NORMAL, "Anti-parasite externe", "myOmbrel")
    OMBREL_COLUMN(DateField, pet_vax_all, NORMAL, "Tous les vaccins", "myOmbrel")
    OMBREL_COLUMN(TriStateField, pet_fiv_pos, NORMAL, "Animal positif au FIV", "myOmbrel")
    OMBREL_COLUMN(StringField, pet_veto_firstname, NORMAL, "Véto référent - prénom", "myOmbrel")
    OMBREL_COLUMN(StringField, pet_veto_lastname, NORMAL, "Véto référent - nom", "myOmbrel")
    OMBREL_COLUMN(StringField, pet_veto_clinic, NORMAL, "Véto référent - clinique", "myOmbrel")
    OMBREL_COLUMN(EmailField, pet_veto_email, NORMAL, "Véto référent - email", "myOmbrel")
    OMBREL_COLUMN(PhoneField, pet_veto_phone, NORMAL, "Véto référent - téléphone", "myOmbrel")
    OMBREL_COLUMN(StringField, pet_veto_address, NORMAL, "Véto référent - adresse", "myOmbrel")
    OMBREL_COLUMN(StringField, pet_veto_address_compl, NORMAL, "Véto référent - compl. adresse", "myOmbrel")
    OMBREL_COLUMN(StringField, pet_veto_zipcode, NORMAL, "Véto référent - code postal", "myOmbrel")
    OMBREL_COLUMN(StringField, pet_veto_city, NORMAL, "Véto référent - ville", "myOmbrel")
    OMBREL_COLUMN(CountryField, pet_veto_country, NORMAL, "Véto référent - pays", "myOmbrel")
    OMBREL_COLUMN(TextBlkField, pet_feeding_info, NORMAL, "Consignes pour l'alimentation", "myOmbrel")
    OMBREL_COLUMN(TextBlkField, pet_treatment_info, NORMAL, "Consignes pour le traiement", "myOmbrel")
    OMBREL_COLUMN(TextBlkField, pet_details, NORMAL, "Informations complémentaires", "myOmbrel")
    OMBREL_COLUMN(TriStateField, pet_isolated, NORMAL, "Pas OK congénaires", "myOmbrel")
    OMBREL_COLUMN(TriStateField, pet_disabled, NORMAL, "Animal décédé", "myOmbrel")
    OMBREL_COLUMN(TriStateField, pet_insured, NORMAL, "Animal assuré", "myOmbrel")
    OMBREL_COLUMN(StringField, pet_insured_company, NORMAL, "Nom de la compagnie d'assurance de l'animal", "myOmbrel")
    OMBREL_COLUMN(StringField, pet_insured_police, NORMAL, "Numéro de police d'assurance de l'animal", "myOmbrel")
    OMBREL_COLUMN(DateField, pet_veto_last_passage, NORMAL, "Date du dernier passage du vétérinaire", "myOmbrel")
    OMBREL_COLUMN(DateField, pet_marechal_last_passage, NORMAL, "Date du dernier passage du maréchal-ferrant de l'animal", "myOmbrel")
    OMBREL_COLUMN(DateField, pet_dentiste_last_passage, NORMAL, "Date du dernier passage du dentiste de l'animal", "myOmbrel")
};

// It uses the same four modules as pets, 29 in all. Its events go to OPMS_INTERESTED and
// OMAN_INTERESTED, 2 | 4 = 6, and not to OAPP_INTERESTED. It holds two NORMAL references: one to a
// parent information row, and one to a pets row through petinfo_pet. Beyond the columns that pets
// has, it adds a health text, notes, an ObjectField and a blacklist pair. In that pair, the flag
// is a BooleanField, not a TriStateField like the other yes/no columns.
class PetInfoTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(PetInfoTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::HOTEL | ModuleFlag::SITTER | ModuleFlag::TRAINER | ModuleFlag::GROOMER)
    OMBREL_TABLE_EVENTS(EventFlag::OPMS_INTERESTED | EventFlag::OMAN_INTERESTED)
    OMBREL_TABLE_PKEY(petinfo_guid)

    OMBREL_COLUMN(PetInfoGuidField, petinfo_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(ParentInfoGuidField, petinfo_parent_owner, NORMAL, "Référence parent interne", " ")
    OMBREL_COLUMN(PetGuidField, petinfo_pet, NORMAL, "Lien vers la fiche animal myOmbrel", " ")
    OMBREL_COLUMN(StringField, petinfo_name, MANDTY, "Nom animal", " ")
    OMBREL_COLUMN(AnimalField, petinfo_type, MANDTY, "Type animal", " ")
    OMBREL_COLUMN(GenderField, petinfo_gender, MANDTY, "Sexe animal", " ")
    OMBREL_COLUMN(StringField, petinfo_race, NORMAL, "Race animal", " ")
    OMBREL_COLUMN(StringField, petinfo_color, NORMAL, "Couleur animal", " ")
    OMBREL_COLUMN(StringField, petinfo_ident, NORMAL, "Numéro d'identification animal", " ")
    OMBREL_COLUMN(StringField, petinfo_sire, NORMAL, "Numéro S.I.R.E du cheval", " ")
    OMBREL_COLUMN(DateField, petinfo_birthday, NORMAL, "Date de naissance animal", " ")
    OMBREL_COLUMN(WeightField, petinfo_weight, NORMAL, "Poids animal", " ")
    OMBREL_COLUMN(TriStateField, petinfo_sterilized, MANDTY, "Animal stérilisé / castré", " ")
    OMBREL_COLUMN(DateField, petinfo_vax_typhus, NORMAL, "Animal vacciné typhus", " ")
    OMBREL_COLUMN(DateField, petinfo_vax_leucosis, NORMAL, "Animal vacciné leucose", " ")
    OMBREL_COLUMN(DateField, petinfo_vax_coryza, NORMAL, "Animal vacciné coryza", " ")
    OMBREL_COLUMN(DateField, petinfo_vax_rage, NORMAL, "Animal vacciné rage", " ")
    OMBREL_COLUMN(DateField, petinfo_vax_parvovirose, NORMAL, "Animal vacciné parovirose", " ")
    OMBREL_COLUMN(DateField, petinfo_vax_rubarth_sickness, NORMAL, "Animal vacciné maladie de Rubarth", " ")
    OMBREL_COLUMN(DateField, petinfo_vax_kennel_cough, NORMAL, "Animal vacciné toux du chenil", " ")
    OMBREL_COLUMN(DateField, petinfo_vax_carre_distemper, NORMAL, "Animal vacciné maladie de Carré", " ")
    OMBREL_COLUMN(DateField, petinfo_vax_leptospirosis, NORMAL, "Animal vacciné leptospirose", " ")
    OMBREL_COLUMN(DateField, petinfo_vax_leishmaniasis, NORMAL, "Animal vacciné leishmaniose", " ")
    OMBREL_COLUMN(DateField, petinfo_vax_tetanos, NORMAL, "Animal vacciné tétanos", " ")
    OMBREL_COLUMN(DateField, petinfo_vax_rhinopneumonie, NORMAL, "Animal vacciné rhinopneumonie", " ")
    OMBREL_COLUMN(DateField, petinfo_vax_grippe, NORMAL, "Animal vacciné grippe", " ")
    OMBREL_COLUMN(DateField, petinfo_vax_vermifuge, NORMAL, "Animal vermifugé", " ")
    OMBREL_COLUMN(DateField, petinfo_vax_external_parasite, NORMAL, "Anti-parasitaire externe", " ")
    OMBREL_COLUMN(DateField, petinfo_vax_all, NORMAL, "Tous les vaccin", " ")
    OMBREL_COLUMN(TriStateField, petinfo_fiv_pos, NORMAL, "Animal positif au FIV", " ")
    OMBREL_COLUMN(StringField, petinfo_veto_firstname, NORMAL, "Véto référent - prénom", " ")
    OMBREL_COLUMN(StringField, petinfo_veto_lastname, NORMAL, "Véto référent - nom", " ")
    OMBREL_COLUMN(StringField, petinfo_veto_clinic, NORMAL, "Véto référent - clinique", " ")
    OMBREL_COLUMN(EmailField, petinfo_veto_email, NORMAL, "Véto référent - email", " ")
    OMBREL_COLUMN(PhoneField, petinfo_veto_phone, NORMAL, "Véto référent - téléphone", " ")
    OMBREL_COLUMN(StringField, petinfo_veto_address, NORMAL, "Véto référent - adresse", " ")
    OMBREL_COLUMN(StringField, petinfo_veto_address_compl, NORMAL, "Véto référent - compl. adresse", " ")
    OMBREL_COLUMN(StringField, petinfo_veto_zipcode, NORMAL, "Véto référent - code postal", " ")
    OMBREL_COLUMN(StringField, petinfo_veto_city, NORMAL, "Véto référent - ville", " ")
    OMBREL_COLUMN(CountryField, petinfo_veto_country, NORMAL, "Véto référent - pays", " ")
    OMBREL_COLUMN(TextBlkField, petinfo_details, NORMAL, "Informations complémentaires sur l'animal", " ")
    OMBREL_COLUMN(TextBlkField, petinfo_feeding_info, NORMAL, "Consignes pour l'alimentation de l'animal", " ")
    OMBREL_COLUMN(TextBlkField, petinfo_treatment_info, NORMAL, "Consignes pour le traitement de l'animal", " ")
    OMBREL_COLUMN(TriStateField, petinfo_isolated, NORMAL, "Animal devant être isolé", " ")
    OMBREL_COLUMN(TriStateField, petinfo_disabled, NORMAL, "Animal décédé", " ")
    OMBREL_COLUMN(TriStateField, petinfo_insured, NORMAL, "Animal assuré", " ")
    OMBREL_COLUMN(StringField, petinfo_insured_company, NORMAL, "Nom de la compagnie d'assurance de l'animal", " ")
    OMBREL_COLUMN(StringField, petinfo_insured_police, NORMAL, "Numéro de police de la compagnie d'assurance de l'animal", " ")
    OMBREL_COLUMN(DateField, petinfo_veto_last_passage, NORMAL, "Date du dernier passage du vététinaire de l'animal", " ")
    OMBREL_COLUMN(DateField, petinfo_marechal_last_passage, NORMAL, "Date du dernier passage du marechal de l'animal", " ")
    OMBREL_COLUMN(DateField, petinfo_dentiste_last_passage, NORMAL, "Date du dernier passage du dentiste de l'animal", " ")
    OMBREL_COLUMN(TextBlkField, petinfo_health_desc, NORMAL, "Etat de santé de l'animal", " ")
    OMBREL_COLUMN(TextBlkField, petinfo_add_details, NORMAL, "Notes de l'hôtel sur l'animal", " ")
    OMBREL_COLUMN(ObjectField, petinfo_smsid_birthday, NORMAL, "ID SMSmode anniversaire", " ")
    OMBREL_COLUMN(BooleanField, petinfo_blacklist, NORMAL, "Animal black-listé", "par le professionel")
    OMBREL_COLUMN(StringField, petinfo_blacklist_reason, NORMAL, "Raison de l'animal black-listé", "par le professionel")
};

// It has no MODULES or EVENTS line, so it keeps the TableDef defaults: modules() gives
// ModuleFlag::NONE and eventFlags() gives EventFlag::NONE. Only the key is flagged beyond NORMAL;
// the title may be empty as far as the flag goes.
class PetTagsTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(PetTagsTableDef)
    OMBREL_TABLE_PKEY(pt_guid)

    OMBREL_COLUMN(PetTagGuidField, pt_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(StringField, pt_title, NORMAL, "Titre de l’étiquette", " ")
};

// Each row links one tag to one pet, and both references are MANDTY. The pet reference is typed
// PetInfoGuidField, the key type of the pet information table, not PetGuidField. Like the tag
// table, it keeps the base defaults of no modules and no event flags.
class PetTagsPetsTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(PetTagsPetsTableDef)
    OMBREL_TABLE_PKEY(ptpet_guid)

    OMBREL_COLUMN(PetTagPetGuidField, ptpet_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(PetTagGuidField, ptpet_pet_tag, MANDTY, "Référence de l’étiquette", " ")
    OMBREL_COLUMN(PetInfoGuidField, ptpet_pet, MANDTY, "Référence de l’animal", " ")
};

} // namespace Ombrel
