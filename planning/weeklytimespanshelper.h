#pragma once
// The time spans that apply on each day of the week containing a chosen day: the regular weekly
// schedule (opening hours, or a sitter service's regular tour slots) overridden by the exceptional
// schedules covering a day. Only the rows' loaded values are read, never unsaved edits.

#include "data/lists/abstractlistmodelwrapper.h"
#include "planning/planningproperties.h"
#include "planning/scheduleoverlay.h"

#include <QJsonArray>
#include <QPointer>
#include <QVector>

#include <array>

namespace Ombrel {

// The week computation alone, over plain records.
namespace WeekFill {

struct Week
{
    std::array<QDate, 7> dates;
    std::array<QJsonArray, 7> spans;
};

// Monday to Sunday around `current` (nothing for an unset day); the spans, by the shared schedule
// rule (planning/scheduleoverlay.h), are filled only when both kinds of rows are given.
Week compute(const QDate &current, const QVector<ScheduleOverlay::RegularRow> *regular,
             const QVector<ScheduleOverlay::ExtraRow> *extra);

} // namespace WeekFill

// A list of time spans of one day, read-only, with a bare notify signal.
#define OMBREL_WEEK_SPANS_OUTPUT(name) \
    Q_PROPERTY(QJsonArray name READ name NOTIFY name##Changed FINAL) \
public: \
    const QJsonArray &name() const { return m_##name; } \
    Q_SIGNAL void name##Changed(); \
\
private: \
    bool store_##name(const QJsonArray &value) OMBREL_BARE_PROPERTY_STORE_(name, value) \
    QJsonArray m_##name;

class WeeklyTimespansHelper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Ombrel::AbstractListModelWrapper *regularSchedule READ regularSchedule WRITE set_regularSchedule
                   NOTIFY regularScheduleChanged FINAL)
    Q_PROPERTY(Ombrel::AbstractListModelWrapper *extraSchedule READ extraSchedule WRITE set_extraSchedule
                   NOTIFY extraScheduleChanged FINAL)
    OMBREL_DATE_TEXT_PROPERTY(currentDate)
    OMBREL_DATE_TEXT_OUTPUT(dateMonday)
    OMBREL_DATE_TEXT_OUTPUT(dateTuesday)
    OMBREL_DATE_TEXT_OUTPUT(dateWednesday)
    OMBREL_DATE_TEXT_OUTPUT(dateThursday)
    OMBREL_DATE_TEXT_OUTPUT(dateFriday)
    OMBREL_DATE_TEXT_OUTPUT(dateSaturday)
    OMBREL_DATE_TEXT_OUTPUT(dateSunday)
    OMBREL_WEEK_SPANS_OUTPUT(slotsMonday)
    OMBREL_WEEK_SPANS_OUTPUT(slotsTuesday)
    OMBREL_WEEK_SPANS_OUTPUT(slotsWednesday)
    OMBREL_WEEK_SPANS_OUTPUT(slotsThursday)
    OMBREL_WEEK_SPANS_OUTPUT(slotsFriday)
    OMBREL_WEEK_SPANS_OUTPUT(slotsSaturday)
    OMBREL_WEEK_SPANS_OUTPUT(slotsSunday)

public:
    explicit WeeklyTimespansHelper(QObject *parent = nullptr);

    // Null once the list is gone.
    AbstractListModelWrapper *regularSchedule() const { return m_regularSchedule.data(); }
    AbstractListModelWrapper *extraSchedule() const { return m_extraSchedule.data(); }

    Q_INVOKABLE void goToNextDay() { moveBy(1); }
    Q_INVOKABLE void goToPrevDay() { moveBy(-1); }
    Q_INVOKABLE void goToNextWeek() { moveBy(7); }
    Q_INVOKABLE void goToPrevWeek() { moveBy(-7); }

public Q_SLOTS:
    bool set_regularSchedule(Ombrel::AbstractListModelWrapper *regularSchedule);
    bool set_extraSchedule(Ombrel::AbstractListModelWrapper *extraSchedule);

Q_SIGNALS:
    void regularScheduleChanged(Ombrel::AbstractListModelWrapper *regularSchedule);
    void extraScheduleChanged(Ombrel::AbstractListModelWrapper *extraSchedule);

protected Q_SLOTS:
    void resync();

private:
    void onScheduleChanged(AbstractListModelWrapper *list);
    void moveBy(int days);

    QPointer<AbstractListModelWrapper> m_regularSchedule;
    QPointer<AbstractListModelWrapper> m_extraSchedule;
};

#undef OMBREL_WEEK_SPANS_OUTPUT

} // namespace Ombrel
