/*
 * Declares the row objects the contract screens read. Each class maps table columns, joined
 * columns and server-bound values through the OMBREL_MODELDATA macros and is keyed by its guid
 * column. The meeting booking and the list row also hold values the source computes from loaded
 * values. Each computed value sits in a private member, is recomputed when a watched wrapper
 * signals oldValueChanged, and is announced by its own signal only when it differs. The list row
 * forwards its state, sign state and bill label signals to changed(), so list filters and sorts
 * see them. The full record extends the list row with four sublists built from the sub-records
 * declared here.
 */
#pragma once
// A training contract: a client's registration to a trainer's course or a groomer's care series.
// The list row (TrainingContractModeldataLite) follows where the registration stands, where its
// signature stands on the clock's day, and its last bill's number; the full record adds the
// booked meetings, the animals taking part, the options and the payments. The sub-records are
// here too, with the animal-side view of a participation.

#include "data/objects/clients/contactmodeldata.h"
#include "data/objects/establishment/establishmentenums.h"
#include "data/objects/establishment/paymentmodeldata.h"
#include "data/objects/modeldata.h"
#include "data/objects/services/serviceenums.h"

#include <QString>
#include <QTime>

namespace Ombrel {

// The meeting's columns are joined: the row is one booking of a meeting by one contract, at the
// meeting's place (the address base).
class TrainingContractMeetingModeldata : public AddressModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(TrainingContractMeetingModeldata, AddressModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(TrainingContractMeetingGuidWrapper, guid, training_contract_meetings, tcm_guid)
    OMBREL_MODELDATA_COLUMN(DecimalWrapper, trainingDiscountValue, training_contract_meetings, tcm_training_discount_value)
    OMBREL_MODELDATA_COLUMN(UnitWrapper, trainingDiscountUnit, training_contract_meetings, tcm_training_discount_unit)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, usedTrainingPackUnits, training_contract_meetings, tcm_used_trainingpack_units)
    OMBREL_MODELDATA_COLUMN(DateTimeWrapper, canceled, training_contract_meetings, tcm_canceled)
    OMBREL_MODELDATA_COLUMN(MeetingGuidWrapper, meetingGuid, training_contract_meetings, tcm_meeting)
    OMBREL_MODELDATA_JOINED(StringWrapper, meetingTitle, meetings, meeting_title)
    OMBREL_MODELDATA_JOINED(DateWrapper, meetingDate, meetings, meeting_date)
    OMBREL_MODELDATA_JOINED(TimeWrapper, meetingTimeBegin, meetings, meeting_start_time)
    OMBREL_MODELDATA_JOINED(IntegerWrapper, meetingDuration, meetings, meeting_duration)
    OMBREL_MODELDATA_JOINED(DateTimeWrapper, meetingCanceled, meetings, meeting_canceled)
    OMBREL_MODELDATA_JOINED(AnimalWrapper, meetingPetType, meetings, meeting_pet_type)
    OMBREL_MODELDATA_JOINED(PriceWrapper, meetingBasePrice, meetings, meeting_single_price)
    OMBREL_MODELDATA_JOINED(TextBlkWrapper, meetingComplInfo, meetings, meeting_compl)
    OMBREL_MODELDATA_JOINED(UserGuidWrapper, trainerGuid, meetings, meeting_trainer)
    OMBREL_MODELDATA_JOINED(StringWrapper, trainerFirstname, users, user_firstname)
    OMBREL_MODELDATA_JOINED(StringWrapper, trainerLastname, users, user_lastname)
    OMBREL_MODELDATA_BOUND(IntegerWrapper, nbParticipants, &FakeTable::instance()->tcm_participant_count)
    // (participants − used pack units) × the base price less the meeting's discount; 0 until loaded.
    Q_PROPERTY(double computedPrice READ computedPrice NOTIFY computedPriceChanged FINAL)
    // "hh:mm": the start plus a positive duration, wrapping past midnight; empty without a valid start.
    Q_PROPERTY(QString computedTimeEnd READ computedTimeEnd NOTIFY computedTimeEndChanged FINAL)
    // "1h 30min"; empty for no positive duration.
    Q_PROPERTY(QString computedDuration READ computedDuration NOTIFY computedDurationChanged FINAL)

public:
    // Stays 0.0 until participants, used pack units, base price, discount value or discount unit
    // first signals a change, since the constructor computes nothing. For example, 5 participants
    // with 2 used pack units bill 3, while 1 participant with 3 used units bills −2 and gives a
    // negative price.
    double computedPrice() const { return m_computedPrice; }
    // Formats the stored end time with timeFormat. An invalid stored time gives an empty string:
    // that is the case before the start or duration first changes, and whenever the loaded start
    // is invalid.
    QString computedTimeEnd() const;
    // Empty until the duration first signals a change. After that it is the TrainingTexts duration
    // text of the loaded minutes.
    const QString &computedDuration() const { return m_computedDuration; }

