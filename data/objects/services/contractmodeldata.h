/*
 * Maps a sitter contract and its child records onto table columns, joined values and bound values,
 * each type keyed by its own guid. The animals, services, options, payments and visits point back
 * to the contract through contractGuid, while a visit task instead points to its visit and to one
 * contract service. The full contract gathers each kind of child as a sublist of these list
 * wrappers. The lite row keeps three cached values (state, signature state, last bill id) that its
 * protected slots recompute and signal. The full contract adds the visit supplement, computed in
 * the same pass that pushes each service's supplement into its rows.
 */
#pragma once
// A sitter contract, one client's order of pet-sitter visits: the list row (ContractModeldataLite),
// which follows where the contract stands and where its signature stands from the loaded dates and
// today's date and shows its last bill's number, and the full contract (ContractModeldataFull)
// with the visit category's pricing copied into it, its animals, services, options, payments,
// visits and visit tasks, and the animal supplement of one visit and of each service.

#include "data/objects/establishment/establishmentenums.h"
#include "data/objects/modeldata.h"
#include "data/objects/services/serviceenums.h"

#include <QString>

namespace Ombrel {

// The animal's own record (petInfoGuid) is its identity in the services' animal arrays; rows stored
// with the account key (petGuid) there are read too.
class ContractPetModeldata : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(ContractPetModeldata, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(ContractPetGuidWrapper, guid, contract_pets, contractpet_guid)
    OMBREL_MODELDATA_COLUMN(ContractGuidWrapper, contractGuid, contract_pets, contractpet_contract)
    OMBREL_MODELDATA_COLUMN(PetInfoGuidWrapper, petInfoGuid, contract_pets, contractpet_pet)
    OMBREL_MODELDATA_COLUMN(AnimalWrapper, petType, contract_pets, contractpet_type)
    OMBREL_MODELDATA_JOINED(StringWrapper, petName, pet_infos, petinfo_name)
    OMBREL_MODELDATA_JOINED(GenderWrapper, petGender, pet_infos, petinfo_gender)
    OMBREL_MODELDATA_JOINED(StringWrapper, petRace, pet_infos, petinfo_race)
    OMBREL_MODELDATA_JOINED(PetGuidWrapper, petGuid, pets, pet_guid)
};

// Backs the full contract's pets sublist, whose rows recomputeSuppl walks in its pass. petType is
// stored on contract_pets rather than joined from pet_infos, so it keeps the kind recorded on the
// contract even if the animal's own record differs.
class ContractPetModeldataListWrapper : public ListModelWrapper<ContractPetModeldata>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(ContractPetModeldataListWrapper, ContractPetModeldata)
};

// The title and pricing are copies of the catalogue service made when the contract was ordered.
class ContractServiceModeldata : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(ContractServiceModeldata, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(ContractServiceGuidWrapper, guid, contract_services, contractserv_guid)
    OMBREL_MODELDATA_COLUMN(ContractGuidWrapper, contractGuid, contract_services, contractserv_contract)
    OMBREL_MODELDATA_COLUMN(ServiceGuidWrapper, serviceGuid, contract_services, contractserv_service)
    OMBREL_MODELDATA_JOINED(ServiceCategoryWrapper, serviceType, services, service_category)
    OMBREL_MODELDATA_COLUMN(StringWrapper, title, contract_services, contractserv_title)
    OMBREL_MODELDATA_COLUMN(ArrayWrapper, pets, contract_services, contractserv_pets)
    OMBREL_MODELDATA_COLUMN(DecimalWrapper, coef, contract_services, contractserv_coef)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, includedInVisit, contract_services, contractserv_included_in_visit)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, usedPackUnits, contract_services, contractserv_used_servpack_units)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, basePrice, contract_services, contractserv_base_price)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, useCommon, contract_services, contractserv_use_common)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, inclAll, contract_services, contractserv_incl_all)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, inclDog, contract_services, contractserv_incl_dog)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, inclCat, contract_services, contractserv_incl_cat)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, inclHorse, contract_services, contractserv_incl_horse)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, inclOther, contract_services, contractserv_incl_other)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, supplAll, contract_services, contractserv_suppl_all)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, supplDog, contract_services, contractserv_suppl_dog)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, supplCat, contract_services, contractserv_suppl_cat)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, supplHorse, contract_services, contractserv_suppl_horse)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, supplOther, contract_services, contractserv_suppl_other)
    OMBREL_MODELDATA_BOUND(IntegerWrapper, tasksNb, &FakeTable::instance()->contractserv_task_count)
    // The animal supplement of one execution of the service; only its contract sets it.
    Q_PROPERTY(double serviceSuppl READ serviceSuppl NOTIFY serviceSupplChanged FINAL)

