#include "baskets/sitterbasketrows.h"

#include "data/fields/wrapperdef.h"
#include "launcher/typesmodule.h"

namespace Ombrel {

SitterBasketRoutineModeldata::SitterBasketRoutineModeldata(QObject *parent)
    : ModeldataBase(parent)
{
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
    updateFromJson(other->toJson(true), true);
    set_petsGuidList(other->petsGuidList());
    set_petsNameList(other->petsNameList());
}

SitterBasketTimeslotModeldata::SitterBasketTimeslotModeldata(QObject *parent)
    : QObject(parent)
{
    connect(this, &SitterBasketTimeslotModeldata::timeBeginChanged, this, &SitterBasketTimeslotModeldata::changed);
    connect(this, &SitterBasketTimeslotModeldata::timeEndChanged, this, &SitterBasketTimeslotModeldata::changed);
}

SitterBasketTaskModeldata::SitterBasketTaskModeldata(QObject *parent)
    : QObject(parent)
{
    connect(this, &SitterBasketTaskModeldata::routineChanged, this, &SitterBasketTaskModeldata::changed);
    connect(this, &SitterBasketTaskModeldata::tourDateChanged, this, &SitterBasketTaskModeldata::changed);
    connect(this, &SitterBasketTaskModeldata::timeBeginChanged, this, &SitterBasketTaskModeldata::changed);
    connect(this, &SitterBasketTaskModeldata::timeEndChanged, this, &SitterBasketTaskModeldata::changed);
}

bool SitterBasketTaskModeldata::set_routine(SitterBasketRoutineModeldata *routine)
{
    if (m_routine == routine)
        return false;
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
    set_coef(1.0);
}

OMBREL_MODELDATA_DEFINITION(SitterBasketPetModeldata)

OMBREL_TYPES_MODULE_MEMBER(SitterBasketOptionModeldataListWrapper)
OMBREL_TYPES_MODULE_MEMBER(SitterBasketRoutineModeldataListWrapper)

} // namespace Ombrel
