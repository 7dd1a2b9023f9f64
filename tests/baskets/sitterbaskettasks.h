#pragma once
// Tasks of a sitter basket for the slot filter's tests: a task list that re-announces a task on
// its changed(), as the basket holds it, over routines named by their service title.

#include "proxies/proxytesthelpers.h"

#include "baskets/sitterbasketrows.h"

#include <QJsonObject>
#include <QStringList>

#include <memory>
#include <vector>

namespace SitterBasketTasks {

// Tasks named by their object name.
struct Basket
{
    ObjectListModel<Ombrel::SitterBasketTaskModeldata> tasks;
    std::vector<std::unique_ptr<Ombrel::SitterBasketRoutineModeldata>> routines;

    Basket() { tasks.addTriggerSignal(&Ombrel::SitterBasketTaskModeldata::changed); }

    Ombrel::SitterBasketRoutineModeldata *routine(const QString &title)
    {
        routines.push_back(std::make_unique<Ombrel::SitterBasketRoutineModeldata>());
        routines.back()->updateFromJson(QJsonObject{{"service_title", title}}, true);
        return routines.back().get();
    }

    // "t1 2024-06-10 08:00 09:00 Promenade"; "-" for no routine.
    void add(const QString &line)
    {
        const QStringList parts = line.split(QLatin1Char(' '));
        auto *task = new Ombrel::SitterBasketTaskModeldata;
        task->setObjectName(parts.at(0));
        task->set_tourDate(parts.at(1));
        task->set_timeBegin(parts.at(2));
        task->set_timeEnd(parts.at(3));
        if (parts.at(4) != QLatin1String("-"))
            task->set_routine(routine(parts.at(4)));
        tasks.append(task);
    }

    Ombrel::SitterBasketTaskModeldata *task(int row) const { return tasks.items().at(row); }
};

// Five tasks of one slot on 2024-06-10 (one without routine), one of a longer slot, one of the
// next day.
inline void fill(Basket &basket)
{
    for (const char *line : {"t1 2024-06-10 08:00 09:00 promenade", "t2 2024-06-10 08:00 09:00 Repas",
                             "t3 2024-06-10 08:00 10:00 Arrosage", "t4 2024-06-10 08:00 09:00 -",
                             "t5 2024-06-11 08:00 09:00 Brossage", "t6 2024-06-10 08:00 09:00 Promenade",
                             "t7 2024-06-10 08:00 09:00 Repas"})
        basket.add(QString::fromLatin1(line));
}

// The names of the tasks shown, in order, blank-separated.
inline QString shownTasks(const Ombrel::AbstractModelProxyBase &proxy)
{
    return ProxyTests::shown(proxy, [](QObject *task) { return task->objectName(); }).join(QLatin1Char(' '));
}

} // namespace SitterBasketTasks
