/*
 * Keeps two counts derived from a sitter basket up to date: the tasks of one routine, and the
 * tasks of one date per service category. Setting the basket connects its structural signals to
 * the helper's doRebuild and rebuilds at once. Setting the routine or the date rebuilds too. Each
 * rebuild recounts the whole task list, so nothing carries over between rebuilds except the last
 * result.
 */
#include "baskets/sitterbasketcounters.h"

#include "baskets/sitterbaskethelper.h"
#include "core/datetimetext.h"

#include <QMap>

namespace Ombrel {

namespace {

// The basket's structural signals, connected with the helper as receiver so that the
// connections end with either object. Connections to an earlier basket stay: a signal from it
// only rebuilds against the current basket.
template <typename Helper>
void followBasket(SitterBasketHelper *basket, Helper *helper, void (Helper::*rebuild)())
{
    // A null basket connects nothing but still rebuilds, so the count drops to zero or the list
    // empties.
    if (basket) {
        QObject::connect(basket, &SitterBasketHelper::routineAdded, helper, rebuild);
        QObject::connect(basket, &SitterBasketHelper::routineRemoved, helper, rebuild);
        QObject::connect(basket, &SitterBasketHelper::taskAdded, helper, rebuild);
        QObject::connect(basket, &SitterBasketHelper::taskRemoved, helper, rebuild);
        QObject::connect(basket, &SitterBasketHelper::cleared, helper, rebuild);
        QObject::connect(basket, &SitterBasketHelper::filledFromContract, helper, rebuild);
    }
    (helper->*rebuild)();
}

} // namespace

SitterBasketComputeHelper::SitterBasketComputeHelper(QObject *parent)
    : QObject(parent)
{
    // Setting either property rebuilds: the routine directly, the basket once its signals are
    // connected.
    connect(this, &SitterBasketComputeHelper::routineChanged, this, &SitterBasketComputeHelper::doRebuild);
    connect(this, &SitterBasketComputeHelper::basketChanged, this, &SitterBasketComputeHelper::onBasketChanged);
}

bool SitterBasketComputeHelper::set_basket(SitterBasketHelper *basket)
{
    // The same pointer again gives no signal, no rebuild and no second set of connections.
    if (m_basket == basket)
        return false;
    m_basket = basket;
    Q_EMIT basketChanged(basket);
    return true;
}

bool SitterBasketComputeHelper::set_routine(SitterBasketRoutineModeldata *routine)
{
    if (m_routine == routine)
        return false;
    m_routine = routine;
    Q_EMIT routineChanged(routine);
    return true;
}

void SitterBasketComputeHelper::onBasketChanged(SitterBasketHelper *basket)
{
    followBasket(basket, this, &SitterBasketComputeHelper::doRebuild);
}

void SitterBasketComputeHelper::doRebuild()
{
    // Tasks are matched to the routine by pointer, not by service guid, so two routines of one
    // service are counted apart. With no basket or no routine the count is 0.
    int count = 0;
    if (m_basket && m_routine) {
        for (const SitterBasketTaskModeldata *task : m_basket->tasks().items()) {
            if (task->routine() == m_routine)
                ++count;
        }
    }
    // nbTasksChanged is emitted only on a change; a rebuild from 0 to 0 emits nothing.
    if (count == m_nbTasks)
        return;
    m_nbTasks = count;
    Q_EMIT nbTasksChanged(count);
}

SitterBasketCounterHelper::SitterBasketCounterHelper(QObject *parent)
    : QObject(parent)
    , m_counters(new ObjectListModel<SitterBasketCounterModeldata>(this))
{
    connect(this, &SitterBasketCounterHelper::dateChanged, this, &SitterBasketCounterHelper::doRebuild);
    connect(this, &SitterBasketCounterHelper::basketChanged, this, &SitterBasketCounterHelper::onBasketChanged);
}

QString SitterBasketCounterHelper::date() const
{
    return formatStorageDate(m_date);
}

void SitterBasketCounterHelper::setDate(const QString &date)
{
    const QDate parsed = parseStorageDate(date);
    // Compared as parsed dates, so two texts for the same day emit nothing.
    if (parsed == m_date)
        return;
    m_date = parsed;
    Q_EMIT dateChanged();
}

bool SitterBasketCounterHelper::set_basket(SitterBasketHelper *basket)
{
    if (m_basket == basket)
        return false;
    m_basket = basket;
    Q_EMIT basketChanged(basket);
    return true;
}

void SitterBasketCounterHelper::onBasketChanged(SitterBasketHelper *basket)
{
    followBasket(basket, this, &SitterBasketCounterHelper::doRebuild);
}

void SitterBasketCounterHelper::doRebuild()
{
    // Cleared first, so with no basket the list stays empty.
    m_counters->clear();
    if (!m_basket)
        return;
    // QMap keeps its keys ordered, so counters come out by ascending category value. Example: on
    // the date, two tasks of one category and one task without routine give two rows, that
    // category with 2 and UNKNOWN with 1.
    QMap<int, int> perCategory;
    for (const SitterBasketTaskModeldata *task : m_basket->tasks().items()) {
        if (task->tourDateValue() != m_date)
            continue;
        // A task whose routine is gone has no category: it counts as unknown.
        const SitterBasketRoutineModeldata *routine = task->routine();
        ++perCategory[routine ? int(routine->category.oldValue()) : int(ServiceCategory::UNKNOWN)];
    }
    for (auto it = perCategory.cbegin(); it != perCategory.cend(); ++it) {
        auto *counter = new SitterBasketCounterModeldata(nullptr);
        counter->set_serviceType(ServiceCategory::Type(it.key()));
        counter->set_servicesNb(it.value());
        m_counters->append(counter);
    }
}

} // namespace Ombrel
