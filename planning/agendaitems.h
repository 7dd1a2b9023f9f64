#pragma once
// The day agenda as Qt Quick items: an AgendaContainer places and sizes its AgendaItem children
// by their times of day (planning/agendalayout.h); the QML delegate inside each item only draws
// its event.

#include "planning/planningproperties.h"

#include <QQuickItem>
#include <QSet>

namespace Ombrel {

class AgendaItem : public QQuickItem
{
    Q_OBJECT
    OMBREL_TIME_TEXT_PROPERTY(timeBegin)
    OMBREL_TIME_TEXT_PROPERTY(timeEnd)

public:
    explicit AgendaItem(QQuickItem *parent = nullptr);
};

class AgendaContainer : public QQuickItem
{
    Q_OBJECT
    OMBREL_TIME_TEXT_PROPERTY(minTime)
    OMBREL_TIME_TEXT_PROPERTY(maxTime)

public:
    explicit AgendaContainer(QQuickItem *parent = nullptr);
    ~AgendaContainer() override;

    // Asks for a layout pass in the next polish phase; any number of requests in one frame give
    // one pass.
    Q_INVOKABLE void relayout();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void classBegin() override;
    void componentComplete() override;
    void updatePolish() override;

private:
    void watch(AgendaItem *item);
    void unwatch(QQuickItem *item);

    // The children watched as agenda items, compared by address only: a child being destroyed
    // leaves through itemChange when only its QQuickItem part is left, and must still be let go.
    QSet<QQuickItem *> m_watched;
};

} // namespace Ombrel