public:
    // Returns the cached value without recomputing. It reads 0.0 on a service that no contract has
    // recomputed yet, so a standalone row shows no supplement.
    double serviceSuppl() const { return m_serviceSuppl; }
    // Stores the value and signals when it differs from the stored one or either is not a
    // number; says whether it did. Not writable from QML.
    bool setServiceSuppl(double value);

Q_SIGNALS:
    // Carries no argument, so a listener reads serviceSuppl again to get the new value.
    void serviceSupplChanged();

private:
    // Starts at 0.0, which is a number, so a first set to 0.0 changes nothing and emits no signal,
    // while a first set to NaN emits one.
    double m_serviceSuppl = 0.0;
};

// Backs the full contract's services sublist. recomputeSuppl writes into the rows this list holds,
// so a service row added after that pass keeps its own serviceSuppl until the slot runs again.
class ContractServiceModeldataListWrapper : public ListModelWrapper<ContractServiceModeldata>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(ContractServiceModeldataListWrapper, ContractServiceModeldata)
};

// A priced option tied to one contract through contractGuid. Unlike a service, it joins no
// catalogue table, so its title, price, coef and repeat flag exist only in contract_options.
class ContractOptionModeldata : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(ContractOptionModeldata, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(ContractOptionGuidWrapper, guid, contract_options, contractopt_guid)
    OMBREL_MODELDATA_COLUMN(ContractGuidWrapper, contractGuid, contract_options, contractopt_contract)
    OMBREL_MODELDATA_COLUMN(StringWrapper, title, contract_options, contractopt_title)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, price, contract_options, contractopt_price)
    OMBREL_MODELDATA_COLUMN(DecimalWrapper, coef, contract_options, contractopt_coef)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, repeat, contract_options, contractopt_repeat)
};

// Backs the full contract's options sublist.
class ContractOptionModeldataListWrapper : public ListModelWrapper<ContractOptionModeldata>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(ContractOptionModeldataListWrapper, ContractOptionModeldata)
};

// A record of its own, not a payment of the establishment's general kind.
class ContractPayModeldata : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(ContractPayModeldata, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(ContractPayGuidWrapper, guid, contract_pays, contractpay_guid)
    OMBREL_MODELDATA_COLUMN(ContractGuidWrapper, contractGuid, contract_pays, contractpay_contract)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, deposit, contract_pays, contractpay_deposit)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, amount, contract_pays, contractpay_amount)
    OMBREL_MODELDATA_COLUMN(PaymentWrapper, type, contract_pays, contractpay_type)
    OMBREL_MODELDATA_COLUMN(DateTimeWrapper, done, contract_pays, contractpay_done)
    OMBREL_MODELDATA_COLUMN(StringWrapper, comment, contract_pays, contractpay_comment)
    OMBREL_MODELDATA_COLUMN(DateTimeWrapper, canceled, contract_pays, contractpay_canceled)
    OMBREL_MODELDATA_COLUMN(StringWrapper, reason, contract_pays, contractpay_reason)
};

// Backs the full contract's pays sublist, one row per payment, each with its own done and canceled
// datetimes.
class ContractPayModeldataListWrapper : public ListModelWrapper<ContractPayModeldata>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(ContractPayModeldataListWrapper, ContractPayModeldata)
};

