/*
 * Maps the reservation records onto their table columns, joined columns and server-bound values
 * through the OMBREL_MODELDATA macros, and each row class is keyed on its guid. ResaModeldataLite
 * adds two derived properties, lastBillId and signState. Slots wired in its constructor recompute
 * them from the loaded stamps, the bill columns and the global clock, and their change signals are
 * forwarded to changed(). ResaModeldataFull extends the list row and holds the child rows as six
 * sublists, each typed by one of the list wrappers declared here.
 */
#pragma once
// A reservation: the list row (ResaModeldataLite), which follows where the stay stands with its
// contract signature and shows its last bill's number, and the edit form (ResaModeldataFull) with
// the booking copies and the six kinds of child rows: animals, rooms, price periods, promotions,
// paid options and payments.

#include "data/objects/establishment/establishmentenums.h"
#include "data/objects/modeldata.h"

#include <QString>

namespace Ombrel {

// Its constructor connects recomputeSignState to GlobalClock::nowChanged and to the loaded-value
// changes of guid, dateSigned, dateInvited, dateCreated, dateCheckout, dateCanceled and dateEnd.
// It connects recomputeLastBillId to lastBillDate and lastBillNumber. The list-facing columns,
// this class's hourBegin and hourEnd among them, are passed to connectToChanged, so a list
// refreshes a row when its sign state or bill label moves.
class ResaModeldataLite : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(ResaModeldataLite, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(ReservationGuidWrapper, guid, reservations, resa_guid)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, number, reservations, resa_number)
    OMBREL_MODELDATA_COLUMN(DateWrapper, dateBegin, reservations, resa_start)
    OMBREL_MODELDATA_COLUMN(DateWrapper, dateEnd, reservations, resa_end)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, deleted, reservations, resa_deleted)
    OMBREL_MODELDATA_COLUMN(TimeWrapper, hourBegin, reservations, resa_start_time)
    OMBREL_MODELDATA_COLUMN(TimeWrapper, hourEnd, reservations, resa_end_time)
    OMBREL_MODELDATA_COLUMN(ParentInfoGuidWrapper, clientGuid, reservations, resa_parent)
    OMBREL_MODELDATA_JOINED(GenderWrapper, clientGender, parent_infos, parentinfo_gender)
    OMBREL_MODELDATA_JOINED(StringWrapper, clientFirstname, parent_infos, parentinfo_firstname)
    OMBREL_MODELDATA_JOINED(StringWrapper, clientLastname, parent_infos, parentinfo_lastname)
    OMBREL_MODELDATA_COLUMN(DateTimeWrapper, dateRequested, reservations, resa_request)
    OMBREL_MODELDATA_COLUMN(DateTimeWrapper, dateCreated, reservations, resa_create)
    OMBREL_MODELDATA_COLUMN(DateTimeWrapper, dateConfirmed, reservations, resa_confirm)
    OMBREL_MODELDATA_COLUMN(DateTimeWrapper, dateInvited, reservations, resa_invited)
    OMBREL_MODELDATA_COLUMN(DateTimeWrapper, dateSigned, reservations, resa_signed)
    OMBREL_MODELDATA_COLUMN(DateTimeWrapper, dateCheckin, reservations, resa_checkin)
    OMBREL_MODELDATA_COLUMN(DateTimeWrapper, dateCheckout, reservations, resa_checkout)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, checkoutReason, reservations, resa_checkout_reason)
    OMBREL_MODELDATA_COLUMN(DateTimeWrapper, dateCanceled, reservations, resa_canceled)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, totalPrice, reservations, resa_total)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, remainPrice, reservations, resa_remain)
    OMBREL_MODELDATA_COLUMN(StringWrapper, currencyCode, reservations, resa_currency)
    OMBREL_MODELDATA_COLUMN(ApplicationWrapper, origin, reservations, resa_origin)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, notes, reservations, resa_notes)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, notesPet, reservations, resa_notes_pet)
    // Amounts the server computes and sends with the row; the object only carries them.
    OMBREL_MODELDATA_BOUND(PriceWrapper, oAppDeposit, &FakeTable::instance()->oapp_deposit)
    OMBREL_MODELDATA_BOUND(PriceWrapper, oAppDepositParentFees, &FakeTable::instance()->oapp_deposit_parent_fees)
    OMBREL_MODELDATA_BOUND(PriceWrapper, oAppDepositTotal, &FakeTable::instance()->oapp_deposit_total)
    OMBREL_MODELDATA_BOUND(PriceWrapper, oAppRemainParentFees, &FakeTable::instance()->oapp_remain_parent_fees)
    OMBREL_MODELDATA_BOUND(PriceWrapper, oAppRemainTotal, &FakeTable::instance()->oapp_remain_total)
    OMBREL_MODELDATA_JOINED(BillGuidWrapper, lastBillGuid, bills, bill_guid)
    OMBREL_MODELDATA_JOINED(DateWrapper, lastBillDate, bills, bill_date)
    OMBREL_MODELDATA_JOINED(IntegerWrapper, lastBillNumber, bills, bill_number)
    OMBREL_MODELDATA_JOINED(BooleanWrapper, lastBillCredit, bills, bill_crediting)
    OMBREL_MODELDATA_JOINED(HotelGuidWrapper, hotelGuid, hotels, hotel_guid)
    OMBREL_MODELDATA_JOINED(BooleanWrapper, classDisable, classes, class_is_disable)
    OMBREL_MODELDATA_COLUMN(StringWrapper, canceledReason, reservations, resa_canceled_reason)
    OMBREL_MODELDATA_COLUMN(StringWrapper, canceledReasonParent, reservations, resa_canceled_reason_parent)
    // "2024-17": the last bill's year and number; empty without a valid date and a number of 1 or more.
    Q_PROPERTY(QString lastBillId READ lastBillId NOTIFY lastBillIdChanged FINAL)
    // Where the stay stands with its contract signature, from the loaded stamps and today's date.
    // UNKNOWN until the first clock tick or the first change of a stamp it reads.
    Q_PROPERTY(SignatureState::Type signState READ signState NOTIFY signStateChanged FINAL)

