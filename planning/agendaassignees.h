#pragma once
// The rows beside the agenda: one assignee (a user, "any" or nobody) with its colour and one
// counter of the shown day's events per module. Built by AgendaHelper; read-only for QML.

#include "data/lists/objectlistmodel.h"

#include <QObject>
#include <QString>

namespace Ombrel {

class AgendaCounterModeldata : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int module READ module CONSTANT FINAL)
    Q_PROPERTY(int count READ count CONSTANT FINAL)

public:
    AgendaCounterModeldata(int module, int count, QObject *parent = nullptr);

    int module() const { return m_module; }
    int count() const { return m_count; }

private:
    const int m_module;
    const int m_count;
};

class AgendaAssigneeModeldata : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString userGuid READ userGuid CONSTANT FINAL)
    Q_PROPERTY(int userPalette READ userPalette CONSTANT FINAL)
    Q_PROPERTY(ObjectListModelBase *countersList READ countersList CONSTANT FINAL)

public:
    AgendaAssigneeModeldata(const QString &userGuid, int userPalette, QObject *parent = nullptr);

    const QString &userGuid() const { return m_userGuid; }
    int userPalette() const { return m_userPalette; }
    ObjectListModelBase *countersList() { return &m_counters; }
    ObjectListModel<AgendaCounterModeldata> &counters() { return m_counters; }

private:
    const QString m_userGuid;
    const int m_userPalette;
    ObjectListModel<AgendaCounterModeldata> m_counters{this};
};

} // namespace Ombrel
