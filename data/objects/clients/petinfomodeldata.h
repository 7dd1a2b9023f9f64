#pragma once
// An establishment's own record of an animal, owned by one of its client records and linked, for
// a client of the portal, to the sheet the client keeps there. Every value both know is a triple:
// the own value (`x`), the portal sheet's value (`xAlt`), and `xMerged`, the own one wherever it
// is loaded, else the portal one. The animal's contacts are contacts linked to the record.

#include "data/objects/clients/contactmodeldata.h"
#include "data/objects/modeldata.h"

namespace Ombrel {

// A contact seen from an animal record: the contact's columns, then the link row's own key, which
// is the object's key.
class PetInfoContactModeldata : public ContactModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(PetInfoContactModeldata, ContactModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(PetInfoContactGuidWrapper, guid, contact_petinfos, pic_guid)
    OMBREL_MODELDATA_COLUMN(PetInfoGuidWrapper, petInfoGuid, contact_petinfos, pic_petinfo)
};

class PetInfoContactModeldataListWrapper : public ListModelWrapper<PetInfoContactModeldata>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(PetInfoContactModeldataListWrapper, PetInfoContactModeldata)
};

class PetInfoModeldataLite : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(PetInfoModeldataLite, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(PetInfoGuidWrapper, guid, pet_infos, petinfo_guid)
    OMBREL_MODELDATA_COLUMN(PetGuidWrapper, linkedPet, pet_infos, petinfo_pet)
    OMBREL_MODELDATA_COLUMN(ParentInfoGuidWrapper, ownerGuid, pet_infos, petinfo_parent_owner)
    OMBREL_MODELDATA_JOINED(ParentGuidWrapper, linkedOwnerGuid, pets, pet_parent_owner)
    OMBREL_MODELDATA_TRIPLE(StringWrapper, ownerFirstname, parent_infos, parentinfo_firstname, parents,
                            parent_firstname)
    OMBREL_MODELDATA_TRIPLE(StringWrapper, ownerLastname, parent_infos, parentinfo_lastname, parents, parent_lastname)
    OMBREL_MODELDATA_TRIPLE(StringWrapper, name, pet_infos, petinfo_name, pets, pet_name)
    OMBREL_MODELDATA_TRIPLE(AnimalWrapper, type, pet_infos, petinfo_type, pets, pet_type)
    OMBREL_MODELDATA_TRIPLE(StringWrapper, race, pet_infos, petinfo_race, pets, pet_race)
    OMBREL_MODELDATA_TRIPLE(GenderWrapper, gender, pet_infos, petinfo_gender, pets, pet_gender)
    OMBREL_MODELDATA_TRIPLE(WeightWrapper, weight, pet_infos, petinfo_weight, pets, pet_weight)
    OMBREL_MODELDATA_TRIPLE(DateWrapper, vaxAll, pet_infos, petinfo_vax_all, pets, pet_vax_all)
    OMBREL_MODELDATA_TRIPLE(DateWrapper, birthday, pet_infos, petinfo_birthday, pets, pet_birthday)
    OMBREL_MODELDATA_TRIPLE(TriStateWrapper, isolated, pet_infos, petinfo_isolated, pets, pet_isolated)
    OMBREL_MODELDATA_TRIPLE(TriStateWrapper, insured, pet_infos, petinfo_insured, pets, pet_insured)
    OMBREL_MODELDATA_TRIPLE(TriStateWrapper, sterilized, pet_infos, petinfo_sterilized, pets, pet_sterilized)
    OMBREL_MODELDATA_TRIPLE(TextBlkWrapper, feedingInfo, pet_infos, petinfo_feeding_info, pets, pet_feeding_info)
    OMBREL_MODELDATA_TRIPLE(TextBlkWrapper, treatmentInfo, pet_infos, petinfo_treatment_info, pets,
                            pet_treatment_info)
    OMBREL_MODELDATA_TRIPLE(TriStateWrapper, disabled, pet_infos, petinfo_disabled, pets, pet_disabled)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, blacklist, pet_infos, petinfo_blacklist)
    OMBREL_MODELDATA_COLUMN(StringWrapper, blacklistReason, pet_infos, petinfo_blacklist_reason)
    // What the animal-record lists filter and sort by; merged signals are connected first.
    OMBREL_MODELDATA_CHANGED_BY(&blacklist, &disabled, &disabledAlt, &name, &nameAlt, &ownerGuid, &type, &typeAlt)

