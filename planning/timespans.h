#pragma once
// The editor of a time-span column (opening hours, tour slots, exceptional schedules): the JSON
// array of [begin, end, title] texts turned into Timespan objects that QML edits in place, checked
// after every change (empty titles, impossible ranges, overlaps), kept in order of begin time, and
// written back into the column's value holder on request.

#include "data/fields/structfields.h"
#include "data/lists/objectlistmodel.h"
#include "planning/planningproperties.h"

#include <QJsonArray>
#include <QPointer>

namespace Ombrel {

class Timespan : public QObject
{
    Q_OBJECT
    OMBREL_BARE_NOTIFY_PROPERTY(QString, title, QString())
    OMBREL_TIME_TEXT_PROPERTY(beginTime)
    OMBREL_TIME_TEXT_PROPERTY(endTime)

public:
    explicit Timespan(QObject *parent = nullptr);
    // [begin, end, title]; a missing element gives an unset time or an empty title.
    Timespan(const QJsonArray &json, QObject *parent);

    QJsonArray toJson() const;
    bool isTitleEmpty() const { return m_title.isEmpty(); }
    // Both times set and begin strictly earlier than end: a span never reaches midnight.
    bool isValid() const;
    // An unset time counts as earlier than every set time.
    bool overlaps(const Timespan &other) const;

Q_SIGNALS:
    // After each of the three notify signals.
    void changed();
};

class TimespanList : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool useTitles READ useTitles WRITE set_useTitles NOTIFY useTitlesChanged FINAL)
    Q_PROPERTY(Ombrel::ArrayWrapper *timespansField READ timespansField WRITE set_timespansField
                   NOTIFY timespansFieldChanged FINAL)
    Q_PROPERTY(ObjectListModelBase *timespans READ timespans CONSTANT FINAL)
    Q_PROPERTY(bool hasEmptyTitle READ hasEmptyTitle NOTIFY hasEmptyTitleChanged FINAL)
    Q_PROPERTY(bool hasInvalid READ hasInvalid NOTIFY hasInvalidChanged FINAL)
    Q_PROPERTY(bool hasOverlaping READ hasOverlaping NOTIFY hasOverlapingChanged FINAL)

public:
    explicit TimespanList(QObject *parent = nullptr);

    bool useTitles() const { return m_useTitles; }
    // Null once the holder is gone.
    ArrayWrapper *timespansField() const { return m_timespansField.data(); }
    ObjectListModelBase *timespans() { return &m_timespans; }
    const ObjectListModel<Timespan> &timespanRows() const { return m_timespans; }
    bool hasEmptyTitle() const { return m_hasEmptyTitle; }
    bool hasInvalid() const { return m_hasInvalid; }
    bool hasOverlaping() const { return m_hasOverlaping; }

    Q_INVOKABLE void createNew();
    Q_INVOKABLE void commitToFieldata();
    Q_INVOKABLE void removeTimespan(Ombrel::Timespan *timespan);

    // Computes the three flags and, when every span is valid, restores the order of begin times.
    void sanitizeTimespans();

public Q_SLOTS:
    bool set_useTitles(bool useTitles);
    bool set_timespansField(Ombrel::ArrayWrapper *timespansField);

Q_SIGNALS:
    void useTitlesChanged(bool useTitles);
    void timespansFieldChanged(Ombrel::ArrayWrapper *timespansField);
    void hasEmptyTitleChanged(bool hasEmptyTitle);
    void hasInvalidChanged(bool hasInvalid);
    void hasOverlapingChanged(bool hasOverlaping);

private:
    void onTimespansFieldChanged(ArrayWrapper *field);
    void reloadFromField();
    void loadFromArray(const QJsonArray &json);
    void enter(Timespan *timespan);
    void storeFlag(bool &flag, bool value, void (TimespanList::*notify)(bool));

    bool m_useTitles = false;
    QPointer<ArrayWrapper> m_timespansField;
    // Only the shown holder's changes and loads, and its record's switches, reload the list.
    QMetaObject::Connection m_fieldConnection;
    QMetaObject::Connection m_switchConnection;
    QMetaObject::Connection m_columnReloadConnection;
    ObjectListModel<Timespan> m_timespans{this};
    bool m_hasEmptyTitle = false;
    bool m_hasInvalid = false;
    bool m_hasOverlaping = false;
};

} // namespace Ombrel
