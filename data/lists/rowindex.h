#pragma once
// The rows each item of a list model holds, found without walking the list. A trigger re-announces
// its item's rows and `remove` drops its first row: walking the list for them made every loop over
// a whole list quadratic (selecting all of 100,000 rows took seconds).
//
// Each row takes the next slot when it enters; a removed row frees its slot and the rows after it
// keep theirs. A row's number is the count of live slots up to its own, kept in a Fenwick tree,
// so removing a row never rewrites the rows after it. Until a row is removed, a slot is its row.
// Freed slots are dropped by building the index again once they outnumber the rows by more than
// 1,024, so that small lists don't rebuild on every removal.

#include "data/lists/pointertable.h"

#include <QHash>
#include <QVector>

namespace Ombrel {

class RowIndex
{
public:
    // The rows of `items`, in order; nulls hold no row.
    template<typename T>
    void rebuild(const QVector<T *> &items)
    {
        startRebuild(items.size());
        for (T *item : items)
            append(item);
        finishRebuild();
    }
    void clear();

    // A row added after the last one.
    void append(const void *item);
    // Frees the first row of `item` and returns its number, -1 when it holds none.
    int takeFirst(const void *item);
    bool contains(const void *item) const { return m_firstSlot.contains(item); }

    // The rows of `item` in ascending order, each given to `visit`. A visitor that changes the
    // index (a listener that adds or removes rows) ends the walk: the slots still to visit may be
    // gone, and the rows after them renumbered.
    template<typename Visit>
    void forEachRow(const void *item, Visit visit) const
    {
        const int first = m_firstSlot.value(item) - 1;
        if (first < 0)
            return;
        const quint32 changes = m_changes;
        visit(rowOfSlot(first));
        if (m_changes != changes)
            return;
        const auto more = m_moreSlots.constFind(item);
        if (more == m_moreSlots.constEnd())
            return;
        const QVector<int> &later = more.value();
        for (int i = 0; i < later.size(); ++i) {
            visit(rowOfSlot(later.at(i)));
            if (m_changes != changes)
                return;
        }
    }

    // Freed slots outnumber the rows: building the index again costs less than it saves.
    bool wantsRebuild() const { return m_freed > m_rows + 1024; }

private:
    void startRebuild(int rows);
    void finishRebuild();
    int rowOfSlot(int slot) const;
    void addToTree(int slot, int delta);

    // Slot + 1 of each item's first row (0: no row).
    PointerTable<int> m_firstSlot;
    // The further slots of the items listed more than once, ascending.
    QHash<const void *, QVector<int>> m_moreSlots;
    // 1 per live slot: row numbers are prefix sums (1-based Fenwick layout, entry 0 unused).
    QVector<int> m_tree;
    int m_slots = 0;
    int m_rows = 0;
    int m_freed = 0;
    // Counts every change, so that a walk notices one made under it.
    quint32 m_changes = 0;
};

} // namespace Ombrel
