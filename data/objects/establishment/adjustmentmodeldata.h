/*
 * Declares five price adjustments, each as a Lite row keyed by guid, a Full class deriving from it
 * and a list wrapper over the row. Discounts, fees, options and rebates declare nothing more in
 * their Full class, so their full form has exactly the row's columns; only the promotion's Full
 * class adds columns. Discounts and rebates pair a DecimalWrapper value with a UnitWrapper unit,
 * while fees and options carry a PriceWrapper amount with no unit. The discount is the only one
 * with joined members, its class's title and animal type.
 */
#pragma once
// Price adjustments: family discounts of a class, weight supplements, paid options, long-stay
// rebates and promotions. The discount row carries its class's title and animal type, joined by the
// server.

#include "data/objects/modeldata.h"

namespace Ombrel {

// The discount points at its class through classGuid, a discount column, and reads the class's
// title and animal type from the classes table; count, value and unit are its own columns, with
// value and unit going together into the reduction text.
class DiscountModeldataLite : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(DiscountModeldataLite, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(DiscountGuidWrapper, guid, discount, discount_guid)
    OMBREL_MODELDATA_COLUMN(ClassGuidWrapper, classGuid, discount, discount_class)
    OMBREL_MODELDATA_JOINED(StringWrapper, classTitle, classes, class_title)
    OMBREL_MODELDATA_JOINED(AnimalWrapper, classPetType, classes, class_pet_type)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, count, discount, discount_number)
    OMBREL_MODELDATA_COLUMN(DecimalWrapper, value, discount, discount_value)
    OMBREL_MODELDATA_COLUMN(UnitWrapper, unit, discount, discount_unit)
    // What the discount lists filter and sort by; they sort by the number as edited.
    OMBREL_MODELDATA_CHANGED_BY(&classGuid, &count)
    OMBREL_MODELDATA_EDITS_CHANGED_BY(&count)

public:
    // "≥ 3 chien (Chenil) : -10.0 %" or "… : -2.50/j".
    QString getGenericDisplay() const override;
};

// Adds no column, so loading the full discount gives the same fields as the row.
class DiscountModeldataFull : public DiscountModeldataLite
{
    Q_OBJECT
    OMBREL_MODELDATA(DiscountModeldataFull, DiscountModeldataLite)
};

// Holds DiscountModeldataLite rows.
class DiscountModeldataLiteListWrapper : public ListModelWrapper<DiscountModeldataLite>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(DiscountModeldataLiteListWrapper, DiscountModeldataLite)
};

// The supplement is chosen by animal type and a weight threshold; its value is a PriceWrapper with
// no unit, unlike the decimal-plus-unit reductions of discounts and rebates.
class FeeModeldataLite : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(FeeModeldataLite, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(FeeGuidWrapper, guid, fees, fee_guid)
    OMBREL_MODELDATA_COLUMN(AnimalWrapper, petType, fees, fee_animal)
    OMBREL_MODELDATA_COLUMN(WeightWrapper, weight, fees, fee_weight)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, value, fees, fee_price)
    // What the supplement lists filter and sort by; they sort by the weight as edited.
    OMBREL_MODELDATA_CHANGED_BY(&weight, &petType)
    OMBREL_MODELDATA_EDITS_CHANGED_BY(&weight)

public:
    // "poids chien ≥ 30.00 : +4.00/j".
    QString getGenericDisplay() const override;
};

// Adds no column: the full fee is the row itself.
class FeeModeldataFull : public FeeModeldataLite
{
    Q_OBJECT
    OMBREL_MODELDATA(FeeModeldataFull, FeeModeldataLite)
};

// Holds FeeModeldataLite rows.
class FeeModeldataLiteListWrapper : public ListModelWrapper<FeeModeldataLite>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(FeeModeldataLiteListWrapper, FeeModeldataLite)
};

// isUsable and isPublic are two separate flags; of the two, only isUsable is handed to
// OMBREL_MODELDATA_CHANGED_BY, with title.
class OptionModeldataLite : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(OptionModeldataLite, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(OptionGuidWrapper, guid, options, opt_guid)
    OMBREL_MODELDATA_COLUMN(StringWrapper, title, options, opt_title)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, isUsable, options, opt_usable)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, isPublic, options, opt_public)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, price, options, opt_price)
    // What the option lists filter and sort by.
    OMBREL_MODELDATA_CHANGED_BY(&title, &isUsable)