public:
    // Returns the stored label without recomputing it; it stays empty until recomputeLastBillId
    // runs.
    const QString &lastBillId() const { return m_lastBillId; }
    // Returns the stored state; recomputeSignState itself never produces UNKNOWN.
    SignatureState::Type signState() const { return m_signState; }

    // "Résa n°42 (DUPONT) - annulée", from the loaded values.
    QString getGenericDisplay() const override;

Q_SIGNALS:
    // Emitted only when storeIfChanged returns true for the new label, then forwarded to
    // changed().
    void lastBillIdChanged();
    // Emitted only on a real change and after m_signState already holds the new value, so a clock
    // tick that leaves the state as it was emits nothing.
    void signStateChanged(SignatureState::Type signState);

protected Q_SLOTS:
    // Builds the short form, yearNumberLabel(lastBillDate, lastBillNumber, false); the long form,
    // which the delivery note keeps as its full id, is not stored here.
    void recomputeLastBillId();
    // Tests in a fixed order. A valid dateSigned gives SIGNED, even on a canceled stay. Otherwise
    // a valid dateCanceled or dateCheckout, an invalid dateCreated, an invalid dateEnd or a
    // dateEnd before the clock's date gives UNSIGNABLE. Otherwise a valid dateInvited gives
    // SIGNING, and anything else gives UNSIGNED. For example, an invited, created, uncanceled stay
    // whose last day was yesterday turns UNSIGNABLE on the next clock tick, and one ending today
    // stays SIGNING.
    void recomputeSignState();

private:
    // Output of recomputeLastBillId; empty at construction.
    QString m_lastBillId;
    // Only recomputeSignState writes it. Starting at UNKNOWN makes the first recompute always
    // emit, since that slot never yields UNKNOWN.
    SignatureState::Type m_signState = SignatureState::UNKNOWN;
};

