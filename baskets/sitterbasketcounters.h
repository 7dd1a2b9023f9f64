/*
 * Declares the two count helpers that views bind to through Q_PROPERTY. Each takes a basket and
 * one criterion (a routine, or a date as storage text) and exposes a read-only result: nbTasks, or
 * a list of per-category counters. Basket and routine are held through QPointer, so a destroyed
 * object reads as null.
 */
#pragma once
// Live figures of a sitter basket for the views: how many tasks one routine has, and how many
// tasks of one date fall under each service category. Both rebuild from scratch on each of the
// basket's structural signals, so a view never shows a stale count.

#include "baskets/sitterbasketrows.h"
#include "data/lists/objectlistmodel.h"

#include <QDate>
#include <QObject>
#include <QPointer>

namespace Ombrel {

class SitterBasketHelper;

class SitterBasketComputeHelper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Ombrel::SitterBasketHelper *basket READ basket WRITE set_basket NOTIFY basketChanged FINAL)
    Q_PROPERTY(Ombrel::SitterBasketRoutineModeldata *routine READ routine WRITE set_routine NOTIFY routineChanged FINAL)
    Q_PROPERTY(int nbTasks READ nbTasks NOTIFY nbTasksChanged FINAL)

public:
    explicit SitterBasketComputeHelper(QObject *parent = nullptr);

    SitterBasketHelper *basket() const { return m_basket; }
    SitterBasketRoutineModeldata *routine() const { return m_routine; }
    int nbTasks() const { return m_nbTasks; }

Q_SIGNALS:
    void basketChanged(Ombrel::SitterBasketHelper *basket);
    void routineChanged(Ombrel::SitterBasketRoutineModeldata *routine);
    void nbTasksChanged(int nbTasks);

public Q_SLOTS:
    bool set_basket(Ombrel::SitterBasketHelper *basket);
    bool set_routine(Ombrel::SitterBasketRoutineModeldata *routine);

protected Q_SLOTS:
    void doRebuild();

private:
    void onBasketChanged(SitterBasketHelper *basket);

    QPointer<SitterBasketHelper> m_basket;
    QPointer<SitterBasketRoutineModeldata> m_routine;
    // The last count emitted; it starts at 0, as for an empty basket.
    int m_nbTasks = 0;
};

class SitterBasketCounterHelper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Ombrel::SitterBasketHelper *basket READ basket WRITE set_basket NOTIFY basketChanged FINAL)
    Q_PROPERTY(QString date READ date WRITE setDate NOTIFY dateChanged FINAL)
    Q_PROPERTY(ObjectListModelBase *items READ items CONSTANT FINAL)

public:
    explicit SitterBasketCounterHelper(QObject *parent = nullptr);

    SitterBasketHelper *basket() const { return m_basket; }
    QString date() const;
    void setDate(const QString &date);
    ObjectListModelBase *items() const { return m_counters; }
    const ObjectListModel<SitterBasketCounterModeldata> &counters() const { return *m_counters; }

Q_SIGNALS:
    void basketChanged(Ombrel::SitterBasketHelper *basket);
    void dateChanged();

public Q_SLOTS:
    bool set_basket(Ombrel::SitterBasketHelper *basket);

protected Q_SLOTS:
    void doRebuild();

private:
    void onBasketChanged(SitterBasketHelper *basket);

    QPointer<SitterBasketHelper> m_basket;
    // Held parsed; date() formats it back into storage text.
    QDate m_date;
    // Created in the constructor with the helper as parent.
    ObjectListModel<SitterBasketCounterModeldata> *const m_counters;
};

} // namespace Ombrel