public:
    // The title as last loaded.
    QString getGenericDisplay() const override;
};

// Adds no column; the full option has the row's title, flags and price.
class OptionModeldataFull : public OptionModeldataLite
{
    Q_OBJECT
    OMBREL_MODELDATA(OptionModeldataFull, OptionModeldataLite)
};

// Holds OptionModeldataLite rows.
class OptionModeldataLiteListWrapper : public ListModelWrapper<OptionModeldataLite>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(OptionModeldataLiteListWrapper, OptionModeldataLite)
};

// duration is the stay length threshold shown as "séjour ≥ … jours"; the four for… flags are
// separate booleans, so one rebate can be set for several of them at once.
class RebateModeldataLite : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(RebateModeldataLite, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(RebateGuidWrapper, guid, rebates, reduc_guid)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, duration, rebates, reduc_duration)
    OMBREL_MODELDATA_COLUMN(DecimalWrapper, value, rebates, reduc_value)
    OMBREL_MODELDATA_COLUMN(UnitWrapper, unit, rebates, reduc_unit)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, forDogs, rebates, reduc_for_dogs)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, forCats, rebates, reduc_for_cats)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, forOthers, rebates, reduc_for_others)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, forHorses, rebates, reduc_for_horses)
    // What the rebate lists filter and sort by.
    OMBREL_MODELDATA_CHANGED_BY(&duration, &forDogs, &forCats, &forOthers, &forHorses)

public:
    // "séjour ≥ 7 jours : -15.0 %" or "… : -15.00/j"; the animal flags do not show.
    QString getGenericDisplay() const override;
};

// Adds no column; the full rebate is the row.
class RebateModeldataFull : public RebateModeldataLite
{
    Q_OBJECT
    OMBREL_MODELDATA(RebateModeldataFull, RebateModeldataLite)
};

// Holds RebateModeldataLite rows.
class RebateModeldataLiteListWrapper : public ListModelWrapper<RebateModeldataLite>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(RebateModeldataLiteListWrapper, RebateModeldataLite)
};

// The row keeps what lists show of an offer: title, description and the validity start and end
// dates.
class PromoModeldataLite : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(PromoModeldataLite, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(OfferGuidWrapper, guid, offers, offer_guid)
    OMBREL_MODELDATA_COLUMN(StringWrapper, title, offers, offer_title)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, description, offers, offer_description)
    OMBREL_MODELDATA_COLUMN(DateWrapper, validBegin, offers, offer_valid_start)
    OMBREL_MODELDATA_COLUMN(DateWrapper, validEnd, offers, offer_valid_end)
    // What the promotion lists filter and sort by.
    OMBREL_MODELDATA_CHANGED_BY(&title, &description, &validBegin, &validEnd)

public:
    // The title as last loaded.
    QString getGenericDisplay() const override;
};

// The only Full class here with columns of its own: the offer's type in a GiftWrapper, a broadcast
// date, a reservation date window with a full flag, and an amount; none of these reaches the row's
// lists.
class PromoModeldataFull : public PromoModeldataLite
{
    Q_OBJECT
    OMBREL_MODELDATA(PromoModeldataFull, PromoModeldataLite)
    OMBREL_MODELDATA_COLUMN(GiftWrapper, type, offers, offer_type)
    OMBREL_MODELDATA_COLUMN(DateWrapper, broadcast, offers, offer_broadcast)
    OMBREL_MODELDATA_COLUMN(DateWrapper, resaMin, offers, offer_resa_min)
    OMBREL_MODELDATA_COLUMN(DateWrapper, resaMax, offers, offer_resa_max)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, resaFull, offers, offer_resa_full)
    OMBREL_MODELDATA_COLUMN(DecimalWrapper, amount, offers, offer_amount)
};

// Holds PromoModeldataLite rows, without the Full class's type, dates and amount.
class PromoModeldataLiteListWrapper : public ListModelWrapper<PromoModeldataLite>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(PromoModeldataLiteListWrapper, PromoModeldataLite)
};

} // namespace Ombrel
