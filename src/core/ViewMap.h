#pragma once
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

// A hash map from string views to values for tables read once and then only looked up: the keys are
// views of bytes the owner keeps, the entries lie in one array in the order they were added, and the
// index is open-addressed, so a table of tens of thousands of rows is built with two allocations when
// it is reserved for its rows. TryEmplace keeps the first value added under a key, InsertOrAssign the
// last.
template <class Value> class CViewMap {
public:
    size_t size() const { return m_vecEntries.size(); }
    bool empty() const { return m_vecEntries.empty(); }

    // Room for `count` entries without growing.
    void reserve(size_t count) {
        m_vecEntries.reserve(count);
        if (SlotsFor(count) > m_vecSlots.size()) Rehash(SlotsFor(count));
    }

    // Adds the value under the key unless the key has one already; true when added.
    bool TryEmplace(std::string_view key, const Value& value) { return Place(key, Hash(key), value, false); }
    // The same with the key's Hash, for a reader that asked for its slot (Prefetch) a while before.
    bool TryEmplace(std::string_view key, uint32_t hash, const Value& value) { return Place(key, hash, value, false); }
    // Adds the value under the key, or replaces the value the key has (the key's view stays the first
    // one added); true when added.
    bool InsertOrAssign(std::string_view key, const Value& value) { return Place(key, Hash(key), value, true); }

    // Asks for the index slot of a key's hash, so that a later TryEmplace does not wait on it.
    void Prefetch(uint32_t hash) const {
        if (!m_vecSlots.empty()) __builtin_prefetch(&m_vecSlots[hash & (m_vecSlots.size() - 1)]);
    }

    // The value under the key, or null.
    const Value* Find(std::string_view key) const {
        if (m_vecSlots.empty()) return nullptr;
        const uint32_t hash = Hash(key);
        const size_t mask = m_vecSlots.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot& slot = m_vecSlots[i];
            if (slot.entry == 0) return nullptr;
            if (slot.hash == hash && m_vecEntries[slot.entry - 1].first == key)
                return &m_vecEntries[slot.entry - 1].second;
        }
    }

    // A quick hash of short texts, eight bytes at a step.
    static uint32_t Hash(std::string_view key) {
        const char* p = key.data();
        size_t n = key.size();
        uint64_t h = 0x9E3779B97F4A7C15ull ^ (n * 0xC2B2AE3D27D4EB4Full);
        for (; n >= 8; p += 8, n -= 8) {
            uint64_t word = 0;
            std::memcpy(&word, p, 8);
            h = (h ^ word) * 0xFF51AFD7ED558CCDull;
            h ^= h >> 32;
        }
        uint64_t tail = 0;
        for (size_t i = 0; i < n; ++i) tail |= static_cast<uint64_t>(static_cast<unsigned char>(p[i])) << (8 * i);
        h = (h ^ tail) * 0xC4CEB9FE1A85EC53ull;
        return static_cast<uint32_t>(h ^ (h >> 29));
    }

private:
    bool Place(std::string_view key, uint32_t hash, const Value& value, bool assign) {
        // The index is empty or a power of two of at least 16 slots: it grows when one more entry would
        // fill more than three quarters of it.
        const size_t slots = m_vecSlots.size();
        if (slots == 0 || slots - slots / 4 < m_vecEntries.size() + 1) Rehash(SlotsFor(m_vecEntries.size() + 1) * 2);
        const size_t mask = m_vecSlots.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            Slot& slot = m_vecSlots[i];
            if (slot.entry == 0) {
                m_vecEntries.emplace_back(key, value);
                slot.hash = hash;
                slot.entry = static_cast<uint32_t>(m_vecEntries.size());
                return true;
            }
            if (slot.hash == hash && m_vecEntries[slot.entry - 1].first == key) {
                if (assign) m_vecEntries[slot.entry - 1].second = value;
                return false;
            }
        }
    }

    struct Slot {
        uint32_t hash = 0;
        uint32_t entry = 0; // position in m_vecEntries plus one; 0: free
    };

    // A power of two that keeps the index at most three quarters full.
    static size_t SlotsFor(size_t count) {
        size_t slots = 16;
        while (slots - slots / 4 < count) slots *= 2;
        return slots;
    }

    void Rehash(size_t slots) {
        std::vector<Slot> grown(slots);
        const size_t mask = slots - 1;
        for (const Slot& slot : m_vecSlots) {
            if (slot.entry == 0) continue;
            size_t i = slot.hash & mask;
            while (grown[i].entry != 0) i = (i + 1) & mask;
            grown[i] = slot;
        }
        m_vecSlots = std::move(grown);
    }

    std::vector<Slot> m_vecSlots;
    std::vector<std::pair<std::string_view, Value>> m_vecEntries;
};
