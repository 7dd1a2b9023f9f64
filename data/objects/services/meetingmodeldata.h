/*
 * Maps a meeting, its subscriptions and each subscription's participating animals onto columns,
 * joined values and bound values. Participants form a sublist of a subscription, and subscriptions
 * form a sublist of the full meeting. The list row's constructor, in meetingmodeldata.cpp, ties
 * several columns to a generic change signal and connects the start time's and duration's
 * edited-value signals to recomputeTimes. That slot writes the cached end time and duration text.
 * getGenericDisplay reads the loaded values, while recomputeTimes reads the edited ones, so the
 * two can disagree during an edit.
 */
#pragma once
// A meeting: one dated occurrence of a trainer's course or a groomer's care, at a place (the
// address base). The list row follows its form live: its end time and duration text are computed
// from the edited start time and duration. The full record adds the cancellation notices and the
// contracts' subscriptions, each with the animals attending.

#include "data/objects/clients/contactmodeldata.h"
#include "data/objects/modeldata.h"

#include <QString>
#include <QTime>

namespace Ombrel {

// One animal attending one subscription, with the trainer notes mapped to participantReport. Here
// petGuid holds the pet_infos key (PetInfoGuidWrapper), whereas on a contract animal the same name
// holds the pets key.
class MeetingParticipantModeldata : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(MeetingParticipantModeldata, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(TrainingContractMeetingParticipantGuidWrapper, guid, training_contract_meetings_participants, tcmp_guid)
    OMBREL_MODELDATA_COLUMN(TrainingContractMeetingGuidWrapper, participantMeetingGuid, training_contract_meetings_participants, tcmp_trainingcontractmeeting)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, participantReport, training_contract_meetings_participants, tcmp_trainer_notes)
    OMBREL_MODELDATA_COLUMN(ParticipantStateWrapper, participantState, training_contract_meetings_participants, tcmp_state)
    OMBREL_MODELDATA_JOINED(PetInfoGuidWrapper, petGuid, pet_infos, petinfo_guid)
    OMBREL_MODELDATA_JOINED(StringWrapper, petName, pet_infos, petinfo_name)
    OMBREL_MODELDATA_JOINED(AnimalWrapper, petType, pet_infos, petinfo_type)
    OMBREL_MODELDATA_JOINED(GenderWrapper, petGender, pet_infos, petinfo_gender)
    OMBREL_MODELDATA_JOINED(ParentInfoGuidWrapper, parentGuid, parent_infos, parentinfo_guid)
    OMBREL_MODELDATA_JOINED(StringWrapper, parentFirstname, parent_infos, parentinfo_firstname)
    OMBREL_MODELDATA_JOINED(StringWrapper, parentLastname, parent_infos, parentinfo_lastname)
};

// Backs a subscription's participants sublist.
class MeetingParticipantModeldataListWrapper : public ListModelWrapper<MeetingParticipantModeldata>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(MeetingParticipantModeldataListWrapper, MeetingParticipantModeldata)
};

// One contract's booking of the meeting: the row refreshes when either side cancels.
class MeetingSubscriptionModeldata : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(MeetingSubscriptionModeldata, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(TrainingContractMeetingGuidWrapper, guid, training_contract_meetings, tcm_guid)
    OMBREL_MODELDATA_COLUMN(DateTimeWrapper, canceled, training_contract_meetings, tcm_canceled)
    OMBREL_MODELDATA_JOINED(TrainingContractGuidWrapper, trainingContractGuid, training_contracts, tc_guid)
    OMBREL_MODELDATA_JOINED(DateTimeWrapper, trainingContractCanceled, training_contracts, tc_canceled)
    OMBREL_MODELDATA_JOINED(IntegerWrapper, trainingContractNumber, training_contracts, tc_number)
    OMBREL_MODELDATA_JOINED(IntegerWrapper, packUnitsRemainQuantity, parent_training_packs_trainings, ptpt_remain_qty)
    OMBREL_MODELDATA_JOINED(IntegerWrapper, packUnitsInitialQuantity, parent_training_packs_trainings, ptpt_initial_qty)
    OMBREL_MODELDATA_BOUND(BooleanWrapper, lockedBySign, &FakeTable::instance()->locked_by_sign)
    OMBREL_MODELDATA_BOUND(BooleanWrapper, lockedByBill, &FakeTable::instance()->locked_by_bill)
    OMBREL_MODELDATA_BOUND(BooleanWrapper, canBypass, &FakeTable::instance()->can_bypass)
    OMBREL_MODELDATA_SUBLIST(Ombrel::MeetingParticipantModeldataListWrapper, MeetingParticipantSublist, participants,
                             training_contract_meetings_participants)
    OMBREL_MODELDATA_CHANGED_BY(&canceled, &trainingContractCanceled)
};

// Backs the full meeting's subscriptions sublist, one row per booking contract.
class MeetingSubscriptionModeldataListWrapper : public ListModelWrapper<MeetingSubscriptionModeldata>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(MeetingSubscriptionModeldataListWrapper, MeetingSubscriptionModeldata)
};

