#include "planning/timespans.h"

#include "data/lists/recordwatch.h"

#include <algorithm>

namespace Ombrel {
namespace {

// Unset times come before every set time.
int timespanMs(const QTime &time)
{
    return time.isValid() ? time.msecsSinceStartOfDay() : -1;
}

} // namespace

Timespan::Timespan(QObject *parent)
    : QObject(parent)
{
    connect(this, &Timespan::titleChanged, this, &Timespan::changed);
    connect(this, &Timespan::beginTimeChanged, this, &Timespan::changed);
    connect(this, &Timespan::endTimeChanged, this, &Timespan::changed);
}

Timespan::Timespan(const QJsonArray &json, QObject *parent)
    : Timespan(parent)
{
    set_beginTime(json.at(0).toString());
    set_endTime(json.at(1).toString());
    set_title(json.at(2).toString());
}

QJsonArray Timespan::toJson() const
{
    return QJsonArray{beginTime(), endTime(), title()};
}

bool Timespan::isValid() const
{
    return m_beginTime.isValid() && m_endTime.isValid() && m_beginTime < m_endTime;
}

bool Timespan::overlaps(const Timespan &other) const
{
    return timespanMs(m_beginTime) < timespanMs(other.m_endTime) && timespanMs(other.m_beginTime) < timespanMs(m_endTime);
}

TimespanList::TimespanList(QObject *parent)
    : QObject(parent)
{
    connect(this, &TimespanList::useTitlesChanged, this, &TimespanList::sanitizeTimespans, Qt::QueuedConnection);
    connect(this, &TimespanList::timespansFieldChanged, this, &TimespanList::onTimespansFieldChanged);
}

bool TimespanList::set_useTitles(bool useTitles)
{
    if (m_useTitles == useTitles)
        return false;
    m_useTitles = useTitles;
    Q_EMIT useTitlesChanged(m_useTitles);
    return true;
}

bool TimespanList::set_timespansField(ArrayWrapper *timespansField)
{
    if (m_timespansField.data() == timespansField)
        return false;
    m_timespansField = timespansField;
    Q_EMIT timespansFieldChanged(timespansField);
    return true;
}

void TimespanList::onTimespansFieldChanged(ArrayWrapper *field)
{
    // A holder that is no longer shown must not rebuild the list: that would throw away the
    // edits made since the last commit.
    disconnect(m_fieldConnection);
    disconnect(m_switchConnection);
    disconnect(m_columnReloadConnection);
    m_fieldConnection = {};
    m_switchConnection = {};
    m_columnReloadConnection = {};
    if (!field)
        return;
    m_fieldConnection = connect(field, &WrapperDef::newValueChanged, this, &TimespanList::reloadFromField);
    // The spans edited in place, and a pick waiting in a span's pop-up, are the record's: another
    // record in the same row (a load naming another key, a key set by code, a clear) drops them
    // even when the column's value stays, so that a commit never writes them into what is there
    // now; so does a load, reset, clear or unsync of the column itself (the answer to the form's
    // save, "Annuler"), as it ends a box's edit. A load of the same record that leaves the column
    // alone (another desk's change of another column) keeps them, as it keeps a box's keys. A
    // load may rebuild the list more than once (the key, the value, the column's own load).
    RecordWatch *watch = RecordWatch::of(field);
    m_switchConnection = connect(watch, &RecordWatch::switched, this, &TimespanList::reloadFromField);
    m_columnReloadConnection = connect(watch, &RecordWatch::columnReloaded, this, &TimespanList::reloadFromField);
    loadFromArray(field->newValue());
}

void TimespanList::reloadFromField()
{
    if (ArrayWrapper *field = m_timespansField.data())
        loadFromArray(field->newValue());
}

void TimespanList::enter(Timespan *timespan)
{
    connect(timespan, &Timespan::changed, this, &TimespanList::sanitizeTimespans, Qt::QueuedConnection);
    m_timespans.append(timespan);
}

void TimespanList::loadFromArray(const QJsonArray &json)
{
    if (!m_timespans.items().isEmpty()) {
        const QVector<Timespan *> dropped = m_timespans.items();
        m_timespans.clear();
        for (Timespan *timespan : dropped) {
            if (timespan->parent() == this)
                timespan->deleteLater();
        }
    }
    for (const QJsonValue &element : json)
        enter(new Timespan(element.toArray(), this));
    sanitizeTimespans();
}

void TimespanList::createNew()
{
    enter(new Timespan(this));
    sanitizeTimespans();
}

void TimespanList::commitToFieldata()
{
    ArrayWrapper *field = m_timespansField.data();
    if (!field)
        return;
    QJsonArray json;
    for (const Timespan *timespan : m_timespans.items())
        json.append(timespan->toJson());
    // Emits newValueChanged only on a difference, which reloads the list from what was written.
    field->setNewValue(json);
}

void TimespanList::removeTimespan(Timespan *timespan)
{
    if (timespan) {
        m_timespans.remove(timespan);
        // Another list's span, or one QML made itself, is not ours to delete.
        if (timespan->parent() == this)
            timespan->deleteLater();
    }
    sanitizeTimespans();
}

void TimespanList::storeFlag(bool &flag, bool value, void (TimespanList::*notify)(bool))
{
    if (flag == value)
        return;
    flag = value;
    Q_EMIT(this->*notify)(value);
}

void TimespanList::sanitizeTimespans()
{
    const QVector<Timespan *> &spans = m_timespans.items();
    bool emptyTitle = false;
    bool invalid = false;
    bool overlapping = false;
    bool sorted = true;
    for (int i = 0; i < spans.size(); ++i) {
        const Timespan *span = spans.at(i);
        emptyTitle = emptyTitle || (m_useTitles && span->isTitleEmpty());
        invalid = invalid || !span->isValid();
        for (int j = 0; j < spans.size() && !overlapping; ++j)
            overlapping = j != i && span->overlaps(*spans.at(j));
        if (i > 0 && span->beginTimeValue() < spans.at(i - 1)->beginTimeValue())
            sorted = false;
    }
    storeFlag(m_hasEmptyTitle, emptyTitle, &TimespanList::hasEmptyTitleChanged);
    storeFlag(m_hasOverlaping, overlapping, &TimespanList::hasOverlapingChanged);
    storeFlag(m_hasInvalid, invalid, &TimespanList::hasInvalidChanged);
    if (invalid || sorted)
        return;
    QVector<Timespan *> ordered = spans;
    std::stable_sort(ordered.begin(), ordered.end(), [](const Timespan *a, const Timespan *b) {
        return a->beginTimeValue() < b->beginTimeValue();
    });
    // The same objects in their new order; the list model does not own them, so none is deleted.
    m_timespans.setItems(ordered);
}

} // namespace Ombrel