    // They read loaded values and signal only a real change.
    void recomputePrice();
    // Starts from the loaded start time and calls TrainingTexts::addMinutes only when the start is
    // valid and the duration is above 0. A duration of 0 or less therefore leaves the start
    // itself, so 14:00 with 0 minutes gives 14:00. The start and the duration both drive it.
    void recomputeTimeEnd();
    // Stores the text through TrainingTexts::storeIfChanged and emits only when that call reports
    // a change. Only the duration drives it, and its connection is made after the end time's, so
    // on a duration change the end time is recomputed first.
    void recomputeDuration();

Q_SIGNALS:
    // Emitted after the new price is stored. A NaN result is stored and emitted every time,
    // because the equality test that skips the signal never holds for NaN.
    void computedPriceChanged();
    // Emitted when the recomputed QTime differs from the stored one; the comparison happens before
    // any formatting.
    void computedTimeEndChanged();
    // Emitted only when storeIfChanged reports that the text differed.
    void computedDurationChanged();

private:
    // The amount Cents::toAmount gives for the discounted per-participant cents times the paying
    // count. That count is taken in 64 bits before the product.
    double m_computedPrice = 0.0;
    // Kept as a QTime rather than text, so recomputeTimeEnd compares times and the format is
    // applied on each read.
    QTime m_computedTimeEnd;
    // Written only through TrainingTexts::storeIfChanged in recomputeDuration.
    QString m_computedDuration;
};

// One participant row of a booked meeting, carrying the participant's pet and parent keys with
// their joined names. participantMeetingGuid uses the same guid wrapper type as the meeting
// booking's key, and it is the only column that drives changed().
class TrainingContractParticipantModeldata : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(TrainingContractParticipantModeldata, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(TrainingContractMeetingParticipantGuidWrapper, guid, training_contract_meetings_participants, tcmp_guid)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, participantReport, training_contract_meetings_participants, tcmp_trainer_notes)
    OMBREL_MODELDATA_COLUMN(TrainingContractMeetingGuidWrapper, participantMeetingGuid, training_contract_meetings_participants, tcmp_trainingcontractmeeting)
    OMBREL_MODELDATA_COLUMN(PetInfoGuidWrapper, participantPetGuid, training_contract_meetings_participants, tcmp_pet)
    OMBREL_MODELDATA_COLUMN(ParentInfoGuidWrapper, participantParentGuid, training_contract_meetings_participants, tcmp_parent)
    OMBREL_MODELDATA_COLUMN(ParticipantStateWrapper, participantState, training_contract_meetings_participants, tcmp_state)
    OMBREL_MODELDATA_JOINED(StringWrapper, parentFirstname, parent_infos, parentinfo_firstname)
    OMBREL_MODELDATA_JOINED(StringWrapper, parentLastname, parent_infos, parentinfo_lastname)
    OMBREL_MODELDATA_JOINED(StringWrapper, petName, pet_infos, petinfo_name)
    OMBREL_MODELDATA_JOINED(AnimalWrapper, petType, pet_infos, petinfo_type)
    OMBREL_MODELDATA_JOINED(GenderWrapper, petGender, pet_infos, petinfo_gender)
    OMBREL_MODELDATA_JOINED(ParentGuidWrapper, parentGuidAlt, parents, parent_guid)
    OMBREL_MODELDATA_JOINED(PetGuidWrapper, petGuidAlt, pets, pet_guid)
    OMBREL_MODELDATA_CHANGED_BY(&participantMeetingGuid)
    // The participant lists filter by meeting and sort by key as edited: they follow a participant
    // moved to another meeting before it is saved, and after a reload once the edit follows it.
    OMBREL_MODELDATA_EDITS_CHANGED_BY(&guid, &participantMeetingGuid)
};

// The trainer basket's option derives from it.
class TrainingContractOptionModeldata : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(TrainingContractOptionModeldata, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(TrainingContractOptionGuidWrapper, guid, training_contract_options, tco_guid)
    OMBREL_MODELDATA_COLUMN(StringWrapper, title, training_contract_options, tco_title)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, repeat, training_contract_options, tco_repeat)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, price, training_contract_options, tco_price)
    OMBREL_MODELDATA_COLUMN(DecimalWrapper, coef, training_contract_options, tco_coef)
};

