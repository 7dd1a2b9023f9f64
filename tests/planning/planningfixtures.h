#pragma once
// Lists and rows for the planning tests: a list wrapper needs the table its rows come from
// (the application's lists supply their own), and events are written as compact JSON rows.

#include "data/schema/tabledef.h"
#include "planning/agendamodeldata.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace PlanningTest {

template <typename Wrapper>
class FixtureList : public Wrapper
{
public:
    explicit FixtureList(Ombrel::TableDef *table)
        : Wrapper(nullptr)
        , m_table(table)
    {
    }
    const Ombrel::TableDef *table() const override { return m_table; }
    Ombrel::TableDef *table() override { return m_table; }

    // Replaces the rows with those of the array, as a reload from the server does.
    void load(const QJsonArray &rows) { Ombrel::listFromJsonArray(rows, &this->items()); }

    typename Wrapper::Item *row(int index) { return this->items().items().value(index); }
    typename Wrapper::Item *row(const QString &key) { return this->items().keyIndex().value(key); }

private:
    Ombrel::TableDef *m_table;
};

using EventList = FixtureList<Ombrel::AgendaModeldataListWrapper>;

inline EventList *newEventList()
{
    return new EventList(Ombrel::AgendaEventVirtualTableDef::instance());
}

// One event; empty texts leave their column out.
struct Event
{
    QString guid;
    QString module;
    QString date;
    QString begin;
    QString end;
    QString assignee;
    int linkedNumber = 0;

    QJsonObject json() const
    {
        QJsonObject object{{"event_guid", guid}, {"event_linked_number", linkedNumber}};
        const std::pair<const char *, const QString *> texts[] = {{"event_module", &module}, {"event_date", &date},
                                                                   {"event_time_begin", &begin}, {"event_time_end", &end},
                                                                   {"event_assignee_guid", &assignee}};
        for (const auto &text : texts) {
            if (!text.second->isEmpty())
                object.insert(QLatin1String(text.first), *text.second);
        }
        return object;
    }
};

inline QJsonArray eventsJson(const QVector<Event> &events)
{
    QJsonArray array;
    for (const Event &event : events)
        array.append(event.json());
    return array;
}

} // namespace PlanningTest