// The SMS identifiers of the check-in and check-out are no columns of it: never read nor written.
class InterventionModeldata : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(InterventionModeldata, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(InterventionGuidWrapper, guid, interventions, inter_guid)
    OMBREL_MODELDATA_COLUMN(ContractGuidWrapper, contractGuid, interventions, inter_contract)
    OMBREL_MODELDATA_COLUMN(UserGuidWrapper, sitterGuid, interventions, inter_sitter)
    OMBREL_MODELDATA_JOINED(StringWrapper, sitterFirstname, users, user_firstname)
    OMBREL_MODELDATA_JOINED(StringWrapper, sitterLastname, users, user_lastname)
    OMBREL_MODELDATA_JOINED(StringWrapper, parentFirstname, parent_infos, parentinfo_firstname)
    OMBREL_MODELDATA_JOINED(StringWrapper, parentLastname, parent_infos, parentinfo_lastname)
    OMBREL_MODELDATA_COLUMN(DateWrapper, date, interventions, inter_date)
    OMBREL_MODELDATA_COLUMN(TimeWrapper, requestedBeginTime, interventions, inter_requested_begin_time)
    OMBREL_MODELDATA_COLUMN(TimeWrapper, requestedEndTime, interventions, inter_requested_end_time)
    OMBREL_MODELDATA_COLUMN(TimeWrapper, estimatedBeginTime, interventions, inter_estimated_begin_time)
    OMBREL_MODELDATA_COLUMN(TimeWrapper, estimatedEndTime, interventions, inter_estimated_end_time)
    OMBREL_MODELDATA_COLUMN(DateTimeWrapper, checkinDatetime, interventions, inter_checkin_datetime)
    OMBREL_MODELDATA_COLUMN(DecimalWrapper, checkinGpsLat, interventions, inter_checkin_gps_lat)
    OMBREL_MODELDATA_COLUMN(DecimalWrapper, checkinGpsLon, interventions, inter_checkin_gps_lon)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, checkinSitterNotes, interventions, inter_checkin_sitter_notes)
    OMBREL_MODELDATA_COLUMN(DateTimeWrapper, checkoutDatetime, interventions, inter_checkout_datetime)
    OMBREL_MODELDATA_COLUMN(DecimalWrapper, checkoutGpsLat, interventions, inter_checkout_gps_lat)
    OMBREL_MODELDATA_COLUMN(DecimalWrapper, checkoutGpsLon, interventions, inter_checkout_gps_lon)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, checkoutSitterNotes, interventions, inter_checkout_sitter_notes)

public:
    // "le 05/03/2024 à 09:30 (chez Martin, par Julie)", "… non assigné)" without a sitter.
    QString getGenericDisplay() const override;
};

// Backs the full contract's interventions sublist. Each visit keeps requested and estimated begin
// and end times beside check-in and check-out stamps with GPS and notes, so the planned, estimated
// and actual times of one visit sit on one row.
class InterventionModeldataListWrapper : public ListModelWrapper<InterventionModeldata>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(InterventionModeldataListWrapper, InterventionModeldata)
};

// intertask_done is no column of it: never read nor written.
class InterventionTaskModeldata : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(InterventionTaskModeldata, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(InterventionTaskGuidWrapper, guid, intervention_tasks, intertask_guid)
    OMBREL_MODELDATA_COLUMN(InterventionGuidWrapper, interventionGuid, intervention_tasks, intertask_inter)
    OMBREL_MODELDATA_COLUMN(ContractServiceGuidWrapper, contractServiceGuid, intervention_tasks, intertask_contractserv)
};

// Backs the full contract's tasks sublist. Each row links one visit to one contract service, so a
// service done at three visits needs three task rows, one per interventionGuid.
class InterventionTaskModeldataListWrapper : public ListModelWrapper<InterventionTaskModeldata>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(InterventionTaskModeldataListWrapper, InterventionTaskModeldata)
};