// The payment's columns, then the link row's key, which keys the object: a contract's payments
// are found by their link rows.
class TrainingContractPayModeldata : public PaymentModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(TrainingContractPayModeldata, PaymentModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(TrainingContractPayGuidWrapper, guid, training_contract_pays, tcp_guid)
};

// A participation seen from the animal: its roll call and notes, with the contract's and the
// meeting's key columns.
class PetTrainingParticipationModeldata : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(PetTrainingParticipationModeldata, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(TrainingContractMeetingParticipantGuidWrapper, guid, training_contract_meetings_participants, tcmp_guid)
    OMBREL_MODELDATA_COLUMN(ParticipantStateWrapper, participationState, training_contract_meetings_participants, tcmp_state)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, participationNotes, training_contract_meetings_participants, tcmp_trainer_notes)
    OMBREL_MODELDATA_JOINED(DateTimeWrapper, participationCancled, training_contract_meetings, tcm_canceled)
    OMBREL_MODELDATA_JOINED(TrainingContractGuidWrapper, contractGuid, training_contracts, tc_guid)
    OMBREL_MODELDATA_JOINED(IntegerWrapper, contractNum, training_contracts, tc_number)
    OMBREL_MODELDATA_JOINED(DateTimeWrapper, contractRequested, training_contracts, tc_requested)
    OMBREL_MODELDATA_JOINED(DateTimeWrapper, contractCanceled, training_contracts, tc_canceled)
    OMBREL_MODELDATA_JOINED(MeetingGuidWrapper, meetingGuid, meetings, meeting_guid)
    OMBREL_MODELDATA_JOINED(StringWrapper, meetingTitle, meetings, meeting_title)
    OMBREL_MODELDATA_JOINED(DateWrapper, meetingDate, meetings, meeting_date)
    OMBREL_MODELDATA_JOINED(TimeWrapper, meetingTime, meetings, meeting_start_time)
    OMBREL_MODELDATA_JOINED(DateTimeWrapper, meetingCanceled, meetings, meeting_canceled)
};

// Row type of the full record's meetings sublist; the source registers it in the types module.
class TrainingContractMeetingModeldataListWrapper : public ListModelWrapper<TrainingContractMeetingModeldata>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(TrainingContractMeetingModeldataListWrapper, TrainingContractMeetingModeldata)
};

// Row type of the full record's participants sublist; the source registers it in the types module.
class TrainingContractParticipantModeldataListWrapper : public ListModelWrapper<TrainingContractParticipantModeldata>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(TrainingContractParticipantModeldataListWrapper, TrainingContractParticipantModeldata)
};

// Row type of the full record's options sublist; the source registers it in the types module.
class TrainingContractOptionModeldataListWrapper : public ListModelWrapper<TrainingContractOptionModeldata>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(TrainingContractOptionModeldataListWrapper, TrainingContractOptionModeldata)
};

// Row type of the full record's payments sublist; the source registers it in the types module.
class TrainingContractPayModeldataListWrapper : public ListModelWrapper<TrainingContractPayModeldata>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(TrainingContractPayModeldataListWrapper, TrainingContractPayModeldata)
};

// Registered in the types module by the source, but not used by any of the full record's sublists.
class PetTrainingParticipationModeldataListWrapper : public ListModelWrapper<PetTrainingParticipationModeldata>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(PetTrainingParticipationModeldataListWrapper, PetTrainingParticipationModeldata)
};

