/*
 * Turns the chosen day and the two schedule lists into seven dates and seven span lists, Monday
 * first. The constructor sends currentDate changes straight to resync. A schedule change goes
 * through onScheduleChanged, which first ties the new list's model changes to resync. Each resync
 * reads the rows of whichever lists are set and runs WeekFill::compute on them. It then writes
 * every date and every span list through the store tables in weekday order.
 */
#include "planning/weeklytimespanshelper.h"

namespace Ombrel {
namespace WeekFill {

Week compute(const QDate &current, const QVector<ScheduleOverlay::RegularRow> *regular,
             const QVector<ScheduleOverlay::ExtraRow> *extra)
{
    Week week;
    if (!current.isValid())
        return week;
    // Qt numbers Monday 1 to Sunday 7: a Wednesday (3) goes back 2 days and a Sunday (7) back 6,
    // so Sunday ends the week it belongs to.
    const QDate monday = current.addDays(1 - current.dayOfWeek());
    for (int day = 0; day < 7; ++day)
        week.dates[day] = monday.addDays(day);
    // An absent list leaves every day's spans empty while the dates stay filled.
    if (!regular || !extra)
        return week;
    // Days 0 to 6 are read by index, so this relies on the overlay giving one Day per date of the
    // range, Monday first.
    const QVector<ScheduleOverlay::Day> days = ScheduleOverlay::overlay(week.dates[0], week.dates[6], *regular, *extra);
    for (int day = 0; day < 7; ++day)
        week.spans[std::size_t(day)] = days.at(day).spans;
    return week;
}

} // namespace WeekFill

WeeklyTimespansHelper::WeeklyTimespansHelper(QObject *parent)
    : QObject(parent)
{
    connect(this, &WeeklyTimespansHelper::currentDateChanged, this, &WeeklyTimespansHelper::resync);
    connect(this, &WeeklyTimespansHelper::regularScheduleChanged, this, &WeeklyTimespansHelper::onScheduleChanged);
    connect(this, &WeeklyTimespansHelper::extraScheduleChanged, this, &WeeklyTimespansHelper::onScheduleChanged);
}

bool WeeklyTimespansHelper::set_regularSchedule(AbstractListModelWrapper *regularSchedule)
{
    if (m_regularSchedule.data() == regularSchedule)
        return false;
    m_regularSchedule = regularSchedule;
    Q_EMIT regularScheduleChanged(regularSchedule);
    return true;
}

bool WeeklyTimespansHelper::set_extraSchedule(AbstractListModelWrapper *extraSchedule)
{
    if (m_extraSchedule.data() == extraSchedule)
        return false;
    m_extraSchedule = extraSchedule;
    Q_EMIT extraScheduleChanged(extraSchedule);
    return true;
}

void WeeklyTimespansHelper::onScheduleChanged(AbstractListModelWrapper *list)
{
    if (!list)
        return;
    // UniqueConnection: a list set again after another one is not connected twice.
    connect(list->model(), &ObjectListModelBase::changed, this, &WeeklyTimespansHelper::resync, Qt::UniqueConnection);
    resync();
}

void WeeklyTimespansHelper::moveBy(int days)
{
    // An unset date is not moved. A move keeps the weekday: goToNextWeek from a Wednesday lands on
    // the next Wednesday.
    if (m_currentDate.isValid())
        store_currentDate(m_currentDate.addDays(days));
}

void WeeklyTimespansHelper::resync()
{
    // Rows are read afresh on every call, so any model change or date move recomputes the whole
    // week.
    QVector<ScheduleOverlay::RegularRow> regular;
    QVector<ScheduleOverlay::ExtraRow> extra;
    AbstractListModelWrapper *regularList = m_regularSchedule.data();
    AbstractListModelWrapper *extraList = m_extraSchedule.data();
    if (regularList)
        ScheduleOverlay::regularRowsOf(regularList, regular);
    if (extraList)
        ScheduleOverlay::extraRowsOf(extraList, extra);
    const WeekFill::Week week =
        WeekFill::compute(m_currentDate, regularList ? &regular : nullptr, extraList ? &extra : nullptr);

    using DateStore = bool (WeeklyTimespansHelper::*)(const QDate &);
    using SpansStore = bool (WeeklyTimespansHelper::*)(const QJsonArray &);
    // Index 0 is Monday in both tables, matching week.dates and week.spans.
    static const DateStore dates[7] = {
        &WeeklyTimespansHelper::store_dateMonday,   &WeeklyTimespansHelper::store_dateTuesday,
        &WeeklyTimespansHelper::store_dateWednesday, &WeeklyTimespansHelper::store_dateThursday,
        &WeeklyTimespansHelper::store_dateFriday,   &WeeklyTimespansHelper::store_dateSaturday,
        &WeeklyTimespansHelper::store_dateSunday,
    };
    static const SpansStore spans[7] = {
        &WeeklyTimespansHelper::store_slotsMonday,   &WeeklyTimespansHelper::store_slotsTuesday,
        &WeeklyTimespansHelper::store_slotsWednesday, &WeeklyTimespansHelper::store_slotsThursday,
        &WeeklyTimespansHelper::store_slotsFriday,   &WeeklyTimespansHelper::store_slotsSaturday,
        &WeeklyTimespansHelper::store_slotsSunday,
    };
    // Walked, not indexed: gcc 12's bounds check misreads the index into an array of
    // member-function pointers under -fsanitize=undefined and stops a correct run.
    int day = 0;
    for (const DateStore store : dates)
        (this->*store)(week.dates[day++]);
    day = 0;
    for (const SpansStore store : spans)
        (this->*store)(week.spans[day++]);
}

} // namespace Ombrel
