#pragma once
// Stay prices: a base price per class and year, and named price periods of a class. Both rows carry
// their class's title, joined by the server.

#include "data/objects/modeldata.h"

namespace Ombrel {

class BasePriceModeldata : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(BasePriceModeldata, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(BasePriceGuidWrapper, guid, base_prices, bp_guid)
    OMBREL_MODELDATA_COLUMN(ClassGuidWrapper, classGuid, base_prices, bp_class)
    OMBREL_MODELDATA_JOINED(StringWrapper, classTitle, classes, class_title)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, baseYear, base_prices, bp_year)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, basePrice, base_prices, bp_price)
    // What the base-price lists filter and sort by.
    OMBREL_MODELDATA_CHANGED_BY(&baseYear, &classGuid)

public:
    // "'Chenil' en 2024".
    QString getGenericDisplay() const override;
};

class BasePriceModeldataListWrapper : public ListModelWrapper<BasePriceModeldata>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(BasePriceModeldataListWrapper, BasePriceModeldata)
};

class PriceModeldataLite : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(PriceModeldataLite, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(PriceGuidWrapper, guid, prices, price_guid)
    OMBREL_MODELDATA_COLUMN(StringWrapper, title, prices, price_title)
    OMBREL_MODELDATA_COLUMN(ClassGuidWrapper, classGuid, prices, price_class)
    OMBREL_MODELDATA_JOINED(StringWrapper, classTitle, classes, class_title)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, isEnabled, prices, price_enabled)
    // What the price-period lists filter and sort by.
    OMBREL_MODELDATA_CHANGED_BY(&title, &classGuid)

public:
    // "Haute saison (Chenil)": the title and the class's title.
    QString getGenericDisplay() const override;
};

class PriceModeldataFull : public PriceModeldataLite
{
    Q_OBJECT
    OMBREL_MODELDATA(PriceModeldataFull, PriceModeldataLite)
    OMBREL_MODELDATA_COLUMN(DateWrapper, dateBegin, prices, price_start)
    OMBREL_MODELDATA_COLUMN(DateWrapper, dateEnd, prices, price_end)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, value, prices, price_value)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, minDays, prices, price_min_days)
};

class PriceModeldataLiteListWrapper : public ListModelWrapper<PriceModeldataLite>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(PriceModeldataLiteListWrapper, PriceModeldataLite)
};

} // namespace Ombrel
