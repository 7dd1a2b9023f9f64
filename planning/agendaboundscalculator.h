#pragma once
// The hours an agenda view shows for a period: from the earliest whole hour of its events (never
// later than 09:00) to the latest (never earlier than 17:00), with one label per hour. Bursts of
// changes are folded into one computation on a later turn of the event loop.

#include "planning/agendamodeldata.h"
#include "planning/planningproperties.h"

#include <QJsonArray>
#include <QPointer>
#include <QStringList>
#include <QTimer>

namespace Ombrel {

namespace AgendaBounds {

constexpr int DefaultFirstHour = 9;
constexpr int DefaultLastHour = 17;

// The shown hours for the earliest begin and the latest end found, in milliseconds from midnight
// (the end up to 24:00, as the layout draws it; negative when none was found): 0 to 24, the
// default range when either is missing.
struct Hours
{
    int first = DefaultFirstHour;
    int last = DefaultLastHour;
};
Hours hoursFor(int earliestMs, int latestMs);

// An hour of 0 to 24 as a time of day ("00:00" for 24, the end of the day).
QTime timeOfHour(int hour);
// "hh:mm" for every hour from the first to the last, both included.
QStringList labels(const Hours &hours);

} // namespace AgendaBounds

class AgendaBoundsCalculator : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Ombrel::AgendaModeldataListWrapper *allEvents READ allEvents WRITE set_allEvents NOTIFY allEventsChanged FINAL)
    OMBREL_BARE_NOTIFY_PROPERTY(QJsonArray, excludedModuleIds)
    OMBREL_BARE_NOTIFY_PROPERTY(QJsonArray, excludedAssigneeGuids)
    OMBREL_DATE_TEXT_PROPERTY(dateBegin)
    OMBREL_DATE_TEXT_PROPERTY(dateEnd)
    OMBREL_TIME_TEXT_OUTPUT(earliestTime)
    OMBREL_TIME_TEXT_OUTPUT(latestTime)
    Q_PROPERTY(QStringList timeScale READ timeScale NOTIFY timeScaleChanged FINAL)

public:
    explicit AgendaBoundsCalculator(QObject *parent = nullptr);

    // Held by a guarded pointer: a list destroyed elsewhere reads as no list.
    AgendaModeldataListWrapper *allEvents() const { return m_allEvents.data(); }
    const QStringList &timeScale() const { return m_timeScale; }

public Q_SLOTS:
    bool set_allEvents(Ombrel::AgendaModeldataListWrapper *allEvents);

Q_SIGNALS:
    void allEventsChanged(Ombrel::AgendaModeldataListWrapper *allEvents);
    void timeScaleChanged(const QStringList &timeScale);

private:
    void scheduleRecompute();
    void recompute();
    bool takes(const AgendaModeldata &event) const;

    QPointer<AgendaModeldataListWrapper> m_allEvents;
    QMetaObject::Connection m_eventsConnection;
    QStringList m_timeScale;
    QTimer m_timer;
};

} // namespace Ombrel
