/*
 * Declares one sort-and-filter proxy per establishment item type, each a ModelProxyBase<T> that
 * supplies the row test isAcceptable and the order isLessThan. Criteria are declared with the
 * macros of proxycriteria.h. Each becomes a QML property whose setter stores only a changed value
 * and emits its signal. Through the hook member connected during construction, that signal runs
 * the proxy's full invalidate(), so every row is tested and sorted again. Rows that the base
 * cannot cast to T are dropped before either test runs.
 */
#pragma once
// Proxies over the establishment's settings: rebates, fees, classes and rooms, prices, discounts,
// options, offers, schedules and closing periods.

#include "data/objects/clients/clientenums.h"
#include "data/objects/establishment/adjustmentmodeldata.h"
#include "data/objects/establishment/pricemodeldata.h"
#include "data/objects/establishment/roommodeldata.h"
#include "data/objects/establishment/schedulemodeldata.h"
#include "proxies/proxycriteria.h"

namespace Ombrel {

// Its single criterion, type, is an int that starts at -1 and goes through
// EnumHelper<AnimalType>::validate before it is compared and stored, so writing the current value
// emits nothing.
class RebateModelProxy : public ModelProxyBase<RebateModeldataLite>
{
    Q_OBJECT
    OMBREL_PROXY_ENUM_CRITERION(AnimalType, type, setType)

public:
    explicit RebateModelProxy(QObject *parent = nullptr);

protected:
    // Receives only a non-null item, because ModelProxyBase::filterAcceptsRow rejects a row whose
    // item does not cast to RebateModeldataLite before calling it.
    bool isAcceptable(RebateModeldataLite *item) const override;
    // Must give a strict order. ModelProxyBase calls it only when both rows cast to the item type;
    // a pair with a failed cast compares as not less either way.
    bool isLessThan(RebateModeldataLite *left, RebateModeldataLite *right) const override;
};

// Same single AnimalType criterion as RebateModelProxy, over fee items.
class FeeModelProxy : public ModelProxyBase<FeeModeldataLite>
{
    Q_OBJECT
    OMBREL_PROXY_ENUM_CRITERION(AnimalType, type, setType)

public:
    explicit FeeModelProxy(QObject *parent = nullptr);

protected:
    bool isAcceptable(FeeModeldataLite *item) const override;
    bool isLessThan(FeeModeldataLite *left, FeeModeldataLite *right) const override;
};

// Carries a text filter, empty by default, beside the type criterion; writing either one refilters
// and re-sorts the whole list.
class ClassModelProxy : public ModelProxyBase<ClassModeldataLite>
{
    Q_OBJECT
    OMBREL_PROXY_CRITERION(QString, filter, setFilter, QString())
    OMBREL_PROXY_ENUM_CRITERION(AnimalType, type, setType)

public:
    explicit ClassModelProxy(QObject *parent = nullptr);

protected:
    bool isAcceptable(ClassModeldataLite *item) const override;
    bool isLessThan(ClassModeldataLite *left, ClassModeldataLite *right) const override;
};

// Seven criteria: four texts that default to empty and three flags that default to false. Unlike
// the other proxies here, its constructor takes the source list first and the parent second.
class RoomModelProxy : public ModelProxyBase<RoomModeldataLite>
{
    Q_OBJECT
    OMBREL_PROXY_CRITERION(QString, filter, setFilter, QString())
    OMBREL_PROXY_CRITERION(QString, matchTitle, setMatchTitle, QString())
    OMBREL_PROXY_CRITERION(QString, classGuid, setClassGuid, QString())
    OMBREL_PROXY_CRITERION(QString, excludeClass, setExcludeClass, QString())
    OMBREL_PROXY_CRITERION(bool, onlyUsable, setOnlyUsable, false)
    OMBREL_PROXY_CRITERION(bool, noBuffer, setNoBuffer, false)
    OMBREL_PROXY_CRITERION(bool, noDisable, setNoDisable, false)

public:
    // A list given here is attached at once (QML gives none and attaches at completion).
    explicit RoomModelProxy(ObjectListModelBase *model = nullptr, QObject *parent = nullptr);

protected:
    bool isAcceptable(RoomModeldataLite *item) const override;
    bool isLessThan(RoomModeldataLite *left, RoomModeldataLite *right) const override;
};

// Filters BasePriceModeldata rather than a Lite item type, so the qobject_cast in ModelProxyBase
// keeps only rows of that class or its subclasses.
class BasePriceModelProxy : public ModelProxyBase<BasePriceModeldata>
{
    Q_OBJECT
    OMBREL_PROXY_CRITERION(QString, classGuid, setClassGuid, QString())

public:
    explicit BasePriceModelProxy(QObject *parent = nullptr);

protected:
    bool isAcceptable(BasePriceModeldata *item) const override;
    bool isLessThan(BasePriceModeldata *left, BasePriceModeldata *right) const override;
};

// Text filter and class GUID, both empty by default and written through plain setters.
class PriceModelProxy : public ModelProxyBase<PriceModeldataLite>
{
    Q_OBJECT
    OMBREL_PROXY_CRITERION(QString, filter, setFilter, QString())
    OMBREL_PROXY_CRITERION(QString, classGuid, setClassGuid, QString())

public:
    explicit PriceModelProxy(QObject *parent = nullptr);

protected:
    bool isAcceptable(PriceModeldataLite *item) const override;
    bool isLessThan(PriceModeldataLite *left, PriceModeldataLite *right) const override;
};

class DiscountModelProxy : public ModelProxyBase<DiscountModeldataLite>
{
    Q_OBJECT
    OMBREL_PROXY_CRITERION(QString, classGuid, setClassGuid, QString())

public:
    explicit DiscountModelProxy(QObject *parent = nullptr);

protected:
    bool isAcceptable(DiscountModeldataLite *item) const override;
    bool isLessThan(DiscountModeldataLite *left, DiscountModeldataLite *right) const override;
};

class OptionModelProxy : public ModelProxyBase<OptionModeldataLite>
{
    Q_OBJECT
    OMBREL_PROXY_CRITERION(QString, filter, setFilter, QString())
    OMBREL_PROXY_CRITERION(bool, onlyAvailable, setOnlyAvailable, false)

public:
    explicit OptionModelProxy(QObject *parent = nullptr);

protected:
    bool isAcceptable(OptionModeldataLite *item) const override;
    bool isLessThan(OptionModeldataLite *left, OptionModeldataLite *right) const override;
};

// when is held as a QDate parsed by parseStorageDate and read back through formatStorageDate, so
// the property returns the normalised day, not the text written. range is written through the slot
// set_range, which reports whether it changed, and its signal carries the new value; it defaults
// to PRESENT.
class PromoModelProxy : public ModelProxyBase<PromoModeldataLite>
{
    Q_OBJECT
    OMBREL_PROXY_CRITERION(QString, filter, setFilter, QString())
    OMBREL_PROXY_DAY_CRITERION(when, setWhen)
    OMBREL_PROXY_SLOT_CRITERION(TimeRange::Type, range, TimeRange::PRESENT)

public:
    explicit PromoModelProxy(QObject *parent = nullptr);

protected:
    bool isAcceptable(PromoModeldataLite *item) const override;
    bool isLessThan(PromoModeldataLite *left, PromoModeldataLite *right) const override;
};

// Declares no criterion, so no property write of its own triggers a refilter.
class ScheduleModelProxy : public ModelProxyBase<ScheduleModeldataLite>
{
    Q_OBJECT

public:
    explicit ScheduleModelProxy(QObject *parent = nullptr);

protected:
    bool isAcceptable(ScheduleModeldataLite *item) const override;
    bool isLessThan(ScheduleModeldataLite *left, ScheduleModeldataLite *right) const override;
};

class ExtraScheduleModelProxy : public ModelProxyBase<ExtraScheduleModeldataLite>
{
    Q_OBJECT
    OMBREL_PROXY_CRITERION(QString, filter, setFilter, QString())

public:
    explicit ExtraScheduleModelProxy(QObject *parent = nullptr);

protected:
    bool isAcceptable(ExtraScheduleModeldataLite *item) const override;
    bool isLessThan(ExtraScheduleModeldataLite *left, ExtraScheduleModeldataLite *right) const override;
};

// roomGuid, empty by default, is its only criterion.
class CalendarRoomModelProxy : public ModelProxyBase<CalendarRoomModeldataLite>
{
    Q_OBJECT
    OMBREL_PROXY_CRITERION(QString, roomGuid, setRoomGuid, QString())

public:
    explicit CalendarRoomModelProxy(QObject *parent = nullptr);

protected:
    bool isAcceptable(CalendarRoomModeldataLite *item) const override;
    bool isLessThan(CalendarRoomModeldataLite *left, CalendarRoomModeldataLite *right) const override;
};

class CalendarClassModelProxy : public ModelProxyBase<CalendarClassModeldataLite>
{
    Q_OBJECT
    OMBREL_PROXY_CRITERION(QString, classGuid, setClassGuid, QString())

public:
    explicit CalendarClassModelProxy(QObject *parent = nullptr);

protected:
    bool isAcceptable(CalendarClassModeldataLite *item) const override;
    bool isLessThan(CalendarClassModeldataLite *left, CalendarClassModeldataLite *right) const override;
};

} // namespace Ombrel