// The list row of a contract, whose constructor wires three computed values. The state follows the
// requested, validated, confirmed, canceled and deleted stamps. The sign state follows guid,
// signature, invited, validated, canceled, the last meeting date and every GlobalClock tick. The
// bill label follows the last bill's date and number. Module, parent, the totals, last bill credit
// and guid, deleted, canceled, parent names and number drive changed() directly.
class TrainingContractModeldataLite : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(TrainingContractModeldataLite, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(TrainingContractGuidWrapper, guid, training_contracts, tc_guid)
    OMBREL_MODELDATA_COLUMN(ModuleWrapper, module, training_contracts, tc_module)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, number, training_contracts, tc_number)
    OMBREL_MODELDATA_COLUMN(ParentInfoGuidWrapper, parentGuid, training_contracts, tc_parent)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, reccuring, training_contracts, tc_reccuring)
    OMBREL_MODELDATA_COLUMN(ApplicationWrapper, origin, training_contracts, tc_origin)
    OMBREL_MODELDATA_COLUMN(DateTimeWrapper, requested, training_contracts, tc_requested)
    OMBREL_MODELDATA_COLUMN(DateTimeWrapper, validated, training_contracts, tc_validated)
    OMBREL_MODELDATA_COLUMN(DateTimeWrapper, invited, training_contracts, tc_invited)
    OMBREL_MODELDATA_COLUMN(DateTimeWrapper, signature, training_contracts, tc_signed)
    OMBREL_MODELDATA_COLUMN(DateTimeWrapper, confirmed, training_contracts, tc_confirmed)
    OMBREL_MODELDATA_COLUMN(DateTimeWrapper, canceled, training_contracts, tc_canceled)
    OMBREL_MODELDATA_COLUMN(StringWrapper, canceledReason, training_contracts, tc_canceled_reason)
    OMBREL_MODELDATA_COLUMN(StringWrapper, canceledReasonParent, training_contracts, tc_canceled_reason_parent)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, deleted, training_contracts, tc_deleted)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, totalPrice, training_contracts, tc_total_price)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, remainPrice, training_contracts, tc_remain_price)
    OMBREL_MODELDATA_COLUMN(StringWrapper, currency, training_contracts, tc_currency)
    OMBREL_MODELDATA_JOINED(StringWrapper, parentFirstname, parent_infos, parentinfo_firstname)
    OMBREL_MODELDATA_JOINED(StringWrapper, parentLastname, parent_infos, parentinfo_lastname)
    OMBREL_MODELDATA_JOINED(ParentGuidWrapper, parentGuidAlt, parents, parent_guid)
    OMBREL_MODELDATA_JOINED(HotelGuidWrapper, hotelGuid, hotels, hotel_guid)
    // Meeting count and dates, computed by the server.
    OMBREL_MODELDATA_BOUND(IntegerWrapper, interCount, &FakeTable::instance()->contract_inter_nb)
    OMBREL_MODELDATA_BOUND(DateWrapper, firstInterDate, &FakeTable::instance()->contract_first_inter_date)
    OMBREL_MODELDATA_BOUND(DateWrapper, lastInterDate, &FakeTable::instance()->contract_last_inter_date)
    OMBREL_MODELDATA_JOINED(BillGuidWrapper, lastBillGuid, bills, bill_guid)
    OMBREL_MODELDATA_JOINED(DateWrapper, lastBillDate, bills, bill_date)
    OMBREL_MODELDATA_JOINED(IntegerWrapper, lastBillNumber, bills, bill_number)
    OMBREL_MODELDATA_JOINED(BooleanWrapper, lastBillCredit, bills, bill_crediting)
    // "2024-17": the last bill's year and number; empty without a valid date and a number of 1 or more.
    Q_PROPERTY(QString lastBillId READ lastBillId NOTIFY lastBillIdChanged FINAL)
    // Where the registration stands, from its loaded stamps; UNKNOWN for a deleted one.
    Q_PROPERTY(ContractStates::Type state READ state NOTIFY stateChanged FINAL)
    // Where its signature stands, from its loaded stamps and today's date.
    Q_PROPERTY(SignatureState::Type signState READ signState NOTIFY signStateChanged FINAL)

public:
    // Empty until the last bill's date or number first signals a change. After that it is
    // yearNumberLabel of both, called with false as its third argument.
    const QString &lastBillId() const { return m_lastBillId; }
    // UNKNOWN until a watched stamp first changes. It also reads UNKNOWN for a deleted row and for
    // one with no requested, validated or canceled stamp. For example, a deleted row with a cancel
    // stamp still reads UNKNOWN, and a row both validated and cancelled reads CANCELED.
    ContractStates::Type state() const { return m_state; }
    // UNKNOWN only before the first recompute, which the next clock tick or watched stamp change
    // triggers. After that it is always SIGNED, UNSIGNABLE, SIGNING or UNSIGNED.
    SignatureState::Type signState() const { return m_signState; }

    // "Inscription n°42 (MARTIN)", then " - annulé" once cancelled, from the loaded values.
    QString getGenericDisplay() const override;

    // They read loaded values and signal only a real change.
    void recomputeState();
    // For example, a validated, invited, unsigned row whose last meeting is today reads SIGNING.
    // The first tick after the clock's date passes that meeting turns it UNSIGNABLE, and a
    // signature stamp turns it SIGNED whatever else is set.
    void recomputeSignState();
    // Rebuilds the label from the loaded last bill date and number and emits only when
    // storeIfChanged reports a new text; that emission also fires changed().
    void recomputeLastBillId();

Q_SIGNALS:
    // Connected to changed() in the constructor, so a list row refreshes when its label moves.
    void lastBillIdChanged();
    // Carries the new state and is also forwarded to changed().
    void stateChanged(ContractStates::Type state);
    // Carries the new sign state and is also forwarded to changed(), so a clock tick that passes
    // the last meeting date refreshes the list rows.
    void signStateChanged(SignatureState::Type signState);