// The row shown in contract lists. The parent names and the last bill's fields are joined from
// parent_infos and bills, and interCount and the first and last visit dates are bound values
// rather than columns of contracts. The three properties declared below are not stored at all:
// they are caches that the protected slots fill and signal.
class ContractModeldataLite : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(ContractModeldataLite, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(ContractGuidWrapper, guid, contracts, contract_guid)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, number, contracts, contract_number)
    OMBREL_MODELDATA_COLUMN(ParentInfoGuidWrapper, parentGuid, contracts, contract_parent)
    OMBREL_MODELDATA_JOINED(StringWrapper, parentFirstname, parent_infos, parentinfo_firstname)
    OMBREL_MODELDATA_JOINED(StringWrapper, parentLastname, parent_infos, parentinfo_lastname)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, reccuring, contracts, contract_reccuring)
    OMBREL_MODELDATA_COLUMN(ApplicationWrapper, origin, contracts, contract_origin)
    OMBREL_MODELDATA_COLUMN(DateTimeWrapper, requested, contracts, contract_requested)
    OMBREL_MODELDATA_COLUMN(DateTimeWrapper, validated, contracts, contract_validated)
    OMBREL_MODELDATA_COLUMN(DateTimeWrapper, invited, contracts, contract_invited)
    OMBREL_MODELDATA_COLUMN(DateTimeWrapper, signature, contracts, contract_signed)
    OMBREL_MODELDATA_COLUMN(DateTimeWrapper, confirmed, contracts, contract_confirmed)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, deleted, contracts, contract_deleted)
    OMBREL_MODELDATA_COLUMN(DateTimeWrapper, finished, contracts, contract_finished)
    OMBREL_MODELDATA_COLUMN(DateTimeWrapper, canceled, contracts, contract_canceled)
    OMBREL_MODELDATA_COLUMN(StringWrapper, canceledReason, contracts, contract_canceled_reason)
    OMBREL_MODELDATA_COLUMN(StringWrapper, canceledReasonParent, contracts, contract_canceled_reason_parent)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, totalPrice, contracts, contract_total_price)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, remainPrice, contracts, contract_remain_price)
    OMBREL_MODELDATA_COLUMN(StringWrapper, currency, contracts, contract_currency)
    OMBREL_MODELDATA_COLUMN(StringWrapper, parentNotes, contracts, contract_parent_notes)
    OMBREL_MODELDATA_COLUMN(StringWrapper, sitterNotes, contracts, contract_sitter_notes)
    OMBREL_MODELDATA_JOINED(BillGuidWrapper, lastBillGuid, bills, bill_guid)
    OMBREL_MODELDATA_JOINED(DateWrapper, lastBillDate, bills, bill_date)
    OMBREL_MODELDATA_JOINED(IntegerWrapper, lastBillNumber, bills, bill_number)
    OMBREL_MODELDATA_JOINED(BooleanWrapper, lastBillCredit, bills, bill_crediting)
    OMBREL_MODELDATA_BOUND(IntegerWrapper, interCount, &FakeTable::instance()->contract_inter_nb)
    OMBREL_MODELDATA_BOUND(DateWrapper, firstInterDate, &FakeTable::instance()->contract_first_inter_date)
    OMBREL_MODELDATA_BOUND(DateWrapper, lastInterDate, &FakeTable::instance()->contract_last_inter_date)
    // "2024-17": the last bill's year and number; empty without a valid date and a number of 1 or more.
    Q_PROPERTY(QString lastBillId READ lastBillId NOTIFY lastBillIdChanged FINAL)
    // Where the contract stands, from the loaded dates and today's date; never BASKET.
    Q_PROPERTY(ContractStates::Type state READ state NOTIFY stateChanged FINAL)
    // Where its signature stands, likewise.
    Q_PROPERTY(SignatureState::Type signState READ signState NOTIFY signStateChanged FINAL)

public:
    // Returns a reference to the cached text, not a value computed on read. Copy it if it must
    // outlive a later recompute.
    const QString &lastBillId() const { return m_lastBillId; }
    // Returns the cached state. Reading it does not look at today's date again.
    ContractStates::Type state() const { return m_state; }
    // Returns the cached signature state. Reading it does not recompute.
    SignatureState::Type signState() const { return m_signState; }

    // "Contrat n°42 (MARTIN)", then " - annulé" once cancelled.
    QString getGenericDisplay() const override;

Q_SIGNALS:
    // Carries no argument, unlike the two signals below, so a listener reads lastBillId again.
    void lastBillIdChanged();
    // Carries the new state, so a connected slot need not read it back.
    void stateChanged(ContractStates::Type state);
    // Carries the new signature state, like stateChanged.
    void signStateChanged(SignatureState::Type signState);

protected Q_SLOTS:
    // Reads today's date on each run. A row held past midnight therefore keeps the state computed
    // the day before until this slot runs again.
    void recomputeState();
    // Depends on today's date in the same way, so its result likewise goes stale until it runs
    // again.
    void recomputeSignState();
    // Worked example: a last bill dated in 2023 with number 128 gives "2023-128". A number of 0,
    // or no valid bill date, gives empty text.
    void recomputeLastBillId();

private:
    // Empty until recomputeLastBillId stores a text.
    QString m_lastBillId;
    // Since state is never BASKET, this UNKNOWN is what a fresh row reports until recomputeState
    // first runs.
    ContractStates::Type m_state = ContractStates::UNKNOWN;
    // UNKNOWN until recomputeSignState first runs.
    SignatureState::Type m_signState = SignatureState::UNKNOWN;
};

// Holds lite rows, which carry none of the full contract's pricing copies or sublists. A row's
// recomputes therefore cover only state, signature and last bill.
class ContractModeldataLiteListWrapper : public ListModelWrapper<ContractModeldataLite>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(ContractModeldataLiteListWrapper, ContractModeldataLite)
};

