/*
 * Declares the pet record in two widths over the pets table, plus a list of the narrower one. The
 * list row carries the key, the link to the owner, the animal's identity, weight, the general
 * vaccination date, four yes/no health marks and the feeding and treatment notes. The full sheet
 * derives from the row and adds colour, identifiers, sire, a date per vaccine, the vet's contact,
 * insurance details and last-visit dates. Both key on guid, and the sheet inherits every row
 * column, so a full sheet can go wherever a row is expected. Only the two owner name fields come
 * from the parents table rather than pets. PetModeldataLiteListWrapper holds rows of the narrower
 * class only.
 */
#pragma once
// The animal sheet a client keeps on the portal: the list row and the complete sheet. The owner's
// names are joined into the row under the owner's column names.

#include "data/objects/modeldata.h"

namespace Ombrel {

// The row ties the animal to its owner through ownerGuid, a pets column, while the owner's first
// and last names are joined members read from the parents table under their own column names. The
// display text uses only ownerLastname of the two. Weight goes through WeightWrapper, and the four
// health marks through TriStateWrapper rather than BooleanWrapper. Only name, ownerGuid, type and
// disabled are handed to OMBREL_MODELDATA_CHANGED_BY; a change to race, gender or any date is not
// listed there.
class PetModeldataLite : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(PetModeldataLite, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(PetGuidWrapper, guid, pets, pet_guid)
    OMBREL_MODELDATA_COLUMN(ParentGuidWrapper, ownerGuid, pets, pet_parent_owner)
    OMBREL_MODELDATA_JOINED(StringWrapper, ownerFirstname, parents, parent_firstname)
    OMBREL_MODELDATA_JOINED(StringWrapper, ownerLastname, parents, parent_lastname)
    OMBREL_MODELDATA_COLUMN(StringWrapper, name, pets, pet_name)
    OMBREL_MODELDATA_COLUMN(AnimalWrapper, type, pets, pet_type)
    OMBREL_MODELDATA_COLUMN(GenderWrapper, gender, pets, pet_gender)
    OMBREL_MODELDATA_COLUMN(StringWrapper, race, pets, pet_race)
    OMBREL_MODELDATA_COLUMN(DateWrapper, birthday, pets, pet_birthday)
    OMBREL_MODELDATA_COLUMN(WeightWrapper, weight, pets, pet_weight)
    OMBREL_MODELDATA_COLUMN(DateWrapper, vaxAll, pets, pet_vax_all)
    OMBREL_MODELDATA_COLUMN(TriStateWrapper, disabled, pets, pet_disabled)
    OMBREL_MODELDATA_COLUMN(TriStateWrapper, isolated, pets, pet_isolated)
    OMBREL_MODELDATA_COLUMN(TriStateWrapper, insured, pets, pet_insured)
    OMBREL_MODELDATA_COLUMN(TriStateWrapper, sterilized, pets, pet_sterilized)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, feedingInfo, pets, pet_feeding_info)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, treatmentInfo, pets, pet_treatment_info)
    // What the animal lists filter and sort by: name, owner, species, deceased mark.
    OMBREL_MODELDATA_CHANGED_BY(&name, &ownerGuid, &type, &disabled)

public:
    // "Rex (DUPONT) - chien Labrador"
    QString getGenericDisplay() const override;
};

