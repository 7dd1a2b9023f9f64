#pragma once
// A small value per object address, kept in one flat array (open addressing, linear probing).
// The list model fills such tables for every row at each setItems; a QHash allocates a node per
// entry and walks scattered nodes to empty itself, which dominated re-sorting 100,000 rows. Here
// a lookup is one probe into contiguous memory, inserting allocates nothing once room is made,
// and emptying the table is one pass over the array. V: a small value type, zero when absent.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>

namespace Ombrel {

template<typename V>
class PointerTable
{
public:
    PointerTable() = default;
    explicit PointerTable(int expected) { clear(expected); }
    PointerTable(PointerTable &&other) noexcept { swap(other); }
    PointerTable &operator=(PointerTable &&other) noexcept
    {
        PointerTable gone;
        gone.swap(other);
        swap(gone);
        return *this;
    }
    PointerTable(const PointerTable &) = delete;
    PointerTable &operator=(const PointerTable &) = delete;

    int size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }

    // Null when the address has no entry.
    V *find(const void *key)
    {
        const int at = indexOf(key);
        return at >= 0 ? &m_slots[at].value : nullptr;
    }
    V value(const void *key) const
    {
        const int at = indexOf(key);
        return at >= 0 ? m_slots[at].value : V();
    }
    bool contains(const void *key) const { return indexOf(key) >= 0; }

    // The entry of `key`, made with V() if it has none.
    V &operator[](const void *key)
    {
        if (2 * (m_size + 1) > m_capacity)
            rehash(m_capacity ? 2 * m_capacity : minCapacity);
        std::size_t at = home(key);
        while (m_slots[at].key) {
            if (m_slots[at].key == key)
                return m_slots[at].value;
            at = (at + 1) & m_mask;
        }
        m_slots[at].key = key;
        m_slots[at].value = V();
        ++m_size;
        return m_slots[at].value;
    }

    void remove(const void *key)
    {
        int at = indexOf(key);
        if (at < 0)
            return;
        --m_size;
        // Backward shift: the entries after the hole that probed past it move up, so that no
        // tombstone is ever needed.
        std::size_t hole = std::size_t(at);
        std::size_t next = (hole + 1) & m_mask;
        while (m_slots[next].key) {
            const std::size_t wanted = home(m_slots[next].key);
            if (((next - wanted) & m_mask) >= ((next - hole) & m_mask)) {
                m_slots[hole] = m_slots[next];
                hole = next;
            }
            next = (next + 1) & m_mask;
        }
        m_slots[hole] = Slot();
    }

    // Empties the table, with room for `expected` entries. The array is kept when it fits that
    // size, so that a table emptied and filled again at each operation allocates nothing.
    void clear(int expected = 0)
    {
        const int wanted = capacityFor(expected);
        if (wanted == 0) {
            m_slots.reset();
            m_capacity = 0;
            m_mask = 0;
        } else if (m_capacity < wanted || m_capacity > 8 * wanted) {
            m_slots.reset(new Slot[std::size_t(wanted)]());
            m_capacity = wanted;
            m_mask = std::size_t(wanted) - 1;
        } else if (m_size > 0) {
            std::fill(m_slots.get(), m_slots.get() + m_capacity, Slot());
        }
        m_size = 0;
    }

    // Room for `expected` entries without growing; the entries stay.
    void reserve(int expected)
    {
        const int wanted = capacityFor(expected);
        if (wanted > m_capacity)
            rehash(wanted);
    }

    void swap(PointerTable &other) noexcept
    {
        std::swap(m_slots, other.m_slots);
        std::swap(m_capacity, other.m_capacity);
        std::swap(m_mask, other.m_mask);
        std::swap(m_size, other.m_size);
    }

private:
    struct Slot
    {
        const void *key = nullptr;
        V value = V();
    };

    static constexpr int minCapacity = 16;

    // At most half full: probes stay short.
    static int capacityFor(int expected)
    {
        if (expected <= 0)
            return 0;
        int capacity = minCapacity;
        while (capacity < 2 * expected)
            capacity *= 2;
        return capacity;
    }

    std::size_t home(const void *key) const
    {
        // Fibonacci hashing of the address: heap addresses share their low bits.
        const std::uint64_t mixed = std::uint64_t(reinterpret_cast<std::uintptr_t>(key)) * 0x9E3779B97F4A7C15ull;
        return std::size_t(mixed >> 32) & m_mask;
    }

    int indexOf(const void *key) const
    {
        if (m_size == 0)
            return -1;
        std::size_t at = home(key);
        while (m_slots[at].key) {
            if (m_slots[at].key == key)
                return int(at);
            at = (at + 1) & m_mask;
        }
        return -1;
    }

    void rehash(int capacity)
    {
        std::unique_ptr<Slot[]> old = std::move(m_slots);
        const int oldCapacity = m_capacity;
        m_slots.reset(new Slot[std::size_t(capacity)]());
        m_capacity = capacity;
        m_mask = std::size_t(capacity) - 1;
        for (int i = 0; i < oldCapacity; ++i) {
            if (!old[i].key)
                continue;
            std::size_t at = home(old[i].key);
            while (m_slots[at].key)
                at = (at + 1) & m_mask;
            m_slots[at] = old[i];
        }
    }

    std::unique_ptr<Slot[]> m_slots;
    int m_capacity = 0;
    std::size_t m_mask = 0;
    int m_size = 0;
};

using PointerCounts = PointerTable<int>;

} // namespace Ombrel
