#pragma once
#include <cstdint>
#include <string>

#include "core/Timer.h"

// One character of the account's list on the chosen server (message 4096). Window slots are never sent:
// requests carry m_nSlot, the server's slot number.
struct CharacterListInfo {
    uint64_t m_idCharacter = 0; // 0: no character; low 12 bits: the server that holds it
    int m_nSlot = 0;
    int m_nSex = 0;
    int m_nClass = 0; // 1 assault, 2 chaser, 3 titan (slayers); 6 bloodwalker, 7 darkeye, 8 demonica
    int m_nLevel = 0;
    int m_nPromotion = 0;   // counted from 1; selects the preview model
    int m_nSpare1 = 0;      // not filled by the list
    uint32_t m_dwInfo1 = 0; // m_dwInfo1 .. m_nInfo7, m_dInfo6: kept from the list, not used
    uint32_t m_dwInfo2 = 0;
    int m_nInfo3 = 0;
    int m_nDeleteWait = 0; // 1 while the character waits for its deletion
    int m_nInfo4 = 0;
    int m_nInfo5 = 0;
    double m_dDeleteWaitTime = 0; // seconds left of the deletion wait
    std::string m_strName;
    double m_dInfo6 = 0;
    int m_nSpare2 = 0;
    uint8_t m_byNameChange = 0; // 0 none, 1 may rename, 2 must rename (a name clash of a server merge)
    int m_nInfo7 = 0;
    uint32_t m_dwLastPlay = 0;     // play-order stamp: the greatest is pre-selected
    CTimer<double> m_tmDeleteWait; // runs down the deletion wait
    int m_nWorldMap = 0;
    uint8_t m_byTier = 0;
    uint8_t m_byTierGrade = 0;
    uint8_t m_byIntegration = 0; // 0 normal, 1 made before the server merge, 2 waits to be placed
};
