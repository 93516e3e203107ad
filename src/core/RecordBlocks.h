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
// would touch every record for nothing. Such a record type that is also told its block's mark when it
// is built (`void KeepBlockMark(unsigned char* mark)`, the mark to be set once the record comes to own
// something) lets a block whose mark stays unset go without reading its records at all.
template <class Record, size_t kBlock> class CRecordBlocks {
public:
    CRecordBlocks() = default;
    CRecordBlocks(const CRecordBlocks&) = delete;
    CRecordBlocks& operator=(const CRecordBlocks&) = delete;
    ~CRecordBlocks() { Clear(); }

    // A record built from the arguments, or null when memory runs out.
    template <class... Args> Record* New(Args&&... args) {
        if (m_vecBlocks.empty() || m_nUsed == kBlock) {
            std::unique_ptr<Block> block(new (std::nothrow) Block);
            if (!block) return nullptr;
            m_vecBlocks.push_back(std::move(block));
            m_nUsed = 0;
        }
        Block& block = *m_vecBlocks.back();
        Storage* storage = &block.records[m_nUsed];
        // Records are built one after another: ask for the lines of the ones ahead.
        Prefetch(reinterpret_cast<const unsigned char*>(storage) + 4 * sizeof(Record), true);
        Record* record = new (storage) Record(std::forward<Args>(args)...);
        if constexpr (kMarked) record->KeepBlockMark(&block.mark);
        ++m_nUsed;
        return record;
    }

    // Destroys every record and frees the blocks.
    void Clear() {
        for (size_t b = 0; b < m_vecBlocks.size(); ++b) {
            Block& block = *m_vecBlocks[b];
            if constexpr (kMarked) {
                if (!block.mark) continue;
            }
            Record* records = reinterpret_cast<Record*>(block.records);
            const size_t built = b + 1 == m_vecBlocks.size() ? m_nUsed : kBlock;
            for (size_t i = 0; i < built; ++i) {
                if constexpr (kTellsNothing) {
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
    static constexpr bool kTellsNothing = requires(const Record& r) { r.OwnsNothing(); };
    static constexpr bool kMarked = kTellsNothing && requires(Record & r, unsigned char* mark) {
        r.KeepBlockMark(mark);
    };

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
    // The mark lies before the records, so that a record's parts lie a bounded distance after it.
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init): the records' storage is built by New
    struct Block {
        unsigned char mark = 0;
        Storage records[kBlock];
    };
    std::vector<std::unique_ptr<Block>> m_vecBlocks;
    size_t m_nUsed = 0;
};