// Inherits the lite row's columns, caches and slots, and adds the visit category's pricing as
// stored on contracts. The visit* columns mirror, per animal kind, the incl* and supplement
// columns that each contract service carries. It also adds the rebate, parent discount, voucher
// and used pack units, the bound PDF size and six sublists, one per child table named in each
// sublist.
class ContractModeldataFull : public ContractModeldataLite
{
    Q_OBJECT
    OMBREL_MODELDATA(ContractModeldataFull, ContractModeldataLite)
    OMBREL_MODELDATA_COLUMN(VisitCategoryGuidWrapper, visitGuid, contracts, contract_visit_guid)
    OMBREL_MODELDATA_COLUMN(StringWrapper, visitTitle, contracts, contract_visit_title)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, visitBasePrice, contracts, contract_visit_base_price)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, visitUseCommon, contracts, contract_visit_use_common)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, visitInclAll, contracts, contract_visit_incl_all)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, visitInclDog, contracts, contract_visit_incl_dog)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, visitInclCat, contracts, contract_visit_incl_cat)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, visitInclHorse, contracts, contract_visit_incl_horse)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, visitInclOther, contracts, contract_visit_incl_other)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, visitSupplAll, contracts, contract_visit_suppl_all)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, visitSupplDog, contracts, contract_visit_suppl_dog)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, visitSupplCat, contracts, contract_visit_suppl_cat)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, visitSupplHorse, contracts, contract_visit_suppl_horse)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, visitSupplOther, contracts, contract_visit_suppl_other)
    OMBREL_MODELDATA_COLUMN(DecimalWrapper, visitRebateValue, contracts, contract_visit_rebate_value)
    OMBREL_MODELDATA_COLUMN(UnitWrapper, visitRebateUnit, contracts, contract_visit_rebate_unit)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, usedPackUnits, contracts, contract_used_visitpack_units)
    OMBREL_MODELDATA_COLUMN(StringWrapper, parentDiscountTitle, contracts, contract_parent_discount_title)
    OMBREL_MODELDATA_COLUMN(PercentWrapper, parentDiscountValue, contracts, contract_parent_discount_value)
    OMBREL_MODELDATA_COLUMN(DecimalWrapper, voucherValue, contracts, contract_voucher_value)
    OMBREL_MODELDATA_COLUMN(StringWrapper, voucherLabel, contracts, contract_voucher_label)
    OMBREL_MODELDATA_COLUMN(UnitWrapper, voucherUnit, contracts, contract_voucher_unit)
    OMBREL_MODELDATA_BOUND(IntegerWrapper, contractPdfSize, &FakeTable::instance()->contract_pdf_size)
    OMBREL_MODELDATA_SUBLIST(Ombrel::ContractPetModeldataListWrapper, ContractPetSublist, pets, contract_pets)
    OMBREL_MODELDATA_SUBLIST(Ombrel::ContractServiceModeldataListWrapper, ContractServiceSublist, services, contract_services)
    OMBREL_MODELDATA_SUBLIST(Ombrel::ContractOptionModeldataListWrapper, ContractOptionSublist, options, contract_options)
    OMBREL_MODELDATA_SUBLIST(Ombrel::ContractPayModeldataListWrapper, ContractPaySublist, pays, contract_pays)
    OMBREL_MODELDATA_SUBLIST(Ombrel::InterventionModeldataListWrapper, InterventionSublist, interventions, interventions)
    OMBREL_MODELDATA_SUBLIST(Ombrel::InterventionTaskModeldataListWrapper, InterventionTaskSublist, tasks, intervention_tasks)
    // The animal supplement of one visit, from the contract's animals and the copied pricing.
    Q_PROPERTY(double visitSuppl READ visitSuppl NOTIFY visitSupplChanged FINAL)

public:
    // Returns the cached supplement; it is 0.0 until recomputeSuppl first runs.
    double visitSuppl() const { return m_visitSuppl; }

Q_SIGNALS:
    // Carries no argument, so a listener reads visitSuppl again.
    void visitSupplChanged();

protected Q_SLOTS:
    // Also sets every service's serviceSuppl. One pass over the animals and the services.
    void recomputeSuppl();

private:
    // Starts at 0.0 and changes only through recomputeSuppl's pass.
    double m_visitSuppl = 0.0;
};

} // namespace Ombrel
