#pragma once
#include <cstdint>

#include "net/NetGameBase.h"
#include "world/IdMgr.h"

class CCtrl2D;

// Consecutive records of one sub-code in a zone packet (264), handed to the run form of the handler
// the code is bound to, so that a run of many small records (a fight's hit decisions) is read in one
// loop instead of one dispatch each. Each record, as the packet loop frames it:
//   u16 length   the record's bytes, these four and the id included
//   u16 sub-code bit 15 clear (a set bit 15 addresses the player and carries no id)
//   u32 id       the addressed object
//   body         length - 8 bytes
// ForEach gives the run form one record after the other and stops, leaving it to the packet loop, at
// the first one the loop reads itself: another sub-code or the player's, a frame the bytes left do not
// hold or that is shorter than its head, past the packet's record count, or once the code table moved
// (the code may be bound to another handler by then). Like the loop, it passes over a record whose id
// names no object when the code's handler does not take a null object. A run form that will not take
// a record answers false for it: the loop then reads that record as usual, with its logs.
class CZoneRecordRun {
public:
    static constexpr unsigned kHead = 8;

    // One record as the run form sees it.
    struct Record {
        uint32_t id;
        CCtrl2D* object; // the object the id names in the registry, or null
        const unsigned char* body;
        unsigned length; // of the body
    };

    CZoneRecordRun(const unsigned char* at, unsigned long long left, unsigned code, unsigned maxRecords,
                   bool skipAbsent)
        : m_pAt(at), m_pEnd(at + left), m_nCode(code), m_nMax(maxRecords), m_bSkipAbsent(skipAbsent) {}

    // Calls read(record) for each record of the run while it answers true (taken). The run's place
    // lives in locals meanwhile, which nothing `read` calls can reach, so they stay in registers
    // instead of being read again after every call.
    template <class Read> void ForEach(Read&& read) {
        const unsigned generation = CNetGameBase::GetHandlersGeneration();
        const unsigned char* at = m_pAt;
        const unsigned char* const end = m_pEnd;
        const unsigned wanted = m_nCode, most = m_nMax;
        const bool skipAbsent = m_bSkipAbsent;
        unsigned taken = 0;
        // Records of a run often come two or more for one object. The memo also holds the id and
        // object of the last record looked up: the last one taken, or one left to the packet loop,
        // which reads it anew.
        CIdMemo objects;
        for (; taken < most; ++taken) {
            if (generation != CNetGameBase::GetHandlersGeneration() || end - at < static_cast<long>(kHead)) break;
            const unsigned length = at[0] | (at[1] << 8);
            const unsigned code = at[2] | (at[3] << 8);
            if (code != wanted || length < kHead || length > static_cast<unsigned long>(end - at)) break;
            const uint32_t id = at[4] | (at[5] << 8) | (at[6] << 16) | (static_cast<uint32_t>(at[7]) << 24);
            CCtrl2D* object = objects.GetObj(id);
            if ((object || id == 0 || !skipAbsent) && !read(Record{id, object, at + kHead, length - kHead})) break;
            at += length;
        }
        m_pAt = at;
        m_nTaken = taken;
        m_dwLastId = static_cast<uint32_t>(objects.GetLastId());
        m_pLastObject = objects.GetLastObj();
    }

    // For the packet loop after ForEach: how many records were taken, where the first one not taken
    // starts, and the id and object of the last one taken.
    unsigned GetTaken() const { return m_nTaken; }
    const unsigned char* GetPosition() const { return m_pAt; }
    uint32_t GetLastId() const { return m_dwLastId; }
    CCtrl2D* GetLastObject() const { return m_pLastObject; }

private:
    const unsigned char* m_pAt;
    const unsigned char* m_pEnd;
    unsigned m_nCode;
    unsigned m_nMax;
    bool m_bSkipAbsent;
    unsigned m_nTaken = 0;
    uint32_t m_dwLastId = 0;
    CCtrl2D* m_pLastObject = nullptr;
};
