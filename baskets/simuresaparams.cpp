/*
 * Holds the parameters of a simulation request. Every setter goes through store, which signals
 * only a value that differs. toJson turns the parameters the server needs into one object keyed by
 * column definitions.
 */
#include "baskets/simuresaparams.h"

#include "core/json.h"
#include "data/fields/enumhelper.h"
#include "data/fields/fields.h"
#include "data/schema/databasedef.h"
#include "data/schema/tables/virtualtables.h"

namespace Ombrel {

SimuResaParams::SimuResaParams(QObject *parent)
    : QObject(parent)
{
}

bool SimuResaParams::setPetType(int petType)
{
    // The validated value is compared, so writing an invalid kind while the kind is UNKNOWN
    // signals nothing.
    return store(m_petType, EnumHelper<AnimalType>::validate(petType), &SimuResaParams::petTypeChanged);
}

bool SimuResaParams::setWantsPrivatized(bool wantsPrivatized)
{
    return store(m_wantsPrivatized, wantsPrivatized, &SimuResaParams::wantsPrivatizedChanged);
}

void SimuResaParams::clear()
{
    setClientGuid(QString());
    setClientFirstname(QString());
    setClientLastname(QString());
    setClientHasDog(false);
    setClientHasCat(false);
    setClientHasHorse(false);
    setClientHasOther(false);
    setPetType(AnimalType::UNKNOWN);
    setAnimalsGuidList(QJsonArray());
    setHotelGuid(QString());
    setHotelTitle(QString());
    setClosingDaysList(QJsonArray());
    // Dates and times are reset to null values directly, not through the text setters; a null
    // value reads as empty text.
    store(m_resaBeginDate, QDate(), &SimuResaParams::resaBeginDateChanged);
    store(m_resaEndDate, QDate(), &SimuResaParams::resaEndDateChanged);
    store(m_resaBeginTime, QTime(), &SimuResaParams::resaBeginTimeChanged);
    store(m_resaEndTime, QTime(), &SimuResaParams::resaEndTimeChanged);
    setWantsPrivatized(false);
}

QJsonObject SimuResaParams::toJson() const
{
    const SimuResaTableDef &simu = *SimuResaTableDef::instance();
    // Dates and times are passed typed. The establishment's key comes from the hotels table, the
    // rest from the simulation table.
    return JsonObject{
        {&DatabaseDef::instance()->hotels.hotel_guid, m_hotelGuid, true},
        {&simu.animal_type, m_petType, true},
        {&simu.client_guid, m_clientGuid, true},
        {&simu.date_arrival, m_resaBeginDate, true},
        {&simu.date_departure, m_resaEndDate, true},
        {&simu.wants_privatized, m_wantsPrivatized, true},
        {&simu.animals_guids_list, m_animalsGuidList, true},
        {&simu.time_arrival, m_resaBeginTime, true},
        {&simu.time_departure, m_resaEndTime, true},
    }
        .toObject();
}

} // namespace Ombrel
