#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// A hash map from nonzero 32-bit ids to values, open-addressed in one array: adding, finding and
// erasing allocate nothing once it is reserved, and clearing keeps the array, so a container that is
// emptied and filled again with a few hundred ids (every login, every refill of a pack) makes no
// allocation at all. Id 0 marks a free slot and is never a key; a free slot always holds a default
// value. Erasing shifts the later entries of the probe run back, so no removed marks pile up. The order
// of a walk is unspecified.
template <class Value> class CIdMap {
public:
    struct Entry {
        uint32_t id = 0;
        Value value{};
    };

    size_t size() const { return m_nCount; }
    bool empty() const { return m_nCount == 0; }

    // Room for `count` ids without growing.
    void reserve(size_t count) {
        if (SlotsFor(count) > m_vecSlots.size()) Rehash(SlotsFor(count));
    }

    void clear() {
        if (m_nCount == 0) return;
        for (Entry& entry : m_vecSlots) entry = Entry{};
        m_nCount = 0;
    }

    // The value kept under the id, or null.
    Value* find(uint32_t id) {
        const size_t at = SlotOf(id);
        return at == kNone ? nullptr : &m_vecSlots[at].value;
    }
    const Value* find(uint32_t id) const { return const_cast<CIdMap*>(this)->find(id); }
    // A copy of the value kept under the id, or a default value: the look-up of a map of pointers.
    // Id 0 needs no test of its own, as the probe stops at a free slot, whose value is the default.
    Value get(uint32_t id) const {
        const Entry* slots = m_vecSlots.data();
        if (!slots) return Value{};
        for (size_t i = Hash(id) & m_nMask;; i = (i + 1) & m_nMask) {
            if (slots[i].id == id || slots[i].id == 0) return slots[i].value;
        }
    }
    size_t count(uint32_t id) const { return find(id) ? 1 : 0; }

    // The value under the id, added as a default value when absent. The id must not be 0.
    Value& operator[](uint32_t id) {
        if (Value* found = find(id)) return *found;
        if (SlotsFor(m_nCount + 1) > m_vecSlots.size()) Rehash(SlotsFor(m_nCount + 1) * 2);
        const size_t mask = m_vecSlots.size() - 1;
        size_t i = Hash(id) & mask;
        while (m_vecSlots[i].id != 0) i = (i + 1) & mask;
        m_vecSlots[i].id = id;
        m_vecSlots[i].value = Value{};
        ++m_nCount;
        return m_vecSlots[i].value;
    }

    // Removes the id; whether it was there.
    bool erase(uint32_t id) {
        size_t hole = SlotOf(id);
        if (hole == kNone) return false;
        const size_t mask = m_vecSlots.size() - 1;
        // Each later entry of the run whose home lies at or before the hole (cyclically) moves into it.
        for (size_t i = (hole + 1) & mask; m_vecSlots[i].id != 0; i = (i + 1) & mask) {
            const size_t home = Hash(m_vecSlots[i].id) & mask;
            if (((i - home) & mask) >= ((i - hole) & mask)) {
                m_vecSlots[hole] = m_vecSlots[i];
                hole = i;
            }
        }
        m_vecSlots[hole] = Entry{};
        --m_nCount;
        return true;
    }

    // Calls f(id, value) for every entry.
    template <class F> void ForEach(F&& f) const {
        for (const Entry& entry : m_vecSlots)
            if (entry.id != 0) f(entry.id, entry.value);
    }

private:
    static constexpr size_t kNone = ~size_t{0};

    // The slot holding the id, or kNone.
    size_t SlotOf(uint32_t id) const {
        if (id == 0 || m_nCount == 0) return kNone;
        const size_t mask = m_nMask;
        for (size_t i = Hash(id) & mask;; i = (i + 1) & mask) {
            if (m_vecSlots[i].id == id) return i;
            if (m_vecSlots[i].id == 0) return kNone;
        }
    }
    // At most half the slots are used, in a power of two of at least 16.
    static size_t SlotsFor(size_t count) {
        size_t slots = 16;
        while (slots < count * 2) slots *= 2;
        return slots;
    }
    // Fibonacci hashing spreads consecutive ids over the whole array.
    static size_t Hash(uint32_t id) { return static_cast<size_t>((id * 0x9E3779B97F4A7C15ull) >> 32); }

    void Rehash(size_t slots) {
        std::vector<Entry> old(slots);
        old.swap(m_vecSlots);
        const size_t mask = m_nMask = slots - 1;
        for (const Entry& entry : old) {
            if (entry.id == 0) continue;
            size_t i = Hash(entry.id) & mask;
            while (m_vecSlots[i].id != 0) i = (i + 1) & mask;
            m_vecSlots[i] = entry;
        }
    }

    std::vector<Entry> m_vecSlots;
    size_t m_nMask = 0; // the slots less one, kept for the probes
    size_t m_nCount = 0;
};