// One animal booked on the stay. The link column petInfoGuid points into pet_infos, where the
// name, identifier, birthday, race and color are joined from, while petGuid comes only by join
// from pets. Type, gender, weight, isolation, sterilization and fee supplement are columns of
// resa_pets itself. It names no field for changed().
class ResaPetModeldata : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(ResaPetModeldata, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(ResaPetGuidWrapper, guid, resa_pets, resapet_guid)
    OMBREL_MODELDATA_JOINED(PetGuidWrapper, petGuid, pets, pet_guid)
    OMBREL_MODELDATA_COLUMN(PetInfoGuidWrapper, petInfoGuid, resa_pets, resapet_pet)
    OMBREL_MODELDATA_JOINED(StringWrapper, petName, pet_infos, petinfo_name)
    OMBREL_MODELDATA_JOINED(StringWrapper, petIdent, pet_infos, petinfo_ident)
    OMBREL_MODELDATA_JOINED(DateWrapper, petBirthday, pet_infos, petinfo_birthday)
    OMBREL_MODELDATA_JOINED(StringWrapper, petRace, pet_infos, petinfo_race)
    OMBREL_MODELDATA_JOINED(StringWrapper, petColor, pet_infos, petinfo_color)
    OMBREL_MODELDATA_COLUMN(AnimalWrapper, petType, resa_pets, resapet_type)
    OMBREL_MODELDATA_COLUMN(GenderWrapper, petGender, resa_pets, resapet_gender)
    OMBREL_MODELDATA_COLUMN(WeightWrapper, petWeight, resa_pets, resapet_weight)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, petIsolated, resa_pets, resapet_isolate)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, petSterilized, resa_pets, resapet_sterilized)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, feePrice, resa_pets, resapet_fee_suppl)
};

// A room booked on the stay; bookBegin and bookEnd are its own dates, apart from the reservation's
// dateBegin and dateEnd, and the room and class titles come by join.
class ResaRoomModeldata : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(ResaRoomModeldata, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(ResaRoomGuidWrapper, guid, resa_rooms, resaroom_guid)
    OMBREL_MODELDATA_COLUMN(RoomGuidWrapper, roomGuid, resa_rooms, resaroom_room)
    OMBREL_MODELDATA_JOINED(StringWrapper, roomTitle, rooms, room_title)
    OMBREL_MODELDATA_JOINED(StringWrapper, classTitle, classes, class_title)
    OMBREL_MODELDATA_COLUMN(DateWrapper, bookBegin, resa_rooms, resaroom_start)
    OMBREL_MODELDATA_COLUMN(DateWrapper, bookEnd, resa_rooms, resaroom_end)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, bookExclusive, resa_rooms, resaroom_exclusive)
    // What the stay's room list sorts by.
    OMBREL_MODELDATA_CHANGED_BY(&bookBegin)
};

// A price period on the stay whose title, dates and value are columns of resa_prices itself, with
// no join to the prices table. The discount is a decimal with its unit in a separate column, and
// usePetSuppl and petSuppl sit beside privSuppl. It names no field for changed().
class ResaPriceModeldata : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(ResaPriceModeldata, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(ResaPriceGuidWrapper, guid, resa_prices, resaprice_guid)
    OMBREL_MODELDATA_COLUMN(StringWrapper, priceTitle, resa_prices, resaprice_title)
    OMBREL_MODELDATA_COLUMN(DateWrapper, priceBegin, resa_prices, resaprice_begin)
    OMBREL_MODELDATA_COLUMN(DateWrapper, priceEnd, resa_prices, resaprice_end)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, priceValue, resa_prices, resaprice_value)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, isYield, resa_prices, resaprice_yield)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, isGrouped, resa_prices, resaprice_grouped)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, usePetSuppl, resa_prices, resaprice_use_suppl)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, petSuppl, resa_prices, resaprice_pet_suppl)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, privSuppl, resa_prices, resaprice_priv_suppl)
    OMBREL_MODELDATA_COLUMN(DecimalWrapper, discountValue, resa_prices, resaprice_discount_value)
    OMBREL_MODELDATA_COLUMN(UnitWrapper, discountUnit, resa_prices, resaprice_discount_unit)
};

// A promotion on the stay, held entirely in resa_offers with no join and no field named for
// changed().
class ResaOfferModeldata : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(ResaOfferModeldata, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(ResaOfferGuidWrapper, guid, resa_offers, resaoffer_guid)
    OMBREL_MODELDATA_COLUMN(StringWrapper, offerTitle, resa_offers, resaoffer_title)
    OMBREL_MODELDATA_COLUMN(DecimalWrapper, offerAmount, resa_offers, resaoffer_amount)
    OMBREL_MODELDATA_COLUMN(GiftWrapper, offerType, resa_offers, resaoffer_type)
};

