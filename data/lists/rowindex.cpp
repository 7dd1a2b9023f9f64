/*
 * Row numbers are prefix sums over a Fenwick tree of live slots. Slots are only appended and never
 * reused: append writes the new slot's node, takeFirst reads the row before subtracting the slot,
 * and each change bumps m_changes so that a forEachRow under way stops.
 */
#include "data/lists/rowindex.h"

namespace Ombrel {

namespace {

// The lowest set bit, by two's complement: 12 (1100) gives 4, the span a node covers and the step
// between nodes.
int lowestBit(int i)
{
    return i & -i;
}

} // namespace

void RowIndex::clear()
{
    ++m_changes;
    m_firstSlot.clear();
    m_moreSlots.clear();
    m_tree.clear();
    m_slots = 0;
    m_rows = 0;
    m_freed = 0;
}

void RowIndex::startRebuild(int rows)
{
    ++m_changes;
    m_firstSlot.clear(rows);
    m_moreSlots.clear();
    m_tree.clear();
    m_tree.reserve(rows + 1);
    m_slots = 0;
    m_rows = 0;
    m_freed = 0;
}

void RowIndex::finishRebuild()
{
    m_tree.squeeze();
}

void RowIndex::append(const void *item)
{
    if (!item)
        return;
    ++m_changes;
    if (m_tree.isEmpty())
        m_tree.append(0);
    const int slot = m_slots++;
    const int node = slot + 1;
    // A node counts the live slots of (node - lowestBit(node), node]: all of them while none was
    // ever freed.
    int live = lowestBit(node);
    // After a removal the node sums its child nodes plus 1 for the new slot: node 8 adds nodes 7,
    // 6 and 4, covering nodes 1 to 7.
    if (m_freed > 0) {
        live = 1;
        for (int i = node - 1; i > node - lowestBit(node); i -= lowestBit(i))
            live += m_tree.at(i);
    }
    m_tree.append(live);
    ++m_rows;
    int &first = m_firstSlot[item];
    if (first == 0)
        first = slot + 1;
    else
        m_moreSlots[item].append(slot);
}

int RowIndex::takeFirst(const void *item)
{
    int *first = m_firstSlot.find(item);
    if (!first)
        return -1;
    ++m_changes;
    const int slot = *first - 1;
    // Read before the slot is subtracted, so the row counts its own slot: with slot 1 freed, slot
    // 3 sums to 3 and gives row 2.
    const int row = rowOfSlot(slot);
    addToTree(slot, -1);
    ++m_freed;
    --m_rows;
    const auto more = m_moreSlots.find(item);
    if (more == m_moreSlots.end()) {
        m_firstSlot.remove(item);
    } else {
        *first = more->takeFirst() + 1;
        if (more->isEmpty())
            m_moreSlots.erase(more);
    }
    return row;
}

int RowIndex::rowOfSlot(int slot) const
{
    if (m_freed == 0)
        return slot;
    int live = 0;
    for (int i = slot + 1; i > 0; i -= lowestBit(i))
        live += m_tree.at(i);
    return live - 1;
}

void RowIndex::addToTree(int slot, int delta)
{
    // Nodes past m_slots do not exist yet; append builds them from their children.
    for (int i = slot + 1; i <= m_slots; i += lowestBit(i))
        m_tree[i] += delta;
}

} // namespace Ombrel
