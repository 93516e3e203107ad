#pragma once
#include <cstdint>
#include <string>

#include "core/Timer.h"

// One character of the character list (message 4096).
struct CharacterListInfo {
    uint64_t m_nCharacterId = 0; // low 12 bits: the server the character lives on; 0 marks an empty entry
    int m_nSlot = 0;
    int m_nSex = 0;
    int m_nClass = 0; // 1-3 the first race's classes, 6-8 the second's
    int m_nLevel = 0;
    int m_nPromotion = 0;
    uint32_t m_dwValue1 = 0; // carried, not read by the client
    uint32_t m_dwValue2 = 0;
    int m_nValue3 = 0;
    int m_nDeletePending = 0; // 1 while the character waits for its deletion
    int m_nValue4 = 0;
    int m_nValue5 = 0;
    double m_dDeleteRemain = 0; // seconds left of the deletion wait
    std::string m_strName;
    double m_dValue6 = 0;
    uint8_t m_byNameState = 0; // 0 normal; 2 the name must be changed after a server merge
    int m_nValue7 = 0;
    uint32_t m_dwLastPlay = 0;
    CTimer<double> m_tmDelete;   // runs down the deletion wait when one is pending
    bool m_bDeleteTimer = false; // the timer was started
    int m_nZone = 0;
    uint8_t m_byTier = 0;
    uint8_t m_byTierGrade = 0;
    uint8_t m_byMergeState = 0; // 2 or more: inactive after a server merge
};