// A paid option whose petGuid is a column of resa_opts itself, unlike the animal row, which
// reaches pets only by join; petName is joined from pet_infos. optDates and optDones each fill one
// column, as an array and as an object.
class ResaOptionModeldata : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(ResaOptionModeldata, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(ResaOptionGuidWrapper, guid, resa_opts, resaopt_guid)
    OMBREL_MODELDATA_COLUMN(PetGuidWrapper, petGuid, resa_opts, resaopt_pet)
    OMBREL_MODELDATA_JOINED(StringWrapper, petName, pet_infos, petinfo_name)
    OMBREL_MODELDATA_COLUMN(StringWrapper, optTitle, resa_opts, resaopt_title)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, optPrice, resa_opts, resaopt_price)
    OMBREL_MODELDATA_COLUMN(DecimalWrapper, optCoef, resa_opts, resaopt_coef)
    OMBREL_MODELDATA_COLUMN(ArrayWrapper, optDates, resa_opts, resaopt_dates)
    OMBREL_MODELDATA_COLUMN(ObjectWrapper, optDones, resa_opts, resaopt_dones)
    // What the stay's option list filters by, and sorts by as edited.
    OMBREL_MODELDATA_CHANGED_BY(&petGuid, &optTitle)
    OMBREL_MODELDATA_EDITS_CHANGED_BY(&optTitle)
};

// A payment movement with the same wrapper types as PaymentModeldata's movement columns, stored in
// resa_pays. Cancellation is a date-time with payReason beside it, and it names no field for
// changed().
class ResaPayModeldata : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(ResaPayModeldata, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(ResaPayGuidWrapper, guid, resa_pays, resapay_guid)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, payAmount, resa_pays, resapay_amount)
    OMBREL_MODELDATA_COLUMN(PaymentWrapper, payType, resa_pays, resapay_type)
    OMBREL_MODELDATA_COLUMN(DateTimeWrapper, payDate, resa_pays, resapay_done)
    OMBREL_MODELDATA_COLUMN(StringWrapper, payComment, resa_pays, resapay_comment)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, isDeposit, resa_pays, resapay_deposit)
    OMBREL_MODELDATA_COLUMN(DateTimeWrapper, payCanceled, resa_pays, resapay_canceled)
    OMBREL_MODELDATA_COLUMN(StringWrapper, payReason, resa_pays, resapay_reason)
};

// List model of reservation list rows; unlike the six below, it is no sublist of
// ResaModeldataFull.
class ResaModeldataLiteListWrapper : public ListModelWrapper<ResaModeldataLite>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(ResaModeldataLiteListWrapper, ResaModeldataLite)
};

// Sublist type of ResaModeldataFull's resaPets, read from resa_pets.
class ResaPetModeldataListWrapper : public ListModelWrapper<ResaPetModeldata>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(ResaPetModeldataListWrapper, ResaPetModeldata)
};

// Sublist type of resaRooms, read from resa_rooms.
class ResaRoomModeldataListWrapper : public ListModelWrapper<ResaRoomModeldata>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(ResaRoomModeldataListWrapper, ResaRoomModeldata)
};

// Sublist type of resaPrices, read from resa_prices.
class ResaPriceModeldataListWrapper : public ListModelWrapper<ResaPriceModeldata>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(ResaPriceModeldataListWrapper, ResaPriceModeldata)
};

// Sublist type of resaOffers, read from resa_offers.
class ResaOfferModeldataListWrapper : public ListModelWrapper<ResaOfferModeldata>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(ResaOfferModeldataListWrapper, ResaOfferModeldata)
};

// Sublist type of resaOptions, read from resa_opts.
class ResaOptionModeldataListWrapper : public ListModelWrapper<ResaOptionModeldata>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(ResaOptionModeldataListWrapper, ResaOptionModeldata)
};

// Sublist type of resaPays, read from resa_pays.
class ResaPayModeldataListWrapper : public ListModelWrapper<ResaPayModeldata>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(ResaPayModeldataListWrapper, ResaPayModeldata)
};

