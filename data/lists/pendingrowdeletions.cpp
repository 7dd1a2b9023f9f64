#include "data/lists/pendingrowdeletions.h"

#include <QEvent>
#include <QObject>
#include <QVector>

#include <algorithm>
#include <utility>

namespace Ombrel {

// The rows of one operation, deleted when the batch's own deferred deletion is delivered. No
// Q_OBJECT: nothing looks at its meta-object.
class RowDeletionBatch : public QObject
{
public:
    explicit RowDeletionBatch(PendingRowDeletions *pending)
        : owner(pending)
    {
    }

    // In release order; a row taken back leaves a null slot.
    QVector<QObject *> rows;
    // Null once the owner is gone: the batch then only deletes itself.
    PendingRowDeletions *owner;
    bool running = false;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::DeferredDelete && owner) {
            running = true;
            owner->run(this);
        }
        return QObject::event(event);
    }
};

PendingRowDeletions::~PendingRowDeletions()
{
    delete m_open;
    for (RowDeletionBatch *batch : qAsConst(m_posted)) {
        // A batch that is deleting rows right now (one of them took the model along) deletes
        // itself once done.
        if (batch->running)
            batch->owner = nullptr;
        else
            delete batch;
    }
}

void PendingRowDeletions::release(QObject *row)
{
    Slot &slot = m_rows[row];
    if (slot.batch)
        return;
    if (!m_open)
        m_open = new RowDeletionBatch(this);
    slot = {m_open, m_open->rows.size()};
    m_open->rows.append(row);
}

void PendingRowDeletions::post()
{
    if (!m_open || m_holds > 0)
        return;
    m_posted.insert(m_open);
    std::exchange(m_open, nullptr)->deleteLater();
}

void PendingRowDeletions::cancelPending(QObject *row)
{
    const Slot *const slot = m_rows.find(row);
    if (!slot)
        return;
    slot->batch->rows[slot->index] = nullptr;
    m_rows.remove(row);
}

void PendingRowDeletions::run(RowDeletionBatch *batch)
{
    putInParentOrder(batch);
    // Slots are read one at a time: a row's destruction may take another row of this batch
    // back (its slot is then null) or destroy the model (the batch's owner is then gone).
    QVector<QObject *> &rows = batch->rows;
    for (int i = 0; i < rows.size(); ++i) {
        QObject *const row = std::exchange(rows[i], nullptr);
        if (!row)
            continue;
        m_rows.remove(row);
        delete row;
        if (!batch->owner)
            return;
    }
    m_posted.remove(batch);
    if (m_rows.isEmpty())
        m_rows.clear(); // gives back the room of a large release
}

// Deleting a child makes Qt look for it among its parent's children from the front, so the rows
// are best deleted in their parent's order: a list re-sorted and then replaced would otherwise
// delete its rows last child first, in quadratic time. The pending rows of a batch are all
// children of the model. Reading the model's children costs as much as the batch at most four
// times over, or the batch keeps its release order.
void PendingRowDeletions::putInParentOrder(RowDeletionBatch *batch)
{
    QVector<QObject *> &rows = batch->rows;
    const auto first = std::find_if(rows.cbegin(), rows.cend(), [](QObject *row) { return row != nullptr; });
    if (first == rows.cend() || rows.size() < 2)
        return;
    const QObject *const parent = (*first)->parent();
    if (!parent || parent->children().size() > 4 * rows.size())
        return;
    const QObjectList &children = parent->children();
    QVector<QObject *> ordered;
    ordered.reserve(rows.size());
    for (QObject *child : children) {
        Slot *const slot = m_rows.find(child);
        if (slot && slot->batch == batch) {
            slot->index = ordered.size();
            ordered.append(child);
        }
    }
    rows = std::move(ordered);
}

} // namespace Ombrel
