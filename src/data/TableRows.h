#pragma once
#include <array>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

#include "core/Ar.h"
#include "data/ItemAttrModif.h"
#include "data/PropBase.h"

// The small readers every feature table is made of.
//
// Header words. Most files open a list with two u32 words: the size word (the slots the table
// reserves: the id space of an id index, or the length of a list stored by position) and the
// record-count word. A few use two u16 words, or a lone count. The count a reader loops over is cut to
// the records the remaining bytes can hold (BoundedCount, logged); the size word is cut to kMaxSlots
// (logged), so that a corrupt word cannot make a table reserve gigabytes.
//
// Placement. A record that names its own slot (an id, a level, a key) is stored only when that slot
// lies inside the size word; one outside is dropped with a log line, never written past the list.
//
// Lookups. Entry access out of range, an empty id-index entry and a miss of a find or a map all
// return null; nothing is inserted.

// The most slots a size word may reserve; any live table stays far below.
constexpr unsigned kMaxSlots = 1u << 17;

struct TableHead {
    unsigned size = 0;  // the size word, capped at kMaxSlots
    unsigned count = 0; // the record-count word, cut to what the bytes hold
};
// u32 size word, u32 record-count word.
TableHead ReadHead(CAr& ar, unsigned minRecord, const char* what);
// u16 size word, u16 record-count word.
TableHead ReadHead16(CAr& ar, unsigned minRecord, const char* what);
// A lone u32 record count.
unsigned ReadCount(CAr& ar, unsigned minRecord, const char* what);
// A size word capped at kMaxSlots (logged when cut).
unsigned CapSlots(unsigned long size, const char* what);

// The configured language number (CConfig::GetLanguage); any value, 0-11 are the columns.
int ConfiguredLanguage();
// The text of the configured language out of 12 length-prefixed strings (the others are skipped).
std::string ReadLangText(CAr& ar);
// 12 values of one kind in a row, one per language number.
template <class T, class Get> std::array<T, CPropLanguage::kLanguageColumns> ReadColumns(CAr& ar, Get get) {
    std::array<T, CPropLanguage::kLanguageColumns> values{};
    for (T& value : values) value = static_cast<T>(get(ar));
    return values;
}
// The configured language's value of a column, or `fallback` outside 0-11.
template <class T> T ColumnOf(const std::array<T, CPropLanguage::kLanguageColumns>& values, T fallback) {
    const int language = ConfiguredLanguage();
    return language >= 0 && language < CPropLanguage::kLanguageColumns ? values[static_cast<size_t>(language)]
                                                                       : fallback;
}

// An attribute modifier of the files: i32 attribute, i32 apply kind, f32 value.
ItemAttrModif ReadAttrModif(CAr& ar);
// The modifiers of `n` such entries whose attribute id is above 0, in file order.
std::vector<ItemAttrModif> ReadAttrModifList(CAr& ar, int n);

void LogNoRecordMemory(const char* what, unsigned records);
void LogSurplusRecords(const char* what, unsigned count, unsigned room);

// A record naming its slot `at`: true when 0 <= at < slots, else false and a log line.
bool SlotInside(long long at, size_t slots, const char* what);

// Entry access by position.
template <class T> T* EntryAt(std::vector<T>& list, long long at) {
    return at >= 0 && static_cast<unsigned long long>(at) < list.size() ? &list[static_cast<size_t>(at)] : nullptr;
}
template <class T> const T* EntryAt(const std::vector<T>& list, long long at) {
    return at >= 0 && static_cast<unsigned long long>(at) < list.size() ? &list[static_cast<size_t>(at)] : nullptr;
}
template <class T> T* EntryAt(const std::vector<T*>& list, long long at) {
    return at >= 0 && static_cast<unsigned long long>(at) < list.size() ? list[static_cast<size_t>(at)] : nullptr;
}
// Stores `record` in list[at] when the slot lies inside the list (else logged and dropped).
template <class T> void PlaceAt(std::vector<T>& list, long long at, T record, const char* what) {
    if (SlotInside(at, list.size(), what)) list[static_cast<size_t>(at)] = std::move(record);
}

