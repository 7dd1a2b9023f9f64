// Conformance rows of the client, animal, contact, user, document, key and agenda-feed records:
// one row per class, transcribed from the classes' property tables.

#include "conformanceharness.h"

#include "data/objects/clients/agendafeedmodeldata.h"
#include "data/objects/clients/contactmodeldata.h"
#include "data/objects/clients/documentmodeldata.h"
#include "data/objects/clients/parentinfomodeldata.h"
#include "data/objects/clients/parentkeymodeldata.h"
#include "data/objects/clients/parentmodeldata.h"
#include "data/objects/clients/petinfomodeldata.h"
#include "data/objects/clients/petmodeldata.h"
#include "data/objects/clients/usermodeldata.h"

namespace Conformance {

namespace {

// Builds one row per class from literals. Lite and Full classes come in pairs: the Full row passes
// the Lite class name as its base and lists only the properties it adds. For example,
// ParentModeldataFull starts at address and repeats none of the Lite's eight. Each sub-list names
// a child table that another row here uses as its own: tagsList with documents_tags, petContacts
// with contact_petinfos, uses with parent_key_uses. A derived row may change table, as
// DocumentTagModeldata does over its TagModeldata base.
QVector<Row> clientRows()
{
    // A row may call properties several times, and ParentInfoModeldataLite gives a plain table,
    // then an Own/Portal/Merged table, then another plain table. Rows with portalTable pair each
    // own column with a portal column, for example parentinfo_firstname with parent_firstname
    // under firstname, firstnameAlt and firstnameMerged. The PetInfo triple tables spend three
    // indices per triple, so ownerFirstname takes 4-6 and blacklist follows disabled's 46-48 at
    // 49. The Alt names used in changedBy and firstValue, such as typeAlt and vetoCountryAlt, are
    // not spelled out in those tables, so renaming a triple means renaming them too.
    return {
        rowOf<Ombrel::ParentModeldataLite>("ParentModeldataLite", "AbstractModeldata")
            .table("parents")
            .properties(R"(
                | Property | Column | Wrapper |
                |---|---|---|
                | `guid` | `parent_guid` (key) | `ParentGuidWrapper` |
                | `gender` | `parent_gender` | `GenderWrapper` |
                | `firstname` | `parent_firstname` | `StringWrapper` |
                | `lastname` | `parent_lastname` | `StringWrapper` |
                | `phoneMob` | `parent_phone_mob` | `PhoneWrapper` |
                | `phoneHome` | `parent_phone_home` | `PhoneWrapper` |
                | `phoneOther` | `parent_phone_other` | `PhoneWrapper` |
                | `email` | `parent_email` | `EmailWrapper` |
            )")
            .changedBy({"firstname", "lastname"})
            .firstValue("gender", -1),

        rowOf<Ombrel::ParentModeldataFull>("ParentModeldataFull", "ParentModeldataLite")
            .table("parents")
            .properties(R"(
                | Property | Column | Wrapper |
                |---|---|---|
                | `address` | `parent_address` | `StringWrapper` |
                | `addressCompl` | `parent_address_compl` | `StringWrapper` |
                | `city` | `parent_city` | `StringWrapper` |
                | `zipcode` | `parent_zipcode` | `StringWrapper` |
                | `country` | `parent_country` | `CountryWrapper` |
                | `emcyFirstname` | `parent_emcy_firstname` | `StringWrapper` |
                | `emcyLastname` | `parent_emcy_lastname` | `StringWrapper` |
                | `emcyPhone` | `parent_emcy_phone` | `PhoneWrapper` |
                | `emcyEmail` | `parent_emcy_email` | `EmailWrapper` |
                | `emcyAddress` | `parent_emcy_address` | `StringWrapper` |
                | `emcyAddressCompl` | `parent_emcy_address_compl` | `StringWrapper` |
                | `emcyCity` | `parent_emcy_city` | `StringWrapper` |
                | `emcyZipcode` | `parent_emcy_zipcode` | `StringWrapper` |
                | `emcyCountry` | `parent_emcy_country` | `CountryWrapper` |
                | `emcyNote` | `parent_emcy_note` | `StringWrapper` |
                | `socialReason` | `parent_social_res` | `StringWrapper` |
                | `tax1Name` | `parent_tax_1_name` | `StringWrapper` |
                | `tax1Number` | `parent_tax_1_number` | `StringWrapper` |
                | `tax2Name` | `parent_tax_2_name` | `StringWrapper` |
                | `tax2Number` | `parent_tax_2_number` | `StringWrapper` |
                | `tax3Name` | `parent_tax_3_name` | `StringWrapper` |
                | `tax3Number` | `parent_tax_3_number` | `StringWrapper` |
                | `nationality` | `parent_nationality` | `CountryWrapper` |
                | `birthday` | `parent_birthday` | `DateWrapper` |
                | `password` | `parent_password` | `SecretWrapper` |
                | `mangopayId` | `parent_mangopay_id` | `StringWrapper` |
                | `favHotels` | `parent_fav_hotels` | `ArrayWrapper` |
                | `favCardId` | `parent_fav_card_id` | `CardIdWrapper` |
            )")
            .firstValue("country", -1)
            .firstValue("emcyCountry", -1)
            .firstValue("nationality", -1),

        rowOf<Ombrel::ParentInfoModeldataLite>("ParentInfoModeldataLite", "AbstractModeldata")
            .table("parent_infos")
            .portalTable("parents")
            .properties(R"(
                | Property | Column | Wrapper | Meaning |
                |---|---|---|---|
                | `guid` | `parentinfo_guid` (key) | `ParentInfoGuidWrapper` | the record's identity |
                | `linkedParent` | `parentinfo_parent` | `ParentGuidWrapper` | GUID of the linked owner (its `parent_guid`) |
            )")
            .properties(R"(
                | Own property | Own column | Portal property | Portal column | Merged property | Wrapper |
                |---|---|---|---|---|---|
                | `gender` | `parentinfo_gender` | `genderAlt` | `parent_gender` | `genderMerged` | `GenderWrapper` |
                | `firstname` | `parentinfo_firstname` | `firstnameAlt` | `parent_firstname` | `firstnameMerged` | `StringWrapper` |
                | `lastname` | `parentinfo_lastname` | `lastnameAlt` | `parent_lastname` | `lastnameMerged` | `StringWrapper` |
                | `email` | `parentinfo_email` | `emailAlt` | `parent_email` | `emailMerged` | `EmailWrapper` |
                | `phoneMob` | `parentinfo_phone_mob` | `phoneMobAlt` | `parent_phone_mob` | `phoneMobMerged` | `PhoneWrapper` |
                | `phoneHome` | `parentinfo_phone_home` | `phoneHomeAlt` | `parent_phone_home` | `phoneHomeMerged` | `PhoneWrapper` |
                | `phoneOther` | `parentinfo_phone_other` | `phoneOtherAlt` | `parent_phone_other` | `phoneOtherMerged` | `PhoneWrapper` |
            )")
            .properties(R"(
                | Property | Column | Wrapper | Meaning |
                |---|---|---|---|
                | `blacklist` | `parentinfo_blacklist` | `BooleanWrapper` | the client is blacklisted |
                | `blacklistReason` | `parentinfo_blacklist_reason` | `StringWrapper` | why |
                | `disabled` | `parentinfo_disabled` | `TriStateWrapper` | the client is deceased (`TriState`) |
                | `credit` | `parentinfo_credit` | `PriceWrapper` | balance of the client's credit notes |
            )")
            .changedBy({"firstname", "firstnameAlt", "lastname", "lastnameAlt", "email", "emailAlt", "phoneHome", "phoneHomeAlt", "phoneMob", "phoneMobAlt", "phoneOther", "phoneOtherAlt", "blacklist"})
            .firstValue("gender", -1)
            .firstValue("genderAlt", -1)
            .firstValue("disabled", -1),

        rowOf<Ombrel::ParentInfoModeldataFull>("ParentInfoModeldataFull", "ParentInfoModeldataLite")
            .table("parent_infos")
            .portalTable("parents")
            .properties(R"(
                | Own property | Own column | Portal property | Portal column | Merged property | Wrapper |
                |---|---|---|---|---|---|
                | `address` | `parentinfo_address` | `addressAlt` | `parent_address` | `addressMerged` | `StringWrapper` |
                | `addressCompl` | `parentinfo_address_compl` | `addressComplAlt` | `parent_address_compl` | `addressComplMerged` | `StringWrapper` |
                | `city` | `parentinfo_city` | `cityAlt` | `parent_city` | `cityMerged` | `StringWrapper` |
                | `zipcode` | `parentinfo_zipcode` | `zipcodeAlt` | `parent_zipcode` | `zipcodeMerged` | `StringWrapper` |
                | `country` | `parentinfo_country` | `countryAlt` | `parent_country` | `countryMerged` | `CountryWrapper` |
                | `emcyFirstname` | `parentinfo_emcy_firstname` | `emcyFirstnameAlt` | `parent_emcy_firstname` | `emcyFirstnameMerged` | `StringWrapper` |
                | `emcyLastname` | `parentinfo_emcy_lastname` | `emcyLastnameAlt` | `parent_emcy_lastname` | `emcyLastnameMerged` | `StringWrapper` |
                | `emcyPhone` | `parentinfo_emcy_phone` | `emcyPhoneAlt` | `parent_emcy_phone` | `emcyPhoneMerged` | `PhoneWrapper` |
                | `emcyEmail` | `parentinfo_emcy_email` | `emcyEmailAlt` | `parent_emcy_email` | `emcyEmailMerged` | `EmailWrapper` |
                | `emcyAddress` | `parentinfo_emcy_address` | `emcyAddressAlt` | `parent_emcy_address` | `emcyAddressMerged` | `StringWrapper` |
                | `emcyAddressCompl` | `parentinfo_emcy_address_compl` | `emcyAddressComplAlt` | `parent_emcy_address_compl` | `emcyAddressComplMerged` | `StringWrapper` |
                | `emcyCity` | `parentinfo_emcy_city` | `emcyCityAlt` | `parent_emcy_city` | `emcyCityMerged` | `StringWrapper` |
                | `emcyZipcode` | `parentinfo_emcy_zipcode` | `emcyZipcodeAlt` | `parent_emcy_zipcode` | `emcyZipcodeMerged` | `StringWrapper` |
                | `emcyCountry` | `parentinfo_emcy_country` | `emcyCountryAlt` | `parent_emcy_country` | `emcyCountryMerged` | `CountryWrapper` |
                | `emcyNote` | `parentinfo_emcy_note` | `emcyNoteAlt` | `parent_emcy_note` | `emcyNoteMerged` | `StringWrapper` |
                | `socialReason` | `parentinfo_social_res` | `socialReasonAlt` | `parent_social_res` | `socialReasonMerged` | `StringWrapper` |
                | `tax1Name` | `parentinfo_tax_1_name` | `tax1NameAlt` | `parent_tax_1_name` | `tax1NameMerged` | `StringWrapper` |
                | `tax1Number` | `parentinfo_tax_1_number` | `tax1NumberAlt` | `parent_tax_1_number` | `tax1NumberMerged` | `StringWrapper` |
                | `tax2Name` | `parentinfo_tax_2_name` | `tax2NameAlt` | `parent_tax_2_name` | `tax2NameMerged` | `StringWrapper` |
                | `tax2Number` | `parentinfo_tax_2_number` | `tax2NumberAlt` | `parent_tax_2_number` | `tax2NumberMerged` | `StringWrapper` |
                | `tax3Name` | `parentinfo_tax_3_name` | `tax3NameAlt` | `parent_tax_3_name` | `tax3NameMerged` | `StringWrapper` |
                | `tax3Number` | `parentinfo_tax_3_number` | `tax3NumberAlt` | `parent_tax_3_number` | `tax3NumberMerged` | `StringWrapper` |
            )")
            .properties(R"(
                | Property | Column | Wrapper | Meaning |
                |---|---|---|---|
                | `homeAccessInfo` | `parentinfo_home_access_info` | `TextBlkWrapper` | how to get into the client's home |
                | `homeHasAlarm` | `parentinfo_home_has_alarm` | `BooleanWrapper` | the home has an alarm |
                | `homeSecuInfo` | `parentinfo_home_secu_info` | `TextBlkWrapper` | security information of the home |
                | `homeHints` | `parentinfo_home_hints` | `TextBlkWrapper` | the client's advice about the home |
                | `discountResaName` | `parentinfo_resa_discount_title` | `StringWrapper` | name of the client's discount on stays |
                | `discountResaValue` | `parentinfo_resa_discount` | `PercentWrapper` | that discount, in per cent |
                | `discountOptName` | `parentinfo_opt_discount_title` | `StringWrapper` | name of the discount on options |
                | `discountOptValue` | `parentinfo_opt_discount` | `PercentWrapper` | that discount |
                | `discountServiceName` | `parentinfo_service_discount_title` | `StringWrapper` | name of the discount on pet-sitter services |
                | `discountServiceValue` | `parentinfo_service_discount` | `PercentWrapper` | that discount |
                | `discountTrainerName` | `parentinfo_trainer_discount_title` | `StringWrapper` | name of the discount on trainer services |
                | `discountTrainerValue` | `parentinfo_trainer_discount` | `PercentWrapper` | that discount |
                | `registered` | `parentinfo_register` | `DateWrapper` | registration date |
                | `discover` | `parentinfo_discover` | `OriginWrapper` | how the client found the establishment (`Origin`) |
                | `notes` | `parentinfo_notes` | `TextBlkWrapper` | the establishment's notes |
                | `noSms` | `parentinfo_no_sms` | `BooleanWrapper` | the client refuses text messages |
            )")
            .firstValue("discover", -1)
            .firstValue("country", -1)
            .firstValue("countryAlt", -1),

        rowOf<Ombrel::ContactModeldata>("ContactModeldata", "AbstractModeldata")
            .table("contacts")
            .properties(R"(
                | Property | Column | Wrapper | Meaning |
                |---|---|---|---|
                | `contactGuid` | `contact_guid` (key) | `ContactGuidWrapper` | identity |
                | `contactFirstname` | `contact_firstname` | `StringWrapper` | first name |
                | `contactLastname` | `contact_lastname` | `StringWrapper` | last name |
                | `contactCompany` | `contact_company` | `StringWrapper` | the practice or establishment the contact works for |
                | `contactEmail` | `contact_email` | `EmailWrapper` | e-mail address |
                | `contactPhone` | `contact_phone` | `PhoneWrapper` | phone number |
                | `contactAddress` | `contact_address` | `StringWrapper` | street address |
                | `contactAddressCompl` | `contact_address_compl` | `StringWrapper` | address complement |
                | `contactZipcode` | `contact_zipcode` | `StringWrapper` | postal code |
                | `contactCity` | `contact_city` | `StringWrapper` | city |
                | `contactCountry` | `contact_country` | `CountryWrapper` | country |
                | `contactType` | `contact_type` | `ContactWrapper` | kind of contact (`ContactType`) |
            )")
            .changedBy({"contactType", "contactLastname", "contactFirstname", "contactCompany"})
            .firstValue("contactType", -1)
            .firstValue("contactCountry", -1),

        rowOf<Ombrel::AddressModeldata>("AddressModeldata", "AbstractModeldata")
            .table("addresses")
            .properties(R"(
                | Property | Kind | Column or type | Wrapper | Meaning |
                |---|---|---|---|---|
                | `addrGuid` | column | `address_guid` (key) | `AddressGuidWrapper` | identity |
                | `addrType` | column | `address_type` | `AddressWrapper` | kind of address (`AddressType`) |
                | `addrStreet` | column | `address_street` | `StringWrapper` | street address |
                | `addrCompl` | column | `address_compl` | `StringWrapper` | address complement |
                | `addrCity` | column | `address_city` | `StringWrapper` | city |
                | `addrZipCode` | column | `address_zipcode` | `StringWrapper` | postal code |
                | `addrCountry` | column | `address_country` | `CountryWrapper` | country |
                | `addrComment` | column | `address_comment` | `TextBlkWrapper` | further information for finding the place |
                | `fullAddress` | computed | `QString`, read-only, notify `fullAddressChanged` | none | search form of the address (below) |
            )")
            .firstValue("addrType", -1)
            .firstValue("addrCountry", -1),

        rowOf<Ombrel::PetModeldataLite>("PetModeldataLite", "AbstractModeldata")
            .table("pets")
            .properties(R"(
                | # | Property | Column | Wrapper | Meaning |
                |---|---|---|---|---|
                | 0 | `guid` | `pet_guid` (key) | `PetGuidWrapper` | the animal's GUID |
                | 1 | `ownerGuid` | `pet_parent_owner` | `ParentGuidWrapper` | the owning portal client (`parents` row) |
                | 2 | `ownerFirstname` | `parent_firstname` of `parents` | `StringWrapper` | owner's first name |
                | 3 | `ownerLastname` | `parent_lastname` of `parents` | `StringWrapper` | owner's last name |
                | 4 | `name` | `pet_name` | `StringWrapper` | animal's name |
                | 5 | `type` | `pet_type` | `AnimalWrapper` | species, `AnimalType::Type` |
                | 6 | `gender` | `pet_gender` | `GenderWrapper` | sex, `Gender::Type` |
                | 7 | `race` | `pet_race` | `StringWrapper` | breed |
                | 8 | `birthday` | `pet_birthday` | `DateWrapper` | birth date |
                | 9 | `weight` | `pet_weight` | `WeightWrapper` | weight |
                | 10 | `vaxAll` | `pet_vax_all` | `DateWrapper` | date of the combined vaccination (all vaccines) |
                | 11 | `disabled` | `pet_disabled` | `TriStateWrapper` | the animal has died |
                | 12 | `isolated` | `pet_isolated` | `TriStateWrapper` | does not get on with animals of its kind |
                | 13 | `insured` | `pet_insured` | `TriStateWrapper` | the animal is insured |
                | 14 | `sterilized` | `pet_sterilized` | `TriStateWrapper` | sterilised or castrated |
                | 15 | `feedingInfo` | `pet_feeding_info` | `TextBlkWrapper` | feeding instructions |
                | 16 | `treatmentInfo` | `pet_treatment_info` | `TextBlkWrapper` | treatment instructions |
            )")
            .changedBy({"name", "ownerGuid", "type", "disabled"})
            .firstValue("type", -1)
            .firstValue("gender", -1)
            .firstValue("disabled", -1),

        rowOf<Ombrel::PetModeldataFull>("PetModeldataFull", "PetModeldataLite")
            .table("pets")
            .properties(R"(
                | # | Property | Column | Wrapper | Meaning |
                |---|---|---|---|---|
                | 0 | `color` | `pet_color` | `StringWrapper` | colour |
                | 1 | `identifier` | `pet_ident` | `StringWrapper` | identification number |
                | 2 | `sire` | `pet_sire` | `StringWrapper` | the horse's S.I.R.E number |
                | 3 | `details` | `pet_details` | `TextBlkWrapper` | free details |
                | 4 | `vaxTyphus` | `pet_vax_typhus` | `DateWrapper` | vaccination date: typhus |
                | 5 | `vaxLeucosis` | `pet_vax_leucosis` | `DateWrapper` | vaccination date: leucosis |
                | 6 | `vaxCoryza` | `pet_vax_coryza` | `DateWrapper` | vaccination date: coryza |
                | 7 | `vaxRage` | `pet_vax_rage` | `DateWrapper` | vaccination date: rabies |
                | 8 | `vaxParvovirose` | `pet_vax_parvovirose` | `DateWrapper` | vaccination date: parvovirus |
                | 9 | `vaxRubarthSickness` | `pet_vax_rubarth_sickness` | `DateWrapper` | vaccination date: Rubarth's disease |
                | 10 | `vaxKennelCough` | `pet_vax_kennel_cough` | `DateWrapper` | vaccination date: kennel cough |
                | 11 | `vaxCarreDistemper` | `pet_vax_carre_distemper` | `DateWrapper` | vaccination date: distemper |
                | 12 | `vaxLeptospirosis` | `pet_vax_leptospirosis` | `DateWrapper` | vaccination date: leptospirosis |
                | 13 | `vaxLeishmaniasis` | `pet_vax_leishmaniasis` | `DateWrapper` | vaccination date: leishmaniasis |
                | 14 | `vaxVermifuge` | `pet_vax_vermifuge` | `DateWrapper` | deworming date |
                | 15 | `vaxExternalParasite` | `pet_vax_external_parasite` | `DateWrapper` | date of the external anti-parasite treatment |
                | 16 | `vaxTetanos` | `pet_vax_tetanos` | `DateWrapper` | vaccination date: tetanus |
                | 17 | `vaxGrippe` | `pet_vax_grippe` | `DateWrapper` | vaccination date: equine influenza |
                | 18 | `vaxRhinopneumonie` | `pet_vax_rhinopneumonie` | `DateWrapper` | vaccination date: rhinopneumonitis |
                | 19 | `fivPos` | `pet_fiv_pos` | `TriStateWrapper` | FIV positive |
                | 20 | `vetoFirstname` | `pet_veto_firstname` | `StringWrapper` | referring veterinarian: first name |
                | 21 | `vetoLastname` | `pet_veto_lastname` | `StringWrapper` | referring veterinarian: last name |
                | 22 | `vetoClinic` | `pet_veto_clinic` | `StringWrapper` | referring veterinarian: clinic |
                | 23 | `vetoEmail` | `pet_veto_email` | `EmailWrapper` | referring veterinarian: e-mail |
                | 24 | `vetoPhone` | `pet_veto_phone` | `PhoneWrapper` | referring veterinarian: phone |
                | 25 | `vetoAddress` | `pet_veto_address` | `StringWrapper` | referring veterinarian: address |
                | 26 | `vetoAddressCompl` | `pet_veto_address_compl` | `StringWrapper` | referring veterinarian: address complement |
                | 27 | `vetoZipcode` | `pet_veto_zipcode` | `StringWrapper` | referring veterinarian: postal code |
                | 28 | `vetoCity` | `pet_veto_city` | `StringWrapper` | referring veterinarian: city |
                | 29 | `vetoCountry` | `pet_veto_country` | `CountryWrapper` | referring veterinarian: country, `Country::Type` |
                | 30 | `insured` | `pet_insured` | `TriStateWrapper` | insured (second wrapper, below) |
                | 31 | `insured_company` | `pet_insured_company` | `StringWrapper` | insurer's name |
                | 32 | `insured_police` | `pet_insured_police` | `StringWrapper` | insurance policy number |
                | 33 | `veto_last_passage` | `pet_veto_last_passage` | `DateWrapper` | date of the veterinarian's last visit |
                | 34 | `marechal_last_passage` | `pet_marechal_last_passage` | `DateWrapper` | date of the farrier's last visit |
                | 35 | `dentiste_last_passage` | `pet_dentiste_last_passage` | `DateWrapper` | date of the dentist's last visit |
            )")
            .firstValue("vetoCountry", -1)
            .firstValue("fivPos", -1),

        rowOf<Ombrel::PetInfoModeldataLite>("PetInfoModeldataLite", "AbstractModeldata")
            .table("pet_infos")
            .portalTable("pets")
            .properties(R"(
                | # | Property | Column | Wrapper | Meaning |
                |---|---|---|---|---|
                | 0 | `guid` | `petinfo_guid` (key) | `PetInfoGuidWrapper` | the record's GUID |
                | 1 | `linkedPet` | `petinfo_pet` | `PetGuidWrapper` | the linked portal animal sheet (`pets` row) |
                | 2 | `ownerGuid` | `petinfo_parent_owner` | `ParentInfoGuidWrapper` | the owning client record (`parent_infos` row) |
                | 3 | `linkedOwnerGuid` | `pet_parent_owner` of `pets` | `ParentGuidWrapper` | the portal client who owns the linked sheet |
            )")
            .properties(R"(
                | # | Triple | Own column | Portal column | Wrapper | Merge test | Meaning |
                |---|---|---|---|---|---|---|
                | 4-6 | `ownerFirstname` | `parentinfo_firstname` of `parent_infos` | `parent_firstname` of `parents` | `StringWrapper` | text | owner's first name |
                | 7-9 | `ownerLastname` | `parentinfo_lastname` of `parent_infos` | `parent_lastname` of `parents` | `StringWrapper` | text | owner's last name |
                | 10-12 | `name` | `petinfo_name` | `pet_name` | `StringWrapper` | text | name |
                | 13-15 | `type` | `petinfo_type` | `pet_type` | `AnimalWrapper` | enumeration | species, `AnimalType::Type` |
                | 16-18 | `race` | `petinfo_race` | `pet_race` | `StringWrapper` | text | breed |
                | 19-21 | `gender` | `petinfo_gender` | `pet_gender` | `GenderWrapper` | enumeration | sex, `Gender::Type` |
                | 22-24 | `weight` | `petinfo_weight` | `pet_weight` | `WeightWrapper` | number | weight |
                | 25-27 | `vaxAll` | `petinfo_vax_all` | `pet_vax_all` | `DateWrapper` | date | date of the combined vaccination |
                | 28-30 | `birthday` | `petinfo_birthday` | `pet_birthday` | `DateWrapper` | date | birth date |
                | 31-33 | `isolated` | `petinfo_isolated` | `pet_isolated` | `TriStateWrapper` | default | to be isolated from other animals |
                | 34-36 | `insured` | `petinfo_insured` | `pet_insured` | `TriStateWrapper` | default | insured |
                | 37-39 | `sterilized` | `petinfo_sterilized` | `pet_sterilized` | `TriStateWrapper` | default | sterilised or castrated |
                | 40-42 | `feedingInfo` | `petinfo_feeding_info` | `pet_feeding_info` | `TextBlkWrapper` | text | feeding instructions |
                | 43-45 | `treatmentInfo` | `petinfo_treatment_info` | `pet_treatment_info` | `TextBlkWrapper` | text | treatment instructions |
                | 46-48 | `disabled` | `petinfo_disabled` | `pet_disabled` | `TriStateWrapper` | default | the animal has died |
            )")
            .properties(R"(
                | # | Property | Column | Wrapper | Meaning |
                |---|---|---|---|---|
                | 49 | `blacklist` | `petinfo_blacklist` | `BooleanWrapper` | the establishment has blacklisted the animal |
                | 50 | `blacklistReason` | `petinfo_blacklist_reason` | `StringWrapper` | the reason |
            )")
            .changedBy({"blacklist", "disabled", "disabledAlt", "name", "nameAlt", "ownerGuid", "type", "typeAlt"})
            .firstValue("type", -1)
            .firstValue("typeAlt", -1)
            .firstValue("gender", -1),

        rowOf<Ombrel::PetInfoModeldataFull>("PetInfoModeldataFull", "PetInfoModeldataLite")
            .table("pet_infos")
            .portalTable("pets")
            .properties(R"(
                | # | Triple | Own column | Portal column | Wrapper | Merge test |
                |---|---|---|---|---|---|
                | 0-2 | `color` | `petinfo_color` | `pet_color` | `StringWrapper` | text |
                | 3-5 | `details` | `petinfo_details` | `pet_details` | `TextBlkWrapper` | text |
                | 6-8 | `fivPos` | `petinfo_fiv_pos` | `pet_fiv_pos` | `TriStateWrapper` | default |
                | 9-11 | `identifier` | `petinfo_ident` | `pet_ident` | `StringWrapper` | text |
                | 12-14 | `sire` | `petinfo_sire` | `pet_sire` | `StringWrapper` | text |
                | 15-17 | `vaxCarreDistemper` | `petinfo_vax_carre_distemper` | `pet_vax_carre_distemper` | `DateWrapper` | date |
                | 18-20 | `vaxCoryza` | `petinfo_vax_coryza` | `pet_vax_coryza` | `DateWrapper` | date |
                | 21-23 | `vaxExternalParasite` | `petinfo_vax_external_parasite` | `pet_vax_external_parasite` | `DateWrapper` | date |
                | 24-26 | `vaxKennelCough` | `petinfo_vax_kennel_cough` | `pet_vax_kennel_cough` | `DateWrapper` | date |
                | 27-29 | `vaxLeishmaniasis` | `petinfo_vax_leishmaniasis` | `pet_vax_leishmaniasis` | `DateWrapper` | date |
                | 30-32 | `vaxLeptospirosis` | `petinfo_vax_leptospirosis` | `pet_vax_leptospirosis` | `DateWrapper` | date |
                | 33-35 | `vaxLeucosis` | `petinfo_vax_leucosis` | `pet_vax_leucosis` | `DateWrapper` | date |
                | 36-38 | `vaxParvovirose` | `petinfo_vax_parvovirose` | `pet_vax_parvovirose` | `DateWrapper` | date |
                | 39-41 | `vaxRage` | `petinfo_vax_rage` | `pet_vax_rage` | `DateWrapper` | date |
                | 42-44 | `vaxRubarthSickness` | `petinfo_vax_rubarth_sickness` | `pet_vax_rubarth_sickness` | `DateWrapper` | date |
                | 45-47 | `vaxTyphus` | `petinfo_vax_typhus` | `pet_vax_typhus` | `DateWrapper` | date |
                | 48-50 | `vaxVermifuge` | `petinfo_vax_vermifuge` | `pet_vax_vermifuge` | `DateWrapper` | date |
                | 51-53 | `vaxTetanos` | `petinfo_vax_tetanos` | `pet_vax_tetanos` | `DateWrapper` | date |
                | 54-56 | `vaxGrippe` | `petinfo_vax_grippe` | `pet_vax_grippe` | `DateWrapper` | date |
                | 57-59 | `vaxRhinopneumonie` | `petinfo_vax_rhinopneumonie` | `pet_vax_rhinopneumonie` | `DateWrapper` | date |
                | 60-62 | `vetoAddress` | `petinfo_veto_address` | `pet_veto_address` | `StringWrapper` | text |
                | 63-65 | `vetoAddressCompl` | `petinfo_veto_address_compl` | `pet_veto_address_compl` | `StringWrapper` | text |
                | 66-68 | `vetoCity` | `petinfo_veto_city` | `pet_veto_city` | `StringWrapper` | text |
                | 69-71 | `vetoClinic` | `petinfo_veto_clinic` | `pet_veto_clinic` | `StringWrapper` | text |
                | 72-74 | `vetoCountry` | `petinfo_veto_country` | `pet_veto_country` | `CountryWrapper` | default |
                | 75-77 | `vetoEmail` | `petinfo_veto_email` | `pet_veto_email` | `EmailWrapper` | text |
                | 78-80 | `vetoFirstname` | `petinfo_veto_firstname` | `pet_veto_firstname` | `StringWrapper` | text |
                | 81-83 | `vetoLastname` | `petinfo_veto_lastname` | `pet_veto_lastname` | `StringWrapper` | text |
                | 84-86 | `vetoPhone` | `petinfo_veto_phone` | `pet_veto_phone` | `PhoneWrapper` | text |
                | 87-89 | `vetoZipcode` | `petinfo_veto_zipcode` | `pet_veto_zipcode` | `StringWrapper` | text |
                | 90-92 | `insured` | `petinfo_insured` | `pet_insured` | `TriStateWrapper` | default |
                | 93-95 | `insured_company` | `petinfo_insured_company` | `pet_insured_company` | `StringWrapper` | text |
                | 96-98 | `insured_police` | `petinfo_insured_police` | `pet_insured_police` | `StringWrapper` | text |
                | 99-101 | `veto_last_passage` | `petinfo_veto_last_passage` | `pet_veto_last_passage` | `DateWrapper` | date |
                | 102-104 | `marechal_last_passage` | `petinfo_marechal_last_passage` | `pet_marechal_last_passage` | `DateWrapper` | date |
                | 105-107 | `dentiste_last_passage` | `petinfo_dentiste_last_passage` | `pet_dentiste_last_passage` | `DateWrapper` | date |
            )")
            .properties(R"(
                | Property | Kind | Column or child table | Wrapper or list class |
                |---|---|---|---|
                | `healthDesc` | column | `petinfo_health_desc` | `TextBlkWrapper` |
                | `addDetails` | column | `petinfo_add_details` | `TextBlkWrapper` |
                | `petContacts` | sub-list | `contact_petinfos` | `PetInfoContactModeldataListWrapper` |
            )")
            .firstValue("vetoCountry", -1)
            .firstValue("vetoCountryAlt", -1),

        rowOf<Ombrel::PetInfoContactModeldata>("PetInfoContactModeldata", "ContactModeldata")
            .table("contact_petinfos")
            .properties(R"(
                | # | Property | Column | Wrapper | Meaning |
                |---|---|---|---|---|
                | 0 | `guid` | `pic_guid` (key) | `PetInfoContactGuidWrapper` | the link row's GUID |
                | 1 | `petInfoGuid` | `pic_petinfo` | `PetInfoGuidWrapper` | the animal record |
            )"),

        rowOf<Ombrel::UserModeldataLite>("UserModeldataLite", "AbstractModeldata")
            .table("users")
            .properties(R"(
                | Property | Column | Wrapper | Meaning |
                |---|---|---|---|
                | `guid` | `user_guid` (key) | `UserGuidWrapper` | identity of the user |
                | `email` | `user_identifier` | `EmailWrapper` | login e-mail |
                | `firstname` | `user_firstname` | `StringWrapper` | first name |
                | `lastname` | `user_lastname` | `StringWrapper` | last name |
                | `hidden` | `user_hidden` | `BooleanWrapper` | the user is invisible in the front office |
                | `disabled` | `user_disabled` | `BooleanWrapper` | the user can no longer access the system |
                | `usingModuleHotel` | `user_using_module_hotel` | `BooleanWrapper` | the user works in the hotel module |
                | `usingModuleShop` | `user_using_module_shop` | `BooleanWrapper` | the user works in the shop module |
                | `usingModuleSitter` | `user_using_module_sitter` | `BooleanWrapper` | the user works in the sitter module |
                | `usingModuleTrainer` | `user_using_module_trainer` | `BooleanWrapper` | the user works in the trainer module |
                | `assignTour` | `user_assign_tour` | `BooleanWrapper` | may manage the assignments of sitter tours |
                | `performTour` | `user_perform_tour` | `BooleanWrapper` | may perform sitter tours |
                | `animateCourse` | `user_animate_course` | `BooleanWrapper` | may lead training sessions |
                | `manageSessions` | `user_manage_sessions` | `BooleanWrapper` | may create and edit training sessions |
                | `palette` | `user_palette` | `PaletteWrapper` | the user's colour in the agenda, an `AgendaPalette` value |
            )")
            .changedBy({"email", "firstname", "lastname", "hidden", "disabled", "usingModuleHotel", "usingModuleShop", "usingModuleSitter", "usingModuleTrainer", "performTour", "assignTour", "animateCourse", "guid"})
            .firstValue("palette", -1)
            .sample("palette", QStringLiteral("COLOR_01")),

        rowOf<Ombrel::UserModeldataFull>("UserModeldataFull", "UserModeldataLite")
            .table("users")
            .properties(R"(
                | Property | Column | Wrapper | Meaning |
                |---|---|---|---|
                | `password` | `user_password` | `SecretWrapper` | login password |
                | `managePermissions` | `user_manage_permissions` | `BooleanWrapper` | may manage permissions |
                | `managePromotions` | `user_manage_promotions` | `BooleanWrapper` | may manage promotions |
                | `manageClients` | `user_manage_clients` | `BooleanWrapper` | may manage clients |
                | `managePets` | `user_manage_pets` | `BooleanWrapper` | may manage animals |
                | `manageResa` | `user_manage_resa` | `BooleanWrapper` | may manage reservations |
                | `manageOptions` | `user_manage_services` | `BooleanWrapper` | may manage the hotel's services |
                | `manageRooms` | `user_manage_rooms` | `BooleanWrapper` | may manage rooms |
                | `managePrices` | `user_manage_prices` | `BooleanWrapper` | may manage prices |
                | `manageInfo` | `user_manage_info` | `BooleanWrapper` | may manage information |
                | `manageStocks` | `user_manage_stocks` | `BooleanWrapper` | may manage the shop's stock |
                | `manageSms` | `user_manage_sms` | `BooleanWrapper` | may send SMS |
                | `accessStats` | `user_access_stats` | `BooleanWrapper` | may see statistics |
                | `accessCompta` | `user_access_compta` | `BooleanWrapper` | may see accounting |
                | `manageServices` | `user_manage_sitter_services` | `BooleanWrapper` | may manage the sitter services |
                | `manageContracts` | `user_manage_contracts` | `BooleanWrapper` | may create, accept and refuse contract bookings |
                | `manageCourseOffer` | `user_manage_course_offer` | `BooleanWrapper` | may manage the offer of courses |
                | `manageSubscriptions` | `user_manage_subscriptions` | `BooleanWrapper` | may add and modify course enrolments |
                | `manageODocs` | `user_manage_odocs` | `BooleanWrapper` | may manage the contents of the ODocs document space |
                | `notifPrefHotel` | `user_notif_pref_hotel` | `DurationWrapper` | notification preference for the hotel module |
                | `notifPrefShop` | `user_notif_pref_shop` | `DurationWrapper` | notification preference for the shop |
                | `notifPrefSitter` | `user_notif_pref_sitter` | `DurationWrapper` | notification preference for the sitter module |
                | `notifPrefTrainer` | `user_notif_pref_trainer` | `DurationWrapper` | notification preference for the trainer module |
                | `notifPrefGroomer` | `user_notif_pref_groomer` | `DurationWrapper` | notification preference for the groomer module |
                | `gcalAccessToken` | `user_gapi_access_token` | `ApiTokenWrapper` | OAuth2 access token for the Google API |
                | `gcalRefreshToken` | `user_gapi_refresh_token` | `ApiTokenWrapper` | OAuth2 refresh token for the Google API |
            )"),

        rowOf<Ombrel::AgentModeldataLite>("AgentModeldataLite", "AbstractModeldata")
            .table("agents")
            .properties(R"(
                | Property | Column | Wrapper | Meaning |
                |---|---|---|---|
                | `guid` | `agent_guid` (key) | `AgentGuidWrapper` | identity of the agent |
                | `email` | `agent_email` | `EmailWrapper` | login e-mail |
            )"),

        rowOf<Ombrel::AgentModeldataFull>("AgentModeldataFull", "AgentModeldataLite")
            .table("agents")
            .properties(R"(
                | Property | Column | Wrapper | Meaning |
                |---|---|---|---|
                | `password` | `agent_password` | `SecretWrapper` | login password (a secret column, as above) |
                | `canManageAgentsTeam` | `agent_can_manage_agents_team` | `BooleanWrapper` | may manage the agents |
                | `canRegisterService` | `agent_can_register_service` | `BooleanWrapper` | may create establishments |
                | `canViewTechStats` | `agent_can_view_tech_stats` | `BooleanWrapper` | may see the technical statistics |
                | `canResetTechStats` | `agent_can_reset_tech_stats` | `BooleanWrapper` | may clear the technical statistics |
                | `canReadServiceDb` | `agent_can_read_service_db` | `BooleanWrapper` | may read the establishments' databases |
                | `canWriteServiceDb` | `agent_can_write_service_db` | `BooleanWrapper` | may modify the establishments' databases |
                | `canReadMyOmbrelDb` | `agent_can_read_myombrel_db` | `BooleanWrapper` | may read the client portal's database |
                | `canWriteMyOmbrelDb` | `agent_can_write_myombrel_db` | `BooleanWrapper` | may modify the client portal's database |
                | `canUseAppDeployer` | `agent_can_use_deployer` | `BooleanWrapper` | may deploy an update |
                | `canListMangopayJobs` | `agent_can_list_mpay_jobs` | `BooleanWrapper` | may see the MangoPay jobs |
                | `canListSessions` | `agent_can_list_sessions` | `BooleanWrapper` | may see the active sessions |
            )"),

        rowOf<Ombrel::InternalDocModeldata>("InternalDocModeldata", "AbstractModeldata")
            .table("internal_docs")
            .properties(R"(
                | Property | Kind | Column or child table | Wrapper or list class | Meaning |
                |---|---|---|---|---|
                | `docGuid` | column | `idoc_guid` (key) | `InternalDocumentGuidWrapper` | identity of the document |
                | `docTitle` | column | `idoc_title` | `StringWrapper` | title |
                | `docCategory` | column | `idoc_category` | `DocCategoryWrapper` | category, starts at UNKNOWN (-1) |
                | `docManaged` | column | `idoc_managed` | `BooleanWrapper` | the document is managed by the system itself (set by the server) |
                | `docArchived` | column | `idoc_archived` | `BooleanWrapper` | archived |
                | `docOriginal` | column | `idoc_original` | `ExternalDocumentGuidWrapper` | the external document it was imported from, if any |
                | `docLinkGuid` | column | `idoc_link_guid` | `GuidWrapper` | GUID of the row the document is attached to |
                | `docLinkTable` | column | `idoc_link_table` | `StringWrapper` | name of that row's table |
                | `docUploadedWho` | column | `idoc_uploaded_who` | `UserGuidWrapper` | user who uploaded it |
                | `docUploadedWhen` | column | `idoc_uploaded_when` | `DateTimeWrapper` | upload time |
                | `docUploadedWhere` | column | `idoc_uploaded_where` | `ApplicationWrapper` | application it was uploaded from, an `Application` value, starts at UNKNOWN (-1) |
                | `docDeletedWho` | column | `idoc_deleted_who` | `UserGuidWrapper` | user who deleted it |
                | `docDeletedWhen` | column | `idoc_deleted_when` | `DateTimeWrapper` | deletion time; invalid while the document is not deleted |
                | `docDeletedWhere` | column | `idoc_deleted_where` | `ApplicationWrapper` | application it was deleted from, starts at UNKNOWN (-1) |
                | `docContentKey` | column | `idoc_content` | `StringWrapper` | key or path of the content in the S3 store |
                | `docFileType` | column | `idoc_type` | `StringWrapper` | MIME type of the content |
                | `docFileSize` | column | `idoc_size` | `IntegerWrapper` | size of the content in bytes |
                | `tagsList` | sub-list | `documents_tags` | `DocumentTagModeldataListWrapper` | the tags put on the document |
            )")
            .changedBy({"docArchived", "docCategory", "docDeletedWhen", "docLinkGuid", "docLinkTable", "docTitle", "docUploadedWhen"})
            .firstValue("docCategory", -1)
            .firstValue("docUploadedWhere", -1)
            .firstValue("docDeletedWhere", -1),

        rowOf<Ombrel::ExternalDocModeldata>("ExternalDocModeldata", "AbstractModeldata")
            .table("external_docs")
            .properties(R"(
                | Property | Column | Wrapper | Meaning |
                |---|---|---|---|
                | `docGuid` | `edoc_guid` (key) | `ExternalDocumentGuidWrapper` | identity of the document |
                | `docClient` | `edoc_client` | `ParentGuidWrapper` | the client (owner) who sent it |
                | `docBusiness` | `edoc_business` | `HotelGuidWrapper` | the establishment it was sent to |
                | `docTitle` | `edoc_title` | `StringWrapper` | title |
                | `docCategory` | `edoc_category` | `DocCategoryWrapper` | category, starts at UNKNOWN (-1) |
                | `docLinkGuid` | `edoc_link_guid` | `GuidWrapper` | GUID of the row the document is attached to |
                | `docLinkTable` | `edoc_link_table` | `StringWrapper` | name of that row's table |
                | `docUploadedWhen` | `edoc_uploaded_when` | `DateTimeWrapper` | time it was sent |
                | `docImportedWhen` | `edoc_accepted_when` | `DateTimeWrapper` | time the establishment accepted (imported) it; invalid until then |
                | `docDeletedWhen` | `edoc_deleted_when` | `DateTimeWrapper` | deletion time; invalid while not deleted |
                | `docContentKey` | `edoc_content` | `StringWrapper` | key or path of the content in the S3 store |
                | `docFileType` | `edoc_type` | `StringWrapper` | MIME type of the content |
                | `docFileSize` | `edoc_size` | `IntegerWrapper` | size of the content in bytes |
            )")
            .changedBy({"docCategory", "docDeletedWhen", "docBusiness", "docImportedWhen", "docLinkGuid", "docLinkTable", "docTitle", "docUploadedWhen"})
            .firstValue("docCategory", -1),

        rowOf<Ombrel::TagModeldata>("TagModeldata", "AbstractModeldata")
            .table("tags")
            .properties(R"(
                | Property | Column | Wrapper | Meaning |
                |---|---|---|---|
                | `tagGuid` | `tag_guid` (key) | `TagGuidWrapper` | identity of the tag |
                | `tagLabel` | `tag_label` | `StringWrapper` | label |
                | `tagPalette` | `tag_palette` | `PaletteWrapper` | colour, an `AgendaPalette` value, starts at UNDEFINED (-1) |
            )")
            .changedBy({"tagLabel"})
            .firstValue("tagPalette", -1)
            .sample("tagPalette", QStringLiteral("COLOR_01")),

        rowOf<Ombrel::DocumentTagModeldata>("DocumentTagModeldata", "TagModeldata")
            .table("documents_tags")
            .properties(R"(
                | Property | Column | Wrapper | Meaning |
                |---|---|---|---|
                | `dtGuid` | `dt_guid` (key of `documents_tags`) | `DocumentTagsGuidWrapper` | identity of the tag-on-document row |
            )"),

        rowOf<Ombrel::ParentKeyModeldataLite>("ParentKeyModeldataLite", "AbstractModeldata")
            .table("parent_keys")
            .properties(R"(
                | Property | Column | Wrapper | Meaning |
                |---|---|---|---|
                | `guid` | `parentkey_guid` (key) | `ParentKeyGuidWrapper` | identity of the key |
                | `parentGuid` | `parentkey_parent` | `ParentInfoGuidWrapper` | the owner record the key belongs to |
                | `parentFirstname` | `parentinfo_firstname` of the table `parent_infos` | `StringWrapper` | the owner's first name |
                | `parentLastname` | `parentinfo_lastname` of the table `parent_infos` | `StringWrapper` | the owner's last name |
                | `label` | `parentkey_label` | `StringWrapper` | label of the key |
                | `lastUseDatetime` | `parentkeyuse_datetime` of the table `parent_key_uses` | `DateTimeWrapper` | time of the last use |
                | `lastUseComment` | `parentkeyuse_comment` of the table `parent_key_uses` | `StringWrapper` | comment of the last use |
                | `lastUseTaken` | `parentkeyuse_taken` of the table `parent_key_uses` | `BooleanWrapper` | the last use took the key out |
                | `lastUseAuthorGuid` | `parentkeyuse_author` of the table `parent_key_uses` | `UserGuidWrapper` | the user of the last use |
                | `lastUseAuthorFirstname` | `user_firstname` of the table `users` | `StringWrapper` | that user's first name |
                | `lastUseAuthorLastname` | `user_lastname` of the table `users` | `StringWrapper` | that user's last name |
            )")
            .changedBy({"label", "parentGuid", "lastUseAuthorGuid", "lastUseAuthorFirstname", "lastUseAuthorLastname", "lastUseTaken"}),

        rowOf<Ombrel::ParentKeyModeldataFull>("ParentKeyModeldataFull", "ParentKeyModeldataLite")
            .table("parent_keys")
            .properties(R"(
                | Property | Kind | Column or child table | Wrapper or list class | Meaning |
                |---|---|---|---|---|
                | `description` | column | `parentkey_description` | `TextBlkWrapper` | how to find the key, where to return it, and so on |
                | `uses` | sub-list | `parent_key_uses` | `ParentKeyUseModeldataListWrapper` | every use of the key |
            )"),

        rowOf<Ombrel::ParentKeyUseModeldata>("ParentKeyUseModeldata", "AbstractModeldata")
            .table("parent_key_uses")
            .properties(R"(
                | Property | Column | Wrapper | Meaning |
                |---|---|---|---|
                | `guid` | `parentkeyuse_guid` (key) | `ParentKeyUseGuidWrapper` | identity of the use |
                | `parentKeyGuid` | `parentkeyuse_parentkey` | `ParentKeyGuidWrapper` | the key used |
                | `datetime` | `parentkeyuse_datetime` | `DateTimeWrapper` | time of the use |
                | `comment` | `parentkeyuse_comment` | `StringWrapper` | comment |
                | `taken` | `parentkeyuse_taken` | `BooleanWrapper` | the key is taken: it cannot be borrowed again until it is returned |
                | `authorGuid` | `parentkeyuse_author` | `UserGuidWrapper` | the user who used the key |
                | `authorFirstname` | `user_firstname` of the table `users` | `StringWrapper` | that user's first name |
                | `authorLastname` | `user_lastname` of the table `users` | `StringWrapper` | that user's last name |
            )")
            .changedBy({"datetime"}),

        rowOf<Ombrel::AgendaFeedModeldata>("AgendaFeedModeldata", "AbstractModeldata")
            .table("agenda_feeds")
            .properties(R"(
                | Property | Column | Wrapper | Meaning |
                |---|---|---|---|
                | `feedId` | `feed_id` (key) | `AgendaFeedGuidWrapper` | identity of the feed |
                | `feedOwner` | `feed_owner` | `UserGuidWrapper` | the user who owns the feed |
                | `feedTitle` | `feed_title` | `StringWrapper` | title of the calendar on Google Calendar |
                | `feedShowHotel` | `feed_show_hotel` | `BooleanWrapper` | shows the hotel's events (reservation check-ins and check-outs) |
                | `feedShowSitter` | `feed_show_sitter` | `BooleanWrapper` | shows the sitter's events (visits) |
                | `feedShowTrainer` | `feed_show_trainer` | `BooleanWrapper` | shows the trainer's events (sessions) |
                | `feedShowCustom` | `feed_show_custom` | `BooleanWrapper` | shows personal events (tasks) |
                | `feedAssigneeHotel` | `feed_assignee_hotel` | `UserGuidWrapper` | assignee filter of the hotel's events |
                | `feedAssigneeSitter` | `feed_assignee_sitter` | `UserGuidWrapper` | assignee filter of the sitter's events |
                | `feedAssigneeTrainer` | `feed_assignee_trainer` | `UserGuidWrapper` | assignee filter of the trainer's events |
                | `feedAssigneeCustom` | `feed_assignee_custom` | `UserGuidWrapper` | assignee filter of personal tasks |
                | `feedRemoval` | `feed_removal` | `BooleanWrapper` | the calendar must be deleted |
            )")
            .changedBy({"feedTitle", "feedOwner", "feedRemoval"}),
    };
}

// A namespace-scope object with static storage duration, holding the group name "clients" and the
// address of clientRows; internal linkage keeps both private to this file. The tables parent_infos
// and pet_infos appear both here and in the "agenda" group, under other classes and property
// names. For example, petinfo_name is name in PetInfoModeldataLite but petName in
// AgendaPetModeldata, so a column renamed in one group has to be renamed in the other. The table
// text itself says docCategory and tagPalette start at -1, matching the firstValue -1 given for
// them.
const RowGroup clientRowGroup("clients", &clientRows);

} // namespace

} // namespace Conformance
