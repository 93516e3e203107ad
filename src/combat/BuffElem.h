#pragma once
#include <cstdint>

#include "core/Timer.h"

struct PropItem;

// One timed buff: the record (item or skill prop) that gives it, its duration, a value the owner keeps
// in it, the caster's key and level, and its countdown on the application clock (the timer's end is
// now plus the duration when it is made).
class CBuffElem : public CTimer<double> {
public:
    CBuffElem(int propIndex, float seconds, unsigned value, uint64_t key = 0, int level = 0, bool = false)
        : CTimer<double>(seconds, false), m_nPropIndex(propIndex), m_fDuration(seconds), m_dwValue(value),
          m_nKey(key), m_nLevel(level) {}

    int GetPropIndex() const { return m_nPropIndex; }
    void SetPropIndex(int index) { m_nPropIndex = index; }
    // The record of the prop index, or null.
    PropItem* GetProp() const;
    float GetDuration() const { return m_fDuration; }
    unsigned GetValue() const { return m_dwValue; }
    void SetValue(unsigned value) { m_dwValue = value; }
    uint64_t GetKey() const { return m_nKey; }
    int GetLevel() const { return m_nLevel; }
    // The record's good-deed value: 0 or above beneficial, below 0 harmful; 0 without a record.
    int GetGoodDeed() const;
    // True while the countdown has not run out.
    bool IsVallid() const { return !IsTimeOut(); }

private:
    int m_nPropIndex;
    float m_fDuration;
    unsigned m_dwValue;
    uint64_t m_nKey;
    int m_nLevel;
};