// The first element, in order, that `match` accepts; null when none. Null pointer elements are skipped.
template <class Range, class Match> auto FindFirst(Range& range, Match match) {
    using Element = std::remove_reference_t<decltype(*std::begin(range))>;
    if constexpr (std::is_pointer_v<std::remove_cv_t<Element>>) {
        for (auto* record : range)
            if (record && match(*record)) return record;
        return static_cast<std::remove_cv_t<Element>>(nullptr);
    } else {
        for (auto& record : range)
            if (match(record)) return &record;
        return static_cast<Element*>(nullptr);
    }
}
// The mapped value of a key, null on a miss (nothing is inserted).
template <class Map, class Key> auto MapFind(Map& map, const Key& key) -> decltype(&map.begin()->second) {
    auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

// Records in one block and an index of pointers over them: the id index of the tables (entry [id]
// points at the record carrying that id, unfilled entries null) or a list by position.
template <class R> class CRecordBlock {
public:
    // `slots` index entries (all null) and `records` fresh records; false (logged, the block empty)
    // when the records cannot be allocated.
    bool Reset(unsigned slots, unsigned records, const char* what) {
        Clear();
        if (records > 0) {
            m_pRecords.reset(new (std::nothrow) R[records]);
            if (!m_pRecords) {
                NoMemory(what, records);
                return false;
            }
        }
        m_nRecords = records;
        m_vecIndex.assign(slots, nullptr);
        return true;
    }
    void Clear() {
        m_vecIndex.clear();
        m_pRecords.reset();
        m_nRecords = 0;
    }
    // Record element i, null outside the block.
    R* Element(unsigned i) { return i < m_nRecords ? &m_pRecords[i] : nullptr; }
    unsigned GetRecordCount() const { return m_nRecords; }
    // Points index entry `at` at the record unless the slot lies outside the index (logged).
    void Point(long long at, R* record, const char* what) {
        if (SlotInside(at, m_vecIndex.size(), what)) m_vecIndex[static_cast<size_t>(at)] = record;
    }
    R* At(long long at) const { return EntryAt(m_vecIndex, at); }
    const std::vector<R*>& Index() const { return m_vecIndex; }
    std::vector<R*>& Index() { return m_vecIndex; }

private:
    static void NoMemory(const char* what, unsigned records);

    std::unique_ptr<R[]> m_pRecords;
    unsigned m_nRecords = 0;
    std::vector<R*> m_vecIndex;
};

template <class R> void CRecordBlock<R>::NoMemory(const char* what, unsigned records) {
    LogNoRecordMemory(what, records);
}
// A list read `count` times into record elements 0..: record i goes to element i and is indexed under
// key(record); records past the block are read (to stay in step) and dropped, logged once.
template <class R, class Read, class Key>
void ReadIndexed(CAr& ar, CRecordBlock<R>& block, unsigned count, const char* what, Read read, Key key) {
    bool dropped = false;
    for (unsigned i = 0; i < count; ++i) {
        R* record = block.Element(i);
        if (!record) {
            R surplus{};
            read(ar, surplus);
            if (!dropped) LogSurplusRecords(what, count, block.GetRecordCount());
            dropped = true;
            continue;
        }
        read(ar, *record);
        block.Point(key(*record), record, what);
    }
}
// An id-index list with its head already read: room for min(count, size) records, each indexed by id.
template <class R, class Read, class Key>
void ReadIdIndex(CAr& ar, CRecordBlock<R>& block, const TableHead& head, const char* what, Read read, Key key) {
    block.Reset(head.size, head.count < head.size ? head.count : head.size, what);
    ReadIndexed(ar, block, head.count, what, read, key);
}
// A list by position: `slots` records, entry i pointing at record i; the first `count` read from the
// file (records past the slots dropped, logged).
template <class R, class Read>
void ReadByPosition(CAr& ar, CRecordBlock<R>& block, unsigned slots, unsigned count, const char* what, Read read) {
    block.Reset(slots, slots, what);
    for (unsigned i = 0; i < slots; ++i) block.Index()[i] = block.Element(i);
    ReadIndexed(ar, block, count, what, read, [i = 0u](const R&) mutable { return static_cast<long long>(i++); });
}

// Up to N values of a record's fixed run of fields, gathered in place and stored in a list of their
// exact number with one allocation (push_back into the record's list allocates at every doubling).
// Values past the N-th are not kept.
template <class T, size_t N> class CFieldList {
public:
    void Add(const T& value) {
        if (m_nCount < N) m_aValues[m_nCount++] = value;
    }
    std::vector<T> Vector() const { return std::vector<T>(m_aValues, m_aValues + m_nCount); }

private:
    T m_aValues[N]{};
    size_t m_nCount = 0;
};

// Reads a u32 row count and that many rows through `read(ar, row)`, appending them to `rows`. The count
// is cut to the rows of `rowSize` bytes the archive still holds (logged under `what`).
template <class Row, class Read>
void ReadRows(CAr& ar, unsigned rowSize, const char* what, std::vector<Row>& rows, Read read) {
    const unsigned count = BoundedCount(ar.GetDWord(), RemainingBytes(ar), rowSize, what);
    for (unsigned i = 0; i < count; ++i) {
        Row row;
        read(ar, row);
        rows.push_back(row);
    }
}

// A list `count` times read and appended in file order.
template <class Row, class Read> void AppendRows(CAr& ar, unsigned count, std::vector<Row>& rows, Read read) {
    rows.reserve(rows.size() + count);
    for (unsigned i = 0; i < count; ++i) {
        Row row{};
        read(ar, row);
        rows.push_back(std::move(row));
    }
}

// A language sheet: for language number 0 to 11 a u32 record count and that many records. Sheet 0 is
// the default; a non-empty sheet of the configured language (other than 0) replaces what was kept:
// `clear()` runs first, then its records are kept. read(ar, keep) reads one record and keeps it when
// told so; records of the other sheets are read and dropped.
template <class Clear, class Read>
void ReadLanguageSheets(CAr& ar, unsigned minRecord, const char* what, Clear clear, Read read) {
    const int language = ConfiguredLanguage();
    for (int sheet = 0; sheet < CPropLanguage::kLanguageColumns; ++sheet) {
        const unsigned count = ReadCount(ar, minRecord, what);
        if (language != 0 && sheet == language && count > 0) clear();
        const bool keep = sheet == 0 || sheet == language;
        for (unsigned i = 0; i < count; ++i) read(ar, keep);
    }
}
