#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/Geometry.h"

// The records the game connection's messages read for the windows above them.

// One record of a zone's map information (message 949): a map icon's kind, name, id and place, and the
// fields of two kinds: NPCs (5) and named places (21). A new record has every field 0 or empty.
struct MapBaseCtrlInfo {
    int nKind = 0;   // also the number of its map icon
    int nListed = 0; // an NPC record is listed only when above 0
    std::string strName;
    unsigned dwId = 0;
    float fX = 0;
    float fZ = 0;
    int nFirstMark = 0; // kind 5
    std::vector<std::string> vecQuestTitles;
    int nSecondMark = 0;  // kind 5
    int nVariant = 0;     // kind 21
    int nDestination = 0; // kind 21: world-map id naming the icon, 0 the name
    int nShown = 0;       // kind 21
};

// A monster marker of the map: the mover table index and where it is.
struct MonsterPostion {
    int nMoverIndex = 0;
    CVector3 vPos;
};

// The quest marker of the map.
struct MapQuestInfo {
    int nCategory = 0;
    int nIndex = 0;
    int nValue = 0;
    float fX = 0;
    float fZ = 0;
};

// One inquiry of the player's list (3131), as the answer window keeps it.
struct QuestionAnswerInfo {
    int nId = 0;          // the argument of CNetGame::SendQuestionSelect
    int64_t nTime = 0;    // registration time, seconds since the epoch
    std::string strTitle; // shown in the list
    std::string strSecond;
    int nState = 0; // 1 answered
};
