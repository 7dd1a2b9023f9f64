#pragma once
// The owned rows that left a list model and wait to be deleted when control is back in the event
// loop. Calling deleteLater() on each row and, for a row that enters the list again,
// QCoreApplication::removePostedEvents() made a list operation quadratic: that call walks the
// thread's whole posted-event queue, once per row. Here the rows released by one operation share
// one deferred deletion (a batch object that gets deleteLater(), so nested event loops and
// QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete) treat it exactly as they
// treated the rows' own), and taking a row back costs one hash lookup.
//
// One batch per operation rather than one per model: a deferred deletion is tied to the event
// loop level it was posted from, and a row must not join a batch that a nested loop, started
// after the row left the list, would run.

#include "data/lists/pointertable.h"

#include <QSet>

class QObject;

namespace Ombrel {

class RowDeletionBatch;

class PendingRowDeletions
{
public:
    PendingRowDeletions() = default;
    // Batches still waiting are dropped with their posted events. The rows themselves are the
    // model's children: the model's own destruction deletes them right after.
    ~PendingRowDeletions();
    PendingRowDeletions(const PendingRowDeletions &) = delete;
    PendingRowDeletions &operator=(const PendingRowDeletions &) = delete;

    // One operation releases its rows with release(), then schedules them together with post().
    // A row released twice by the same operation (listed twice) counts once.
    void release(QObject *row);
    void post();

    // Between hold() and the matching unhold(), post() waits: the rows of several operations
    // made in a row by one caller share one deferred deletion, posted when the last hold ends.
    void hold() { ++m_holds; }
    void unhold()
    {
        if (m_holds > 0 && --m_holds == 0)
            post();
    }

    // The row is listed again, or it is no longer the model's to delete (destroyed by someone
    // else, or given another parent, before the event loop ran).
    void cancel(QObject *row)
    {
        if (!m_rows.isEmpty())
            cancelPending(row);
    }

    bool isPending(const QObject *row) const { return m_rows.contains(row); }
    int count() const { return m_rows.size(); }

private:
    friend class RowDeletionBatch;

    struct Slot
    {
        RowDeletionBatch *batch = nullptr;
        int index = 0;
    };

    void cancelPending(QObject *row);
    void run(RowDeletionBatch *batch);
    void putInParentOrder(RowDeletionBatch *batch);

    PointerTable<Slot> m_rows;
    // The batch of the operation under way, not posted yet.
    RowDeletionBatch *m_open = nullptr;
    // Posted and not run yet.
    QSet<RowDeletionBatch *> m_posted;
    int m_holds = 0;
};

} // namespace Ombrel