// Derives from AddressModeldata, so the place's fields sit on the meeting itself. Some names
// differ from their columns: trainingBasePrice is meeting_single_price and trainingMaxParticipants
// is meeting_nb_participants. trainingCurrParticipants is a bound count, not a column.
class MeetingModeldata : public AddressModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(MeetingModeldata, AddressModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(MeetingGuidWrapper, guid, meetings, meeting_guid)
    OMBREL_MODELDATA_COLUMN(ModuleWrapper, module, meetings, meeting_module)
    OMBREL_MODELDATA_COLUMN(UserGuidWrapper, trainerGuid, meetings, meeting_trainer)
    OMBREL_MODELDATA_COLUMN(TrainingGuidWrapper, trainingGuid, meetings, meeting_training)
    OMBREL_MODELDATA_COLUMN(StringWrapper, trainingTitle, meetings, meeting_title)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, trainingDescription, meetings, meeting_description)
    OMBREL_MODELDATA_COLUMN(AnimalWrapper, trainingPetType, meetings, meeting_pet_type)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, trainingBasePrice, meetings, meeting_single_price)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, trainingMaxParticipants, meetings, meeting_nb_participants)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, trainingDuration, meetings, meeting_duration)
    OMBREL_MODELDATA_COLUMN(DateWrapper, date, meetings, meeting_date)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, complInfo, meetings, meeting_compl)
    OMBREL_MODELDATA_COLUMN(TimeWrapper, timeBegin, meetings, meeting_start_time)
    OMBREL_MODELDATA_COLUMN(AddressGuidWrapper, addressGuid, meetings, meeting_address)
    OMBREL_MODELDATA_COLUMN(DateTimeWrapper, canceled, meetings, meeting_canceled)
    OMBREL_MODELDATA_JOINED(StringWrapper, trainerFirstname, users, user_firstname)
    OMBREL_MODELDATA_JOINED(StringWrapper, trainerLastname, users, user_lastname)
    OMBREL_MODELDATA_JOINED(PaletteWrapper, trainerPalette, users, user_palette)
    OMBREL_MODELDATA_BOUND(IntegerWrapper, trainingCurrParticipants, &FakeTable::instance()->tcm_participant_count)
    // "hh:mm": the edited start plus the edited duration, wrapping past midnight either way;
    // empty without a valid start.
    Q_PROPERTY(QString computedTimeEnd READ computedTimeEnd NOTIFY computedTimeEndChanged FINAL)
    // "1h 30min" from the edited duration; empty for 0 or less.
    Q_PROPERTY(QString displayedDuration READ displayedDuration NOTIFY displayedDurationChanged FINAL)

public:
    // Formats the cached QTime on each read and returns it by value. An invalid end therefore
    // reads as an empty string.
    QString computedTimeEnd() const;
    // Returns a reference to the cached text, which recomputeTimes replaces only when the new text
    // differs.
    const QString &displayedDuration() const { return m_displayedDuration; }

    // "le 05/03/2024 à 09:30 (4 participants) :\nAgility", from the loaded values.
    QString getGenericDisplay() const override;

    // Follows the form: reads the edited start and duration, signals only a real change.
    void recomputeTimes();

Q_SIGNALS:
    // Emitted only when the computed end differs. A start of 09:00 with 90 minutes and a start of
    // 10:00 with 30 minutes both end at 10:30, so switching from one to the other emits nothing.
    void computedTimeEndChanged();
    // Emitted when the duration text changes. Editing only the start keeps the same text, so this
    // stays silent while computedTimeEndChanged may fire.
    void displayedDurationChanged();

private:
    // Invalid by default. A fresh row whose start is also invalid computes an equal invalid end,
    // so its first recompute emits no change.
    QTime m_computedTimeEnd;
    // Empty until recomputeTimes first stores a text.
    QString m_displayedDuration;
};

// Adds the cancellation notices and the subscriptions. The mail and SMS messages are columns of
// meetings, but the sendmail and sendsms flags are bound values that no column stores.
class MeetingModeldataFull : public MeetingModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(MeetingModeldataFull, MeetingModeldata)
    OMBREL_MODELDATA_BOUND(BooleanWrapper, sendmail, &FakeTable::instance()->sendmail)
    OMBREL_MODELDATA_COLUMN(StringWrapper, sendmailMsg, meetings, meeting_sendmail_msg)
    OMBREL_MODELDATA_BOUND(BooleanWrapper, sendsms, &FakeTable::instance()->sendsms)
    OMBREL_MODELDATA_COLUMN(StringWrapper, sendsmsMsg, meetings, meeting_sendsms_msg)
    OMBREL_MODELDATA_SUBLIST(Ombrel::MeetingSubscriptionModeldataListWrapper, MeetingSubscriptionSublist, subscriptions,
                             training_contract_meetings)
};

// Holds base meeting rows, without the subscriptions or notices. It is registered with the types
// module in meetingmodeldata.cpp, next to the participant and subscription lists.
class MeetingModeldataListWrapper : public ListModelWrapper<MeetingModeldata>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(MeetingModeldataListWrapper, MeetingModeldata)
};

} // namespace Ombrel