private:
    // Written only through TrainingTexts::storeIfChanged.
    QString m_lastBillId;
    // Starts as UNKNOWN, the same state as a row with no stamps, so loading such a row emits
    // nothing.
    ContractStates::Type m_state = ContractStates::UNKNOWN;
    // Starts as UNKNOWN, which no recompute produces, so the first recompute always emits.
    SignatureState::Type m_signState = SignatureState::UNKNOWN;
};

// Nothing of the full record's own drives changed() or a computed value.
class TrainingContractModeldataFull : public TrainingContractModeldataLite
{
    Q_OBJECT
    OMBREL_MODELDATA(TrainingContractModeldataFull, TrainingContractModeldataLite)
    OMBREL_MODELDATA_COLUMN(StringWrapper, parentNotes, training_contracts, tc_parent_notes)
    OMBREL_MODELDATA_COLUMN(StringWrapper, trainerNotes, training_contracts, tc_trainer_notes)
    OMBREL_MODELDATA_COLUMN(StringWrapper, parentDiscountTitle, training_contracts, tc_parent_discount_title)
    OMBREL_MODELDATA_COLUMN(PercentWrapper, parentDiscountValue, training_contracts, tc_parent_discount_value)
    OMBREL_MODELDATA_COLUMN(DecimalWrapper, voucherValue, training_contracts, tc_voucher_value)
    OMBREL_MODELDATA_COLUMN(StringWrapper, voucherLabel, training_contracts, tc_voucher_label)
    OMBREL_MODELDATA_COLUMN(UnitWrapper, voucherUnit, training_contracts, tc_voucher_unit)
    OMBREL_MODELDATA_COLUMN(StringWrapper, mangoPayPreAuthId, training_contracts, tc_mangopay_preauthid)
    OMBREL_MODELDATA_JOINED(StringWrapper, hotelTitle, hotels, hotel_title)
    OMBREL_MODELDATA_JOINED(PhoneWrapper, hotelPhone, hotels, hotel_phone)
    OMBREL_MODELDATA_JOINED(EmailWrapper, hotelEmail, hotels, hotel_email)
    OMBREL_MODELDATA_JOINED(StringWrapper, hotelCity, hotels, hotel_city)
    OMBREL_MODELDATA_JOINED(CountryWrapper, hotelCountry, hotels, hotel_country)
    OMBREL_MODELDATA_JOINED(StringWrapper, hotelZipCode, hotels, hotel_zipcode)
    OMBREL_MODELDATA_BOUND(PriceWrapper, oAppDeposit, &FakeTable::instance()->oapp_deposit)
    OMBREL_MODELDATA_BOUND(PriceWrapper, oAppDepositParentFees, &FakeTable::instance()->oapp_deposit_parent_fees)
    OMBREL_MODELDATA_BOUND(PriceWrapper, oAppDepositTotal, &FakeTable::instance()->oapp_deposit_total)
    OMBREL_MODELDATA_BOUND(PriceWrapper, oAppRemainParentFees, &FakeTable::instance()->oapp_remain_parent_fees)
    OMBREL_MODELDATA_BOUND(PriceWrapper, oAppRemainTotal, &FakeTable::instance()->oapp_remain_total)
    OMBREL_MODELDATA_BOUND(IntegerWrapper, contractPdfSize, &FakeTable::instance()->contract_pdf_size)
    OMBREL_MODELDATA_SUBLIST(Ombrel::TrainingContractMeetingModeldataListWrapper, TrainingContractMeetingSublist,
                             meetings, training_contract_meetings)
    OMBREL_MODELDATA_SUBLIST(Ombrel::TrainingContractParticipantModeldataListWrapper,
                             TrainingContractParticipantSublist, participants, training_contract_meetings_participants)
    OMBREL_MODELDATA_SUBLIST(Ombrel::TrainingContractOptionModeldataListWrapper, TrainingContractOptionSublist, options,
                             training_contract_options)
    OMBREL_MODELDATA_SUBLIST(Ombrel::TrainingContractPayModeldataListWrapper, TrainingContractPaySublist, payments,
                             training_contract_pays)
};

// Registered in the types module by the source. Each of its rows holds its own clock connection
// and re-evaluates its sign state on every tick.
class TrainingContractModeldataLiteListWrapper : public ListModelWrapper<TrainingContractModeldataLite>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(TrainingContractModeldataLiteListWrapper, TrainingContractModeldataLite)
};

} // namespace Ombrel
