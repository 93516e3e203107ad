#pragma once
#include <cstdint>

#include "core/Timer.h"

struct PropItem;

// One buff: its item record, its duration from the last (re)start (the timer's end is that start plus
// the duration), its place in its owner's list, the caster's user id (0: none), the record's overlap
// value and record value at creation, and whether it is a bible-war buff.
class CBuffElem : public CTimer<double> {
public:
    CBuffElem(int propIndex, float seconds, unsigned position, uint64_t key = 0, int overlap = 0, bool bible = false);

    int GetPropIndex() const { return m_nPropIndex; }
    void SetPropIndex(int index) { m_nPropIndex = index; }
    // The record of the item index, or null.
    PropItem* GetProp() const;
    float GetDuration() const { return m_fDuration; }
    // A new duration, counted from now.
    void Restart(float seconds);
    void SetDuration(float seconds) { m_fDuration = seconds; }
    unsigned GetPosition() const { return m_dwPosition; }
    void SetPosition(unsigned position) { m_dwPosition = position; }
    uint64_t GetKey() const { return m_nKey; }
    void SetKey(uint64_t key) { m_nKey = key; }
    int GetOverlap() const { return m_nOverlap; }
    int GetRecordValue() const { return m_nRecordValue; }
    bool IsBible() const { return m_bBible; }
    void SetBible(bool bible) { m_bBible = bible; }
    // The record's good-deed value: 0 or above beneficial, below 0 harmful; 0 without a record.
    int GetGoodDeed() const;
    // The record's object type; the item table's records carry none, so 0.
    int GetobjType() const { return 0; }
    // True while the countdown has not run out.
    bool IsVallid() const { return !IsTimeOut(); }

private:
    int m_nPropIndex;
    float m_fDuration;
    bool m_bUnread1 = false;
    unsigned m_dwPosition;
    uint64_t m_nKey;
    bool m_bUnread2 = true;
    int m_nOverlap;
    int m_nRecordValue = 0;
    bool m_bBible;
};
