/*
 * Defines the basket rows' behaviour: copying a routine from a service or another routine,
 * handling edits to its price columns, relaying property signals to changed(), and resetting an
 * option. All supplement work goes through one member-pointer list, so the edit check, the reset
 * and the copy always cover the same columns. The routine, slot and task constructors feed
 * selected signals into changed(), which the lists use to refilter and reorder.
 */
#include "baskets/sitterbasketrows.h"

#include "core/cents.h"
#include "data/fields/wrapperdef.h"
#include "launcher/typesmodule.h"

namespace Ombrel {

SitterBasketRoutineModeldata::SitterBasketRoutineModeldata(QObject *parent)
    : ModeldataBase(parent)
{
    // Only petsGuidList feeds changed(); a change to petsNameList alone emits nothing.
    connect(this, &SitterBasketRoutineModeldata::petsGuidListChanged, this, &SitterBasketRoutineModeldata::changed);
}

SitterBasketRoutineModeldata::~SitterBasketRoutineModeldata() = default;

void SitterBasketRoutineModeldata::clear()
{
    ServiceModeldataLite::clear();
    set_petsGuidList(QStringList());
    set_petsNameList(QStringList());
}

void SitterBasketRoutineModeldata::sync(ServiceModeldataLite *service)
{
    if (service)
        updateFromJson(service->toJson(true), true);
}

void SitterBasketRoutineModeldata::sync(SitterBasketRoutineModeldata *other)
{
    if (!other || other == this)
        return;
    // The JSON round trip carries the service columns, so the pet lists are copied by hand;
    // bundled, suppl and contractServGuid are not set here, and callers that need them set them
    // afterwards.
    updateFromJson(other->toJson(true), true);
    set_petsGuidList(other->petsGuidList());
    set_petsNameList(other->petsNameList());
}

namespace {

// Calls `f` with the member pointer of each supplement column.
template <typename F>
void forEachSupplementColumn(F &&f)
{
    // Adding a column here makes supplementsEdited, dropSupplementEdits and takeSupplementsOf all
    // check, reset and copy it.
    f(&ServiceModeldataLite::useCommon);
    f(&ServiceModeldataLite::inclAll);
    f(&ServiceModeldataLite::inclDog);
    f(&ServiceModeldataLite::inclCat);
    f(&ServiceModeldataLite::inclHorse);
    f(&ServiceModeldataLite::inclOther);
    f(&ServiceModeldataLite::supplAll);
    f(&ServiceModeldataLite::supplDog);
    f(&ServiceModeldataLite::supplCat);
    f(&ServiceModeldataLite::supplHorse);
    f(&ServiceModeldataLite::supplOther);
}

template <typename Wrapper>
void takeLoaded(Wrapper &to, const Wrapper &from)
{
    // The loaded value is set first and reset() follows, so the copied column carries no pending
    // edit.
    to.setOldValue(from.oldValue());
    to.reset();
}

} // namespace

bool SitterBasketRoutineModeldata::basePriceEdited() const
{
    // The comparison goes through Cents rather than raw doubles, so two amounts giving the same
    // Cents do not count as an edit.
    return Cents::fromAmount(basePrice.oldValue()) != Cents::fromAmount(basePrice.newValue());
}

void SitterBasketRoutineModeldata::commitBasePrice()
{
    // The edited value becomes the loaded one that the basket charges and sends.
    basePrice.setOldValue(basePrice.newValue());
}

bool SitterBasketRoutineModeldata::supplementsEdited() const
{
    bool edited = false;
    forEachSupplementColumn([this, &edited](auto column) {
        // Once one column differs, short-circuiting skips the comparisons of the rest.
        edited = edited || (this->*column).oldValue() != (this->*column).newValue();
    });
    return edited;
}

void SitterBasketRoutineModeldata::dropSupplementEdits()
{
    forEachSupplementColumn([this](auto column) { (this->*column).reset(); });
}

void SitterBasketRoutineModeldata::dropPriceEdits()
{
    basePrice.reset();
    dropSupplementEdits();
}

void SitterBasketRoutineModeldata::takeSupplementsOf(const ServiceModeldataLite &other)
{
    forEachSupplementColumn([this, &other](auto column) { takeLoaded(this->*column, other.*column); });
}

void SitterBasketRoutineModeldata::takePricesOf(const ServiceModeldataLite &other)
{
    takeLoaded(basePrice, other.basePrice);
    takeSupplementsOf(other);
}

SitterBasketTimeslotModeldata::SitterBasketTimeslotModeldata(QObject *parent)
    : QObject(parent)
{
    // slotTitle is not relayed, so a title change alone emits no changed().
    connect(this, &SitterBasketTimeslotModeldata::timeBeginChanged, this, &SitterBasketTimeslotModeldata::changed);
    connect(this, &SitterBasketTimeslotModeldata::timeEndChanged, this, &SitterBasketTimeslotModeldata::changed);
}

SitterBasketTaskModeldata::SitterBasketTaskModeldata(QObject *parent)
    : QObject(parent)
{
    // locked, slotTitle and visitPets do not feed changed().
    connect(this, &SitterBasketTaskModeldata::routineChanged, this, &SitterBasketTaskModeldata::changed);
    connect(this, &SitterBasketTaskModeldata::tourDateChanged, this, &SitterBasketTaskModeldata::changed);
    connect(this, &SitterBasketTaskModeldata::timeBeginChanged, this, &SitterBasketTaskModeldata::changed);
    connect(this, &SitterBasketTaskModeldata::timeEndChanged, this, &SitterBasketTaskModeldata::changed);
}

bool SitterBasketTaskModeldata::set_routine(SitterBasketRoutineModeldata *routine)
{
    // Re-pointing to the same routine returns false, emits nothing and keeps the existing title
    // connection.
    if (m_routine == routine)
        return false;
    // The previous routine's title connection is cut first, so that routine's title changes stop
    // moving this task.
    disconnect(m_routineTitle);
    m_routine = routine;
    // The slot's list orders tasks by their routine's loaded title: a routine synced with another
    // service moves its tasks.
    m_routineTitle = routine ? connect(&routine->title, &WrapperDef::oldValueChanged, this,
                                       &SitterBasketTaskModeldata::changed)
                             : QMetaObject::Connection();
    Q_EMIT routineChanged(routine);
    return true;
}

SitterBasketCounterModeldata::SitterBasketCounterModeldata(QObject *parent)
    : QObject(parent)
{
}

OMBREL_MODELDATA_DEFINITION(SitterBasketOptionModeldata)

void SitterBasketOptionModeldata::clear()
{
    VisitOptionModeldataLite::clear();
    // The base clear is followed by resetting coef to 1.
    set_coef(1.0);
}

OMBREL_MODELDATA_DEFINITION(SitterBasketPetModeldata)

OMBREL_TYPES_MODULE_MEMBER(SitterBasketOptionModeldataListWrapper)
OMBREL_TYPES_MODULE_MEMBER(SitterBasketRoutineModeldataListWrapper)

} // namespace Ombrel