// Declares `hourBegin` and `hourEnd` again on the same two columns, as a form edits them: the
// names reach this pair, the list row's pair stays in the object, loads the same values, keeps
// driving changed() and is written first. Nothing of the form's own drives changed(), the sign
// state or the bill number. The SMS message identifiers (resa_smsid_*) are no columns of it.
class ResaModeldataFull : public ResaModeldataLite
{
    Q_OBJECT
    OMBREL_MODELDATA(ResaModeldataFull, ResaModeldataLite)
    OMBREL_MODELDATA_COLUMN(BookingWrapper, mode, reservations, resa_mode)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, isUnread, reservations, resa_unread)
    OMBREL_MODELDATA_COLUMN(TimeWrapper, hourBegin, reservations, resa_start_time)
    OMBREL_MODELDATA_COLUMN(TimeWrapper, hourEnd, reservations, resa_end_time)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, isPrivatized, reservations, resa_room_priv)
    OMBREL_MODELDATA_COLUMN(DecimalWrapper, rebateValue, reservations, resa_rebate_value)
    OMBREL_MODELDATA_COLUMN(UnitWrapper, rebateUnit, reservations, resa_rebate_unit)
    OMBREL_MODELDATA_COLUMN(DecimalWrapper, voucherValue, reservations, resa_voucher)
    OMBREL_MODELDATA_COLUMN(StringWrapper, voucherLabel, reservations, resa_voucher_label)
    OMBREL_MODELDATA_COLUMN(UnitWrapper, voucherUnit, reservations, resa_voucher_unit)
    OMBREL_MODELDATA_COLUMN(PercentWrapper, reduxArrival, reservations, resa_arrival_redux)
    OMBREL_MODELDATA_COLUMN(PercentWrapper, reduxDeparture, reservations, resa_departure_redux)
    OMBREL_MODELDATA_COLUMN(StringWrapper, discountResaName, reservations, resa_discount_parent_title)
    OMBREL_MODELDATA_COLUMN(PercentWrapper, discountResaValue, reservations, resa_discount_parent_value)
    OMBREL_MODELDATA_COLUMN(StringWrapper, discountOptName, reservations, resa_discount_parent_opt_title)
    OMBREL_MODELDATA_COLUMN(PercentWrapper, discountOptValue, reservations, resa_discount_parent_opt_value)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, manualStayActive, reservations, resa_manual_stay_active)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, manualStayPrice, reservations, resa_manual_stay_price)
    OMBREL_MODELDATA_COLUMN(StringWrapper, manualStayLabel, reservations, resa_manual_stay_label)
    OMBREL_MODELDATA_COLUMN(StringWrapper, mangoPayPreAuthId, reservations, resa_mangopay_preauthid)
    OMBREL_MODELDATA_JOINED(EmailWrapper, clientEmail, parent_infos, parentinfo_email)
    OMBREL_MODELDATA_JOINED(ParentGuidWrapper, clientGuidAlt, parents, parent_guid)
    OMBREL_MODELDATA_BOUND(IntegerWrapper, contractPdfSize, &FakeTable::instance()->contract_pdf_size)
    OMBREL_MODELDATA_SUBLIST(Ombrel::ResaPetModeldataListWrapper, ResaPetSublist, resaPets, resa_pets)
    OMBREL_MODELDATA_SUBLIST(Ombrel::ResaRoomModeldataListWrapper, ResaRoomSublist, resaRooms, resa_rooms)
    OMBREL_MODELDATA_SUBLIST(Ombrel::ResaPriceModeldataListWrapper, ResaPriceSublist, resaPrices, resa_prices)
    OMBREL_MODELDATA_SUBLIST(Ombrel::ResaOfferModeldataListWrapper, ResaOfferSublist, resaOffers, resa_offers)
    OMBREL_MODELDATA_SUBLIST(Ombrel::ResaOptionModeldataListWrapper, ResaOptionSublist, resaOptions, resa_opts)
    OMBREL_MODELDATA_SUBLIST(Ombrel::ResaPayModeldataListWrapper, ResaPaySublist, resaPays, resa_pays)
};

} // namespace Ombrel
