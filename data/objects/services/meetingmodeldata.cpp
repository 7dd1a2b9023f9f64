#include "data/objects/services/meetingmodeldata.h"

#include "core/formats.h"
#include "core/formatting.h"
#include "data/objects/services/trainingtexts.h"
#include "launcher/typesmodule.h"

namespace Ombrel {

OMBREL_MODELDATA_DEFINITION(MeetingParticipantModeldata)
OMBREL_MODELDATA_DEFINITION(MeetingSubscriptionModeldata)
OMBREL_MODELDATA_DEFINITION(MeetingModeldataFull)

// The times follow the edited values, so a form shows the end and the duration as the user
// types; a load sets the edited values too and recomputes them the same way.
MeetingModeldata::MeetingModeldata(QObject *parent)
    : ModeldataBase(parent)
{
    connectToChanged(this, { &module, &canceled, &trainerGuid, &trainingGuid, &trainingTitle, &date, &timeBegin });
    connect(&timeBegin, &WrapperDef::newValueChanged, this, &MeetingModeldata::recomputeTimes);
    connect(&trainingDuration, &WrapperDef::newValueChanged, this, &MeetingModeldata::recomputeTimes);
}

MeetingModeldata::~MeetingModeldata() = default;

QString MeetingModeldata::computedTimeEnd() const
{
    return m_computedTimeEnd.toString(timeFormat);
}

QString MeetingModeldata::getGenericDisplay() const
{
    return QStringLiteral("le %1 à %2 (%3 participants) :\n%4")
        .arg(formatLocaleDate(date.oldValue()))
        .arg(timeBegin.oldValue().toString(timeFormat))
        .arg(formatInteger(trainingCurrParticipants.oldValue()))
        .arg(trainingTitle.oldValue());
}

void MeetingModeldata::recomputeTimes()
{
    const int minutes = trainingDuration.newValue();
    if (TrainingTexts::storeIfChanged(m_displayedDuration, TrainingTexts::durationText(minutes)))
        Q_EMIT displayedDurationChanged();
    // No guard on purpose: a zero duration ends at the start, a negative one before it, wrapping
    // past midnight; an invalid start stays invalid.
    const QTime end = TrainingTexts::addMinutes(timeBegin.newValue(), minutes);
    if (end == m_computedTimeEnd)
        return;
    m_computedTimeEnd = end;
    Q_EMIT computedTimeEndChanged();
}

OMBREL_TYPES_MODULE_MEMBER(MeetingModeldataListWrapper)
OMBREL_TYPES_MODULE_MEMBER(MeetingParticipantModeldataListWrapper)
OMBREL_TYPES_MODULE_MEMBER(MeetingSubscriptionModeldataListWrapper)

} // namespace Ombrel
