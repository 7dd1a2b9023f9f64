#include "planning/weeklytimespanshelper.h"

#include "data/objects/establishment/schedulemodeldata.h"
#include "data/objects/services/servicemodeldata.h"

namespace Ombrel {
namespace WeekFill {
namespace {

// The rows of a list wrapper of class List, whose rows name their columns by the given members.
template <typename List, auto weekday, auto spans>
bool readRegular(AbstractListModelWrapper *list, QVector<RegularRow> &rows)
{
    auto *typed = qobject_cast<List *>(list);
    if (!typed)
        return false;
    for (const auto *row : typed->items().items())
        rows.append({static_cast<int>((row->*weekday).oldValue()), (row->*spans).oldValue()});
    return true;
}

template <typename List, auto firstDay, auto lastDay, auto spans>
bool readExtra(AbstractListModelWrapper *list, QVector<ExtraRow> &rows)
{
    auto *typed = qobject_cast<List *>(list);
    if (!typed)
        return false;
    for (const auto *row : typed->items().items())
        rows.append({(row->*firstDay).oldValue(), (row->*lastDay).oldValue(), (row->*spans).oldValue()});
    return true;
}

using RegularReader = bool (*)(AbstractListModelWrapper *, QVector<RegularRow> &);
using ExtraReader = bool (*)(AbstractListModelWrapper *, QVector<ExtraRow> &);

// The schedule lists the week is made of: an establishment's opening hours and a sitter service's
// regular tour slots.
const RegularReader regularReaders[] = {
    &readRegular<ScheduleModeldataLiteListWrapper, &ScheduleModeldataLite::weekday, &ScheduleModeldataLite::timespans>,
    &readRegular<ServiceScheduleModeldataLiteListWrapper, &ServiceScheduleModeldataLite::weekday,
                 &ServiceScheduleModeldataLite::timespans>,
};
const ExtraReader extraReaders[] = {
    &readExtra<ExtraScheduleModeldataLiteListWrapper, &ExtraScheduleModeldataLite::dateBegin,
               &ExtraScheduleModeldataLite::dateEnd, &ExtraScheduleModeldataLite::timespans>,
    &readExtra<ServiceExtraScheduleModeldataLiteListWrapper, &ServiceExtraScheduleModeldataLite::firstDay,
               &ServiceExtraScheduleModeldataLite::lastDay, &ServiceExtraScheduleModeldataLite::timespans>,
};

} // namespace

bool regularRowsOf(AbstractListModelWrapper *list, QVector<RegularRow> &rows)
{
    for (const RegularReader read : regularReaders) {
        if (read(list, rows))
            return true;
    }
    return false;
}

bool extraRowsOf(AbstractListModelWrapper *list, QVector<ExtraRow> &rows)
{
    for (const ExtraReader read : extraReaders) {
        if (read(list, rows))
            return true;
    }
    return false;
}

Week compute(const QDate &current, const QVector<RegularRow> *regular, const QVector<ExtraRow> *extra)
{
    Week week;
    if (!current.isValid())
        return week;
    const QDate monday = current.addDays(1 - current.dayOfWeek());
    for (int day = 0; day < 7; ++day)
        week.dates[day] = monday.addDays(day);
    if (!regular || !extra)
        return week;
    for (const RegularRow &row : *regular) {
        if (row.weekday >= 0 && row.weekday < 7)
            week.spans[row.weekday] = row.spans;
    }
    for (const ExtraRow &row : *extra) {
        if (!row.firstDay.isValid() || !row.lastDay.isValid() || row.lastDay < row.firstDay)
            continue;
        for (int day = 0; day < 7; ++day) {
            if (row.firstDay <= week.dates[day] && week.dates[day] <= row.lastDay)
                week.spans[day] = row.spans;
        }
    }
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
    connect(list->model(), &ObjectListModelBase::changed, this, &WeeklyTimespansHelper::resync, Qt::UniqueConnection);
    resync();
}

void WeeklyTimespansHelper::moveBy(int days)
{
    if (m_currentDate.isValid())
        store_currentDate(m_currentDate.addDays(days));
}

void WeeklyTimespansHelper::resync()
{
    QVector<WeekFill::RegularRow> regular;
    QVector<WeekFill::ExtraRow> extra;
    AbstractListModelWrapper *regularList = m_regularSchedule.data();
    AbstractListModelWrapper *extraList = m_extraSchedule.data();
    if (regularList)
        WeekFill::regularRowsOf(regularList, regular);
    if (extraList)
        WeekFill::extraRowsOf(extraList, extra);
    const WeekFill::Week week =
        WeekFill::compute(m_currentDate, regularList ? &regular : nullptr, extraList ? &extra : nullptr);

    using DateStore = bool (WeeklyTimespansHelper::*)(const QDate &);
    using SpansStore = bool (WeeklyTimespansHelper::*)(const QJsonArray &);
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
