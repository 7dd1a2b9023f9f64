#pragma once
// The days of one month laid out in whole weeks, Monday first, for the date pickers' calendar:
// the month's own days are usable, the days of the neighbouring months that complete the first
// and last weeks are not. Selection, limits and today's mark belong to the calendar component.

#include "data/lists/objectlistmodel.h"
#include "planning/planningproperties.h"

#include <QDate>
#include <QObject>

namespace Ombrel {

class CalendarModeldata : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString date READ date CONSTANT FINAL)
    Q_PROPERTY(int value READ value CONSTANT FINAL)
    Q_PROPERTY(bool usable READ usable CONSTANT FINAL)

public:
    CalendarModeldata(const QDate &date, bool usable, QObject *parent = nullptr);

    QString date() const { return formatStorageDate(m_date); }
    const QDate &dateValue() const { return m_date; }
    int value() const { return m_date.day(); }
    bool usable() const { return m_usable; }

private:
    const QDate m_date;
    const bool m_usable;
};

class CalendarHelper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int year READ year WRITE set_year NOTIFY yearChanged FINAL)
    Q_PROPERTY(int month READ month WRITE set_month NOTIFY monthChanged FINAL)
    OMBREL_DATE_TEXT_OUTPUT(firstDay)
    OMBREL_DATE_TEXT_OUTPUT(lastDay)
    Q_PROPERTY(ObjectListModelBase *days READ days CONSTANT FINAL)

public:
    // Starts on the current month of the application's clock; `days` stays empty until the first
    // populate().
    explicit CalendarHelper(QObject *parent = nullptr);

    int year() const { return m_year; }
    int month() const { return m_month; }
    bool set_year(int year);
    bool set_month(int month);
    ObjectListModelBase *days() { return &m_days; }
    const ObjectListModel<CalendarModeldata> &dayRows() const { return m_days; }

    // Rebuilds `days` for the current year and month; the owner calls it after changing them.
    Q_INVOKABLE void populate();

Q_SIGNALS:
    void yearChanged();
    void monthChanged();

private:
    int m_year;
    int m_month;
    ObjectListModel<CalendarModeldata> m_days{this};
};

} // namespace Ombrel