public:
    // "Rex (MARTIN) - chien": as an animal sheet shows itself, from the merged values, each
    // chosen by itself (an own species may meet a portal sex).
    QString getGenericDisplay() const override;
};

// Declares the `insured` triple again on the same two columns: the names reach this one, the
// list row's pair stays in the object, loads the same values and is written first.
// The SMS identifier of the birthday message (petinfo_smsid_birthday) is no column of the record.
class PetInfoModeldataFull : public PetInfoModeldataLite
{
    Q_OBJECT
    OMBREL_MODELDATA(PetInfoModeldataFull, PetInfoModeldataLite)
    OMBREL_MODELDATA_TRIPLE(StringWrapper, color, pet_infos, petinfo_color, pets, pet_color)
    OMBREL_MODELDATA_TRIPLE(TextBlkWrapper, details, pet_infos, petinfo_details, pets, pet_details)
    OMBREL_MODELDATA_TRIPLE(TriStateWrapper, fivPos, pet_infos, petinfo_fiv_pos, pets, pet_fiv_pos)
    OMBREL_MODELDATA_TRIPLE(StringWrapper, identifier, pet_infos, petinfo_ident, pets, pet_ident)
    OMBREL_MODELDATA_TRIPLE(StringWrapper, sire, pet_infos, petinfo_sire, pets, pet_sire)
    OMBREL_MODELDATA_TRIPLE(DateWrapper, vaxCarreDistemper, pet_infos, petinfo_vax_carre_distemper, pets,
                            pet_vax_carre_distemper)
    OMBREL_MODELDATA_TRIPLE(DateWrapper, vaxCoryza, pet_infos, petinfo_vax_coryza, pets, pet_vax_coryza)
    OMBREL_MODELDATA_TRIPLE(DateWrapper, vaxExternalParasite, pet_infos, petinfo_vax_external_parasite, pets,
                            pet_vax_external_parasite)
    OMBREL_MODELDATA_TRIPLE(DateWrapper, vaxKennelCough, pet_infos, petinfo_vax_kennel_cough, pets,
                            pet_vax_kennel_cough)
    OMBREL_MODELDATA_TRIPLE(DateWrapper, vaxLeishmaniasis, pet_infos, petinfo_vax_leishmaniasis, pets,
                            pet_vax_leishmaniasis)
    OMBREL_MODELDATA_TRIPLE(DateWrapper, vaxLeptospirosis, pet_infos, petinfo_vax_leptospirosis, pets,
                            pet_vax_leptospirosis)
    OMBREL_MODELDATA_TRIPLE(DateWrapper, vaxLeucosis, pet_infos, petinfo_vax_leucosis, pets, pet_vax_leucosis)
    OMBREL_MODELDATA_TRIPLE(DateWrapper, vaxParvovirose, pet_infos, petinfo_vax_parvovirose, pets,
                            pet_vax_parvovirose)
    OMBREL_MODELDATA_TRIPLE(DateWrapper, vaxRage, pet_infos, petinfo_vax_rage, pets, pet_vax_rage)
    OMBREL_MODELDATA_TRIPLE(DateWrapper, vaxRubarthSickness, pet_infos, petinfo_vax_rubarth_sickness, pets,
                            pet_vax_rubarth_sickness)
    OMBREL_MODELDATA_TRIPLE(DateWrapper, vaxTyphus, pet_infos, petinfo_vax_typhus, pets, pet_vax_typhus)
    OMBREL_MODELDATA_TRIPLE(DateWrapper, vaxVermifuge, pet_infos, petinfo_vax_vermifuge, pets, pet_vax_vermifuge)
    OMBREL_MODELDATA_TRIPLE(DateWrapper, vaxTetanos, pet_infos, petinfo_vax_tetanos, pets, pet_vax_tetanos)
    OMBREL_MODELDATA_TRIPLE(DateWrapper, vaxGrippe, pet_infos, petinfo_vax_grippe, pets, pet_vax_grippe)
    OMBREL_MODELDATA_TRIPLE(DateWrapper, vaxRhinopneumonie, pet_infos, petinfo_vax_rhinopneumonie, pets,
                            pet_vax_rhinopneumonie)
    OMBREL_MODELDATA_TRIPLE(StringWrapper, vetoAddress, pet_infos, petinfo_veto_address, pets, pet_veto_address)
    OMBREL_MODELDATA_TRIPLE(StringWrapper, vetoAddressCompl, pet_infos, petinfo_veto_address_compl, pets,
                            pet_veto_address_compl)
    OMBREL_MODELDATA_TRIPLE(StringWrapper, vetoCity, pet_infos, petinfo_veto_city, pets, pet_veto_city)
    OMBREL_MODELDATA_TRIPLE(StringWrapper, vetoClinic, pet_infos, petinfo_veto_clinic, pets, pet_veto_clinic)
    OMBREL_MODELDATA_TRIPLE(CountryWrapper, vetoCountry, pet_infos, petinfo_veto_country, pets, pet_veto_country)
    OMBREL_MODELDATA_TRIPLE(EmailWrapper, vetoEmail, pet_infos, petinfo_veto_email, pets, pet_veto_email)
    OMBREL_MODELDATA_TRIPLE(StringWrapper, vetoFirstname, pet_infos, petinfo_veto_firstname, pets,
                            pet_veto_firstname)
    OMBREL_MODELDATA_TRIPLE(StringWrapper, vetoLastname, pet_infos, petinfo_veto_lastname, pets, pet_veto_lastname)
    OMBREL_MODELDATA_TRIPLE(PhoneWrapper, vetoPhone, pet_infos, petinfo_veto_phone, pets, pet_veto_phone)
    OMBREL_MODELDATA_TRIPLE(StringWrapper, vetoZipcode, pet_infos, petinfo_veto_zipcode, pets, pet_veto_zipcode)
    OMBREL_MODELDATA_TRIPLE(TriStateWrapper, insured, pet_infos, petinfo_insured, pets, pet_insured)
    OMBREL_MODELDATA_TRIPLE(StringWrapper, insured_company, pet_infos, petinfo_insured_company, pets,
                            pet_insured_company)
    OMBREL_MODELDATA_TRIPLE(StringWrapper, insured_police, pet_infos, petinfo_insured_police, pets,
                            pet_insured_police)
    OMBREL_MODELDATA_TRIPLE(DateWrapper, veto_last_passage, pet_infos, petinfo_veto_last_passage, pets,
                            pet_veto_last_passage)
    OMBREL_MODELDATA_TRIPLE(DateWrapper, marechal_last_passage, pet_infos, petinfo_marechal_last_passage, pets,
                            pet_marechal_last_passage)
    OMBREL_MODELDATA_TRIPLE(DateWrapper, dentiste_last_passage, pet_infos, petinfo_dentiste_last_passage, pets,
                            pet_dentiste_last_passage)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, healthDesc, pet_infos, petinfo_health_desc)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, addDetails, pet_infos, petinfo_add_details)
    OMBREL_MODELDATA_SUBLIST(Ombrel::PetInfoContactModeldataListWrapper, PetInfoContactSublist, petContacts,
                             contact_petinfos)
};

class PetInfoModeldataLiteListWrapper : public ListModelWrapper<PetInfoModeldataLite>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(PetInfoModeldataLiteListWrapper, PetInfoModeldataLite)
};

} // namespace Ombrel
