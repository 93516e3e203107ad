#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

// Records built in place in blocks of raw storage, one allocation for each block of records, for tables
// that read thousands of them at once and let them all go together. The records are destroyed with the
// blocks (Clear or destruction), the last built first within a block. A record type that can tell it
// holds nothing to free (`bool OwnsNothing() const`) is not destroyed when it says so: a destructor
// would touch every record for nothing.
template <class Record, size_t kBlock> class CRecordBlocks {
public:
    CRecordBlocks() = default;
    CRecordBlocks(const CRecordBlocks&) = delete;
    CRecordBlocks& operator=(const CRecordBlocks&) = delete;
    ~CRecordBlocks() { Clear(); }

    // A record built from the arguments, or null when memory runs out.
    template <class... Args> Record* New(Args&&... args) {
        if (m_vecBlocks.empty() || m_nUsed == kBlock) {
            std::unique_ptr<Storage[]> block(new (std::nothrow) Storage[kBlock]);
            if (!block) return nullptr;
            m_vecBlocks.push_back(std::move(block));
            m_nUsed = 0;
        }
        Storage* storage = &m_vecBlocks.back()[m_nUsed];
        // Records are built one after another: ask for the lines of the ones ahead.
        Prefetch(reinterpret_cast<const unsigned char*>(storage) + 4 * sizeof(Record), true);
        Record* record = new (storage) Record(std::forward<Args>(args)...);
        ++m_nUsed;
        return record;
    }

    // Destroys every record and frees the blocks.
    void Clear() {
        for (size_t b = 0; b < m_vecBlocks.size(); ++b) {
            Record* records = reinterpret_cast<Record*>(m_vecBlocks[b].get());
            const size_t built = b + 1 == m_vecBlocks.size() ? m_nUsed : kBlock;
            for (size_t i = 0; i < built; ++i) {
                if constexpr (requires(const Record& r) { r.OwnsNothing(); }) {
                    if (i + 8 < built) Prefetch(&records[i + 8], false);
                    if (records[i].OwnsNothing()) continue;
                }
                records[i].~Record();
            }
        }
        m_vecBlocks.clear();
        m_nUsed = 0;
    }

private:
    // Asks for the cache lines of a record (addresses past a block are only hints, never read).
    static void Prefetch(const void* record, bool forWriting) {
        const uintptr_t at = reinterpret_cast<uintptr_t>(record);
        for (size_t line = 0; line < sizeof(Record); line += 64) {
            if (forWriting)
                __builtin_prefetch(reinterpret_cast<const void*>(at + line), 1);
            else
                __builtin_prefetch(reinterpret_cast<const void*>(at + line), 0);
        }
    }

    struct alignas(Record) Storage {
        unsigned char bytes[sizeof(Record)];
    };
    std::vector<std::unique_ptr<Storage[]>> m_vecBlocks;
    size_t m_nUsed = 0;
};
