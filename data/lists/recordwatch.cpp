#include "data/lists/recordwatch.h"

#include "data/fields/fields.h"
#include "data/lists/abstractmodeldata.h"

#include <QQmlEngine>

namespace Ombrel {

RecordWatch *RecordWatch::of(WrapperDef *column)
{
    if (!column)
        return nullptr;
    if (auto *existing = column->findChild<RecordWatch *>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new RecordWatch(column);
}

RecordWatch::RecordWatch(WrapperDef *column)
    : QObject(column)
{
    // QML reaches the watch through the column and never owns it.
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    watch(column);
    // The row's key tells the record: every load names it, and a key set by code (setGuid) makes
    // the same columns another record's.
    auto *row = qobject_cast<AbstractModeldata *>(column->parent());
    auto *key = row ? const_cast<StringWrapper *>(row->keyColumn()) : nullptr;
    if (key && key != column) {
        watch(key);
        m_row = row;
        m_key = key;
        m_record = key->newValue();
        connect(key, &WrapperDef::newValueChanged, this, &RecordWatch::keyChanged);
    }
}

void RecordWatch::keyChanged()
{
    const QString previous = m_record;
    m_record = m_key->newValue();
    // The load of the row's own record gives the key it loads; a key emptied or set in place
    // meanwhile (a listener's clear() or setGuid) is another record all the same.
    const bool sameRecord = m_row->m_sameRecord && !m_record.isEmpty() && m_record == m_key->oldValue();
    if (previous != m_record && !sameRecord)
        Q_EMIT switched();
    Q_EMIT reloaded();
}

void RecordWatch::watch(WrapperDef *column)
{
    column->watchReloads();
    column->installEventFilter(this);
}

bool RecordWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == WrapperDef::reloadedEvent()) {
        if (watched != m_key)
            Q_EMIT columnReloaded();
        Q_EMIT reloaded();
    }
    // Never kept from the column: its other filters hear it too.
    return QObject::eventFilter(watched, event);
}

} // namespace Ombrel