// Declares `insured` again, a second wrapper of the same column: the name reaches this one, the
// list row's stays in the object and loads the same value, and this one is written last.
class PetModeldataFull : public PetModeldataLite
{
    Q_OBJECT
    OMBREL_MODELDATA(PetModeldataFull, PetModeldataLite)
    OMBREL_MODELDATA_COLUMN(StringWrapper, color, pets, pet_color)
    OMBREL_MODELDATA_COLUMN(StringWrapper, identifier, pets, pet_ident)
    OMBREL_MODELDATA_COLUMN(StringWrapper, sire, pets, pet_sire)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, details, pets, pet_details)
    OMBREL_MODELDATA_COLUMN(DateWrapper, vaxTyphus, pets, pet_vax_typhus)
    OMBREL_MODELDATA_COLUMN(DateWrapper, vaxLeucosis, pets, pet_vax_leucosis)
    OMBREL_MODELDATA_COLUMN(DateWrapper, vaxCoryza, pets, pet_vax_coryza)
    OMBREL_MODELDATA_COLUMN(DateWrapper, vaxRage, pets, pet_vax_rage)
    OMBREL_MODELDATA_COLUMN(DateWrapper, vaxParvovirose, pets, pet_vax_parvovirose)
    OMBREL_MODELDATA_COLUMN(DateWrapper, vaxRubarthSickness, pets, pet_vax_rubarth_sickness)
    OMBREL_MODELDATA_COLUMN(DateWrapper, vaxKennelCough, pets, pet_vax_kennel_cough)
    OMBREL_MODELDATA_COLUMN(DateWrapper, vaxCarreDistemper, pets, pet_vax_carre_distemper)
    OMBREL_MODELDATA_COLUMN(DateWrapper, vaxLeptospirosis, pets, pet_vax_leptospirosis)
    OMBREL_MODELDATA_COLUMN(DateWrapper, vaxLeishmaniasis, pets, pet_vax_leishmaniasis)
    OMBREL_MODELDATA_COLUMN(DateWrapper, vaxVermifuge, pets, pet_vax_vermifuge)
    OMBREL_MODELDATA_COLUMN(DateWrapper, vaxExternalParasite, pets, pet_vax_external_parasite)
    OMBREL_MODELDATA_COLUMN(DateWrapper, vaxTetanos, pets, pet_vax_tetanos)
    OMBREL_MODELDATA_COLUMN(DateWrapper, vaxGrippe, pets, pet_vax_grippe)
    OMBREL_MODELDATA_COLUMN(DateWrapper, vaxRhinopneumonie, pets, pet_vax_rhinopneumonie)
    OMBREL_MODELDATA_COLUMN(TriStateWrapper, fivPos, pets, pet_fiv_pos)
    OMBREL_MODELDATA_COLUMN(StringWrapper, vetoFirstname, pets, pet_veto_firstname)
    OMBREL_MODELDATA_COLUMN(StringWrapper, vetoLastname, pets, pet_veto_lastname)
    OMBREL_MODELDATA_COLUMN(StringWrapper, vetoClinic, pets, pet_veto_clinic)
    OMBREL_MODELDATA_COLUMN(EmailWrapper, vetoEmail, pets, pet_veto_email)
    OMBREL_MODELDATA_COLUMN(PhoneWrapper, vetoPhone, pets, pet_veto_phone)
    OMBREL_MODELDATA_COLUMN(StringWrapper, vetoAddress, pets, pet_veto_address)
    OMBREL_MODELDATA_COLUMN(StringWrapper, vetoAddressCompl, pets, pet_veto_address_compl)
    OMBREL_MODELDATA_COLUMN(StringWrapper, vetoZipcode, pets, pet_veto_zipcode)
    OMBREL_MODELDATA_COLUMN(StringWrapper, vetoCity, pets, pet_veto_city)
    OMBREL_MODELDATA_COLUMN(CountryWrapper, vetoCountry, pets, pet_veto_country)
    OMBREL_MODELDATA_COLUMN(TriStateWrapper, insured, pets, pet_insured)
    OMBREL_MODELDATA_COLUMN(StringWrapper, insured_company, pets, pet_insured_company)
    OMBREL_MODELDATA_COLUMN(StringWrapper, insured_police, pets, pet_insured_police)
    OMBREL_MODELDATA_COLUMN(DateWrapper, veto_last_passage, pets, pet_veto_last_passage)
    OMBREL_MODELDATA_COLUMN(DateWrapper, marechal_last_passage, pets, pet_marechal_last_passage)
    OMBREL_MODELDATA_COLUMN(DateWrapper, dentiste_last_passage, pets, pet_dentiste_last_passage)
};

// Holds PetModeldataLite rows through ListModelWrapper, so a list built from it has the row's
// columns and never the full sheet's vaccine, vet or insurance fields. The .cpp names this class
// in OMBREL_TYPES_MODULE_MEMBER, the only one of the three classes here entered there.
class PetModeldataLiteListWrapper : public ListModelWrapper<PetModeldataLite>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(PetModeldataLiteListWrapper, PetModeldataLite)
};

} // namespace Ombrel
